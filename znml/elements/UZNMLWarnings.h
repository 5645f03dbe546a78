#pragma once

// The one line a reader leaves on the standard error stream when it drops
// part of a drawing object it cannot complete, so that nothing is lost in
// silence.

#include <string_view>

namespace ordax {

inline constexpr std::string_view ZNMLWarningPrefix = "WARNING: ";

// Writes the prefix, the sentence and a line break.
void ZNMLWarning(std::string_view sentence);

} // namespace ordax
