#pragma once

// The line framing of the stdio transport: one JSON-RPC message a line.
// Lines come from another program and may be of any length, so a line is
// held only up to a fixed limit; a longer one is read past and answered with
// an error, and the line after it is read as usual.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace ordax {

// The longest request line taken, in bytes (without its line end).
inline constexpr size_t MaxJsonRpcLineBytes = size_t(64) << 20;

enum TJsonRpcLineStatus : int32_t { lsLine, lsTooLong, lsEnd };

// The next line of in without its "\n": lsLine with the line (also a last
// line without a line end), lsTooLong with an empty line when it runs past
// limit bytes (the rest of it is read past without being kept), lsEnd when
// in has no more lines. The line's buffer is sized once to the limit and
// never grows beyond it.
TJsonRpcLineStatus ReadJsonRpcLine(std::istream& in, std::string& line, size_t limit = MaxJsonRpcLineBytes);

// The error reply to a line longer than limit: "Invalid Request" (-32600)
// with a null id, since the line's own id was never read.
std::string JsonRpcLineTooLongError(size_t limit);

// Reads in line by line until it ends and writes one reply a line to out:
// handle's reply to each line (nothing, as for a notification, writes
// nothing), the error of JsonRpcLineTooLongError to an overlong line.
void ServeJsonRpcLines(std::istream& in, std::ostream& out,
                       const std::function<std::optional<std::string>(const std::string& line)>& handle,
                       size_t limit = MaxJsonRpcLineBytes);

} // namespace ordax
