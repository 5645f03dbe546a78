#include "entities/paper/UCADLayout.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(CADLayout, NewLayoutIsALandscapeA4Sheet)
{
    TCADLayout layout(nullptr, "Layout1");
    EXPECT_EQ(layout.Name, "Layout1");
    EXPECT_EQ(layout.PaperSize, psA4);
    EXPECT_DOUBLE_EQ(layout.PaperW, 210.0);
    EXPECT_DOUBLE_EQ(layout.PaperH, 297.0);
    EXPECT_EQ(layout.Orientation, loLandscape);
    EXPECT_DOUBLE_EQ(layout.MarginLeft, 10.0);
    EXPECT_EQ(layout.PsltScale, 1);
    EXPECT_EQ(layout.AnnoAllVisible, 1);
    double w = 0, h = 0;
    layout.GetPaperExtents(w, h);
    EXPECT_DOUBLE_EQ(w, 297.0);
    EXPECT_DOUBLE_EQ(h, 210.0);
}

TEST(CADLayout, PaperSizesAndOrientation)
{
    TCADLayout layout(nullptr, "L");
    layout.SetPaperSize(psA0, loPortrait);
    double w = 0, h = 0;
    layout.GetPaperExtents(w, h);
    EXPECT_DOUBLE_EQ(w, 841.0);
    EXPECT_DOUBLE_EQ(h, 1189.0);
    layout.SetPaperSize(psCustom, loPortrait);
    EXPECT_DOUBLE_EQ(layout.PaperW, 0.0);
    layout.SetCustomPaper(500, 300, loPortrait);
    layout.GetPaperExtents(w, h);
    EXPECT_DOUBLE_EQ(w, 300.0);
    EXPECT_DOUBLE_EQ(h, 500.0);
    layout.SetPsltScale(7);
    EXPECT_EQ(layout.PsltScale, 1);
    layout.SetPsltScale(0);
    EXPECT_EQ(layout.PsltScale, 0);
}

} // namespace
} // namespace ordax
