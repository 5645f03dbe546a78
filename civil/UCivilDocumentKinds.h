#pragma once

// The civil classes in the document index: their kinds are registered with
// the index, and these find them by their civil names as their own classes.

#include <string_view>

namespace ordax {

class TAECC_ALIGNMENT;
class TAECC_CORRIDOR;
class TAECC_GRADING;
class TAECC_SURFACE;
class TDocumentIndex;

// By civil name; null for an empty name or a miss. Of two objects with one
// name the later in drawing order is found.
TAECC_SURFACE* FindSurfaceByName(TDocumentIndex& index, std::string_view name);
TAECC_ALIGNMENT* FindAlignmentByName(TDocumentIndex& index, std::string_view name);
TAECC_CORRIDOR* FindCorridorByName(TDocumentIndex& index, std::string_view name);
TAECC_GRADING* FindGradingByName(TDocumentIndex& index, std::string_view name);
// The first corridor whose baseline alignment name equals the name (ASCII
// case ignored); null for an empty name or a miss.
TAECC_CORRIDOR* FindCorridorByAlignment(TDocumentIndex& index, std::string_view name);

} // namespace ordax
