#include "core/render/UUCSGizmo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using Pair = std::pair<double, double>;

std::pair<int32_t, int32_t> XY(const TPoint& p) { return {p.X, p.Y}; }

TCADCamera OrbitCamera(double azimuth, double elevation)
{
    TCADCamera camera;
    camera.Azimuth = azimuth;
    camera.Elevation = elevation;
    UpdateCameraMatrix(camera);
    return camera;
}

// The gizmo as the canvas drives it: size 80 in the bottom-left corner of a
// 400 x 300 view without rulers, so that its centre is (50, 250), its axes
// 30 pixels long and its rings 34 pixels wide. Draw without a current OpenGL
// context only lays it out.
class UCSGizmoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gizmo.OnSetView = [this](double azimuth, double elevation) { Views.emplace_back(azimuth, elevation); };
        Gizmo.OnOrbit = [this](double dAzimuth, double dElevation) { Orbits.emplace_back(dAzimuth, dElevation); };
    }

    void Show3D(double azimuth, double elevation)
    {
        Gizmo.Draw(nullptr, OrbitCamera(azimuth, elevation), true, 400, 300, 0, 0.0, -1, -1);
    }
    void Show2D(double twist)
    {
        Gizmo.Draw(nullptr, TCADCamera(), false, 400, 300, 0, twist, -1, -1);
    }
    bool Press(int32_t x, int32_t y, TMouseButton button = mbLeft, TShiftState shift = 0)
    {
        return Gizmo.MouseDown(x, y, button, shift);
    }

    TUCSGizmo Gizmo;
    std::vector<Pair> Views;
    std::vector<Pair> Orbits;
};

TEST_F(UCSGizmoTest, SizeIsHeldWithinItsRange)
{
    EXPECT_EQ(Gizmo.Size(), 80);
    Gizmo.SetSize(20);
    EXPECT_EQ(Gizmo.Size(), 40);
    Gizmo.SetSize(500);
    EXPECT_EQ(Gizmo.Size(), 160);
    // At size 40 the axes are 10 pixels long and the rings 14 wide.
    Gizmo.SetSize(40);
    Gizmo.Draw(nullptr, TCADCamera(), true, 400, 300, 0, 0.0, 100, 100);
    EXPECT_EQ(XY(Gizmo.Tips()[0]), XY({110, 100}));
    EXPECT_EQ(XY(Gizmo.Rings()[2][0]), XY({114, 100}));
    EXPECT_EQ(XY(Gizmo.Rings()[2][12]), XY({100, 86}));
}

TEST_F(UCSGizmoTest, CentreFollowsCornerInsetAndPosition)
{
    struct TCase {
        TUCSGizmoCorner Corner;
        int32_t Inset;
        int32_t X;
        int32_t Y;
    };
    const TCase cases[] = {{ugcBottomLeft, 0, 50, 250},  {ugcBottomLeft, 20, 70, 230},
                           {ugcTopLeft, 20, 70, 50},     {ugcTopRight, 20, 350, 50},
                           {ugcBottomRight, 20, 350, 230}};
    for (const TCase& c : cases) {
        Gizmo.Corner = c.Corner;
        Gizmo.Draw(nullptr, TCADCamera(), false, 400, 300, c.Inset, 0.0, -1, -1);
        EXPECT_EQ(XY(Gizmo.Centre()), XY({c.X, c.Y})) << c.Corner << " inset " << c.Inset;
    }
    Gizmo.Draw(nullptr, TCADCamera(), false, 400, 300, 20, 0.0, 120, 80);
    EXPECT_EQ(XY(Gizmo.Centre()), XY({120, 80}));
    Gizmo.Draw(nullptr, TCADCamera(), false, 400, 300, 20, 0.0, 120, -1);
    EXPECT_EQ(XY(Gizmo.Centre()), XY({350, 230}));
}

TEST_F(UCSGizmoTest, TwoDimensionalIconTurnsWithTheTwist)
{
    Show2D(0.0);
    EXPECT_EQ(XY(Gizmo.Tips()[0]), XY({80, 250}));
    EXPECT_EQ(XY(Gizmo.Tips()[1]), XY({50, 220}));
    EXPECT_EQ(XY(Gizmo.Tips()[2]), XY({50, 241}));
    EXPECT_EQ(XY(Gizmo.NegativeEnds()[0]), XY({35, 250}));
    EXPECT_EQ(XY(Gizmo.NegativeEnds()[1]), XY({50, 265}));
    EXPECT_EQ(XY(Gizmo.NegativeEnds()[2]), XY({50, 254})); // 4.5 rounds to even
    EXPECT_TRUE(Gizmo.Rings()[0].empty());

    Show2D(std::numbers::pi / 2);
    EXPECT_EQ(XY(Gizmo.Tips()[0]), XY({50, 220}));
    EXPECT_EQ(XY(Gizmo.Tips()[1]), XY({20, 250}));
    Gizmo.AngleOffset2D = -std::numbers::pi / 2;
    Show2D(std::numbers::pi / 2);
    EXPECT_EQ(XY(Gizmo.Tips()[0]), XY({80, 250}));
}

TEST_F(UCSGizmoTest, TwoDimensionalIconTakesNoClicks)
{
    Show2D(0.0);
    EXPECT_EQ(Gizmo.HitTest(80, 250), 0);
    EXPECT_EQ(Gizmo.HitTest(50, 250), 0);
    EXPECT_FALSE(Press(80, 250));
    EXPECT_FALSE(Gizmo.MouseMove(80, 250, 0));
    EXPECT_TRUE(Views.empty());
}

TEST_F(UCSGizmoTest, AxesProjectAsTheStandardViewsShowThem)
{
    struct TCase {
        const char* Name;
        double Azimuth;
        double Elevation;
        std::pair<int32_t, int32_t> Tips[3];
        double Depths[3];
    };
    const TCase cases[] = {
        {"top", 0, 90, {{80, 250}, {50, 220}, {50, 250}}, {0, 0, 1}},
        {"front", 0, 0, {{80, 250}, {50, 250}, {50, 220}}, {0, -1, 0}},
        {"right", 90, 0, {{50, 250}, {80, 250}, {50, 220}}, {1, 0, 0}},
        {"back", 180, 0, {{20, 250}, {50, 250}, {50, 220}}, {0, 1, 0}},
        {"left", 270, 0, {{50, 250}, {20, 250}, {50, 220}}, {-1, 0, 0}},
        // Home: seen from -X -Y above, 35.264 degrees up.
        {"home", 315, 35.264, {{71, 238}, {29, 238}, {50, 226}}, {-0.57735, -0.57735, 0.57735}},
    };
    for (const TCase& c : cases) {
        Show3D(c.Azimuth, c.Elevation);
        for (int32_t axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(XY(Gizmo.Tips()[axis]), c.Tips[axis]) << c.Name << " axis " << axis;
            EXPECT_NEAR(Gizmo.AxisDepths()[axis], c.Depths[axis], 1e-5) << c.Name << " axis " << axis;
        }
    }
}

TEST_F(UCSGizmoTest, AxisEndsPickTheirViews)
{
    Show3D(0, 0);
    struct TCase {
        const char* Name;
        int32_t X;
        int32_t Y;
        int32_t Code;
        Pair View;
    };
    const TCase cases[] = {
        {"X tip", 80, 250, 1, {270, 0}},
        {"Z tip", 50, 221, 3, {0, 90}},
        {"-X end", 35, 250, 4, {90, 0}},
        {"-Z end", 50, 265, 6, {0, -90}},
        // The Y axis points away: its tip sits on the centre.
        {"Y tip", 50, 250, 2, {0, 0}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Gizmo.HitTest(c.X, c.Y), c.Code) << c.Name;
        Views.clear();
        EXPECT_TRUE(Press(c.X, c.Y)) << c.Name;
        EXPECT_EQ(Views, (std::vector<Pair>{c.View})) << c.Name;
        EXPECT_FALSE(Gizmo.Dragging());
    }
}

TEST_F(UCSGizmoTest, ViewNamesFacingTheViewerPickTheirViews)
{
    Show3D(315, 35.264);
    // TOP, FRONT and LEFT face a viewer at -X -Y above; the others do not.
    const bool shown[6] = {true, false, true, false, true, false};
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(Gizmo.LabelFacing()[k] > 0.1, shown[k]) << k;
    // TOP sits 24 pixels out along +Z, 20 pixels up; the Z tip, 24 pixels
    // up, takes the clicks within 12 pixels of it.
    EXPECT_EQ(XY(Gizmo.LabelPoints()[0]), XY({50, 230}));
    EXPECT_EQ(Gizmo.HitTest(50, 240), 10);
    EXPECT_EQ(Gizmo.HitTest(50, 236), 3);
    Press(50, 240);
    EXPECT_EQ(Views, (std::vector<Pair>{{0, 90}}));
}

TEST_F(UCSGizmoTest, RingsSeenEdgeOnCanStillBeGrabbed)
{
    Show3D(0, 0);
    // From the front the X ring is a vertical line and the Z ring a
    // horizontal one through the centre; the Y ring faces the viewer and has
    // no front half.
    EXPECT_EQ(Gizmo.HitTest(52, 280), 7);
    EXPECT_EQ(Gizmo.HitTest(20, 252), 9);
    EXPECT_EQ(Gizmo.HitTest(74, 226), 16);
    EXPECT_EQ(Gizmo.HitTest(80, 280), 0);

    EXPECT_TRUE(Press(20, 252));
    EXPECT_TRUE(Gizmo.Dragging());
    EXPECT_EQ(Gizmo.DragAxis(), 2);
    EXPECT_TRUE(Gizmo.MouseMove(30, 252, 0));
    EXPECT_EQ(Gizmo.Cursor, crSizeAll);
    // Pulling the Z ring to the right turns the azimuth back.
    ASSERT_EQ(Orbits.size(), 1u);
    EXPECT_NEAR(Orbits[0].first, -5.0, 1e-12);
    EXPECT_NEAR(Orbits[0].second, 0.0, 1e-12);
    EXPECT_TRUE(Gizmo.MouseUp());
    EXPECT_FALSE(Gizmo.MouseUp());
    EXPECT_EQ(Gizmo.DragAxis(), -1);
}

TEST_F(UCSGizmoTest, RingDragDeltasPerAxis)
{
    struct TCase {
        const char* Name;
        double Azimuth;
        double Elevation;
        int32_t Axis;
        int32_t Dx;
        int32_t Dy;
        Pair Expected;
    };
    const double t = 0.5 * 10.0; // half the pull across the axis
    const TCase cases[] = {
        {"X ring from the front, pulled down", 0, 0, 0, 0, 10, {0.0, t}},
        {"Z ring from the front, pulled right", 0, 0, 2, 10, 0, {-t, 0.0}},
        {"Y ring from the right, pulled down", 90, 0, 1, 0, 10, {0.0, -t}},
        // The Z axis points at the viewer from the top: a plain orbit.
        {"Z ring from the top", 0, 90, 2, 10, 4, {-5.0, 2.0}},
        // Nearly straight down, the azimuth step of the X ring would blow up.
        {"X ring from almost the top", 90, 89, 0, 10, 0, {0.0, 0.0}},
        {"no movement", 0, 0, 0, 0, 0, {0.0, 0.0}},
    };
    for (const TCase& c : cases) {
        Show3D(c.Azimuth, c.Elevation);
        double dAzimuth = 99, dElevation = 99;
        Gizmo.RingDragDelta(c.Axis, c.Dx, c.Dy, dAzimuth, dElevation);
        EXPECT_NEAR(dAzimuth, c.Expected.first, 1e-9) << c.Name;
        EXPECT_NEAR(dElevation, c.Expected.second, 1e-9) << c.Name;
    }
    // Home view, X ring: the azimuth step carries tan(elevation).
    Show3D(315, 35.264);
    double dAzimuth = 0, dElevation = 0;
    Gizmo.RingDragDelta(0, 0, 10, dAzimuth, dElevation);
    const double a = 315 * std::numbers::pi / 180, e = 35.264 * std::numbers::pi / 180;
    // The X axis's screen direction is (cos a, sin a sin e).
    const double across = 0.5 * 10 * std::cos(a) / std::hypot(std::cos(a), std::sin(a) * std::sin(e));
    EXPECT_NEAR(dElevation, across * std::cos(a), 1e-9);
    EXPECT_NEAR(dAzimuth, across * std::sin(a) * std::tan(e), 1e-9);
}

TEST_F(UCSGizmoTest, FreeDragOrbits)
{
    Show3D(0, 0);
    ASSERT_TRUE(Press(70, 270));
    EXPECT_EQ(Gizmo.DragAxis(), -1);
    Gizmo.MouseMove(80, 280, 0);
    Gizmo.MouseMove(78, 284, 0);
    EXPECT_EQ(Orbits, (std::vector<Pair>{{-5, 5}, {1, 2}}));
}

TEST_F(UCSGizmoTest, OnlyPlainLeftPressesAreTaken)
{
    Show3D(0, 0);
    EXPECT_FALSE(Press(80, 250, mbRight));
    EXPECT_FALSE(Press(80, 250, mbMiddle));
    EXPECT_FALSE(Press(80, 250, mbLeft, ShiftStateBit(ssShift)));
    EXPECT_FALSE(Press(80, 250, mbLeft, ShiftStateBit(ssCtrl)));
    EXPECT_TRUE(Views.empty());
    EXPECT_TRUE(Press(80, 250, mbLeft, ShiftStateBit(ssAlt)));
    EXPECT_FALSE(Press(200, 100));
    Gizmo.Visible = false;
    EXPECT_FALSE(Press(80, 250));
}

TEST_F(UCSGizmoTest, HoverSetsTheCursorAndRepaintsOnChange)
{
    Show3D(0, 0);
    struct TCase {
        int32_t X;
        int32_t Y;
        bool Repaint;
        TCursor Cursor;
    };
    const TCase moves[] = {{80, 250, true, crHandPoint}, {81, 250, false, crHandPoint},
                           {20, 252, true, crSizeAll},   {74, 226, true, crDefault},
                           {200, 100, true, crDefault},  {201, 100, false, crDefault}};
    for (const TCase& m : moves) {
        EXPECT_EQ(Gizmo.MouseMove(m.X, m.Y, 0), m.Repaint) << m.X << "," << m.Y;
        EXPECT_EQ(Gizmo.Cursor, m.Cursor) << m.X << "," << m.Y;
    }
}

TEST_F(UCSGizmoTest, ClicksWorkWithoutEvents)
{
    TUCSGizmo bare;
    bare.Draw(nullptr, OrbitCamera(0, 0), true, 400, 300, 0, 0.0, -1, -1);
    EXPECT_TRUE(bare.MouseDown(80, 250, mbLeft, 0));
    EXPECT_TRUE(bare.MouseDown(70, 270, mbLeft, 0));
    EXPECT_TRUE(bare.MouseMove(75, 275, 0));
}

} // namespace
} // namespace ordax
