#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UTextCompare.h"
#include "entities/annotation/UCADScaleList.h"

#include <algorithm>
#include <array>

namespace ordax {

namespace {

struct TStandardScale {
    std::string_view Entry;
    std::string_view Key;
    std::string_view Name;
    std::string_view PaperUnits;
    std::string_view DrawingUnits;
};

// Written as texts so that every file carries them in the same spelling.
constexpr std::array<TStandardScale, 17> StandardScales{{
    {"A0", "810C", "1:1", "1.0", "1.0"},
    {"A1", "810D", "1:2", "1.0", "2.0"},
    {"A2", "810E", "1:4", "1.0", "4.0"},
    {"A3", "810F", "1:5", "1.0", "5.0"},
    {"A4", "8110", "1:8", "1.0", "8.0"},
    {"A5", "8111", "1:10", "1.0", "10.0"},
    {"A6", "8112", "1:16", "1.0", "16.0"},
    {"A7", "8113", "1:20", "1.0", "20.0"},
    {"A8", "8114", "1:30", "1.0", "30.0"},
    {"A9", "8115", "1:40", "1.0", "40.0"},
    {"B0", "8116", "1:50", "1.0", "50.0"},
    {"B1", "8117", "1:100", "1.0", "100.0"},
    {"B2", "8118", "2:1", "2.0", "1.0"},
    {"B3", "8119", "4:1", "4.0", "1.0"},
    {"B4", "811A", "8:1", "8.0", "1.0"},
    {"B5", "811B", "10:1", "10.0", "1.0"},
    {"B6", "811C", "100:1", "100.0", "1.0"},
}};

constexpr std::string_view ScaleListKey = "810B";
constexpr std::string_view UnitScaleName = "1:1";

} // namespace

bool TDXFExporter2018::IsStandardScaleName(std::string_view name)
{
    return std::any_of(StandardScales.begin(), StandardScales.end(),
                       [name](const TStandardScale& scale) { return SameTextAscii(scale.Name, name); });
}

std::string TDXFExporter2018::ExtraScaleEntryName(int32_t index)
{
    const int32_t m = index + static_cast<int32_t>(StandardScales.size());
    return {static_cast<char>('A' + m / 10), static_cast<char>('0' + m % 10)};
}

void TDXFExporter2018::CollectDrawingScales()
{
    ExtraScaleNames.clear();
    ExtraScaleHandles.clear();
    ExtraScalePaperUnits.clear();
    ExtraScaleDrawingUnits.clear();
    if (DrawingVars == nullptr || DrawingVars->ScaleListRef == nullptr)
        return;
    const TCADScaleList& list = *DrawingVars->ScaleListRef;
    TCADScale scale;
    std::string handle;
    for (int32_t i = 0; i < list.Count(); ++i) {
        list.GetItem(scale, i);
        // A not-a-number unit fails both comparisons and is left out too.
        if (IsStandardScaleName(scale.Name) || !(scale.PaperUnits > 0.0) || !(scale.DrawingUnits > 0.0))
            continue;
        NextHandle(handle);
        ExtraScaleNames.push_back(scale.Name);
        ExtraScaleHandles.push_back(handle);
        ExtraScalePaperUnits.push_back(scale.PaperUnits);
        ExtraScaleDrawingUnits.push_back(scale.DrawingUnits);
    }
}

void TDXFExporter2018::WriteScaleListDictionary()
{
    TDXFWriter& w = *Writer;
    std::string handle;
    WriteFixedDictionaryHead(ScaleListKey);
    for (const TStandardScale& scale : StandardScales) {
        MappedHandle(handle, scale.Key);
        w.WriteString(3, std::string(scale.Entry));
        w.WriteString(350, handle);
    }
    WriteExtraScaleEntries();
}

void TDXFExporter2018::WriteStandardScaleObjects()
{
    TDXFWriter& w = *Writer;
    std::string owner;
    std::string handle;
    MappedHandle(owner, ScaleListKey);
    for (const TStandardScale& scale : StandardScales) {
        MappedHandle(handle, scale.Key);
        WriteDxfOwnedObjectHead(w, "SCALE", handle, owner, "AcDbScale");
        w.WriteString(70, "0");
        w.WriteString(300, std::string(scale.Name));
        w.WriteString(140, std::string(scale.PaperUnits));
        w.WriteString(141, std::string(scale.DrawingUnits));
        w.WriteString(290, scale.Name == UnitScaleName ? "1" : "0");
    }
}

void TDXFExporter2018::WriteExtraScaleEntries()
{
    for (size_t i = 0; i < ExtraScaleNames.size(); ++i) {
        Writer->WriteString(3, ExtraScaleEntryName(static_cast<int32_t>(i)));
        Writer->WriteString(350, ExtraScaleHandles[i]);
    }
}

void TDXFExporter2018::WriteExtraScaleObjects()
{
    TDXFWriter& w = *Writer;
    std::string owner;
    MappedHandle(owner, ScaleListKey);
    for (size_t i = 0; i < ExtraScaleNames.size(); ++i) {
        WriteDxfOwnedObjectHead(w, "SCALE", ExtraScaleHandles[i], owner, "AcDbScale");
        w.WriteInteger(70, 0);
        w.WriteString(300, ExtraScaleNames[i]);
        w.WriteDouble(140, ExtraScalePaperUnits[i]);
        w.WriteDouble(141, ExtraScaleDrawingUnits[i]);
        w.WriteInteger(290, 0);
    }
}

void TDXFExporter2018::AnnotationScaleName(std::string& name) const
{
    name = UnitScaleName;
    if (DrawingVars == nullptr)
        return;
    const std::string& current = DrawingVars->CAnnoScale;
    if (IsStandardScaleName(current)) {
        name = current;
        return;
    }
    const auto found = std::find_if(ExtraScaleNames.begin(), ExtraScaleNames.end(),
                                    [&current](const std::string& extra) { return SameTextAscii(extra, current); });
    if (found != ExtraScaleNames.end())
        name = *found;
}

} // namespace ordax
