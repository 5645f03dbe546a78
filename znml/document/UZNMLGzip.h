#pragma once

// The compressed container of native drawings (one gzip member) and the
// cutting of a document's text into lines, which plain and compressed files
// share so that both split alike at CR LF, LF or CR.

#include "platform/Exception.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class EZNMLReadError : public Exception {
public:
    using Exception::Exception;
};

// Appends the lines of a text that arrives in pieces; a line ends at CR LF,
// LF or CR. A last line without a break is kept when it is not empty. A
// large piece is cut at line feeds and its parts are split on several
// threads.
class TZNMLLineSplitter {
public:
    explicit TZNMLLineSplitter(std::vector<std::string>& lines) : FLines(lines) {}
    void Feed(std::string_view bytes);
    void Finish();

private:
    std::vector<std::string>& FLines;
    std::string FLine;
    bool FAfterCR = false;

    void FeedInOrder(std::string_view bytes);
    // Bytes that end with a line feed, split while no line is pending.
    void FeedWholeLines(std::string_view bytes);
};

// Deflates into one gzip member at the default level; every piece of
// compressed output goes to the sink as it is made.
class TGzipDeflater {
public:
    using TSink = std::function<void(std::string_view)>;
    explicit TGzipDeflater(TSink sink);
    ~TGzipDeflater();
    TGzipDeflater(const TGzipDeflater&) = delete;
    TGzipDeflater& operator=(const TGzipDeflater&) = delete;

    void Write(std::string_view bytes);
    // Writes the rest and the trailer (CRC-32 and size).
    void Finish();

private:
    struct TState;
    std::unique_ptr<TState> FState;
    TSink FSink;

    void Pump(int flush);
};

// Compresses one file into another; the target is replaced only by a
// complete file (a failure leaves it as it was and no temporary file).
// Raises Exception with a whole sentence.
void GzipFileToFile(const std::string& sourceName, const std::string& targetName);

// At least two bytes and the gzip magic 1F 8B; raises EZNMLReadError when
// the file cannot be opened.
bool IsGzipFile(const std::string& fileName);
// The size stored in the last four bytes (the text's length modulo 2^32),
// or -1 for a file shorter than 18 bytes.
int64_t GzipStoredSize(const std::string& fileName);

// No drawing text is larger; what expands beyond it is refused.
inline constexpr int64_t ZNMLMaxTextBytes = int64_t(8) << 30;

struct TGzipReadResult {
    int64_t Bytes = 0;  // the text bytes obtained
    std::string Damage; // empty when the member was complete and sound
};

// Replaces the lines by those of the decompressed text. Data after damage
// (a bad block, a bad check sum, a cut) is not decompressed; the bytes
// before it are kept and the damage named. Raises EZNMLReadError when the
// file cannot be read or the text would exceed maxBytes.
TGzipReadResult ReadGzipLines(const std::string& fileName, std::vector<std::string>& lines,
                              int64_t maxBytes = ZNMLMaxTextBytes);
// Replaces the lines by those of a plain file.
void ReadPlainLines(const std::string& fileName, std::vector<std::string>& lines);

} // namespace ordax
