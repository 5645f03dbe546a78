#include "core/text/UTextFonts.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ordax;

TEST(TextFonts, FontHeightForSize)
{
    EXPECT_EQ(FontHeightForSize(36), -50);
    EXPECT_EQ(FontHeightForSize(0), -1);
    EXPECT_EQ(FontHeightForSize(-5), -1);
    EXPECT_EQ(FontHeightForSize(10), -14); // 13.9
    EXPECT_EQ(FontHeightForSize(9), -12);  // 12.5, ties to even
    EXPECT_EQ(FontHeightForSize(INT_MAX), -INT_MAX);
}

TEST(TextFonts, ShxFontsHaveTrueTypeStandIns)
{
    struct Case {
        const char* Name;
        const char* Face;
    };
    const Case cases[] = {
        {"txt.shx", "Liberation Sans"},       {"C:\\Fonts\\ROMANS.SHX", "Liberation Serif"},
        {"/usr/share/romant.shx", "Liberation Serif"}, {"isocpeur", "Liberation Sans"},
        {"MonoTxt.shx", "Liberation Mono"},   {"arial.ttf", "Liberation Sans"},
        {"gothic.shx", "Liberation Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShxToTrueTypeFallback(c.Name), c.Face) << c.Name;
    EXPECT_EQ(ResolveFontName("DejaVu Sans"), "DejaVu Sans");
}

TEST(TextFonts, ShxFontNames)
{
    EXPECT_TRUE(IsShxFontName("a.shx"));
    EXPECT_TRUE(IsShxFontName("ROMANS.SHX"));
    EXPECT_FALSE(IsShxFontName(".shx")); // shorter than 5 characters
    EXPECT_FALSE(IsShxFontName("romans"));
    EXPECT_FALSE(IsShxFontName("shx.ttf"));
}
