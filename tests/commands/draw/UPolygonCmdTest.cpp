// POLYGON typed through the real registry on a real canvas: inscribed and
// circumscribed polygons by typed radius or by a point, polygons on an
// edge, survey coordinates, the side count that stays and is written to
// POLYSIDES, the refusals, and undo and redo.

#include "commands/draw/UPolygonCmd.h"

#include "ClosedPolylineExpect.h"
#include "DrawCommandTesting.h"
#include "commands/framework/UCADSystemVars.h"
#include "entities/basic/UCADPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ordax {
namespace {

using test::TExpectedVertex;

const double R3 = std::sqrt(3.0);
// Half the side of a hexagon with apothem 10.
const double HalfSide = 10 / R3;
const double Diagonal = 10 / std::sqrt(2.0);

class PolygonCommandTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        PolygonSides = 4;
        PolygonInscribed = true;
    }
    void TearDown() override
    {
        PolygonSides = 4;
        PolygonInscribed = true;
    }

    const TCADPolyline& Last() const { return test::LastPolyline(Canvas); }
};

struct TPolygonCase {
    const char* Name;
    const char* Script;
    std::vector<TExpectedVertex> Vertices;
    double Z = 0.0;
};

class PolygonCases : public PolygonCommandTest, public testing::WithParamInterface<TPolygonCase> {};

TEST_P(PolygonCases, MakesTheClosedPolylineItsAnswersDescribe)
{
    Type(GetParam().Script);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    test::ExpectClosedPolyline(Last(), GetParam().Vertices, GetParam().Z);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonCases,
    testing::Values(
        // Vertices at -60°, 0°, 60°, ...: the bottom edge lies flat.
        TPolygonCase{"HexagonInscribedByRadius",
                     "POLYGON 6 0,0 I 10",
                     {{5, -5 * R3}, {10, 0}, {5, 5 * R3}, {-5, 5 * R3}, {-10, 0}, {-5, -5 * R3}}},
        // Apothem 10: the bottom edge runs along y = -10.
        TPolygonCase{"HexagonCircumscribedByRadius",
                     "POL 6 0,0 C 10",
                     {{HalfSide, -10},
                      {2 * HalfSide, 0},
                      {HalfSide, 10},
                      {-HalfSide, 10},
                      {-2 * HalfSide, 0},
                      {-HalfSide, -10}}},
        TPolygonCase{"SquareThroughAVertex", "POLYGON 4 0,0 I 10,0,0", {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}},
        TPolygonCase{"SquareAboutAnEdgeMidpoint",
                     "POLYGON 4 0,0 C 10,0,0",
                     {{10, 10}, {-10, 10}, {-10, -10}, {10, -10}}},
        TPolygonCase{"SquareOnAnEdge", "POLYGON 4 E 0,0 10,0", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        TPolygonCase{"TriangleOnAnEdge", "POLYGON 3 E 0,0 10,0", {{0, 0}, {10, 0}, {5, 5 * R3}}},
        TPolygonCase{"CentreHeightKept", "POLYGON 4 0,0,3 I 10,0,3", {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}, 3.0},
        TPolygonCase{"SurveyCoordinatesByRadius",
                     "POLYGON 4 2500000,6700000 I 10",
                     {{2500000 + Diagonal, 6700000 - Diagonal},
                      {2500000 + Diagonal, 6700000 + Diagonal},
                      {2500000 - Diagonal, 6700000 + Diagonal},
                      {2500000 - Diagonal, 6700000 - Diagonal}}},
        TPolygonCase{"SurveyCoordinatesOnAnEdge",
                     "POLYGON 4 E 2500000,6700000 2500000,6700010",
                     {{2500000, 6700000}, {2500000, 6700010}, {2499990, 6700010}, {2499990, 6700000}}}),
    [](const testing::TestParamInfo<TPolygonCase>& info) { return std::string(info.param.Name); });

TEST_F(PolygonCommandTest, TheSideCountAndTheCircleChoiceStayForTheNextPolygon)
{
    Type("POLYGON 5 0,0 C 10");
    Type("POLYGON");
    EXPECT_EQ(CommandLine.PromptText(), "Enter number of sides <5>:");
    Type("");
    Type("0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Enter an option [Inscribed in circle/Circumscribed about circle] <C>:");
    Type("");
    Type("10");
    EXPECT_EQ(Last().Points.size(), 5u);
    // Circumscribed: the first edge's midpoint lies straight below the centre.
    EXPECT_NEAR((Last().Points[4].y + Last().Points[0].y) / 2, -10, 1e-9);
}

TEST_F(PolygonCommandTest, TheSideCountIsReadFromAndWrittenToPolysides)
{
    TCADSystemVars vars;
    Context.SystemVars = &vars;
    vars.SetValue("POLYSIDES", 7);
    Type("POLYGON");
    EXPECT_EQ(CommandLine.PromptText(), "Enter number of sides <7>:");
    Type("8 0,0 I 10");
    EXPECT_EQ(Last().Points.size(), 8u);
    EXPECT_EQ(vars.GetValue("POLYSIDES"), 8);
    Context.SystemVars = nullptr;
}

TEST_F(PolygonCommandTest, RefusalsAskTheSameQuestionAgain)
{
    const test::TDrawRefusal refusals[] = {
        {"TwoSides", "POLYGON 2", "Requires an integer between 3 and 1024.", "Enter number of sides <4>:"},
        {"TooManySides", "POLYGON 1025", "Requires an integer between 3 and 1024.", "Enter number of sides <4>:"},
        {"FractionalSides", "POLYGON 4.5", "Requires an integer between 3 and 1024.", "Enter number of sides <4>:"},
        {"WordAtTheCentre", "POLYGON 4 X", "Point or option keyword required.", "Specify center of polygon or [Edge]:"},
        {"WordForTheCircle", "POLYGON 4 0,0 X", "Invalid option keyword.",
         "Enter an option [Inscribed in circle/Circumscribed about circle] <I>:"},
        {"ZeroRadius", "POLYGON 4 0,0 I 0", "Value must be positive and nonzero.", "Specify radius of circle:"},
        {"WordForTheRadius", "POLYGON 4 0,0 I wide", "Requires numeric distance or second point.",
         "Specify radius of circle:"},
        {"PointOnTheCentre", "POLYGON 4 0,0 I 0,0,0", "Invalid point.", "Specify radius of circle:"},
        {"WordForTheEdge", "POLYGON 4 E here", "Invalid point.", "Specify first endpoint of edge:"},
        {"EdgeWithoutLength", "POLYGON 4 E 1,1 1,1", "Invalid point.", "Specify second endpoint of edge:"},
    };
    for (const test::TDrawRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Name);
        ExpectRefusal(refusal);
        Registry->CancelCommand();
    }
    EXPECT_EQ(PolygonSides, 4);
}

TEST_F(PolygonCommandTest, EnterAtTheCentreEndsWithoutAPolygon)
{
    Type("POLYGON 4");
    ASSERT_EQ(CommandLine.PromptText(), "Specify center of polygon or [Edge]:");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(PolygonCommandTest, ThePreviewFollowsTheCursor)
{
    Type("POLYGON 4 0,0 I");
    ASSERT_TRUE(Canvas.PreviewCallback);
    const auto* preview = dynamic_cast<const TCADPolyline*>(Canvas.PreviewCallback(TPoint3D{0, 10, 0}));
    ASSERT_NE(preview, nullptr);
    test::ExpectClosedPolyline(*preview, {{0, 10}, {-10, 0}, {0, -10}, {10, 0}});
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{0, 0, 0}), nullptr);
}

TEST_F(PolygonCommandTest, UndoAndRedoGiveBackTheDrawingExactly) { ExpectUndoRedoExact("POLYGON 6 E 0,0 10,0"); }

} // namespace
} // namespace ordax
