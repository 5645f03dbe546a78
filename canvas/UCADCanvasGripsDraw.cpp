// The grips of the selected objects, the vertex the property inspector marks
// and the frame around the selected cells of a table, drawn over the frame in
// pixels through the render context.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UMTextParser.h"
#include "entities/table/UCADTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ordax {

namespace {

constexpr TColor CellFrameColor = 0xD07000;
constexpr int32_t CellFrameWidth = 3;
constexpr TColor LockedGripColor = 0x808080;
constexpr TColor HotMarkShadow = 0x000000;
constexpr TColor HotMarkColor = 0x0000FF; // red
constexpr int32_t HotMarkMinArm = 4;

// The hot grip's X: a dark shadow under a thin red cross, so it shows on
// any background.
void DrawHotGripMark(TCADRenderContext& rc, int32_t x, int32_t y, int32_t arm)
{
    constexpr std::array<std::pair<TColor, int32_t>, 2> strokes{{{HotMarkShadow, 3}, {HotMarkColor, 1}}};
    for (const auto& [color, width] : strokes) {
        rc.Pen().Color = color;
        rc.Pen().Width = width;
        rc.MoveTo(x - arm, y - arm);
        rc.LineTo(x + arm, y + arm);
        rc.MoveTo(x + arm, y - arm);
        rc.LineTo(x - arm, y + arm);
    }
    rc.Pen().Width = 1;
}

} // namespace

void TCADCanvas::DrawGripsAndCellFrame(TCADRenderContext& rc)
{
    const int32_t dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const int32_t g = std::max(1, int32_t(std::nearbyint(GripSize * double(dpi) / 96.0)));
    const TBrushStyle savedBrush = rc.Brush().Style;

    TCADTable* table = nullptr;
    int32_t firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    if (GetCellSelection(table, firstRow, firstCol, lastRow, lastCol)) {
        std::array<TPoint3D, 4> corners;
        table->GetRangeCorners(firstRow, firstCol, lastRow, lastCol, corners[0], corners[1], corners[2], corners[3]);
        std::array<TPoint, 5> outline;
        for (size_t i = 0; i < outline.size(); ++i)
            outline[i] = WorldToScreen(corners[i % corners.size()]);
        rc.Pen().Style = TPenStyle::psSolid;
        rc.Pen().Width = CellFrameWidth;
        rc.Pen().Color = CellFrameColor;
        rc.Brush().Style = TBrushStyle::bsClear;
        rc.Polyline(outline);
    }

    rc.Pen().Width = 1;
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Brush().Style = TBrushStyle::bsSolid;
    const TColor contour = AciToColor(GripContour);
    const TColor normal = AciToColor(GripColor);
    const TColor hover = AciToColor(GripHover);
    const TColor hot = AciToColor(GripHot);
    TPoint3DArray grips;
    for (TDrawObject* obj : SelectedObjects()) {
        const bool locked = obj->IsLocked();
        obj->GetGripPoints(grips);
        for (size_t j = 0; j < grips.size(); ++j) {
            const TPoint s = WorldToScreen(grips[j]);
            const bool dragged = GripDragging && obj == GripObject && int32_t(j) == GripIndex;
            const bool underCursor = MouseInside && std::abs(LastMousePoint.X - s.X) <= g &&
                                     std::abs(LastMousePoint.Y - s.Y) <= g;
            rc.Pen().Color = contour;
            rc.Brush().Color = dragged ? hot : locked ? LockedGripColor : underCursor ? hover : normal;
            rc.Rectangle(s.X - g, s.Y - g, s.X + g + 1, s.Y + g + 1);
            if (dragged)
                DrawHotGripMark(rc, s.X, s.Y, std::max(HotMarkMinArm, g + HotMarkMinArm));
        }
    }

    if (HighlightedObject != nullptr && HighlightedVertex >= 0) {
        HighlightedObject->GetGripPoints(grips);
        if (HighlightedVertex < int32_t(grips.size())) {
            const TPoint s = WorldToScreen(grips[size_t(HighlightedVertex)]);
            DrawHotGripMark(rc, s.X, s.Y, std::max(HotMarkMinArm, g + HotMarkMinArm));
        }
    }

    rc.Brush().Style = savedBrush;
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Pen().Color = 0;
}

} // namespace ordax
