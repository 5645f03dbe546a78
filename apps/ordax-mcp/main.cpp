// The stdio MCP bridge to the running CAD program. Until the bridge exists it
// answers each request with a JSON-RPC error saying so.
#include "mcp/protocol/MCP.JsonRpc.h"
#include "mcp/protocol/MCP.StdioLines.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Answer(const std::string& line)
{
    const ordax::TJSONRPCMessage message = ordax::ParseJsonRpcMessage(line);
    if (message.Kind == ordax::mkInvalid && !message.NoReplyOnError)
        return ordax::JsonRpcError(message.Id, message.ErrorCode, message.ErrorMessage, std::nullopt);
    if (message.Kind == ordax::mkRequest)
        return ordax::JsonRpcError(message.Id, ordax::JsonRpcMethodNotFound, "Method not found: " + message.Method,
                                   std::nullopt);
    return std::nullopt;
}

} // namespace

int main()
{
    // The standard streams buffer on their own, so that long lines are read
    // in blocks rather than a character at a time.
    std::ios::sync_with_stdio(false);
    ordax::ServeJsonRpcLines(std::cin, std::cout, Answer);
    return 0;
}
