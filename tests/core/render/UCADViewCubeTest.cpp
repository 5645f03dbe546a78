#include "core/render/UCADViewCube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

// The cube as the canvas drives it: size 100 in the top-right corner of a
// 400 x 300 view, so that its centre is (334, 66) and 25 pixels make one
// cube unit. Draw without a current OpenGL context only lays the cube out.
class ViewCubeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Cube.Visible = true;
        Cube.OnSetView = [this](double azimuth, double elevation) { Views.emplace_back(azimuth, elevation); };
        Cube.OnOrbit = [this](double dAzimuth, double dElevation) { Orbits.emplace_back(dAzimuth, dElevation); };
        Cube.OnRoll = [this](double angle) { Rolls.push_back(angle); };
        Cube.OnHome = [this](TViewCube& sender) { HomeSender = &sender; };
    }

    void Show(double azimuth, double elevation, double twist = 0.0)
    {
        Cube.Draw(nullptr, azimuth, elevation, 400, 300, twist);
    }

    // A press and release on the spot.
    void Click(int32_t x, int32_t y)
    {
        ASSERT_TRUE(Cube.MouseDown(x, y)) << x << "," << y;
        EXPECT_TRUE(Cube.MouseUp(x, y));
    }

    TViewCube Cube;
    std::vector<std::pair<double, double>> Views;
    std::vector<std::pair<double, double>> Orbits;
    std::vector<double> Rolls;
    TViewCube* HomeSender = nullptr;
};

using ViewPair = std::pair<double, double>;

ViewPair XYPair(const TPoint& p) { return {p.X, p.Y}; }

TEST(ViewCubeTables, EdgeRegionsIgnoreCornerOrder)
{
    EXPECT_EQ(CubeEdgeRegion(0, 1), 17);
    EXPECT_EQ(CubeEdgeRegion(1, 0), 17);
    EXPECT_EQ(CubeEdgeRegion(7, 5), 14);
    EXPECT_EQ(CubeEdgeRegion(6, 2), 11);
    EXPECT_EQ(CubeEdgeRegion(0, 7), 0); // a diagonal, no edge
}

TEST(ViewCubeTables, EveryRegionHasItsCellsOnTheFacesThatShareIt)
{
    // A face's centre cell appears once, an edge on its two faces and a
    // corner on its three.
    std::map<int32_t, int32_t> cells;
    for (int32_t face = 0; face < 6; ++face)
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 3; ++column)
                ++cells[CubeCellRegion(face, column, row)];
    for (int32_t region = 3; region <= 28; ++region)
        EXPECT_EQ(cells[region], region <= 8 ? 1 : region <= 20 ? 2 : 3) << region;
    EXPECT_EQ(cells.size(), 26u);
    EXPECT_EQ(CubeCellRegion(0, 1, 1), 3);
    EXPECT_EQ(CubeCellRegion(0, 2, 2), 21); // FRONT's upper right: the corner +X -Y +Z
    EXPECT_EQ(CubeCellRegion(0, 3, 0), 0);
}

TEST(ViewCubeTables, NormalizeAngle360)
{
    EXPECT_DOUBLE_EQ(NormalizeAngle360(-90.0), 270.0);
    EXPECT_DOUBLE_EQ(NormalizeAngle360(450.0), 90.0);
    EXPECT_EQ(NormalizeAngle360(360.0), 0.0);
    EXPECT_EQ(NormalizeAngle360(-1e-12), 0.0);
    EXPECT_EQ(NormalizeAngle360(359.9999999999), 0.0);
    EXPECT_DOUBLE_EQ(NormalizeAngle360(359.99), 359.99);
}

TEST_F(ViewCubeTest, LayoutPlacesTheCubeInItsCorner)
{
    struct TCase {
        TViewCubeCorner Corner;
        int32_t X;
        int32_t Y;
    };
    for (const TCase& c : {TCase{vcTopRight, 334, 66}, TCase{vcTopLeft, 66, 66}, TCase{vcBottomLeft, 66, 234},
                           TCase{vcBottomRight, 334, 234}}) {
        Cube.Corner = c.Corner;
        Show(0, 0);
        EXPECT_EQ(Cube.Centre().X, c.X) << c.Corner;
        EXPECT_EQ(Cube.Centre().Y, c.Y) << c.Corner;
    }
    EXPECT_EQ(Cube.Scale(), 25.0);
}

TEST_F(ViewCubeTest, ProjectionFollowsAzimuthElevationAndTwist)
{
    Show(0, 0);
    // From the front: +X right, +Z up, +Y away.
    EXPECT_EQ(XYPair(Cube.ProjectPoint(1, 0, 0)), ViewPair(359, 66));
    EXPECT_EQ(XYPair(Cube.ProjectPoint(0, 0, 1)), ViewPair(334, 41));
    EXPECT_EQ(XYPair(Cube.ProjectPoint(0, 1, 0)), ViewPair(334, 66));
    // From the right (+X): +Y right.
    Show(90, 0);
    EXPECT_EQ(XYPair(Cube.ProjectPoint(0, 1, 0)), ViewPair(359, 66));
    EXPECT_NEAR(Cube.FaceFacing({1, 0, 0}), 1.0, 1e-12);
    // From above: +Y up the screen.
    Show(0, 90);
    EXPECT_EQ(XYPair(Cube.ProjectPoint(0, 1, 0)), ViewPair(334, 41));
    // A twist of 90 degrees turns the picture: +X now points down.
    Show(0, 0, 90);
    EXPECT_EQ(XYPair(Cube.ProjectPoint(1, 0, 0)), ViewPair(334, 91));
}

TEST_F(ViewCubeTest, ClicksOnFaceCellsPickFaceEdgeAndCornerViews)
{
    Show(0, 0);
    // The front face spans (309, 41) to (359, 91).
    struct TCase {
        const char* Name;
        int32_t X;
        int32_t Y;
        int32_t Region;
        ViewPair Expected;
    };
    const TCase cases[] = {
        {"middle cell", 334, 66, 3, {0, 0}},
        {"upper right corner cell", 355, 45, 21, {45, 35.264}},
        {"lower left corner cell", 312, 88, 28, {315, -35.264}},
        {"top edge cell", 334, 45, 13, {0, 45}},
        {"right edge cell", 355, 66, 9, {45, 0}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Cube.HitTest(c.X, c.Y), c.Region) << c.Name;
        Views.clear();
        Click(c.X, c.Y);
        ASSERT_EQ(Views.size(), 1u) << c.Name;
        EXPECT_EQ(Views[0], c.Expected) << c.Name;
    }
}

TEST_F(ViewCubeTest, CornerViewHitsTheThreeFacesAroundTheCorner)
{
    Show(45, 35.264);
    // The corner +X -Y +Z faces the viewer at the cube's centre.
    EXPECT_EQ(Cube.HitTest(334, 66), 21);
    Views.clear();
    Click(334, 66);
    EXPECT_EQ(Views, (std::vector<ViewPair>{{45, 35.264}}));
}

TEST_F(ViewCubeTest, HeadOnFaceGetsStepArrowsTowardsItsNeighbours)
{
    Show(0, 0);
    ASSERT_TRUE(Cube.FaceArrowsValid());
    ASSERT_TRUE(Cube.RollArrowsShown());
    EXPECT_FALSE(Cube.PlanRoll());
    // Beyond the bottom edge: tip 2 pixels below the edge's middle, base
    // 7.5 pixels further, 7.5 pixels to each side (halves round to even).
    const auto& below = Cube.FaceArrows()[0];
    EXPECT_EQ(XYPair(below[0]), ViewPair(334, 93));
    EXPECT_EQ(XYPair(below[1]), ViewPair(326, 98));
    EXPECT_EQ(XYPair(below[2]), ViewPair(342, 98));
    struct TCase {
        int32_t Arrow;
        ViewPair Expected;
    };
    for (const TCase& c : {TCase{0, {0, -90}}, TCase{1, {90, 0}}, TCase{2, {0, 90}}, TCase{3, {270, 0}}}) {
        double azimuth = -1, elevation = -1;
        ASSERT_TRUE(Cube.TargetView(34 + c.Arrow, azimuth, elevation));
        EXPECT_EQ(ViewPair(azimuth, elevation), c.Expected) << c.Arrow;
    }
    // A click just beyond the top edge steps to the top view.
    EXPECT_EQ(Cube.HitTest(334, 36), 36);
    Click(334, 36);
    EXPECT_EQ(Views, (std::vector<ViewPair>{{0, 90}}));
}

TEST_F(ViewCubeTest, StepArrowsFromTopGiveTheSideFacesFixedViews)
{
    Show(30, 90);
    ASSERT_TRUE(Cube.FaceArrowsValid());
    std::vector<ViewPair> targets;
    for (int32_t arrow = 0; arrow < 4; ++arrow) {
        double azimuth = -1, elevation = -1;
        ASSERT_TRUE(Cube.TargetView(34 + arrow, azimuth, elevation));
        targets.emplace_back(azimuth, elevation);
    }
    EXPECT_EQ(targets, (std::vector<ViewPair>{{0, 0}, {90, 0}, {180, 0}, {270, 0}}));
}

TEST_F(ViewCubeTest, NoArrowsUnlessAFaceIsSeenHeadOn)
{
    Show(0, 30);
    EXPECT_FALSE(Cube.FaceArrowsValid());
    EXPECT_FALSE(Cube.RollArrowsShown());
    double azimuth = 0, elevation = 0;
    EXPECT_FALSE(Cube.TargetView(34, azimuth, elevation));
    EXPECT_FALSE(Cube.TargetView(38, azimuth, elevation));
}

TEST_F(ViewCubeTest, RollArrowsRollOrTurnThePlanView)
{
    // The roll circle: centre (378, 22), radius 10; points at 135 and 45
    // degrees on it.
    const int32_t leftX = 371, rightX = 385, y = 15;
    struct TCase {
        const char* Name;
        double Azimuth;
        double Elevation;
        double Twist;
        std::vector<ViewPair> Views;
        std::vector<double> Rolls;
    };
    const TCase cases[] = {
        {"front rolls", 0, 0, 0, {}, {-90, 90}},
        {"top turns the plan", 30, 90, 0, {{300, 90}, {120, 90}}, {}},
        {"bottom turns the other way", 30, -90, 0, {{120, -90}, {300, -90}}, {}},
        {"a twisted top rolls", 30, 90, 10, {}, {-90, 90}},
    };
    for (const TCase& c : cases) {
        Show(c.Azimuth, c.Elevation, c.Twist);
        Views.clear();
        Rolls.clear();
        EXPECT_EQ(Cube.HitTest(leftX, y), 38) << c.Name;
        EXPECT_EQ(Cube.HitTest(rightX, y), 39) << c.Name;
        Click(leftX, y);
        Click(rightX, y);
        EXPECT_EQ(Views, c.Views) << c.Name;
        EXPECT_EQ(Rolls, c.Rolls) << c.Name;
    }
}

TEST_F(ViewCubeTest, CompassLettersAndRingAreHitOnlyWhenTheRingIsSeen)
{
    Show(0, 30);
    // "S" (south, -Y) lies on the near side below the cube, "E" to the right.
    EXPECT_EQ(Cube.HitTest(334, 110), 31);
    EXPECT_EQ(Cube.HitTest(377, 89), 30);
    EXPECT_EQ(Cube.HitTest(355, 107), 33);
    Click(334, 110);
    Click(377, 89);
    EXPECT_EQ(Views, (std::vector<ViewPair>{{0, 0}, {90, 0}}));
    EXPECT_TRUE(Cube.LetterNear()[2]);
    EXPECT_FALSE(Cube.LetterNear()[0]);

    // "N" lies on the far half, hidden behind the front face at (334, 67):
    // a click there belongs to the face.
    EXPECT_EQ(XYPair(Cube.LetterPoints()[0]), ViewPair(334, 67));
    EXPECT_EQ(Cube.HitTest(334, 72), 3);
    // "W" on the far half but beside the cube still takes clicks.
    EXPECT_FALSE(Cube.LetterNear()[3]);
    EXPECT_EQ(Cube.HitTest(Cube.LetterPoints()[3].X, Cube.LetterPoints()[3].Y), 32);

    // Nearly level: neither letters nor ring, only the free area.
    Show(0, 5);
    EXPECT_EQ(Cube.HitTest(334, 96), 2);
}

TEST_F(ViewCubeTest, RingDragTurnsAboutTheVerticalAxis)
{
    // From (370, 102), 45 degrees below the centre's right, to (334, 117),
    // straight below it: a quarter of a right angle, clockwise on screen.
    for (const double elevation : {30.0, -30.0}) {
        Show(0, elevation);
        Orbits.clear();
        ASSERT_EQ(Cube.HitTest(370, 102), 33) << elevation;
        ASSERT_TRUE(Cube.MouseDown(370, 102));
        EXPECT_TRUE(Cube.MouseMove(334, 117));
        EXPECT_TRUE(Cube.Dragging());
        ASSERT_EQ(Orbits.size(), 1u);
        EXPECT_NEAR(Orbits[0].first, elevation > 0 ? 45.0 : -45.0, 1e-9) << elevation;
        EXPECT_EQ(Orbits[0].second, 0.0);
        EXPECT_TRUE(Cube.MouseUp(334, 117));
        EXPECT_TRUE(Views.empty());
    }
}

TEST_F(ViewCubeTest, SmallMovesStillClickLargerOnesOrbitAndNeverClick)
{
    Show(0, 0);
    ASSERT_TRUE(Cube.MouseDown(334, 66));
    EXPECT_TRUE(Cube.MouseMove(338, 70)); // 4 pixels: still a click
    EXPECT_FALSE(Cube.Dragging());
    EXPECT_TRUE(Orbits.empty());
    EXPECT_TRUE(Cube.MouseUp(338, 70));
    EXPECT_EQ(Views, (std::vector<ViewPair>{{0, 0}}));

    Views.clear();
    ASSERT_TRUE(Cube.MouseDown(334, 66));
    Cube.MouseMove(339, 66);
    Cube.MouseMove(343, 70);
    Cube.MouseMove(334, 66); // back within 4 pixels of the press: nothing
    ASSERT_EQ(Orbits.size(), 2u);
    EXPECT_EQ(Orbits[0], ViewPair(-2.5, 0.0));
    EXPECT_EQ(Orbits[1], ViewPair(-2.0, 2.0));
    EXPECT_TRUE(Cube.MouseUp(334, 66));
    EXPECT_TRUE(Views.empty());
    EXPECT_FALSE(Cube.MouseUp(334, 66)); // no press any more
}

TEST_F(ViewCubeTest, OrbitDragFollowsTheTwist)
{
    Show(0, 0, 90);
    ASSERT_TRUE(Cube.MouseDown(334, 66));
    Cube.MouseMove(344, 66);
    ASSERT_EQ(Orbits.size(), 1u);
    EXPECT_NEAR(Orbits[0].first, 0.0, 1e-12);
    EXPECT_NEAR(Orbits[0].second, -5.0, 1e-12);
}

TEST_F(ViewCubeTest, FreeAreaStartsAnOrbitButPicksNoView)
{
    Show(0, 0);
    EXPECT_EQ(Cube.HitTest(334, 111), 2);
    Click(334, 111);
    EXPECT_TRUE(Views.empty());
    EXPECT_EQ(Cube.HitTest(334, 117), 0);
    EXPECT_FALSE(Cube.MouseDown(334, 117));
}

TEST_F(ViewCubeTest, HomeButtonRaisesHome)
{
    Show(0, 0);
    EXPECT_EQ(Cube.HomeRect(), (std::array<int32_t, 4>{284, 16, 298, 30}));
    EXPECT_EQ(Cube.HitTest(284, 16), 1);
    EXPECT_NE(Cube.HitTest(298, 30), 1); // right and bottom lie outside
    Click(290, 20);
    EXPECT_EQ(HomeSender, &Cube);
    EXPECT_TRUE(Views.empty());
}

TEST_F(ViewCubeTest, SmallCubeKeepsItsHomeButtonInsideTheView)
{
    Cube.Size = 20;
    Cube.Draw(nullptr, 0, 0, 30, 30, 0);
    EXPECT_EQ(Cube.HomeRect(), (std::array<int32_t, 4>{2, 14, 16, 28}));
}

TEST_F(ViewCubeTest, HoverReportsWhenToRepaint)
{
    Show(0, 0);
    EXPECT_TRUE(Cube.MouseMove(334, 66));
    EXPECT_EQ(Cube.HoverRegion(), 3);
    EXPECT_TRUE(Cube.MouseMove(10, 290)); // leaving the cube repaints once
    EXPECT_EQ(Cube.HoverRegion(), 0);
    EXPECT_FALSE(Cube.MouseMove(12, 290));
}

TEST_F(ViewCubeTest, HiddenCubeTakesNothing)
{
    Show(0, 0);
    Cube.Visible = false;
    EXPECT_EQ(Cube.HitTest(334, 66), 0);
    EXPECT_FALSE(Cube.MouseDown(334, 66));
    EXPECT_FALSE(Cube.MouseUp(334, 66));
}

TEST_F(ViewCubeTest, UnsetEventsAreSkipped)
{
    TViewCube bare;
    bare.Visible = true;
    bare.Draw(nullptr, 0, 0, 400, 300, 0);
    for (const auto& [x, y] : {ViewPair(334, 66), ViewPair(290, 20), ViewPair(385, 15)}) {
        ASSERT_TRUE(bare.MouseDown(int32_t(x), int32_t(y)));
        EXPECT_TRUE(bare.MouseUp(int32_t(x), int32_t(y)));
    }
    ASSERT_TRUE(bare.MouseDown(334, 66));
    EXPECT_TRUE(bare.MouseMove(360, 66));
}

} // namespace
} // namespace ordax
