#pragma once

// A read-only reader of the compound files that carry embedded OLE objects:
// the sector tables, the directory and the streams by name. Every read is
// bounded by the data it is given: values beyond the end read as 0, a chain
// that loops or runs past a stream's size ends there, and nothing it reads
// sizes more memory than the data holds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ordax {

using TOleBytes = std::vector<uint8_t>;

// Little-endian values inside a byte range; 0 where they pass its end.
uint16_t OleUInt16(std::span<const uint8_t> data, size_t at);
uint32_t OleUInt32(std::span<const uint8_t> data, size_t at);
double OleDouble(std::span<const uint8_t> data, size_t at);
// The bytes from `at` on, at most `count` of them, cut at the end.
std::span<const uint8_t> OleBytesAt(std::span<const uint8_t> data, size_t at, size_t count);

// Where the compound-file signature D0 CF 11 E0 A1 B1 1A E1 starts; -1 when
// the data holds none.
int64_t FindCompoundFileSignature(std::span<const uint8_t> data);

// The stream of that name (letter case ignored, ASCII names) of the compound
// file that starts at byte 0 of `data`; false when the file cannot be
// opened, no stream has that name or its sectors hold fewer bytes than its
// stated size.
bool ReadCompoundStream(std::span<const uint8_t> data, std::u16string_view name, TOleBytes& stream);

} // namespace ordax
