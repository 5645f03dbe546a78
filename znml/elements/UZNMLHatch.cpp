#include "znml/elements/UZNMLHatch.h"

#include "core/text/UHatchPatterns.h"
#include "entities/basic/UCADHatch.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLEntityBase.h"
#include "znml/elements/UZNMLValues.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr char NumberSeparator = ',';
constexpr int32_t DefaultPatternType = 1;
constexpr int32_t DefaultHatchStyle = 1;
constexpr int32_t HighestIslandMode = 2;

bool HasNonZeroBulge(const TCADHatch& hatch)
{
    const THatchBulgeArray bulges = hatch.GetBulges();
    return std::any_of(bulges.begin(), bulges.end(), [](double b) { return b != 0.0; });
}

bool OptionsAreDefaults(const TCADHatch& hatch)
{
    const TPoint3D& origin = hatch.GetPatternOrigin();
    return !hatch.Associative && !hatch.DoubleHatch && hatch.PatternType == DefaultPatternType &&
           hatch.HatchStyle == DefaultHatchStyle && origin.x == 0.0 && origin.y == 0.0;
}

void WriteIslands(pugi::xml_node element, const TCADHatch& hatch)
{
    pugi::xml_node islands = element.append_child("HatchIslands");
    WriteIntAttr(islands, "mode", hatch.IslandMode);
    for (int32_t i = 0; i < hatch.GetIslandCount(); ++i) {
        pugi::xml_node island = islands.append_child("HatchIsland");
        for (const TPoint3D& p : hatch.GetIsland(i))
            WritePointChild(island, "V", p);
    }
}

void WriteGradient(pugi::xml_node element, const TCADHatch& hatch)
{
    pugi::xml_node gradient = element.append_child("HatchGradient");
    WriteAttr(gradient, "name", hatch.GradientName);
    WriteFloatAttr(gradient, "angle", hatch.GradientAngle);
    WriteFloatAttr(gradient, "shift", hatch.GradientShift);
    WriteBoolAttr(gradient, "single", hatch.GradientSingleColor);
    WriteFloatAttr(gradient, "tint", hatch.GradientTint);
    WriteAttr(gradient, "color2", ColorToZNML(hatch.GradientColor2));
}

void WriteOptions(pugi::xml_node element, const TCADHatch& hatch)
{
    pugi::xml_node options = element.append_child("HatchOptions");
    WriteBoolAttr(options, "associative", hatch.Associative);
    WriteBoolAttr(options, "double", hatch.DoubleHatch);
    WriteIntAttr(options, "patternType", hatch.PatternType);
    WriteIntAttr(options, "style", hatch.HatchStyle);
    WriteFloatAttr(options, "originX", hatch.GetPatternOrigin().x);
    WriteFloatAttr(options, "originY", hatch.GetPatternOrigin().y);
}

void ReadBulges(pugi::xml_node bulgesElement, TCADHatch& hatch)
{
    if (!bulgesElement)
        return;
    const std::vector<double> values = ZNMLToNumbers(ReadAttr(bulgesElement, "values", ""));
    hatch.SetBulgeCount(hatch.PointCount());
    const int32_t given = static_cast<int32_t>(std::min<size_t>(values.size(), static_cast<size_t>(hatch.PointCount())));
    for (int32_t i = 0; i < given; ++i)
        hatch.SetBulge(i, values[static_cast<size_t>(i)]);
}

void ReadIslands(pugi::xml_node islandsElement, TCADHatch& hatch)
{
    if (!islandsElement)
        return;
    hatch.IslandMode = std::clamp(ReadIntAttr(islandsElement, "mode", 0), 0, HighestIslandMode);
    std::vector<TPoint3DArray> loops;
    for (pugi::xml_node island : islandsElement.children("HatchIsland")) {
        TPoint3DArray& loop = loops.emplace_back();
        for (pugi::xml_node v : island.children("V"))
            loop.push_back(ReadPointAttrs(v));
    }
    hatch.SetIslands(loops);
}

void ReadGradient(pugi::xml_node gradient, TCADHatch& hatch)
{
    if (!gradient)
        return;
    hatch.GradientName = ReadAttr(gradient, "name", "LINEAR");
    hatch.GradientAngle = ReadFloatAttr(gradient, "angle", 0.0);
    hatch.GradientShift = ReadFloatAttr(gradient, "shift", 0.0);
    hatch.GradientSingleColor = ReadBoolAttr(gradient, "single", false);
    hatch.GradientTint = ReadFloatAttr(gradient, "tint", 0.0);
    hatch.GradientColor2 = ZNMLToColor(ReadAttr(gradient, "color2", "000000"));
}

// An absent element reads every option at the default it was left out for.
void ReadOptions(pugi::xml_node options, TCADHatch& hatch)
{
    hatch.Associative = ReadBoolAttr(options, "associative", false);
    hatch.DoubleHatch = ReadBoolAttr(options, "double", false);
    hatch.PatternType = ReadIntAttr(options, "patternType", DefaultPatternType);
    hatch.HatchStyle = ReadIntAttr(options, "style", DefaultHatchStyle);
    hatch.SetPatternOrigin({ReadFloatAttr(options, "originX", 0.0), ReadFloatAttr(options, "originY", 0.0), 0.0});
}

std::unique_ptr<THatchPatternDef> ReadPatternDef(pugi::xml_node patternElement)
{
    auto def = std::make_unique<THatchPatternDef>();
    def->Name = ReadAttr(patternElement, "name", "");
    def->Description = ReadAttr(patternElement, "desc", "");
    for (pugi::xml_node lineElement : patternElement.children("PatternLine")) {
        THatchPatternLine line;
        line.Angle = ReadFloatAttr(lineElement, "a", 0.0);
        line.OriginX = ReadFloatAttr(lineElement, "ox", 0.0);
        line.OriginY = ReadFloatAttr(lineElement, "oy", 0.0);
        line.DeltaX = ReadFloatAttr(lineElement, "dx", 0.0);
        line.DeltaY = ReadFloatAttr(lineElement, "dy", 0.0);
        line.Dashes = ZNMLToNumbers(ReadAttr(lineElement, "dashes", ""));
        def->AddLine(line);
    }
    return def;
}

} // namespace

std::string NumbersToZNML(const std::vector<double>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += NumberSeparator;
        // An item that would not read back would move the later ones up.
        text += FormatZNMLFloat(std::isfinite(values[i]) ? values[i] : 0.0);
    }
    return text;
}

std::vector<double> ZNMLToNumbers(std::string_view text)
{
    std::vector<double> values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(NumberSeparator, start);
        if (end == std::string_view::npos)
            end = text.size();
        double value = 0.0;
        if (TryParseZNMLFloat(text.substr(start, end - start), value))
            values.push_back(value);
        start = end + 1;
    }
    return values;
}

void ApplyLibraryPattern(TCADHatch& hatch, const std::string& name, double scale, double angle,
                         int32_t measurement)
{
    hatch.hatchPatternName = name;
    hatch.hatchScale = scale;
    hatch.hatchAngle = angle;
    hatch.LoadPattern(measurement);
}

void WriteHatchPattern(pugi::xml_node element, const TCADHatch& hatch)
{
    const THatchPatternDef* def = hatch.GetPatternDef();
    if (def == nullptr)
        return;
    pugi::xml_node pattern = element.append_child("HatchPattern");
    WriteAttr(pattern, "name", def->Name);
    if (!def->Description.empty())
        WriteAttr(pattern, "desc", def->Description);
    for (const THatchPatternLine& line : def->Lines) {
        pugi::xml_node lineElement = pattern.append_child("PatternLine");
        WriteFloatAttr(lineElement, "a", line.Angle);
        WriteFloatAttr(lineElement, "ox", line.OriginX);
        WriteFloatAttr(lineElement, "oy", line.OriginY);
        WriteFloatAttr(lineElement, "dx", line.DeltaX);
        WriteFloatAttr(lineElement, "dy", line.DeltaY);
        if (!line.Dashes.empty())
            WriteAttr(lineElement, "dashes", NumbersToZNML(line.Dashes));
    }
}

void WriteHatchExtras(pugi::xml_node element, const TCADHatch& hatch)
{
    if (HasNonZeroBulge(hatch))
        WriteAttr(element.append_child("HatchBulges"), "values", NumbersToZNML(hatch.GetBulges()));
    if (hatch.GetIslandCount() > 0)
        WriteIslands(element, hatch);
    if (!hatch.GradientName.empty())
        WriteGradient(element, hatch);
    if (!OptionsAreDefaults(hatch))
        WriteOptions(element, hatch);
}

void ReadHatchExtras(pugi::xml_node element, TCADHatch& hatch)
{
    ReadBulges(FindChildElement(element, "HatchBulges"), hatch);
    ReadIslands(FindChildElement(element, "HatchIslands"), hatch);
    ReadGradient(FindChildElement(element, "HatchGradient"), hatch);
    ReadOptions(FindChildElement(element, "HatchOptions"), hatch);
}

void WriteZNMLHatch(pugi::xml_node element, const TCADHatch& hatch)
{
    WriteAttr(element, "type", "Hatch");
    WriteZNMLPoints(element, hatch, false);
    WriteHatchPattern(element, hatch);
    WriteHatchExtras(element, hatch);
}

std::unique_ptr<TCADHatch> ReadZNMLHatch(pugi::xml_node element, TCADCanvas* canvas)
{
    auto hatch = std::make_unique<TCADHatch>(canvas);
    ReadZNMLPoints(element, *hatch, false);
    ReadHatchExtras(element, *hatch);
    if (const pugi::xml_node pattern = FindChildElement(element, "HatchPattern")) {
        hatch->SetPattern(ReadPatternDef(pattern));
    } else {
        // The fill attributes name the pattern exactly as the common
        // attributes read them afterwards, older spellings included.
        ReadFillAttrs(TMLAttrDOM(element), *hatch);
        ApplyLibraryPattern(*hatch, hatch->hatchPatternName, hatch->hatchScale, hatch->hatchAngle,
                            hatch->GetMeasurement());
    }
    hatch->RecalcBounds();
    return hatch;
}

} // namespace ordax
