// The stdio MCP bridge to the running CAD program. Until the bridge exists it
// answers each request with a JSON-RPC error saying so.
#include "mcp/protocol/MCP.JsonRpc.h"
#include "mcp/protocol/MCP.StdioLines.h"
#include "platform/SystemFolders.h"

#include <filesystem>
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
    // The CAD program keeps the port and token of its MCP endpoint in its
    // settings file; where that is looked for is told on the error stream.
    const std::string settings = ordax::UserSettingsFile();
    std::error_code error;
    std::cerr << (std::filesystem::is_regular_file(settings, error) ? "ordax-mcp: settings file: "
                                                                     : "ordax-mcp: no settings file at ")
              << settings << '\n';
    ordax::ServeJsonRpcLines(std::cin, std::cout, Answer);
    return 0;
}
