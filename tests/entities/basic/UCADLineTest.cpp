#include "entities/basic/UCADLine.h"

#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/ULinetypes.h"
#include "support/DXFTextLines.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::Seg;

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;

// Remembers the context's depth at every line drawn.
class TDepthRecorder : public test::TRecordingContext {
public:
    std::vector<float> LineDepths;
    void LineTo(int32_t x, int32_t y) override
    {
        LineDepths.push_back(Depth);
        TRecordingContext::LineTo(x, y);
    }
};

TPatternElement Dash(double len)
{
    TPatternElement e;
    e.len = len;
    return e;
}

// ---- Geometry -----------------------------------------------------------------------

TEST(LineEntity, LengthAndEndsComeFromTheTwoVertices)
{
    TCADLine line(nullptr, {1, 2, 3}, {4, 6, 15});
    EXPECT_DOUBLE_EQ(line.GetLength(), 13.0); // 3, 4, 12
    ExpectPointNear(line.GetStartPoint(), {1, 2, 3});
    ExpectPointNear(line.GetEndPoint(), {4, 6, 15});
    ExpectPointNear(line.Bounds.Min, {1, 2, 3});
    ExpectPointNear(line.Bounds.Max, {4, 6, 15});
    EXPECT_EQ(line.GetTypeName(), "Line");
    EXPECT_FALSE(line.HitTestInterior({2, 3, 0}));

    TPoint3D normal;
    TPoint3DArray profile;
    ASSERT_TRUE(line.GetExtrusionProfile(normal, profile));
    ExpectPointNear(normal, {0, 0, 1});
    ASSERT_EQ(profile.size(), 2u);
    ExpectPointNear(profile[1], {4, 6, 15});
}

TEST(LineEntity, EmptyLineHasNoLengthDrawsNothingAndClonesItsStyle)
{
    TLayer layer("Walls");
    TCADLine line(nullptr);
    line.SetLayer(&layer);
    line.color = Red;
    line.customLt = "DASHED";
    EXPECT_EQ(line.PointCount(), 0);
    EXPECT_EQ(line.GetLength(), 0.0);
    ExpectPointNear(line.GetStartPoint(), ZeroPoint);
    ExpectPointNear(line.GetEndPoint(), ZeroPoint);

    test::TRecordingContext rc;
    line.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Steps.empty());
    EXPECT_TRUE(rc.Pixels.empty());

    line.AddPoint({1, 1, 0}); // one vertex is still no line
    EXPECT_EQ(line.GetLength(), 0.0);
    line.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Steps.empty());

    line.ClearPoints();
    const auto copy = line.Clone();
    auto* clone = dynamic_cast<TCADLine*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->PointCount(), 0);
    EXPECT_EQ(clone->GetLayer(), &layer);
    EXPECT_EQ(clone->color, Red);
    EXPECT_EQ(clone->customLt, "DASHED");
}

TEST(LineEntity, RegistryBuildsAnEmptyLine)
{
    const auto made = CreateEntityByTypeName("line", nullptr);
    auto* line = dynamic_cast<TCADLine*>(made.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PointCount(), 0);
}

// ---- Drawing --------------------------------------------------------------------------

TEST(LineEntity, SolidLineInkIsThePenColourBetweenTheEnds)
{
    test::TRasterSurface surface(100, 100);
    TCADLine line(nullptr, {1, 5, 0}, {8, 5, 0});
    line.color = Red;
    line.lineType = ltSolid;
    line.DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(10, 50), Red);
    EXPECT_EQ(surface.PixelColor(45, 50), Red);
    EXPECT_EQ(surface.PixelColor(79, 50), Red);
    EXPECT_FALSE(surface.Ink(5, 50));  // before the start
    EXPECT_FALSE(surface.Ink(85, 50)); // after the end
    EXPECT_FALSE(surface.Ink(45, 45));
}

TEST(LineEntity, LinetypeOfTheDrawingLeavesGapsAtItsScale)
{
    // One unit dash, one unit gap: 10 pixels each at 10 pixels per unit.
    TLinetypeList linetypes;
    linetypes.AddEntry(TLinetypeEntry::CreateFromDashes("DASH1", "", {1.0, -1.0}, false));
    TViewportParams vp = test::TenPixelView();
    vp.LinetypeList = &linetypes;

    test::TRasterSurface surface(100, 100);
    TCADLine line(nullptr, {0, 5, 0}, {6, 5, 0});
    line.color = Red;
    line.customLt = "dash1";
    line.DrawAnnotative(*surface.Context, vp);
    for (const int x : {2, 8, 22, 28, 42, 48})
        EXPECT_TRUE(surface.Ink(x, 50)) << x;
    for (const int x : {13, 17, 33, 37, 53, 57})
        EXPECT_FALSE(surface.Ink(x, 50)) << x;

    // The entity's own linetype scale stretches the pattern.
    test::TRecordingContext rc;
    line.SetLinetypeScale(2.0);
    line.Draw(rc, vp);
    EXPECT_EQ(rc.Segments, (std::vector<test::TRecordedSegment>{Seg(0, 50, 20, 50), Seg(40, 50, 60, 50)}));
}

TEST(LineEntity, LinetypeFallsBackToTheBuiltInPatternThenSolid)
{
    TLinetypeList linetypes;
    TViewportParams vp = test::TenPixelView();
    vp.LinetypeList = &linetypes;
    TCADLine line(nullptr, {0, 5, 0}, {10, 5, 0});

    // A name the table lacks: the entity's built-in linetype.
    line.customLt = "NOSUCH";
    line.lineType = ltDashed;
    test::TRecordingContext dashed;
    line.Draw(dashed, vp);
    // Half a unit of dash, a quarter of gap: 5 and 2.5 pixels.
    ASSERT_GE(dashed.Segments.size(), 2u);
    EXPECT_EQ(dashed.Segments[0], Seg(0, 50, 5, 50));
    EXPECT_EQ(dashed.Segments[1], Seg(8, 50, 12, 50));

    line.lineType = ltSolid;
    test::TRecordingContext solid;
    line.Draw(solid, vp);
    EXPECT_EQ(solid.Segments, (std::vector<test::TRecordedSegment>{Seg(0, 50, 100, 50)}));
}

TEST(LineEntity, ComplexLinetypeGoesThroughThePatternWalker)
{
    TPatternElement text;
    text.kind = pekText;
    text.scale = 1.0;
    text.text = "GAS";
    TLinetypeList linetypes;
    linetypes.AddEntry(std::make_unique<TLinetypeEntry>(
        "GAS_LINE", "", TPatternElementArray{Dash(2.0), text, Dash(-1.0)}, false));
    TViewportParams vp = test::TenPixelView();
    vp.LinetypeList = &linetypes;

    TCADLine line(nullptr, {0, 5, 0}, {9, 5, 0});
    line.customLt = "GAS_LINE";
    test::TRecordingContext rc;
    line.Draw(rc, vp);
    // Three repeats of 30 pixels: a 20-pixel dash and the text in each.
    ASSERT_EQ(rc.Texts.size(), 3u);
    EXPECT_EQ(rc.Texts[0].Text, "GAS");
    ASSERT_GE(rc.Segments.size(), 1u);
    EXPECT_EQ(rc.Segments[0], Seg(0, 50, 20, 50));
}

TEST(LineEntity, DepthIsTheMeanOfTheEndsWhileDrawingThenZero)
{
    TViewportParams vp = test::TenPixelView();
    vp.Use3DCamera = true; // plan camera: depth (z + 1) / 2
    TCADLine line(nullptr, {1, 1, 0}, {2, 2, 1});
    TDepthRecorder rc;
    line.Draw(rc, vp);
    ASSERT_EQ(rc.LineDepths.size(), 1u);
    EXPECT_FLOAT_EQ(rc.LineDepths[0], 0.75f);
    EXPECT_EQ(rc.Depth, 0.0f);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
}

// ---- Editing ----------------------------------------------------------------------------

TEST(LineEntity, GripsAreTheEndsAndMovingOneReplacesIt)
{
    TCADLine line(nullptr, {0, 0, 0}, {4, 0, 0});
    TPoint3DArray grips;
    line.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 2u);
    ExpectPointNear(grips[0], {0, 0, 0});
    ExpectPointNear(grips[1], {4, 0, 0});

    line.MoveGripPoint(1, {4, 3, 0});
    EXPECT_DOUBLE_EQ(line.GetLength(), 5.0);
    ExpectPointNear(line.Bounds.Max, {4, 3, 0});
    line.MoveGripPoint(2, {9, 9, 9}); // no such grip
    EXPECT_EQ(line.PointCount(), 2);
    ExpectPointNear(line.GetEndPoint(), {4, 3, 0});
}

struct TTransformCase {
    const char* Name;
    void (*Apply)(TCADLine&);
    TPoint3D Start;
    TPoint3D End;
};

class LineTransform : public testing::TestWithParam<TTransformCase> {};

TEST_P(LineTransform, MapsBothEndsAndTheBounds)
{
    TCADLine line(nullptr, {1, 0, 0}, {3, 2, 1});
    GetParam().Apply(line);
    ExpectPointNear(line.GetStartPoint(), GetParam().Start);
    ExpectPointNear(line.GetEndPoint(), GetParam().End);
    TBoundingBox expected;
    ResetBox(expected);
    ExpandBox(expected, GetParam().Start);
    ExpandBox(expected, GetParam().End);
    ExpectPointNear(line.Bounds.Min, expected.Min);
    ExpectPointNear(line.Bounds.Max, expected.Max);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineTransform,
    testing::Values(
        TTransformCase{"Move", [](TCADLine& l) { l.Move({1, -1, 2}); }, {2, -1, 2}, {4, 1, 3}},
        TTransformCase{"RotateQuarterTurnAboutOrigin", [](TCADLine& l) { l.Rotate(ZeroPoint, Pi / 2); },
                       {0, 1, 0}, {-2, 3, 1}},
        TTransformCase{"ScaleAboutStart", [](TCADLine& l) { l.Scale({1, 0, 0}, 3.0); }, {1, 0, 0},
                       {7, 6, 3}},
        TTransformCase{"MirrorInYAxis",
                       [](TCADLine& l) { l.TransformBy(ScaleMatrix({-1, 1, 1})); }, {-1, 0, 0}, {-3, 2, 1}},
        TTransformCase{"StretchInXOnly",
                       [](TCADLine& l) { l.TransformBy(ScaleMatrix({2, 1, 1})); }, {2, 0, 0}, {6, 2, 1}},
        TTransformCase{"MirrorByPointMapping",
                       [](TCADLine& l) {
                           // About the line y = x.
                           l.TransformPoints([](const TPoint3D& p) { return TPoint3D{p.y, p.x, p.z}; }, 1.0, 0.0);
                       },
                       {0, 1, 0}, {2, 3, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LineEntity, CloneIsIndependentAndKeepsNoHandle)
{
    TCADLine line(nullptr, {0, 0, 0}, {1, 1, 0});
    line.handle = "2A";
    line.color = Red;
    line.thickness = 2.5;
    const auto copy = line.Clone();
    auto& clone = dynamic_cast<TCADLine&>(*copy);
    EXPECT_TRUE(clone.handle.empty());
    EXPECT_EQ(clone.color, Red);
    EXPECT_EQ(clone.thickness, 2.5);
    ExpectPointNear(clone.Bounds.Max, {1, 1, 0});

    clone.Move({5, 0, 0});
    ExpectPointNear(line.GetStartPoint(), {0, 0, 0});
    line.SetPoint(1, {9, 9, 0});
    ExpectPointNear(clone.GetEndPoint(), {6, 1, 0});
}

TEST(LineEntity, SnapshotRestoresTheLineAndRefusesATruncatedOne)
{
    TCADLine line(nullptr, {0, 0, 0}, {2, 0, 0});
    line.color = Red;
    std::stringstream before;
    line.SaveState(before);

    line.Move({1, 1, 1});
    line.color = ColorByBlock;
    before.seekg(0);
    line.LoadState(before);
    ExpectPointNear(line.GetEndPoint(), {2, 0, 0});
    EXPECT_EQ(line.color, Red);
    ExpectPointNear(line.Bounds.Max, {2, 0, 0});

    std::string bytes = before.str();
    bytes.resize(bytes.size() - 5);
    std::stringstream cut(bytes);
    line.Move({1, 0, 0});
    EXPECT_THROW(line.LoadState(cut), EReadError);
    ExpectPointNear(line.GetEndPoint(), {3, 0, 0}); // unchanged
}

// ---- DXF --------------------------------------------------------------------------------

TEST(LineEntity, DXFRecordCarriesEveryGroupInOrder)
{
    TLayer layer("Pipes");
    TCADLine line(nullptr, {1, 2, 3}, {4.5, -5, 0});
    line.handle = "2F";
    line.ownerHandle = "1A";
    line.SetLayer(&layer);
    line.customLt = "HIDDEN2";
    line.SetLinetypeScale(2.5);
    line.color = Red;
    line.lineWidth = 33; // nearest standard lineweight 35
    line.thickness = 0.5;
    const std::vector<std::string> expected = {
        "  0", "LINE", "  5", "2F", "330", "1A", "100", "AcDbEntity", "  8", "Pipes",
        "  6", "HIDDEN2", " 48", "2.5", " 62", "1", "420", "16711680", "370", "35",
        "100", "AcDbLine", " 39", "0.5",
        " 10", "1", " 20", "2", " 30", "3",
        " 11", "4.5", " 21", "-5", " 31", "0"};
    EXPECT_EQ(test::EntityDXFLines(line), expected);
}

TEST(LineEntity, PlainLineLeavesOutTheOptionalGroups)
{
    TCADLine line(nullptr, {0, 0, 0}, {1, 0, 0});
    line.handle = "30";
    const std::vector<std::string> expected = {
        "  0", "LINE", "  5", "30", "330", "1F", "100", "AcDbEntity", "  8", "0",
        "100", "AcDbLine", " 10", "0", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0"};
    EXPECT_EQ(test::EntityDXFLines(line), expected);

    line.color = ColorByBlock;
    line.lineWidth = LineweightByBlock;
    const auto byBlock = test::EntityDXFLines(line);
    const std::vector<std::string> styleGroups(byBlock.begin() + 10, byBlock.begin() + 14);
    EXPECT_EQ(styleGroups, (std::vector<std::string>{" 62", "0", "370", "-2"}));
    EXPECT_EQ(byBlock[14], "100");
}

TEST(LineEntity, LineWithoutHandleTakesAFreshOneOnEveryExport)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x27);
    TCADLine line(nullptr, {0, 0, 0}, {1, 0, 0});
    line.handle = "0";
    line.WriteDXF(writer);
    line.WriteDXF(writer);
    const auto lines = test::DXFTextLines(out.str());
    ASSERT_GT(lines.size(), 28u);
    EXPECT_EQ(lines[3], "28");
    EXPECT_EQ(lines[24 + 3], "29");
    EXPECT_EQ(line.handle, "0");
}

TEST(LineEntity, LineWithOneVertexStillWritesAWholeRecord)
{
    TCADLine line(nullptr);
    line.handle = "31";
    line.AddPoint({2, 3, 0});
    const auto lines = test::EntityDXFLines(line);
    const std::vector<std::string> tail(lines.end() - 12, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{" 10", "2", " 20", "3", " 30", "0", " 11", "0", " 21", "0", " 31",
                                              "0"}));
}

} // namespace
} // namespace ordax
