#pragma once

#include "core/model/ULinetypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ordax {

// Reads a .lin file, simple and complex linetypes alike. Bad content is
// skipped, a missing file gives an empty list; only an existing file that
// cannot be opened or read throws.
std::unique_ptr<TLinetypeList> LoadLinetypeFile(const std::string& path);

// The .lin parser on its own, over decoded UTF-8 text.
std::unique_ptr<TLinetypeList> ParseLinetypeText(std::string_view text);

// Element type flags that DXF and DWG files keep for complex linetype
// elements: 1 absolute rotation, 2 text, 4 shape, 8 upright text.
enum : int32_t {
    lefAbsoluteRotation = 1,
    lefText = 2,
    lefShape = 4,
    lefUpright = 8,
};

void LinetypeElementFromFlags(TPatternElement& element, int32_t flags);
int32_t LinetypeElementFlags(const TPatternElement& element);

// The sequence DXF and DWG store, where a shape or text rides on the dash or
// gap before it: a zero-length shape or text element that follows a dash of
// non-zero length replaces that dash and takes over its length.
TPatternElementArray MergeEmbeddedElements(const TPatternElementArray& elements);

// The shape number to store for an element: its own number, or for a shape
// known only by name the number of the shape the shape registry finds.
int32_t ElementShapeNumber(const TPatternElement& element);

} // namespace ordax
