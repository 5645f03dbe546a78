// RECTANG typed through the real registry on a real canvas: two corners,
// fillets and chamfers in every quadrant, values given by two points, areas,
// dimensions, rotations, survey coordinates, the refusals, the modes that
// stay for the next rectangle, and undo and redo.

#include "commands/draw/URectangleCmd.h"

#include "ClosedPolylineExpect.h"
#include "DrawCommandTesting.h"
#include "entities/basic/UCADPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {
namespace {

using test::TExpectedVertex;

constexpr double Pi = std::numbers::pi;
// The bulge of a quarter arc.
const double Q = std::tan(Pi / 8);
// The width of a 100-unit area 10 long after fillets of radius 1.
const double FilletedWidth = (100 + 4 - Pi) / 10;
const double Half = 10 / std::sqrt(2.0);

class RectangleCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        RectangleModes = TRectangleModes{};
    }
    void TearDown() override { RectangleModes = TRectangleModes{}; }

    const TCADPolyline& Last() const { return test::LastPolyline(Canvas); }
};

struct TRectangleCase {
    const char* Name;
    const char* Script;
    std::vector<TExpectedVertex> Vertices;
};

class RectangleCases : public RectangleCommandTest, public testing::WithParamInterface<TRectangleCase> {};

TEST_P(RectangleCases, MakesTheClosedPolylineItsAnswersDescribe)
{
    Type(GetParam().Script);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    test::ExpectClosedPolyline(Last(), GetParam().Vertices);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RectangleCases,
    testing::Values(
        TRectangleCase{"TwoCorners", "RECTANG 0,0 10,5", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
        TRectangleCase{"AliasAndCornersGivenDownLeft", "REC 10,5 0,0", {{10, 5}, {0, 5}, {0, 0}, {10, 0}}},
        // The arcs turn counter-clockwise when the corners run up-right or
        // down-left, clockwise in the other two quadrants.
        TRectangleCase{"FilletUpRight",
                       "RECTANG F 0.5 0,0 10,10",
                       {{0, 0.5, Q}, {0.5, 0}, {9.5, 0, Q}, {10, 0.5}, {10, 9.5, Q}, {9.5, 10}, {0.5, 10, Q}, {0, 9.5}}},
        TRectangleCase{"FilletDownLeft",
                       "RECTANG F 0.5 10,10 0,0",
                       {{10, 9.5, Q}, {9.5, 10}, {0.5, 10, Q}, {0, 9.5}, {0, 0.5, Q}, {0.5, 0}, {9.5, 0, Q}, {10, 0.5}}},
        TRectangleCase{"FilletUpLeft",
                       "RECTANG F 0.5 10,0 0,10",
                       {{10, 0.5, -Q}, {9.5, 0}, {0.5, 0, -Q}, {0, 0.5}, {0, 9.5, -Q}, {0.5, 10}, {9.5, 10, -Q}, {10, 9.5}}},
        TRectangleCase{"FilletDownRight",
                       "RECTANG F 0.5 0,10 10,0",
                       {{0, 9.5, -Q}, {0.5, 10}, {9.5, 10, -Q}, {10, 9.5}, {10, 0.5, -Q}, {9.5, 0}, {0.5, 0, -Q}, {0, 0.5}}},
        TRectangleCase{"FilletTooLargeForTheShortSide", "RECTANG F 3 0,0 10,5", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
        TRectangleCase{"ChamfersOneAndTwo",
                       "RECTANG C 1 2 0,0 10,10",
                       {{0, 1}, {2, 0}, {9, 0}, {10, 2}, {10, 9}, {8, 10}, {1, 10}, {0, 8}}},
        // The chamfer points of neighbouring corners meet and become one.
        TRectangleCase{"ChamfersMeeting", "RECTANG C 5 5 0,0 10,10", {{0, 5}, {5, 0}, {10, 5}, {5, 10}}},
        TRectangleCase{"ChamferByTwoPoints",
                       "RECTANG C 0,0,0 3,4,0 2 0,0 10,10",
                       {{0, 5}, {2, 0}, {5, 0}, {10, 2}, {10, 5}, {8, 10}, {5, 10}, {0, 8}}},
        TRectangleCase{"ChamfersTooLargeForTheShortSide", "RECTANG C 3 3 0,0 10,5", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
        TRectangleCase{"AreaAndLength", "RECTANG 0,0 A 100 L 10", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        TRectangleCase{"AreaAndWidth", "RECTANG 0,0 A 50 W 5", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
        TRectangleCase{"AreaWithFillets",
                       "RECTANG F 1 0,0 A 100 L 10",
                       {{0, 1, Q},
                        {1, 0},
                        {9, 0, Q},
                        {10, 1},
                        {10, FilletedWidth - 1, Q},
                        {9, FilletedWidth},
                        {1, FilletedWidth, Q},
                        {0, FilletedWidth - 1}}},
        TRectangleCase{"DimensionsToTheLowerLeft", "RECTANG 0,0 D 4 3 -1,-1", {{0, 0}, {-4, 0}, {-4, -3}, {0, -3}}},
        TRectangleCase{"TypedRotation", "RECTANG 0,0 R 90 10,5", {{0, 0}, {0, 5}, {10, 5}, {10, 0}}},
        TRectangleCase{"RotationByPickedPoints", "RECTANG 0,0 R P 0,0 1,1 10,0", {{0, 0}, {5, 5}, {10, 0}, {5, -5}}},
        TRectangleCase{"RotationTowardsAPoint", "RECTANG 0,0 R 0,5,0 10,5", {{0, 0}, {0, 5}, {10, 5}, {10, 0}}},
        TRectangleCase{"SurveyCoordinatesWithMeetingChamfers",
                       "RECTANG C 5 5 2500000,6700000 2500010,6700010",
                       {{2500000, 6700005}, {2500005, 6700000}, {2500010, 6700005}, {2500005, 6700010}}},
        TRectangleCase{"SurveyCoordinatesWithFillets",
                       "RECTANG F 0.5 2500000,6700000 2500010,6700010",
                       {{2500000, 6700000.5, Q},
                        {2500000.5, 6700000},
                        {2500009.5, 6700000, Q},
                        {2500010, 6700000.5},
                        {2500010, 6700009.5, Q},
                        {2500009.5, 6700010},
                        {2500000.5, 6700010, Q},
                        {2500000, 6700009.5}}}),
    [](const testing::TestParamInfo<TRectangleCase>& info) { return std::string(info.param.Name); });

TEST_F(RectangleCommandTest, ElevationThicknessAndWidthGoOnThePolyline)
{
    Type("RECTANG E 2 T 3 W 0.5 0,0 10,5");
    const TCADPolyline& rectangle = Last();
    test::ExpectClosedPolyline(rectangle, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 2.0);
    EXPECT_EQ(rectangle.Elevation, 2.0);
    EXPECT_EQ(rectangle.thickness, 3.0);
    double width = 0.0;
    ASSERT_TRUE(rectangle.GetConstantWidth(width));
    EXPECT_EQ(width, 0.5);
}

TEST_F(RectangleCommandTest, ModesStayForTheNextRectangleAndAreListed)
{
    Type("RECTANG F 3 0,0 10,5");
    Type("RECTANG");
    EXPECT_TRUE(HistoryHas("Current rectangle modes:  Fillet=" + Canvas.FormatDistance(3), 0));
    Type("0,0 10,10");
    test::ExpectClosedPolyline(Last(), {{0, 3, Q}, {3, 0}, {7, 0, Q}, {10, 3}, {10, 7, Q}, {7, 10}, {3, 10, Q}, {0, 7}});
    // A chamfer replaces the fillet.
    Type("RECTANG C 1 2 0,0 10,10");
    EXPECT_EQ(RectangleModes.Fillet, 0.0);
    EXPECT_EQ(Last().Points.size(), 8u);
}

TEST_F(RectangleCommandTest, SidesFollowATurnedPlanUcs)
{
    TUcsFrame ucs = Canvas.GetCurrentUcs();
    ucs.XAxis = TPoint3D{0, 1, 0};
    ucs.YAxis = TPoint3D{-1, 0, 0};
    Canvas.SetUcs(ucs, false);
    Type("RECTANG 0,0 10,5");
    test::ExpectClosedPolyline(Last(), {{0, 0}, {0, 10}, {-5, 10}, {-5, 0}});
}

TEST_F(RectangleCommandTest, ARectangleInATiltedUcsLiesInItsPlane)
{
    TUcsFrame ucs = Canvas.GetCurrentUcs();
    ucs.YAxis = TPoint3D{0, 0, 1};
    ucs.ZAxis = TPoint3D{0, -1, 0};
    Canvas.SetUcs(ucs, false);
    Type("RECTANG 0,0 10,5");
    const TCADPolyline& rectangle = Last();
    ASSERT_EQ(rectangle.Points.size(), 4u);
    const TPoint3D expected[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {0, 0, 5}};
    for (size_t i = 0; i < 4; ++i)
        test::ExpectPointNear(rectangle.Points[i], expected[i]);
    test::ExpectPointNear(rectangle.Normal, TPoint3D{0, -1, 0});
}

TEST_F(RectangleCommandTest, TheLastSizeIsOfferedForDimensions)
{
    Type("RECTANG 0,0 7,-2");
    Type("RECTANG 0,0 D");
    EXPECT_EQ(CommandLine.PromptText(), "Specify length for rectangles <" + Canvas.FormatDistance(7) + ">:");
    Type("");
    EXPECT_EQ(CommandLine.PromptText(), "Specify width for rectangles <" + Canvas.FormatDistance(2) + ">:");
    Type("");
    Type("1,1");
    test::ExpectClosedPolyline(Last(), {{0, 0}, {7, 0}, {7, 2}, {0, 2}});
}

TEST_F(RectangleCommandTest, RefusalsAskTheSameQuestionAgain)
{
    const std::string rotationPrompt = "Specify rotation angle or [Pick points] <" + Canvas.FormatAngle(0) + ">:";
    const test::TDrawRefusal refusals[] = {
        {"WordAtTheFirstCorner", "RECTANG X", "Point or option keyword required.",
         "Specify first corner point or [Chamfer/Elevation/Fillet/Thickness/Width]:"},
        {"WordAtTheOtherCorner", "RECTANG 0,0 X", "Point or option keyword required.",
         "Specify other corner point or [Area/Dimensions/Rotation]:"},
        {"FlatRectangle", "RECTANG 0,0 10,0", "Invalid point.",
         "Specify other corner point or [Area/Dimensions/Rotation]:"},
        {"WordForTheChamfer", "RECTANG C far", "Requires numeric distance or second point.",
         "Specify first chamfer distance for rectangles <0.0000>:"},
        {"NegativeFillet", "RECTANG F -1", "Value must be positive or zero.",
         "Specify fillet radius for rectangles <0.0000>:"},
        {"ZeroArea", "RECTANG 0,0 A 0", "Value must be positive and nonzero.",
         "Enter area of rectangle in current units <100.0000>:"},
        {"WordForTheAreaBasis", "RECTANG 0,0 A 100 X", "Invalid option keyword.",
         "Calculate rectangle dimensions based on [Length/Width] <Length>:"},
        {"ZeroLength", "RECTANG 0,0 D 0", "Value must be positive and nonzero.",
         "Specify length for rectangles <10.0000>:"},
        {"WordForTheRotation", "RECTANG 0,0 R soon", "Requires valid numeric angle, second point, or option keyword.",
         rotationPrompt.c_str()},
        {"WordForTheFirstRotationPoint", "RECTANG 0,0 R P here", "Invalid point.", "Specify first point:"},
        {"SameRotationPoints", "RECTANG 0,0 R P 1,1 1,1", "Invalid point.", "Specify first point:"},
    };
    for (const test::TDrawRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Name);
        ExpectRefusal(refusal);
        Registry->CancelCommand();
    }
}

TEST_F(RectangleCommandTest, EnterAtACornerEndsWithoutARectangle)
{
    Type("RECTANG 0,0");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(RectangleCommandTest, ThePreviewFollowsTheCursorOnlyAtTheOtherCorner)
{
    Type("RECTANG 0,0");
    ASSERT_TRUE(Canvas.PreviewCallback);
    const auto* preview = dynamic_cast<const TCADPolyline*>(Canvas.PreviewCallback(TPoint3D{4, 3, 0}));
    ASSERT_NE(preview, nullptr);
    test::ExpectClosedPolyline(*preview, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{4, 0, 0}), nullptr);
    Type("R");
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{4, 3, 0}), nullptr);
}

TEST_F(RectangleCommandTest, UndoAndRedoGiveBackTheDrawingExactly) { ExpectUndoRedoExact("RECTANG F 1 0,0 10,5"); }

} // namespace
} // namespace ordax
