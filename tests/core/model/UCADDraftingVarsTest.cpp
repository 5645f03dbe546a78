#include "core/model/UCADDraftingVars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace ordax;

namespace {

constexpr double Pi = std::numbers::pi;

// Each test starts from default preferences and no listener, and leaves the
// process-wide state as it found it.
class DraftingVarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPreferences = DraftingPreferences;
        savedListener = DraftingPreferencesChanged;
        DraftingPreferencesDefaults(DraftingPreferences);
        DraftingPreferencesChanged = [this] { ++notifications; };
    }
    void TearDown() override
    {
        DraftingPreferences = savedPreferences;
        DraftingPreferencesChanged = savedListener;
    }

    int notifications = 0;

private:
    TDraftingPreferences savedPreferences;
    std::function<void()> savedListener;
};

TEST_F(DraftingVarsTest, SettingsDefaultsTakeTheCurrentPreferences)
{
    DraftingPreferences.dynMode = -2;
    DraftingPreferences.qpCollapse = true;
    DraftingPreferences.selCycleQuadrant = cqTopLeft;
    TDraftingSettings settings;
    settings.snapUnitX = 3;
    settings.polarAddAng = "15";
    settings.os3DMode = 0;
    DraftingSettingsDefaults(settings);
    EXPECT_EQ(settings.snapUnitX, 10.0);
    EXPECT_EQ(settings.snapUnitY, 10.0);
    EXPECT_EQ(settings.gridUnitY, 10.0);
    EXPECT_EQ(settings.gridDisplay, 3);
    EXPECT_EQ(settings.polarAng, 90.0);
    EXPECT_EQ(settings.os3DMode, 139);
    EXPECT_TRUE(settings.polarAddAng.empty());
    EXPECT_EQ(settings.dynMode, -2);
    EXPECT_TRUE(settings.qpCollapse);
    EXPECT_EQ(settings.selCycleQuadrant, cqTopLeft);
    EXPECT_EQ(notifications, 0);
}

TEST_F(DraftingVarsTest, PreferenceDefaults)
{
    TDraftingPreferences p;
    p.autoSnap = 1;
    p.selCycleTitleBar = false;
    DraftingPreferencesDefaults(p);
    EXPECT_EQ(p.autoSnap, 63);
    EXPECT_EQ(p.dynDiGrip, 31);
    EXPECT_EQ(p.qpMode, -1);
    EXPECT_EQ(p.qpDistance, 50);
    EXPECT_EQ(p.qpMinRows, 3);
    EXPECT_EQ(p.selCycleQuadrant, cqBottomRight);
    EXPECT_EQ(p.selCycleDistance, 25);
    EXPECT_TRUE(p.selCycleTitleBar);
}

TEST_F(DraftingVarsTest, PublishNotifiesOnlyOnChange)
{
    DraftingPreferences.selectionCycling = 2;
    TDraftingSettings settings;
    DraftingSettingsDefaults(settings);
    settings.snapUnitX = 5; // not a preference
    PublishDraftingPreferences(settings);
    EXPECT_EQ(notifications, 0);

    settings.qpDistance = 120;
    settings.selCycleStatic = true;
    PublishDraftingPreferences(settings);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(DraftingPreferences.qpDistance, 120);
    EXPECT_TRUE(DraftingPreferences.selCycleStatic);
    EXPECT_EQ(DraftingPreferences.selectionCycling, 2);

    PublishDraftingPreferences(settings);
    EXPECT_EQ(notifications, 1);
}

TEST_F(DraftingVarsTest, NotifyWithoutListenerDoesNothing)
{
    DraftingPreferencesChanged = nullptr;
    TDraftingSettings settings;
    DraftingSettingsDefaults(settings);
    settings.autoSnap = 7;
    PublishDraftingPreferences(settings);
    NotifyDraftingPreferencesChanged();
    EXPECT_EQ(DraftingPreferences.autoSnap, 7);
}

TEST_F(DraftingVarsTest, ClampBringsEveryFieldIntoRange)
{
    TDraftingPreferences low;
    low.autoSnap = -1, low.dynMode = -9, low.dynPrompt = -1, low.dynInfoTips = -1;
    low.dynPiCoords = -1, low.dynPiFormat = -1, low.dynPiVis = -1, low.dynDiVis = -1;
    low.dynDiGrip = -1, low.dynToolTips = -1, low.qpMode = -3, low.qpLocation = -1;
    low.qpQuadrant = -7, low.qpDistance = -1, low.qpMinRows = 0, low.selectionCycling = -3;
    low.selCycleQuadrant = 9, low.selCycleDistance = -1;
    ClampDraftingPreferences(low);
    EXPECT_EQ(low.autoSnap, 0);
    EXPECT_EQ(low.dynMode, -3);
    EXPECT_EQ(low.dynPrompt + low.dynInfoTips + low.dynPiCoords + low.dynPiFormat, 0);
    EXPECT_EQ(low.dynPiVis + low.dynDiVis + low.dynDiGrip + low.dynToolTips, 0);
    EXPECT_EQ(low.qpMode, -2);
    EXPECT_EQ(low.qpLocation, 0);
    EXPECT_EQ(low.qpQuadrant, -7);
    EXPECT_EQ(low.qpDistance, 0);
    EXPECT_EQ(low.qpMinRows, 1);
    EXPECT_EQ(low.selectionCycling, -2);
    EXPECT_EQ(low.selCycleQuadrant, 9);
    EXPECT_EQ(low.selCycleDistance, 0);

    TDraftingPreferences high;
    high.autoSnap = 64, high.dynMode = 4, high.dynPrompt = 2, high.dynInfoTips = 2;
    high.dynPiCoords = 2, high.dynPiFormat = 2, high.dynPiVis = 3, high.dynDiVis = 3;
    high.dynDiGrip = 32, high.dynToolTips = 2, high.qpMode = 3, high.qpLocation = 2;
    high.qpDistance = 401, high.qpMinRows = 31, high.selectionCycling = 3, high.selCycleDistance = 401;
    ClampDraftingPreferences(high);
    EXPECT_EQ(high.autoSnap, 63);
    EXPECT_EQ(high.dynMode, 3);
    EXPECT_EQ(high.dynPrompt + high.dynInfoTips + high.dynPiCoords + high.dynPiFormat, 4);
    EXPECT_EQ(high.dynPiVis, 2);
    EXPECT_EQ(high.dynDiVis, 2);
    EXPECT_EQ(high.dynDiGrip, 31);
    EXPECT_EQ(high.dynToolTips, 1);
    EXPECT_EQ(high.qpMode, 2);
    EXPECT_EQ(high.qpLocation, 1);
    EXPECT_EQ(high.qpDistance, 400);
    EXPECT_EQ(high.qpMinRows, 30);
    EXPECT_EQ(high.selectionCycling, 2);
    EXPECT_EQ(high.selCycleDistance, 400);

    TDraftingPreferences defaults;
    TDraftingPreferences clamped = defaults;
    ClampDraftingPreferences(clamped);
    EXPECT_EQ(clamped, defaults);
}

TEST(DraftingVars, OsnapMaskConversions)
{
    EXPECT_EQ(OsnapModeBits(ostNearest), 512);
    EXPECT_EQ(OsnapModeBits(ostInsertion), 64);
    EXPECT_EQ(OsnapModeBits(ostNone), 0);
    EXPECT_EQ(OsnapModeBits(ost3DVertex), 0);

    const TOsnapTypes three = OsnapBit(ostEndpoint) | OsnapBit(ostIntersection) | OsnapBit(ostNearest);
    EXPECT_EQ(OsnapModesToMask(three, true), 545);
    EXPECT_EQ(OsnapModesToMask(three, false), 16929);
    EXPECT_EQ(OsnapModesToMask(three | OsnapBit(ost3DKnot), true), 545);

    TOsnapTypes modes = 1;
    bool on = true;
    int32_t extra = 5;
    OsnapMaskToModes(16384, modes, on, extra);
    EXPECT_EQ(modes, 0u);
    EXPECT_FALSE(on);
    EXPECT_EQ(extra, 0);

    OsnapMaskToModes(4133, modes, on, extra);
    EXPECT_EQ(modes, OsnapBit(ostEndpoint) | OsnapBit(ostCenter) | OsnapBit(ostIntersection) |
                         OsnapBit(ostExtension));
    EXPECT_TRUE(on);
}

TEST(DraftingVars, PolarIncrementValidation)
{
    EXPECT_EQ(ValidPolarIncrement(0), 90.0);
    EXPECT_EQ(ValidPolarIncrement(400), 90.0);
    EXPECT_EQ(ValidPolarIncrement(-10), 90.0);
    EXPECT_EQ(ValidPolarIncrement(std::numeric_limits<double>::quiet_NaN()), 90.0);
    EXPECT_EQ(ValidPolarIncrement(360), 360.0);
    EXPECT_EQ(ValidPolarIncrement(22.5), 22.5);
}

TEST(DraftingVars, AngleListNormalisesAndDropsRepeats)
{
    EXPECT_EQ(ParseAngleList("45; 405;-30;abc;;45.0;12,5"),
              (std::vector<std::string>{"45", "330", "12.5"}));
    EXPECT_EQ(ParseAngleList("-360;720;-0.5;1e1"), (std::vector<std::string>{"0", "359.5", "10"}));
    EXPECT_EQ(ParseAngleList("1;2;3;4;5;6;7;8;9;10;11;12"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_TRUE(ParseAngleList("").empty());
    EXPECT_EQ(NormalizeAngleList("90;450; 0.333333333"), "90;0.33333333");
    EXPECT_EQ(NormalizeAngleList("x;y"), "");
}

TEST(DraftingVars, AngleListInUnits)
{
    EXPECT_EQ(ParseAngleListInUnits("10;abc;370", 0), "10");
    EXPECT_EQ(ParseAngleListInUnits(" 12,5 ; 1,5e1", 0), "12.5;15");
    EXPECT_EQ(ParseAngleListInUnits("45d30'0\";90d", 1), "45.5;90");
    EXPECT_EQ(ParseAngleListInUnits("100g;50", 2), "90;45");
    EXPECT_EQ(ParseAngleListInUnits("N45E;S10W", 4), "45;260");

    EXPECT_EQ(FormatAngleListInUnits("45.5;90;x", 1), "45d30'0\";90d0'0\"");
    EXPECT_EQ(FormatAngleListInUnits("30;200", 4), "N60d0'0\"E;S70d0'0\"W");
    EXPECT_EQ(FormatAngleListInUnits("", 2), "");
}

TEST(DraftingVars, AngleInUnits)
{
    struct Case {
        double degrees;
        int32_t units;
        const char* text;
    };
    const Case cases[] = {
        {45.5, 1, "45d30'0\""},
        {12.3456789, 1, "12d20'44.444\""}, // 44.44404 seconds to four decimals
        {10 + 59.99999 / 3600, 1, "10d1'0\""},
        {30, 4, "N60d0'0\"E"},
        {120, 4, "N30d0'0\"W"},
        {200, 4, "S70d0'0\"W"},
        {300, 4, "S30d0'0\"E"},
        {90, 2, "100g"},
        {180, 3, "3.1415926536r"},
        {12.25, 0, "12.25"},
        {1.0 / 3.0, 7, "0.33333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatAngleInUnits(c.degrees, c.units), c.text);
    }
}

TEST(DraftingVars, XYText)
{
    EXPECT_EQ(FormatXY(10, 2.5), "10,2.5");
    EXPECT_EQ(FormatXY(1.0 / 3.0, -0.5), "0.33333333,-0.5");

    struct Case {
        const char* text;
        bool ok;
        double x, y;
    };
    const Case cases[] = {
        {"5", true, 5, 5},         {" 10 , 2.5 ", true, 10, 2.5}, {"-1,1e2", true, -1, 100},
        {"1,2,3", false, 0, 0},    {"a,1", false, 0, 0},          {"1,", false, 0, 0},
        {"", false, 0, 0},         {"1;2", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double x = 7, y = 7;
        EXPECT_EQ(ParseXY(c.text, x, y), c.ok);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------

GridSpacingResult Grid(double spacing, int32_t factor, int32_t bits, double pixelsPerUnit)
{
    return ComputeGridSpacing(spacing, spacing, factor, bits, pixelsPerUnit, -100, 100, -50, 50, -500, -500,
                              500, 500);
}

TEST(DraftingVars, AdaptiveGridGrowsUntilEightPixels)
{
    const GridSpacingResult r = Grid(10, 5, 2, 0.1);
    EXPECT_TRUE(r.visible);
    EXPECT_DOUBLE_EQ(r.spacingX, 250);
    EXPECT_DOUBLE_EQ(r.spacingY, 250);

    const GridSpacingResult tens = Grid(10, 0, 2, 0.1);
    EXPECT_DOUBLE_EQ(tens.spacingX, 100); // factor below 2 counts as 10

    const GridSpacingResult fixed = Grid(10, 5, 1, 0.1);
    EXPECT_DOUBLE_EQ(fixed.spacingX, 10); // not adaptive

    const GridSpacingResult tiny = Grid(10, 10, 2, 1e-300);
    EXPECT_TRUE(tiny.visible);
    EXPECT_NEAR(tiny.spacingX / 1e65, 1.0, 1e-12); // stopped after 64 steps
}

TEST(DraftingVars, SubdividedGridShrinksIntoBand)
{
    const GridSpacingResult r = Grid(1, 10, 2 | 4, 10000);
    EXPECT_DOUBLE_EQ(r.spacingX, 0.01); // 100 pixels: between 80 and 800
    const GridSpacingResult plain = Grid(1, 10, 2, 10000);
    EXPECT_DOUBLE_EQ(plain.spacingX, 1);
}

TEST(DraftingVars, GridSpacingYFollowsXWhenZero)
{
    const GridSpacingResult r =
        ComputeGridSpacing(4, 0, 5, 1, 10, -10, 10, -10, 10, 0, 0, 0, 0);
    EXPECT_TRUE(r.visible);
    EXPECT_EQ(r.spacingY, 4);
}

TEST(DraftingVars, NoGridForZeroSpacingOrZoom)
{
    EXPECT_FALSE(Grid(0, 10, 2, 1).visible);
    EXPECT_FALSE(Grid(10, 10, 2, 0).visible);
}

TEST(DraftingVars, GridWindowCutToLimits)
{
    const GridSpacingResult cut = ComputeGridSpacing(10, 10, 5, 2, 1, -1000, 1000, -800, 200, -500, -400, 500, 300);
    EXPECT_TRUE(cut.visible);
    EXPECT_EQ(cut.minX, -500);
    EXPECT_EQ(cut.maxX, 500);
    EXPECT_EQ(cut.minY, -400);
    EXPECT_EQ(cut.maxY, 200);

    const GridSpacingResult outside = ComputeGridSpacing(10, 10, 5, 2, 1, 600, 700, 0, 10, -500, -500, 500, 500);
    EXPECT_FALSE(outside.visible);

    const GridSpacingResult beyond = ComputeGridSpacing(10, 10, 5, 3, 1, 600, 700, 0, 10, -500, -500, 500, 500);
    EXPECT_TRUE(beyond.visible);
    EXPECT_EQ(beyond.minX, 600);

    const GridSpacingResult improper = ComputeGridSpacing(10, 10, 5, 2, 1, 600, 700, 0, 10, 5, 5, 5, 5);
    EXPECT_TRUE(improper.visible);
    EXPECT_EQ(improper.maxX, 700);
}

// ---------------------------------------------------------------------------
// Isometric drafting and grips
// ---------------------------------------------------------------------------

TEST(DraftingVars, IsometricPlanes)
{
    double a = 0, b = 0;
    IsoAxisAngles(1, a, b);
    EXPECT_EQ(a, 30);
    EXPECT_EQ(b, 150);
    IsoAxisAngles(2, a, b);
    EXPECT_EQ(a, 30);
    EXPECT_EQ(b, 90);
    IsoAxisAngles(7, a, b);
    EXPECT_EQ(a, 90);
    EXPECT_EQ(b, 150);
    EXPECT_EQ(IsoPlaneName(1), "Top");
    EXPECT_EQ(IsoPlaneName(2), "Right");
    EXPECT_EQ(IsoPlaneName(0), "Left");
    EXPECT_EQ(IsoPlaneName(-1), "Left");
}

TEST(DraftingVars, IsoOrthoPicksTheCloserAxis)
{
    const TPoint3D onThirty = IsoOrthoPoint({0, 0, 0}, {10, 1, 7}, 1);
    const double t = 10 * std::cos(Pi / 6) + 0.5;
    EXPECT_NEAR(onThirty.x, t * std::cos(Pi / 6), 1e-12);
    EXPECT_NEAR(onThirty.y, t * std::sin(Pi / 6), 1e-12);
    EXPECT_EQ(onThirty.z, 7);

    const TPoint3D onOneFifty = IsoOrthoPoint({1, 1, 0}, {-9, 2, 0}, 1);
    EXPECT_NEAR(std::atan2(onOneFifty.y - 1, onOneFifty.x - 1), 5 * Pi / 6, 1e-12);
}

TEST(DraftingVars, IsoGridSnap)
{
    const TPoint3D a = IsoGridSnap({0.5, 0.4, 3}, 1);
    EXPECT_NEAR(a.x, std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(a.y, 0.5, 1e-12);
    EXPECT_EQ(a.z, 3);
    const TPoint3D b = IsoGridSnap({0.4, 0.3, 0}, 1);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    const TPoint3D c = IsoGridSnap({0, 0.2, 0}, 1);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    const TPoint3D zeroSpacing = IsoGridSnap({0, 2.2, 0}, 0);
    EXPECT_EQ(zeroSpacing.y, 2);
    const TPoint3D wide = IsoGridSnap({0, 4.4, 0}, 2);
    EXPECT_EQ(wide.y, 4);
}

TEST(DraftingVars, GripFieldsAndReadout)
{
    EXPECT_EQ(GripDimensionFields(0, 31), 2);
    EXPECT_EQ(GripDimensionFields(1, 0), 3);
    EXPECT_EQ(GripDimensionFields(2, 20), 20);
    EXPECT_EQ(GripDimensionFields(-1, 255), 31);

    const GripReadout r = GripStretchReadout({0, 0, 0}, {10, 0, 0}, {0, 20, 5});
    EXPECT_DOUBLE_EQ(r.length, 20);
    EXPECT_DOUBLE_EQ(r.lengthChange, 10);
    EXPECT_DOUBLE_EQ(r.angle, Pi / 2);
    EXPECT_DOUBLE_EQ(r.angleChange, Pi / 2);

    const GripReadout atBase = GripStretchReadout({1, 1, 0}, {4, 5, 0}, {1, 1, 0});
    EXPECT_EQ(atBase.length, 0);
    EXPECT_DOUBLE_EQ(atBase.lengthChange, -5);
    EXPECT_EQ(atBase.angle, 0);
    EXPECT_EQ(atBase.angleChange, 0);

    const double ten = 10 * Pi / 180;
    const GripReadout across = GripStretchReadout({0, 0, 0}, {std::cos(-ten), std::sin(-ten), 0},
                                                  {std::cos(ten), std::sin(ten), 0});
    EXPECT_NEAR(across.angleChange, 2 * ten, 1e-12);
    EXPECT_NEAR(GripStretchReadout({0, 0, 0}, {1, 0, 0}, {-1, 0, 0}).angleChange, Pi, 1e-12);
    EXPECT_NEAR(GripStretchReadout({0, 0, 0}, {-1, 0, 0}, {1, 0, 0}).angleChange, Pi, 1e-12);
    EXPECT_EQ(GripStretchReadout({0, 0, 0}, {0, 0, 0}, {1, 1, 0}).angleChange, 0);
}

} // namespace
