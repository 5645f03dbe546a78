// The cursor point of a shown canvas while a point is asked for: object
// snaps, ortho, polar tracking, grid snap and point filters.

#include "support/CanvasInputTesting.h"

#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasCursorGL : public test::CanvasInputTest {
protected:
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped())
            return;
        Canvas->PointPickActive = true; // a command asks for a point
        Canvas->OsnapEnabled = true;
        Canvas->OsnapTypes = OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint) | OsnapBit(ostIntersection);
        Canvas->OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor, bool) {
            Messages.push_back(msg);
        };
    }
    std::vector<std::string> Messages;
};

TEST_F(CanvasCursorGL, ObjectSnapsGiveTheCursorPoint)
{
    AddLine({10, 10, 0}, {20, 10, 0});
    AddLine({17, 5, 0}, {17, 25, 0});
    struct TCase {
        const char* Name;
        TPoint3D Cursor;
        TOsnapType Kind;
        TPoint3D Expected;
    };
    const TCase cases[] = {
        {"endpoint", {10.4, 10.3, 0}, ostEndpoint, {10, 10, 0}},
        {"midpoint", {17.3, 14.8, 0}, ostMidpoint, {17, 15, 0}},
        {"intersection", {17.3, 10.4, 0}, ostIntersection, {17, 10, 0}},
    };
    for (const TCase& c : cases) {
        HoverTo(c.Cursor);
        EXPECT_TRUE(Canvas->SnapResult.Valid) << c.Name;
        EXPECT_EQ(Canvas->SnapResult.SnapType, c.Kind) << c.Name;
        ExpectPointNear(Canvas->CursorWorld, c.Expected);
    }
    // Far from everything the cursor is the point under it.
    HoverTo(TPoint3D{30, 25, 0});
    EXPECT_FALSE(Canvas->SnapResult.Valid);
    ExpectPointNear(Canvas->CursorWorld, {30, 25, 0});
}

TEST_F(CanvasCursorGL, SnapSearchWaitsForThreePixelsOfTravel)
{
    AddLine({10, 10, 0}, {20, 10, 0});
    HoverTo(QPoint(100 + 8, 200));
    ASSERT_TRUE(Canvas->SnapResult.Valid);
    // Two pixels on, the old snap stays although the endpoint is out of the
    // search's reach from there; three pixels on, the search runs again.
    Canvas->OsnapAperture = 9;
    HoverTo(QPoint(100 + 10, 200));
    EXPECT_TRUE(Canvas->SnapResult.Valid);
    HoverTo(QPoint(100 + 11, 200));
    EXPECT_FALSE(Canvas->SnapResult.Valid);
}

TEST_F(CanvasCursorGL, NoSnapWithoutAPointRequest)
{
    AddLine({10, 10, 0}, {20, 10, 0});
    Canvas->PointPickActive = false;
    HoverTo(TPoint3D{10.3, 10.3, 0});
    EXPECT_FALSE(Canvas->SnapResult.Valid);
    ExpectPointNear(Canvas->CursorWorld, {10.3, 10.3, 0});
}

TEST_F(CanvasCursorGL, OrthoFromTheCommandsBasePoint)
{
    Canvas->OsnapEnabled = false;
    Canvas->SetCommandBasePoint(true, {10, 10, 0});
    Canvas->SetOrthoMode(true);
    HoverTo(TPoint3D{16, 12, 0});
    ExpectPointNear(Canvas->CursorWorld, {16, 10, 0});
    HoverTo(TPoint3D{12, 18, 0});
    ExpectPointNear(Canvas->CursorWorld, {10, 18, 0});
    // Equal offsets keep the base's Y.
    ExpectPointNear(Canvas->OrthoPoint({0, 0, 0}, {5, 5, 0}), {5, 0, 0});
    ExpectPointNear(Canvas->OrthoPoint({0, 0, 0}, {4, 5, 0}), {0, 5, 0});
}

TEST_F(CanvasCursorGL, PolarTrackingFromTheBasePoint)
{
    Canvas->OsnapEnabled = true;
    Canvas->OsnapTypes = 0;
    Canvas->SetDraftingFlag(8, true); // polar tracking
    ASSERT_TRUE(Canvas->IsPolarOn());
    Canvas->SetCommandBasePoint(true, {10, 10, 0});
    HoverTo(TPoint3D{20, 10.6, 0});
    ASSERT_TRUE(Canvas->TrackHit.Found);
    ExpectPointNear(Canvas->CursorWorld, {20, 10, 0});
    // Off every polar ray the cursor stays.
    HoverTo(TPoint3D{20, 16, 0});
    EXPECT_FALSE(Canvas->TrackHit.Found);
    ExpectPointNear(Canvas->CursorWorld, {20, 16, 0});
    // F8's ortho switches polar tracking off.
    Canvas->SetOrthoMode(true);
    EXPECT_FALSE(Canvas->IsPolarOn());
}

TEST_F(CanvasCursorGL, GridSnapToTheSnapSpacing)
{
    Canvas->OsnapEnabled = false;
    Canvas->SetSnapMode(true);
    test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) {
        s.snapType = 0;
        s.snapUnitX = 0.5;
        s.snapUnitY = 0.0; // falls back to the X spacing
    });
    ExpectPointNear(Canvas->GridSnapPoint({1.25, 1.75, 0}), {1.0, 2.0, 0});
    HoverTo(QPoint(123, 300 - 118));
    ExpectPointNear(Canvas->CursorWorld, {12.5, 12.0, 0});
    test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) { s.snapUnitX = 0.0; });
    ExpectPointNear(Canvas->GridSnapPoint({1.4, 2.6, 0}), {1.0, 3.0, 0});
}

TEST_F(CanvasCursorGL, PointFiltersUseUpTheirClicks)
{
    Canvas->OsnapEnabled = false;
    struct TCase {
        const char* Name;
        int32_t Mode;
        TPoint3D First, Second, Expected;
    };
    const TCase cases[] = {
        {".XY", 7, {1, 2, 3}, {7, 8, 9}, {1, 2, 9}},
        {".X", 4, {1, 2, 3}, {7, 8, 9}, {1, 8, 9}},
        {".YZ", 9, {1, 2, 3}, {7, 8, 9}, {7, 2, 3}},
        {"mid", 3, {0, 0, 0}, {10, 4, 2}, {5, 2, 1}},
    };
    for (const TCase& c : cases) {
        Canvas->SetPointFilter(c.Mode);
        Canvas->CursorWorld = c.First;
        EXPECT_FALSE(Canvas->ConsumePointFilterClick()) << c.Name;
        EXPECT_TRUE(Canvas->PointFilterStep) << c.Name;
        Canvas->CursorWorld = c.Second;
        EXPECT_TRUE(Canvas->ConsumePointFilterClick()) << c.Name;
        ExpectPointNear(Canvas->CursorWorld, c.Expected);
        EXPECT_EQ(Canvas->PointFilter, 0) << c.Name;
    }
    // A filter's first press is swallowed with its release.
    Canvas->SetPointFilter(3);
    Click(QPoint(100, 100));
    EXPECT_EQ(Canvas->PointFilter, 3);
    EXPECT_TRUE(Canvas->PointFilterStep);
    EXPECT_FALSE(Canvas->SwallowLeftUp);
    Messages.clear();
    Canvas->SetPointFilter(11);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CanvasCursorGL, TypedPointReachesThePointRequest)
{
    // A point request as the host starts it: the tool, then the idle state.
    Canvas->SetCurrentTool(dtPickPoint);
    Canvas->CanvasState = cstNone;
    TPoint3D received;
    int calls = 0;
    bool cancelled = true;
    Canvas->PickPointCallback = [&](TCADCanvas&, const TPoint3D& p, bool c) {
        received = p;
        cancelled = c;
        ++calls;
    };
    Canvas->SetToolPoint({3, 4, 5});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cancelled);
    ExpectPointNear(received, {3, 4, 5}); // the typed point, not the pixel's
    EXPECT_EQ(Canvas->CurrentTool(), dtNone);
    EXPECT_FALSE(Canvas->PickPointCallback);
    EXPECT_FALSE(Canvas->SyntheticClick);
    EXPECT_FALSE(Canvas->MouseIsDown);
    ExpectPointNear(Canvas->LastPoint, {3, 4, 5});
}

} // namespace
} // namespace ordax
