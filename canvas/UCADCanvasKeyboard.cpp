// The keyboard while the drawing view has the focus: drafting-aid function
// keys, undo and redo, erasing, the cancel chain of Escape, Enter and Space
// as "accept", the fly camera's movement keys, and typing into the command
// line.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCanvasCommandLine.h"
#include "core/model/UCADDraftingVars.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace ordax {

namespace {


bool IsFlyKey(uint16_t key)
{
    return key == VK_SHIFT || key == VK_SPACE || key == 'A' || key == 'D' || key == 'E' || key == 'Q' ||
           key == 'S' || key == 'W';
}

bool OnlyCtrl(TShiftState shift)
{
    return HasShiftState(shift, ssCtrl) && !HasShiftState(shift, ssShift) && !HasShiftState(shift, ssAlt);
}

std::string UpperCaseUtf8(char32_t c)
{
    const char32_t text[1] = {c};
    return QString::fromUcs4(text, 1).toUpper().toStdString();
}

} // namespace

// ---- Qt event hooks ------------------------------------------------------------------

void TCADCanvas::keyPressEvent(QKeyEvent* event)
{
    uint16_t key = VirtualKeyFromQt(event->key());
    if (key != 0) {
        KeyDown(key, ShiftStateFromQt(event->modifiers(), 0));
        if (key == 0) {
            event->accept();
            return;
        }
    }
    bool handled = false;
    for (const char32_t c : event->text().toUcs4()) {
        char32_t ch = c;
        KeyPress(ch);
        handled = handled || ch == 0;
    }
    if (handled)
        event->accept();
    else
        QOpenGLWidget::keyPressEvent(event);
}

void TCADCanvas::keyReleaseEvent(QKeyEvent* event)
{
    uint16_t key = VirtualKeyFromQt(event->key());
    if (key != 0)
        KeyUp(key, ShiftStateFromQt(event->modifiers(), 0));
    QOpenGLWidget::keyReleaseEvent(event);
}

// ---- Key down ------------------------------------------------------------------------

void TCADCanvas::KeyDown(uint16_t& key, TShiftState shift)
{
    if (IsEditingTableCell())
        return; // the cell edit box has the keyboard
    if (MTextEditor) {
        MTextEditKeyDown(key, shift);
        return;
    }
    if (Camera.Mode == cmFly) {
        if (IsFlyKey(key))
            FlyKeysHeld[key & 0xFF] = true;
        if (key == VK_ESCAPE)
            StopWalk();
        if (OnKeyDown)
            OnKeyDown(*this, key, shift);
        return;
    }
    if (OnKeyDown)
        OnKeyDown(*this, key, shift);
    if (key == VK_ESCAPE && CurrentTool() == dtOrbit) {
        FCurrentTool = ToolBeforeOrbit;
        CanvasState = cstNone;
        Orbiting = false;
        InvalidateView();
        key = 0;
        return;
    }
    const bool ctrl = HasShiftState(shift, ssCtrl);
    DynKeyDown(key, shift);
    switch (key) {
    case VK_TAB:
        // With a command line the snap candidates had their turn already.
        if (CommandLine() == nullptr && CycleSnapCandidate())
            key = 0;
        break;
    case VK_RETURN:
        if (TCanvasCommandLine* commandLine = CommandLine()) {
            commandLine->SubmitInput();
            key = 0;
        }
        break;
    case VK_ESCAPE:
        EscapeChain();
        key = 0;
        break;
    case VK_DELETE:
        EraseSelected();
        key = 0;
        break;
    case 'E':
        if (OnlyCtrl(shift)) {
            CycleIsoplane();
            key = 0;
        }
        break;
    case 'W':
        if (ctrl && HasShiftState(shift, ssShift)) {
            ToggleSelectionCycling();
            key = 0;
        }
        break;
    case 'Y':
        if (ctrl) {
            Redo();
            key = 0;
        }
        break;
    case 'Z':
        if (ctrl) {
            Undo();
            key = 0;
        }
        break;
    case VK_F2:
        if (TCanvasCommandLine* commandLine = CommandLine())
            commandLine->ShowHistoryWindow();
        key = 0;
        break;
    case VK_F5:
        CycleIsoplane();
        key = 0;
        break;
    case VK_F7:
        SetGridVisible(!GridVisible());
        ReportToggle(GridVisible(), "<Grid on>", "<Grid off>");
        InvalidateView();
        key = 0;
        break;
    case VK_F8:
        SetOrthoMode(!OrthoMode());
        ReportToggle(OrthoMode(), "<Ortho on>", "<Ortho off>");
        InvalidateView();
        key = 0;
        break;
    case VK_F9:
        // The key switches the canvas's snap only, not the drawing variable.
        FSnapMode = !FSnapMode;
        ReportToggle(FSnapMode, "<Snap on>", "<Snap off>");
        if (OnStateChanged)
            OnStateChanged(*this, CanvasState);
        InvalidateView();
        key = 0;
        break;
    case VK_F10:
        TogglePolar();
        key = 0;
        break;
    default:
        break;
    }
}

void TCADCanvas::EscapeChain()
{
    ResetDynInput(false);
    if (WindowPending || LassoStarted) {
        WindowPending = false;
        LassoStarted = false;
        ClearPreview();
        CanvasState = cstNone;
        InvalidateView();
        return;
    }
    if (CellSelectionTable != nullptr) {
        ClearCellSelection();
        return;
    }
    if (ActiveViewport != nullptr) {
        DeactivateViewport();
        return;
    }
    if (CanvasState == cstZooming) {
        ZoomWindowStarted = false;
        EndZoomWindow();
        CanvasState = cstNone;
        if (OnStateChanged)
            OnStateChanged(*this, CanvasState);
        InvalidateView();
        return;
    }
    if (MiddlePanning) {
        EndMiddlePan();
        InvalidateView();
        return;
    }
    // A running command owns the tool it shows: Escape cancels the command.
    if (CommandRunning) {
        ReportMessage("#CANCEL", ColorPlain, false);
        return;
    }
    switch (CurrentTool()) {
    case dtPickSectionLine:
        SectionLineToAttach = nullptr;
        CancelTools();
        ReportMessage("Section line pick cancelled.", ColorOff, false);
        ReportMessage("Command:", ColorCommand, true);
        return;
    case dtPickPoint:
        EndPointPickCancelled();
        return;
    case dtBoundaryPick:
    case dtWipeout:
        ReportMessage(CurrentTool() == dtWipeout ? "WIPEOUT cancelled." : "Boundary pick cancelled.", ColorOff,
                      false);
        PickPoints.clear();
        BoundaryCallback = nullptr;
        CancelTools();
        ReportMessage("Command:", ColorCommand, true);
        return;
    default:
        break;
    }
    if (ToolObject() != nullptr || CurrentTool() != dtNone) {
        SetConstructionObject(nullptr);
        CancelTools();
        ReportMessage("Command:", ColorCommand, true);
        InvalidateView();
        return;
    }
    ReportMessage("#CANCEL", ColorPlain, false);
}

void TCADCanvas::CancelTools()
{
    FCurrentTool = dtNone;
    CanvasState = cstNone;
}

// ---- Selection cycling setting ----------------------------------------------------------

// A negative value is cycling switched off with its kind remembered; the
// key switches between the two signs (0 turns on the list).
void TCADCanvas::ToggleSelectionCycling()
{
    const int32_t now = SelectionCycling();
    SetSelectionCycling(now == 0 ? 2 : -now);
    const int32_t value = SelectionCycling();
    if (value < 1) {
        ReportMessage("Selection cycling off", ColorOff, false);
    } else if (value == 1) {
        ReportMessage("Selection cycling: badge only", ColorPrompt, false);
    } else {
        ReportMessage("Selection cycling: badge + list", ColorPrompt, false);
    }
    InvalidateView();
}

// ---- Key up and typed characters -----------------------------------------------------------

void TCADCanvas::KeyUp(uint16_t& key, TShiftState shift)
{
    if (Camera.Mode == cmFly && IsFlyKey(key))
        FlyKeysHeld[key & 0xFF] = false;
    if (OnKeyUp)
        OnKeyUp(*this, key, shift);
}

void TCADCanvas::KeyPress(char32_t& key)
{
    if (MTextEditor) {
        MTextEditKeyPress(key);
        return;
    }
    if (OnKeyPress)
        OnKeyPress(*this, key);
    if (Camera.Mode == cmFly || key == 0)
        return;
    if (key == U' ' && LassoStarted && MouseIsDown) {
        LassoMode = (LassoMode + 1) % 3;
        LassoModeFixed = true;
        key = 0;
        InvalidateView();
        return;
    }
    TCanvasCommandLine* commandLine = CommandLine();
    if (commandLine == nullptr || key < U' ')
        return;
    if (key == U' ') {
        if ((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0 && CycleHoverCandidate()) {
            key = 0;
            return;
        }
        // Dynamic input takes its fields first; then Space ends the input as
        // Enter does, except at a prompt that takes free text.
        if (DynEnter(commandLine->InputText()))
            commandLine->SetInputText(std::string());
        else if (commandLine->SpaceSubmits())
            commandLine->SubmitInput();
        else
            commandLine->AppendInputChar(U' ');
        key = 0;
        return;
    }
    if (DynKeyPress(key)) {
        key = 0;
        return;
    }
    commandLine->SetInputText(commandLine->InputText() + UpperCaseUtf8(key));
    key = 0;
}

} // namespace ordax
