// Dynamic input: the typed distance/angle, X/Y or width/height values next
// to the cursor, their locking by Tab, "," and "<", and Enter turning them
// into a point.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCADInputTypes.h"
#include "canvas/UCanvasCommandLine.h"
#include "core/model/UCADDrawingVars.h"
#include "core/render/UCADUcs.h"

#include <fmt/format.h>

#include <cmath>

namespace ordax {

namespace {

bool SameXY(const TPoint3D& a, const TPoint3D& b)
{
    return a.x == b.x && a.y == b.y;
}

// "x,y" as two numbers, "." as the decimal separator.
bool ParseXYText(const std::string& text, double& x, double& y)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    return ParseTrackNumber(std::string_view(text).substr(0, comma), false, x) &&
           ParseTrackNumber(std::string_view(text).substr(comma + 1), false, y);
}

// Seventeen significant digits so that the command reads back the same double.
std::string FloatText(double value)
{
    return fmt::format("{:.17g}", value);
}

} // namespace

void TCADCanvas::ToggleDynamicInput()
{
    TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    settings.dynMode = settings.dynMode == 0 ? 3 : -settings.dynMode;
    DrawingVars->SetDraftingSettings(settings);
    if (settings.dynMode > 0)
        ReportMessage("<Dynamic Input on>", 0xFF00, false);
    else
        ReportMessage("<Dynamic Input off>", 0x808080, false);
    InvalidateView();
}

bool TCADCanvas::PromptBase(TPoint3D& base, bool& hasBase) const
{
    hasBase = DynHasPoint;
    const TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    bool result = settings.dynMode > 0 && DynBasePointShown && PointPickActive && !Is3DView && !DeferredLatched;
    if (!result)
        return false;
    if (hasBase) {
        base = DynHintPoint;
        return true;
    }
    base = LastPointValid ? LastPoint : TPoint3D{};
    return (settings.dynMode & DynPointerInputBit) != 0;
}

bool TCADCanvas::DynInputBase(TPoint3D& base) const
{
    const TDrawTool tool = CurrentTool();
    const TDrawObject* object = ToolObject();
    if ((tool == dtLine || tool == dtPolyline) && DrawingVars->GetDraftingSettings().dynMode > 0 &&
        CanvasState == cstDrawing && (PreviewToolPoints || !IsPreviewActive()) && !Is3DView && object != nullptr &&
        object->PointCount() > 0) {
        base = tool == dtLine ? object->GetPoint(0) : object->GetPoint(object->PointCount() - 1);
        return true;
    }
    bool hasBase = false;
    return PromptBase(base, hasBase);
}

int32_t TCADCanvas::DynLayoutNow() const
{
    TPoint3D base;
    bool hasBase = false;
    const bool prompt = PromptBase(base, hasBase);
    if (DynRectangleEntry && DynHasPoint && prompt)
        return 2;
    if (DynForceXY)
        return 1;
    if (!hasBase && prompt)
        return 1;
    const TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    if ((settings.dynMode & DynDimensionalInputBit) != 0)
        return 0;
    return settings.dynPiFormat != 0 ? 1 : 0;
}

bool TCADCanvas::RelativeFromPromptBase() const
{
    const TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    TPoint3D base;
    bool hasBase = false;
    return settings.dynPiCoords == 0 && (settings.dynMode & DynPointerInputBit) != 0 && PromptBase(base, hasBase) &&
           hasBase;
}

bool TCADCanvas::TypedValuesApply(TPoint3D& base) const
{
    return (DynTyped[0] || DynTyped[1]) && DynInputBase(base) && SameXY(base, DynBase);
}

int32_t TCADCanvas::ActiveFieldNow() const
{
    TPoint3D base;
    if (DynInputBase(base) && SameXY(base, DynBase))
        return DynActiveField;
    return 0;
}

void TCADCanvas::ResetDynInput(bool clearCommandLine)
{
    const bool hadTyped = DynTyped[0] || DynTyped[1] || DynActiveField == 1;
    DynForceXY = false;
    DynTyped = {false, false};
    DynRelative = false;
    DynText = {std::string(), std::string()};
    DynActiveField = 0;
    if (hadTyped && clearCommandLine && CommandLine() != nullptr)
        CommandLine()->SetInputText(std::string());
}

TPoint3D TCADCanvas::TypedValuesPoint(const TPoint3D& base, const TPoint3D& cursor) const
{
    static constexpr TDynInputMode modes[] = {dimPolar, dimCartesian, dimAlongAcross};
    TDynInputLock lock;
    lock.Mode = modes[DynLayout >= 0 && DynLayout <= 2 ? DynLayout : 0];
    lock.Locked = DynTyped;
    lock.Value1 = DynValue[0];
    lock.Value2 = DynValue[1];
    lock.Relative = DynRelative;
    lock.Angle = DynAngle;
    return ApplyDynInputLockInUcs(lock, GetCurrentUcs(), base, cursor);
}

void TCADCanvas::ApplyTypedDynValues()
{
    TPoint3D base;
    if (!TypedValuesApply(base))
        return;
    CursorWorld = TypedValuesPoint(base, CursorWorld);
    if (DynLayout != 0 || DynTyped[1])
        TrackHit.Found = false;
}

bool TCADCanvas::DynTab(const std::string& text, std::string& remaining)
{
    remaining.clear();
    TPoint3D base;
    if (!DynInputBase(base))
        return false;
    const int32_t layout = DynLayoutNow();
    if (!SameXY(base, DynBase) || DynLayout != layout)
        ResetDynInput(false);
    std::string s = text;
    bool relative = false;
    if (!s.empty() && s.front() == '@') {
        relative = true;
        s.erase(0, 1);
    } else if (!s.empty() && s.front() == '#') {
        s.erase(0, 1);
    } else if (layout == 1) {
        relative = RelativeFromPromptBase();
    }
    const int32_t active = DynActiveField;
    if (!s.empty()) {
        double value = 0.0;
        if (!ParseTrackNumber(s, layout == 0, value))
            return false;
        if (layout == 0 && active == 0 && std::abs(value) < GeomEpsilon)
            return false;
        if (layout == 1 && !DynTyped[1 - active])
            DynRelative = relative;
        DynTyped[active] = true;
        DynValue[active] = value;
        DynText[active] = s;
    } else if (text == "@") {
        return false;
    }
    DynLayout = layout;
    DynAngle = DynRectangleAngle - GetUcsRotation();
    DynBase = base;
    DynActiveField = 1 - DynActiveField;
    if (DynTyped[DynActiveField]) {
        // Tab onto a locked field hands its text back for editing.
        DynTyped[DynActiveField] = false;
        remaining = (layout == 1 && DynRelative ? "@" : "") + DynText[DynActiveField];
    }
    MouseMove(0, LastMousePoint.X, LastMousePoint.Y);
    InvalidateView();
    return true;
}

bool TCADCanvas::DynEnter(const std::string& text)
{
    TPoint3D base;
    if (!TypedValuesApply(base)) {
        const bool numeric = !text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == '.' ||
                                               (text[0] >= '0' && text[0] <= '9'));
        if (RelativeFromPromptBase() && numeric && text.find_first_of(",<") != std::string::npos &&
            CommandLine() != nullptr)
            CommandLine()->SetInputText("@" + text);
        return false;
    }
    if (!text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        ResetDynInput(false);
        return false;
    }
    // Work on a copy so that a refused text leaves the typed state as it was.
    const auto savedTyped = DynTyped;
    const auto savedValue = DynValue;
    std::string s = text;
    if (!s.empty() && s.front() == '@')
        s.erase(0, 1);
    const int32_t active = DynActiveField;
    std::array<bool, 2> typed = DynTyped;
    std::array<double, 2> values = DynValue;
    bool fullPoint = false;
    TPoint3D fullPointWorld;
    if (DynLayout == 1 && active == 1 && DynTyped[0] && s.find(',') != std::string::npos) {
        double x = 0.0;
        double y = 0.0;
        if (!ParseXYText(DynText[0] + "," + s, x, y)) {
            ReportMessage("Invalid point.", 0xFF, false);
            return false;
        }
        const TUcsFrame frame = GetCurrentUcs();
        const TPoint3D b = WcsToUcs(frame, base);
        fullPointWorld = UcsToWcs(frame, DynRelative ? TPoint3D{b.x + x, b.y + y, b.z} : TPoint3D{x, y, b.z});
        fullPoint = true;
    } else if (!s.empty()) {
        double value = 0.0;
        if (!ParseTrackNumber(s, DynLayout == 0, value)) {
            ReportMessage("Requires a numeric value.", 0xFF, false);
            return false;
        }
        typed[active] = true;
        values[active] = value;
    }
    TPoint3D p = fullPointWorld;
    if (!fullPoint) {
        const TPoint3D live = DynLayout == 2 ? ScreenToWorld(LastMousePoint) : CursorWorld;
        DynTyped = typed;
        DynValue = values;
        p = TypedValuesPoint(base, live);
        DynTyped = savedTyped;
        DynValue = savedValue;
    }
    ResetDynInput(false);
    const bool toolWithVertices =
        CanvasState == cstDrawing && ToolObject() != nullptr && ToolObject()->PointCount() > 0;
    TPoint3D promptBase;
    bool hasBase = false;
    if (CommandLine() != nullptr && PromptBase(promptBase, hasBase) && !toolWithVertices) {
        CommandLine()->SetInputText("*" + FloatText(p.x) + "," + FloatText(p.y) + "," + FloatText(p.z));
        return false;
    }
    SetToolPoint(p);
    return true;
}

bool TCADCanvas::DynChar(char32_t ch, const std::string& text, std::string& remaining)
{
    remaining.clear();
    if (ch != U',' && ch != U'<')
        return false;
    TPoint3D base;
    if (!DynInputBase(base) || ActiveFieldNow() != 0)
        return false;
    const bool polar = DynLayoutNow() == 0;
    if (ch == U'<' && !polar)
        return false;
    const std::string_view number =
        !text.empty() && text.front() == '@' ? std::string_view(text).substr(1) : std::string_view(text);
    double value = 0.0;
    if (!ParseTrackNumber(number, polar && ch == U'<', value))
        return false;
    if (ch == U',' && polar) {
        ResetDynInput(false);
        DynForceXY = true;
        DynLayout = 1;
        DynBase = base;
    }
    return DynTab(text, remaining);
}

void TCADCanvas::DynKeyDown(uint16_t& key, TShiftState shift)
{
    TCanvasCommandLine* commandLine = CommandLine();
    if (commandLine == nullptr)
        return;
    const bool alt = HasShiftState(shift, ssAlt);
    const bool ctrl = HasShiftState(shift, ssCtrl);
    if (key == VK_TAB && !alt && !ctrl) {
        if (!HasShiftState(shift, ssShift) && CycleSnapCandidate()) {
            key = 0;
            return;
        }
        std::string remaining;
        if (DynTab(commandLine->InputText(), remaining)) {
            commandLine->SetInputText(remaining);
            key = 0;
        }
    } else if (key == VK_RETURN) {
        if (DynEnter(commandLine->InputText())) {
            commandLine->SetInputText(std::string());
            key = 0;
        }
    }
}

bool TCADCanvas::DynKeyPress(char32_t key)
{
    TCanvasCommandLine* commandLine = CommandLine();
    if (commandLine == nullptr)
        return false;
    std::string remaining;
    if (!DynChar(key, commandLine->InputText(), remaining))
        return false;
    commandLine->SetInputText(remaining);
    return true;
}

std::string TCADCanvas::GetDynInputHint() const
{
    const TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    if (settings.dynMode <= 0 || settings.dynInfoTips == 0 || settings.dynPrompt == 0)
        return std::string();
    TPoint3D base;
    if (DynInputBase(base)) {
        switch (DynLayoutNow()) {
        case 2:
            return "Tab: next field   width, height";
        case 0:
            return "Tab: next field   , : X,Y   < : angle";
        default:
            return "Tab: next field   @ : from the last point";
        }
    }
    if (!IsPointInputActive())
        return std::string();
    return LastPointValid ? "Type x,y   @dx,dy   @dist<angle" : "Type x,y";
}

} // namespace ordax
