#include "mcp/protocol/MCP.StdioLines.h"

#include "mcp/protocol/MCP.JsonRpc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr size_t SmallLimit = 8;

struct TLineCase {
    const char* Name;
    const char* Input;
    std::vector<TJsonRpcLineStatus> Statuses;
    std::vector<std::string> Lines;
};

class StdioLineReading : public testing::TestWithParam<TLineCase> {};

TEST_P(StdioLineReading, HoldsLinesUpToTheLimitAndReadsPastLongerOnes)
{
    std::istringstream in(GetParam().Input);
    std::string line;
    for (size_t i = 0; i < GetParam().Statuses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadJsonRpcLine(in, line, SmallLimit), GetParam().Statuses[i]);
        EXPECT_EQ(line, GetParam().Lines[i]);
    }
    EXPECT_EQ(ReadJsonRpcLine(in, line, SmallLimit), lsEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StdioLineReading,
    testing::Values(TLineCase{"Empty", "", {}, {}},
                    TLineCase{"ExactlyAtTheLimit", "12345678\n", {lsLine}, {"12345678"}},
                    TLineCase{"OneByteOver", "123456789\nnext\n", {lsTooLong, lsLine}, {"", "next"}},
                    TLineCase{"LastLineWithoutLineEnd", "a\nbc", {lsLine, lsLine}, {"a", "bc"}},
                    TLineCase{"OverlongLastLine", "ok\n1234567890", {lsLine, lsTooLong}, {"ok", ""}},
                    TLineCase{"EmptyLinesStayLines", "\n\nx\n", {lsLine, lsLine, lsLine}, {"", "", "x"}},
                    TLineCase{"CarriageReturnIsKept", "{}\r\n", {lsLine}, {"{}\r"}}),
    [](const testing::TestParamInfo<TLineCase>& info) { return info.param.Name; });

// A line of filler bytes made on demand, then the text that follows it: a
// client sending far more than the limit without the test holding it.
class TLongLineSource : public std::streambuf {
public:
    TLongLineSource(size_t fillerBytes, std::string after) : FLeft(fillerBytes), FAfter(std::move(after)) {}

protected:
    int_type underflow() override
    {
        if (FLeft > 0) {
            const size_t n = std::min(FLeft, FChunk.size());
            FLeft -= n;
            setg(FChunk.data(), FChunk.data(), FChunk.data() + n);
        } else if (!FAfterGiven) {
            FAfterGiven = true;
            setg(FAfter.data(), FAfter.data(), FAfter.data() + FAfter.size());
        }
        return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

private:
    std::string FChunk = std::string(size_t(1) << 16, 'x');
    size_t FLeft;
    std::string FAfter;
    bool FAfterGiven = false;
};

TEST(StdioLines, AFarLongerLineIsNeverHeldBeyondTheLimit)
{
    const size_t limit = size_t(1) << 20;
    TLongLineSource source(40 * limit, "\n{\"next\":1}\n");
    std::istream in(&source);
    std::string line;
    EXPECT_EQ(ReadJsonRpcLine(in, line, limit), lsTooLong);
    EXPECT_TRUE(line.empty());
    EXPECT_LE(line.capacity(), limit);
    EXPECT_EQ(ReadJsonRpcLine(in, line, limit), lsLine);
    EXPECT_EQ(line, "{\"next\":1}");
}

TEST(StdioLines, AnOverlongRequestIsAnsweredWithAnErrorAndTheNextOneAsUsual)
{
    std::istringstream in("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"tools/list\"}\n"
                          "{\"jsonrpc\":\"2.0\",\"id\":2}\n");
    std::ostringstream out;
    std::vector<std::string> handled;
    ServeJsonRpcLines(
        in, out,
        [&](const std::string& line) -> std::optional<std::string> {
            handled.push_back(line);
            return std::string("reply to ") + line;
        },
        30);
    EXPECT_EQ(handled, std::vector<std::string>{"{\"jsonrpc\":\"2.0\",\"id\":2}"});
    std::istringstream replies(out.str());
    std::string first;
    std::string second;
    std::getline(replies, first);
    std::getline(replies, second);
    const TJsonValue error = TJsonValue::parse(first);
    EXPECT_TRUE(error["id"].is_null());
    EXPECT_EQ(error["error"]["code"], JsonRpcInvalidRequest);
    EXPECT_EQ(error["error"]["message"],
              "Invalid request: the message is longer than the limit of 30 bytes and was skipped.");
    EXPECT_EQ(second, "reply to {\"jsonrpc\":\"2.0\",\"id\":2}");
}

} // namespace
