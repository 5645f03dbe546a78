// The stdio MCP bridge to the running CAD program. Until the bridge exists it
// answers each request with a JSON-RPC error saying so.
#include "mcp/protocol/MCP.JsonRpc.h"

#include <iostream>
#include <string>

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        ordax::TJSONRPCMessage message = ordax::ParseJsonRpcMessage(line);
        if (message.Kind == ordax::mkInvalid) {
            if (!message.NoReplyOnError)
                std::cout << ordax::JsonRpcError(message.Id, message.ErrorCode, message.ErrorMessage, std::nullopt) << std::endl;
        } else if (message.Kind == ordax::mkRequest) {
            std::cout << ordax::JsonRpcError(message.Id, ordax::JsonRpcMethodNotFound, "Method not found: " + message.Method, std::nullopt) << std::endl;
        }
    }
    return 0;
}
