#pragma once

// The one line a reader leaves on the standard error stream when it drops
// part of a drawing object it cannot complete, so that nothing is lost in
// silence.

#include <string>
#include <string_view>

namespace ordax {

inline constexpr std::string_view ZNMLWarningPrefix = "WARNING: ";

// Writes the prefix, the sentence and a line break; while a capture is open
// on the calling thread, appends them to the capture instead.
void ZNMLWarning(std::string_view sentence);

// Keeps the warnings of the calling thread while it lives, so that objects
// read on several threads report in the order of the drawing, not in the
// order the threads reached them. Captures on one thread do not nest.
class TZNMLWarningCapture {
public:
    explicit TZNMLWarningCapture(std::string& into);
    ~TZNMLWarningCapture();
    TZNMLWarningCapture(const TZNMLWarningCapture&) = delete;
    TZNMLWarningCapture& operator=(const TZNMLWarningCapture&) = delete;
};

// Writes warnings kept by a capture.
void WriteZNMLWarnings(std::string_view captured);

} // namespace ordax
