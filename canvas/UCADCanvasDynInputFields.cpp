// The texts of the dynamic-input fields: the live values of the cursor in
// the drawing's units, or what was typed and locked.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCanvasCommandLine.h"
#include "core/model/UCADDrawingVars.h"
#include "core/render/UCADUcs.h"

#include <cmath>

namespace ordax {

TCADCanvas::TDynInputFields TCADCanvas::DynInputFields() const
{
    TDynInputFields fields;
    const TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    const std::string input = CommandLine() != nullptr ? CommandLine()->InputText() : std::string();
    const bool typing = !input.empty();
    TPoint3D typedBase;
    const bool typedApply = TypedValuesApply(typedBase);
    const int32_t active = ActiveFieldNow();
    const bool toolWithVertices =
        CanvasState == cstDrawing && ToolObject() != nullptr && ToolObject()->PointCount() > 0;
    TPoint3D promptBase;
    bool hasBase = false;
    const bool atCommandPrompt = PromptBase(promptBase, hasBase) && !toolWithVertices;
    const TUcsFrame frame = GetCurrentUcs();
    const TPoint3D c = WcsToUcs(frame, CursorWorld);

    auto polarTexts = [&](double dx, double dy) {
        fields.Texts[0] = FormatDistance(std::hypot(dx, dy));
        const bool none = std::abs(dx) <= GeomEpsilon && std::abs(dy) <= GeomEpsilon;
        fields.Texts[1] = "< " + FormatAngle(none ? 0.0 : std::atan2(dy, dx));
    };

    TPoint3D base;
    if (DynInputBase(base) && (typing || typedApply || active == 1 || atCommandPrompt)) {
        const int32_t layout = typedApply ? DynLayout : DynLayoutNow();
        const TPoint3D b = WcsToUcs(frame, base);
        const double dx = c.x - b.x;
        const double dy = c.y - b.y;
        bool relative = false;
        if (layout == 2) {
            const double a = DynRectangleAngle - GetUcsRotation();
            fields.Texts[0] = FormatDistance(std::abs(dx * std::cos(a) + dy * std::sin(a)));
            fields.Texts[1] = FormatDistance(std::abs(-dx * std::sin(a) + dy * std::cos(a)));
        } else if (layout == 0) {
            polarTexts(dx, dy);
        } else {
            relative = typedApply ? DynRelative
                                  : (active == 0 && typing && input.front() == '@') || RelativeFromPromptBase();
            if (relative) {
                fields.Texts[0] = "@" + FormatDistance(dx);
                fields.Texts[1] = FormatDistance(dy);
            } else {
                fields.Texts[0] = FormatDistance(c.x);
                fields.Texts[1] = FormatDistance(c.y);
            }
        }
        for (int32_t i = 0; i < 2; ++i) {
            if (typedApply && DynTyped[i]) {
                fields.Texts[i] = (layout == 1 && relative && i == 0 ? "@" : "") + DynText[i];
                fields.Kinds[i] = dfkLocked;
            } else if (i == active && typing) {
                fields.Texts[i] = input;
                fields.Kinds[i] = dfkActive;
            }
        }
        return fields;
    }
    if (typing) {
        fields.Texts[0] = input;
        return fields;
    }
    const bool atPrompt = CanvasState == cstDrawing || PointPickActive;
    if ((settings.dynMode & DynPointerInputBit) == 0 || !(settings.dynPiVis == 2 || (settings.dynPiVis == 1 && atPrompt)))
        return fields;
    if (toolWithVertices && (settings.dynMode & DynDimensionalInputBit) != 0)
        return fields;
    if (toolWithVertices && settings.dynPiCoords == 0) {
        const TDrawObject* tool = ToolObject();
        const TPoint3D last =
            WcsToUcs(frame, CurrentTool() == dtLine ? tool->GetPoint(0) : tool->GetPoint(tool->PointCount() - 1));
        const double dx = c.x - last.x;
        const double dy = c.y - last.y;
        if (settings.dynPiFormat == 0) {
            polarTexts(dx, dy);
        } else {
            fields.Texts[0] = "@" + FormatDistance(dx);
            fields.Texts[1] = FormatDistance(dy);
        }
        return fields;
    }
    fields.Texts[0] = FormatDistance(c.x);
    fields.Texts[1] = FormatDistance(c.y);
    return fields;
}

} // namespace ordax
