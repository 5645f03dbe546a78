// The dimension entity: defining points by role, set-up routines, what each
// kind measures, the laid-out lines, arrowheads and text against values
// worked out by hand, transforms and the undo snapshot.

#include "entities/dimension/UCADDimension.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "entities/dimension/UDimFormat.h"
#include "support/EntityTesting.h"
#include "DimensionTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Tol = 1e-9;
const TPoint3D Origin{0, 0, 0};

// Round sizes (four decimals).
class DimensionFixture : public ::testing::Test {
protected:
    TCADDimStyleLibrary Library;
    TCADDimStyle* Style = nullptr;

    void SetUp() override
    {
        Style = Library.Add(std::make_unique<TCADDimStyle>("Test"));
        test::SetRoundDimSizes(*Style);
    }
    std::unique_ptr<TCADDimension> Make(int32_t kind) const
    {
        auto dim = std::make_unique<TCADDimension>(nullptr);
        dim->SetDimType(kind);
        dim->SetDimStyleName("Test");
        return dim;
    }
    TDimLayout LayoutOf(TCADDimension& dim)
    {
        TDimLayout layout;
        EXPECT_TRUE(dim.GetLayout(layout, &Library));
        return layout;
    }
};

bool HasLine(const TDimLayout& layout, int32_t kind, const TPoint3D& a, const TPoint3D& b, double tol = 1e-6)
{
    for (const TDimLayoutLine& line : layout.Lines) {
        if (line.Kind != kind || line.Points.size() != 2)
            continue;
        const auto near = [tol](const TPoint3D& p, const TPoint3D& q) {
            return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
        };
        if ((near(line.Points[0], a) && near(line.Points[1], b)) ||
            (near(line.Points[0], b) && near(line.Points[1], a)))
            return true;
    }
    return false;
}

// ---- Defining points and set-up ------------------------------------------------------------

TEST(DimensionPoints, NewDimensionDefaultsAndRoleFallbacks)
{
    TCADDimension dim(nullptr);
    EXPECT_EQ(dim.dimType, dkLinearHorizontal);
    EXPECT_EQ(dim.dimStyleName, "Standard");
    EXPECT_EQ(dim.attachment, 5);
    EXPECT_TRUE(dim.ordIsX);
    EXPECT_EQ(dim.PointCount(), 0);
    ExpectPointNear(dim.GetDefPoint(13), Origin);
    EXPECT_EQ(dim.GetTypeName(), "Dimension");
    EXPECT_NE(CreateEntityByTypeName("Dimension", nullptr), nullptr);

    dim.SetDefPoint(14, {3, 4, 0});
    ASSERT_EQ(dim.PointCount(), 4);
    ExpectPointNear(dim.GetPoint(3), {3, 4, 0});
    ExpectPointNear(dim.GetDefPoint(15), Origin); // kind 0 has no role 15: vertex 0

    TCADDimension angular(nullptr);
    angular.SetDimType(dkAngular);
    angular.ResetDefPoints();
    angular.SetDefPoint(16, {1, 1, 0});
    EXPECT_EQ(angular.PointCount(), 5); // no role 16 on the three-point form
    angular.SetTwoLineAngular(true);
    angular.SetDefPoint(16, {1, 1, 0});
    EXPECT_EQ(angular.PointCount(), 6);

    TCADDimension arc(nullptr);
    arc.SetDimType(dkArcLength);
    for (int32_t i = 0; i < 5; ++i)
        arc.AddPoint({double(i), 0, 0});
    ExpectPointNear(arc.GetDefPoint(16), arc.GetDefPoint(13));
    ExpectPointNear(arc.GetDefPoint(17), arc.GetDefPoint(14));
}

TEST(DimensionPoints, SettersMarkModifiedOnlyOnChange)
{
    TCADDimension dim(nullptr);
    dim.SetDimStyleName("Standard");
    dim.SetOrdinateIsX(true);
    EXPECT_FALSE(dim.Modified);
    dim.SetHorizontalDirection(30.0);
    EXPECT_TRUE(dim.Modified);
    EXPECT_DOUBLE_EQ(dim.horizDir, 30.0);
}

TEST(DimensionPoints, SetupRoutinesPlaceTheRoles)
{
    TCADDimension vertical(nullptr);
    vertical.SetDimType(dkLinearVertical);
    vertical.SetupLinear({0, 0, 0}, {0, 10, 0}, {5, 3, 0});
    ExpectPointNear(vertical.GetDefPoint(10), {5, 10, 0});
    ExpectPointNear(vertical.GetDefPoint(11), {5, 5, 0});

    TCADDimension horizontal(nullptr);
    horizontal.SetupLinear({0, 0, 0}, {10, 2, 0}, {4, 5, 0});
    ExpectPointNear(horizontal.GetDefPoint(10), {10, 5, 0});
    ExpectPointNear(horizontal.GetDefPoint(11), {5, 5, 0});

    TCADDimension diameter(nullptr);
    diameter.SetDimType(dkDiameter);
    diameter.SetupRadial({0, 0, 0}, {3, 4, 0}, {6, 8, 0});
    ExpectPointNear(diameter.GetDefPoint(10), {-3, -4, 0});
    EXPECT_NEAR(diameter.GetMeasurement(), 10.0, Tol);
}

TEST(DimensionPoints, PickedAngleAboveHalfATurnMeasuresTheOtherOpening)
{
    TCADDimension dim(nullptr);
    dim.SetDimType(dkAngular);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{0, -1, 0}})
        dim.AddPoint(p);
    dim.Modified = false;
    dim.NormalizeLegacyPoints(false);
    EXPECT_FALSE(dim.Modified);
    EXPECT_EQ(dim.PointCount(), 5);
    EXPECT_NEAR(dim.GetMeasurement(), 90.0, Tol);
}

// ---- Measurement -----------------------------------------------------------------------------

struct TMeasureCase {
    const char* Name;
    int32_t Kind;
    std::vector<std::pair<int32_t, TPoint3D>> Roles;
    double Expected;
    double RotationOrHorizDir = 0.0;
    bool OrdIsX = true;
};

class DimensionMeasure : public ::testing::TestWithParam<TMeasureCase> {};

TEST_P(DimensionMeasure, MeasuresByKind)
{
    const TMeasureCase& c = GetParam();
    TCADDimension dim(nullptr);
    dim.SetDimType(c.Kind);
    dim.ResetDefPoints();
    dim.SetRotationAngle(c.RotationOrHorizDir);
    dim.SetHorizontalDirection(c.RotationOrHorizDir);
    dim.SetOrdinateIsX(c.OrdIsX);
    for (const auto& [role, p] : c.Roles)
        dim.SetDefPoint(role, p);
    EXPECT_NEAR(dim.GetMeasurement(), c.Expected, 1e-9);
}

const std::vector<std::pair<int32_t, TPoint3D>> Linear34{{13, {0, 0, 0}}, {14, {3, 4, 0}}, {10, {0, 6, 0}}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, DimensionMeasure,
    ::testing::Values(TMeasureCase{"Horizontal", dkLinearHorizontal, Linear34, 3.0},
                      TMeasureCase{"Vertical", dkLinearVertical, Linear34, 4.0},
                      TMeasureCase{"Aligned", dkAligned, Linear34, 5.0},
                      TMeasureCase{"RotatedBy90", dkLinearRotated, Linear34, 4.0, 90.0},
                      TMeasureCase{"AngularQuarter", dkAngular,
                                   {{15, {0, 0, 0}}, {13, {1, 0, 0}}, {14, {0, 1, 0}}, {10, {1, 1, 0}}}, 90.0},
                      TMeasureCase{"AngularReflex", dkAngular,
                                   {{15, {0, 0, 0}}, {13, {1, 0, 0}}, {14, {0, 1, 0}}, {10, {-1, -1, 0}}}, 270.0},
                      TMeasureCase{"Radius", dkRadius, {{10, {0, 0, 0}}, {15, {3, 4, 0}}}, 5.0},
                      TMeasureCase{"Diameter", dkDiameter, {{10, {-3, -4, 0}}, {15, {3, 4, 0}}}, 10.0},
                      TMeasureCase{"OrdinateX", dkOrdinate, {{10, {0, 0, 0}}, {13, {3, 4, 0}}}, 3.0},
                      TMeasureCase{"OrdinateY", dkOrdinate, {{10, {0, 0, 0}}, {13, {3, 4, 0}}}, 4.0, 0.0, false},
                      TMeasureCase{"OrdinateXTurned", dkOrdinate, {{10, {0, 0, 0}}, {13, {3, 4, 0}}}, 4.0, 90.0},
                      TMeasureCase{"OrdinateYTurned", dkOrdinate, {{10, {0, 0, 0}}, {13, {3, 4, 0}}}, 3.0, 90.0,
                                   false},
                      TMeasureCase{"ArcLength", dkArcLength,
                                   {{15, {0, 0, 0}}, {13, {1, 0, 0}}, {14, {0, 1, 0}}, {10, {1, 1, 0}}},
                                   std::numbers::pi / 2.0}),
    [](const ::testing::TestParamInfo<TMeasureCase>& info) { return std::string(info.param.Name); });

TEST(DimensionMeasureText, OverrideMarkersAndSingleVertex)
{
    TCADDimStyle style("S");
    style.dimDec = 2;
    TCADDimension dim(nullptr);
    dim.SetupLinear({0, 0, 0}, {12.5, 0, 0}, {0, 3, 0});
    EXPECT_EQ(dim.GetMeasurementText(style), "12.50");
    dim.SetTextOverride("R<> TYP <>");
    EXPECT_EQ(dim.GetMeasurementText(style), "R12.50 TYP 12.50");
    dim.SetTextOverride("ABOUT");
    EXPECT_EQ(dim.GetMeasurementText(style), "ABOUT");
    EXPECT_DOUBLE_EQ(dim.Measurement, 12.5);

    TCADDimension single(nullptr);
    single.SetDimType(dkRadius);
    single.AddPoint({5, 5, 0});
    EXPECT_EQ(single.GetMeasurement(), 0.0);
}

TEST(DimensionFormat, StyleTextsAsTheStandardDefaultsGiveThem)
{
    TCADDimStyle style("Standard");
    EXPECT_EQ(style.FormatMeasurement(12.5), "12.5000");
    style.dimTol = true;
    style.dimTp = 0.1;
    style.dimTm = 0.1;
    EXPECT_EQ(style.FormatMeasurement(12.5), "12.5000 \xC2\xB1" "0.1000");
    style.dimTm = 0.05;
    EXPECT_EQ(style.FormatMeasurement(12.5), "12.5000 +0.1000 -0.0500");
    style.dimTol = false;
    style.dimAlt = true;
    EXPECT_EQ(style.FormatMeasurement(12.5), "12.5000 [317.50]");
    EXPECT_EQ(FormatDimDecimal(0.5, 3, '.', 12), ".5");
    EXPECT_EQ(FormatDimDecimal(-0.0001, 2, '.', 0), "0.00");
    EXPECT_EQ(FormatDimLinear(18.5, 4, 2, '.', 0, 0, ""), "1'-6 1/2\"");
    EXPECT_EQ(FormatDimLinear(2.25, 5, 2, '.', 0, 0, ""), "2 1/4");
    EXPECT_EQ(FormatDimLinear(1234.5, 1, 2, '.', 0, 0, ""), "1.23E+03");
    EXPECT_EQ(FormatDimAngle(45.50416666666667, 1, 4, '.', 0), "45\xC2\xB0" "30'15\"");
}

// ---- Layout ----------------------------------------------------------------------------------

TEST_F(DimensionFixture, HorizontalLayoutLinesArrowsAndText)
{
    auto dim = Make(dkLinearHorizontal);
    dim->SetupLinear({0, 0, 0}, {10, 5, 0}, {4, 8, 0});
    const TDimLayout layout = LayoutOf(*dim);
    EXPECT_NEAR(layout.Measurement, 10.0, Tol);
    EXPECT_EQ(layout.DisplayText, "10.0000");
    // Extension lines from 0.5 above the origins to 1 past the line at y 8.
    EXPECT_TRUE(HasLine(layout, 1, {0, 0.5, 0}, {0, 9, 0}));
    EXPECT_TRUE(HasLine(layout, 2, {10, 5.5, 0}, {10, 9, 0}));
    // Arrowheads inside, tips on the extension lines.
    ASSERT_EQ(layout.Arrows.size(), 2u);
    ExpectPointNear(layout.Arrows[0].Tip, {0, 8, 0});
    ExpectPointNear(layout.Arrows[1].Tip, {10, 8, 0});
    ExpectPointNear(layout.Arrows[0].Direction, {-1, 0, 0});
    ASSERT_EQ(layout.Arrows[0].Prims.size(), 1u);
    ExpectPointNear(layout.Arrows[0].Prims[0].Points[1], {1, 8 - 0.1666666716337204, 0});
    // Estimated text width: six digits at 0.85 and the point at 0.4 = 5.5,
    // centred on the line; the line breaks around it (half 2.75 + gap 0.5).
    ASSERT_EQ(layout.Texts.size(), 1u);
    ExpectPointNear(layout.Texts[0].Position, {5, 8, 0});
    EXPECT_NEAR(layout.TextBoxWidth, 5.5, Tol);
    EXPECT_TRUE(HasLine(layout, 0, {1, 8, 0}, {1.75, 8, 0}, 1e-5));
    EXPECT_TRUE(HasLine(layout, 0, {8.25, 8, 0}, {9, 8, 0}, 1e-5));
    EXPECT_EQ(dim->TextEntityCount(), 1);
    // The bounds now cover the extension line ends above the points.
    EXPECT_NEAR(dim->Bounds.Max.y, 9.0, Tol);
}

TEST_F(DimensionFixture, NarrowDimensionPutsArrowsOutsideWithTails)
{
    auto dim = Make(dkAligned);
    // 3 units hold the two arrowheads (2) but not the text (4.65 + 1):
    // best fit keeps the arrowheads inside.
    dim->SetupLinear({0, 0, 0}, {3, 0, 0}, {1, 2, 0});
    TDimLayout layout = LayoutOf(*dim);
    EXPECT_TRUE(layout.ArrowsInside);
    EXPECT_FALSE(layout.TextInside);

    dim->SetupLinear({0, 0, 0}, {1.5, 0, 0}, {1, 2, 0});
    layout = LayoutOf(*dim);
    EXPECT_FALSE(layout.ArrowsInside);
    ASSERT_EQ(layout.Arrows.size(), 2u);
    ExpectPointNear(layout.Arrows[0].Direction, {1, 0, 0}); // pointing in from outside
    EXPECT_TRUE(HasLine(layout, 0, {-1, 2, 0}, {-2, 2, 0}));
    EXPECT_TRUE(HasLine(layout, 0, {2.5, 2, 0}, {3.5, 2, 0}));
}

TEST_F(DimensionFixture, RadiusTextOutsideOnAHorizontalLanding)
{
    auto dim = Make(dkRadius);
    dim->SetupRadial({0, 0, 0}, {3, 4, 0}, {6, 8, 0});
    const TDimLayout layout = LayoutOf(*dim);
    EXPECT_EQ(layout.DisplayText, "R5.0000");
    EXPECT_FALSE(layout.TextInside);
    ASSERT_EQ(layout.Arrows.size(), 1u);
    ExpectPointNear(layout.Arrows[0].Tip, {3, 4, 0});
    ExpectPointNear(layout.Arrows[0].Direction, {-0.6, -0.8, 0});
    EXPECT_TRUE(HasLine(layout, 0, {3.6, 4.8, 0}, {6, 8, 0}));
    EXPECT_TRUE(HasLine(layout, 0, {6, 8, 0}, {7, 8, 0}));
    ExpectPointNear(layout.Texts.at(0).Position, {10.25, 8, 0});
}

TEST_F(DimensionFixture, DiameterInsideRunsBetweenTwoArrowheads)
{
    auto dim = Make(dkDiameter);
    dim->SetupRadial({0, 0, 0}, {5, 0, 0}, {1, 0, 0});
    const TDimLayout layout = LayoutOf(*dim);
    EXPECT_EQ(layout.DisplayText, "\xC3\x98" "10.0000");
    EXPECT_TRUE(layout.TextInside);
    ASSERT_EQ(layout.Arrows.size(), 2u);
    ExpectPointNear(layout.Arrows[0].Tip, {5, 0, 0});
    ExpectPointNear(layout.Arrows[1].Tip, {-5, 0, 0});
}

TEST_F(DimensionFixture, OrdinateLeaderStraightOrJogged)
{
    auto dim = Make(dkOrdinate);
    dim->SetupOrdinate({0, 0, 0}, {3, 4, 0}, {3, 10, 0});
    TDimLayout layout = LayoutOf(*dim);
    EXPECT_NEAR(layout.Measurement, 3.0, Tol);
    EXPECT_TRUE(HasLine(layout, 4, {3, 4.5, 0}, {3, 10, 0}));
    EXPECT_NEAR(layout.TextAngle, std::numbers::pi / 2.0, Tol); // along the leader

    dim->SetupOrdinate({0, 0, 0}, {3, 4, 0}, {5, 10, 0});
    layout = LayoutOf(*dim);
    EXPECT_TRUE(HasLine(layout, 4, {3, 4.5, 0}, {3, 6, 0}));
    EXPECT_TRUE(HasLine(layout, 4, {3, 6, 0}, {5, 8, 0}));
    EXPECT_TRUE(HasLine(layout, 4, {5, 8, 0}, {5, 10, 0}));
}

TEST_F(DimensionFixture, AngularArcBetweenTheSidesWithShortExtensions)
{
    auto dim = Make(dkAngular);
    dim->SetupAngular3Point({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {5, 5, 0});
    const TDimLayout layout = LayoutOf(*dim);
    EXPECT_EQ(layout.DisplayText, "90\xC2\xB0");
    const double r = std::sqrt(50.0);
    // The arc crosses the sides inside their length: extension lines run
    // from 0.5 short of the side ends back to 1 inside the arc.
    EXPECT_TRUE(HasLine(layout, 1, {9.5, 0, 0}, {r - 1.0, 0, 0}));
    ASSERT_EQ(layout.Arrows.size(), 2u);
    ExpectPointNear(layout.Arrows[0].Tip, {r, 0, 0});
    ExpectPointNear(layout.Arrows[1].Tip, {0, r, 0}, 1e-9);
    bool arc = false;
    for (const TDimLayoutLine& line : layout.Lines)
        if (line.IsArc && line.Kind == 0) {
            arc = true;
            EXPECT_NEAR(line.Radius, r, Tol);
        }
    EXPECT_TRUE(arc);
}

TEST_F(DimensionFixture, ArcCloseToTheVertexStaysSmall)
{
    // Arrowheads of length 1 on a radius of 1e-6 span a million radians.
    auto dim = Make(dkAngular);
    dim->SetupAngular3Point({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {1e-6, 1e-6, 0});
    const TDimLayout layout = LayoutOf(*dim);
    size_t points = 0;
    for (const TDimLayoutLine& line : layout.Lines) {
        points += line.Points.size();
        if (line.IsArc) {
            EXPECT_LE(line.EndAngle - line.StartAngle, 2.0 * std::numbers::pi + 1e-9);
        }
    }
    EXPECT_LT(points, 2000u);
}

TEST_F(DimensionFixture, ArcLengthAndJoggedRadiusLayOut)
{
    auto arc = Make(dkArcLength);
    arc->SetupArcLength({0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {6, 6, 0});
    TDimLayout layout = LayoutOf(*arc);
    EXPECT_NEAR(layout.Measurement, 5.0 * std::numbers::pi / 2.0, Tol);
    bool symbol = false;
    for (const TDimLayoutLine& line : layout.Lines)
        symbol = symbol || line.Kind == 9;
    EXPECT_TRUE(symbol);

    auto jogged = Make(dkJoggedRadius);
    jogged->SetupJoggedRadius({0, 0, 0}, {10, 0, 0}, {4, 3, 0}, {6, 1, 0});
    layout = LayoutOf(*jogged);
    EXPECT_NEAR(layout.Measurement, 10.0, Tol);
    bool jog = false;
    for (const TDimLayoutLine& line : layout.Lines)
        jog = jog || line.Kind == 7;
    EXPECT_TRUE(jog);
}

TEST_F(DimensionFixture, MissingStyleGivesDefaultsAndOutlineEndsWithTheTextBox)
{
    auto dim = Make(dkLinearHorizontal);
    dim->SetDimStyleName("Nowhere");
    dim->SetupLinear({0, 0, 0}, {10, 0, 0}, {0, 2, 0});
    TDimLayout layout;
    ASSERT_TRUE(dim->GetLayout(layout, &Library));
    EXPECT_NEAR(layout.TextHeight, 0.18, Tol); // the built-in default height

    TPoint3DArray outline;
    dim->GetOutlinePoints(outline);
    ASSERT_GE(outline.size(), 8u);
    const TPoint3D* tail = &outline[outline.size() - 8];
    ExpectPointNear(tail[4], layout.TextBoxCorners[0]);
    ExpectPointNear(tail[5], layout.TextBoxCorners[2]);
    EXPECT_TRUE(dim->IsPickableInside());
    EXPECT_TRUE(dim->HitTestInterior(layout.TextBoxCentre));
    EXPECT_FALSE(dim->HitTestInterior({5, -5, 0}));
}

TEST_F(DimensionFixture, DrawInksTheDimensionLine)
{
    Style->dimTxt = 0.5; // text and arrowheads fit between the extension lines
    auto dim = Make(dkLinearHorizontal);
    dim->color = 0x0000FF;
    dim->SetupLinear({1, 1, 0}, {9, 1, 0}, {1, 5, 0});
    test::TRasterSurface surface(100, 100);
    TViewportParams vp = test::TenPixelView();
    vp.DimStyleLibrary = &Library;
    dim->DrawAnnotative(*surface.Context, vp);
    EXPECT_TRUE(surface.Ink(25, 50)); // (2.5, 5) on the line left of the text
    EXPECT_TRUE(surface.Ink(10, 70)); // (1, 3) on the first extension line
    EXPECT_FALSE(surface.Ink(50, 80));
}

TEST_F(DimensionFixture, MirroredLayoutKeepsArcsCounterClockwiseAndScalesSizes)
{
    auto dim = Make(dkAngular);
    dim->SetupAngular3Point({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {5, 5, 0});
    TDimLayout layout = LayoutOf(*dim);
    const TDimLayout original = layout;
    // Mirror about the y axis and double every length.
    TransformDimLayout(layout, [](const TPoint3D& p) { return TPoint3D{-2 * p.x, 2 * p.y, p.z}; });
    ASSERT_EQ(layout.Lines.size(), original.Lines.size());
    int32_t arcs = 0;
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        const TDimLayoutLine& before = original.Lines[i];
        const TDimLayoutLine& after = layout.Lines[i];
        if (!before.IsArc)
            continue;
        ++arcs;
        EXPECT_GT(after.EndAngle, after.StartAngle);
        EXPECT_NEAR(after.EndAngle - after.StartAngle, before.EndAngle - before.StartAngle, 1e-9);
        EXPECT_NEAR(after.Radius, 2.0 * before.Radius, 1e-9);
        // The mirror image of each piece: its middle direction mirrored.
        const double midBefore = (before.StartAngle + before.EndAngle) / 2.0;
        const double midAfter = (after.StartAngle + after.EndAngle) / 2.0;
        EXPECT_NEAR(std::cos(midAfter), -std::cos(midBefore), 1e-9);
        EXPECT_NEAR(std::sin(midAfter), std::sin(midBefore), 1e-9);
    }
    EXPECT_GT(arcs, 0);
    EXPECT_NEAR(layout.Arrows.at(0).Size, 2.0 * original.Arrows.at(0).Size, 1e-9);
    EXPECT_NEAR(layout.TextHeight, 2.0, 1e-9);
}

// ---- Transforms, clone and snapshot ---------------------------------------------------------

TEST_F(DimensionFixture, RotationTurnsLinearKindsAndAngles)
{
    auto dim = Make(dkLinearHorizontal);
    dim->SetupLinear({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
    dim->Rotate(Origin, 0.0);
    EXPECT_EQ(dim->dimType, dkLinearHorizontal);
    dim->Rotate(Origin, 0.5);
    EXPECT_EQ(dim->dimType, dkLinearRotated);
    EXPECT_NEAR(dim->rotationAngle, 28.64788975654116, 1e-12);
    EXPECT_NEAR(dim->GetMeasurement(), 10.0, 1e-9);
    EXPECT_TRUE(dim->Modified);
}

TEST_F(DimensionFixture, MirrorByMatrixKeepsAHorizontalDimensionHorizontal)
{
    auto dim = Make(dkLinearHorizontal);
    dim->SetupLinear({1, 0, 0}, {11, 0, 0}, {5, 3, 0});
    TMatrix mirror = IdentityMatrix;
    mirror.m[0][0] = -1.0;
    dim->TransformBy(mirror);
    EXPECT_EQ(dim->dimType, dkLinearHorizontal);
    ExpectPointNear(dim->GetDefPoint(14), {-11, 0, 0});
    EXPECT_NEAR(dim->GetMeasurement(), 10.0, Tol);
    EXPECT_TRUE(LayoutOf(*dim).Valid);
}

TEST_F(DimensionFixture, TransformPointsMapsEveryPointAndAdjustsSizesAndAngles)
{
    auto dim = Make(dkLinearHorizontal);
    dim->SetupLinear({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
    // Mirror about the y axis as a mirrored reference passes it: angle pi.
    dim->TransformPoints([](const TPoint3D& p) { return TPoint3D{-p.x, p.y, p.z}; }, 1.0, std::numbers::pi);
    EXPECT_EQ(dim->dimType, dkLinearRotated);
    EXPECT_NEAR(std::fabs(std::sin(dim->rotationAngle * std::numbers::pi / 180.0)), 0.0, 1e-9);
    ExpectPointNear(dim->GetDefPoint(14), {-10, 0, 0});
    EXPECT_NEAR(dim->GetMeasurement(), 10.0, Tol);

    auto radius = Make(dkRadius);
    radius->SetupRadial({0, 0, 0}, {3, 4, 0}, {6, 8, 0});
    radius->leaderLen = 2.0;
    radius->TransformPoints([](const TPoint3D& p) { return TPoint3D{-2 * p.x, -2 * p.y, p.z}; }, -2.0, 0.0);
    EXPECT_DOUBLE_EQ(radius->leaderLen, -4.0);
    EXPECT_NEAR(radius->GetMeasurement(), 10.0, Tol);
    radius->Scale(Origin, -2.0);
    EXPECT_DOUBLE_EQ(radius->leaderLen, -8.0);
}

TEST_F(DimensionFixture, GripsLeaveOutTheDatumAndFollowTheText)
{
    auto ordinate = Make(dkOrdinate);
    ordinate->SetupOrdinate({0, 0, 0}, {3, 4, 0}, {3, 10, 0});
    TPoint3DArray grips;
    ordinate->GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 3u); // text, feature, leader end
    // Without a canvas the default style (text 0.18, gap 0.09) lays it out.
    TDimLayout layout;
    ASSERT_TRUE(ordinate->GetLayout(layout));
    ExpectPointNear(grips[0], layout.TextBoxCentre);
    EXPECT_GT(grips[0].y, 10.0);

    auto linear = Make(dkLinearHorizontal);
    linear->SetupLinear({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
    linear->Modified = false;
    linear->MoveGripPoint(1, {12, 6, 0}); // the text grip
    EXPECT_TRUE(linear->userText);
    EXPECT_TRUE(linear->Modified);
    ExpectPointNear(linear->GetDefPoint(11), {12, 6, 0});
    ExpectPointNear(linear->GetDefPoint(10), {10, 6, 0}); // the line runs through the text
    linear->MoveGripPoint(9, {0, 0, 0});                  // out of range: ignored
    ExpectPointNear(linear->GetDefPoint(13), {0, 0, 0});
}

TEST_F(DimensionFixture, CloneIsIndependentAndUnmodified)
{
    auto dim = Make(dkOrdinate);
    dim->SetupOrdinate({0, 0, 0}, {3, 4, 0}, {3, 10, 0});
    dim->SetOrdinateIsX(false);
    dim->SetTextOverride("<> m");
    ASSERT_TRUE(dim->Modified);
    auto copy = std::unique_ptr<TCADDimension>(static_cast<TCADDimension*>(dim->Clone().release()));
    EXPECT_FALSE(copy->Modified);
    EXPECT_EQ(copy->dimType, dkOrdinate);
    EXPECT_FALSE(copy->ordIsX);
    EXPECT_EQ(copy->textOverride, "<> m");
    EXPECT_EQ(copy->dimStyleName, "Test");
    copy->SetDefPoint(13, {7, 7, 0});
    ExpectPointNear(dim->GetDefPoint(13), {3, 4, 0});
    EXPECT_NEAR(copy->GetMeasurement(), 7.0, Tol);
}

TEST_F(DimensionFixture, FarOffHorizontalDirectionLaysOutInBoundedTime)
{
    for (const double direction : {-1.36e299, 1e300, 1.7e308, -3.6e12 + 30}) {
        SCOPED_TRACE(direction);
        auto aligned = Make(dkAligned);
        aligned->SetupLinear({0, 0, 0}, {10, 4, 0}, {2, 8, 0});
        aligned->SetHorizontalDirection(direction);
        const TDimLayout linear = LayoutOf(*aligned);
        EXPECT_TRUE(std::isfinite(linear.TextAngle));
        ASSERT_FALSE(linear.Texts.empty());

        auto radius = Make(dkRadius);
        radius->SetupRadial({0, 0, 0}, {3, 4, 0}, {6, 8, 0});
        radius->SetHorizontalDirection(direction);
        EXPECT_TRUE(std::isfinite(LayoutOf(*radius).TextAngle));
    }
}

TEST(DimensionPoints, HorizontalDirectionMustBeAFiniteAngle)
{
    TCADDimension dim(nullptr);
    dim.SetHorizontalDirection(30.0);
    for (const double direction : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(direction);
        EXPECT_THROW(dim.SetHorizontalDirection(direction), Exception);
        EXPECT_DOUBLE_EQ(dim.horizDir, 30.0);
    }
}

TEST_F(DimensionFixture, SnapshotWithANonFiniteHorizontalDirectionIsAReadError)
{
    auto damaged = Make(dkAligned);
    damaged->SetupLinear({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
    damaged->horizDir = HUGE_VAL; // as a damaged snapshot would hold it
    std::stringstream snapshot;
    damaged->SaveState(snapshot);

    TCADDimension target(nullptr);
    target.SetupLinear({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_THROW(target.LoadState(snapshot), EReadError);
    EXPECT_DOUBLE_EQ(target.horizDir, 0.0);
    EXPECT_EQ(target.PointCount(), 4);
}

TEST_F(DimensionFixture, SnapshotRoundTripAndTruncatedSnapshot)
{
    auto dim = Make(dkArcLength);
    dim->SetupArcLength({0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {6, 6, 0});
    dim->SetTextOverride("<> long");
    dim->SetHorizontalDirection(15.0);
    dim->srcXf.TX = 2.0;
    std::stringstream snapshot;
    dim->SaveState(snapshot);
    const std::string bytes = snapshot.str();

    TCADDimension loaded(nullptr);
    std::stringstream in(bytes);
    loaded.LoadState(in);
    EXPECT_EQ(loaded.dimType, dkArcLength);
    EXPECT_EQ(loaded.textOverride, "<> long");
    EXPECT_EQ(loaded.dimStyleName, "Test");
    EXPECT_DOUBLE_EQ(loaded.horizDir, 15.0);
    EXPECT_DOUBLE_EQ(loaded.arcEnd, dim->arcEnd);
    EXPECT_DOUBLE_EQ(loaded.srcXf.TX, 2.0);
    EXPECT_TRUE(loaded.Modified);
    ASSERT_EQ(loaded.PointCount(), dim->PointCount());
    ExpectPointNear(loaded.GetDefPoint(14), {0, 5, 0});

    TCADDimension target(nullptr);
    target.SetupLinear({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    std::stringstream cut(bytes.substr(0, bytes.size() - 10));
    EXPECT_THROW(target.LoadState(cut), EReadError);
    EXPECT_EQ(target.dimType, dkLinearHorizontal);
    EXPECT_EQ(target.PointCount(), 4);
}

} // namespace
} // namespace ordax
