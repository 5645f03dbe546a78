// A dimension placed with the dimension tools keeps, as its own overrides,
// the dimension variables that differ from the drawing's current style.

#include "canvas/UCADCanvas.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/dimension/UCADDimension.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

class CanvasDimensionOverrides : public ::testing::Test {
protected:
    TCADCanvas Canvas;

    static TCADDimension* PlaceAligned(TCADCanvas& canvas)
    {
        canvas.SetCurrentTool(dtDimAligned);
        for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{5, 4, 0}})
            canvas.DrawingToolClick(p);
        const int32_t n = canvas.Objects->Count();
        return n > 0 ? dynamic_cast<TCADDimension*>(canvas.Objects->Get(n - 1)) : nullptr;
    }
    TCADDimension* PlaceAligned() { return PlaceAligned(Canvas); }
    static double ArrowSize(TCADDimension& dim)
    {
        TDimLayout layout;
        EXPECT_TRUE(dim.GetLayout(layout));
        return layout.Arrows.empty() ? 0.0 : layout.Arrows.front().Size;
    }
};

TEST_F(CanvasDimensionOverrides, AVariableSetAfterTheStyleBecomesAnOverride)
{
    const TCADDimStyle* style = Canvas.DimStyleLibrary->FindByName(Canvas.DrawingVars->CurrentDimStyleName());
    ASSERT_NE(style, nullptr);
    const double styleArrow = style->dimAsz;

    TCADDimension* plain = PlaceAligned();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->HasOverrides());
    const double plainSize = ArrowSize(*plain);
    ASSERT_GT(plainSize, 0.0);

    Canvas.DrawingVars->SetDimAsz(styleArrow * 2.0);
    TCADDimension* overridden = PlaceAligned();
    ASSERT_NE(overridden, nullptr);
    ASSERT_NE(overridden, plain);
    ASSERT_EQ(overridden->Overrides.Count(), 1);
    double value = 0.0;
    ASSERT_TRUE(overridden->Overrides.TryGetFloat("ArrowSize", value));
    EXPECT_DOUBLE_EQ(value, styleArrow * 2.0);
    EXPECT_DOUBLE_EQ(ArrowSize(*overridden), plainSize * 2.0);
    EXPECT_EQ(style->dimAsz, styleArrow);
}

TEST_F(CanvasDimensionOverrides, AStyleTheLibraryLacksGivesNoOverrides)
{
    Canvas.DrawingVars->SetCurrentDimStyleName("Nowhere");
    Canvas.DrawingVars->SetDimAsz(123.0);
    TCADDimension* dim = PlaceAligned();
    ASSERT_NE(dim, nullptr);
    EXPECT_FALSE(dim->HasOverrides());
}

TEST_F(CanvasDimensionOverrides, ALayoutCanvasComparesWithItsMastersStyle)
{
    auto plan = std::make_unique<TCADDimStyle>("Plan");
    plan->dimAsz = 1.5;
    Canvas.DimStyleLibrary->Add(std::move(plan));
    TCADCanvas layout;
    layout.SetMasterCanvas(&Canvas);
    ASSERT_EQ(layout.DimStyleLibrary->FindByName("Plan"), nullptr);
    layout.DrawingVars->SetCurrentDimStyleName("Plan");
    ASSERT_DOUBLE_EQ(layout.DrawingVars->DimAsz(), 1.5);
    layout.DrawingVars->SetDimGap(0.75);
    TCADDimension* dim = PlaceAligned(layout);
    ASSERT_NE(dim, nullptr);
    ASSERT_EQ(dim->Overrides.Count(), 1);
    double gap = 0.0;
    EXPECT_TRUE(dim->Overrides.TryGetFloat("TextGap", gap));
    EXPECT_DOUBLE_EQ(gap, 0.75);
}

} // namespace
} // namespace ordax
