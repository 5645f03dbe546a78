// Placing dimensions with the dimension tools on a shown canvas: the clicks,
// their messages, the kind a linear dimension takes and the right button.

#include "support/CanvasToolTesting.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "entities/dimension/UCADDimension.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordax {
namespace {

constexpr double PixelTol = 0.11;

class CanvasDimensionClicksGL : public test::CanvasToolTest {
protected:
    TCADDimension* Placed() const
    {
        return Canvas->Objects->Count() == 1 ? dynamic_cast<TCADDimension*>(Canvas->Objects->Get(0)) : nullptr;
    }
    void ClickAll(std::initializer_list<TPoint3D> points)
    {
        for (const TPoint3D& p : points)
            ClickAt(p);
    }
};

struct TLinearCase {
    const char* Name;
    TPoint3D Location;
    int32_t Kind;
};

class CanvasDimensionLinearKind : public CanvasDimensionClicksGL, public ::testing::WithParamInterface<TLinearCase> {};

TEST_P(CanvasDimensionLinearKind, ThirdClickChoosesTheKind)
{
    Canvas->SetCurrentTool(dtDimLinear);
    ClickAll({{5, 5, 0}, {15, 8, 0}, GetParam().Location});
    TCADDimension* dim = Placed();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->dimType, GetParam().Kind);
    EXPECT_NEAR(dim->GetMeasurement(), GetParam().Kind == dkLinearVertical ? 3.0 : 10.0, PixelTol);
    for (const char* text : {"Specify second extension line origin:", "Specify dimension line location:",
                             "Dimension placed"})
        EXPECT_TRUE(Reported(text)) << text;
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

INSTANTIATE_TEST_SUITE_P(Locations, CanvasDimensionLinearKind,
                         ::testing::Values(TLinearCase{"BesideMeasuresAlongY", {25, 9, 0}, dkLinearVertical},
                                           TLinearCase{"AboveMeasuresAlongX", {9, 20, 0}, dkLinearHorizontal}),
                         [](const ::testing::TestParamInfo<TLinearCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(CanvasDimensionClicksGL, SecondClickOnTheFirstPointKeepsAskingForTheSecondOrigin)
{
    Canvas->SetCurrentTool(dtDimAligned);
    ClickAll({{5, 5, 0}, {5, 5, 0}});
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    ASSERT_NE(Canvas->ToolObject(), nullptr);
    ClickAll({{15, 5, 0}, {10, 12, 0}});
    TCADDimension* dim = Placed();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->dimType, dkAligned);
    test::ExpectPointNear(dim->GetDefPoint(14), {15, 5, 0}, PixelTol);
    EXPECT_NEAR(dim->GetMeasurement(), 10.0, PixelTol);
    EXPECT_EQ(dim->PointCount(), 4);
}

TEST_F(CanvasDimensionClicksGL, OrdinateAtFortyFiveDegreesMeasuresX)
{
    Canvas->SetCurrentTool(dtDimOrdinate);
    ClickAll({{10, 10, 0}, {15, 15, 0}});
    TCADDimension* dim = Placed();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->dimType, dkOrdinate);
    EXPECT_TRUE(dim->ordIsX);
    EXPECT_DOUBLE_EQ(dim->horizDir, 0.0);
    test::ExpectPointNear(dim->GetDefPoint(10), {0, 0, 0}, 1e-12);
    EXPECT_NEAR(dim->GetMeasurement(), 10.0, PixelTol);
    EXPECT_TRUE(Reported("Ordinate dimension placed"));
    TLayer* defpoints = Canvas->FindLayer("DEFPOINTS");
    ASSERT_NE(defpoints, nullptr);
    EXPECT_FALSE(defpoints->printable);
    ExpectToolEnded();
}

TEST_F(CanvasDimensionClicksGL, RadiusFromCentreCurvePointAndTextPoint)
{
    Canvas->SetCurrentTool(dtDimRadius);
    ClickAll({{10, 10, 0}, {13, 14, 0}, {20, 20, 0}});
    TCADDimension* dim = Placed();
    ASSERT_NE(dim, nullptr);
    EXPECT_NEAR(dim->GetMeasurement(), 5.0, PixelTol);
    EXPECT_EQ(dim->dimStyleName, Canvas->DrawingVars->CurrentDimStyleName());
    TDimLayout layout;
    EXPECT_TRUE(dim->GetLayout(layout));
    EXPECT_TRUE(Reported("Dimension placed"));
}

TEST_F(CanvasDimensionClicksGL, RightButtonCancelsTheDimensionUnderConstruction)
{
    Canvas->SetCurrentTool(dtDimDiameter);
    ClickAt({10, 10, 0});
    ASSERT_NE(Canvas->ToolObject(), nullptr);
    RightClickAt({12, 12, 0});
    EXPECT_TRUE(Reported("Dimension cancelled."));
    EXPECT_EQ(Canvas->Objects->Count(), 0);
    EXPECT_EQ(NewUndoSteps(), 0);
    ExpectToolEnded();
}

} // namespace
} // namespace ordax
