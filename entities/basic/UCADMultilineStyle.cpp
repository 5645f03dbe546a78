#include "entities/basic/UCADMultilineStyle.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <initializer_list>

namespace ordax {

namespace {

constexpr const char* StandardStyleName = "Standard";
constexpr int32_t AciByLayer = 256;
constexpr int32_t AciByBlock = 0;

// Bits of the MLINESTYLE flags (group 70).
constexpr int32_t FlagFilled = 1;
constexpr int32_t FlagJoints = 2;
constexpr int32_t FlagStartLine = 16;
constexpr int32_t FlagStartInnerArcs = 32;
constexpr int32_t FlagStartOuterArc = 64;
constexpr int32_t FlagEndLine = 256;
constexpr int32_t FlagEndInnerArcs = 512;
constexpr int32_t FlagEndOuterArc = 1024;

constexpr int32_t DefaultFillColor = 0xC0C0C0;

struct TDefaultElement {
    double Offset;
    TLineType LineType;
};

TMultilineElement ByLayerElement(double offset, TLineType lineType)
{
    return TMultilineElement{offset, ColorByLayer, lineType, {}};
}

std::unique_ptr<TMultilineStyle> MakeStyle(const char* styleName, const char* description,
                                           std::initializer_list<TDefaultElement> elements)
{
    auto style = std::make_unique<TMultilineStyle>(styleName);
    style->description = description;
    for (const TDefaultElement& e : elements)
        style->AddElement(ByLayerElement(e.Offset, e.LineType));
    return style;
}

int32_t StyleFlags(const TMultilineStyle& style)
{
    int32_t flags = 0;
    if (style.fillColor != MultilineNoFill)
        flags |= FlagFilled;
    if (style.showJoints)
        flags |= FlagJoints;
    if (style.StartCap.Line)
        flags |= FlagStartLine;
    if (style.StartCap.InnerArcs)
        flags |= FlagStartInnerArcs;
    if (style.StartCap.OuterArc)
        flags |= FlagStartOuterArc;
    if (style.EndCap.Line)
        flags |= FlagEndLine;
    if (style.EndCap.InnerArcs)
        flags |= FlagEndInnerArcs;
    if (style.EndCap.OuterArc)
        flags |= FlagEndOuterArc;
    return flags;
}

std::string ElementLinetypeName(const TMultilineElement& element)
{
    if (!element.ltName.empty())
        return UpperCaseAscii(element.ltName);
    if (element.lineType != ltByLayer)
        return LinetypeIndexToName(element.lineType);
    return "BYLAYER";
}

} // namespace

// ---- TMultilineStyle ---------------------------------------------------------------

TMultilineStyle::TMultilineStyle(const std::string& styleName) : name(styleName) {}

void TMultilineStyle::SetDefaultElements()
{
    Elements = {ByLayerElement(0.5, ltByLayer), ByLayerElement(-0.5, ltByLayer)};
}

std::unique_ptr<TMultilineStyle> TMultilineStyle::Clone() const
{
    auto copy = std::make_unique<TMultilineStyle>(name);
    copy->description = description;
    copy->Elements = Elements;
    copy->fillColor = fillColor;
    copy->showJoints = showJoints;
    copy->StartCap = StartCap;
    copy->EndCap = EndCap;
    return copy;
}

void TMultilineStyle::CopyElementsFrom(const TMultilineStyle& other) { Elements = other.Elements; }

void TMultilineStyle::SetElement(int32_t index, const TMultilineElement& element)
{
    if (index >= 0 && index < GetElementCount())
        Elements[static_cast<size_t>(index)] = element;
}

TMultilineElement TMultilineStyle::GetElement(int32_t index) const
{
    if (index < 0 || index >= GetElementCount())
        return TMultilineElement{};
    return Elements[static_cast<size_t>(index)];
}

// ---- TMultilineStyleLibrary ------------------------------------------------------------

int32_t TMultilineStyleLibrary::Add(std::unique_ptr<TMultilineStyle> style)
{
    FStyles.push_back(std::move(style));
    return Count() - 1;
}

void TMultilineStyleLibrary::DeleteStyle(std::string_view styleName)
{
    if (SameTextAscii(styleName, StandardStyleName))
        return;
    const auto last = std::find_if(FStyles.rbegin(), FStyles.rend(), [styleName](const auto& style) {
        return SameTextAscii(style->name, styleName);
    });
    if (last != FStyles.rend())
        FStyles.erase(std::next(last).base());
}

TMultilineStyle* TMultilineStyleLibrary::Find(std::string_view styleName) const
{
    for (const auto& style : FStyles)
        if (SameTextAscii(style->name, styleName))
            return style.get();
    return nullptr;
}

TMultilineStyle* TMultilineStyleLibrary::GetStyle(int32_t index) const
{
    return index >= 0 && index < Count() ? FStyles[static_cast<size_t>(index)].get() : nullptr;
}

std::unique_ptr<TMultilineStyleLibrary> TMultilineStyleLibrary::Clone() const
{
    auto copy = std::make_unique<TMultilineStyleLibrary>();
    copy->Assign(*this);
    return copy;
}

void TMultilineStyleLibrary::Assign(const TMultilineStyleLibrary& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& style : other.FStyles)
        Add(style->Clone());
}

void TMultilineStyleLibrary::AddDefaultStyles()
{
    Add(MakeStyle(StandardStyleName, "Two parallel lines (default)", {{0.5, ltByLayer}, {-0.5, ltByLayer}}));
    Add(MakeStyle("Wall", "300 mm wall section", {{0.15, ltByLayer}, {-0.15, ltByLayer}}));
    Add(MakeStyle("Road", "Road with centre line", {{3.5, ltByLayer}, {0.0, ltCenter}, {-3.5, ltByLayer}}));
    auto doubleLine = MakeStyle("Double_Line", "Double line with fill and outer arc caps",
                                {{1.0, ltByLayer}, {-1.0, ltByLayer}});
    doubleLine->fillColor = DefaultFillColor;
    doubleLine->StartCap = TMultilineCap{true, true, false, 90.0};
    doubleLine->EndCap = doubleLine->StartCap;
    Add(std::move(doubleLine));
    auto tripleLine = MakeStyle("Triple_Line", "Three parallel lines with joints",
                                {{0.5, ltByLayer}, {0.0, ltByLayer}, {-0.5, ltByLayer}});
    tripleLine->showJoints = true;
    Add(std::move(tripleLine));
}

// ---- DXF ---------------------------------------------------------------------------------

std::string SanitizeStyleName(std::string_view styleName)
{
    std::string result(TrimBlanks(styleName));
    std::replace(result.begin(), result.end(), ' ', '_');
    return result.empty() ? StandardStyleName : result;
}

std::string StyleHandle(std::string_view styleName)
{
    return StableNameHandle(SanitizeStyleName(styleName), MultilineStyleHandleClass);
}

int32_t DxfColorNumber(int32_t color)
{
    if (color == ColorByLayer || color == MultilineNoFill)
        return AciByLayer;
    if (color == ColorByBlock)
        return AciByBlock;
    return ColorToAci(color);
}

void WriteDXFStyle(TDXFWriter& writer, const TMultilineStyle& style, const std::string& ownerHandle)
{
    writer.WriteString(0, "MLINESTYLE");
    writer.WriteString(5, StyleHandle(style.name));
    writer.WriteString(102, "{ACAD_REACTORS");
    writer.WriteString(330, ownerHandle);
    writer.WriteString(102, "}");
    writer.WriteString(330, ownerHandle);
    writer.WriteString(100, "AcDbMlineStyle");
    writer.WriteString(2, SanitizeStyleName(style.name));
    writer.WriteInteger(70, StyleFlags(style));
    writer.WriteString(3, style.description);
    writer.WriteInteger(62, DxfColorNumber(style.fillColor));
    writer.WriteDouble(51, style.StartCap.Angle);
    writer.WriteDouble(52, style.EndCap.Angle);
    writer.WriteInteger(71, style.GetElementCount());
    for (const TMultilineElement& element : style.Elements) {
        writer.WriteDouble(49, element.offset);
        writer.WriteInteger(62, DxfColorNumber(element.color));
        writer.WriteString(6, ElementLinetypeName(element));
    }
}

} // namespace ordax
