#include "ui/UQuickPropsPalette.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(QuickPropsPalette, ShowsBesideTheCursorAndHides)
{
    TQuickPropsSettings settings;
    settings.Quadrant = 0; // top right
    settings.Distance = 50;
    TQuickPropsForm& palette = TQuickPropsForm::Instance();
    palette.ShowFor({nullptr, nullptr}, TPoint{400, 400}, settings, 1);
    EXPECT_TRUE(TQuickPropsForm::IsShown());
    EXPECT_EQ(palette.ObjectCount(), 2);
    EXPECT_EQ(palette.x(), 450);
    EXPECT_EQ(palette.y(), 350 - palette.height());
    TQuickPropsForm::HidePalette();
    EXPECT_FALSE(TQuickPropsForm::IsShown());
}

} // namespace
} // namespace ordax
