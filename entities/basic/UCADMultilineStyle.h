#pragma once

// Multiline styles: which parallel lines (elements) a multiline draws along
// its vertex chain, at what offsets, colours and linetypes, whether the band
// is filled and how its ends and inner vertices are closed. A drawing keeps
// its styles in one TMultilineStyleLibrary; multilines name their style and
// keep their own copy of its data. Also the style's MLINESTYLE object record
// of the DXF output.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TDXFWriter;

// fillColor of a style whose band is not filled.
inline constexpr int32_t MultilineNoFill = 0x1FFFFFFF;
// The class value of multiline style handles (StableNameHandle).
inline constexpr uint32_t MultilineStyleHandleClass = 0x10000000;

// One line of a style or of a multiline.
struct TMultilineElement {
    double offset = 0.0;       // from the reference line, left of the direction of travel positive
    int32_t color = 0;         // ByLayer, 0x2000000 the multiline's own colour, or RGB
    TLineType lineType = ltByLayer;
    std::string ltName;        // precedes lineType when set; "BYBLOCK" the multiline's own linetype
};

// How one end of the band is closed.
struct TMultilineCap {
    bool Line = true;          // straight across all elements
    bool OuterArc = false;     // half-circle joining the outermost two elements
    bool InnerArcs = false;    // half-circles joining the inner pairs
    double Angle = 90.0;       // degrees to the direction of travel
};

class TMultilineStyle {
public:
    explicit TMultilineStyle(const std::string& styleName);

    std::string name;          // compared without regard to ASCII case
    std::string description;
    std::vector<TMultilineElement> Elements;
    int32_t fillColor = MultilineNoFill;
    bool showJoints = false;   // a line across all elements at every inner vertex
    TMultilineCap StartCap;
    TMultilineCap EndCap;

    // Two elements at +0.5 and -0.5, ByLayer colour and linetype.
    void SetDefaultElements();
    std::unique_ptr<TMultilineStyle> Clone() const;
    void CopyElementsFrom(const TMultilineStyle& other);
    int32_t GetElementCount() const { return static_cast<int32_t>(Elements.size()); }
    void AddElement(const TMultilineElement& element) { Elements.push_back(element); }
    // Nothing outside the elements.
    void SetElement(int32_t index, const TMultilineElement& element);
    // The all-zero element outside the elements.
    TMultilineElement GetElement(int32_t index) const;
    void ClearElements() { Elements.clear(); }
};

// The drawing's styles, owned. Names need not be unique; Find returns the
// first match.
class TMultilineStyleLibrary {
public:
    TMultilineStyleLibrary() = default;
    TMultilineStyleLibrary(const TMultilineStyleLibrary&) = delete;
    TMultilineStyleLibrary& operator=(const TMultilineStyleLibrary&) = delete;

    // The position of the added style.
    int32_t Add(std::unique_ptr<TMultilineStyle> style);
    // Frees the last style of that name; "Standard" is never deleted.
    void DeleteStyle(std::string_view styleName);
    // Null when no style has the name (ASCII case ignored).
    TMultilineStyle* Find(std::string_view styleName) const;
    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    // Null outside the list.
    TMultilineStyle* GetStyle(int32_t index) const;
    void Clear() { FStyles.clear(); }
    std::unique_ptr<TMultilineStyleLibrary> Clone() const;
    // Replaces the styles by copies of the other's.
    void Assign(const TMultilineStyleLibrary& other);
    // Appends "Standard", "Wall", "Road", "Double_Line" and "Triple_Line".
    void AddDefaultStyles();

private:
    std::vector<std::unique_ptr<TMultilineStyle>> FStyles;
};

// The name as DXF writes it: trimmed of blanks and control characters, each
// space turned into "_", "Standard" when nothing is left.
std::string SanitizeStyleName(std::string_view styleName);
// The DXF handle of a style, the same from one export to the next.
std::string StyleHandle(std::string_view styleName);
// The DXF colour number: 256 for ByLayer and no fill, 0 for ByBlock, else
// the nearest ACI colour.
int32_t DxfColorNumber(int32_t color);
// The MLINESTYLE object of a style, owned by the object with ownerHandle.
void WriteDXFStyle(TDXFWriter& writer, const TMultilineStyle& style, const std::string& ownerHandle);

} // namespace ordax
