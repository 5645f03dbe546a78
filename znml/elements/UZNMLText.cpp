#include "znml/elements/UZNMLText.h"

#include "core/model/UTextCompare.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLValues.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ordax {

namespace {

constexpr double UnitWidthTolerance = 1e-9;
constexpr double ZeroObliqueTolerance = 1e-9;
constexpr int32_t ExactLineSpacing = 2;
constexpr char Backslash = '\\';
constexpr char LineBreakLetter = 'n';
// The mask in the drawing's background colour has no colour text of its
// own; the plain colour form would turn it black.
constexpr const char* BackgroundMaskColorName = "Default";

int32_t ClampedAttr(const TMLAttrSource& source, std::string_view name, int32_t highest)
{
    return std::clamp(ReadSourceInt(source, name, 0), 0, highest);
}

void WriteTextIfNotEmpty(TMLAttrSink& sink, std::string_view name, const std::string& value)
{
    if (!value.empty())
        sink.Text(name, value);
}

// "True"/"False": the spelling bold and italic have always had; the readers
// of both forms take either spelling.
void WriteCapitalBool(TMLAttrSink& sink, std::string_view name, bool flag)
{
    sink.Text(name, flag ? "True" : "False");
}

std::string MaskColorToZNML(int32_t color)
{
    return color == clDefault ? std::string(BackgroundMaskColorName) : ColorToZNML(color);
}

int32_t ZNMLToMaskColor(const std::string& text)
{
    return SameTextAscii(text, BackgroundMaskColorName) ? clDefault : ZNMLToColor(text);
}

} // namespace

bool MTextNeedsDoubledBackslashes(std::string_view text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == Backslash && text[i + 1] == LineBreakLetter)
            return true;
    return false;
}

std::string MTextToZNMLLines(std::string_view text, bool doubleBackslashes)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            out += Backslash;
            out += LineBreakLetter;
        } else if (c == Backslash && doubleBackslashes) {
            out += Backslash;
            out += Backslash;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ZNMLLinesToMText(std::string_view text, bool backslashesDoubled)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == Backslash && next == LineBreakLetter) {
            out += '\n';
            ++i;
        } else if (text[i] == Backslash && next == Backslash && backslashesDoubled) {
            out += Backslash;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool MTextColumnsWritten(const TCADMText& mtext)
{
    return mtext.columnType == mpcStatic || mtext.columnType == mpcDynamic;
}

void WriteTextAttrs(TMLAttrSink& sink, const TCADText& text)
{
    sink.Text("text", text.text);
    WriteTextIfNotEmpty(sink, "fieldCode", text.fieldCode);
    sink.Text("styleName", text.styleName);
    sink.Text("fontName", text.fontName);
    WriteSinkInt(sink, "fontSize", text.fontSize);
    sink.Real("height", text.height);
    sink.Real("rotation", text.rotation);
    WriteCapitalBool(sink, "bold", text.bold);
    WriteCapitalBool(sink, "italic", text.italic);
    WriteSinkInt(sink, "hAlign", text.hAlign);
    WriteSinkInt(sink, "vAlign", text.vAlign);
    if (std::fabs(text.widthFactor - 1.0) > UnitWidthTolerance)
        sink.Real("widthFactor", text.widthFactor);
    if (std::fabs(text.obliqueAngle) > ZeroObliqueTolerance)
        sink.Real("obliqueAngle", text.obliqueAngle);
    // A mirrored text keeps its backwards and upside-down flags.
    if (text.textGenFlags != 0)
        WriteSinkInt(sink, "textGenFlags", text.textGenFlags);
    if (!text.visible)
        WriteSinkBool(sink, "visible", false);
    WriteTextIfNotEmpty(sink, "attribTag", text.attribTag);
    if (text.attribMultiline)
        WriteSinkBool(sink, "attribMultiline", true);
    if (text.isAttribDef) {
        WriteSinkBool(sink, "isAttribDef", true);
        sink.Text("prompt", text.prompt);
        WriteSinkInt(sink, "attribDefFlags", text.attribDefFlags);
    }
}

std::unique_ptr<TCADText> ReadTextFrom(const TMLAttrSource& source, const TPoint3D& insertPoint,
                                       const std::optional<TPoint3D>& alignPoint, TCADCanvas* canvas)
{
    auto text = std::make_unique<TCADText>(canvas, insertPoint, source.GetAttr("text", ""));
    text->styleName = source.GetAttr("styleName", "Standard");
    text->fontName = source.GetAttr("fontName", "Arial");
    text->fontSize = ReadSourceInt(source, "fontSize", 12);
    text->height = ReadSourceFloat(source, "height", 1.0);
    text->rotation = ReadSourceFloat(source, "rotation", 0.0);
    text->bold = ReadSourceBool(source, "bold", false);
    text->italic = ReadSourceBool(source, "italic", false);
    text->hAlign = static_cast<TTextHAlign>(ClampedAttr(source, "hAlign", thaFit));
    text->vAlign = static_cast<TTextVAlign>(ClampedAttr(source, "vAlign", tvaTop));
    if (alignPoint)
        text->AlignPt = *alignPoint;
    text->widthFactor = ReadSourceFloat(source, "widthFactor", 1.0);
    text->obliqueAngle = ReadSourceFloat(source, "obliqueAngle", 0.0);
    text->textGenFlags = ReadSourceInt(source, "textGenFlags", 0) & (TextGenBackwards | TextGenUpsideDown);
    text->visible = ReadSourceBool(source, "visible", true);
    text->attribTag = source.GetAttr("attribTag", "");
    text->attribMultiline = ReadSourceBool(source, "attribMultiline", false);
    text->isAttribDef = ReadSourceBool(source, "isAttribDef", false);
    text->prompt = source.GetAttr("prompt", "");
    text->attribDefFlags = ReadSourceInt(source, "attribDefFlags", 0);
    const std::string fieldCode = source.GetAttr("fieldCode", "");
    if (!fieldCode.empty())
        text->SetFieldAndText(fieldCode, text->text);
    text->RecalcBounds();
    return text;
}

void WriteMTextAttrs(TMLAttrSink& sink, const TCADMText& mtext)
{
    const bool doubled =
        MTextNeedsDoubledBackslashes(mtext.content) || MTextNeedsDoubledBackslashes(mtext.fieldCode);
    sink.Text("content", MTextToZNMLLines(mtext.content, doubled));
    if (!mtext.fieldCode.empty())
        sink.Text("fieldCode", MTextToZNMLLines(mtext.fieldCode, doubled));
    if (doubled)
        WriteSinkBool(sink, ZNMLDoubledBackslashesAttr, true);
    sink.Text("styleName", mtext.styleName);
    sink.Text("fontName", mtext.fontName);
    sink.Real("textHeight", mtext.textHeight);
    sink.Real("width", mtext.width);
    sink.Real("rotation", mtext.rotation);
    sink.Text("attachment", ZNMLNameOf(ZNMLMTextAttachmentNames, mtext.attachment));
    sink.Real("lineSpacing", mtext.lineSpacing);
    if (mtext.lineSpacingStyle == ExactLineSpacing)
        WriteSinkInt(sink, "lineSpacingStyle", ExactLineSpacing);
    if (mtext.definedHeight > 0.0)
        sink.Real("definedHeight", mtext.definedHeight);
    if (MTextColumnsWritten(mtext))
        sink.Text("columns", mtext.ColumnsToString());
    WriteCapitalBool(sink, "bold", mtext.bold);
    WriteCapitalBool(sink, "italic", mtext.italic);
    if (mtext.bgFill) {
        WriteSinkBool(sink, "bgFill", true);
        sink.Text("bgColor", MaskColorToZNML(mtext.bgColor));
        sink.Real("bgOffset", mtext.bgOffset);
    }
}

std::unique_ptr<TCADMText> ReadMTextFrom(const TMLAttrSource& source, const TPoint3D& insertPoint, TCADCanvas* canvas)
{
    const bool doubled = ReadSourceBool(source, ZNMLDoubledBackslashesAttr, false);
    auto mtext =
        std::make_unique<TCADMText>(canvas, insertPoint, ZNMLLinesToMText(source.GetAttr("content", ""), doubled));
    const std::string fieldCode = source.GetAttr("fieldCode", "");
    if (!fieldCode.empty())
        mtext->SetFieldAndText(ZNMLLinesToMText(fieldCode, doubled), mtext->content);
    mtext->styleName = source.GetAttr("styleName", "Standard");
    mtext->fontName = source.GetAttr("fontName", "Arial");
    mtext->textHeight = ReadSourceFloat(source, "textHeight", 0.5);
    mtext->width = ReadSourceFloat(source, "width", 10.0);
    mtext->rotation = ReadSourceFloat(source, "rotation", 0.0);
    mtext->attachment = static_cast<TMTextAttachment>(
        ZNMLValueOf(ZNMLMTextAttachmentNames, source.GetAttr("attachment", "TopLeft")));
    mtext->lineSpacing = ReadSourceFloat(source, "lineSpacing", 1.5);
    mtext->lineSpacingStyle = ReadSourceInt(source, "lineSpacingStyle", 1);
    mtext->definedHeight = ReadSourceFloat(source, "definedHeight", 0.0);
    mtext->ColumnsFromString(source.GetAttr("columns", ""));
    mtext->bold = ReadSourceBool(source, "bold", false);
    mtext->italic = ReadSourceBool(source, "italic", false);
    mtext->bgFill = ReadSourceBool(source, "bgFill", false);
    if (mtext->bgFill) {
        mtext->bgColor = ZNMLToMaskColor(source.GetAttr("bgColor", "000000"));
        mtext->bgOffset = ReadSourceFloat(source, "bgOffset", 1.5);
    }
    mtext->RecalcBounds();
    return mtext;
}

void WriteZNMLText(pugi::xml_node element, const TCADText& text)
{
    WriteAttr(element, "type", "Text");
    WritePointChild(element, "InsertPt", text.GetPoint(0));
    TMLAttrSinkDOM sink(element);
    WriteTextAttrs(sink, text);
    WritePointChild(element, "AlignPt", text.AlignPt);
}

std::unique_ptr<TCADText> ReadZNMLText(pugi::xml_node element, TCADCanvas* canvas)
{
    std::optional<TPoint3D> alignPoint;
    if (const pugi::xml_node alignPt = FindChildElement(element, "AlignPt"))
        alignPoint = ReadPointAttrs(alignPt);
    return ReadTextFrom(TMLAttrDOM(element), ReadPointChild(element, "InsertPt"), alignPoint, canvas);
}

void WriteZNMLMText(pugi::xml_node element, const TCADMText& mtext)
{
    WriteAttr(element, "type", "MText");
    WritePointChild(element, "InsertPt", mtext.GetPoint(0));
    TMLAttrSinkDOM sink(element);
    WriteMTextAttrs(sink, mtext);
}

std::unique_ptr<TCADMText> ReadZNMLMText(pugi::xml_node element, TCADCanvas* canvas)
{
    return ReadMTextFrom(TMLAttrDOM(element), ReadPointChild(element, "InsertPt"), canvas);
}

} // namespace ordax
