#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// One family of parallel lines of a hatch pattern.
struct THatchPatternLine {
    double Angle = 0.0;   // direction of the lines, degrees
    double OriginX = 0.0; // a point on the first line
    double OriginY = 0.0;
    double DeltaX = 0.0;  // shift along the lines from one line to the next
    double DeltaY = 0.0;  // distance across the lines from one line to the next
    std::vector<double> Dashes; // drawn > 0, gap < 0, dot = 0; empty: continuous
};

// A named hatch pattern. A definition without lines is allowed (SOLID).
class THatchPatternDef {
public:
    std::string Name;
    std::string Description;
    std::vector<THatchPatternLine> Lines;

    int32_t Count() const { return static_cast<int32_t>(Lines.size()); }
    void AddLine(const THatchPatternLine& line) { Lines.push_back(line); }

    // A copy turned by angleDeg about the origin and scaled by scale; null
    // for a null source. Hatch entities take their pattern this way, so the
    // loaded definitions are never changed.
    static std::unique_ptr<THatchPatternDef> Transformed(const THatchPatternDef* source, double scale,
                                                         double angleDeg);
    static std::unique_ptr<THatchPatternDef> Clone(const THatchPatternDef* source);
};

// The definitions of one pattern file, in file order; owns them.
class THatchPatternList {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Add(std::unique_ptr<THatchPatternDef> def);
    // Throws Exception for an index outside 0..Count-1.
    THatchPatternDef* GetItem(int32_t index) const;
    // The first definition whose name matches, ignoring ASCII letter case.
    THatchPatternDef* Find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<THatchPatternDef>> FItems;
};

// Reads a .pat file. Bad content is skipped, a missing file gives an empty
// list; only an existing file that cannot be opened or read throws.
std::unique_ptr<THatchPatternList> LoadPatternFile(const std::string& path);

// The .pat parser on its own, over decoded UTF-8 text.
std::unique_ptr<THatchPatternList> ParsePatternText(std::string_view text);

} // namespace ordax
