#include "core/model/UXData.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(XDataTest, LinesParseIntoCodeAndValue)
{
    const struct {
        const char* line;
        bool entry;
        int32_t code;
        const char* value;
    } cases[] = {
        {"1000|abc|def", true, 1000, "abc|def"},
        {"1001|", true, 1001, ""},
        {"x1|y", true, -1, "y"},
        {"|value", false, 0, ""},
        {"no bar", false, 0, ""},
    };
    for (const auto& c : cases) {
        int32_t code = 0;
        std::string value;
        EXPECT_EQ(ParseXDataLine(c.line, code, value), c.entry) << c.line;
        if (c.entry) {
            EXPECT_EQ(code, c.code) << c.line;
            EXPECT_EQ(value, c.value) << c.line;
        }
    }
    EXPECT_EQ(FormatXDataLine(1071, "7"), "1071|7");
}

TEST(XDataTest, AnApplicationBlockRunsToTheNextApplication)
{
    const TXDataLines lines = {"1001|FIRST", "1000|a", "1001| second\t", "1040|1.5", "1001|THIRD", "1000|b"};
    int32_t first = 0;
    int32_t end = 0;
    ASSERT_TRUE(FindXDataApp(lines, "Second", first, end));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(end, 4);
    ASSERT_TRUE(FindXDataApp(lines, "third", first, end));
    EXPECT_EQ(end, 6);
    EXPECT_FALSE(FindXDataApp(lines, "MISSING", first, end));
}

} // namespace
} // namespace ordax
