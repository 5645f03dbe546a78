#include "znml/elements/UZNMLHatch.h"

#include "core/text/UHatchPatterns.h"
#include "entities/basic/UCADHatch.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLEntityBase.h"
#include "znml/elements/UZNMLValues.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ordax {

namespace {

constexpr char NumberSeparator = ',';
constexpr int32_t DefaultPatternType = 1;
constexpr int32_t DefaultHatchStyle = 1;
constexpr int32_t HighestIslandMode = 2;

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

void ReadIslands(pugi::xml_node islandsElement, TCADHatch& hatch)
{
    if (!islandsElement)
        return;
    ReadIslandMode(TMLAttrDOM(islandsElement), hatch);
    std::vector<TPoint3DArray> loops;
    for (pugi::xml_node island : islandsElement.children("HatchIsland")) {
        TPoint3DArray& loop = loops.emplace_back();
        for (pugi::xml_node v : island.children("V"))
            loop.push_back(ReadPointAttrs(v));
    }
    hatch.SetIslands(loops);
}

// An absent element reads as a source without attributes.
void ReadChild(pugi::xml_node element, const char* name, const std::function<void(const TMLAttrSource&)>& read)
{
    if (const pugi::xml_node child = FindChildElement(element, name))
        read(TMLAttrDOM(child));
}

std::unique_ptr<THatchPatternDef> ReadPatternDef(pugi::xml_node patternElement)
{
    auto def = NewPatternDef(TMLAttrDOM(patternElement));
    for (pugi::xml_node lineElement : patternElement.children("PatternLine"))
        def->AddLine(ReadPatternLine(TMLAttrDOM(lineElement)));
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

bool HatchHasBulges(const TCADHatch& hatch)
{
    const THatchBulgeArray bulges = hatch.GetBulges();
    return std::any_of(bulges.begin(), bulges.end(), [](double b) { return b != 0.0; });
}

bool HatchOptionsAreDefaults(const TCADHatch& hatch)
{
    const TPoint3D& origin = hatch.GetPatternOrigin();
    return !hatch.Associative && !hatch.DoubleHatch && hatch.PatternType == DefaultPatternType &&
           hatch.HatchStyle == DefaultHatchStyle && origin.x == 0.0 && origin.y == 0.0;
}

void WritePatternHeadAttrs(TMLAttrSink& sink, const THatchPatternDef& def)
{
    sink.Text("name", def.Name);
    if (!def.Description.empty())
        sink.Text("desc", def.Description);
}

void WritePatternLineAttrs(TMLAttrSink& sink, const THatchPatternLine& line)
{
    sink.Real("a", line.Angle);
    sink.Real("ox", line.OriginX);
    sink.Real("oy", line.OriginY);
    sink.Real("dx", line.DeltaX);
    sink.Real("dy", line.DeltaY);
    if (!line.Dashes.empty())
        sink.Text("dashes", NumbersToZNML(line.Dashes));
}

void WriteBulgeAttrs(TMLAttrSink& sink, const TCADHatch& hatch) { sink.Text("values", NumbersToZNML(hatch.GetBulges())); }

void WriteGradientAttrs(TMLAttrSink& sink, const TCADHatch& hatch)
{
    sink.Text("name", hatch.GradientName);
    sink.Real("angle", hatch.GradientAngle);
    sink.Real("shift", hatch.GradientShift);
    WriteSinkBool(sink, "single", hatch.GradientSingleColor);
    sink.Real("tint", hatch.GradientTint);
    sink.Text("color2", ColorToZNML(hatch.GradientColor2));
}

void WriteOptionsAttrs(TMLAttrSink& sink, const TCADHatch& hatch)
{
    WriteSinkBool(sink, "associative", hatch.Associative);
    WriteSinkBool(sink, "double", hatch.DoubleHatch);
    WriteSinkInt(sink, "patternType", hatch.PatternType);
    WriteSinkInt(sink, "style", hatch.HatchStyle);
    sink.Real("originX", hatch.GetPatternOrigin().x);
    sink.Real("originY", hatch.GetPatternOrigin().y);
}

std::unique_ptr<THatchPatternDef> NewPatternDef(const TMLAttrSource& source)
{
    auto def = std::make_unique<THatchPatternDef>();
    def->Name = source.GetAttr("name", "");
    def->Description = source.GetAttr("desc", "");
    return def;
}

THatchPatternLine ReadPatternLine(const TMLAttrSource& source)
{
    THatchPatternLine line;
    line.Angle = ReadSourceFloat(source, "a", 0.0);
    line.OriginX = ReadSourceFloat(source, "ox", 0.0);
    line.OriginY = ReadSourceFloat(source, "oy", 0.0);
    line.DeltaX = ReadSourceFloat(source, "dx", 0.0);
    line.DeltaY = ReadSourceFloat(source, "dy", 0.0);
    line.Dashes = ZNMLToNumbers(source.GetAttr("dashes", ""));
    return line;
}

void ReadBulgeAttrs(const TMLAttrSource& source, TCADHatch& hatch)
{
    const std::vector<double> values = ZNMLToNumbers(source.GetAttr("values", ""));
    hatch.SetBulgeCount(hatch.PointCount());
    const int32_t given = static_cast<int32_t>(std::min<size_t>(values.size(), static_cast<size_t>(hatch.PointCount())));
    for (int32_t i = 0; i < given; ++i)
        hatch.SetBulge(i, values[static_cast<size_t>(i)]);
}

void ReadIslandMode(const TMLAttrSource& source, TCADHatch& hatch)
{
    hatch.IslandMode = std::clamp(ReadSourceInt(source, "mode", 0), 0, HighestIslandMode);
}

void ReadGradientAttrs(const TMLAttrSource& source, TCADHatch& hatch)
{
    hatch.GradientName = source.GetAttr("name", "LINEAR");
    hatch.GradientAngle = ReadSourceFloat(source, "angle", 0.0);
    hatch.GradientShift = ReadSourceFloat(source, "shift", 0.0);
    hatch.GradientSingleColor = ReadSourceBool(source, "single", false);
    hatch.GradientTint = ReadSourceFloat(source, "tint", 0.0);
    hatch.GradientColor2 = ZNMLToColor(source.GetAttr("color2", "000000"));
}

void ReadOptionsAttrs(const TMLAttrSource& source, TCADHatch& hatch)
{
    hatch.Associative = ReadSourceBool(source, "associative", false);
    hatch.DoubleHatch = ReadSourceBool(source, "double", false);
    hatch.PatternType = ReadSourceInt(source, "patternType", DefaultPatternType);
    hatch.HatchStyle = ReadSourceInt(source, "style", DefaultHatchStyle);
    hatch.SetPatternOrigin({ReadSourceFloat(source, "originX", 0.0), ReadSourceFloat(source, "originY", 0.0), 0.0});
}

void FinishHatchPattern(TCADHatch& hatch, std::unique_ptr<THatchPatternDef> saved, const TMLAttrSource& head)
{
    if (saved) {
        hatch.SetPattern(std::move(saved));
    } else {
        // The fill attributes name the pattern exactly as the common
        // attributes read them afterwards, older spellings included.
        ReadFillAttrs(head, hatch);
        ApplyLibraryPattern(hatch, hatch.hatchPatternName, hatch.hatchScale, hatch.hatchAngle, hatch.GetMeasurement());
    }
    hatch.RecalcBounds();
}

void WriteHatchPattern(pugi::xml_node element, const TCADHatch& hatch)
{
    const THatchPatternDef* def = hatch.GetPatternDef();
    if (def == nullptr)
        return;
    pugi::xml_node pattern = element.append_child("HatchPattern");
    TMLAttrSinkDOM patternSink(pattern);
    WritePatternHeadAttrs(patternSink, *def);
    for (const THatchPatternLine& line : def->Lines) {
        TMLAttrSinkDOM lineSink(pattern.append_child("PatternLine"));
        WritePatternLineAttrs(lineSink, line);
    }
}

void WriteHatchExtras(pugi::xml_node element, const TCADHatch& hatch)
{
    if (HatchHasBulges(hatch)) {
        TMLAttrSinkDOM sink(element.append_child("HatchBulges"));
        WriteBulgeAttrs(sink, hatch);
    }
    if (hatch.GetIslandCount() > 0)
        WriteIslands(element, hatch);
    if (!hatch.GradientName.empty()) {
        TMLAttrSinkDOM sink(element.append_child("HatchGradient"));
        WriteGradientAttrs(sink, hatch);
    }
    if (!HatchOptionsAreDefaults(hatch)) {
        TMLAttrSinkDOM sink(element.append_child("HatchOptions"));
        WriteOptionsAttrs(sink, hatch);
    }
}

void ReadHatchExtras(pugi::xml_node element, TCADHatch& hatch)
{
    ReadChild(element, "HatchBulges", [&](const TMLAttrSource& source) { ReadBulgeAttrs(source, hatch); });
    ReadIslands(FindChildElement(element, "HatchIslands"), hatch);
    ReadChild(element, "HatchGradient", [&](const TMLAttrSource& source) { ReadGradientAttrs(source, hatch); });
    // An absent element reads every option at the default it was left out for.
    ReadOptionsAttrs(TMLAttrDOM(FindChildElement(element, "HatchOptions")), hatch);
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
    const pugi::xml_node pattern = FindChildElement(element, "HatchPattern");
    FinishHatchPattern(*hatch, pattern ? ReadPatternDef(pattern) : nullptr, TMLAttrDOM(element));
    return hatch;
}

} // namespace ordax
