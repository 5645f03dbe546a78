#include "mcp/protocol/MCP.JsonRpc.h"

#include <algorithm>
#include <cctype>

namespace ordax {

static int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code point of the four hexadecimal digits at Text[At], or -1.
static int FourHexDigits(const std::string& Text, size_t At)
{
    if (At + 4 > Text.size()) return -1;
    int value = 0;
    for (size_t i = At; i < At + 4; ++i) {
        const int digit = HexDigitValue(Text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

std::string DecodeJsonUnicodeEscapes(const std::string& Text)
{
    std::string out;
    out.reserve(Text.size());
    bool inString = false;
    size_t i = 0;
    while (i < Text.size()) {
        const char c = Text[i];
        if (c == '"') {
            out += c;
            inString = !inString;
            ++i;
        } else if (!inString || c != '\\') {
            out += c;
            ++i;
        } else if (i + 1 >= Text.size()) {
            out += c;
            ++i;
        } else if (Text[i + 1] != 'u') {
            out.append(Text, i, 2);
            i += 2;
        } else {
            const int code = FourHexDigits(Text, i + 2);
            if (code < 0) {
                out += c;
                ++i;
            } else if (code < 128 || (code >= 0xD800 && code <= 0xDFFF)) {
                out.append(Text, i, 6);
                i += 6;
            } else {
                if (code < 2048) {
                    out += char(0xC0 + (code >> 6));
                } else {
                    out += char(0xE0 + (code >> 12));
                    out += char(0x80 + ((code >> 6) & 63));
                }
                out += char(0x80 + (code & 63));
                i += 6;
            }
        }
    }
    return out;
}

std::unique_ptr<TJsonValue> ParseJsonText(const std::string& Text)
{
    const std::string decoded = DecodeJsonUnicodeEscapes(Text);
    if (std::all_of(decoded.begin(), decoded.end(), [](unsigned char c) { return std::isspace(c); }))
        return nullptr;
    return std::make_unique<TJsonValue>(TJsonValue::parse(decoded));
}

void ClearJsonRpcMessage(TJSONRPCMessage& Message)
{
    Message.Document.reset();
    Message.Id = nullptr;
    Message.Params = nullptr;
    Message.Kind = mkInvalid;
    Message.NoReplyOnError = false;
}

static TJSONRPCMessage Invalid(TJSONRPCMessage message, int32_t code, const std::string& text)
{
    message.Kind = mkInvalid;
    message.ErrorCode = code;
    message.ErrorMessage = text;
    return message;
}

TJSONRPCMessage ParseJsonRpcMessage(const std::string& Text)
{
    TJSONRPCMessage message;
    try {
        message.Document = ParseJsonText(Text);
    } catch (const std::exception& e) {
        return Invalid(std::move(message), JsonRpcParseError, std::string("Parse error: ") + e.what());
    }
    if (!message.Document || !message.Document->is_object())
        return Invalid(std::move(message), JsonRpcInvalidRequest,
                       "Invalid request: expected a JSON object (MCP does not support batching)");

    const TJsonValue& root = *message.Document;
    const auto id = root.find("id");
    const bool hasId = id != root.end();
    message.NoReplyOnError = root.contains("method") && !hasId;
    if (hasId && (id->is_string() || id->is_number()))
        message.Id = &*id;

    const auto version = root.find("jsonrpc");
    if (version == root.end() || !version->is_string() || version->get<std::string>() != "2.0")
        return Invalid(std::move(message), JsonRpcInvalidRequest, "Invalid request: jsonrpc must be \"2.0\"");
    const auto method = root.find("method");
    if (method == root.end() || !method->is_string())
        return Invalid(std::move(message), JsonRpcInvalidRequest, "Invalid request: method must be a string");
    message.Method = method->get<std::string>();
    if (hasId && !message.Id)
        return Invalid(std::move(message), JsonRpcInvalidRequest,
                       "Invalid request: id must be a string or number (null is not allowed)");
    const auto params = root.find("params");
    if (params != root.end()) {
        if (!params->is_object())
            return Invalid(std::move(message), JsonRpcInvalidRequest, "Invalid request: params must be an object");
        message.Params = &*params;
    }
    message.Kind = hasId ? mkRequest : mkNotification;
    return message;
}

static TJsonValue Envelope()
{
    TJsonValue envelope = TJsonValue::object();
    envelope["jsonrpc"] = "2.0";
    return envelope;
}

static std::string Write(const TJsonValue& envelope)
{
    // Replacing invalid UTF-8 keeps a reply well-formed whatever a handler put in it.
    return envelope.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::string JsonRpcResult(const TJsonValue* Id, TJsonValue Result)
{
    TJsonValue envelope = Envelope();
    envelope["id"] = Id ? *Id : TJsonValue(nullptr);
    envelope["result"] = std::move(Result);
    return Write(envelope);
}

std::string JsonRpcNotification(const std::string& Method, std::optional<TJsonValue> Params)
{
    TJsonValue envelope = Envelope();
    envelope["method"] = Method;
    if (Params)
        envelope["params"] = std::move(*Params);
    return Write(envelope);
}

std::string JsonRpcError(const TJsonValue* Id, int32_t Code, const std::string& Message,
                         std::optional<TJsonValue> Data)
{
    TJsonValue envelope = Envelope();
    envelope["id"] = Id ? *Id : TJsonValue(nullptr);
    TJsonValue error = TJsonValue::object();
    error["code"] = Code;
    error["message"] = Message;
    if (Data)
        error["data"] = std::move(*Data);
    envelope["error"] = std::move(error);
    return Write(envelope);
}

} // namespace ordax
