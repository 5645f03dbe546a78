// DONUT typed through the real registry: hand-computed rings for typed,
// two-point and default diameters, the refusals, the remembered diameters,
// and one undo record per ring.

#include "commands/draw/UDonutCmd.h"

#include "DrawCommandTesting.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

class DonutCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        DonutInsideDiameter = 0.5;
        DonutOutsideDiameter = 1.0;
    }
    void TearDown() override
    {
        DonutInsideDiameter = 0.5;
        DonutOutsideDiameter = 1.0;
    }

    // The ring: two half circles between the ends of its centre line, both
    // as wide as the ring.
    void ExpectRing(int32_t index, const TPoint3D& left, const TPoint3D& right, double width) const
    {
        ASSERT_LT(index, Canvas.Objects->Count());
        const auto* ring = dynamic_cast<const TCADPolyline*>(Canvas.Objects->Get(index));
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->Closed);
        EXPECT_EQ(ring->GetTypeName(), "Polygon");
        ASSERT_EQ(ring->PointCount(), 2);
        ExpectPointNear(ring->GetPoint(0), left, 1e-12);
        ExpectPointNear(ring->GetPoint(1), right, 1e-12);
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(ring->GetBulge(i), 1.0);
            EXPECT_NEAR(ring->GetStartWidth(i), width, 1e-12);
            EXPECT_NEAR(ring->GetEndWidth(i), width, 1e-12);
        }
    }
};

struct TDonutCase {
    const char* Name;
    std::vector<std::string> Lines;
    TPoint3D Left, Right;
    double Width;
};

class DonutSizes : public DonutCommandTest, public testing::WithParamInterface<TDonutCase> {};

TEST_P(DonutSizes, MakeOneRingThatUndoAndRedoRestoreExactly)
{
    const TDonutCase& c = GetParam();
    ExpectUndoRedoExact(c.Lines);
    EXPECT_EQ(CommandLine.PromptText(), "Specify center of donut or <exit>:");
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectRing(0, c.Left, c.Right, c.Width);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, DonutSizes,
    testing::Values(
        TDonutCase{"FilledCircle", {"DONUT 0 1 0,0"}, {-0.25, 0, 0}, {0.25, 0, 0}, 0.5},
        TDonutCase{"Ring", {"DONUT 2 4 10,10"}, {8.5, 10, 0}, {11.5, 10, 0}, 1.0},
        TDonutCase{"InsideLargerThanOutside", {"DONUT 3 1 0,0,2"}, {-1, 0, 2}, {1, 0, 2}, 1.0},
        TDonutCase{"DefaultDiameters", {"DONUT", "", "", "5,5"}, {4.625, 5, 0}, {5.375, 5, 0}, 0.25},
        TDonutCase{"DiametersByTwoPoints", {"DONUT 0,0,0 3,4,0 0,0,0 0,0,6 1,1,0"}, {-1.75, 1, 0}, {3.75, 1, 0}, 0.5}),
    [](const testing::TestParamInfo<TDonutCase>& info) { return std::string(info.param.Name); });

class DonutRefusals : public DonutCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(DonutRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typed, DonutRefusals,
    testing::Values(
        TDrawRefusal{"NegativeInside", "DONUT -1", "Value must be positive or zero.",
                     "Specify inside diameter of donut <0.5000>:"},
        TDrawRefusal{"ZeroOutside", "DONUT 0 0", "Value must be positive and nonzero.",
                     "Specify outside diameter of donut <1.0000>:"},
        TDrawRefusal{"ZeroOutsideByTwoPoints", "DONUT 0 5,5,0 5,5,0", "Value must be positive and nonzero.",
                     "Specify outside diameter of donut <1.0000>:"},
        TDrawRefusal{"TextForADiameter", "DONUT abc", "Requires numeric distance or second point.",
                     "Specify inside diameter of donut <0.5000>:"},
        TDrawRefusal{"TextForTheSecondPoint", "DONUT 0,0,0 abc", "Invalid point.", "Specify second point:"},
        TDrawRefusal{"TextForTheCentre", "DONUT 0 1 abc", "Invalid point.", "Specify center of donut or <exit>:"}),
    test::RefusalName);

TEST_F(DonutCommandTest, TheLargestDiametersStillGiveAFiniteRing)
{
    Type("DONUT 1e308 1.6e308 0,0,0");
    ExpectRing(0, {-0.65e308, 0, 0}, {0.65e308, 0, 0}, 0.3e308);
}

TEST_F(DonutCommandTest, EnterAtTheSecondPointIsRefused)
{
    Type("DONUT 0,0,0"); // at a diameter question "0,0" would be the number 0.0
    Type("");
    EXPECT_EQ(LastHistory(), "Invalid point.");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point:");
}

TEST_F(DonutCommandTest, EveryCentreAddsARingWithItsOwnUndoRecord)
{
    Type("DONUT 0 1 0,0 5,5");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 2);
    ExpectRing(1, {4.75, 5, 0}, {5.25, 5, 0}, 0.5);
    Canvas.Undo();
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(DonutCommandTest, TheDiametersStayForTheNextDonut)
{
    Type("DONUT 2 4");
    Registry->CancelCommand();
    Type("DONUT");
    EXPECT_EQ(CommandLine.PromptText(), "Specify inside diameter of donut <2.0000>:");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Specify outside diameter of donut <4.0000>:");
}

TEST_F(DonutCommandTest, EscapeAndARightClickKeepThePlacedRings)
{
    Type("DONUT 0 1 0,0");
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", 0xFF));
    EXPECT_EQ(Canvas.Objects->Count(), 1);

    Type("DONUT 0 1 3,3");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 2);
}

} // namespace
} // namespace ordax
