// ELLIPSE typed through the real registry on a real canvas: both axis
// constructions, the rotation about the first axis, elliptical arcs by
// angles, parameters and included angles, the refusals, and undo and redo.

#include "commands/draw/UEllipseCmd.h"

#include "DrawCommandTesting.h"
#include "entities/basic/UCADEllipse.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

class EllipseCommandTest : public test::DrawCommandTest {
protected:
    const TCADEllipse& Only() const
    {
        EXPECT_EQ(Canvas.Objects->Count(), 1);
        return dynamic_cast<const TCADEllipse&>(*Canvas.Objects->Get(Canvas.Objects->Count() - 1));
    }
};

struct TEllipseCase {
    const char* Name;
    const char* Script;
    TPoint3D Centre;
    double Radius1, Radius2, RotationDegrees;
    double Start, End; // parameters; 0 and 2π for a full ellipse
    bool ThenEnter = false;
};

class EllipseCases : public EllipseCommandTest, public testing::WithParamInterface<TEllipseCase> {};

TEST_P(EllipseCases, MakesTheEllipseItsAnswersDescribe)
{
    const TEllipseCase& c = GetParam();
    Type(c.Script);
    if (c.ThenEnter)
        Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    const TCADEllipse& e = Only();
    ExpectPointNear(e.GetPoint(0), c.Centre, 1e-12);
    EXPECT_NEAR(e.RadiusX, c.Radius1, 1e-12);
    EXPECT_NEAR(e.RadiusY, c.Radius2, 1e-12);
    EXPECT_NEAR(e.Rotation, c.RotationDegrees, 1e-9);
    EXPECT_NEAR(e.StartParam, c.Start, 1e-9);
    EXPECT_NEAR(e.EndParam, c.End, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Constructions, EllipseCases,
    testing::Values(
        TEllipseCase{"AxisEndsAndDistance", "ELLIPSE 0,0 10,0 3", {5, 0, 0}, 5, 3, 0, 0, 2 * Pi},
        // The second radius may be the larger one: it stays across the first axis.
        TEllipseCase{"LargerSecondRadius", "ELLIPSE 0,0 0,4 7", {0, 2, 0}, 2, 7, 90, 0, 2 * Pi},
        TEllipseCase{"CentreAndAxisEnd", "EL C 100,200 100,210 4", {100, 200, 0}, 10, 4, -90, 0, 2 * Pi},
        TEllipseCase{"RotationAboutTheAxis", "ELLIPSE 0,0 10,0 R 60", {5, 0, 0}, 5, 2.5, 0, 0, 2 * Pi},
        TEllipseCase{"SurveyCoordinates", "ELLIPSE 2500000,6700000 2500010,6700000 3",
                     {2500005, 6700000, 0}, 5, 3, 0, 0, 2 * Pi},
        // On a circle (equal radii) parameters equal angles.
        TEllipseCase{"ArcByAngles", "ELLIPSE A 0,0 10,0 5 0 90", {5, 0, 0}, 5, 5, 0, 0, Pi / 2},
        TEllipseCase{"ArcByParameters", "ELLIPSE A C 0,0 4,0 2 P 30 A 120", {0, 0, 0}, 4, 2, 180, Pi / 6,
                     std::atan2(std::sin(2 * Pi / 3) * 4, std::cos(2 * Pi / 3) * 2)},
        TEllipseCase{"ArcByIncludedAngle", "ELLIPSE A 0,0 10,0 5 45 I 90", {5, 0, 0}, 5, 5, 0, Pi / 4, 3 * Pi / 4},
        TEllipseCase{"NegativeIncludedAngleRunsBackwards", "ELLIPSE A 0,0 10,0 5 90 I -45", {5, 0, 0}, 5, 5, 0,
                     Pi / 4, Pi / 2},
        // Enter at the included angle takes half a turn.
        TEllipseCase{"EnterTakesHalfATurn", "ELLIPSE A 0,0 10,0 5 0 I", {5, 0, 0}, 5, 5, 0, 0, Pi, true}),
    [](const testing::TestParamInfo<TEllipseCase>& info) { return std::string(info.param.Name); });

TEST_F(EllipseCommandTest, ARotationNearAQuarterTurnIsRefusedAndEightyNineIsThin)
{
    ExpectRefusal({"NearAQuarterTurn", "ELLIPSE 0,0 10,0 R 89.5", "*Invalid*", "Specify rotation around major axis:"});
    Registry->CancelCommand();
    Type("ELLIPSE 0,0 10,0 R 89");
    EXPECT_NEAR(Only().RadiusY, 5 * std::cos(89 * Pi / 180), 1e-12);
}

TEST_F(EllipseCommandTest, RefusalsAskTheSameQuestionAgain)
{
    const test::TDrawRefusal refusals[] = {
        {"WordAtTheAxisEnd", "ELLIPSE X", "Point or option keyword required.",
         "Specify axis endpoint of ellipse or [Arc/Center]:"},
        {"SameAxisPoints", "ELLIPSE 1,1 1,1", "Invalid point.", "Specify other endpoint of axis:"},
        {"WordForTheOtherAxis", "ELLIPSE 0,0 10,0 wide", "Requires numeric distance or second point, or option keyword.",
         "Specify distance to other axis or [Rotation]:"},
        {"ZeroSecondRadius", "ELLIPSE 0,0 10,0 0", "Value must be positive and nonzero.",
         "Specify distance to other axis or [Rotation]:"},
        {"EmptyArc", "ELLIPSE A 0,0 10,0 5 0 0", "*Invalid*", "Specify end angle or [Parameter/Included angle]:"},
        {"FullTurnIncluded", "ELLIPSE A 0,0 10,0 5 0 I 360", "*Invalid*", "Specify included angle for arc <180>:"},
        {"WordForTheStart", "ELLIPSE A 0,0 10,0 5 soon", "Requires valid numeric angle, second point, or option keyword.",
         "Specify start angle or [Parameter]:"},
    };
    for (const test::TDrawRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Name);
        ExpectRefusal(refusal);
        Registry->CancelCommand();
    }
}

TEST_F(EllipseCommandTest, EnterAtAPointQuestionEndsWithoutAnEllipse)
{
    Type("ELLIPSE 0,0");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(EllipseCommandTest, UndoAndRedoGiveBackTheDrawingExactly)
{
    ExpectUndoRedoExact("ELLIPSE A 0,0 10,0 3 10 200");
}

} // namespace
} // namespace ordax
