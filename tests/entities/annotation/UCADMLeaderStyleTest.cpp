#include "entities/annotation/UCADMLeaderStyle.h"

#include "core/model/UDrawObject.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(MLeaderStyle, NewStyleHasTheDefaults)
{
    const TMLeaderStyle style("Callout");
    EXPECT_EQ(style.name, "Callout");
    EXPECT_EQ(style.leaderType, mltStraight);
    EXPECT_EQ(style.leaderColor, ColorByBlock);
    EXPECT_EQ(style.leaderLineweight, -2);
    EXPECT_EQ(style.arrowHead, ahClosedFilled);
    EXPECT_DOUBLE_EQ(style.arrowSize, 4.0);
    EXPECT_DOUBLE_EQ(style.breakSize, 3.75);
    EXPECT_EQ(style.maxPoints, 2);
    EXPECT_TRUE(style.landing);
    EXPECT_DOUBLE_EQ(style.doglegLength, 8.0);
    EXPECT_EQ(style.contentType, mctMText);
    EXPECT_EQ(style.textStyle, "Standard");
    EXPECT_EQ(style.textAngle, mtaHorizontal);
    EXPECT_EQ(style.leftAttach, 1);
    EXPECT_EQ(style.rightAttach, 6);
    EXPECT_EQ(style.topAttach, 9);
    EXPECT_DOUBLE_EQ(style.landingGap, 2.0);
    EXPECT_EQ(style.blockConnect, mbcExtents);
    EXPECT_EQ(style.drawMLeaderOrder, 1);
    EXPECT_DOUBLE_EQ(style.alignSpace, 4.0);
}

TEST(MLeaderStyle, EffectiveScaleIsOneForNonPositiveScales)
{
    TMLeaderStyle style("S");
    for (double scale : {0.0, -2.0}) {
        style.scale = scale;
        EXPECT_DOUBLE_EQ(style.EffectiveScale(), 1.0) << scale;
    }
    style.scale = 2.5;
    EXPECT_DOUBLE_EQ(style.EffectiveScale(), 2.5);
}

TEST(MLeaderStyle, AssignCopiesEverySetting)
{
    TMLeaderStyle source("From");
    source.textHeight = 7.0;
    source.Handle = "2A";
    TMLeaderStyle target("To");
    target.Assign(&source);
    EXPECT_EQ(target.name, "From");
    EXPECT_DOUBLE_EQ(target.textHeight, 7.0);
    EXPECT_EQ(target.Handle, "2A");
    target.Assign(nullptr);
    EXPECT_EQ(target.name, "From");
}

TEST(MLeaderStyleLibrary, ResetLeavesStandardAndLookupsFallBack)
{
    TMLeaderStyleLibrary library;
    EXPECT_EQ(library.GetStyleOrDefault("x"), nullptr) << "empty library";
    library.Add(std::make_unique<TMLeaderStyle>("Other"));
    EXPECT_EQ(library.GetStyleOrDefault("x")->name, "Other") << "the first style";

    library.Reset();
    ASSERT_EQ(library.Count(), 1);
    EXPECT_EQ(library.IndexOfName("standard"), 0);
    EXPECT_EQ(library.GetStyleOrDefault("Unknown"), library.GetStyle(0));
    library.Add(std::make_unique<TMLeaderStyle>("Callout"));
    EXPECT_EQ(library.FindByName("CALLOUT"), library.GetStyle(1));
    library.Delete(1);
    EXPECT_EQ(library.FindByName("Callout"), nullptr);
    EXPECT_THROW(library.Delete(5), std::out_of_range);
}

} // namespace
} // namespace ordax
