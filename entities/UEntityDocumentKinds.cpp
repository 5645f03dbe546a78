// The entity classes that make up the document index's kind lists register
// their tests here, so that the index in the render layer needs none of their
// headers.

#include "core/render/UCADDocumentIndex.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UCADXLine.h"
#include "entities/paper/UCADViewport.h"
#include "entities/solids/UCADPOINTCLOUD.h"
#include "entities/solids/UCADSectionPlane.h"

namespace ordax {

namespace {

const TDocumentKindRegistration SectionPlaneKind(dkSectionPlanes, IsObjectOf<TCADSectionPlane>);
const TDocumentKindRegistration PointCloudKind(dkPointClouds, IsObjectOf<TPOINTCLOUD>);
const TDocumentKindRegistration XLineKind(dkXLines, IsObjectOf<TCADXLine>);
const TDocumentKindRegistration PointKind(dkPoints, IsObjectOf<TCADPoint>);
const TDocumentKindRegistration PolylineKind(dkPolylines, IsObjectOf<TCADPolyline>);
const TDocumentKindRegistration Polyline3DKind(dkPolylines, IsObjectOf<TCAD3DPolyline>);
const TDocumentKindRegistration InsertKind(dkInserts, IsObjectOf<TCADInsert>);
const TDocumentKindRegistration LineKind(dkLines, IsObjectOf<TCADLine>);
const TDocumentKindRegistration CircleKind(dkCircles, IsObjectOf<TCADCircle>);
const TDocumentKindRegistration ArcKind(dkArcs, IsObjectOf<TCADArc>);
const TDocumentKindRegistration ViewportKind(dkViewports, IsObjectOf<TCADViewport>);
const TDocumentKindRegistration TextKind(dkTexts, IsObjectOf<TCADText>);

} // namespace

} // namespace ordax
