// Typed coordinates read in the input frame: absolute, relative, polar,
// world-axis and survey-point forms, and the texts that are no point.

#include "canvas/UCoordinateInput.h"

#include "canvas/UCADCanvas.h"
#include "civil/USurveyDatabase.h"
#include "core/render/UCADUcs.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Quarter = std::numbers::pi / 2.0;

struct TCoordCase {
    const char* Name;
    const char* Text;
    bool RotatedUcs; // the UCS turned 90 degrees about its origin (100, 0, 0)
    bool Accepted;
    TPoint3D Expected;
};

class ParseCoordinateTest : public testing::TestWithParam<TCoordCase> {};

TEST_P(ParseCoordinateTest, ReadsTheFormsOfTypedPoints)
{
    const TCoordCase& c = GetParam();
    TCoordInputContext frame;
    if (c.RotatedUcs)
        frame.Ucs = MakePlanUcsFrame(TPoint3D{100, 0, 0}, Quarter);
    const TPoint3D last{5, 5, 2};
    TPoint3D p;
    ASSERT_EQ(ParseCoordinate(c.Text, last, true, nullptr, frame, p), c.Accepted) << c.Text;
    if (c.Accepted) {
        ExpectPointNear(p, c.Expected, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCoordinateTest,
    testing::Values(
        TCoordCase{"Absolute2DTakesLastElevation", "10,20", false, true, {10, 20, 2}},
        TCoordCase{"Absolute3D", " 10 , 20 , 30 ", false, true, {10, 20, 30}},
        TCoordCase{"Relative", "@1,2", false, true, {6, 7, 2}},
        TCoordCase{"Relative3D", "@1,2,3", false, true, {6, 7, 5}},
        TCoordCase{"RelativePolar", "@10<90", false, true, {5, 15, 2}},
        TCoordCase{"AbsolutePolar", "10<0", false, true, {10, 0, 2}},
        TCoordCase{"AbsoluteInRotatedUcs", "10,20", true, true, {80, 10, 2}},
        TCoordCase{"RelativeAlongRotatedAxes", "@10,0", true, true, {5, 15, 2}},
        TCoordCase{"RelativePolarInRotatedUcs", "@10<90", true, true, {-5, 5, 2}},
        TCoordCase{"WorldAxesInRotatedUcs", "*10,20", true, true, {10, 20, 2}},
        TCoordCase{"RelativeWorldAxes", "@*1,2", true, true, {6, 7, 2}},
        TCoordCase{"HashMarksAbsolute", "#10,20", false, true, {10, 20, 2}},
        TCoordCase{"HashThenAt", "#@1,2", false, false, {}},
        TCoordCase{"OneNumber", "10", false, false, {}},
        TCoordCase{"FourNumbers", "1,2,3,4", false, false, {}},
        TCoordCase{"CommaDecimalIsNoPoint", "1,5,", false, false, {}},
        TCoordCase{"Words", "abc", false, false, {}},
        TCoordCase{"NotANumber", "nan,1", false, false, {}},
        TCoordCase{"Empty", "", false, false, {}},
        TCoordCase{"PolarWithoutAngle", "10<", false, false, {}}),
    [](const testing::TestParamInfo<TCoordCase>& info) { return std::string(info.param.Name); });

TEST(ParseCoordinate, RelativeNeedsALastPoint)
{
    TCoordInputContext frame;
    TPoint3D p;
    EXPECT_FALSE(ParseCoordinate("@1,2", TPoint3D{}, false, nullptr, frame, p));
    ASSERT_TRUE(ParseCoordinate("1,2", TPoint3D{9, 9, 9}, false, nullptr, frame, p));
    ExpectPointNear(p, TPoint3D{1, 2, 0}, 1e-12);
}

TEST(ParseCoordinate, PolarAnglesFollowAngleBaseAndDirection)
{
    TCoordInputContext frame;
    frame.AngBase = 90.0;
    frame.AngDir = 1;
    TPoint3D p;
    ASSERT_TRUE(ParseCoordinate("@10<90", TPoint3D{}, true, nullptr, frame, p));
    // 90 degrees clockwise from north is east.
    ExpectPointNear(p, TPoint3D{10, 0, 0}, 1e-9);
}

TEST(ParseCoordinate, SurveyPointNumbersNameTheirPosition)
{
    TCADCanvas canvas;
    canvas.SurveyDatabase->AddPoint(200.0, 100.0, 7.0, "IP", 3);
    TCoordInputContext frame;
    TPoint3D p;
    ASSERT_TRUE(ParseCoordinate("#3", TPoint3D{}, false, &canvas, frame, p));
    ExpectPointNear(p, TPoint3D{100, 200, 7}, 1e-12);
    EXPECT_FALSE(ParseCoordinate("#4", TPoint3D{}, false, &canvas, frame, p));
    EXPECT_FALSE(ParseCoordinate("#x", TPoint3D{}, false, &canvas, frame, p));
    EXPECT_FALSE(ParseCoordinate("#3", TPoint3D{}, false, nullptr, frame, p));
}

} // namespace
} // namespace ordax
