// Colours typed on the command line, with and without colour books loaded:
// what each text reads as, the sentence a refused one gets, and how a colour
// is shown back.

#include "commands/utility/UColorText.h"

#include "core/model/UDrawObject.h"
#include "core/text/UMTextParser.h"
#include "support/ColorBookScope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ordax::commandcolor {
namespace {

constexpr TColor Sand = 250 | (200 << 8) | (100 << 16);
constexpr TColor Coin = 5 | (6 << 8) | (7 << 16);
constexpr const char* General = "general";

class ColorTextTest : public testing::Test {
protected:
    test::ColorBookScope Books{{{"Earth", {{"Sand", Sand}, {"Price $5", Coin}}}}};
};

struct TParseCase {
    const char* Text;
    std::optional<int32_t> Color;
};

TEST_F(ColorTextTest, TextsReadAsTheirColoursOrAreRefused)
{
    const TParseCase cases[] = {
        {"bylayer", ColorByLayer},
        {" Red ", AciToColor(1)},
        {"yellow", AciToColor(2)},
        {"MAGENTA", AciToColor(6)},
        {"White", AciToColor(7)},
        {"1", AciToColor(1)},
        {"8", AciToColor(8)},
        {"255", AciToColor(255)},
        {"10,20,30", 10 | (20 << 8) | (30 << 16)},
        {" 0 , 128 , 255 ", 0 | (128 << 8) | (255 << 16)},
        {"Earth$Sand", Sand},
        {" earth $ SAND ", Sand},
        {"Earth$Price $5", Coin},
        {"", std::nullopt},
        {"ByBlock", std::nullopt},
        {"orange", std::nullopt},
        {"0", std::nullopt},
        {"256", std::nullopt},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {"10,20", std::nullopt},
        {"10,20,30,40", std::nullopt},
        {"256,0,0", std::nullopt},
        {"1,,3", std::nullopt},
        {"Earth$Clay", std::nullopt},
        {"Sky$Sand", std::nullopt},
        {"$Sand", std::nullopt},
        {"Earth$", std::nullopt},
    };
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.Text);
        int32_t color = -7;
        ASSERT_EQ(ParseColorValue(c.Text, color), c.Color.has_value());
        if (c.Color) {
            EXPECT_EQ(color, *c.Color);
        }
    }
}

struct TErrorCase {
    const char* Text;
    const char* Error;
};

TEST_F(ColorTextTest, ABookColourThatDoesNotResolveSaysWhy)
{
    const TErrorCase cases[] = {
        {"300", General},
        {"Earth$Sand", General},
        {"Earth$Clay", "Color \"Clay\" not found in color book \"Earth\"."},
        {"Sky$Sand", "Color book \"Sky\" not found."},
        {" $Sand", "A color book name is required."},
    };
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ColorErrorText(c.Text, General), c.Error);
    }
}

TEST_F(ColorTextTest, BooksAreFoundIgnoringCaseAndBlanks)
{
    std::string error = "stale";
    EXPECT_TRUE(ValidateColorBook("", error));
    EXPECT_TRUE(ValidateColorBook(" EARTH ", error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(ValidateColorBook("Sky", error));
    EXPECT_EQ(error, "Color book \"Sky\" not found.");

    int32_t color = 0;
    EXPECT_TRUE(ResolveColorBookColor("earth", " sand ", color, error));
    EXPECT_EQ(color, Sand);
    EXPECT_FALSE(ResolveColorBookColor("", "Sand", color, error));
    EXPECT_EQ(error, "A color book name is required.");
    EXPECT_FALSE(ResolveColorBookColor("Earth", "Clay", color, error));
    EXPECT_EQ(error, "Color \"Clay\" not found in color book \"Earth\".");
    EXPECT_FALSE(ResolveColorBookColor("Sky", "Sand", color, error));
    EXPECT_EQ(error, "Color book \"Sky\" not found.");
}

TEST(ColorTextWithoutBooks, EveryBookQuestionSaysNoneAreLoaded)
{
    test::ColorBookScope none{{}};
    std::string error;
    EXPECT_FALSE(ValidateColorBook("", error));
    EXPECT_EQ(error, "No color books are loaded.");
    EXPECT_FALSE(ValidateColorBook("Earth", error));
    EXPECT_EQ(error, "No color books are loaded.");
    int32_t color = 0;
    EXPECT_FALSE(ResolveColorBookColor("Earth", "Sand", color, error));
    EXPECT_EQ(error, "No color books are loaded.");
    EXPECT_FALSE(ParseColorValue("Earth$Sand", color));
    EXPECT_EQ(ColorErrorText("Earth$Sand", General), "No color books are loaded.");
}

TEST(ColorToTextTest, ColoursShowAsByLayerNamesIndicesOrRgb)
{
    EXPECT_EQ(ColorToText(ColorByLayer), "BYLAYER");
    const char* names[] = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA", "WHITE"};
    for (int32_t index = 1; index <= 7; ++index)
        EXPECT_EQ(ColorToText(AciToColor(index)), names[index - 1]);
    EXPECT_EQ(ColorToText(AciToColor(8)), "8");
    EXPECT_EQ(ColorToText(AciToColor(250)), "250");
    EXPECT_EQ(ColorToText(10 | (20 << 8) | (30 << 16)), "10,20,30");
}

TEST(ColorToTextTest, EveryShownColourReadsBackAsItself)
{
    for (int32_t index = 1; index <= 255; ++index) {
        SCOPED_TRACE(index);
        int32_t color = 0;
        ASSERT_TRUE(ParseColorValue(ColorToText(AciToColor(index)), color));
        EXPECT_EQ(color, AciToColor(index));
    }
    int32_t color = 0;
    ASSERT_TRUE(ParseColorValue(ColorToText(Sand), color));
    EXPECT_EQ(color, Sand);
}

} // namespace
} // namespace ordax::commandcolor
