#include "commands/draw/UMTextCmd.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/draw/UTextStyleAnswer.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UUnitFormat.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ordax {

namespace {

// Column sizes that are not set follow the text height.
constexpr double DefaultColumnHeights = 20.0;
constexpr double DefaultGutterHeights = 1.25;
// A spacing typed as a distance counts in steps of this many text heights.
constexpr double SpacingStepHeights = 5.0 / 3.0;
constexpr double MinSpacingFactor = 0.25;
constexpr double MaxSpacingFactor = 4.0;
constexpr int32_t SpacingFactorDecimals = 8;

const char* const OppositeCornerOptions = "Height/Justify/Line spacing/Rotation/Style/Width/Columns";
const char* const AttachmentOptions = "TL/TC/TR/ML/MC/MR/BL/BC/BR";
constexpr std::array<const char*, 9> AttachmentWords = {"TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"};
const char* const SpacingTypeOptions = "At least/Exactly";
const char* const ColumnTypeOptions = "Dynamic/Static/No columns";

const char* const MsgNotPositive = "Value must be positive and nonzero.";
const char* const MsgNegative = "Value must not be negative.";
const char* const MsgNeedsDistance = "Requires numeric distance or second point.";
const char* const MsgInvalidOption = "Invalid option keyword.";

bool TakesDistance(TMTextStage stage)
{
    return stage == mstHeight || stage == mstWidth || stage == mstTotalWidth || stage == mstColumnWidth ||
           stage == mstGutter || stage == mstColumnHeight;
}

const char* StageOptions(TMTextStage stage)
{
    switch (stage) {
    case mstOppositeCorner: return OppositeCornerOptions;
    case mstJustify: return AttachmentOptions;
    case mstSpacingType: return SpacingTypeOptions;
    case mstColumnType: return ColumnTypeOptions;
    default: return "";
    }
}

const char* ColumnTypeName(int32_t type)
{
    return type == 0 ? "No columns" : type == 1 ? "Static" : "Dynamic";
}

int32_t CanvasAttachment(const TCADCanvas& canvas) { return std::clamp(canvas.PendingMTextAttachment, 0, 8); }

} // namespace

TMTextCmd::TMTextCmd(TCommandContext& context) : TDrawStepCommand(context, dtPolyline) {}

TMTextCmd::~TMTextCmd() = default;

void TMTextCmd::Execute(const std::string&)
{
    TCADCanvas& canvas = *Context->Canvas;
    const TCADDrawingVars& vars = *canvas.DrawingVars;
    const TCADTextStyleLibrary* styles = canvas.EffectiveTextStyles();
    const TCADTextStyle* style = styles != nullptr ? styles->FindByName(vars.CurrentTextStyleName) : nullptr;
    Height = style != nullptr && style->height > 0.0 ? style->height : vars.TextHeight();
    const TMTextSettings& settings = MTextSettings;
    ColumnCount = std::max(settings.ColumnCount, 1);
    ColumnWidth = settings.ColumnWidth > 0.0 ? settings.ColumnWidth : DefaultColumnHeights * Height;
    Gutter = settings.Gutter >= 0.0 ? settings.Gutter : DefaultGutterHeights * Height;
    ColumnHeight = settings.ColumnHeight > 0.0 ? settings.ColumnHeight : DefaultColumnHeights * Height;
    TotalWidth = (ColumnCount - 1) * Gutter + ColumnCount * ColumnWidth;
    PrintMessage(fmt::format("Current text style:  \"{}\"  Text height:  {}  Annotative:  {}",
                             vars.CurrentTextStyleName, FormatDistance(Height),
                             style != nullptr && style->annotative ? "Yes" : "No"),
                 ColorPlain);
    BeginDrawingPreview();
    SetStage(mstFirstCorner);
}

bool TMTextCmd::ClaimsKeyword(const std::string& word)
{
    // Every word of the text's lines is text, even a command's name.
    return Stage == mstText || !MatchKeyword(word, StageOptions(Stage)).empty();
}

double TMTextCmd::TextAngle() const
{
    return Context->Canvas->GetUcsRotation() + MTextSettings.Rotation * RadiansPerDegree;
}

void TMTextCmd::SetStage(TMTextStage stage)
{
    Stage = stage;
    TCADCanvas& canvas = *Context->Canvas;
    if (stage != mstFirstCorner)
        canvas.SetLastPoint(FirstCorner);
    if (stage != mstFirstCorner && stage != mstText) {
        auto corner = std::make_unique<TCADPolyline>(&canvas);
        corner->AddVertex(FirstCorner);
        canvas.SetConstructionObject(corner.release());
        canvas.InvalidateView();
    }
    const TMTextSettings& settings = MTextSettings;
    const auto keywordPrompt = [this](const std::string& text) {
        SetPrompt(text);
        InputMode = cimText;
    };
    switch (stage) {
    case mstFirstCorner: PromptPoint("Specify first corner:", false); break;
    case mstOppositeCorner:
        PromptPoint(std::string("Specify opposite corner or [") + OppositeCornerOptions + "]:", false);
        break;
    case mstHeight: PromptText("Specify height <" + FormatDistance(Height) + ">:"); break;
    case mstJustify:
        keywordPrompt(std::string("Enter justification [") + AttachmentOptions + "] <" +
                      AttachmentWords[static_cast<size_t>(CanvasAttachment(canvas))] + ">:");
        break;
    case mstSpacingType:
        keywordPrompt(std::string("Enter line spacing type [At least/Exactly] <") +
                      (settings.LineSpacingStyle == 2 ? "Exactly" : "At least") + ">:");
        break;
    case mstSpacingFactor:
        keywordPrompt("Enter line spacing factor or distance <" + FormatTrimmedDecimals(settings.LineSpacingFactor, SpacingFactorDecimals) + "x>:");
        break;
    case mstRotation:
        PromptText("Specify rotation angle <" + canvas.FormatAngle(settings.Rotation * RadiansPerDegree) + ">:");
        break;
    case mstStyle: keywordPrompt("Enter style name or [?] <" + canvas.DrawingVars->CurrentTextStyleName + ">:"); break;
    case mstWidth: PromptText("Specify width:"); break;
    case mstColumnType:
        keywordPrompt(std::string("Enter column type [Dynamic/Static/No columns] <") +
                      ColumnTypeName(settings.ColumnType) + ">:");
        break;
    case mstTotalWidth: PromptText("Specify total width <" + FormatDistance(TotalWidth) + ">:"); break;
    case mstColumnCount: keywordPrompt(fmt::format("Specify number of columns <{}>:", ColumnCount)); break;
    case mstColumnWidth: PromptText("Specify column width <" + FormatDistance(ColumnWidth) + ">:"); break;
    case mstGutter: PromptText("Specify gutter width <" + FormatDistance(Gutter) + ">:"); break;
    case mstColumnHeight: PromptText("Specify column height <" + FormatDistance(ColumnHeight) + ">:"); break;
    case mstText: keywordPrompt("MText:"); break;
    }
}

void TMTextCmd::Refuse(const char* message)
{
    PrintMessage(message, ColorError);
    SetStage(Stage);
}

void TMTextCmd::OnPoint(const TPoint3D& p, bool, TShiftState, int32_t, int32_t)
{
    if (Stage != mstText && PreviewLost())
        return;
    switch (Stage) {
    case mstFirstCorner:
        FirstCorner = p;
        SetStage(mstOppositeCorner);
        return;
    case mstOppositeCorner:
        SetBoxFrom(p);
        StartTextEntry();
        return;
    case mstRotation:
        MTextSettings.Rotation = (AngleOf(FirstCorner, p) - Context->Canvas->GetUcsRotation()) * DegreesPerRadian;
        SetStage(mstOppositeCorner);
        return;
    default:
        if (TakesDistance(Stage))
            ValueAnswer(PlanDistance(FirstCorner, p));
        else
            SetStage(Stage);
        return;
    }
}

void TMTextCmd::ValueAnswer(double value)
{
    switch (Stage) {
    case mstHeight:
        if (!(value > 0.0))
            return Refuse(MsgNotPositive);
        Height = value;
        Context->Canvas->DrawingVars->SetTextHeight(value);
        SetStage(mstOppositeCorner);
        return;
    case mstWidth:
        if (!(value >= 0.0))
            return Refuse(MsgNegative);
        Insertion = FirstCorner;
        Width = value;
        BoxHeight = 0.0;
        StartTextEntry();
        return;
    case mstTotalWidth:
        if (!(value > 0.0))
            return Refuse(MsgNotPositive);
        TotalWidth = value;
        SetStage(mstColumnCount);
        return;
    case mstColumnWidth:
        if (!(value > 0.0))
            return Refuse(MsgNotPositive);
        ColumnWidth = value;
        SetStage(mstGutter);
        return;
    case mstGutter:
        if (!(value >= 0.0))
            return Refuse(MsgNegative);
        Gutter = value;
        SetStage(mstColumnHeight);
        return;
    case mstColumnHeight: {
        if (!(value > 0.0))
            return Refuse(MsgNotPositive);
        ColumnHeight = value;
        ColumnsOn = true;
        TMTextSettings& settings = MTextSettings;
        settings.ColumnType = StaticColumns ? 1 : 2;
        settings.ColumnCount = ColumnCount;
        settings.ColumnWidth = ColumnWidth;
        settings.Gutter = Gutter;
        settings.ColumnHeight = ColumnHeight;
        SetStage(mstOppositeCorner);
        return;
    }
    default: return;
    }
}

void TMTextCmd::OnInput(const std::string& text)
{
    if (Stage == mstText) {
        TextLineInput(text);
        return;
    }
    if (PreviewLost())
        return;
    TypedAnswer(std::string(TrimBlanks(text)));
}

void TMTextCmd::TypedAnswer(const std::string& typed)
{
    switch (Stage) {
    case mstFirstCorner:
        if (typed.empty())
            EndDrawing();
        else
            Refuse("Invalid point.");
        return;
    case mstOppositeCorner: OppositeCornerInput(typed); return;
    case mstJustify: JustifyInput(typed); return;
    case mstSpacingType: SpacingTypeInput(typed); return;
    case mstSpacingFactor: SpacingFactorInput(typed); return;
    case mstRotation: {
        double angle = 0.0;
        if (!typed.empty()) {
            if (!ParseAngleInput(*Context->Canvas, typed, angle))
                return Refuse("Requires valid numeric angle or second point.");
            MTextSettings.Rotation = (angle - Context->Canvas->GetUcsRotation()) * DegreesPerRadian;
        }
        SetStage(mstOppositeCorner);
        return;
    }
    case mstStyle: StyleInput(typed); return;
    case mstColumnType: ColumnTypeInput(typed); return;
    case mstColumnCount: ColumnCountInput(typed); return;
    default: break;
    }
    double value = 0.0;
    if (!typed.empty()) {
        if (TryParseNumber(typed, value))
            ValueAnswer(value);
        else
            Refuse(MsgNeedsDistance);
        return;
    }
    switch (Stage) {
    case mstHeight: SetStage(mstOppositeCorner); return;
    case mstWidth: Refuse(MsgNeedsDistance); return;
    case mstTotalWidth: ValueAnswer(TotalWidth); return;
    case mstColumnWidth: ValueAnswer(ColumnWidth); return;
    case mstGutter: ValueAnswer(Gutter); return;
    case mstColumnHeight: ValueAnswer(ColumnHeight); return;
    default: return;
    }
}

void TMTextCmd::OppositeCornerInput(const std::string& text)
{
    const std::string option = text.empty() ? std::string() : MatchKeyword(text, OppositeCornerOptions);
    if (option == "Height")
        SetStage(mstHeight);
    else if (option == "Justify")
        SetStage(mstJustify);
    else if (option == "Line spacing")
        SetStage(mstSpacingType);
    else if (option == "Rotation")
        SetStage(mstRotation);
    else if (option == "Style")
        SetStage(mstStyle);
    else if (option == "Width")
        SetStage(mstWidth);
    else if (option == "Columns")
        SetStage(mstColumnType);
    else
        Refuse("Point or option keyword required.");
}

void TMTextCmd::JustifyInput(const std::string& text)
{
    if (!text.empty()) {
        const std::string option = MatchKeyword(text, AttachmentOptions);
        const auto found = std::find(AttachmentWords.begin(), AttachmentWords.end(), option);
        if (option.empty() || found == AttachmentWords.end())
            return Refuse(MsgInvalidOption);
        Context->Canvas->PendingMTextAttachment = static_cast<int32_t>(found - AttachmentWords.begin());
    }
    SetStage(mstOppositeCorner);
}

void TMTextCmd::SpacingTypeInput(const std::string& text)
{
    if (!text.empty()) {
        const std::string option = MatchKeyword(text, SpacingTypeOptions);
        if (option.empty())
            return Refuse(MsgInvalidOption);
        MTextSettings.LineSpacingStyle = option == "Exactly" ? 2 : 1;
    }
    SetStage(mstSpacingFactor);
}

void TMTextCmd::SpacingFactorInput(const std::string& text)
{
    if (!text.empty()) {
        double factor = 0.0;
        const bool times = text.back() == 'x' || text.back() == 'X';
        bool valid = false;
        if (times) {
            valid = TryParseNumber(std::string_view(text).substr(0, text.size() - 1), factor);
        } else if (double distance = 0.0; TryParseNumber(text, distance) && Height > 0.0) {
            factor = distance / (SpacingStepHeights * Height);
            valid = true;
        }
        if (!valid)
            return Refuse("Requires a number, or a number followed by x.");
        if (!(factor >= MinSpacingFactor && factor <= MaxSpacingFactor))
            return Refuse("Value must be between 0.25x and 4x.");
        MTextSettings.LineSpacingFactor = factor;
    }
    SetStage(mstOppositeCorner);
}

void TMTextCmd::StyleInput(const std::string& text)
{
    if (text == "?") {
        PrintTextStyleNames(*this);
        SetStage(mstStyle);
        return;
    }
    if (!text.empty()) {
        if (const TCADTextStyle* style = FindTypedTextStyle(*this, text)) {
            Context->Canvas->DrawingVars->CurrentTextStyleName = style->name;
            if (style->height > 0.0)
                Height = style->height;
        }
    }
    SetStage(mstOppositeCorner);
}

void TMTextCmd::ColumnTypeInput(const std::string& text)
{
    const std::string option =
        MatchKeyword(text.empty() ? ColumnTypeName(MTextSettings.ColumnType) : text, ColumnTypeOptions);
    if (option == "Dynamic") {
        StaticColumns = false;
        SetStage(mstColumnWidth);
    } else if (option == "Static") {
        StaticColumns = true;
        SetStage(mstTotalWidth);
    } else if (option == "No columns") {
        ColumnsOn = false;
        MTextSettings.ColumnType = 0;
        SetStage(mstOppositeCorner);
    } else {
        Refuse(MsgInvalidOption);
    }
}

void TMTextCmd::ColumnCountInput(const std::string& text)
{
    if (!text.empty()) {
        int32_t count = 0;
        const char* const end = text.data() + text.size();
        if (const auto [stop, error] = std::from_chars(text.data(), end, count); error != std::errc() || stop != end)
            count = 0;
        if (count < 1)
            return Refuse("Requires an integer of 1 or more.");
        ColumnCount = count;
    }
    SetStage(mstGutter);
}

void TMTextCmd::TextLineInput(const std::string& text)
{
    if (!text.empty()) {
        if (LineCount > 0)
            Buffer += '\n';
        Buffer += text;
        ++LineCount;
        SetStage(mstText);
        return;
    }
    TCADCanvas& canvas = *Context->Canvas;
    if (LineCount > 0) {
        canvas.AddObject(MakeText(Buffer));
        canvas.InvalidateView();
    }
    Finish();
}

void TMTextCmd::BoxExtent(const TPoint3D& p, double& along, double& across) const
{
    const double a = TextAngle(), c = std::cos(a), s = std::sin(a);
    const double dx = p.x - FirstCorner.x, dy = p.y - FirstCorner.y;
    along = dx * c + dy * s;
    across = dy * c - dx * s;
}

void TMTextCmd::SetBoxFrom(const TPoint3D& p)
{
    double along = 0.0, across = 0.0;
    BoxExtent(p, along, across);
    Width = std::abs(along);
    BoxHeight = std::abs(across);
    const int32_t j = CanvasAttachment(*Context->Canvas);
    const double x = std::min(along, 0.0) + (j % 3) * Width / 2.0;
    const double y = std::max(across, 0.0) - (j / 3) * BoxHeight / 2.0;
    const double a = TextAngle(), c = std::cos(a), s = std::sin(a);
    Insertion = TPoint3D{FirstCorner.x + x * c - y * s, FirstCorner.y + x * s + y * c, FirstCorner.z};
}

void TMTextCmd::StartTextEntry()
{
    TCADCanvas& canvas = *Context->Canvas;
    canvas.EndPreview();
    canvas.InvalidateView();
    if (UsesCommandLineEntry()) {
        Buffer.clear();
        LineCount = 0;
        SetStage(mstText);
        return;
    }
    canvas.BeginNewMTextEdit(MakeText(std::string()));
    FinishWithoutPrompt();
}

std::unique_ptr<TCADMText> TMTextCmd::MakeText(const std::string& contents) const
{
    const TCADCanvas& canvas = *Context->Canvas;
    const TMTextSettings& settings = MTextSettings;
    auto text = std::make_unique<TCADMText>(Context->Canvas, Insertion, contents);
    ApplyCurrentProperties(canvas, *text);
    text->styleName = canvas.DrawingVars->CurrentTextStyleName;
    text->textHeight = Height;
    text->width = Width;
    text->attachment = static_cast<TMTextAttachment>(CanvasAttachment(canvas));
    text->rotation = canvas.GetUcsRotation() * DegreesPerRadian + settings.Rotation;
    text->lineSpacingStyle = settings.LineSpacingStyle;
    text->lineSpacing = settings.LineSpacingFactor;
    if (!ColumnsOn)
        return text;
    const int32_t count = std::max(ColumnCount, 1);
    if (StaticColumns) {
        if (!(text->width > 0.0))
            text->width = TotalWidth;
        text->columnType = mpcStatic;
        text->columnCount = count;
        text->columnWidth = (text->width - (count - 1) * Gutter) / count;
    } else {
        if (!(text->width > 0.0))
            text->width = ColumnWidth;
        text->columnType = mpcDynamic;
        text->columnCount = 1;
        text->columnWidth = text->width;
    }
    text->columnGutter = Gutter;
    text->columnAutoHeight = true;
    text->definedHeight = BoxHeight > 0.0 ? BoxHeight : ColumnHeight;
    if (!(text->columnWidth > 0.0))
        text->columnType = mpcNone;
    return text;
}

TDrawObject* TMTextCmd::BuildPreview(const TPoint3D& cursor)
{
    if (Stage != mstOppositeCorner)
        return nullptr;
    double along = 0.0, across = 0.0;
    BoxExtent(cursor, along, across);
    const double a = TextAngle(), c = std::cos(a), s = std::sin(a);
    const TPoint3D& f = FirstCorner;
    const TPoint3D alongEnd{f.x + along * c, f.y + along * s, f.z};
    Preview = std::make_unique<TCADPolyline>(Context->Canvas);
    Preview->AddVertex(f);
    Preview->AddVertex(alongEnd);
    Preview->AddVertex(TPoint3D{alongEnd.x - across * s, alongEnd.y + across * c, f.z});
    Preview->AddVertex(TPoint3D{f.x - across * s, f.y + across * c, f.z});
    Preview->Closed = true;
    return Preview.get();
}

} // namespace ordax
