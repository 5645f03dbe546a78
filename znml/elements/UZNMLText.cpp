#include "znml/elements/UZNMLText.h"

#include "core/model/UTextCompare.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLValues.h"

#include <algorithm>
#include <cmath>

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

int32_t ClampedAttr(pugi::xml_node element, const char* name, int32_t highest)
{
    return std::clamp(ReadIntAttr(element, name, 0), 0, highest);
}

void WriteTextIfNotEmpty(pugi::xml_node element, const char* name, const std::string& value)
{
    if (!value.empty())
        WriteAttr(element, name, value);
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

void WriteZNMLText(pugi::xml_node element, const TCADText& text)
{
    WriteAttr(element, "type", "Text");
    WritePointChild(element, "InsertPt", text.GetPoint(0));
    WriteAttr(element, "text", text.text);
    WriteTextIfNotEmpty(element, "fieldCode", text.fieldCode);
    WriteAttr(element, "styleName", text.styleName);
    WriteAttr(element, "fontName", text.fontName);
    WriteIntAttr(element, "fontSize", text.fontSize);
    WriteFloatAttr(element, "height", text.height);
    WriteFloatAttr(element, "rotation", text.rotation);
    WriteCapitalBoolAttr(element, "bold", text.bold);
    WriteCapitalBoolAttr(element, "italic", text.italic);
    WriteIntAttr(element, "hAlign", text.hAlign);
    WriteIntAttr(element, "vAlign", text.vAlign);
    WritePointChild(element, "AlignPt", text.AlignPt);
    if (std::fabs(text.widthFactor - 1.0) > UnitWidthTolerance)
        WriteFloatAttr(element, "widthFactor", text.widthFactor);
    if (std::fabs(text.obliqueAngle) > ZeroObliqueTolerance)
        WriteFloatAttr(element, "obliqueAngle", text.obliqueAngle);
    // A mirrored text keeps its backwards and upside-down flags.
    if (text.textGenFlags != 0)
        WriteIntAttr(element, "textGenFlags", text.textGenFlags);
    if (!text.visible)
        WriteBoolAttr(element, "visible", false);
    WriteTextIfNotEmpty(element, "attribTag", text.attribTag);
    if (text.attribMultiline)
        WriteBoolAttr(element, "attribMultiline", true);
    if (text.isAttribDef) {
        WriteBoolAttr(element, "isAttribDef", true);
        WriteAttr(element, "prompt", text.prompt);
        WriteIntAttr(element, "attribDefFlags", text.attribDefFlags);
    }
}

std::unique_ptr<TCADText> ReadZNMLText(pugi::xml_node element, TCADCanvas* canvas)
{
    auto text = std::make_unique<TCADText>(canvas, ReadPointChild(element, "InsertPt"), ReadAttr(element, "text", ""));
    text->styleName = ReadAttr(element, "styleName", "Standard");
    text->fontName = ReadAttr(element, "fontName", "Arial");
    text->fontSize = ReadIntAttr(element, "fontSize", 12);
    text->height = ReadFloatAttr(element, "height", 1.0);
    text->rotation = ReadFloatAttr(element, "rotation", 0.0);
    text->bold = ReadGeneralBoolAttr(element, "bold", false);
    text->italic = ReadGeneralBoolAttr(element, "italic", false);
    text->hAlign = static_cast<TTextHAlign>(ClampedAttr(element, "hAlign", thaFit));
    text->vAlign = static_cast<TTextVAlign>(ClampedAttr(element, "vAlign", tvaTop));
    if (const pugi::xml_node alignPt = FindChildElement(element, "AlignPt"))
        text->AlignPt = ReadPointAttrs(alignPt);
    text->widthFactor = ReadFloatAttr(element, "widthFactor", 1.0);
    text->obliqueAngle = ReadFloatAttr(element, "obliqueAngle", 0.0);
    text->textGenFlags = ReadIntAttr(element, "textGenFlags", 0) & (TextGenBackwards | TextGenUpsideDown);
    text->visible = ReadGeneralBoolAttr(element, "visible", true);
    text->attribTag = ReadAttr(element, "attribTag", "");
    text->attribMultiline = ReadGeneralBoolAttr(element, "attribMultiline", false);
    text->isAttribDef = ReadGeneralBoolAttr(element, "isAttribDef", false);
    text->prompt = ReadAttr(element, "prompt", "");
    text->attribDefFlags = ReadIntAttr(element, "attribDefFlags", 0);
    const std::string fieldCode = ReadAttr(element, "fieldCode", "");
    if (!fieldCode.empty())
        text->SetFieldAndText(fieldCode, text->text);
    text->RecalcBounds();
    return text;
}

void WriteZNMLMText(pugi::xml_node element, const TCADMText& mtext)
{
    const bool doubled =
        MTextNeedsDoubledBackslashes(mtext.content) || MTextNeedsDoubledBackslashes(mtext.fieldCode);
    WriteAttr(element, "type", "MText");
    WritePointChild(element, "InsertPt", mtext.GetPoint(0));
    WriteAttr(element, "content", MTextToZNMLLines(mtext.content, doubled));
    if (!mtext.fieldCode.empty())
        WriteAttr(element, "fieldCode", MTextToZNMLLines(mtext.fieldCode, doubled));
    if (doubled)
        WriteBoolAttr(element, ZNMLDoubledBackslashesAttr, true);
    WriteAttr(element, "styleName", mtext.styleName);
    WriteAttr(element, "fontName", mtext.fontName);
    WriteFloatAttr(element, "textHeight", mtext.textHeight);
    WriteFloatAttr(element, "width", mtext.width);
    WriteFloatAttr(element, "rotation", mtext.rotation);
    WriteAttr(element, "attachment", ZNMLNameOf(ZNMLMTextAttachmentNames, mtext.attachment));
    WriteFloatAttr(element, "lineSpacing", mtext.lineSpacing);
    if (mtext.lineSpacingStyle == ExactLineSpacing)
        WriteIntAttr(element, "lineSpacingStyle", ExactLineSpacing);
    if (mtext.definedHeight > 0.0)
        WriteFloatAttr(element, "definedHeight", mtext.definedHeight);
    if (MTextColumnsWritten(mtext))
        WriteAttr(element, "columns", mtext.ColumnsToString());
    WriteCapitalBoolAttr(element, "bold", mtext.bold);
    WriteCapitalBoolAttr(element, "italic", mtext.italic);
    if (mtext.bgFill) {
        WriteBoolAttr(element, "bgFill", true);
        WriteAttr(element, "bgColor", MaskColorToZNML(mtext.bgColor));
        WriteFloatAttr(element, "bgOffset", mtext.bgOffset);
    }
}

std::unique_ptr<TCADMText> ReadZNMLMText(pugi::xml_node element, TCADCanvas* canvas)
{
    const bool doubled = ReadBoolAttr(element, ZNMLDoubledBackslashesAttr, false);
    auto mtext = std::make_unique<TCADMText>(canvas, ReadPointChild(element, "InsertPt"),
                                             ZNMLLinesToMText(ReadAttr(element, "content", ""), doubled));
    const std::string fieldCode = ReadAttr(element, "fieldCode", "");
    if (!fieldCode.empty())
        mtext->SetFieldAndText(ZNMLLinesToMText(fieldCode, doubled), mtext->content);
    mtext->styleName = ReadAttr(element, "styleName", "Standard");
    mtext->fontName = ReadAttr(element, "fontName", "Arial");
    mtext->textHeight = ReadFloatAttr(element, "textHeight", 0.5);
    mtext->width = ReadFloatAttr(element, "width", 10.0);
    mtext->rotation = ReadFloatAttr(element, "rotation", 0.0);
    mtext->attachment = static_cast<TMTextAttachment>(
        ZNMLValueOf(ZNMLMTextAttachmentNames, ReadAttr(element, "attachment", "TopLeft")));
    mtext->lineSpacing = ReadFloatAttr(element, "lineSpacing", 1.5);
    mtext->lineSpacingStyle = ReadIntAttr(element, "lineSpacingStyle", 1);
    mtext->definedHeight = ReadFloatAttr(element, "definedHeight", 0.0);
    mtext->ColumnsFromString(ReadAttr(element, "columns", ""));
    mtext->bold = ReadGeneralBoolAttr(element, "bold", false);
    mtext->italic = ReadGeneralBoolAttr(element, "italic", false);
    mtext->bgFill = ReadBoolAttr(element, "bgFill", false);
    if (mtext->bgFill) {
        mtext->bgColor = ZNMLToMaskColor(ReadAttr(element, "bgColor", "000000"));
        mtext->bgOffset = ReadFloatAttr(element, "bgOffset", 1.5);
    }
    mtext->RecalcBounds();
    return mtext;
}

} // namespace ordax
