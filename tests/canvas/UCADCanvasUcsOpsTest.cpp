// The current UCS as an undoable setting, the conversions through it, the
// status-bar text, the rulers' axes, the icon settings and the icon's grips.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADLine.h"
#include "support/GeometryExpect.h"
#include "support/TenPixelView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasUcsOps : public testing::Test {
protected:
    TCADCanvas Canvas;
    int32_t UcsChanges = 0;

    void SetUp() override
    {
        test::ShowTenPixelView(Canvas);
        Canvas.OnUcsChanged = [this](TCADCanvas&) { ++UcsChanges; };
    }
    static TUcsFrame Turned(double degrees, const TPoint3D& origin = {})
    {
        return MakePlanUcsFrame(origin, degrees * std::numbers::pi / 180.0);
    }
};

TEST_F(CanvasUcsOps, SetUcsIsOneUndoStepThatRestoresTheFrameAndTellsTheHost)
{
    const int64_t serial = Canvas.UndoManager->LastPushSerial();
    Canvas.SetUcs(Turned(30, {5, 5, 0}), true);
    EXPECT_GT(Canvas.UndoManager->LastPushSerial(), serial);
    EXPECT_EQ(UcsChanges, 1);
    ExpectPointNear(Canvas.GetUcsFrame().Origin, Point3D(5, 5, 0));

    Canvas.Undo();
    EXPECT_TRUE(IsWorldUcsFrame(Canvas.GetCurrentUcs()));
    EXPECT_EQ(UcsChanges, 2);
    EXPECT_EQ(Canvas.UcsState->HistoryCount, 0);
    Canvas.Redo();
    ExpectPointNear(Canvas.GetUcsFrame().Origin, Point3D(5, 5, 0));
    EXPECT_EQ(Canvas.UcsState->HistoryCount, 1);
    EXPECT_EQ(UcsChanges, 3);
}

TEST_F(CanvasUcsOps, UcsPreviousStepsBackAndRecordsOnlyWhenItDid)
{
    const int64_t serial = Canvas.UndoManager->LastPushSerial();
    EXPECT_FALSE(Canvas.UcsPrevious());
    EXPECT_EQ(Canvas.UndoManager->LastPushSerial(), serial);
    EXPECT_EQ(UcsChanges, 0);

    Canvas.SetUcs(Turned(45), true);
    ASSERT_TRUE(Canvas.UcsPrevious());
    EXPECT_TRUE(IsWorldUcsFrame(Canvas.GetCurrentUcs()));
    Canvas.Undo();
    EXPECT_NEAR(Canvas.GetUcsRotation(), std::numbers::pi / 4, 1e-12);
}

TEST_F(CanvasUcsOps, FormatCoordinatesNamesTheUcsWhenItIsNotTheWorld)
{
    const std::string x = Canvas.FormatDistance(3.0);
    const std::string y = Canvas.FormatDistance(4.0);
    EXPECT_EQ(Canvas.FormatCoordinates(Point3D(3, 4, 0)), "X: " + x + "  Y: " + y);

    Canvas.SetUcs(Turned(90), false);
    // World (−4, 3) lies at (3, 4) in a frame turned a quarter turn.
    EXPECT_EQ(Canvas.FormatCoordinates(Point3D(-4, 3, 0)), "X: " + x + "  Y: " + y + "  [UCS]");
    TUcsFrame named = Turned(90);
    named.Name = "Site";
    Canvas.SetUcs(named, false);
    EXPECT_EQ(Canvas.FormatCoordinates(Point3D(-4, 3, 0)), "X: " + x + "  Y: " + y + "  [UCS: Site]");
}

TEST_F(CanvasUcsOps, ConversionsGoThroughTheCurrentFrame)
{
    Canvas.SetUcs(Turned(90, {10, 0, 0}), false);
    TPoint3D ucs;
    Canvas.WorldToUcs(ucs, Point3D(10, 5, 2));
    ExpectPointNear(ucs, Point3D(5, 0, 2));
    TPoint3D world;
    Canvas.UcsToWorld(world, ucs);
    ExpectPointNear(world, Point3D(10, 5, 2));
    EXPECT_NEAR(Canvas.WorldAngleToUcs(std::numbers::pi), std::numbers::pi / 2, 1e-12);

    Canvas.DrawingVars->AngBase = 30.0;
    Canvas.DrawingVars->AngDir = 1;
    Canvas.DrawingVars->AUnits = 2;
    TCoordInputContext input;
    Canvas.GetInputFrame(input);
    ExpectPointNear(input.Ucs.Origin, Point3D(10, 0, 0));
    EXPECT_EQ(input.AngBase, 30.0);
    EXPECT_EQ(input.AngDir, 1);
    EXPECT_EQ(input.AUnits, 2);
}

TEST_F(CanvasUcsOps, ScreenToUcsPlaneInThePlanViewIsTheWorldPoint)
{
    const TPoint pixel{123, 77};
    TPoint3D onPlane;
    Canvas.ScreenToUcsPlane(onPlane, pixel);
    ExpectPointNear(onPlane, Canvas.ScreenToWorld(pixel));

    // A raised frame: the point lies on its XY plane, raised by ELEVATION.
    TUcsFrame raised = Turned(0, {0, 0, 3});
    Canvas.SetUcs(raised, false);
    Canvas.DrawingVars->Elevation = 2.0;
    Canvas.ScreenToUcsPlane(onPlane, pixel);
    EXPECT_NEAR(onPlane.z, 5.0, 1e-9);
    EXPECT_NEAR(onPlane.x, Canvas.ScreenToWorld(pixel).x, 1e-9);
}

TEST_F(CanvasUcsOps, NewPlanarObjectsTakeTheNormalOfATiltedFrame)
{
    TCADCircle circle(nullptr, Point3D(0, 0, 0), 1.0);
    Canvas.ApplyUcsNormal(&circle);
    ExpectPointNear(circle.Normal, Point3D(0, 0, 1));
    TUcsFrame front;
    ASSERT_TRUE(MakeUcsFrame(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 0, 1), front));
    Canvas.SetUcs(front, false);
    Canvas.ApplyUcsNormal(&circle);
    ExpectPointNear(circle.Normal, Point3D(0, -1, 0));
    TCADLine line(nullptr, Point3D(0, 0, 0), Point3D(1, 0, 0));
    Canvas.ApplyUcsNormal(&line); // other kinds stay as they are
    ExpectPointNear(line.Points[1], Point3D(1, 0, 0));
}

TEST_F(CanvasUcsOps, RulerAxesFollowTheFrameRotation)
{
    double c1, c2, c3, c4;
    EXPECT_FALSE(Canvas.GetRulerAxes(c1, c2, c3, c4));
    EXPECT_EQ(c1, 1.0);
    EXPECT_EQ(c4, -1.0);
    EXPECT_FALSE(Canvas.RulersFollowUcs()); // rulers off, world frame

    Canvas.SetUcs(Turned(90), false);
    EXPECT_TRUE(Canvas.GetRulerAxes(c1, c2, c3, c4));
    EXPECT_NEAR(c1, 0.0, 1e-12);
    EXPECT_NEAR(c2, -1.0, 1e-12);
    EXPECT_NEAR(c3, -1.0, 1e-12);
    EXPECT_NEAR(c4, 0.0, 1e-12);
    Canvas.SetRulerVisible(true);
    EXPECT_TRUE(Canvas.RulersFollowUcs());
}

TEST_F(CanvasUcsOps, IconSettingsAreHeldInTheirRanges)
{
    const struct {
        int32_t Given;
        int32_t Stored;
    } styles[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {-7, 1}};
    for (const auto& c : styles) {
        SCOPED_TRACE(c.Given);
        Canvas.SetUcsIconStyle(c.Given);
        EXPECT_EQ(Canvas.GetUcsIconStyle(), c.Stored);
    }
    for (int32_t flags = 0; flags < 4; ++flags) {
        SCOPED_TRACE(flags);
        Canvas.SetUcsIconFlags(flags);
        EXPECT_EQ(Canvas.GetUcsIconFlags(), flags);
    }
    EXPECT_EQ(Canvas.UcsIconColour(), TCADCanvas::DefaultUcsIconColour);
    Canvas.SetUcsIconModelColour(0x00FF00);
    Canvas.SetUcsIconLayoutColour(0x0000FF);
    Canvas.SetUcsIconColourMode(true);
    EXPECT_EQ(Canvas.UcsIconColour(), TGraphicsColor(0x00FF00)); // a model canvas
}

class CanvasUcsGizmo : public CanvasUcsOps {
protected:
    void SetUp() override
    {
        CanvasUcsOps::SetUp();
        Canvas.SetUCSIconVisible(true);
        Canvas.SetUCSIconAtOrigin(true);
        Canvas.SetUcs(Turned(0, {20, 15, 0}), false); // mid-view
    }
};

TEST_F(CanvasUcsGizmo, GripsAreHitWithinSixPixels)
{
    const TPoint x = Canvas.GetGizmoPoint(1);
    const TPoint origin = Canvas.GetGizmoPoint(0);
    EXPECT_EQ(x.Y, origin.Y);
    EXPECT_EQ(x.X - origin.X, Canvas.UCSIconSize() / 2);
    // The body is hit before the gizmo is active; the grips only after.
    EXPECT_EQ(Canvas.HitTestGizmo(x.X + 5, x.Y + 2), -2);
    EXPECT_EQ(Canvas.HitTestGizmo((origin.X + x.X) / 2, x.Y + 2), -1);
    Canvas.GizmoActive = true;
    const struct {
        int32_t Dx;
        int32_t Expected;
    } cases[] = {{0, 1}, {5, 1}, {6, 1}, {7, -2}, {-5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dx);
        EXPECT_EQ(Canvas.HitTestGizmo(x.X + c.Dx, x.Y), c.Expected);
    }
    Canvas.SetUCSIconVisible(false);
    EXPECT_EQ(Canvas.HitTestGizmo(x.X, x.Y), -2);
}

TEST_F(CanvasUcsGizmo, DraggingTheXGripTurnsTheUcs)
{
    const TPoint origin = Canvas.GetGizmoPoint(0);
    const TPoint x = Canvas.GetGizmoPoint(1);
    ASSERT_TRUE(Canvas.GizmoMouseDown((origin.X + x.X) / 2, origin.Y));
    EXPECT_TRUE(Canvas.GizmoActive);
    ASSERT_TRUE(Canvas.GizmoMouseDown(x.X + 5, x.Y));
    EXPECT_EQ(Canvas.GizmoDragGrip, 1);
    // Straight up from the origin on screen: the X axis turns to world +Y.
    EXPECT_TRUE(Canvas.GizmoMouseMove(origin.X, origin.Y - 40));
    EXPECT_TRUE(Canvas.GizmoMouseUp(origin.X, origin.Y - 40));
    EXPECT_EQ(Canvas.GizmoDragGrip, -1);
    EXPECT_NEAR(Canvas.GetUcsRotation(), std::numbers::pi / 2, 1e-9);
    ExpectPointNear(Canvas.GetUcsFrame().Origin, Point3D(20, 15, 0));
    EXPECT_EQ(Canvas.UcsState->HistoryCount, 1);
}

TEST_F(CanvasUcsGizmo, DraggingTheOriginGripMovesTheOrigin)
{
    Canvas.GizmoActive = true;
    const TPoint origin = Canvas.GetGizmoPoint(0);
    ASSERT_TRUE(Canvas.GizmoMouseDown(origin.X, origin.Y));
    EXPECT_EQ(Canvas.GizmoDragGrip, 0);
    ASSERT_TRUE(Canvas.GizmoMouseUp(origin.X + 50, origin.Y));
    ExpectPointNear(Canvas.GetUcsFrame().Origin, Point3D(25, 15, 0));
    EXPECT_NEAR(Canvas.GetUcsRotation(), 0.0, 1e-12);
}

TEST_F(CanvasUcsGizmo, AClickAwayDeactivatesTheGizmo)
{
    Canvas.GizmoActive = true;
    EXPECT_FALSE(Canvas.GizmoMouseDown(5, 5));
    EXPECT_FALSE(Canvas.GizmoActive);
    Canvas.SetView3D(30, 40); // the 3D view has its own axes control
    EXPECT_FALSE(Canvas.GizmoMouseDown(Canvas.GetGizmoPoint(0).X, Canvas.GetGizmoPoint(0).Y));
}

} // namespace
} // namespace ordax
