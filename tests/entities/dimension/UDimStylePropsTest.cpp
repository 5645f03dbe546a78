// Dimension style settings by property name and the post texts around their
// value markers.

#include "entities/dimension/UDimStyleProps.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UDrawObject.h"
#include "entities/dimension/UCADDimension.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

TEST(DimStyleProps, EachKindReadsBackWhatWasSet)
{
    TCADDimStyle style("S");
    EXPECT_TRUE(SetDimStyleReal(style, "TextGap", 0.4));
    EXPECT_TRUE(SetDimStyleInt(style, "Precision", 3));
    EXPECT_TRUE(SetDimStyleInt(style, "TolMode", 7));
    EXPECT_TRUE(SetDimStyleInt(style, "ArcSymbolFormat", 1));
    EXPECT_TRUE(SetDimStyleColor(style, "TextFillColor", ColorByLayer));
    EXPECT_TRUE(SetDimStyleString(style, "ExtLine2Type", "DASHED"));
    double real = 0;
    int64_t number = 0;
    int32_t color = 0;
    std::string text;
    EXPECT_TRUE(GetDimStyleReal(style, "TextGap", real));
    EXPECT_EQ(real, 0.4);
    EXPECT_TRUE(GetDimStyleInt(style, "Precision", number));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(GetDimStyleInt(style, "TolMode", number));
    EXPECT_EQ(number, 1) << "Booleans read back as 0 or 1";
    EXPECT_TRUE(GetDimStyleInt(style, "ArcSymbolFormat", number));
    EXPECT_EQ(style.GetDimArcSym(), 1);
    EXPECT_TRUE(GetDimStyleColor(style, "TextFillColor", color));
    EXPECT_EQ(color, ColorByLayer);
    EXPECT_TRUE(GetDimStyleString(style, "ExtLine2Type", text));
    EXPECT_EQ(text, "DASHED");
}

TEST(DimStyleProps, NamesMatchExactlyAndFailedReadsGiveZero)
{
    TCADDimStyle style("S");
    const TCADDimStyle before = style;
    EXPECT_FALSE(SetDimStyleReal(style, "textgap", 5.0));
    EXPECT_FALSE(SetDimStyleInt(style, "TextGap", 5));
    EXPECT_FALSE(SetDimStyleColor(style, "Precision", 5));
    EXPECT_FALSE(SetDimStyleString(style, "Name", "x"));
    EXPECT_TRUE(DimStyleSettingsEqual(style, before));
    double real = 1;
    int64_t number = 1;
    int32_t color = 1;
    std::string text = "x";
    EXPECT_FALSE(GetDimStyleReal(style, "Nothing", real));
    EXPECT_FALSE(GetDimStyleInt(style, "LegacyFit", number));
    EXPECT_FALSE(GetDimStyleColor(style, "Nothing", color));
    EXPECT_FALSE(GetDimStyleString(style, "Nothing", text));
    EXPECT_EQ(real, 0.0);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(color, 0);
    EXPECT_TRUE(text.empty());
}

TEST(DimStyleProps, SpecialIntegerNames)
{
    TCADDimStyle style("S");
    EXPECT_TRUE(SetDimStyleInt(style, "DecimalSeparator", 44));
    EXPECT_EQ(style.dimDSep, ',');
    EXPECT_TRUE(SetDimStyleInt(style, "DecimalSeparator", 300));
    EXPECT_EQ(style.dimDSep, ',');
    const int32_t fit = style.dimAtFit;
    EXPECT_TRUE(SetDimStyleInt(style, "LegacyFit", 5));
    EXPECT_EQ(style.dimTMove, 2);
    EXPECT_EQ(style.dimAtFit, fit);
    EXPECT_TRUE(SetDimStyleInt(style, "LegacyFit", 2));
    EXPECT_EQ(style.dimAtFit, 2);
    EXPECT_TRUE(SetDimStyleInt(style, "LegacyFit", 6));
    EXPECT_EQ(style.dimAtFit, 2);
    EXPECT_TRUE(SetDimStyleInt(style, "LegacyTextFill", 2));
    EXPECT_EQ(style.dimTFill, 2);
    EXPECT_TRUE(SetDimStyleInt(style, "LegacyDimUnit", 4));

    // SAH reads whether the ends differ, not the stored flag.
    int64_t sah = 1;
    style.dimSah = true;
    EXPECT_TRUE(GetDimStyleInt(style, "SAH", sah));
    EXPECT_EQ(sah, 0);
    style.dimBlk2 = ahDot;
    EXPECT_TRUE(GetDimStyleInt(style, "SAH", sah));
    EXPECT_EQ(sah, 1);
}

TEST(DimStyleProps, JogAngleInDegrees)
{
    TCADDimStyle style("S");
    EXPECT_TRUE(SetDimStyleReal(style, "JogAngleDeg", 45.0));
    EXPECT_NEAR(style.dimJogAng, std::numbers::pi / 4.0, 1e-15);
    double degrees = 0;
    EXPECT_TRUE(GetDimStyleReal(style, "JogAngleDeg", degrees));
    EXPECT_NEAR(degrees, 45.0, 1e-12);
}

struct TMarkerCase {
    const char* Name;
    const char* Text;
    const char* Marker;
    const char* Before;
    const char* After;
};

class DimPostTextSplit : public ::testing::TestWithParam<TMarkerCase> {};

TEST_P(DimPostTextSplit, SplitsAtTheFirstMarkerAndJoinsBack)
{
    std::string before = "x";
    std::string after = "x";
    SplitAtMarker(GetParam().Text, GetParam().Marker, before, after);
    EXPECT_EQ(before, GetParam().Before);
    EXPECT_EQ(after, GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DimPostTextSplit,
    ::testing::Values(TMarkerCase{"Prefix", "R<> m", "<>", "R", " m"},
                      TMarkerCase{"NoMarker", "mm", "<>", "", "mm"},
                      TMarkerCase{"SecondMarkerStays", "a<>b<>c", "<>", "a", "b<>c"},
                      TMarkerCase{"Alternate", "[[]]", "[]", "[", "]"}),
    [](const ::testing::TestParamInfo<TMarkerCase>& info) { return std::string(info.param.Name); });

TEST(DimPostText, JoiningLeavesTheMarkerOutWithoutAPrefix)
{
    EXPECT_EQ(JoinDimPrefixSuffix("R", " m"), "R<> m");
    EXPECT_EQ(JoinDimPrefixSuffix("", " m"), " m");
    EXPECT_EQ(JoinDimPostText("(", ")"), "([])");
    EXPECT_EQ(JoinAtMarker("", "", "<>"), "");
    std::string prefix;
    std::string suffix;
    SplitDimPostText("A[]B", prefix, suffix);
    EXPECT_EQ(prefix, "A");
    EXPECT_EQ(suffix, "B");
    SplitDimPrefixSuffix("<>", prefix, suffix);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(suffix, "");
}

} // namespace
} // namespace ordax
