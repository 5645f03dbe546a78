// The table tool: a table placed at one point, or spanning two corners whose
// size decides the column width and the number of data rows, always laid out
// in the current UCS.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/table/UCADTable.h"

#include <fmt/format.h>

namespace ordax {

void TCADCanvas::TableToolClick(const TPoint3D& p)
{
    if (TableInsertParams.ByWindow && !TableFirstCornerSet) {
        TableFirstCorner = p;
        TableFirstCornerSet = true;
        ReportMessage("Specify second corner:", ColorPrompt, true);
        return;
    }
    AddObject(PlaceTableAt(p));
    TableFirstCornerSet = false;
    ReportMessage(fmt::format("TABLE placed at ({})", FormatPoint(p.x, p.y)), ColorDone, false);
    EndDrawingTool();
}

} // namespace ordax
