#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UDXFHelpers.h"
#include "exchange/dxf/UDXFPlotSettings.h"

#include <array>
#include <memory>

namespace ordax {

namespace {

struct TFixedGroup {
    int32_t Code;
    std::string_view Value;
};

// Handle groups name a fixed-object key; a value that is no key ("C", "11",
// "14", "0") stands as it is.
bool IsHandleCode(int32_t code) { return code == 5 || code == 330 || code == 340 || code == 350; }

constexpr std::string_view DetailViewFieldText = R"(%<\AcVar ViewDetailId>% (%<\AcVar ViewScale \f "%sn">%))";
constexpr std::string_view SectionViewFieldText =
    R"(%<\AcVar ViewSectionStartId>%-%<\AcVar ViewSectionEndId>% (%<\AcVar ViewScale \f "%sn">%))";

constexpr std::string_view ModelDocViewStyleMarker = "AcDbModelDocViewStyle";
constexpr std::array<TFixedGroup, 5> ModelDocViewStyleHead{{
    {70, "0"}, {3, "Metric50"}, {290, "0"}, {300, "Metric50"}, {90, "0"},
}};

constexpr std::array<TFixedGroup, 34> DetailViewStyleTail{{
    {100, "AcDbDetailViewStyle"}, {70, "0"},    {71, "0"},     {90, "3"},     {71, "1"},   {340, "11"},
    {62, "256"},                  {40, "5.0"},  {340, "0"},    {62, "256"},   {40, "5.0"}, {300, ""},
    {40, "0.36"},                 {280, "1"},   {71, "2"},     {340, "14"},   {90, "25"},  {62, "256"},
    {71, "3"},                    {340, "11"},  {62, "256"},   {40, "5.0"},   {90, "0"},   {40, "15.0"},
    {90, "1"},                    {300, DetailViewFieldText},  {71, "4"},     {340, "14"}, {90, "25"},
    {62, "256"},                  {340, "14"},  {90, "25"},    {62, "256"},   {280, "0"},
}};

constexpr std::array<TFixedGroup, 50> SectionViewStyleTail{{
    {100, "AcDbSectionViewStyle"},
    {70, "0"},
    {71, "0"},
    {90, "102"},
    {71, "1"},
    {340, "11"},
    {62, "256"},
    {40, "5.0"},
    {340, "0"},
    {340, "0"},
    {62, "256"},
    {40, "5.0"},
    {300, "I, O, Q, S, X, Z"},
    {40, "10.0"},
    {90, "0"},
    {40, "2.5"},
    {90, "0"},
    {71, "2"},
    {340, "14"},
    {90, "25"},
    {62, "256"},
    {340, "14"},
    {90, "50"},
    {62, "256"},
    {40, "5.0"},
    {40, "2.5"},
    {40, "5.0"},
    {71, "3"},
    {340, "11"},
    {62, "256"},
    {40, "5.0"},
    {90, "0"},
    {40, "15.0"},
    {90, "1"},
    {300, SectionViewFieldText},
    {71, "4"},
    {62, "256"},
    {62, "257"},
    {300, "ANSI31"},
    {40, "1.0"},
    {90, "0"},
    {290, "0"},
    {290, "0"},
    {90, "6"},
    {40, "0.0"},
    {40, "1.570796326794897"},
    {40, "0.2617993877991494"},
    {40, "1.308996938995747"},
    {40, "-0.2617993877991494"},
    {40, "1.832595714594046"},
}};

constexpr std::string_view DetailViewDictKey = "813A";
constexpr std::string_view DetailViewStyleKey = "813B";
constexpr std::string_view PlotSettingsDictKey = "810A";
constexpr std::string_view SectionViewDictKey = "813C";
constexpr std::string_view SectionViewStyleKey = "813D";
constexpr std::string_view VisualStyleDictKey = "811D";
constexpr std::string_view VariableDictKey = "813E";
constexpr std::string_view AnnoScaleVariableKey = "813F";
constexpr std::string_view DetailStyleVariableKey = "8142";
constexpr std::string_view SectionStyleVariableKey = "8143";

constexpr std::array<TFixedGroup, 5> VariableEntries{{
    {3, "CANNOSCALE"},
    {3, "CMLEADERSTYLE"},
    {3, "CTABLESTYLE"},
    {3, "CVIEWDETAILSTYLE"},
    {3, "CVIEWSECTIONSTYLE"},
}};
constexpr std::array<std::string_view, 5> VariableKeys{"813F", "8141", "8140", "8142", "8143"};

} // namespace

void TDXFExporter2018::WriteFixedGroup(int32_t code, std::string_view value, bool mapped)
{
    const std::string found = mapped && FixedObjectHandles ? FixedObjectHandles->Find(value) : std::string();
    Writer->WriteString(code, found.empty() ? std::string(value) : found);
}

void TDXFExporter2018::WriteFixedObjectHead(std::string_view kind, std::string_view key, std::string_view ownerKey,
                                            std::string_view subclass)
{
    const auto resolve = [this](std::string_view name) {
        const std::string found = FixedObjectHandles ? FixedObjectHandles->Find(name) : std::string();
        return found.empty() ? std::string(name) : found;
    };
    WriteDxfOwnedObjectHead(*Writer, std::string(kind), resolve(key), resolve(ownerKey), std::string(subclass));
}

void TDXFExporter2018::WriteFixedDictionaryHead(std::string_view key)
{
    WriteFixedObjectHead("DICTIONARY", key, "C", "AcDbDictionary");
    WriteFixedGroup(281, "1", false);
}

void TDXFExporter2018::WriteDefaultObjects()
{
    if (!FixedObjectHandles)
        return;
    const auto writeGroups = [this](const auto& groups) {
        for (const TFixedGroup& group : groups)
            WriteFixedGroup(group.Code, group.Value, IsHandleCode(group.Code));
    };
    CollectDrawingScales();

    WriteFixedDictionaryHead(DetailViewDictKey);
    WriteFixedGroup(3, "Metric50", false);
    WriteFixedGroup(350, DetailViewStyleKey, true);

    WriteFixedDictionaryHead(PlotSettingsDictKey);
    if (!PlotSettings.empty()) {
        if (!PlotSettingsHandles)
            PlotSettingsHandles = std::make_unique<std::vector<std::string>>();
        WriteDictionaryEntries(*Writer, PlotSettings, *PlotSettingsHandles);
    }

    WriteScaleListDictionary();

    WriteFixedDictionaryHead(SectionViewDictKey);
    WriteFixedGroup(3, "Metric50", false);
    WriteFixedGroup(350, SectionViewStyleKey, true);

    WriteFixedDictionaryHead(VisualStyleDictKey);
    WriteVisualStyleDictionary();

    WriteFixedDictionaryHead(VariableDictKey);
    for (size_t i = 0; i < VariableEntries.size(); ++i) {
        WriteFixedGroup(VariableEntries[i].Code, VariableEntries[i].Value, false);
        WriteFixedGroup(350, VariableKeys[i], true);
    }

    WriteFixedObjectHead("ACDBDETAILVIEWSTYLE", DetailViewStyleKey, DetailViewDictKey, ModelDocViewStyleMarker);
    writeGroups(ModelDocViewStyleHead);
    writeGroups(DetailViewStyleTail);

    WriteStandardScaleObjects();
    WriteExtraScaleObjects();

    WriteFixedObjectHead("ACDBSECTIONVIEWSTYLE", SectionViewStyleKey, SectionViewDictKey, ModelDocViewStyleMarker);
    writeGroups(ModelDocViewStyleHead);
    writeGroups(SectionViewStyleTail);

    WriteVisualStyleObjects();

    std::string annotationScale;
    AnnotationScaleName(annotationScale);
    WriteDictionaryVariable(AnnoScaleVariableKey, annotationScale);
    WriteDictionaryVariable(DetailStyleVariableKey, "Metric50");
    WriteDictionaryVariable(SectionStyleVariableKey, "Metric50");
}

void TDXFExporter2018::WriteDictionaryVariable(std::string_view key, std::string_view value)
{
    WriteFixedObjectHead("DICTIONARYVAR", key, VariableDictKey, "DictionaryVariables");
    WriteFixedGroup(280, "0", false);
    WriteFixedGroup(1, value, false);
}

} // namespace ordax
