#include "core/model/UCoordinateInput.h"

#include "core/model/UUnitFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace ordax {
namespace {

struct TCoordinateCase {
    const char* Name;
    std::string Text;
    bool HasLast;
    TPoint3D Last;
    double UcsAngleDegrees; // the input frame turned about Z at the origin
    int32_t AUnits;
    double AngBase;         // degrees
    int32_t AngDir;
    bool Accepted;
    TPoint3D Expected;
};

const TCoordinateCase CoordinateCases[] = {
    {"Absolute2D", "10,20", false, {}, 0, 0, 0, 0, true, {10, 20, 0}},
    {"Absolute3D", "10,20,5", false, {}, 0, 0, 0, 0, true, {10, 20, 5}},
    {"Absolute2DTakesTheLastZ", "10,20", true, {1, 1, 7}, 0, 0, 0, 0, true, {10, 20, 7}},
    {"BlanksAroundNumbers", "  1.5 , -2 ", false, {}, 0, 0, 0, 0, true, {1.5, -2, 0}},
    {"RelativeAddsToTheLastPoint", "@5,-1", true, {1, 1, 2}, 0, 0, 0, 0, true, {6, 0, 2}},
    {"RelativeWithoutALastPoint", "@5,0", false, {}, 0, 0, 0, 0, false, {}},
    {"PolarDegrees", "10<90", false, {}, 0, 0, 0, 0, true, {0, 10, 0}},
    {"RelativePolar", "@2<180", true, {5, 5, 0}, 0, 0, 0, 0, true, {3, 5, 0}},
    {"PolarFromTheAngleBase", "10<0", false, {}, 0, 0, 90, 0, true, {0, 10, 0}},
    {"PolarClockwise", "10<90", false, {}, 0, 0, 0, 1, true, {0, -10, 0}},
    {"PolarInGrads", "10<100g", false, {}, 0, 2, 0, 0, true, {0, 10, 0}},
    {"BearingIgnoresBaseAndDirection", "10<N90dE", false, {}, 0, 4, 45, 1, true, {10, 0, 0}},
    {"TurnedFrame", "10,0", false, {}, 90, 0, 0, 0, true, {0, 10, 0}},
    {"RelativeInTurnedFrame", "@0,2", true, {1, 1, 0}, 90, 0, 0, 0, true, {-1, 1, 0}},
    {"StarReadsWorldAxes", "*10,0", false, {}, 90, 0, 0, 0, true, {10, 0, 0}},
    {"HashIsAbsolute", "#3,4", true, {100, 100, 0}, 0, 0, 0, 0, true, {3, 4, 0}},
    {"SurveyPointNumber", "#12", false, {}, 0, 0, 0, 0, true, {1000, 2000, 30}},
    {"MissingSurveyPoint", "#13", false, {}, 0, 0, 0, 0, false, {}},
    {"ThreeCommas", "1,2,3,4", false, {}, 0, 0, 0, 0, false, {}},
    {"OneNumber", "5", false, {}, 0, 0, 0, 0, false, {}},
    {"Word", "abc", false, {}, 0, 0, 0, 0, false, {}},
    {"EmptyPart", "1,,2", false, {}, 0, 0, 0, 0, false, {}},
    {"NotFinite", "1e400,0", false, {}, 0, 0, 0, 0, false, {}},
    {"NaN", "nan,0", false, {}, 0, 0, 0, 0, false, {}},
    {"Empty", "  ", false, {}, 0, 0, 0, 0, false, {}},
};

TEST(CoordinateInput, ReadsEachFormInTheInputFrame)
{
    const TSurveyPointLookup survey = [](int32_t number, TPoint3D& p) {
        if (number != 12)
            return false;
        p = TPoint3D{1000, 2000, 30};
        return true;
    };
    for (const TCoordinateCase& c : CoordinateCases) {
        SCOPED_TRACE(c.Name);
        TCoordInputContext frame;
        frame.Ucs = MakePlanUcsFrame(TPoint3D{}, c.UcsAngleDegrees * std::numbers::pi / 180.0);
        frame.AUnits = c.AUnits;
        frame.AngBase = c.AngBase;
        frame.AngDir = c.AngDir;
        TPoint3D p{-1, -1, -1};
        ASSERT_EQ(ParseCoordinate(c.Text, c.Last, c.HasLast, frame, survey, p), c.Accepted);
        if (!c.Accepted)
            continue;
        EXPECT_NEAR(p.x, c.Expected.x, 1e-9);
        EXPECT_NEAR(p.y, c.Expected.y, 1e-9);
        EXPECT_NEAR(p.z, c.Expected.z, 1e-9);
    }
}

TEST(CoordinateInput, SurveyNumberWithoutALookupIsRefused)
{
    TCoordInputContext frame;
    TPoint3D p;
    EXPECT_FALSE(ParseCoordinate("#12", TPoint3D{}, false, frame, nullptr, p));
}

} // namespace
} // namespace ordax
