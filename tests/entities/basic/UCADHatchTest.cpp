#include "entities/basic/UCADHatch.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/UPolygonClip.h"
#include "core/text/UHatchPatterns.h"
#include "entities/basic/UCADPolyline.h"
#include "support/DXFTextLines.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/HatchPatternScope.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"
#include "support/TestEntity.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;

// Horizontal lines one unit apart through the origin.
constexpr const char* LinesPattern = "HATCHTEST_LINES";
// One dashed family at 45 degrees with an origin off the drawing's origin.
constexpr const char* DashPattern = "HATCHTEST_DASH";

THatchPatternLine DashLine()
{
    THatchPatternLine line;
    line.Angle = 45;
    line.OriginX = 1;
    line.DeltaX = 0.5;
    line.DeltaY = 1;
    line.Dashes = {0.5, -0.25};
    return line;
}

std::unique_ptr<THatchPatternDef> Pattern(const std::string& name, const THatchPatternLine& line)
{
    auto def = std::make_unique<THatchPatternDef>();
    def->Name = name;
    def->AddLine(line);
    return def;
}

// The resource manager with this suite's two patterns.
class TPatternScope : public test::THatchPatternScope {
public:
    TPatternScope() : THatchPatternScope(SuitePatterns()) {}

private:
    static std::vector<std::unique_ptr<THatchPatternDef>> SuitePatterns()
    {
        THatchPatternLine horizontal;
        horizontal.DeltaY = 1;
        std::vector<std::unique_ptr<THatchPatternDef>> patterns;
        patterns.push_back(Pattern(LinesPattern, horizontal));
        patterns.push_back(Pattern(DashPattern, DashLine()));
        return patterns;
    }
};

TPoint3DArray Box(double x1, double y1, double x2, double y2)
{
    return {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
}

bool SamePoints(const TPoint3DArray& a, const TPoint3DArray& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    return true;
}

void SetBoundary(TCADHatch& hatch, const TPoint3DArray& points)
{
    hatch.ClearPoints();
    for (const TPoint3D& p : points)
        hatch.AddPoint(p);
    hatch.RecalcBounds();
}

// DXF lines of (code, value) pairs, the code right-aligned in three columns.
std::vector<std::string> Groups(const std::vector<std::pair<int, std::string>>& groups)
{
    std::vector<std::string> lines;
    for (const auto& [code, value] : groups) {
        lines.push_back(fmt::format("{:>3}", code));
        lines.push_back(value);
    }
    return lines;
}

// The groups from the first occurrence of `code` in a record up to the next
// group with code `last` (the first one itself when both codes are equal).
std::vector<std::pair<int, std::string>> GroupsFrom(const std::vector<std::string>& lines, int code, int last)
{
    std::vector<std::pair<int, std::string>> result;
    bool inside = false;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int c = std::stoi(lines[i]);
        inside = inside || c == code;
        if (!inside)
            continue;
        result.emplace_back(c, lines[i + 1]);
        if (c == last && (result.size() > 1 || code == last))
            break;
    }
    return result;
}

std::vector<std::string> HatchDXFLines(TCADHatch& hatch)
{
    return test::EntityDXFLines(hatch);
}

std::vector<std::string> XDataLines(TCADHatch& hatch)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    hatch.WriteDXFXData(writer);
    return test::DXFTextLines(out.str());
}

// ---- Construction and pattern ------------------------------------------------------------

TEST(HatchEntity, WithoutCanvasTakesTheBuiltInDefaults)
{
    TCADHatch h(nullptr);
    EXPECT_TRUE(h.hatchVisible);
    EXPECT_EQ(h.hatchPatternName, "ANSI31");
    EXPECT_EQ(h.hatchScale, 1.0);
    EXPECT_EQ(h.hatchAngle, 0.0);
    EXPECT_EQ(h.hatchColor, 0);
    EXPECT_EQ(h.hatchBgColor, -1);
    EXPECT_EQ(h.hatchTransparency, 255);
    EXPECT_FALSE(h.hatchTranspByLayer);
    EXPECT_FALSE(h.Associative);
    EXPECT_FALSE(h.DoubleHatch);
    EXPECT_EQ(h.HatchStyle, 1);
    EXPECT_EQ(h.PatternType, 1);
    EXPECT_EQ(h.GetPatternDef(), nullptr);
    EXPECT_EQ(h.GetMeasurement(), -1);
    EXPECT_EQ(h.GetTypeName(), "Hatch");
    EXPECT_TRUE(h.IsPickableInside());
    EXPECT_FALSE(h.HitTestInterior({0, 0, 0}));
    auto made = CreateEntityByTypeName("Hatch", nullptr);
    EXPECT_NE(dynamic_cast<TCADHatch*>(made.get()), nullptr);
}

TEST(HatchEntity, WithCanvasTakesTheDrawingsHatchSettings)
{
    TCADCanvas canvas;
    TCADDrawingVars& vars = *canvas.DrawingVars;
    vars.HPName = "NET";
    vars.HPScale = 2.5;
    vars.HPAng = 30;
    vars.HPColor = Red;
    vars.HPAssoc = true;
    vars.HPBackgroundColor = Green;
    vars.HPTransparency = 100;
    vars.Measurement = 0;
    TCADHatch h(&canvas);
    EXPECT_EQ(h.hatchPatternName, "NET");
    EXPECT_EQ(h.hatchScale, 2.5);
    EXPECT_EQ(h.hatchAngle, 30.0);
    EXPECT_EQ(h.hatchColor, Red);
    EXPECT_TRUE(h.Associative);
    EXPECT_EQ(h.hatchBgColor, Green);
    EXPECT_EQ(h.hatchTransparency, 100);
    EXPECT_FALSE(h.hatchTranspByLayer);
    EXPECT_FALSE(h.DoubleHatch);
    EXPECT_EQ(h.HatchStyle, 1);
    EXPECT_EQ(h.PatternType, 1);
    EXPECT_EQ(h.GetMeasurement(), 0);
}

TEST(HatchEntity, LoadPatternInstallsTheTransformedDefinitionAtTheOrigin)
{
    TPatternScope patterns;
    TCADHatch h(nullptr);
    h.hatchPatternName = "hatchtest_dash";
    h.hatchScale = 2;
    h.hatchAngle = 90;
    h.SetPatternOriginRaw({3, 4, 0});
    ASSERT_TRUE(h.LoadPattern(-1));
    ASSERT_NE(h.GetPatternDef(), nullptr);
    const THatchPatternLine& line = h.GetPatternDef()->Lines[0];
    EXPECT_DOUBLE_EQ(line.Angle, 135);
    // (1, 0) turned by 90 and doubled is (0, 2); then shifted by (3, 4).
    EXPECT_NEAR(line.OriginX, 3, 1e-12);
    EXPECT_NEAR(line.OriginY, 6, 1e-12);
    EXPECT_DOUBLE_EQ(line.DeltaX, 1);
    EXPECT_DOUBLE_EQ(line.DeltaY, 2);
    EXPECT_EQ(line.Dashes, (std::vector<double>{1, -0.5}));

    h.SetPatternOrigin({4, 4, 0});
    EXPECT_NEAR(h.GetPatternDef()->Lines[0].OriginX, 4, 1e-12);
    EXPECT_EQ(h.GetPatternOrigin().x, 4);

    h.hatchPatternName = "NoSuchPattern";
    EXPECT_FALSE(h.LoadPattern(-1));
    EXPECT_EQ(h.GetPatternDef(), nullptr);
}

TEST(HatchEntity, SolidAndGradientFillsHaveNoDefinition)
{
    TPatternScope patterns;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"solid", ""}, {"", ""}, {LinesPattern, "LINEAR"}};
    for (const auto& [name, gradient] : cases) {
        SCOPED_TRACE(name + "/" + gradient);
        TCADHatch h(nullptr);
        h.SetPattern(Pattern("OLD", DashLine()));
        h.hatchPatternName = name;
        h.GradientName = gradient;
        EXPECT_TRUE(h.LoadPattern(1));
        EXPECT_EQ(h.GetPatternDef(), nullptr);
    }
}

TEST(HatchEntity, ScaleChangeReloadsFromTheRegistryOrRescalesAFilePattern)
{
    TPatternScope patterns;
    TCADHatch h(nullptr);
    h.hatchPatternName = DashPattern;
    h.hatchScale = 2;
    ASSERT_TRUE(h.LoadPattern(-1));
    h.hatchScale = 4;
    h.ApplyPatternTransformChange(2, 0);
    EXPECT_DOUBLE_EQ(h.GetPatternDef()->Lines[0].DeltaY, 4);

    // A pattern read from a drawing: spacing and dashes double about the
    // pattern origin (1, 1).
    TCADHatch fromFile(nullptr);
    fromFile.hatchPatternName = "FROMFILE";
    fromFile.hatchScale = 2;
    THatchPatternLine line = DashLine(); // origin (1, 0) relative to the pattern origin
    line.OriginX += 1;
    line.OriginY += 1;
    fromFile.SetPattern(Pattern("FROMFILE", line));
    fromFile.SetPatternOriginRaw({1, 1, 0});
    fromFile.hatchScale = 4;
    fromFile.ApplyPatternTransformChange(2, 0);
    ASSERT_NE(fromFile.GetPatternDef(), nullptr);
    const THatchPatternLine& scaled = fromFile.GetPatternDef()->Lines[0];
    EXPECT_DOUBLE_EQ(scaled.OriginX, 3);
    EXPECT_DOUBLE_EQ(scaled.OriginY, 1);
    EXPECT_DOUBLE_EQ(scaled.DeltaX, 1);
    EXPECT_DOUBLE_EQ(scaled.DeltaY, 2);
    EXPECT_EQ(scaled.Dashes, (std::vector<double>{1, -0.5}));
    EXPECT_DOUBLE_EQ(scaled.Angle, 45);

    // The angle as well: turned by 90 about the origin.
    fromFile.hatchAngle = 90;
    fromFile.ApplyPatternTransformChange(4, 0);
    EXPECT_DOUBLE_EQ(fromFile.GetPatternDef()->Lines[0].Angle, 135);
    EXPECT_NEAR(fromFile.GetPatternDef()->Lines[0].OriginX, 1, 1e-12);
    EXPECT_NEAR(fromFile.GetPatternDef()->Lines[0].OriginY, 3, 1e-12);
}

// ---- Boundary --------------------------------------------------------------------------------

TEST(HatchEntity, BulgedEdgeFlattensToSixteenPointsAndAddsItsArea)
{
    TCADHatch h(nullptr);
    SetBoundary(h, {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}});
    TPoint3DArray outline;
    h.GetOutlinePoints(outline);
    EXPECT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[0].z, 5); // straight edges keep the vertices as they are

    h.SetBulgeCount(1); // shorter than the vertex list
    h.SetBulge(0, 1.0); // a half circle below the bottom edge
    h.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 19u);
    for (const TPoint3D& p : outline)
        EXPECT_EQ(p.z, 0);
    ExpectPointNear(outline[0], {0, 0, 0});
    ExpectPointNear(outline[8], {0.5, -0.5, 0}); // halfway round
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(std::hypot(outline[i].x - 0.5, outline[i].y), 0.5, 1e-12);
    ExpectPointNear(outline[16], {1, 0, 0});
    // Square plus the half circle as 16 chords: 1 + 8 r^2 sin(pi/16).
    EXPECT_NEAR(PolygonArea(outline), 1 + 8 * 0.25 * std::sin(Pi / 16), 1e-12);

    h.SetBulge(0, 1e-11); // too small to count
    h.GetOutlinePoints(outline);
    EXPECT_EQ(outline.size(), 4u);
}

TEST(HatchEntity, BulgeAccessorsStayInsideTheList)
{
    TCADHatch h(nullptr);
    h.SetBulgeCount(2);
    h.SetBulge(1, 0.25);
    h.SetBulge(5, 3.0);
    EXPECT_EQ(h.GetBulgeCount(), 2);
    EXPECT_EQ(h.GetBulges(), (THatchBulgeArray{0, 0.25}));
    EXPECT_EQ(h.GetBulge(5), 0.0);
    EXPECT_EQ(h.GetBulge(-1), 0.0);
}

TEST(HatchEntity, IslandsJoinTheBoundsAndTheFillLoops)
{
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 4, 4));
    h.IslandMode = 1;
    EXPECT_EQ(h.GetHatchIslandStyle(), -1);
    h.AddIsland({{1, 1, 0}, {2, 1, 0}, {2, 7, 0}});
    EXPECT_EQ(h.Bounds.Max.y, 7);
    EXPECT_EQ(h.GetHatchIslandStyle(), 1);
    h.SetIslands({Box(1, 1, 2, 2), {{-3, 0, 0}}});
    EXPECT_EQ(h.GetIslandCount(), 2);
    EXPECT_EQ(h.Bounds.Max.y, 4);
    EXPECT_EQ(h.Bounds.Min.x, -3);
    std::vector<TPoint3DArray> loops;
    h.GetHatchLoops(loops);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].size(), 4u);
    EXPECT_TRUE(h.GetIsland(7).empty());
}

// ---- Drawing ------------------------------------------------------------------------------------

class HatchEntityDrawTest : public testing::Test {
protected:
    HatchEntityDrawTest() : Surface(100, 100), View(test::TenPixelView())
    {
        Hatch.color = Red;
        Hatch.hatchColor = Green;
        SetBoundary(Hatch, Box(1, 1, 9, 9)); // pixels 10..90
        Hatch.AddIsland(Box(4, 4, 6, 6));    // pixels 40..60
    }

    void Draw() { Hatch.DrawAnnotative(*Surface.Context, View); }

    int CountFillPixels()
    {
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                count += Surface.PixelColor(x, y) == Green ? 1 : 0;
        return count;
    }

    TPatternScope Patterns;
    test::TRasterSurface Surface;
    TViewportParams View;
    TCADHatch Hatch{nullptr};
};

TEST_F(HatchEntityDrawTest, SolidFillCoversTheBoundaryButNotTheIsland)
{
    Hatch.hatchPatternName = "Solid";
    ASSERT_TRUE(Hatch.LoadPattern(-1));
    Draw();
    EXPECT_EQ(Surface.PixelColor(25, 25), Green);
    EXPECT_EQ(Surface.PixelColor(75, 65), Green);
    EXPECT_EQ(Surface.PixelColor(50, 50), clWhite); // island
    EXPECT_EQ(Surface.PixelColor(5, 50), clWhite);  // outside
    // 80 x 80 pixels less the island's 20 x 20, give or take the 400 edge pixels.
    EXPECT_NEAR(CountFillPixels(), 6000, 200);
}

TEST_F(HatchEntityDrawTest, PatternFillDrawsItsLinesOutsideTheIsland)
{
    Hatch.hatchPatternName = LinesPattern;
    ASSERT_TRUE(Hatch.LoadPattern(-1));
    Draw();
    EXPECT_EQ(Surface.PixelColor(25, 50), Green);   // line y = 5
    EXPECT_EQ(Surface.PixelColor(75, 30), Green);   // line y = 7
    EXPECT_EQ(Surface.PixelColor(25, 45), clWhite); // between lines
    EXPECT_EQ(Surface.PixelColor(50, 50), clWhite); // line y = 5 inside the island
    EXPECT_EQ(Surface.PixelColor(5, 50), clWhite);  // outside
}

TEST_F(HatchEntityDrawTest, NewPatternOriginMovesTheDrawnLines)
{
    Hatch.hatchPatternName = LinesPattern;
    ASSERT_TRUE(Hatch.LoadPattern(-1));
    Draw(); // the fill is cached now
    Hatch.SetPatternOrigin({0, 0.5, 0});
    test::TRasterSurface again(100, 100);
    Hatch.DrawAnnotative(*again.Context, View);
    EXPECT_EQ(again.PixelColor(25, 45), Green);   // line y = 5.5
    EXPECT_EQ(again.PixelColor(25, 50), clWhite); // no longer at y = 5
}

TEST_F(HatchEntityDrawTest, PatternAngleTurnsTheLines)
{
    Hatch.hatchPatternName = LinesPattern;
    Hatch.hatchAngle = 90;
    ASSERT_TRUE(Hatch.LoadPattern(-1));
    Draw();
    EXPECT_EQ(Surface.PixelColor(30, 25), Green);   // line x = 3
    EXPECT_EQ(Surface.PixelColor(25, 25), clWhite); // between lines
    EXPECT_EQ(Surface.PixelColor(50, 50), clWhite); // line x = 5 inside the island
    EXPECT_EQ(Surface.PixelColor(50, 25), Green);   // line x = 5 above it
}

TEST_F(HatchEntityDrawTest, GradientIsPaintedSolidInTheFirstColourWhateverItsPattern)
{
    Hatch.hatchPatternName = LinesPattern;
    Hatch.GradientName = "LINEAR";
    Hatch.GradientColor2 = Red;
    ASSERT_TRUE(Hatch.LoadPattern(-1));
    Draw();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{25, 45}, {15, 15}, {85, 85}, {15, 85}, {85, 15}})
        EXPECT_EQ(Surface.PixelColor(x, y), Green) << x << "," << y;
    EXPECT_EQ(Surface.PixelColor(50, 50), clWhite);
}

// Sees the pen style of every line drawn.
class TPenStyleRecorder : public test::TRecordingContext {
public:
    std::vector<TPenStyle> Styles;
    void LineTo(int32_t x, int32_t y) override
    {
        Styles.push_back(Pen().Style);
        TRecordingContext::LineTo(x, y);
    }
};

TEST(HatchEntity, DrawsTheStraightBoundaryDottedAndRestoresTheSolidPen)
{
    TCADHatch h(nullptr);
    SetBoundary(h, Box(1, 1, 9, 9));
    h.SetBulgeCount(4);
    h.SetBulge(0, 1.0); // not followed by the outline
    TPenStyleRecorder rc;
    h.Draw(rc, test::TenPixelView());
    EXPECT_EQ(rc.Segments, (std::vector<test::TRecordedSegment>{test::Seg(10, 90, 90, 90), test::Seg(90, 90, 90, 10),
                                                                test::Seg(90, 10, 10, 10), test::Seg(10, 10, 10, 90)}));
    EXPECT_EQ(rc.Styles, std::vector<TPenStyle>(4, TPenStyle::psDot));
    EXPECT_EQ(rc.Pen().Style, TPenStyle::psSolid);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);

    TPenStyleRecorder empty;
    TCADHatch two(nullptr);
    SetBoundary(two, {{0, 0, 0}, {1, 1, 0}});
    two.Draw(empty, test::TenPixelView());
    EXPECT_TRUE(empty.Segments.empty());
}

// ---- Transforms ----------------------------------------------------------------------------------

class HatchEntityTransformTest : public testing::Test {
protected:
    HatchEntityTransformTest()
    {
        SetBoundary(Hatch, Box(0, 0, 4, 2));
        Hatch.AddIsland(Box(1, 0.5, 2, 1.5));
        Hatch.hatchPatternName = "FROMFILE";
        Hatch.SetPattern(Pattern("FROMFILE", DashLine()));
        Hatch.GradientName = "LINEAR";
        Hatch.GradientAngle = 10;
    }

    const THatchPatternLine& Line() const { return Hatch.GetPatternDef()->Lines[0]; }

    TCADHatch Hatch{nullptr};
};

TEST_F(HatchEntityTransformTest, QuarterTurnTurnsPatternAngleGradientAndIslands)
{
    Hatch.TransformPoints([](const TPoint3D& p) { return TPoint3D{-p.y, p.x, p.z}; }, 1, Pi / 2);
    EXPECT_DOUBLE_EQ(Hatch.hatchAngle, 90);
    EXPECT_DOUBLE_EQ(Hatch.GradientAngle, 100);
    EXPECT_DOUBLE_EQ(Line().Angle, 135);
    // The line's origin (1, 0) goes through the mapping, not through a turn
    // about the origin added to it.
    EXPECT_NEAR(Line().OriginX, 0, 1e-12);
    EXPECT_NEAR(Line().OriginY, 1, 1e-12);
    ExpectPointNear(Hatch.GetIsland(0)[0], {-0.5, 1, 0});
    ExpectPointNear(Hatch.Points[2], {-2, 4, 0});
    EXPECT_DOUBLE_EQ(Hatch.Bounds.Min.x, -2);
}

TEST_F(HatchEntityTransformTest, RotateTakesIslandsPatternAndOriginAlong)
{
    Hatch.SetPatternOriginRaw({1, 0, 0});
    Hatch.Rotate({1, 1, 0}, Pi / 2);
    EXPECT_DOUBLE_EQ(Hatch.hatchAngle, 90);
    EXPECT_DOUBLE_EQ(Hatch.GradientAngle, 100);
    EXPECT_DOUBLE_EQ(Line().Angle, 135);
    ExpectPointNear(Hatch.Points[0], {2, 0, 0});
    ExpectPointNear(Hatch.GetIsland(0)[0], {1.5, 1, 0}); // (1, 0.5) about (1, 1)
    EXPECT_NEAR(Line().OriginX, 2, 1e-12);
    EXPECT_NEAR(Line().OriginY, 1, 1e-12);
    ExpectPointNear(Hatch.GetPatternOrigin(), {2, 1, 0});
}

TEST_F(HatchEntityTransformTest, ScaleGrowsPatternAndFillScale)
{
    Hatch.Scale({0, 0, 0}, 2);
    EXPECT_DOUBLE_EQ(Hatch.hatchScale, 2);
    EXPECT_DOUBLE_EQ(Hatch.hatchAngle, 0);
    EXPECT_DOUBLE_EQ(Line().DeltaY, 2);
    EXPECT_EQ(Line().Dashes, (std::vector<double>{1, -0.5}));
    EXPECT_DOUBLE_EQ(Line().OriginX, 2);
    ExpectPointNear(Hatch.GetIsland(0)[2], {4, 3, 0});

    // A negative factor is a half turn at the factor's size.
    Hatch.Scale({0, 0, 0}, -0.5);
    EXPECT_DOUBLE_EQ(Hatch.hatchScale, 1);
    EXPECT_DOUBLE_EQ(Hatch.hatchAngle, 180);
    EXPECT_DOUBLE_EQ(Line().Angle, 225);
    EXPECT_DOUBLE_EQ(Line().DeltaY, 1);
    ExpectPointNear(Hatch.GetIsland(0)[2], {-2, -1.5, 0});
}

TEST_F(HatchEntityTransformTest, MirrorMapsGeometryAndLineOriginsButKeepsAngles)
{
    // The mirror command passes the mapping alone and sets the fill angle
    // itself afterwards.
    Hatch.TransformPoints([](const TPoint3D& p) { return TPoint3D{p.x, -p.y, p.z}; }, 1, 0);
    EXPECT_DOUBLE_EQ(Hatch.hatchAngle, 0);
    EXPECT_DOUBLE_EQ(Line().Angle, 45);
    EXPECT_DOUBLE_EQ(Hatch.GradientAngle, 10);
    ExpectPointNear(Hatch.Points[2], {4, -2, 0});
    ExpectPointNear(Hatch.GetIsland(0)[2], {2, -1.5, 0});
    EXPECT_DOUBLE_EQ(Line().OriginX, 1);
    EXPECT_DOUBLE_EQ(Hatch.Bounds.Min.y, -2);
}

TEST_F(HatchEntityTransformTest, MoveAndMatrixCarryIslandsAndPatternLines)
{
    Hatch.Move({10, 20, 0});
    ExpectPointNear(Hatch.GetIsland(0)[0], {11, 20.5, 0});
    EXPECT_DOUBLE_EQ(Line().OriginX, 11);
    EXPECT_DOUBLE_EQ(Line().OriginY, 20);
    ExpectPointNear(Hatch.GetPatternOrigin(), {10, 20, 0});
    EXPECT_DOUBLE_EQ(Hatch.hatchScale, 1);

    TMatrix m = MatrixMultiply(RotationZMatrix(Pi / 2), UniformScaleMatrix(3));
    Hatch.TransformBy(m);
    EXPECT_NEAR(Hatch.hatchScale, 3, 1e-12);
    EXPECT_NEAR(Hatch.hatchAngle, 90, 1e-12);
    EXPECT_NEAR(Line().DeltaY, 3, 1e-12);
    ExpectPointNear(Hatch.GetIsland(0)[0], {-61.5, 33, 0}, 1e-9);
}

// ---- Explode, clone, snapshot ---------------------------------------------------------------------------

TEST(HatchEntity, ExplodeGivesClosedPolylinesForBoundaryAndIslands)
{
    TLayer layer("Fills");
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 4, 4));
    h.SetBulgeCount(3);
    h.SetBulge(0, 0.5);
    h.SetBulge(1, 1e-13); // degenerate: dropped
    h.SetLayer(&layer);
    h.color = Red;
    h.lineWidth = 35;
    h.SetLinetypeScale(2);
    h.customLt = "DASHED2";
    h.SetIslands({Box(1, 1, 2, 2), {{0, 0, 0}, {1, 1, 0}}, Box(2.5, 2.5, 3, 3)});
    TDrawObjectArray parts;
    h.Explode(parts);
    ASSERT_EQ(parts.size(), 3u);
    const auto* boundary = dynamic_cast<const TCADPolyline*>(parts[0].get());
    ASSERT_NE(boundary, nullptr);
    EXPECT_TRUE(boundary->Closed);
    EXPECT_TRUE(SamePoints(boundary->Points, h.Points));
    EXPECT_EQ(boundary->Bulges, (std::vector<double>{0.5, 0, 0, 0}));
    for (const auto& part : parts) {
        EXPECT_EQ(part->GetLayer(), &layer);
        EXPECT_EQ(part->color, Red);
        EXPECT_EQ(part->lineWidth, 35);
        EXPECT_EQ(part->ltScale, 2);
        EXPECT_EQ(part->customLt, "DASHED2");
        EXPECT_TRUE(dynamic_cast<const TCADPolyline*>(part.get())->Closed);
    }
    EXPECT_TRUE(SamePoints(parts[2]->Points, Box(2.5, 2.5, 3, 3)));

    TCADHatch tooFew(nullptr);
    SetBoundary(tooFew, {{0, 0, 0}, {1, 0, 0}});
    tooFew.Explode(parts);
    EXPECT_TRUE(parts.empty());
}

TCADHatch& FillAllFields(TCADHatch& h)
{
    SetBoundary(h, Box(0, 0, 4, 2));
    h.SetBulgeCount(2);
    h.SetBulge(1, -0.3);
    h.SetIslands({Box(1, 0.5, 2, 1.5)});
    h.IslandMode = 2;
    h.Associative = true;
    h.DoubleHatch = true;
    h.HatchStyle = 0;
    h.PatternType = 2;
    h.GradientName = "CYLINDER";
    h.GradientAngle = 15;
    h.GradientShift = 1;
    h.GradientSingleColor = true;
    h.GradientTint = 0.4;
    h.GradientColor2 = Green;
    h.SourceHandles = {"2A", "2B"};
    h.SetPattern(Pattern("FROMFILE", DashLine()));
    h.SetPatternOriginRaw({1, 2, 3});
    return h;
}

TEST(HatchEntity, CloneIsADeepIndependentCopy)
{
    TCADHatch h(nullptr);
    FillAllFields(h);
    auto copy = h.Clone();
    auto* c = dynamic_cast<TCADHatch*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(SamePoints(c->Points, h.Points));
    EXPECT_EQ(c->GetBulges(), h.GetBulges());
    EXPECT_TRUE(SamePoints(c->GetIsland(0), h.GetIsland(0)));
    EXPECT_EQ(c->IslandMode, 2);
    EXPECT_TRUE(c->Associative);
    EXPECT_TRUE(c->DoubleHatch);
    EXPECT_EQ(c->HatchStyle, 0);
    EXPECT_EQ(c->PatternType, 2);
    EXPECT_EQ(c->GradientName, "CYLINDER");
    EXPECT_EQ(c->GradientAngle, 15);
    EXPECT_EQ(c->GradientShift, 1);
    EXPECT_TRUE(c->GradientSingleColor);
    EXPECT_EQ(c->GradientTint, 0.4);
    EXPECT_EQ(c->GradientColor2, Green);
    EXPECT_EQ(c->SourceHandles, h.SourceHandles);
    ExpectPointNear(c->GetPatternOrigin(), {1, 2, 3});
    EXPECT_EQ(c->Bounds.Max.x, 4);
    ASSERT_NE(c->GetPatternDef(), nullptr);
    EXPECT_NE(c->GetPatternDef(), h.GetPatternDef());
    EXPECT_EQ(c->GetPatternDef()->Lines[0].Dashes, DashLine().Dashes);

    c->Move({5, 0, 0});
    EXPECT_EQ(h.GetIsland(0)[0].x, 1);
    EXPECT_EQ(h.GetPatternDef()->Lines[0].OriginX, 1);
}

TEST(HatchEntity, SnapshotRoundTripsIslandsPatternAndOrigin)
{
    TCADHatch h(nullptr);
    FillAllFields(h);
    std::stringstream state;
    h.SaveState(state);

    TCADHatch loaded(nullptr);
    loaded.SetPattern(Pattern("OTHER", THatchPatternLine{}));
    loaded.LoadState(state);
    EXPECT_TRUE(SamePoints(loaded.Points, h.Points));
    ASSERT_EQ(loaded.GetIslandCount(), 1);
    EXPECT_TRUE(SamePoints(loaded.GetIsland(0), h.GetIsland(0)));
    EXPECT_EQ(loaded.GradientAngle, 15);
    ASSERT_NE(loaded.GetPatternDef(), nullptr);
    const THatchPatternLine& line = loaded.GetPatternDef()->Lines[0];
    EXPECT_EQ(loaded.GetPatternDef()->Name, "FROMFILE");
    EXPECT_EQ(line.Angle, 45);
    EXPECT_EQ(line.OriginX, 1);
    EXPECT_EQ(line.DeltaX, 0.5);
    EXPECT_EQ(line.DeltaY, 1);
    EXPECT_EQ(line.Dashes, DashLine().Dashes);
    ExpectPointNear(loaded.GetPatternOrigin(), {1, 2, 3});
    EXPECT_EQ(loaded.Bounds.Max.x, 4);
    // Not part of the snapshot.
    EXPECT_TRUE(loaded.GradientName.empty());
    EXPECT_EQ(loaded.GetBulgeCount(), 0);

    // Without a pattern the flag alone is stored.
    TCADHatch plain(nullptr);
    SetBoundary(plain, Box(0, 0, 1, 1));
    std::stringstream plainState;
    plain.SaveState(plainState);
    loaded.LoadState(plainState);
    EXPECT_EQ(loaded.GetPatternDef(), nullptr);
    EXPECT_EQ(loaded.GetIslandCount(), 0);
}

TEST(HatchEntity, TruncatedOrCorruptSnapshotLeavesTheHatchAsItWas)
{
    TCADHatch source(nullptr);
    FillAllFields(source);
    std::stringstream state;
    source.SaveState(state);
    const std::string full = state.str();

    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 1, 1));
    h.AddIsland(Box(0.2, 0.2, 0.4, 0.4));
    for (const size_t cut : {full.size() - 8, full.size() - 40, full.size() / 2}) {
        std::stringstream truncated(full.substr(0, cut));
        EXPECT_THROW(h.LoadState(truncated), EReadError) << cut;
        EXPECT_TRUE(SamePoints(h.Points, Box(0, 0, 1, 1)));
        EXPECT_EQ(h.GetIslandCount(), 1);
        EXPECT_EQ(h.GetPatternDef(), nullptr);
    }

    // A huge island count with nothing behind it fails at the stream's end.
    TCADHatch empty(nullptr);
    std::stringstream corrupt;
    static_cast<TDrawObject&>(empty).TDrawObject::SaveState(corrupt);
    WriteStreamInt32(corrupt, 0x7FFFFFFF);
    EXPECT_THROW(h.LoadState(corrupt), EReadError);
    EXPECT_EQ(h.GetIslandCount(), 1);
}

// ---- DXF ----------------------------------------------------------------------------------------------------

TEST(HatchEntityDXF, SolidPolylineBoundaryWithBulgesGroupByGroup)
{
    TLayer layer("Fill");
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 4, 2));
    h.SetBulgeCount(2); // shorter than the vertex list
    h.SetBulge(0, 0.5);
    h.handle = "2A";
    h.ownerHandle = "1C";
    h.SetLayer(&layer);
    h.hatchPatternName = "SOLID";
    h.hatchColor = Red;
    h.SetHatchTransparency(128);
    h.lineWidth = 50;
    h.Associative = true;
    h.AddIsland({{1, 1, 0}, {2, 1, 0}}); // two points: not written
    const std::vector<std::string> expected = Groups({
        {0, "HATCH"}, {5, "2A"}, {330, "1C"}, {100, "AcDbEntity"}, {8, "Fill"},
        {62, "1"}, {420, "16711680"}, {440, "33554560"}, {370, "50"},
        {100, "AcDbHatch"}, {10, "0"}, {20, "0"}, {30, "0"}, {210, "0"}, {220, "0"}, {230, "1"},
        {2, "SOLID"}, {70, "1"}, {71, "1"}, {91, "1"},
        {92, "3"}, {72, "1"}, {73, "1"}, {93, "4"},
        {10, "0"}, {20, "0"}, {42, "0.5"},
        {10, "4"}, {20, "0"}, {42, "0"},
        {10, "4"}, {20, "2"}, {42, "0"},
        {10, "0"}, {20, "2"}, {42, "0"},
        {97, "0"},
        {75, "1"}, {76, "1"}, {52, "0"}, {41, "1"}, {77, "0"}, {78, "0"},
        {47, "1"}, {98, "1"}, {10, "2"}, {20, "1"}});
    EXPECT_EQ(HatchDXFLines(h), expected);
}

TEST(HatchEntityDXF, StraightBoundaryWithIslandsAndOptionalGroupsLeftOut)
{
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 6, 6));
    h.handle = "30";
    h.hatchPatternName = "solid";
    h.hatchColor = ColorByLayer;
    h.hatchTranspByLayer = true;
    h.hatchTransparency = 10;
    h.HatchStyle = 0;
    h.SetIslands({{{1, 1, 0}, {2, 1, 0}}, {}, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {2, 4, 0}, {1, 3, 0}}});
    const std::vector<std::string> lines = HatchDXFLines(h);
    const auto start = GroupsFrom(lines, 62, 100);
    EXPECT_EQ(start, (std::vector<std::pair<int, std::string>>{{62, "256"}, {100, "AcDbHatch"}}));
    const auto paths = GroupsFrom(lines, 2, 75);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "solid"}, {70, "1"}, {71, "0"}, {91, "2"},
        {92, "3"}, {72, "0"}, {73, "1"}, {93, "4"},
        {10, "0"}, {20, "0"}, {10, "6"}, {20, "0"}, {10, "6"}, {20, "6"}, {10, "0"}, {20, "6"}, {97, "0"},
        {92, "2"}, {72, "0"}, {73, "1"}, {93, "5"},
        {10, "1"}, {20, "1"}, {10, "3"}, {20, "1"}, {10, "3"}, {20, "3"}, {10, "2"}, {20, "4"}, {10, "1"}, {20, "3"},
        {97, "0"}, {75, "0"}};
    EXPECT_EQ(paths, expected);
    // Transparency set but taken from the layer: no group 440.
    EXPECT_EQ(GroupsFrom(lines, 440, 440).size(), 0u);
}

TEST(HatchEntityDXF, ByBlockFillColourHasNoTrueColour)
{
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 1, 1));
    h.hatchColor = ColorByBlock;
    h.hatchPatternName = "SOLID";
    const auto lines = HatchDXFLines(h);
    EXPECT_EQ(GroupsFrom(lines, 62, 100), (std::vector<std::pair<int, std::string>>{{62, "0"}, {100, "AcDbHatch"}}));
    EXPECT_EQ(GroupsFrom(lines, 420, 420).size(), 0u);
}

// The pattern line groups (53 .. 49) as numbers.
std::vector<std::pair<int, double>> PatternLineGroups(const std::vector<std::string>& lines)
{
    std::vector<std::pair<int, double>> result;
    for (const auto& [code, value] : GroupsFrom(lines, 78, 47))
        if (code != 47)
            result.emplace_back(code, std::stod(value));
    return result;
}

TEST(HatchEntityDXF, PatternLinesFromTheRegistryOrTheOwnDefinitionAgree)
{
    TPatternScope patterns;
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 4, 2));
    h.hatchPatternName = DashPattern;
    h.hatchScale = 2;
    h.hatchAngle = 30;
    const double c30 = std::cos(Pi / 6);
    const double c75 = std::cos(75 * Pi / 180);
    const double s75 = std::sin(75 * Pi / 180);
    // Line: angle 45, origin (1, 0), delta (0.5, 1), dashes 0.5, -0.25.
    const std::vector<std::pair<int, double>> expected = {
        {78, 1}, {53, 75}, {43, 2 * c30}, {44, 1},
        {45, (0.5 * c75 - s75) * 2}, {46, (0.5 * s75 + c75) * 2},
        {79, 2}, {49, 1}, {49, -0.5}};

    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own definition" : "registry");
        if (own) {
            ASSERT_TRUE(h.LoadPattern(-1));
        }
        const auto lines = HatchDXFLines(h);
        const auto groups = PatternLineGroups(lines);
        ASSERT_EQ(groups.size(), expected.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].first, expected[i].first) << i;
            EXPECT_NEAR(groups[i].second, expected[i].second, 1e-12) << i;
        }
        EXPECT_EQ(GroupsFrom(lines, 2, 70),
                  (std::vector<std::pair<int, std::string>>{{2, DashPattern}, {70, "0"}}));
        EXPECT_EQ(GroupsFrom(lines, 52, 41),
                  (std::vector<std::pair<int, std::string>>{{52, "30"}, {41, "2"}}));
        EXPECT_EQ(GroupsFrom(lines, 47, 20),
                  (std::vector<std::pair<int, std::string>>{{47, "2"}, {98, "1"}, {10, "2"}, {20, "1"}}));
    }

    h.hatchPatternName = "NoSuchPattern";
    h.SetPattern(nullptr);
    EXPECT_EQ(PatternLineGroups(HatchDXFLines(h)), (std::vector<std::pair<int, double>>{{78, 0}}));
}

TEST(HatchEntityDXF, GradientIsWrittenSolidWithItsGradientGroups)
{
    TPatternScope patterns;
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 2, 2));
    h.hatchPatternName = LinesPattern;
    h.SetPattern(Pattern(LinesPattern, DashLine())); // ignored for a gradient
    h.hatchColor = Red;
    h.GradientName = "SPHERICAL";
    h.GradientAngle = 90;
    h.GradientShift = 1;
    h.GradientSingleColor = true;
    h.GradientTint = 0.25;
    h.GradientColor2 = ColorByLayer;
    const auto lines = HatchDXFLines(h);
    EXPECT_EQ(GroupsFrom(lines, 2, 70), (std::vector<std::pair<int, std::string>>{{2, "SOLID"}, {70, "1"}}));
    EXPECT_EQ(GroupsFrom(lines, 78, 78), (std::vector<std::pair<int, std::string>>{{78, "0"}}));
    const auto gradient = GroupsFrom(lines, 450, 470);
    const std::vector<std::pair<int, std::string>> expected = {
        {450, "1"}, {451, "0"}, {460, "1.5707963267949"}, {461, "1"}, {452, "1"}, {462, "0.25"}, {453, "2"},
        {463, "0"}, {63, "1"}, {421, "16711680"},
        {463, "1"}, {63, "256"},
        {470, "SPHERICAL"}};
    EXPECT_EQ(gradient, expected);
    EXPECT_EQ(lines.back(), "SPHERICAL");
}

TEST(HatchEntityDXF, NothingForFewerThanThreeVertices)
{
    TCADHatch h(nullptr);
    SetBoundary(h, {{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(HatchDXFLines(h).empty());
}

TEST(HatchEntityDXF, PatternOriginGoesToExtendedData)
{
    TCADHatch h(nullptr);
    SetBoundary(h, Box(0, 0, 1, 1));
    EXPECT_TRUE(XDataLines(h).empty());
    h.SetPatternOriginRaw({5, 0, 3});
    EXPECT_EQ(XDataLines(h), Groups({{1001, "ACAD"}, {1010, "5"}, {1020, "0"}, {1030, "0"}}));
}

TEST(HatchEntityDXF, FillOfAClosedEntityIsWrittenAsAHatchOfItsOutline)
{
    TPatternScope patterns;
    TLayer layer("Area");
    test::TTestEntity square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    square.SetLayer(&layer);
    square.ownerHandle = "1B";
    square.hatchVisible = true;
    square.hatchPatternName = DashPattern;
    square.hatchScale = 2;
    square.hatchColor = Green;
    square.color = Red; // the entity's own colour does not reach the fill record

    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x40);
    WriteDXFFillAsHatch(writer, square);
    const auto lines = test::DXFTextLines(out.str());
    EXPECT_EQ(GroupsFrom(lines, 0, 62),
              (std::vector<std::pair<int, std::string>>{
                  {0, "HATCH"}, {5, "41"}, {330, "1B"}, {100, "AcDbEntity"}, {8, "Area"}, {62, "3"}}));
    EXPECT_EQ(GroupsFrom(lines, 93, 93), (std::vector<std::pair<int, std::string>>{{93, "4"}}));
    const auto pattern = PatternLineGroups(lines);
    ASSERT_GE(pattern.size(), 2u);
    EXPECT_EQ(pattern[0], (std::pair<int, double>{78, 1}));
    EXPECT_EQ(pattern[1], (std::pair<int, double>{53, 45}));

    // Hidden, unnamed or too small fills write nothing.
    const auto nothingFor = [](test::TTestEntity& entity) {
        std::ostringstream text;
        TDXFAsciiWriter w(text);
        WriteDXFFillAsHatch(w, entity);
        return text.str().empty() && w.LastHandle == 0;
    };
    square.hatchVisible = false;
    EXPECT_TRUE(nothingFor(square));
    square.hatchVisible = true;
    square.hatchPatternName.clear();
    EXPECT_TRUE(nothingFor(square));
    test::TTestEntity line{{0, 0, 0}, {2, 0, 0}};
    line.hatchVisible = true;
    EXPECT_TRUE(nothingFor(line));
}

} // namespace
} // namespace ordax
