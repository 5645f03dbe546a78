// What a running command asks of the canvas: typed input handed to the
// active drawing tool, Enter for that tool, the last point, and the
// selection changes of object prompts.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/ULayers.h"
#include "core/render/USelectionManager.h"
#include "entities/basic/UCADLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasCommandInputTest : public testing::Test {
protected:
    TCADCanvas Canvas;

    void SetUp() override
    {
        Canvas.resize(400, 300);
        Canvas.View.Left = 0.0;
        Canvas.View.Right = 40.0;
        Canvas.View.Bottom = 0.0;
        Canvas.View.Top = 30.0;
        Canvas.FitViewToClient();
        Canvas.OsnapEnabled = false;
    }
    // The line tool with its first point at the origin.
    void StartLineAtOrigin()
    {
        Canvas.SetCurrentTool(dtLine);
        ASSERT_TRUE(Canvas.OfferTypedInput("0,0"));
        ASSERT_NE(Canvas.ToolObject(), nullptr);
    }
    TPoint3D LastLineEnd() const
    {
        const auto* line = dynamic_cast<const TCADLine*>(Canvas.Objects->Get(Canvas.Objects->Count() - 1));
        return line != nullptr ? line->GetEndPoint() : TPoint3D{-1, -1, -1};
    }
};

struct TDistanceCase {
    const char* Name;
    const char* Text;
    bool Used;
    double X;
};

class TypedDistanceTest : public CanvasCommandInputTest, public testing::WithParamInterface<TDistanceCase> {};

TEST_P(TypedDistanceTest, ANumberIsADistanceTowardTheCursor)
{
    StartLineAtOrigin();
    Canvas.CursorWorld = TPoint3D{10, 0, 0};
    const int32_t before = Canvas.Objects->Count();
    EXPECT_EQ(Canvas.OfferTypedInput(GetParam().Text), GetParam().Used);
    if (GetParam().Used) {
        ASSERT_EQ(Canvas.Objects->Count(), before + 1);
        ExpectPointNear(LastLineEnd(), TPoint3D{GetParam().X, 0, 0}, 1e-12);
    } else {
        EXPECT_EQ(Canvas.Objects->Count(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedDistanceTest,
                         testing::Values(TDistanceCase{"Whole", "5", true, 5.0},
                                         TDistanceCase{"Decimal", "2.5", true, 2.5},
                                         TDistanceCase{"Negative", "-3", false, 0.0},
                                         TDistanceCase{"Zero", "0", false, 0.0},
                                         TDistanceCase{"Word", "far", false, 0.0}),
                         [](const testing::TestParamInfo<TDistanceCase>& info) { return std::string(info.param.Name); });

TEST_F(CanvasCommandInputTest, WithTheCursorOnTheLastPointADistanceRunsAlongX)
{
    StartLineAtOrigin();
    Canvas.CursorWorld = Canvas.LastPoint;
    ASSERT_TRUE(Canvas.OfferTypedInput("2"));
    ExpectPointNear(LastLineEnd(), TPoint3D{2, 0, 0}, 1e-12);
}

TEST_F(CanvasCommandInputTest, TwoNumbersAreAPointBeforeADistance)
{
    StartLineAtOrigin();
    Canvas.CursorWorld = TPoint3D{10, 0, 0};
    ASSERT_TRUE(Canvas.OfferTypedInput("3,4")); // never the distance 3.4
    ExpectPointNear(LastLineEnd(), TPoint3D{3, 4, 0}, 1e-12);
    ExpectPointNear(Canvas.LastPoint, TPoint3D{3, 4, 0}, 1e-12);
}

TEST_F(CanvasCommandInputTest, WithoutADrawingToolNothingIsTaken)
{
    EXPECT_FALSE(Canvas.OfferTypedInput("3,4"));
    Canvas.SendToolEnter(); // nothing to finish
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(CanvasCommandInputTest, EnterFinishesTheActiveTool)
{
    StartLineAtOrigin();
    ASSERT_TRUE(Canvas.OfferTypedInput("5,0"));
    Canvas.SendToolEnter();
    EXPECT_EQ(Canvas.ToolObject(), nullptr);
    EXPECT_EQ(Canvas.Objects->Count(), 1);
}

TEST_F(CanvasCommandInputTest, AForcedPickIsTheObjectFoundAnywhere)
{
    TDrawObject* line = Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{1, 1, 0}, TPoint3D{5, 1, 0}));
    EXPECT_EQ(Canvas.FirstObjectAtScreen(Canvas.WorldToScreen(TPoint3D{3, 1, 0}), 10), line);
    EXPECT_EQ(Canvas.FirstObjectAtScreen(Canvas.WorldToScreen(TPoint3D{30, 20, 0}), 10), nullptr);
    Canvas.ForcedPick = line;
    EXPECT_EQ(Canvas.FirstObjectAtScreen(Canvas.WorldToScreen(TPoint3D{30, 20, 0}), 10), line);
}

TEST_F(CanvasCommandInputTest, SelectAllSkipsWhatCannotBeEdited)
{
    TLayer* frozen = Canvas.EnsureLayer("Frozen");
    frozen->SetFrozen(true);
    TDrawObject* free = Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{1, 1, 0}, TPoint3D{5, 1, 0}));
    auto held = std::make_unique<TCADLine>(&Canvas, TPoint3D{1, 2, 0}, TPoint3D{5, 2, 0});
    held->SetLayer(frozen);
    Canvas.AddObject(std::move(held));
    Canvas.SelectAll();
    ASSERT_EQ(Canvas.Selection->Count(), 1);
    EXPECT_EQ(Canvas.Selection->GetItem(0), free);
}

TEST_F(CanvasCommandInputTest, PickedObjectsFollowRemoveModeAndPickAdd)
{
    TDrawObject* a = Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{1, 1, 0}, TPoint3D{5, 1, 0}));
    TDrawObject* b = Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{1, 2, 0}, TPoint3D{5, 2, 0}));
    Canvas.SetPickAdd(1);
    Canvas.SelectPicked(a, 0);
    Canvas.SelectPicked(b, 0);
    EXPECT_EQ(Canvas.Selection->Count(), 2);
    Canvas.SelectRemoveMode = true;
    Canvas.SelectPicked(a, 0);
    EXPECT_EQ(Canvas.Selection->Count(), 1);
    Canvas.SelectRemoveMode = false;
    Canvas.SetPickAdd(0); // a pick replaces the selection
    Canvas.SelectPicked(a, 0);
    ASSERT_EQ(Canvas.Selection->Count(), 1);
    EXPECT_EQ(Canvas.Selection->GetItem(0), a);
}

} // namespace
} // namespace ordax
