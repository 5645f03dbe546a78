#include "commands/draw/UTextCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/draw/UTextStyleAnswer.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADText.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

namespace ordax {

namespace {

// Consecutive texts lie this many heights apart.
constexpr double LineSpacing = 5.0 / 3.0;

constexpr std::string_view JustificationOptions = "Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/BC/BR";

struct TJustification {
    std::string_view Word;
    TTextHAlign Horizontal;
    TTextVAlign Vertical;
    const char* StartPrompt;
};

// "Left" first: it stands for every word not listed.
constexpr std::array<TJustification, 15> Justifications = {{
    {"Left", thaLeft, tvaBaseline, "Specify start point of text"},
    {"Center", thaCenter, tvaBaseline, "Specify center point of text"},
    {"Right", thaRight, tvaBaseline, "Specify right endpoint of text baseline"},
    {"Align", thaAligned, tvaBaseline, "Specify first endpoint of text baseline"},
    {"Middle", thaMiddle, tvaBaseline, "Specify middle point of text"},
    {"Fit", thaFit, tvaBaseline, "Specify first endpoint of text baseline"},
    {"TL", thaLeft, tvaTop, "Specify top-left point of text"},
    {"TC", thaCenter, tvaTop, "Specify top-center point of text"},
    {"TR", thaRight, tvaTop, "Specify top-right point of text"},
    {"ML", thaLeft, tvaMiddle, "Specify middle-left point of text"},
    {"MC", thaCenter, tvaMiddle, "Specify middle point of text"},
    {"MR", thaRight, tvaMiddle, "Specify middle-right point of text"},
    {"BL", thaLeft, tvaBottom, "Specify bottom-left point of text"},
    {"BC", thaCenter, tvaBottom, "Specify bottom-center point of text"},
    {"BR", thaRight, tvaBottom, "Specify bottom-right point of text"},
}};

const TJustification& JustificationOf(std::string_view word)
{
    for (const TJustification& j : Justifications)
        if (j.Word == word)
            return j;
    return Justifications.front();
}

bool OnBaseline() { return TextJustification == "Align" || TextJustification == "Fit"; }

const char* const MsgNotPositive = "Value must be positive and nonzero.";

} // namespace

TTextCmd::TTextCmd(TCommandContext& context) : TCADCommand(context) {}

void TTextCmd::Execute(const std::string&)
{
    PrintSettings();
    SetStage(tstInsertionPoint);
}

const TCADTextStyle* TTextCmd::CurrentStyle() const
{
    const TCADCanvas& canvas = *Context->Canvas;
    const TCADTextStyleLibrary* styles = canvas.EffectiveTextStyles();
    return styles != nullptr ? styles->FindByName(canvas.DrawingVars->CurrentTextStyleName) : nullptr;
}

void TTextCmd::PrintSettings() const
{
    const TCADDrawingVars& vars = *Context->Canvas->DrawingVars;
    const TCADTextStyle* style = CurrentStyle();
    PrintMessage(fmt::format("Current text style:  \"{}\"  Text height:  {}  Annotative:  {}  Justify:  {}",
                             vars.CurrentTextStyleName, FormatDistance(vars.TextHeight()),
                             style != nullptr && style->annotative ? "Yes" : "No", TextJustification),
                 ColorPlain);
}

bool TTextCmd::ClaimsKeyword(const std::string& word)
{
    return Stage == tstInsertionPoint &&
           (!MatchKeyword(word, JustificationOptions).empty() || !MatchKeyword(word, "Justify/Style").empty());
}

void TTextCmd::SetStage(TTextStage stage)
{
    Stage = stage;
    TCADCanvas& canvas = *Context->Canvas;
    if (stage == tstSecondPoint || stage == tstHeight || stage == tstRotation)
        canvas.SetLastPoint(FirstPoint);
    switch (stage) {
    case tstInsertionPoint: {
        const std::string start = JustificationOf(TextJustification).StartPrompt;
        PromptPoint(start + (JustificationChosen ? ":" : " or [Justify/Style]:"), false);
        break;
    }
    case tstSecondPoint: PromptPoint("Specify second endpoint of text baseline:", false); break;
    case tstHeight: PromptText("Specify height <" + FormatDistance(canvas.DrawingVars->TextHeight()) + ">:"); break;
    case tstRotation:
        PromptText("Specify rotation angle of text <" + canvas.FormatAngle(TextRotation * RadiansPerDegree) + ">:");
        break;
    case tstJustification:
        SetPrompt("Enter an option [" + std::string(JustificationOptions) + "]:");
        InputMode = cimText;
        break;
    case tstStyle:
        SetPrompt("Enter style name or [?] <" + canvas.DrawingVars->CurrentTextStyleName + ">:");
        InputMode = cimText;
        break;
    case tstText: PromptPoint("Enter text:", false); break;
    }
}

double TTextCmd::BaselineAngle() const
{
    return std::atan2(SecondPoint.y - FirstPoint.y, SecondPoint.x - FirstPoint.x) * DegreesPerRadian;
}

void TTextCmd::DecideHeightAndRotation()
{
    const TCADTextStyle* style = CurrentStyle();
    const double fixed = style != nullptr ? style->height : 0.0;
    if (TextJustification == "Align") {
        Height = fixed > 0.0 ? fixed : Context->Canvas->DrawingVars->TextHeight();
        Rotation = BaselineAngle();
        SetStage(tstText);
    } else if (fixed > 0.0) {
        Height = fixed;
        if (TextJustification == "Fit") {
            Rotation = BaselineAngle();
            SetStage(tstText);
        } else {
            SetStage(tstRotation);
        }
    } else {
        SetStage(tstHeight);
    }
}

void TTextCmd::HeightGiven(double height)
{
    Height = height;
    Context->Canvas->DrawingVars->SetTextHeight(height);
    if (TextJustification == "Fit") {
        Rotation = BaselineAngle();
        SetStage(tstText);
    } else {
        SetStage(tstRotation);
    }
}

void TTextCmd::RotationGiven(double degrees)
{
    Rotation = degrees;
    TextRotation = degrees - Context->Canvas->GetUcsRotation() * DegreesPerRadian;
    SetStage(tstText);
}

void TTextCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    switch (Stage) {
    case tstInsertionPoint:
        FirstPoint = SecondPoint = p;
        if (OnBaseline())
            SetStage(tstSecondPoint);
        else
            DecideHeightAndRotation();
        return;
    case tstSecondPoint: {
        SecondPoint = p;
        const TCADTextStyle* style = CurrentStyle();
        if (TextJustification == "Fit" && !(style != nullptr && style->height > 0.0))
            SetStage(tstHeight);
        else
            DecideHeightAndRotation();
        return;
    }
    case tstHeight: {
        const double distance = PlanDistance(FirstPoint, p);
        if (distance > 0.0) {
            HeightGiven(distance);
        } else {
            PrintMessage(MsgNotPositive, ColorError);
            SetStage(tstHeight);
        }
        return;
    }
    case tstRotation: RotationGiven(AngleOf(FirstPoint, p) * DegreesPerRadian); return;
    case tstText:
        // The next text goes where the click is, the baseline moving along.
        SecondPoint = TPoint3D{p.x + SecondPoint.x - FirstPoint.x, p.y + SecondPoint.y - FirstPoint.y,
                               p.z + SecondPoint.z - FirstPoint.z};
        FirstPoint = p;
        SetStage(tstText);
        return;
    default: SetStage(Stage); return;
    }
}

void TTextCmd::OnInput(const std::string& text)
{
    const std::string typed(TrimBlanks(text));
    const TCADCanvas& canvas = *Context->Canvas;
    switch (Stage) {
    case tstInsertionPoint: TypedAtInsertionPoint(typed); return;
    case tstHeight: {
        double value = canvas.DrawingVars->TextHeight();
        if (!typed.empty() && !(TryParseNumber(typed, value) && value > 0.0)) {
            PrintMessage(MsgNotPositive, ColorError);
            SetStage(tstHeight);
            return;
        }
        HeightGiven(value);
        return;
    }
    case tstRotation: {
        if (typed.empty()) {
            RotationGiven(canvas.GetUcsRotation() * DegreesPerRadian + TextRotation);
            return;
        }
        double angle = 0.0;
        if (!ParseAngleInput(canvas, typed, angle)) {
            PrintMessage("Requires valid numeric angle or second point.", ColorError);
            SetStage(tstRotation);
            return;
        }
        // A typed rotation is the text's own angle: the UCS turn the typed
        // angle reader adds for directions does not apply here.
        RotationGiven((angle - canvas.GetUcsRotation()) * DegreesPerRadian);
        return;
    }
    case tstJustification: {
        const std::string word = MatchKeyword(typed, JustificationOptions);
        if (word.empty()) {
            PrintMessage("Invalid option keyword.", ColorError);
            SetStage(tstJustification);
            return;
        }
        TextJustification = word;
        JustificationChosen = true;
        SetStage(tstInsertionPoint);
        return;
    }
    case tstStyle: TypedStyle(typed); return;
    case tstText:
        if (text.empty())
            Finish();
        else
            CreateText(text);
        return;
    default: SetStage(Stage); return;
    }
}

void TTextCmd::TypedAtInsertionPoint(const std::string& text)
{
    if (text.empty()) {
        Finish();
        return;
    }
    const std::string word = MatchKeyword(text, JustificationOptions);
    if (!word.empty()) {
        TextJustification = word;
        JustificationChosen = true;
        SetStage(tstInsertionPoint);
        return;
    }
    const std::string option = MatchKeyword(text, "Justify/Style");
    if (option == "Justify") {
        SetStage(tstJustification);
    } else if (option == "Style") {
        SetStage(tstStyle);
    } else {
        PrintMessage("Point or option keyword required.", ColorError);
        SetStage(tstInsertionPoint);
    }
}

void TTextCmd::TypedStyle(const std::string& text)
{
    TCADCanvas& canvas = *Context->Canvas;
    if (text == "?") {
        PrintTextStyleNames(*this);
        PrintMessage("Current text style:  " + canvas.DrawingVars->CurrentTextStyleName, ColorPlain);
    } else if (!text.empty()) {
        const TCADTextStyle* style = FindTypedTextStyle(*this, text);
        if (style == nullptr) {
            SetStage(tstStyle);
            return;
        }
        canvas.DrawingVars->CurrentTextStyleName = style->name;
    }
    PrintSettings();
    SetStage(tstInsertionPoint);
}

void TTextCmd::CreateText(const std::string& text)
{
    TCADCanvas& canvas = *Context->Canvas;
    auto entity = std::make_unique<TCADText>(&canvas, FirstPoint, text);
    entity->height = Height;
    entity->rotation = Rotation;
    entity->styleName = canvas.DrawingVars->CurrentTextStyleName;
    if (const TCADTextStyle* style = CurrentStyle(); style != nullptr && style->widthFactor > 0.0)
        entity->widthFactor = style->widthFactor;
    const TJustification& justification = JustificationOf(TextJustification);
    entity->hAlign = justification.Horizontal;
    entity->vAlign = justification.Vertical;
    entity->AlignPt = OnBaseline() ? SecondPoint : FirstPoint;
    AddWithCurrentProperties(canvas, std::move(entity));
    ++Count;
    const double r = Rotation * RadiansPerDegree;
    const double step = Height * LineSpacing;
    const TPoint3D down{std::sin(r) * step, -std::cos(r) * step, 0.0};
    FirstPoint = TPoint3D{FirstPoint.x + down.x, FirstPoint.y + down.y, FirstPoint.z};
    SecondPoint = TPoint3D{SecondPoint.x + down.x, SecondPoint.y + down.y, SecondPoint.z};
    canvas.InvalidateView();
    SetStage(tstText);
}

} // namespace ordax
