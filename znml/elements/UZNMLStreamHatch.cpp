#include "znml/elements/UZNMLStreamHatch.h"

#include "core/text/UHatchPatterns.h"
#include "entities/basic/UCADHatch.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLHatch.h"
#include "znml/elements/UZNMLStreamElement.h"
#include "znml/elements/UZNMLStreamPolylines.h"

#include <functional>
#include <ostream>

namespace ordax {

namespace {

using TChildAttrWriter = std::function<void(TMLAttrSink& sink)>;

// One child line "<Name attrs/>", or its start line "<Name attrs>" when
// lines of its own children follow.
void WriteChildLine(std::ostream& out, std::string_view name, const TChildAttrWriter& writeAttrs, bool opens)
{
    std::string line = "<";
    line += name;
    TMLAttrSinkStreamShortReals sink(line);
    writeAttrs(sink);
    line += opens ? ">" : "/>";
    out << line << ZNMLStreamLineEnd;
}

void WriteClosingLine(std::ostream& out, std::string_view name) { out << "</" << name << '>' << ZNMLStreamLineEnd; }

void StreamWriteIslands(std::ostream& out, const TCADHatch& hatch)
{
    WriteChildLine(out, "HatchIslands", [&](TMLAttrSink& sink) { WriteSinkInt(sink, "mode", hatch.IslandMode); }, true);
    for (int32_t i = 0; i < hatch.GetIslandCount(); ++i) {
        out << "<HatchIsland>" << ZNMLStreamLineEnd;
        for (const TPoint3D& p : hatch.GetIsland(i))
            StreamWritePointChild(out, "V", p);
        WriteClosingLine(out, "HatchIsland");
    }
    WriteClosingLine(out, "HatchIslands");
}

bool Holds(const std::string& line, std::string_view marker) { return line.find(marker) != std::string::npos; }

// Islands of the lines: only those closed by their end line count, an island
// started again before its end starts afresh, and the lists grow only by the
// lines there are.
class TIslandLines {
public:
    void Take(const std::string& line)
    {
        if (Holds(line, "<HatchIsland>")) {
            if (!FOpen)
                FIslands.emplace_back();
            FIslands.back().clear();
            FOpen = true;
        } else if (Holds(line, "</HatchIsland>")) {
            FOpen = false;
        } else if (FOpen && Holds(line, "<V ")) {
            FIslands.back().push_back(
                {LineAttrFloat(line, "x", 0.0), LineAttrFloat(line, "y", 0.0), LineAttrFloat(line, "z", 0.0)});
        }
    }

    void ApplyTo(TCADHatch& hatch)
    {
        if (FOpen)
            FIslands.pop_back();
        if (!FIslands.empty())
            hatch.SetIslands(FIslands);
    }

private:
    std::vector<TPoint3DArray> FIslands;
    bool FOpen = false;
};

std::unique_ptr<THatchPatternDef> StreamReadPatternDef(const std::vector<std::string>& lines)
{
    std::unique_ptr<THatchPatternDef> def;
    for (const std::string& line : lines) {
        if (Holds(line, "<HatchPattern"))
            def = NewPatternDef(TMLAttrStream(line));
        else if (def && Holds(line, "<PatternLine"))
            def->AddLine(ReadPatternLine(TMLAttrStream(line)));
    }
    return def;
}

} // namespace

void StreamWriteHatchPattern(std::ostream& out, const TCADHatch& hatch)
{
    const THatchPatternDef* def = hatch.GetPatternDef();
    if (def == nullptr)
        return;
    WriteChildLine(out, "HatchPattern", [&](TMLAttrSink& sink) { WritePatternHeadAttrs(sink, *def); }, true);
    for (const THatchPatternLine& patternLine : def->Lines)
        WriteChildLine(out, "PatternLine", [&](TMLAttrSink& sink) { WritePatternLineAttrs(sink, patternLine); }, false);
    WriteClosingLine(out, "HatchPattern");
}

void StreamWriteHatchExtras(std::ostream& out, const TCADHatch& hatch)
{
    if (HatchHasBulges(hatch))
        WriteChildLine(out, "HatchBulges", [&](TMLAttrSink& sink) { WriteBulgeAttrs(sink, hatch); }, false);
    if (hatch.GetIslandCount() > 0)
        StreamWriteIslands(out, hatch);
    if (!hatch.GradientName.empty())
        WriteChildLine(out, "HatchGradient", [&](TMLAttrSink& sink) { WriteGradientAttrs(sink, hatch); }, false);
    if (!HatchOptionsAreDefaults(hatch))
        WriteChildLine(out, "HatchOptions", [&](TMLAttrSink& sink) { WriteOptionsAttrs(sink, hatch); }, false);
}

void StreamWriteHatch(std::ostream& out, TCADHatch& hatch)
{
    StreamWriteEntity(
        out, "Hatch", hatch, [](TMLAttrSink&) {},
        [&](std::ostream& o) {
            StreamWritePointList(o, hatch, false);
            StreamWriteHatchPattern(o, hatch);
            StreamWriteHatchExtras(o, hatch);
        });
}

void StreamReadHatchExtras(const std::vector<std::string>& lines, TCADHatch& hatch)
{
    TIslandLines islands;
    std::string options;
    for (const std::string& line : lines) {
        if (Holds(line, "<HatchIslands"))
            ReadIslandMode(TMLAttrStream(line), hatch);
        else if (Holds(line, "<HatchBulges"))
            ReadBulgeAttrs(TMLAttrStream(line), hatch);
        else if (Holds(line, "<HatchGradient"))
            ReadGradientAttrs(TMLAttrStream(line), hatch);
        else if (Holds(line, "<HatchOptions"))
            options = line;
        else
            islands.Take(line);
    }
    islands.ApplyTo(hatch);
    // Without the line every option reads at the default it was left out for.
    ReadOptionsAttrs(TMLAttrStream(options), hatch);
}

std::unique_ptr<TCADHatch> StreamReadHatch(const TAttrCache& head, const std::vector<std::string>& lines,
                                           TCADCanvas* canvas)
{
    auto hatch = std::make_unique<TCADHatch>(canvas);
    StreamReadPointList(lines, *hatch, false);
    StreamReadHatchExtras(lines, *hatch);
    FinishHatchPattern(*hatch, StreamReadPatternDef(lines), TMLAttrCacheSource(head));
    return hatch;
}

} // namespace ordax
