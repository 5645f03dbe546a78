#pragma once

// The quick-properties palette: a small read-only tool window beside the
// cursor (or at a fixed place) listing the common properties of the
// selection: colour, layer, linetype, and the type-specific values every
// selected object has. One window serves the whole program; it is made on
// first show and lives until the program ends. The unit also draws the lock
// badge the canvas puts beside locked selected objects.

#include "canvas/UCanvasQuickProps.h"
#include "core/render/UGraphics.h"

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QTableWidget;

namespace ordax {

class TCADRenderContext;
class TDrawObject;

struct TQuickPropRow {
    std::string Name;
    std::string Value;
};
using TQuickPropRows = std::vector<TQuickPropRow>;

// Where the palette goes: beside the cursor in a quadrant (0 above right,
// 1 above left, 2 below right, 3 below left), or Static where it was.
struct TQuickPropsPlacement {
    bool Static = false;
    int32_t Quadrant = 0;
    int32_t Distance = 50;
};

inline constexpr const char* QuickPropsVaries = "*VARIES*";

TQuickPropRows GatherQuickProps(const std::vector<TDrawObject*>& selection);
std::string QuickPropsCaption(const std::vector<TDrawObject*>& selection);
// The top left of a box of the size beside the point, inside the work area.
TPoint PlaceBesideCursor(TPoint point, int32_t width, int32_t height, const TQuickPropsPlacement& placement,
                         const TRect& workArea);

void ShowQuickProps(const std::vector<TDrawObject*>& selection, TPoint anchorPoint,
                    const TQuickPropsPlacement& placement, bool collapse, int32_t minRows, QWidget* canvas);
// Hides a shown palette and remembers its place.
void HideQuickProps();

bool IsObjectLocked(const TDrawObject* object);
// A padlock `size` pixels square with its top left at (x, y).
void DrawLockBadge(TCADRenderContext& context, int32_t x, int32_t y, int32_t size);

class TQuickPropsForm : public QWidget {
    Q_OBJECT

public:
    // The program's palette, made on first use.
    static TQuickPropsForm& Instance();
    // True when the palette exists and is shown.
    static bool IsShown();

    QTableWidget* Grid() const { return FGrid; }
    void SetRows(const TQuickPropRows& rows, int32_t visibleRows);

private:
    TQuickPropsForm();
    QTableWidget* FGrid = nullptr;
};

} // namespace ordax
