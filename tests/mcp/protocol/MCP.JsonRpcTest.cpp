#include "mcp/protocol/MCP.JsonRpc.h"

#include <gtest/gtest.h>

using namespace ordax;

namespace {

struct InvalidCase {
    const char* Name;
    const char* Text;
    int32_t Code;
    const char* Message;
    const char* ReplyId; // the "id" member of the error reply, as JSON text
    bool NoReply;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.Text; }

class InvalidMessages : public ::testing::TestWithParam<InvalidCase> {};

std::string ReplyIdOf(const TJSONRPCMessage& message)
{
    const auto reply = TJsonValue::parse(JsonRpcError(message.Id, message.ErrorCode, message.ErrorMessage, std::nullopt));
    return reply["id"].dump();
}

} // namespace

TEST_P(InvalidMessages, AreReportedWithCodeMessageAndId)
{
    const InvalidCase& c = GetParam();
    const TJSONRPCMessage message = ParseJsonRpcMessage(c.Text);
    EXPECT_EQ(message.Kind, mkInvalid);
    EXPECT_EQ(message.ErrorCode, c.Code);
    if (c.Code == JsonRpcParseError)
        EXPECT_EQ(message.ErrorMessage.rfind("Parse error: ", 0), 0u) << message.ErrorMessage;
    else
        EXPECT_EQ(message.ErrorMessage, c.Message);
    EXPECT_EQ(ReplyIdOf(message), c.ReplyId);
    EXPECT_EQ(message.NoReplyOnError, c.NoReply);
}

INSTANTIATE_TEST_SUITE_P(JsonRpc, InvalidMessages, ::testing::Values(
    InvalidCase{"Batch", R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", -32600,
                "Invalid request: expected a JSON object (MCP does not support batching)", "null", false},
    InvalidCase{"BareString", R"("ping")", -32600,
                "Invalid request: expected a JSON object (MCP does not support batching)", "null", false},
    InvalidCase{"BareNumber", "42", -32600,
                "Invalid request: expected a JSON object (MCP does not support batching)", "null", false},
    InvalidCase{"Empty", "   ", -32600,
                "Invalid request: expected a JSON object (MCP does not support batching)", "null", false},
    InvalidCase{"MethodNotString", R"({"jsonrpc":"2.0","id":7,"method":5})", -32600,
                "Invalid request: method must be a string", "7", false},
    InvalidCase{"NullId", R"({"jsonrpc":"2.0","id":null,"method":"tools/list"})", -32600,
                "Invalid request: id must be a string or number (null is not allowed)", "null", false},
    InvalidCase{"OldVersionNotification", R"({"jsonrpc":"1.0","method":"notifications/initialized"})", -32600,
                "Invalid request: jsonrpc must be \"2.0\"", "null", true},
    InvalidCase{"VersionAsNumber", R"({"jsonrpc":2.0,"id":1,"method":"ping"})", -32600,
                "Invalid request: jsonrpc must be \"2.0\"", "1", false},
    InvalidCase{"ParamsArray", R"({"jsonrpc":"2.0","id":1,"method":"x","params":[1]})", -32600,
                "Invalid request: params must be an object", "1", false},
    InvalidCase{"ResponseObject", R"({"jsonrpc":"2.0","id":"a","result":{}})", -32600,
                "Invalid request: method must be a string", "\"a\"", false},
    InvalidCase{"NotJson", R"({"jsonrpc":"2.0",)", -32700, "", "null", false},
    InvalidCase{"BadEscape", R"({"jsonrpc":"2.0","id":1,"method":"a\u00g1"})", -32700, "", "null", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(JsonRpc, ValidRequestsAndNotifications)
{
    const TJSONRPCMessage request = ParseJsonRpcMessage(R"({"jsonrpc":"2.0","id":"r1","method":"tools/list"})");
    EXPECT_EQ(request.Kind, mkRequest);
    EXPECT_EQ(request.Method, "tools/list");
    EXPECT_EQ(request.Params, nullptr);
    ASSERT_NE(request.Id, nullptr);
    EXPECT_EQ(*request.Id, "r1");

    TJSONRPCMessage notification = ParseJsonRpcMessage(
        R"({"jsonrpc":"2.0","method":"notifications/initialized","params":{"a":1}})");
    EXPECT_EQ(notification.Kind, mkNotification);
    ASSERT_NE(notification.Params, nullptr);
    EXPECT_EQ((*notification.Params)["a"], 1);

    ClearJsonRpcMessage(notification);
    EXPECT_EQ(notification.Kind, mkInvalid);
    EXPECT_EQ(notification.Document, nullptr);
    EXPECT_EQ(notification.Params, nullptr);
}

TEST(JsonRpc, RepliesEchoTheIdAndKeepMemberOrder)
{
    const TJSONRPCMessage stringId = ParseJsonRpcMessage(R"({"jsonrpc":"2.0","id":"abc","method":"ping"})");
    EXPECT_EQ(JsonRpcResult(stringId.Id, TJsonValue::object()), R"({"jsonrpc":"2.0","id":"abc","result":{}})");

    const TJSONRPCMessage floatId = ParseJsonRpcMessage(R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})");
    EXPECT_EQ(JsonRpcResult(floatId.Id, 3), R"({"jsonrpc":"2.0","id":1.5,"result":3})");

    EXPECT_EQ(JsonRpcError(nullptr, -32601, "Method not found", TJsonValue{{"m", "x"}}),
              R"({"jsonrpc":"2.0","id":null,"error":{"code":-32601,"message":"Method not found","data":{"m":"x"}}})");
    EXPECT_EQ(JsonRpcNotification("notifications/tools/list_changed", std::nullopt),
              R"({"jsonrpc":"2.0","method":"notifications/tools/list_changed"})");
    EXPECT_EQ(JsonRpcNotification("n", TJsonValue{{"k", true}}), R"({"jsonrpc":"2.0","method":"n","params":{"k":true}})");
}

TEST(JsonRpc, UnicodeEscapesOfNonAsciiBecomeUtf8InsideStringsOnly)
{
    struct Case { std::string In, Out; };
    const Case cases[] = {
        {R"("\u00e9")", "\"\xC3\xA9\""},
        {R"("\u20AC")", "\"\xE2\x82\xAC\""},
        {R"("\u0022\u005C")", R"("\u0022\u005C")"},
        {R"("\uD83D\uDE00")", R"("\uD83D\uDE00")"},
        {R"("\u00g1")", R"("\u00g1")"},
        {R"("a\"b\u00e9")", "\"a\\\"b\xC3\xA9\""},
        {R"(\u00e9 "x")", R"(\u00e9 "x")"},
        {R"("\u00e)", R"("\u00e)"},
        {"\"abc\\", "\"abc\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeJsonUnicodeEscapes(c.In), c.Out) << c.In;

    const auto parsed = ParseJsonText(R"({"s":"caf\u00e9 \uD83D\uDE00"})");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ((*parsed)["s"], "caf\xC3\xA9 \xF0\x9F\x98\x80");
}
