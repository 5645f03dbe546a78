#include "commands/modify/UOffsetCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UTypedInput.h"
#include "commands/modify/UCmdEdit.h"
#include "commands/modify/UOffsetGeometry.h"
#include "core/model/UDrawObject.h"
#include "core/model/UUnitFormat.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"

#include <cmath>

namespace ordax {

bool OffsetLayerCurrent = false;

namespace {

constexpr double SmallestOffset = 1e-10;
const char* const PointOrKeywordText = "Point or option keyword required.";
const char* const InvalidKeywordText = "Invalid option keyword.";
const char* const NonzeroText = "Value must be positive and nonzero.";

bool IsOffsetKind(const TDrawObject* object)
{
    return dynamic_cast<const TCADLine*>(object) != nullptr || dynamic_cast<const TCADCircle*>(object) != nullptr ||
           dynamic_cast<const TCADArc*>(object) != nullptr || dynamic_cast<const TCADXLine*>(object) != nullptr ||
           dynamic_cast<const TCADRectangle*>(object) != nullptr ||
           dynamic_cast<const TCADPolyline*>(object) != nullptr ||
           dynamic_cast<const TCADEllipse*>(object) != nullptr || dynamic_cast<const TCADSpline*>(object) != nullptr;
}

std::string LayerOptionText() { return OffsetLayerCurrent ? "Current" : "Source"; }

} // namespace

TOffsetCmd::~TOffsetCmd() { HidePreview(); }

void TOffsetCmd::Execute(const std::string&)
{
    PrintMessage("Current settings: Erase source=" + YesNoText(GetSysVarBool(*Context, "OFFSETERASE", false)) +
                     "  Layer=" + LayerOptionText() + "  OFFSETGAPTYPE=0",
                 ColorPrompt);
    AskDistance();
}

void TOffsetCmd::AskDistance()
{
    Step = 0;
    const double stored = GetSysVarReal(*Context, "OFFSETDIST", 1.0);
    const std::string shown = stored >= 0.0 ? FormatDistance(stored) : "Through";
    // Typed text is a number or a keyword ("2,5" is 2.5); clicks start a
    // distance between two points.
    PromptKeyword("Specify offset distance or [Through/Erase/Layer] <" + shown + ">:", "Through/Erase/Layer");
}

void TOffsetCmd::AskObject()
{
    Step = 4;
    Source = nullptr;
    Multiple = false;
    HidePreview();
    // Picks come to the command, which looks for an object it can offset.
    PromptKeyword("Select object to offset or [Exit/Undo] <Exit>:", "Exit/Undo");
}

void TOffsetCmd::AskSide()
{
    Step = 5;
    const std::string lead = Through ? "Specify through point or [" : "Specify point on side to offset or [";
    const std::string options = Multiple ? "Exit/Undo" : "Exit/Multiple/Undo";
    PromptPointOrKeyword(lead + options + "] <" + (Multiple ? "next object" : "Exit") + ">:", options);
    ShowPreview();
}

void TOffsetCmd::OnInput(const std::string& text)
{
    const bool enter = TrimBlanks(text).empty();
    switch (Step) {
    case 0:
        DistanceInput(text);
        return;
    case 1:
        if (enter) {
            AskDistance();
            return;
        }
        PrintMessage("Invalid point.", ColorError);
        SetPrompt(Prompt);
        return;
    case 2:
        ChooseErase(text);
        return;
    case 3:
        ChooseLayer(text);
        return;
    case 4: {
        const std::string option = enter ? "Exit" : MatchOption(text);
        if (option == "Exit") {
            Finish();
        } else if (option == "Undo") {
            UndoStep();
            AskObject();
        } else {
            PrintMessage(PointOrKeywordText, ColorError);
            AskObject();
        }
        return;
    }
    case 5:
        SideInput(text);
        return;
    default:
        return;
    }
}

void TOffsetCmd::DistanceInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        const double stored = GetSysVarReal(*Context, "OFFSETDIST", 1.0);
        if (stored >= 0.0) {
            SetDistance(stored);
        } else {
            Through = true;
            AskObject();
        }
        return;
    }
    const std::string option = MatchOption(text);
    if (option == "Through") {
        SetSysVarValue(*Context, "OFFSETDIST", -1.0);
        Through = true;
        AskObject();
    } else if (option == "Erase") {
        Step = 2;
        PromptKeyword("Erase source object after offsetting? [Yes/No] <" +
                          YesNoText(GetSysVarBool(*Context, "OFFSETERASE", false)) + ">:",
                      "Yes/No");
    } else if (option == "Layer") {
        Step = 3;
        PromptKeyword("Enter layer option for offset objects [Current/Source] <" + LayerOptionText() + ">:",
                      "Current/Source");
    } else {
        double value = 0.0;
        if (!TryParseNumber(TrimBlanks(text), value) || !std::isfinite(value))
            PrintMessage("Requires numeric distance, second point, or option keyword.", ColorError);
        else if (value <= 0.0)
            PrintMessage(NonzeroText, ColorError);
        else {
            SetDistance(value);
            return;
        }
        AskDistance();
    }
}

void TOffsetCmd::SetDistance(double value)
{
    Distance = value;
    SetSysVarValue(*Context, "OFFSETDIST", value);
    Through = false;
    AskObject();
}

void TOffsetCmd::ChooseErase(const std::string& text)
{
    if (!TrimBlanks(text).empty()) {
        const std::string option = MatchOption(text);
        if (option != "Yes" && option != "No") {
            PrintMessage(InvalidKeywordText, ColorError);
            SetPrompt(Prompt);
            return;
        }
        SetSysVarValue(*Context, "OFFSETERASE", option == "Yes" ? 1.0 : 0.0);
    }
    AskDistance();
}

void TOffsetCmd::ChooseLayer(const std::string& text)
{
    if (!TrimBlanks(text).empty()) {
        const std::string option = MatchOption(text);
        if (option != "Current" && option != "Source") {
            PrintMessage(InvalidKeywordText, ColorError);
            SetPrompt(Prompt);
            return;
        }
        OffsetLayerCurrent = option == "Current";
    }
    AskDistance();
}

void TOffsetCmd::SideInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        if (Multiple)
            AskObject();
        else
            Finish();
        return;
    }
    const std::string option = MatchOption(text);
    if (option == "Exit") {
        Finish();
    } else if (option == "Multiple") {
        Multiple = true;
        AskSide();
    } else if (option == "Undo") {
        UndoStep();
        AskObject();
    } else {
        PrintMessage(PointOrKeywordText, ColorError);
        AskSide();
    }
}

void TOffsetCmd::OnMouseDown(const TPoint3D& p, int32_t button, TShiftState, int32_t screenX, int32_t screenY)
{
    if (button == cmbRight) {
        OnInput(std::string());
        return;
    }
    if (button != cmbLeft)
        return;
    switch (Step) {
    case 0:
        FirstPoint = p;
        Step = 1;
        PromptPointOrKeyword("Specify second point:", "");
        return;
    case 1: {
        const double distance = Distance3D(FirstPoint, p);
        if (!(distance > SmallestOffset)) {
            PrintMessage(NonzeroText, ColorError);
            AskDistance();
            return;
        }
        SetDistance(distance);
        return;
    }
    case 4:
        PickSource(screenX, screenY);
        return;
    case 5:
        OffsetAt(p);
        return;
    default:
        return;
    }
}

void TOffsetCmd::OnMouseMove(const TPoint3D& p, TShiftState)
{
    CursorPoint = p;
    if (Step == 5 && Source != nullptr && Context->Canvas != nullptr)
        Context->Canvas->InvalidateView();
}

void TOffsetCmd::Cancel()
{
    HidePreview();
    PrintMessage("Cancelled.", ColorError);
    Finish();
}

void TOffsetCmd::PickSource(int32_t screenX, int32_t screenY)
{
    TCADCanvas& canvas = *Context->Canvas;
    TDrawObject* object = canvas.FindObjectAtScreen(TPoint{screenX, screenY}, canvas.PickTolerance(), {}, -1,
                                                    [](TDrawObject* candidate) { return IsOffsetKind(candidate); });
    if (object == nullptr) {
        PrintMessage("No object to offset at that point.", ColorError);
        AskObject();
        return;
    }
    Source = object;
    AskSide();
}

double TOffsetCmd::DistanceFor(const TPoint3D& p) const
{
    return Through ? ThroughDistance(*Source, p) : Distance;
}

void TOffsetCmd::OffsetAt(const TPoint3D& p)
{
    TCADCanvas& canvas = *Context->Canvas;
    const double distance = DistanceFor(p);
    if (!(distance >= SmallestOffset)) {
        PrintMessage("Through point is on the object. Pick a different point.", ColorError);
        AskSide();
        return;
    }
    std::unique_ptr<TDrawObject> made = OffsetEntity(&canvas, *Source, distance, p);
    if (!made) {
        PrintMessage(dynamic_cast<const TCADRectangle*>(Source) != nullptr
                         ? "Cannot offset: the distance leaves no rectangle on that side."
                         : "Cannot offset this entity type (" + Source->GetTypeName() + ").",
                     ColorError);
        AskObject();
        return;
    }
    if (OffsetLayerCurrent && canvas.GetCurrentLayer() != nullptr)
        made->SetLayer(canvas.GetCurrentLayer());
    const int64_t before = canvas.UndoManager->LastPushSerial();
    TDrawObject* added = canvas.AddObject(std::move(made));
    int64_t step = canvas.UndoManager->LastPushSerial();
    if (GetSysVarBool(*Context, "OFFSETERASE", false)) {
        // Only the records this offset pushed join the step: inside an open
        // undo group there are none, and an older record is never taken.
        auto composite = std::make_unique<TCompositeCommand>("Offset");
        for (std::unique_ptr<TCommand>& record : canvas.UndoManager->TakeSince(before))
            composite->Add(std::move(record));
        const int64_t beforeErase = canvas.UndoManager->LastPushSerial();
        if (EraseOneObject(canvas, Source))
            for (std::unique_ptr<TCommand>& record : canvas.UndoManager->TakeSince(beforeErase))
                composite->Add(std::move(record));
        step = composite->Count() > 0 ? canvas.UndoManager->AddExecuted(std::move(composite)) : before;
        Source = nullptr;
    }
    RecordStep(step != before ? step : 0);
    canvas.NotifyModified();
    canvas.InvalidateView();
    if (!Multiple) {
        AskObject();
        return;
    }
    if (!Through || Source == nullptr)
        Source = added;
    AskSide();
}

TDrawObject* TOffsetCmd::BuildPreview(const TPoint3D& cursor)
{
    FPreviewObject.reset();
    if (Step != 5 || Source == nullptr)
        return nullptr;
    const double distance = DistanceFor(cursor);
    if (!(distance >= SmallestOffset))
        return nullptr;
    FPreviewObject = OffsetEntity(Context->Canvas, *Source, distance, cursor);
    return FPreviewObject.get();
}

void TOffsetCmd::ShowPreview()
{
    if (FPreviewShown || Context->Canvas == nullptr)
        return;
    Context->Canvas->BeginPreview(dtLine, [this](const TPoint3D& cursor) { return BuildPreview(cursor); });
    FPreviewShown = true;
}

void TOffsetCmd::HidePreview()
{
    if (!FPreviewShown)
        return;
    FPreviewShown = false;
    if (Context->Canvas != nullptr)
        Context->Canvas->EndPreview();
    FPreviewObject.reset();
}

} // namespace ordax
