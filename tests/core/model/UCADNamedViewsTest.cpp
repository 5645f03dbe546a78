#include "core/model/UCADNamedViews.h"

#include "core/model/UDXFWriter.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

using namespace ordax;
using ordax::test::DXFTextLines;

namespace {

constexpr double Tolerance = 1e-9;

void ExpectPoint(const TPoint3D& actual, const TPoint3D& expected)
{
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

TCADNamedView FullView(const std::string& name)
{
    TCADNamedView view;
    view.name = name;
    view.category = "Plans";
    view.hasUcs = true;
    view.ucsOrigin = {1, 2, 3};
    view.hasCamera = true;
    view.camAzimuth = 45;
    view.layerSnapshot = true;
    view.layers.push_back({"Walls", true, false, false, true});
    view.hasLiveSection = true;
    view.liveSection = "S1";
    return view;
}

TEST(CADNamedViewList, SetViewReplacesTheWholeViewOfTheSameName)
{
    TCADNamedViewList list;
    list.SetViewBasic("Top", 0, 0, 10, 10, 0, false);
    EXPECT_EQ(list.SetView(FullView("FRONT")), 1);

    TCADNamedView replacement;
    replacement.name = "Front";
    replacement.width = 7;
    EXPECT_EQ(list.SetView(replacement), 1);
    ASSERT_EQ(list.Count(), 2);

    TCADNamedView stored;
    list.GetView(stored, 1);
    EXPECT_EQ(stored.name, "Front");
    EXPECT_EQ(stored.width, 7.0);
    EXPECT_TRUE(stored.category.empty());
    EXPECT_FALSE(stored.hasUcs || stored.hasCamera || stored.layerSnapshot || stored.hasLiveSection);
    EXPECT_TRUE(stored.layers.empty());
}

TEST(CADNamedViewList, SetViewBasicClearsTheOptionalParts)
{
    TCADNamedViewList list;
    list.SetView(FullView("Site"));
    EXPECT_EQ(list.SetViewBasic("SITE", 5, 6, 20, 10, 0.5, true), 0);
    ASSERT_EQ(list.Count(), 1);

    TCADNamedView stored;
    list.GetView(stored, 0);
    EXPECT_EQ(stored.name, "SITE");
    EXPECT_EQ(stored.centerX, 5.0);
    EXPECT_EQ(stored.centerY, 6.0);
    EXPECT_EQ(stored.width, 20.0);
    EXPECT_EQ(stored.height, 10.0);
    EXPECT_EQ(stored.twist, 0.5);
    EXPECT_TRUE(stored.paperSpace);
    EXPECT_TRUE(stored.category.empty());
    EXPECT_FALSE(stored.hasUcs || stored.hasCamera || stored.layerSnapshot || stored.hasLiveSection);
    EXPECT_EQ(stored.camAzimuth, 0.0);
    ExpectPoint(stored.ucsOrigin, ZeroPoint);
}

TEST(CADNamedViewList, NamesIgnoreCaseBeyondAscii)
{
    TCADNamedViewList list;
    list.SetViewBasic("Ölfeld", 0, 0, 1, 1, 0, false);
    list.SetViewBasic("Top", 0, 0, 1, 1, 0, false);
    EXPECT_EQ(list.IndexOf("ÖLFELD"), 0);
    EXPECT_EQ(list.IndexOf("top"), 1);
    EXPECT_EQ(list.IndexOf("Olfeld"), -1);
    EXPECT_EQ(list.IndexOf(""), -1);
}

TEST(CADNamedViewList, OptionalPartsOnlyForExistingViews)
{
    TCADNamedViewList list;
    list.SetViewBasic("Top", 0, 0, 1, 1, 0, false);
    EXPECT_FALSE(list.SetCategory("Missing", "x"));
    EXPECT_FALSE(list.SetUcs("Missing", {}, {1, 0, 0}, {0, 1, 0}, 0, 0));
    EXPECT_FALSE(list.SetRenderMode("Missing", 1));
    EXPECT_FALSE(list.SetCameraFromDXF("Missing", {1, 0, 0}, {}, 0, 0, 50, false));
    EXPECT_EQ(list.Count(), 1);

    EXPECT_TRUE(list.SetCategory("TOP", "Plans"));
    EXPECT_TRUE(list.SetUcs("top", {1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, 4.5, 2));
    EXPECT_TRUE(list.SetRenderMode("Top", 5));
    TCADNamedView view;
    list.GetView(view, 0);
    EXPECT_EQ(view.category, "Plans");
    EXPECT_TRUE(view.hasUcs);
    ExpectPoint(view.ucsOrigin, {1, 2, 3});
    ExpectPoint(view.ucsXAxis, {0, 1, 0});
    ExpectPoint(view.ucsYAxis, {-1, 0, 0});
    EXPECT_EQ(view.ucsElevation, 4.5);
    EXPECT_EQ(view.ucsOrthoType, 2);
    EXPECT_TRUE(view.hasVisualStyle);
    EXPECT_EQ(view.visualStyle, 4);

    EXPECT_TRUE(list.SetRenderMode("Top", 0));
    list.GetView(view, 0);
    EXPECT_FALSE(view.hasVisualStyle);
}

TEST(CADNamedViewList, DeleteIgnoresIndexesOutsideTheList)
{
    TCADNamedViewList list;
    for (const char* name : {"A", "B", "C"})
        list.SetViewBasic(name, 0, 0, 1, 1, 0, false);
    list.Delete(-1);
    list.Delete(3);
    EXPECT_EQ(list.Count(), 3);
    list.Delete(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf("C"), 1);

    TCADNamedViewArray all;
    list.GetAll(all);
    all[0].width = 99;
    TCADNamedView first;
    list.GetView(first, 0);
    EXPECT_EQ(first.width, 1.0);
    list.SetAll(all);
    list.GetView(first, 0);
    EXPECT_EQ(first.width, 99.0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

struct TCameraCase {
    const char* Name;
    double Twist; // of the stored view
    TPoint3D Direction;
    TPoint3D Target;
    double CenterX, CenterY;
    bool HasCamera;
    double Azimuth, Elevation;
    TPoint3D CamTarget;
};

class NamedViewCameraFromDXF : public ::testing::TestWithParam<TCameraCase> {};

TEST_P(NamedViewCameraFromDXF, ConvertsViewTableValues)
{
    const TCameraCase& c = GetParam();
    TCADNamedViewList list;
    list.SetViewBasic("V", 7, 8, 10, 10, c.Twist, false);
    ASSERT_TRUE(list.SetCameraFromDXF("v", c.Direction, c.Target, c.CenterX, c.CenterY, 35, true));

    TCADNamedView view;
    list.GetView(view, 0);
    EXPECT_EQ(view.lensLength, 35.0);
    EXPECT_TRUE(view.perspective);
    EXPECT_EQ(view.hasCamera, c.HasCamera);
    if (!c.HasCamera) {
        EXPECT_EQ(view.centerX, 7.0);
        EXPECT_EQ(view.centerY, 8.0);
        return;
    }
    EXPECT_NEAR(view.camAzimuth, c.Azimuth, Tolerance);
    EXPECT_NEAR(view.camElevation, c.Elevation, Tolerance);
    ExpectPoint(view.camTarget, c.CamTarget);
    EXPECT_NEAR(view.centerX, c.CamTarget.x, Tolerance);
    EXPECT_NEAR(view.centerY, c.CamTarget.y, Tolerance);
}

constexpr double HalfPi = std::numbers::pi / 2;

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedViewCameraFromDXF,
    ::testing::Values(
        TCameraCase{"PlanViewHasNoCamera", 0, {0, 0, 1}, {}, 0, 0, false, 0, 0, {}},
        TCameraCase{"ZeroDirectionHasNoCamera", 0, {0, 0, 0}, {}, 0, 0, false, 0, 0, {}},
        TCameraCase{"LookingUpFromBelow", 0, {0, 0, -1}, {1, 2, 3}, 0, 0, true, 0, -90, {1, 2, 3}},
        // right (0, 1, 0), up (0, 0, 1): target + 2 right + 3 up
        TCameraCase{"FromTheEastShiftsCentre", 0, {1, 0, 0}, {10, 20, 0}, 2, 3, true, 90, 0, {10, 22, 3}},
        // right (1, 0, 0), up (0, 0, 1), turned by 90 degrees: right' = -up, up' = right
        TCameraCase{"TwistTurnsScreenAxes", HalfPi, {0, -5, 0}, {0, 0, 0}, 2, 3, true, 0, 0, {3, 0, -2}},
        TCameraCase{"SouthWestIsometric", 0, {-1, -1, 1}, {}, 0, 0, true, 315,
                    std::atan2(1.0, std::sqrt(2.0)) * 180 / std::numbers::pi, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TDirectionCase {
    const char* Name;
    TPoint3D Direction;
    double Azimuth, Elevation;
};

class NamedViewDirection : public ::testing::TestWithParam<TDirectionCase> {};

TEST_P(NamedViewDirection, AnglesAndDirectionInvertEachOther)
{
    const TDirectionCase& c = GetParam();
    double azimuth = -1;
    double elevation = -1;
    AzimuthElevationFromDirection(c.Direction, azimuth, elevation);
    EXPECT_NEAR(azimuth, c.Azimuth, Tolerance);
    EXPECT_NEAR(elevation, c.Elevation, Tolerance);
    if (VectorLength(c.Direction) > 0.5)
        ExpectPoint(DirectionFromAzimuthElevation(azimuth, elevation), c.Direction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedViewDirection,
    ::testing::Values(TDirectionCase{"Front", {0, -1, 0}, 0, 0},
                      TDirectionCase{"Right", {1, 0, 0}, 90, 0},
                      TDirectionCase{"Back", {0, 1, 0}, 180, 0},
                      TDirectionCase{"Left", {-1, 0, 0}, 270, 0},
                      TDirectionCase{"Down", {0, 0, -1}, 0, -90},
                      TDirectionCase{"Up", {0, 0, 1}, 0, 90},
                      TDirectionCase{"Zero", {0, 0, 0}, 0, 90},
                      TDirectionCase{"HalfUpFromFront", {0, -std::sqrt(0.5), std::sqrt(0.5)}, 0, 45}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NamedViewRenderMode, TablesBothWays)
{
    const int32_t written[] = {1, 2, 3, 4, 6, 6, 4};
    for (int32_t style = 0; style < 7; ++style)
        EXPECT_EQ(VisualStyleToRenderMode(style), written[style]) << style;
    EXPECT_EQ(VisualStyleToRenderMode(-1), 0);
    EXPECT_EQ(VisualStyleToRenderMode(7), 0);

    const int32_t read[] = {-1, 0, 1, 2, 3, 4, 4};
    for (int32_t mode = 0; mode < 7; ++mode)
        EXPECT_EQ(RenderModeToVisualStyle(mode), read[mode]) << mode;
    EXPECT_EQ(RenderModeToVisualStyle(-1), -1);
    EXPECT_EQ(RenderModeToVisualStyle(7), -1);
}

std::vector<std::string> ViewDXFLines(const TCADNamedView& view, bool omitRenderMode)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    WriteViewDXF(writer, view, omitRenderMode);
    return DXFTextLines(out.str());
}

TEST(NamedViewDXF, PlanViewWritesCentreAndDefaultLens)
{
    TCADNamedView view;
    view.centerX = 100.5;
    view.centerY = -20;
    view.width = 40;
    view.hasVisualStyle = true;
    view.visualStyle = 1;

    const std::vector<std::string> expected = {
        " 10", "100.5", " 20", "-20", " 41", "40",
        " 11", "0", " 21", "0", " 31", "1",
        " 12", "0", " 22", "0", " 32", "0",
        " 42", "50", " 43", "0", " 44", "0", " 50", "0", " 71", "0", "281", "2"};
    EXPECT_EQ(ViewDXFLines(view, false), expected);

    const std::vector<std::string> withoutRenderMode(expected.begin(), expected.end() - 2);
    EXPECT_EQ(ViewDXFLines(view, true), withoutRenderMode);
}

TEST(NamedViewDXF, CameraViewWritesDirectionTargetAndTwist)
{
    TCADNamedView view;
    view.centerX = 100;
    view.centerY = 200;
    view.width = 12.5;
    view.twist = HalfPi;
    view.hasCamera = true;
    view.camAzimuth = 0;
    view.camElevation = 0;
    view.camTarget = {5, 6, 7};
    view.lensLength = 35;
    view.perspective = true;
    view.hasVisualStyle = true;
    view.visualStyle = 4;

    const std::vector<std::string> expected = {
        " 10", "0", " 20", "0", " 41", "12.5",
        " 11", "0", " 21", "-1", " 31", "0",
        " 12", "5", " 22", "6", " 32", "7",
        " 42", "35", " 43", "0", " 44", "0", " 50", "90", " 71", "1", "281", "6"};
    EXPECT_EQ(ViewDXFLines(view, false), expected);
}

TEST(CADVPortConfigList, ConfigurationsAreNamedCopies)
{
    TCADVPortConfigList list;
    TCADVPortConfig config{"Two Tiles", {{0, 0, 0.5, 1, 10, 20, 30, 0}, {0.5, 0, 1, 1, 40, 50, 60, 0}}};
    EXPECT_EQ(list.SetConfig(config), 0);
    config.tiles[0].height = 99;
    EXPECT_EQ(list.SetConfig(TCADVPortConfig{"Single", {}}), 1);

    TCADVPortConfig stored;
    list.GetConfig(stored, 0);
    ASSERT_EQ(stored.tiles.size(), 2u);
    EXPECT_EQ(stored.tiles[0].height, 30.0);

    EXPECT_EQ(list.SetConfig(TCADVPortConfig{"TWO TILES", {{0, 0, 1, 1, 1, 2, 3, 0}}}), 0);
    list.GetConfig(stored, 0);
    EXPECT_EQ(stored.name, "TWO TILES");
    EXPECT_EQ(stored.tiles.size(), 1u);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf("single"), 1);
    EXPECT_EQ(list.IndexOf("none"), -1);

    list.Delete(5);
    EXPECT_EQ(list.Count(), 2);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf("Single"), 0);
}

} // namespace
