#pragma once

#include "core/model/UGeometry.h"
#include "core/model/UTextCompare.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// Written "dash", "shape" and "text" in files.
enum TPatternElementKind : int32_t { pekDash, pekShape, pekText };

// One element of a linetype pattern.
struct TPatternElement {
    TPatternElementKind kind = pekDash;
    double len = 0.0;   // along the curve: dash > 0, gap < 0, dot = 0
    double scale = 0.0; // shape or text scale
    double rot = 0.0;   // degrees
    bool absRot = false; // rot is absolute, not relative to the curve
    double ox = 0.0;    // offset along the curve
    double oy = 0.0;    // offset across the curve
    std::string shapeName;
    int32_t shapeNumber = 0;
    std::string shapeFile;
    std::string text;
    std::string style; // text style name
    bool upright = false;
};

using TPatternElementArray = std::vector<TPatternElement>;

// A named linetype. The dash lengths and pattern length are derived from the
// elements and rebuilt whenever the elements are set.
class TLinetypeEntry {
public:
    TLinetypeEntry(const std::string& name, const std::string& desc, const TPatternElementArray& elements,
                   bool builtIn);
    // The dash view points into the entry's own storage: copy an entry by
    // constructing a new one from its elements.
    TLinetypeEntry(const TLinetypeEntry&) = delete;
    TLinetypeEntry& operator=(const TLinetypeEntry&) = delete;

    // One dash element per length.
    static std::unique_ptr<TLinetypeEntry> CreateFromDashes(const std::string& name, const std::string& desc,
                                                            const std::vector<double>& dashLengths, bool builtIn);

    void SetElements(const TPatternElementArray& elements);
    TPatternElementArray GetElements() const { return FElements; }
    // The elements without a copy, for walking the pattern while it is drawn.
    const TPatternElementArray& Elements() const { return FElements; }
    // The dash lengths alone; valid until the elements are next set.
    TDashView GetPatternInfo() const { return FDashView; }
    const std::vector<double>& Dashes() const { return FDashes; }
    // Sum of the absolute lengths of every element, shapes and texts included.
    double PatternLength() const { return FPatternLength; }
    // Shapes or texts in the pattern: drawn by the pattern walker.
    bool IsComplex() const;

    std::string name;
    std::string desc;
    // Only the "Continuous" entry the program puts into every drawing; never
    // written to drawing files nor purged.
    bool IsBuiltIn = false;

private:
    void RecalcPattern();

    TPatternElementArray FElements;
    std::vector<double> FDashes;
    TDashView FDashView;
    double FPatternLength = 0.0;
};

// A drawing's (or a linetype file's) linetypes, owned, with an index that
// finds them by name whatever the ASCII letter case. When two entries share a
// name, the index refers to the one added last.
class TLinetypeList {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TLinetypeEntry* Items(int32_t index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    int32_t IndexOf(const TLinetypeEntry* entry) const;

    // Appends and returns the position; a null entry is refused with -1.
    int32_t AddEntry(std::unique_ptr<TLinetypeEntry> entry);
    TLinetypeEntry* FindByName(std::string_view name) const;
    // Frees the entry and drops its name from the index. Throws Exception for
    // an index outside the list.
    void Delete(int32_t index);
    void Clear();
    // False when the entry is not in the list or another entry has the name.
    bool Rename(TLinetypeEntry* entry, const std::string& newName);
    void RebuildIndex();

private:
    std::vector<std::unique_ptr<TLinetypeEntry>> FItems;
    std::map<std::string, TLinetypeEntry*, TAsciiCaseLess> FNameIndex;
};

} // namespace ordax
