#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UDXFHelpers.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace ordax {

namespace {

constexpr int32_t PropertyCount = 58;
constexpr std::string_view VisualStyleDictKey = "811D";

// One property value: its group, and for colours with a true colour the
// 420 group that follows (empty when there is none).
struct TStyleValue {
    int32_t Code;
    std::string_view Value;
    std::string_view TrueColor;
};

constexpr std::array<TStyleValue, PropertyCount> DefaultValues{{
    {90, "2", ""},    {90, "2", ""},    {90, "0", ""},    {90, "0", ""},    {40, "0.6", ""},
    {40, "30.0", ""}, {62, "7", "16777215"}, {90, "1", ""}, {90, "4", ""},  {62, "7", ""},
    {62, "257", ""},  {90, "1", ""},    {90, "1", ""},    {40, "1.0", ""},  {90, "8", ""},
    {62, "7", ""},    {40, "1.0", ""},  {90, "1", ""},    {90, "6", ""},    {90, "2", ""},
    {62, "7", ""},    {90, "5", ""},    {90, "0", ""},    {90, "0", ""},    {290, "0", ""},
    {90, "1", ""},    {40, "0.0", ""},  {90, "0", ""},    {290, "0", ""},   {290, "1", ""},
    {290, "1", ""},   {290, "0", ""},   {290, "0", ""},   {290, "0", ""},   {290, "0", ""},
    {290, "0", ""},   {290, "0", ""},   {90, "50", ""},   {40, "0.0", ""},  {40, "1.0", ""},
    {90, "0", ""},    {62, "18", "0"},  {90, "50", ""},   {90, "3", ""},    {62, "5", "255"},
    {290, "0", ""},   {90, "50", ""},   {90, "50", ""},   {90, "50", ""},   {290, "0", ""},
    {90, "50", ""},   {62, "256", ""},  {40, "1.0", ""},  {90, "2", ""},    {1, "strokes_ogs.tif", ""},
    {290, "0", ""},   {40, "1.0", ""},  {40, "1.0", ""},
}};

// Properties 52 and 53 are the only ones the ordinary styles do not flag.
constexpr int32_t FirstUnflaggedProperty = 52;
constexpr int32_t LastUnflaggedProperty = 53;
// The override styles flag only this property, and with "2".
constexpr int32_t OverrideFlaggedProperty = 15;

struct TStyleOverride {
    int32_t Property; // 1-based, as the property table counts
    TStyleValue Value;
};

struct TVisualStyle {
    std::string_view Name;
    std::string_view Key;
    std::string_view Type;
    std::string_view Flag;
    bool OverrideFlags;
    std::initializer_list<TStyleOverride> Values;
};

const std::array<TVisualStyle, 24>& VisualStyles()
{
    static const std::array<TVisualStyle, 24> styles{{
        {"2dWireframe", "8122", "4", "0", false,
         {{1, {90, "0", ""}}, {15, {90, "0", ""}}, {16, {62, "257", ""}}, {29, {290, "1", ""}}, {31, {290, "0", ""}}}},
        {"Basic", "8125", "7", "1", false,
         {{1, {90, "1", ""}}, {2, {90, "0", ""}}, {3, {90, "1", ""}}, {8, {90, "0", ""}}}},
        {"Brighten", "8129", "12", "1", false, {{27, {40, "50.0", ""}}}},
        {"ColorChange", "812D", "16", "1", false,
         {{3, {90, "3", ""}}, {7, {62, "8", "8421504"}}, {16, {62, "8", "8421504"}}}},
        {"Conceptual", "8127", "9", "0", false,
         {{1, {90, "3", ""}}, {8, {90, "2", ""}}, {9, {90, "2", ""}}, {14, {40, "179.0", ""}}, {22, {90, "3", ""}}}},
        {"Dim", "8128", "11", "1", false, {{27, {40, "-50.0", ""}}}},
        {"EdgeColorOff", "8130", "22", "1", true, {}},
        {"Facepattern", "812C", "15", "1", false, {}},
        {"Flat", "811E", "0", "1", false,
         {{2, {90, "1", ""}}, {3, {90, "1", ""}}, {4, {90, "2", ""}}, {8, {90, "0", ""}}, {9, {90, "0", ""}},
          {26, {90, "13", ""}}}},
        {"FlatWithEdges", "811F", "1", "1", false,
         {{2, {90, "1", ""}}, {3, {90, "1", ""}}, {4, {90, "2", ""}}, {9, {90, "0", ""}}, {15, {90, "0", ""}},
          {16, {62, "257", ""}}, {26, {90, "13", ""}}}},
        {"Gouraud", "8120", "2", "1", false,
         {{3, {90, "1", ""}}, {4, {90, "2", ""}}, {8, {90, "0", ""}}, {9, {90, "0", ""}}, {15, {90, "0", ""}},
          {26, {90, "13", ""}}}},
        {"GouraudWithEdges", "8121", "3", "1", false,
         {{3, {90, "1", ""}}, {4, {90, "2", ""}}, {9, {90, "0", ""}}, {15, {90, "0", ""}}, {16, {62, "257", ""}},
          {26, {90, "13", ""}}}},
        {"Hidden", "8124", "6", "0", false,
         {{1, {90, "1", ""}}, {3, {90, "2", ""}}, {8, {90, "2", ""}}, {9, {90, "2", ""}}, {12, {90, "2", ""}},
          {14, {40, "40.0", ""}}, {15, {90, "0", ""}}, {16, {62, "257", ""}}, {22, {90, "3", ""}}}},
        {"JitterOff", "812E", "20", "1", true, {{15, {90, "10", ""}}}},
        {"Linepattern", "812B", "14", "1", false, {{12, {90, "7", ""}}, {13, {90, "7", ""}}}},
        {"OverhangOff", "812F", "21", "1", true, {{15, {90, "9", ""}}}},
        {"Realistic", "8126", "8", "0", false,
         {{2, {90, "3", ""}}, {4, {90, "2", ""}}, {8, {90, "0", ""}}, {9, {90, "0", ""}}, {16, {62, "257", ""}},
          {22, {90, "3", ""}}, {26, {90, "13", ""}}}},
        {"Shaded", "8135", "27", "0", false,
         {{3, {90, "1", ""}}, {4, {90, "2", ""}}, {8, {90, "0", ""}}, {16, {62, "257", ""}},
          {21, {62, "8", "7895160"}}, {22, {90, "3", ""}}, {26, {90, "5", ""}}}},
        {"Shaded with edges", "8134", "26", "0", false,
         {{3, {90, "1", ""}}, {4, {90, "2", ""}}, {9, {90, "10", ""}}, {12, {90, "2", ""}}, {16, {62, "257", ""}},
          {22, {90, "3", ""}}, {26, {90, "5", ""}}}},
        {"Shades of Gray", "8131", "23", "0", false,
         {{3, {90, "3", ""}}, {8, {90, "2", ""}}, {9, {90, "2", ""}}, {11, {62, "7", ""}}, {14, {40, "40.0", ""}},
          {22, {90, "3", ""}}}},
        {"Sketchy", "8132", "24", "0", false,
         {{1, {90, "1", ""}}, {3, {90, "2", ""}}, {8, {90, "2", ""}}, {9, {90, "2", ""}}, {11, {62, "7", ""}},
          {14, {40, "40.0", ""}}, {15, {90, "11", ""}}, {22, {90, "6", ""}}}},
        {"Thicken", "812A", "13", "1", false, {{15, {90, "12", ""}}}},
        {"Wireframe", "8123", "5", "0", false,
         {{1, {90, "0", ""}}, {15, {90, "0", ""}}, {16, {62, "257", ""}}, {22, {90, "3", ""}}}},
        {"X-Ray", "8133", "25", "0", false,
         {{3, {90, "1", ""}}, {4, {90, "1", ""}}, {5, {40, "0.5", ""}}, {9, {90, "0", ""}}, {22, {90, "3", ""}},
          {26, {90, "13", ""}}}},
    }};
    return styles;
}

const TStyleValue& PropertyValue(const TVisualStyle& style, int32_t property)
{
    const auto found = std::find_if(style.Values.begin(), style.Values.end(),
                                    [property](const TStyleOverride& value) { return value.Property == property; });
    return found != style.Values.end() ? found->Value : DefaultValues[static_cast<size_t>(property - 1)];
}

std::string_view PropertyFlag(const TVisualStyle& style, int32_t property)
{
    if (style.OverrideFlags)
        return property == OverrideFlaggedProperty ? "2" : "0";
    return property >= FirstUnflaggedProperty && property <= LastUnflaggedProperty ? "0" : "1";
}

} // namespace

void TDXFExporter2018::WriteVisualStyleDictionary()
{
    TDXFWriter& w = *Writer;
    std::string handle;
    for (const TVisualStyle& style : VisualStyles()) {
        MappedHandle(handle, style.Key);
        w.WriteString(3, std::string(style.Name));
        w.WriteString(350, handle);
    }
}

void TDXFExporter2018::WriteVisualStyleObjects()
{
    TDXFWriter& w = *Writer;
    std::string owner;
    std::string handle;
    MappedHandle(owner, VisualStyleDictKey);
    for (const TVisualStyle& style : VisualStyles()) {
        MappedHandle(handle, style.Key);
        WriteDxfOwnedObjectHead(w, "VISUALSTYLE", handle, owner, "AcDbVisualStyle");
        w.WriteString(2, std::string(style.Name));
        w.WriteString(70, std::string(style.Type));
        w.WriteString(177, "3");
        w.WriteString(291, std::string(style.Flag));
        w.WriteString(70, std::to_string(PropertyCount));
        for (int32_t property = 1; property <= PropertyCount; ++property) {
            const TStyleValue& value = PropertyValue(style, property);
            w.WriteString(value.Code, std::string(value.Value));
            if (!value.TrueColor.empty())
                w.WriteString(420, std::string(value.TrueColor));
            w.WriteString(176, std::string(PropertyFlag(style, property)));
        }
    }
}

} // namespace ordax
