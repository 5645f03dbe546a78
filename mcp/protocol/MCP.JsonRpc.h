#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ordax {

// JSON values keep their members in the order they were added, so replies are
// written in the documented member order.
using TJsonValue = nlohmann::ordered_json;

enum TJSONRPCMessageKind : int32_t { mkInvalid, mkRequest, mkNotification };

inline constexpr int32_t JsonRpcParseError = -32700;
inline constexpr int32_t JsonRpcInvalidRequest = -32600;
inline constexpr int32_t JsonRpcMethodNotFound = -32601;
inline constexpr int32_t JsonRpcInvalidParams = -32602;
inline constexpr int32_t JsonRpcInternalError = -32603;
inline constexpr int32_t JsonRpcUnsupportedProtocolVersion = -32022;
inline constexpr int32_t JsonRpcResourceNotFound = -32002;

// One parsed message. Id and Params point into Document, which the record owns;
// the record moves but never copies, so they cannot dangle.
struct TJSONRPCMessage {
    TJSONRPCMessageKind Kind = mkInvalid;
    std::string Method;
    const TJsonValue* Id = nullptr;
    const TJsonValue* Params = nullptr;
    std::unique_ptr<TJsonValue> Document;
    int32_t ErrorCode = 0;
    std::string ErrorMessage;
    bool NoReplyOnError = false;
};

// Never raises for bad input: problems are reported through Kind, ErrorCode and ErrorMessage.
TJSONRPCMessage ParseJsonRpcMessage(const std::string& Text);

// The root value of the text, or null when it holds none; invalid JSON raises.
std::unique_ptr<TJsonValue> ParseJsonText(const std::string& Text);

std::string DecodeJsonUnicodeEscapes(const std::string& Text);

void ClearJsonRpcMessage(TJSONRPCMessage& Message);

// The builders copy the id (null when absent) and take over the payload.
std::string JsonRpcResult(const TJsonValue* Id, TJsonValue Result);
std::string JsonRpcNotification(const std::string& Method, std::optional<TJsonValue> Params);
std::string JsonRpcError(const TJsonValue* Id, int32_t Code, const std::string& Message,
                         std::optional<TJsonValue> Data);

} // namespace ordax
