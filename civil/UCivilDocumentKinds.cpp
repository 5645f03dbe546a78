#include "civil/UCivilDocumentKinds.h"

#include "civil/UAECC_CULVERT.h"
#include "civil/UAECC_FEATURELINE.h"
#include "civil/UAECC_PARCEL.h"
#include "civil/UAECC_POINT.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "civil/UCADSurveyPoint.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "civil/corridors/UAECC_CORRIDOR.h"
#include "civil/grading/UAECC_GRADING.h"
#include "civil/views/UAECC_PROFILEVIEW.h"
#include "civil/views/UAECC_PointCloudSection.h"
#include "civil/views/UAECC_SECTIONSHEET.h"
#include "civil/views/UAECC_SECTIONVIEW.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADDocumentIndex.h"

namespace ordax {

namespace {

const std::string& SurfaceName(const TDrawObject& obj) { return static_cast<const TAECC_SURFACE&>(obj).SurfaceName; }
const std::string& AlignmentName(const TDrawObject& obj) { return static_cast<const TAECC_ALIGNMENT&>(obj).Name; }
const std::string& CorridorName(const TDrawObject& obj) { return static_cast<const TAECC_CORRIDOR&>(obj).CorridorName; }
const std::string& GradingName(const TDrawObject& obj) { return static_cast<const TAECC_GRADING&>(obj).GradingName; }

const TDocumentKindRegistration SurfaceKind(dkSurfaces, IsObjectOf<TAECC_SURFACE>, SurfaceName);
const TDocumentKindRegistration AlignmentKind(dkAlignments, IsObjectOf<TAECC_ALIGNMENT>, AlignmentName);
const TDocumentKindRegistration CorridorKind(dkCorridors, IsObjectOf<TAECC_CORRIDOR>, CorridorName);
const TDocumentKindRegistration ParcelKind(dkParcels, IsObjectOf<TAECC_PARCEL>);
const TDocumentKindRegistration GradingKind(dkGradings, IsObjectOf<TAECC_GRADING>, GradingName);
const TDocumentKindRegistration FeatureLineKind(dkFeatureLines, IsObjectOf<TAECC_FEATURELINE>);
const TDocumentKindRegistration CogoPointKind(dkSurveyPoints, IsObjectOf<TAECC_POINT>);
const TDocumentKindRegistration SurveyPointKind(dkSurveyPoints, IsObjectOf<TCADSurveyPoint>);
const TDocumentKindRegistration CulvertKind(dkCulverts, IsObjectOf<TAECC_CULVERT>);
const TDocumentKindRegistration ProfileViewKind(dkProfileViews, IsObjectOf<TAECC_PROFILEVIEW>);
const TDocumentKindRegistration SectionViewKind(dkSectionViews, IsObjectOf<TAECC_SECTIONVIEW>);
const TDocumentKindRegistration SectionSheetKind(dkSectionSheets, IsObjectOf<TAECC_SECTIONSHEET>);
const TDocumentKindRegistration TunnelSectionLineKind(dkTunnelSectionLines, IsObjectOf<TAECC_TunnelSectionLine>);
const TDocumentKindRegistration PointCloudSectionKind(dkPointCloudSections, IsObjectOf<TAECC_PointCloudSection>);

} // namespace

TAECC_SURFACE* FindSurfaceByName(TDocumentIndex& index, std::string_view name)
{
    return static_cast<TAECC_SURFACE*>(index.FindCivilByName(dkSurfaces, name));
}

TAECC_ALIGNMENT* FindAlignmentByName(TDocumentIndex& index, std::string_view name)
{
    return static_cast<TAECC_ALIGNMENT*>(index.FindCivilByName(dkAlignments, name));
}

TAECC_CORRIDOR* FindCorridorByName(TDocumentIndex& index, std::string_view name)
{
    return static_cast<TAECC_CORRIDOR*>(index.FindCivilByName(dkCorridors, name));
}

TAECC_GRADING* FindGradingByName(TDocumentIndex& index, std::string_view name)
{
    return static_cast<TAECC_GRADING*>(index.FindCivilByName(dkGradings, name));
}

TAECC_CORRIDOR* FindCorridorByAlignment(TDocumentIndex& index, std::string_view name)
{
    if (name.empty())
        return nullptr;
    for (TDrawObject* obj : index.KindList(dkCorridors)) {
        auto* corridor = static_cast<TAECC_CORRIDOR*>(obj);
        if (SameTextAscii(corridor->BaselineName, name))
            return corridor;
    }
    return nullptr;
}

} // namespace ordax
