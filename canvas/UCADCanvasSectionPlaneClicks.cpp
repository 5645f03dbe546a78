// The section plane tools: one click places a horizontal plane, three
// picked points place the plane through them.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "core/model/UDrawObject.h"
#include "entities/solids/UCADSectionPlane.h"

#include <fmt/format.h>

#include <memory>

namespace ordax {

namespace {


// "<prefix><n>" with n one more than the objects the drawing holds.
std::string NextPlaneName(const TCADCanvas& canvas, const char* prefix)
{
    const int32_t count = canvas.Objects ? canvas.Objects->Count() : 0;
    return prefix + std::to_string(count + 1);
}

} // namespace

void TCADCanvas::SectionPlaneClick(const TPoint3D& p)
{
    AddObject(std::make_unique<TCADSectionPlane>(this, p, Point3D(0.0, 0.0, 1.0), NextPlaneName(*this, "Plane")));
    ReportMessage(fmt::format("SECTIONPLANE placed at ({})", FormatPoint(p.x, p.y)), ColorDone, false);
    EndDrawingTool();
}

void TCADCanvas::SectionPlane3PtClick(const TPoint3D& p)
{
    if (SectionPointCount < 0 || SectionPointCount >= static_cast<int32_t>(SectionPoints.size()))
        SectionPointCount = 0;
    SectionPoints[SectionPointCount] = p;
    ++SectionPointCount;
    if (SectionPointCount == static_cast<int32_t>(SectionPoints.size())) {
        CompleteSectionPlane3Pt();
        SectionPointCount = 0;
        SetCurrentTool(dtNone);
        return;
    }
    ReportMessage(fmt::format("Pick point {} of 3:", SectionPointCount + 1), ColorPrompt, true);
}

void TCADCanvas::CompleteSectionPlane3Pt()
{
    const TPoint3D& p1 = SectionPoints[0];
    const TPoint3D normal =
        NormalizeVector(CrossProduct(SubPoints(SectionPoints[1], p1), SubPoints(SectionPoints[2], p1)));
    AddObject(std::make_unique<TCADSectionPlane>(this, p1, normal, NextPlaneName(*this, "Plane3pt")));
    ReportMessage("SECTIONPLANE3 placed", ColorDone, false);
    ReportMessage("Command:", ColorCommand, true);
    InvalidateView();
}

} // namespace ordax
