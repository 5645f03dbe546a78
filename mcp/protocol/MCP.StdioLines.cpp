#include "mcp/protocol/MCP.StdioLines.h"

#include "mcp/protocol/MCP.JsonRpc.h"

#include <istream>
#include <ostream>
#include <streambuf>

namespace ordax {

TJsonRpcLineStatus ReadJsonRpcLine(std::istream& in, std::string& line, size_t limit)
{
    line.clear();
    // Sized once, so that a long line costs no copies while it grows; the
    // memory is touched only as far as the line reaches.
    if (line.capacity() < limit)
        line.reserve(limit);
    std::streambuf* const buffer = in.rdbuf();
    if (buffer == nullptr)
        return lsEnd;
    bool tooLong = false;
    for (;;) {
        const auto c = buffer->sbumpc();
        if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
            in.setstate(std::ios::eofbit);
            if (tooLong)
                return lsTooLong;
            return line.empty() ? lsEnd : lsLine;
        }
        const char ch = std::streambuf::traits_type::to_char_type(c);
        if (ch == '\n')
            return tooLong ? lsTooLong : lsLine;
        if (tooLong)
            continue;
        if (line.size() == limit) {
            tooLong = true;
            line.clear();
            continue;
        }
        line.push_back(ch);
    }
}

std::string JsonRpcLineTooLongError(size_t limit)
{
    return JsonRpcError(nullptr, JsonRpcInvalidRequest,
                        "Invalid request: the message is longer than the limit of " + std::to_string(limit) +
                            " bytes and was skipped.",
                        std::nullopt);
}

void ServeJsonRpcLines(std::istream& in, std::ostream& out,
                       const std::function<std::optional<std::string>(const std::string& line)>& handle, size_t limit)
{
    std::string line;
    for (TJsonRpcLineStatus status = ReadJsonRpcLine(in, line, limit); status != lsEnd;
         status = ReadJsonRpcLine(in, line, limit)) {
        const std::optional<std::string> reply =
            status == lsTooLong ? std::optional<std::string>(JsonRpcLineTooLongError(limit)) : handle(line);
        if (reply)
            out << *reply << std::endl;
    }
}

} // namespace ordax
