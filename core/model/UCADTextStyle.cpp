#include "core/model/UCADTextStyle.h"

#include "core/model/UUnitFormat.h"

#include "core/model/UTextCompare.h"

#include <string_view>

namespace ordax {

namespace {

constexpr int32_t XDataApplicationCode = 1001;
constexpr int32_t XDataInt16Code = 1070;


struct TBuiltinTextStyle {
    const char* Name;
    const char* Description;
    const char* FontName;
    bool Bold;
    bool Italic;
    bool Annotative;
};

constexpr TBuiltinTextStyle BuiltinTextStyles[] = {
    {"Standard", "Default text style \u2014 Arial variable height", "Arial", false, false, false},
    {"Title", "Bold title text", "Arial", true, false, false},
    {"Subtitle", "Italic subtitle text", "Arial", false, true, false},
    {"Annotative", "Annotative text style", "Arial", false, false, true},
    {"Mono", "Monospaced text (dimensions, tables)", "Courier New", false, false, false},
};

} // namespace

std::unique_ptr<TCADTextStyle> TCADTextStyle::Clone() const
{
    return std::make_unique<TCADTextStyle>(*this);
}

void TCADTextStyle::AddOpaqueInt(int32_t code, int64_t value)
{
    OpaqueGroups.push_back(TOpaquePair{code, opkInteger, value, 0.0, {}});
}

void TCADTextStyle::AddOpaqueDouble(int32_t code, double value)
{
    OpaqueGroups.push_back(TOpaquePair{code, opkDouble, 0, value, {}});
}

void TCADTextStyle::AddOpaqueString(int32_t code, const std::string& value)
{
    OpaqueGroups.push_back(TOpaquePair{code, opkString, 0, 0.0, value});
}

void TCADTextStyle::ClearOpaqueGroups()
{
    OpaqueGroups.clear();
}

void TCADTextStyle::ReadAnnotativeXData()
{
    bool inAnnotativeBlock = false;
    int valuesSeen = 0;
    for (const TOpaquePair& pair : OpaqueGroups) {
        if (pair.Code == XDataApplicationCode) {
            inAnnotativeBlock = SameTextAscii(TrimBlanks(pair.StringValue), "AcadAnnotative");
            valuesSeen = 0;
        } else if (inAnnotativeBlock && pair.Code == XDataInt16Code) {
            // The first value is the data version; the second is the flag.
            if (++valuesSeen == 2)
                annotative = pair.IntValue != 0;
        }
    }
}

std::vector<std::unique_ptr<TCADTextStyle>> CreateBuiltinTextStyles()
{
    std::vector<std::unique_ptr<TCADTextStyle>> styles;
    for (const TBuiltinTextStyle& builtin : BuiltinTextStyles) {
        auto style = std::make_unique<TCADTextStyle>();
        style->name = builtin.Name;
        style->description = builtin.Description;
        style->fontName = builtin.FontName;
        style->bold = builtin.Bold;
        style->italic = builtin.Italic;
        style->annotative = builtin.Annotative;
        styles.push_back(std::move(style));
    }
    return styles;
}

void TCADTextStyleLibrary::LoadDefaults()
{
    FStyles = CreateBuiltinTextStyles();
}

TCADTextStyle* TCADTextStyleLibrary::Add(std::unique_ptr<TCADTextStyle> style)
{
    FStyles.push_back(std::move(style));
    return FStyles.back().get();
}

TCADTextStyle* TCADTextStyleLibrary::FindByName(const std::string& name) const
{
    for (const auto& style : FStyles)
        if (SameTextAscii(style->name, name))
            return style.get();
    return nullptr;
}

void TCADTextStyleLibrary::Delete(const std::string& name)
{
    if (SameTextAscii(name, "Standard"))
        return;
    for (auto it = FStyles.rbegin(); it != FStyles.rend(); ++it) {
        if (SameTextAscii((*it)->name, name)) {
            FStyles.erase(std::next(it).base());
            return;
        }
    }
}

} // namespace ordax
