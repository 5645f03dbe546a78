// Typed numbers, angles, words of a typed line and the object-snap word
// table.

#include "commands/framework/UTypedInput.h"

#include "canvas/UCADCanvas.h"
#include "core/render/UCADUcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

struct TNumberCase {
    const char* Name;
    const char* Text;
    bool Accepted;
    double Value;
};

class TryParseNumberTest : public testing::TestWithParam<TNumberCase> {};

TEST_P(TryParseNumberTest, ReadsPointOrCommaDecimals)
{
    const TNumberCase& c = GetParam();
    double value = 0.0;
    ASSERT_EQ(TryParseNumber(c.Text, value), c.Accepted);
    if (c.Accepted) {
        EXPECT_DOUBLE_EQ(value, c.Value);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TryParseNumberTest,
                         testing::Values(TNumberCase{"CommaDecimal", "2,5", true, 2.5},
                                         TNumberCase{"PointDecimal", " 1.5 ", true, 1.5},
                                         TNumberCase{"Negative", "-3", true, -3.0},
                                         TNumberCase{"Exponent", "1e3", true, 1000.0},
                                         TNumberCase{"Grouping", "1,234.5", false, 0.0},
                                         TNumberCase{"Coordinates", "1,5,2", false, 0.0},
                                         TNumberCase{"Empty", "", false, 0.0},
                                         TNumberCase{"Word", "abc", false, 0.0},
                                         TNumberCase{"Infinity", "inf", false, 0.0},
                                         TNumberCase{"NotANumber", "nan", false, 0.0},
                                         TNumberCase{"Overflow", "1e999", false, 0.0}),
                         [](const testing::TestParamInfo<TNumberCase>& info) { return std::string(info.param.Name); });

struct TSnapCase {
    const char* Name;
    const char* Word;
    const char* Row; // empty: no row
};

class SnapWordTest : public testing::TestWithParam<TSnapCase> {};

TEST_P(SnapWordTest, FirstRowReachedWithItsMinimumLength)
{
    const TSnapWord* row = FindSnapWord(GetParam().Word);
    if (std::string(GetParam().Row).empty()) {
        EXPECT_EQ(row, nullptr);
        return;
    }
    ASSERT_NE(row, nullptr) << GetParam().Word;
    EXPECT_EQ(row->Word, GetParam().Row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapWordTest,
    testing::Values(TSnapCase{"IntIsIntersection", "INT", "INTERSECTION"},
                    TSnapCase{"InsIsInsertion", "ins", "INSERTION"},
                    TSnapCase{"InBelowMinimum", "IN", ""}, TSnapCase{"UnderscoreEnd", "_END", "ENDPOINT"},
                    TSnapCase{"EndpFull", "endpoint", "ENDPOINT"}, TSnapCase{"NonIsNone", "NON", "NONE"},
                    TSnapCase{"FroNeedsFour", "FRO", ""}, TSnapCase{"From", "FROM", "FROM"},
                    TSnapCase{"AppIsAppint", "APP", "APPINT"}, TSnapCase{"AppaIsApparent", "APPA", "APPARENT"},
                    TSnapCase{"Tracking", "TT", "TT"}, TSnapCase{"MidBetween", "MTP", "MTP"},
                    TSnapCase{"FilterXY", ".xy", ".XY"}, TSnapCase{"FilterX", ".X", ".X"},
                    TSnapCase{"LongerThanWord", "ENDPOINTS", ""}, TSnapCase{"Empty", "_", ""},
                    TSnapCase{"Gcen", "GCE", "GCENTER"}, TSnapCase{"Cen", "CEN", "CENTER"}),
    [](const testing::TestParamInfo<TSnapCase>& info) { return std::string(info.param.Name); });

TEST(SnapWordTable, RowsCarryTheirKindsAndMessages)
{
    EXPECT_EQ(SnapWords.size(), 26u);
    const TSnapWord* tangent = FindSnapWord("TAN");
    ASSERT_NE(tangent, nullptr);
    EXPECT_EQ(tangent->SnapKind, ostTangent);
    EXPECT_EQ(tangent->Message, "_tan to");
    const TSnapWord* none = FindSnapWord("NONE");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Kind, swkNone);
    const TSnapWord* filter = FindSnapWord(".YZ");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->Kind, swkModifier);
    EXPECT_EQ(filter->Modifier, 9);
}

struct TSplitCase {
    const char* Name;
    const char* Line;
    std::vector<std::string> Words;
};

class SplitQuotedArgsTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitQuotedArgsTest, SplitsAtBlanksKeepingQuotedWordsWhole)
{
    EXPECT_EQ(SplitQuotedArgs(GetParam().Line), GetParam().Words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitQuotedArgsTest,
    testing::Values(TSplitCase{"Blanks", "LINE 0,0  10,0", {"LINE", "0,0", "10,0"}},
                    TSplitCase{"Tabs", "a\tb", {"a", "b"}},
                    TSplitCase{"Quoted", "TEXT \"two words\" x", {"TEXT", "two words", "x"}},
                    TSplitCase{"UnclosedQuote", "a \"b c", {"a", "b c"}},
                    TSplitCase{"QuoteEndsWord", "ab\"c d\"", {"ab", "c d"}},
                    TSplitCase{"EmptyQuoted", "\"\" x", {"", "x"}},
                    TSplitCase{"OnlyBlanks", "   ", {}}),
    [](const testing::TestParamInfo<TSplitCase>& info) { return std::string(info.param.Name); });

TEST(AngleInput, UserAnglesFollowBaseDirectionAndUcs)
{
    TCADCanvas canvas;
    canvas.SetAngBase(90.0);
    canvas.SetAngDir(1);
    double angle = 0.0;
    ASSERT_TRUE(ParseAngleInput(canvas, "30", angle));
    // Clockwise from north: 90 - 30 = 60 degrees in the world.
    EXPECT_NEAR(angle, 60.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_NEAR(WorldAngleToUser(canvas, angle), 30.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_TRUE(ParseAngleInput(canvas, "12,5", angle)); // a comma reads as the decimal point
    EXPECT_FALSE(ParseAngleInput(canvas, "north", angle));
}

TEST(AngleInput, BearingsIgnoreBaseAndDirection)
{
    TCADCanvas canvas;
    canvas.SetAUnits(4);
    canvas.SetAngBase(45.0);
    canvas.SetAngDir(1);
    const double a = 0.3;
    EXPECT_NEAR(UserAngleToWorld(canvas, a), a, 1e-12);
    EXPECT_NEAR(WorldAngleToUser(canvas, UserAngleToWorld(canvas, a)), a, 1e-12);
}

} // namespace
} // namespace ordax
