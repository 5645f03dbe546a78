#include "commands/modify/UXplodeCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCommandLineInterface.h"
#include "commands/modify/UExplodeCmd.h"
#include "commands/utility/UColorText.h"
#include "commands/utility/ULinetypeByName.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADLine.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

namespace ordax {

using commandcolor::ColorErrorText;
using commandcolor::ColorToText;
using commandcolor::ParseColorValue;
using commandcolor::ResolveColorBookColor;
using commandcolor::ValidateColorBook;

namespace {

constexpr int32_t ColorWarning = 0x0060C0;
constexpr const char* OptionWords = "All/Color/LAyer/LType/LWeight/Inherit from parent block/Explode";
constexpr const char* ColorWords =
    "Red/Yellow/Green/Cyan/Blue/Magenta/White/BYLayer/BYBlock/Truecolor/COlorbook";
constexpr const char* ColorRule = "A color is BYLAYER, a name (red, yellow, green, cyan, blue, magenta, white), a "
                                  "number from 1 to 255, or red,green,blue.";

bool SameLayerName(const TLayer* layer, std::string_view name)
{
    return layer != nullptr && SameTextAscii(layer->Name(), name);
}

} // namespace

TXplodeCmd::~TXplodeCmd() { CloseUndoGroup(); }

void TXplodeCmd::Execute(const std::string&)
{
    if (!Context->Canvas->SelectedObjects().empty()) {
        StartXplode();
        return;
    }
    Step = 0;
    InputMode = cimObjects;
    SetPrompt("Select objects:");
}

void TXplodeCmd::StartXplode()
{
    TCADCanvas& canvas = *Context->Canvas;
    Objects = canvas.SelectedObjects();
    canvas.ClearSelection();
    PrintMessage(Objects.size() == 1 ? "1 object found." : fmt::format("{} objects found.", Objects.size()),
                 CommandLineDefaultColor);
    Current = 0;
    if (Objects.size() < 2) {
        Globally = true;
        AskOption();
        return;
    }
    Step = 1;
    InputMode = cimText;
    SetPrompt("Enter an option [Individually/Globally] <Globally>:");
}

void TXplodeCmd::AskOption()
{
    AllInProgress = ColorSet = LayerSet = LinetypeSet = LineweightSet = InheritFromParent = false;
    if (!Globally)
        PrintMessage(fmt::format("Object {} of {}: {}", Current + 1, Objects.size(),
                                 Objects[static_cast<size_t>(Current)]->GetTypeName()),
                     CommandLineDefaultColor);
    Ask(2);
}

void TXplodeCmd::Ask(int32_t step)
{
    Step = step;
    InputMode = cimText;
    switch (step) {
    case 2:
        SetPrompt("Enter an option [All/Color/LAyer/LType/LWeight/Inherit from parent block/Explode] <Explode>:");
        break;
    case 3:
        SetPrompt("New color for exploded objects "
                  "[Red/Yellow/Green/Cyan/Blue/Magenta/White/BYLayer/BYBlock/Truecolor/COlorbook] <BYLAYER>:");
        break;
    case 4:
        SetPrompt("Red,Green,Blue:");
        break;
    case 5: {
        const TLayer* current = Context->Canvas->DrawingVars ? Context->Canvas->DrawingVars->CurrentLayer() : nullptr;
        FreeTextPrompt = true;
        SetPrompt("Enter new layer name for exploded objects <" + (current ? current->Name() : std::string("0")) +
                  ">:");
        break;
    }
    case 6:
        SetPrompt("Enter new linetype name for exploded objects <BYLAYER>:");
        break;
    case 7:
        SetPrompt("Enter new lineweight <BYLAYER>:");
        break;
    case 8:
        FreeTextPrompt = true;
        SetPrompt("Enter Color Book name:");
        break;
    case 9:
        FreeTextPrompt = true;
        SetPrompt("Enter color name:");
        break;
    }
}

void TXplodeCmd::OnInput(const std::string& text)
{
    FreeTextPrompt = false;
    switch (Step) {
    case 0:
        if (!TrimBlanks(text).empty())
            SetPrompt("Select objects:");
        else if (!Context->Canvas->SelectedObjects().empty())
            StartXplode();
        else
            Finish();
        return;
    case 1: {
        const std::string word = TrimBlanks(text).empty() ? "Globally" : MatchKeyword(text, "Individually/Globally");
        if (word.empty()) {
            PrintMessage("Invalid option keyword.", ColorError);
            SetPrompt("Enter an option [Individually/Globally] <Globally>:");
            return;
        }
        Globally = word != "Individually";
        AskOption();
        return;
    }
    case 2:
        OptionInput(text);
        return;
    case 3:
    case 4:
        ColorInput(text);
        return;
    case 5:
        LayerInput(text);
        return;
    case 6:
        LinetypeInput(text);
        return;
    case 7:
        LineweightInput(text);
        return;
    case 8:
        ColorBookInput(text);
        return;
    case 9:
        BookColorInput(text);
        return;
    }
}

void TXplodeCmd::OptionInput(const std::string& text)
{
    const std::string word = TrimBlanks(text).empty() ? "Explode" : MatchKeyword(text, OptionWords);
    if (word == "All") {
        AllInProgress = true;
        Ask(3);
    } else if (word == "Color") {
        Ask(3);
    } else if (word == "LAyer") {
        Ask(5);
    } else if (word == "LType") {
        Ask(6);
    } else if (word == "LWeight") {
        Ask(7);
    } else if (word == "Inherit from parent block") {
        InheritFromParent = true;
        ApplyXplode();
    } else if (word == "Explode") {
        ApplyXplode();
    } else {
        PrintMessage("Invalid option keyword.", ColorError);
        Ask(2);
    }
}

void TXplodeCmd::ColorInput(const std::string& text)
{
    std::string typed = TrimBlanks(text).empty() ? std::string("BYLAYER") : std::string(TrimBlanks(text));
    if (Step == 3) {
        const std::string word = MatchKeyword(typed, ColorWords);
        if (word == "Truecolor") {
            Ask(4);
            return;
        }
        if (word == "COlorbook") {
            std::string error;
            if (ValidateColorBook("", error)) {
                Ask(8);
                return;
            }
            PrintMessage(error, ColorWarning);
            Ask(3);
            return;
        }
        if (word == "BYBlock") {
            PrintMessage("Ordax objects have no ByBlock color.", ColorWarning);
            Ask(3);
            return;
        }
        if (!word.empty())
            typed = word;
    }
    int32_t color = ColorByLayer;
    if (!ParseColorValue(typed, color)) {
        PrintMessage(ColorErrorText(typed, ColorRule), ColorError);
        Ask(3);
        return;
    }
    TakeColor(color);
}

void TXplodeCmd::ColorBookInput(const std::string& text)
{
    const std::string name(TrimBlanks(text));
    if (name.empty()) {
        Ask(3);
        return;
    }
    std::string error;
    if (!ValidateColorBook(name, error)) {
        PrintMessage(error, ColorError);
        Ask(8);
        return;
    }
    ColorBookName = name;
    Ask(9);
}

void TXplodeCmd::BookColorInput(const std::string& text)
{
    if (TrimBlanks(text).empty()) {
        Ask(3);
        return;
    }
    int32_t color = ColorByLayer;
    std::string error;
    if (!ResolveColorBookColor(ColorBookName, text, color, error)) {
        PrintMessage(error, ColorError);
        Ask(9);
        return;
    }
    TakeColor(color);
}

void TXplodeCmd::TakeColor(int32_t color)
{
    Color = color;
    ColorSet = true;
    PrintMessage("Object exploded with color " + ColorToText(color) + ".", CommandLineDefaultColor);
    NextXplodeStep();
}

void TXplodeCmd::LayerInput(const std::string& text)
{
    const std::string name(TrimBlanks(text));
    TCADDrawingVars* vars = Context->Canvas->DrawingVars.get();
    TLayer* layer = vars == nullptr ? nullptr : name.empty() ? vars->CurrentLayer() : vars->FindLayer(name);
    if (layer == nullptr) {
        PrintMessage(fmt::format("Cannot find layer \"{}\".", name), ColorError);
        Ask(5);
        return;
    }
    Layer = layer;
    LayerSet = true;
    PrintMessage("Object exploded onto layer " + layer->Name() + ".", CommandLineDefaultColor);
    NextXplodeStep();
}

void TXplodeCmd::LinetypeInput(const std::string& text)
{
    const std::string name = TrimBlanks(text).empty() ? std::string("ByLayer") : std::string(TrimBlanks(text));
    TCADLine trial(Context->Canvas);
    if (!ApplyLinetypeByName(Context->Canvas, trial, name)) {
        PrintMessage(fmt::format("Linetype \"{}\" not found. Use LINETYPE to load it.", name), ColorError);
        Ask(6);
        return;
    }
    Linetype = name;
    LinetypeSet = true;
    PrintMessage("Object exploded with linetype " + name + ".", CommandLineDefaultColor);
    NextXplodeStep();
}

void TXplodeCmd::LineweightInput(const std::string& text)
{
    int32_t lineweight = LineweightByLayer;
    if (!TrimBlanks(text).empty() && !TextToLineweight(TrimBlanks(text), lineweight)) {
        PrintMessage("A lineweight is ByLayer, ByBlock, Default or a value in millimetres from 0 to 2.11.",
                     ColorError);
        Ask(7);
        return;
    }
    Lineweight = lineweight;
    LineweightSet = true;
    PrintMessage("Object exploded with lineweight " + LineweightToText(lineweight) + ".", CommandLineDefaultColor);
    AllInProgress = false;
    NextXplodeStep();
}

void TXplodeCmd::NextXplodeStep()
{
    if (!AllInProgress) {
        ApplyXplode();
        return;
    }
    // All asks colour, layer, linetype and lineweight in that order; the
    // colour may come from steps 3, 4 or 9.
    Ask(Step == 5 || Step == 6 ? Step + 1 : 5);
}

void TXplodeCmd::ApplyXplode()
{
    if (Globally) {
        for (TDrawObject* object : Objects)
            XplodeOne(*object);
        FinishXplode();
        return;
    }
    XplodeOne(*Objects[static_cast<size_t>(Current)]);
    ++Current;
    if (Current < static_cast<int32_t>(Objects.size()))
        AskOption();
    else
        FinishXplode();
}

void TXplodeCmd::DressPiece(const TDrawObject& object, TDrawObject& piece) const
{
    if (InheritFromParent) {
        if (piece.color == ColorByBlock)
            piece.color = object.color;
        if (SameTextAscii(piece.customLt, "BYBLOCK")) {
            piece.lineType = object.lineType;
            piece.customLt = object.customLt;
        }
        if (piece.lineWidth == LineweightByBlock)
            piece.lineWidth = object.lineWidth;
        if (piece.GetLayer() == nullptr || SameLayerName(piece.GetLayer(), "0"))
            piece.SetLayer(object.GetLayer());
    }
    if (ColorSet)
        piece.color = Color;
    if (LayerSet)
        piece.SetLayer(Layer);
    if (LinetypeSet)
        ApplyLinetypeByName(Context->Canvas, piece, Linetype);
    if (LineweightSet)
        piece.lineWidth = Lineweight;
}

void TXplodeCmd::XplodeOne(TDrawObject& object)
{
    TDrawObjectArray pieces;
    try {
        pieces = ExplodeObject(object);
    } catch (const std::exception& error) {
        PrintMessage(error.what(), ColorError);
    }
    bool any = false;
    for (const std::unique_ptr<TDrawObject>& piece : pieces)
        any = any || piece != nullptr;
    if (!any) {
        ++FailedCount;
        return;
    }
    TCADCanvas& canvas = *Context->Canvas;
    if (!UndoGroupOpen && !canvas.UndoGroupOpen()) {
        canvas.BeginUndoGroup("XPLODE");
        UndoGroupOpen = true;
    }
    for (std::unique_ptr<TDrawObject>& piece : pieces) {
        if (!piece)
            continue;
        DressPiece(object, *piece);
        // The piece keeps its own linetype scale, 1 included.
        const double ltScale = piece->ltScale;
        TDrawObject* added = canvas.AddObject(std::move(piece));
        added->SetLinetypeScale(ltScale);
        ++PiecesCount;
    }
    canvas.RemoveObject(&object);
    ++ExplodedCount;
}

void TXplodeCmd::CloseUndoGroup()
{
    if (!UndoGroupOpen)
        return;
    UndoGroupOpen = false;
    Context->Canvas->EndUndoGroup();
}

void TXplodeCmd::FinishXplode()
{
    CloseUndoGroup();
    Context->Canvas->InvalidateView();
    if (ExplodedCount > 0)
        PrintMessage(fmt::format("Exploded {} object(s) into {}.", ExplodedCount, PiecesCount), ColorDone);
    if (FailedCount > 0)
        PrintMessage(fmt::format("{} object(s) could not be exploded.", FailedCount), ColorWarning);
    Finish();
}

void TXplodeCmd::Cancel()
{
    PrintMessage("*Cancel*", ColorError);
    FinishXplode();
}

} // namespace ordax
