// What a selection would take, shown before the click completes: the object
// under the idle cursor and the objects of a window, lasso or prompt area
// get a wide outline; the areas themselves are tinted (window blue, crossing
// green) and outlined (fence orange).

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UOverlayPrimitives.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/corridors/UAECC_CORRIDOR.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADGroups.h"
#include "core/model/ULayers.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADMText.h"
#include "entities/solids/UCADPOINTCLOUD.h"
#include "entities/table/UCADTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ordax {

namespace {

using namespace overlay;

constexpr TColor HighlightOutlineColor = 0xFFB040;
constexpr int32_t HighlightOutlineWidth = 3;

// PreviewFilter bits.
constexpr int32_t FilterLockedLayers = 1;
constexpr int32_t FilterXrefs = 2;
constexpr int32_t FilterTables = 4;
constexpr int32_t FilterMTexts = 8;
constexpr int32_t FilterHatches = 16;
constexpr int32_t FilterGroups = 32;

constexpr int32_t AreaWindow = 0;
constexpr int32_t AreaCrossing = 1;
constexpr int32_t AreaFence = 2;

constexpr TRgb WindowFill{0, 0, 128};
constexpr TRgb CrossingFill{0, 128, 0};
constexpr TRgb WindowEdge{0, 0, 200};
constexpr TRgb CrossingEdge{0, 200, 0};
constexpr TRgb FenceEdge{200, 120, 0};

// A window or crossing area is tinted and closed; a fence is an open line.
void DrawArea(std::span<const TPoint> points, int32_t mode, uint8_t alpha)
{
    TGL* gl = CurrentCompatibilityFunctions();
    if (!gl || points.size() < 2)
        return;
    BeginOverlay(*gl);
    if (mode == AreaFence) {
        Outline(*gl, points, false, FenceEdge, 1.0f, DashStipple);
        return;
    }
    const bool crossing = mode == AreaCrossing;
    // Lassos and prompt polygons may be concave.
    FillPolygon(*gl, points, crossing ? CrossingFill : WindowFill, alpha);
    Outline(*gl, points, true, crossing ? CrossingEdge : WindowEdge, 1.0f, crossing ? DashStipple : NoStipple);
}

bool IsInSomeGroup(const TCADDrawingVars& vars, const TDrawObject* object)
{
    const TCADGroupList& groups = vars.Groups();
    for (int32_t i = 0; i < groups.Count(); ++i)
        if (groups.GetGroup(i)->Contains(object->handle))
            return true;
    return false;
}

} // namespace

uint8_t TCADCanvas::SelectionTintAlpha() const
{
    if (SelectionArea == 0 || SelectionAreaOpacity <= 0)
        return 0;
    return uint8_t(std::nearbyint(std::min(SelectionAreaOpacity, 100) * 255.0 / 100.0));
}

bool TCADCanvas::ExcludedByPreviewFilter(const TDrawObject* object) const
{
    const int32_t f = PreviewFilter;
    if ((f & FilterLockedLayers) != 0) {
        const TLayer* layer = object->GetLayer();
        if (layer != nullptr && layer->locked)
            return true;
    }
    if ((f & FilterXrefs) != 0) {
        if (const auto* insert = dynamic_cast<const TCADInsert*>(object)) {
            const TCADBlock* block = FindBlock(insert->blockName);
            if (block != nullptr && block->IsXref())
                return true;
        }
    }
    if ((f & FilterTables) != 0 && dynamic_cast<const TCADTable*>(object) != nullptr)
        return true;
    if ((f & FilterMTexts) != 0 && dynamic_cast<const TCADMText*>(object) != nullptr)
        return true;
    if ((f & FilterHatches) != 0 && dynamic_cast<const TCADHatch*>(object) != nullptr)
        return true;
    return (f & FilterGroups) != 0 && IsInSomeGroup(*EffectiveDrawingVars(), object);
}

void TCADCanvas::DrawObjectHighlight(TCADRenderContext& rc, const TDrawObject* object)
{
    // A surface or a point cloud would bury the view under its outline.
    if (object == nullptr || IsObjectOf<TAECC_SURFACE>(object) || IsObjectOf<TPOINTCLOUD>(object))
        return;
    // A corridor shows through the parts it generated.
    if (IsObjectOf<TAECC_CORRIDOR>(object)) {
        for (TDrawObject* part : GetPolylines())
            if (CorridorOwner(part) == object)
                DrawObjectHighlight(rc, part);
        return;
    }
    TPoint3DArray outline;
    object->GetOutlinePoints(outline);
    if (outline.size() < 2)
        return;
    std::vector<TPoint> screen(outline.size());
    std::transform(outline.begin(), outline.end(), screen.begin(),
                   [this](const TPoint3D& p) { return WorldToScreen(p); });
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Pen().Width = HighlightOutlineWidth;
    rc.Pen().Color = HighlightOutlineColor;
    rc.Brush().Style = TBrushStyle::bsClear;
    rc.Polyline(screen);
    rc.Pen().Width = 1;
}

void TCADCanvas::DrawHoverHighlight(TCADRenderContext& rc)
{
    if (ForcedHighlight != nullptr) {
        DrawObjectHighlight(rc, ForcedHighlight);
        return;
    }
    const bool idle = CanvasState == cstNone && CurrentTool() == dtNone && !PointPickActive;
    if (!idle || HoverIndex < 0 || HoverIndex >= int32_t(HoverCandidates.size()))
        return;
    TDrawObject* candidate = HoverCandidates[size_t(HoverIndex)];
    if (!ExcludedByPreviewFilter(candidate))
        DrawObjectHighlight(rc, candidate);
}

void TCADCanvas::DrawPreviewHighlights(TCADRenderContext& rc)
{
    if (PreviewObjects.empty())
        return;
    // The area that made the preview is gone: what it would take no longer
    // means anything.
    if (CanvasState != cstSelecting && PromptAreaPoints.empty()) {
        ClearPreview();
        return;
    }
    for (const TDrawObject* obj : PreviewObjects)
        DrawObjectHighlight(rc, obj);
}

void TCADCanvas::DrawLassoArea()
{
    const size_t count = std::min(size_t(std::max(LassoCount, 0)), LassoPoints.size());
    DrawArea(std::span<const TPoint>(LassoPoints.data(), count), LassoMode, SelectionTintAlpha());
}

void TCADCanvas::DrawWindowDrag()
{
    TPoint start;
    if (WindowPending)
        start = WindowStart;
    else if (MouseIsDown)
        start = PressPoint;
    else
        return;
    if (IsClickSized(start, LastMousePoint))
        return;
    const auto corners = RectCorners(start, LastMousePoint);
    DrawArea(corners, WindowCrossing ? AreaCrossing : AreaWindow, SelectionTintAlpha());
}

void TCADCanvas::DrawSelectionArea()
{
    if (PromptAreaPoints.empty())
        return;
    if (PromptAreaIsRectangle && PromptAreaPoints.size() >= 2) {
        const auto corners = RectCorners(PromptAreaPoints[0], PromptAreaPoints[1]);
        DrawArea(corners, PromptAreaMode, SelectionTintAlpha());
        return;
    }
    DrawArea(PromptAreaPoints, PromptAreaMode, SelectionTintAlpha());
}

} // namespace ordax
