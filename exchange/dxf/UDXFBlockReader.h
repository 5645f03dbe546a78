#pragma once

// The input side of the DXF tokenizers: the file in large blocks, so that
// lines and values are found with memchr and handed on as views into the
// buffer instead of being copied byte by byte from the stream.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace ordax {

class TDXFBlockReader {
public:
    static constexpr size_t BlockSize = 1 << 20;

    // Reads from the stream's current position on; the stream is not owned.
    explicit TDXFBlockReader(std::istream& stream);

    // The unread bytes; valid until the next ReadMore or Require.
    const char* Data() const { return FBuffer.data() + FPos; }
    size_t Available() const { return FLen - FPos; }
    void Consume(size_t count) { FPos += count; }

    // Appends the next block of the stream behind the unread bytes, which
    // keep their offsets from Data(). False once the stream is exhausted.
    // The buffer grows only when the unread bytes fill it, so it never holds
    // more than twice what the file itself holds.
    bool ReadMore();
    // At least `count` unread bytes unless the stream ends first; returns
    // how many there are.
    size_t Require(size_t count);

    // Offset in the stream of the next unread byte.
    int64_t Position() const { return FStart + static_cast<int64_t>(FPos); }
    bool Exhausted() { return Require(1) == 0; }

private:
    std::istream* FStream;
    std::vector<char> FBuffer;
    size_t FPos = 0;
    size_t FLen = 0;
    int64_t FStart = 0; // stream offset of FBuffer[0]
    bool FEof = false;
};

} // namespace ordax
