// The canvas's face of its document index: keeping it current as objects
// come and go, the per-kind lists, look-ups by handle and name, the drawing
// extents, and the last entered point.

#include "canvas/UCADCanvas.h"

#include "civil/UCivilDocumentKinds.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/corridors/UAECC_CORRIDOR.h"

namespace ordax {

void TCADCanvas::IndexAddHandle(TDrawObject* object)
{
    if (object != nullptr)
        DocumentIndex->AddHandle(object);
}

void TCADCanvas::IndexRemoveHandle(TDrawObject* object)
{
    if (object != nullptr)
        DocumentIndex->RemoveHandle(object);
}

void TCADCanvas::RebuildHandleIndex()
{
    DocumentIndex->SetObjects(Objects.get());
    DocumentIndex->RebuildHandles();
}

void TCADCanvas::IndexAddToKindLists(TDrawObject* object)
{
    if (object != nullptr)
        DocumentIndex->AddObject(object);
}

void TCADCanvas::IndexRemoveFromKindLists(TDrawObject* object)
{
    if (object != nullptr)
        DocumentIndex->RemoveObject(object);
}

void TCADCanvas::RebuildKindLists()
{
    DocumentIndex->SetObjects(Objects.get());
    DocumentIndex->RebuildKinds();
}

void TCADCanvas::InvalidateExtents()
{
    DocumentIndex->InvalidateExtents();
}

TDrawObject* TCADCanvas::FindObjectByHandle(const std::string& handle) const
{
    return handle.empty() ? nullptr : DocumentIndex->FindByHandle(handle);
}

const TDrawObjectRefList& TCADCanvas::GetMeshSources() { return DocumentIndex->KindList(dkMeshProviders); }
const TDrawObjectRefList& TCADCanvas::GetEdgeSources() { return DocumentIndex->KindList(dkEdgeProviders); }
const TDrawObjectRefList& TCADCanvas::GetSurfaces() { return DocumentIndex->KindList(dkSurfaces); }
const TDrawObjectRefList& TCADCanvas::GetAlignments() { return DocumentIndex->KindList(dkAlignments); }
const TDrawObjectRefList& TCADCanvas::GetCorridors() { return DocumentIndex->KindList(dkCorridors); }
const TDrawObjectRefList& TCADCanvas::GetPointClouds() { return DocumentIndex->KindList(dkPointClouds); }
const TDrawObjectRefList& TCADCanvas::GetParcels() { return DocumentIndex->KindList(dkParcels); }
const TDrawObjectRefList& TCADCanvas::GetGradings() { return DocumentIndex->KindList(dkGradings); }
const TDrawObjectRefList& TCADCanvas::GetFeatureLines() { return DocumentIndex->KindList(dkFeatureLines); }
const TDrawObjectRefList& TCADCanvas::GetCogoPoints() { return DocumentIndex->KindList(dkSurveyPoints); }
const TDrawObjectRefList& TCADCanvas::GetCulverts() { return DocumentIndex->KindList(dkCulverts); }
const TDrawObjectRefList& TCADCanvas::GetXLines() { return DocumentIndex->KindList(dkXLines); }
const TDrawObjectRefList& TCADCanvas::GetPoints() { return DocumentIndex->KindList(dkPoints); }
const TDrawObjectRefList& TCADCanvas::GetPolylines() { return DocumentIndex->KindList(dkPolylines); }
const TDrawObjectRefList& TCADCanvas::GetProfileViews() { return DocumentIndex->KindList(dkProfileViews); }
const TDrawObjectRefList& TCADCanvas::GetSectionViews() { return DocumentIndex->KindList(dkSectionViews); }
const TDrawObjectRefList& TCADCanvas::GetSectionSheets() { return DocumentIndex->KindList(dkSectionSheets); }
const TDrawObjectRefList& TCADCanvas::GetInserts() { return DocumentIndex->KindList(dkInserts); }
const TDrawObjectRefList& TCADCanvas::GetLines() { return DocumentIndex->KindList(dkLines); }
const TDrawObjectRefList& TCADCanvas::GetCircles() { return DocumentIndex->KindList(dkCircles); }
const TDrawObjectRefList& TCADCanvas::GetArcs() { return DocumentIndex->KindList(dkArcs); }
const TDrawObjectRefList& TCADCanvas::GetPointCloudSections()
{
    return DocumentIndex->KindList(dkPointCloudSections);
}
const TDrawObjectRefList& TCADCanvas::GetViewports() { return DocumentIndex->KindList(dkViewports); }
const TDrawObjectRefList& TCADCanvas::GetTexts() { return DocumentIndex->KindList(dkTexts); }

TAECC_SURFACE* TCADCanvas::FindSurfaceByName(const std::string& name)
{
    return ordax::FindSurfaceByName(*DocumentIndex, name);
}

TAECC_ALIGNMENT* TCADCanvas::FindAlignmentByName(const std::string& name)
{
    return ordax::FindAlignmentByName(*DocumentIndex, name);
}

TAECC_CORRIDOR* TCADCanvas::FindCorridorByName(const std::string& name)
{
    return ordax::FindCorridorByName(*DocumentIndex, name);
}

TAECC_GRADING* TCADCanvas::FindGradingByName(const std::string& name)
{
    return ordax::FindGradingByName(*DocumentIndex, name);
}

TDrawObject* TCADCanvas::FindCivilObjectByName(const std::string& name)
{
    return DocumentIndex->FindObjectByName(name);
}

TAECC_CORRIDOR* TCADCanvas::FindCorridorByAlignment(const std::string& alignmentName)
{
    return ordax::FindCorridorByAlignment(*DocumentIndex, alignmentName);
}

TDrawObject* TCADCanvas::FindPointCloudByHandleNumber(int64_t number)
{
    if (number <= 0 || number > INT32_MAX)
        return nullptr;
    return DocumentIndex->FindPointCloudByHandleValue(static_cast<int32_t>(number));
}

bool TCADCanvas::GetDrawingExtents(TBoundingBox& box) const
{
    return DocumentIndex->GetExtents(box);
}

void TCADCanvas::SetLastPoint(const TPoint3D& p)
{
    LastPoint = p;
    LastPointValid = true;
}

} // namespace ordax
