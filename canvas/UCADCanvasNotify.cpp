// How the canvas is wired to the property inspector and the command line, how
// its messages and progress reach the host, and what follows a change of the
// selection.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCanvasCommandLine.h"
#include "canvas/UCanvasInspector.h"
#include "canvas/UCanvasQuickProps.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "core/model/UDebugLog.h"

#include <QElapsedTimer>

namespace ordax {

namespace {

// Master canvases followed at most when a message is forwarded; a chain of
// layouts is one step deep, the bound only guards against a cycle.
constexpr int32_t MaxForwardHops = 8;

void ClearInspectorCallbacks(TCanvasInspector& inspector, const TCADCanvas* canvas)
{
    if (inspector.CallbackOwner != canvas)
        return;
    inspector.OnRefreshRequest = nullptr;
    inspector.OnDrawingPropertiesChanged = nullptr;
    inspector.OnObjectEditRequest = nullptr;
    inspector.CallbackOwner = nullptr;
}

void ClearCommandLineEvents(TCanvasCommandLine& commandLine, const TCADCanvas* canvas)
{
    if (commandLine.EventOwner != canvas)
        return;
    commandLine.OnInputChanged = nullptr;
    commandLine.OnKeyPress = nullptr;
    commandLine.EventOwner = nullptr;
}

} // namespace

// ---- Object inspector -------------------------------------------------------------

void TCADCanvas::SetObjectInspector(TCanvasInspector* inspector)
{
    if (inspector == FObjectInspector)
        return;
    if (FObjectInspector != nullptr) {
        QObject::disconnect(FInspectorDestroyed);
        ClearInspectorCallbacks(*FObjectInspector, this);
        if (inspector == nullptr)
            FObjectInspector->ReleaseCanvas(this);
    }
    FObjectInspector = inspector;
    if (inspector == nullptr)
        return;
    FInspectorDestroyed = connect(inspector, &QObject::destroyed, this, [this] { FObjectInspector = nullptr; });
    inspector->OnRefreshRequest = [this] { update(); };
    inspector->OnDrawingPropertiesChanged = [this] {
        ApplyPointDisplay();
        update();
    };
    inspector->OnObjectEditRequest = [this](TDrawObject* object) {
        if (dynamic_cast<TAECC_TunnelSectionLine*>(object) != nullptr)
            BeginPickSectionLine(object);
    };
    inspector->CallbackOwner = this;
    inspector->SetCADCanvas(this);
    ShowSelectionInInspector();
}

void TCADCanvas::ShowSelectionInInspector()
{
    if (FObjectInspector == nullptr)
        return;
    const TDrawObjectRefList& selected = Selection->Items();
    if (selected.size() == 1)
        FObjectInspector->InspectObject(selected.front());
    else if (selected.empty())
        FObjectInspector->InspectDrawing();
    else
        FObjectInspector->InspectObjects(selected); // the inspector keeps its own copy
}

// ---- Command line -----------------------------------------------------------------

void TCADCanvas::SetCommandLine(TCanvasCommandLine* commandLine)
{
    if (commandLine == FCommandLine) {
        if (FCommandLine != nullptr)
            FCommandLine->Canvas = this;
        if (CommandLineHelper != nullptr)
            CommandLineHelper->Rehook();
        return;
    }
    if (CommandLineHelper != nullptr) {
        TCommandLineLink* link = CommandLineHelper.get();
        link->ReleaseWhenIdle(std::move(CommandLineHelper));
    }
    if (FCommandLine != nullptr)
        DetachCommandLine();
    FCommandLine = commandLine;
    if (commandLine == nullptr)
        return;
    commandLine->Canvas = this;
    FCommandLineDestroyed = connect(commandLine, &QObject::destroyed, this, [this] {
        CommandLineHelper.reset();
        FCommandLine = nullptr;
    });
    CommandLineHelper = MakeCommandLineLink(commandLine, this);
}

// Lets go of the attached command line: its reference back to this canvas
// and the events the canvas bound on it.
void TCADCanvas::DetachCommandLine()
{
    QObject::disconnect(FCommandLineDestroyed);
    if (FCommandLine->Canvas == this) {
        FCommandLine->Canvas = nullptr;
        ClearCommandLineEvents(*FCommandLine, this);
    }
    FCommandLine = nullptr;
}

// ---- Messages and progress ----------------------------------------------------------

void TCADCanvas::ReportMessage(const std::string& text, TGraphicsColor color, bool isPrompt)
{
    TCADCanvas* canvas = this;
    for (int32_t hop = 0; canvas != nullptr && hop <= MaxForwardHops; ++hop) {
        if (canvas->OnMessage) {
            canvas->OnMessage(*canvas, text, color, isPrompt);
            return;
        }
        canvas = canvas->MasterCanvas;
    }
}

void TCADCanvas::ReportProgress(int32_t percent, const std::string& text)
{
    if (OnProgress)
        OnProgress(*this, percent, text);
}

// ---- Selection changes ------------------------------------------------------------

void TCADCanvas::DoSelectionChanged()
{
    QElapsedTimer clock;
    clock.start();
    const TDrawObjectRefList& selected = Selection->Items();
    if (OnSelectionChanged)
        OnSelectionChanged(*this, selected);
    DebugLogFmt("Selection", "DoSelectionChanged: event fired in %d ms, count=%d",
                static_cast<int32_t>(clock.elapsed()), Selection->Count());
    ShowSelectionInInspector();
    DebugLogFmt("Selection", "DoSelectionChanged: inspector updated in %d ms",
                static_cast<int32_t>(clock.elapsed()));
    UpdateQuickProperties();
}

void TCADCanvas::UpdateQuickProperties()
{
    const TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    const bool windowDragged = CanvasState == cstSelecting;
    if (settings.qpMode < 1 || Selection->Count() == 0 || PointPickActive || windowDragged ||
        internalWinId() == 0) {
        if (QuickPropsPalette().Hide)
            QuickPropsPalette().Hide();
        return;
    }
    TQuickPropsSettings palette;
    palette.Location = settings.qpLocation;
    palette.Quadrant = settings.qpQuadrant;
    palette.Distance = settings.qpDistance;
    palette.Collapse = settings.qpCollapse;
    palette.MinRows = settings.qpMinRows;
    const QPoint screen = mapToGlobal(QPoint(LastMousePoint.X, LastMousePoint.Y));
    if (QuickPropsPalette().ShowFor)
        QuickPropsPalette().ShowFor(Selection->Items(), TPoint{screen.x(), screen.y()}, palette, settings.qpMode);
}

void TCADCanvas::ToggleQuickProperties()
{
    TDraftingSettings settings = DrawingVars->GetDraftingSettings();
    settings.qpMode = settings.qpMode != 0 ? -settings.qpMode : 1;
    DrawingVars->SetDraftingSettings(settings);
    if (settings.qpMode < 1)
        ReportMessage("<Quick Properties off>", ColorOff, false);
    else
        ReportMessage("<Quick Properties on>", ColorOn, false);
    UpdateQuickProperties();
}

void TCADCanvas::ApplyPointDisplay()
{
    const TPointStyle style = DrawingVars->PointStyle();
    const double size = DrawingVars->PointSize();
    for (TDocumentKind kind : {dkPolylines, dkLines, dkPoints, dkSurveyPoints, dkCircles, dkArcs, dkXLines})
        for (TDrawObject* object : DocumentIndex->KindList(kind))
            object->SetPointStyle(style, size);
    InvalidateView();
}

} // namespace ordax
