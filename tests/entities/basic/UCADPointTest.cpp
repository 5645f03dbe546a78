#include "entities/basic/UCADPoint.h"

#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/text/UBatchSegments.h"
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
using TSegments = std::vector<test::TRecordedSegment>;

constexpr double Pi = std::numbers::pi;
constexpr TColor Red = 0x0000FF;

// The point display of the drawing on a view where (x, y) is at pixel
// (10 x, 100 - 10 y).
TViewportParams PlanView(TPointStyle style, double size)
{
    TViewportParams vp = test::TenPixelView();
    vp.PointStyle = style;
    vp.PointSize = size;
    return vp;
}

// Records ellipses and rectangles as boxes, with the pen they were drawn in.
class TMarkerRecorder : public test::TRecordingContext {
public:
    std::vector<TRect> Ellipses;
    std::vector<TRect> Rectangles;
    std::vector<TPen> Pens; // at every primitive
    float DepthSeen = -1.0f;

    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Ellipses.push_back({x1, y1, x2, y2});
        Seen();
    }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        Rectangles.push_back({x1, y1, x2, y2});
        Seen();
    }
    void LineTo(int32_t x, int32_t y) override
    {
        TRecordingContext::LineTo(x, y);
        Seen();
    }

private:
    void Seen()
    {
        Pens.push_back(Pen());
        DepthSeen = Depth;
    }
};

bool SameRects(const std::vector<TRect>& a, const std::vector<TRect>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Left != b[i].Left || a[i].Top != b[i].Top || a[i].Right != b[i].Right ||
            a[i].Bottom != b[i].Bottom)
            return false;
    return true;
}

// ---- Construction ------------------------------------------------------------------

TEST(PointEntity, StartsWithItsVertexAndTheDefaultDisplay)
{
    TCADPoint point(nullptr, {1, 2, 3});
    ASSERT_EQ(point.PointCount(), 1);
    ExpectPointNear(point.GetPoint(0), {1, 2, 3});
    ExpectPointNear(point.Bounds.Min, {1, 2, 3});
    EXPECT_EQ(point.PointStyle, psCrossCircle);
    EXPECT_EQ(point.PointSize, 0.15);
    EXPECT_EQ(point.GetTypeName(), "Point");
    EXPECT_FALSE(point.HitTestInterior({1, 2, 3}));
    TPoint3D normal;
    TPoint3DArray profile;
    ASSERT_TRUE(point.GetExtrusionProfile(normal, profile));
    ExpectPointNear(normal, {0, 0, 1});
    ASSERT_EQ(profile.size(), 1u);

    const auto made = CreateEntityByTypeName("Point", nullptr);
    ASSERT_NE(dynamic_cast<TCADPoint*>(made.get()), nullptr);
    EXPECT_EQ(made->PointCount(), 0);
}

// ---- Drawing ---------------------------------------------------------------------------

struct TMarkerCase {
    const char* Name;
    TPointStyle Style;
    TSegments Lines;
    std::vector<TRect> Ellipses;
    std::vector<TRect> Rectangles;
};

class PointMarker : public testing::TestWithParam<TMarkerCase> {};

// The point at screen (50, 50), view size 0: arms of 3, frames of half-size 6.
TEST_P(PointMarker, DrawsTheViewStyleWhateverItsOwn)
{
    TCADPoint point(nullptr, {5, 5, 0});
    point.PointStyle = psX; // its own style plays no part
    TMarkerRecorder rc;
    point.Draw(rc, PlanView(GetParam().Style, 0.0));
    EXPECT_EQ(rc.Segments, GetParam().Lines);
    EXPECT_TRUE(SameRects(rc.Ellipses, GetParam().Ellipses));
    EXPECT_TRUE(SameRects(rc.Rectangles, GetParam().Rectangles));
}

const TSegments CrossArms = {Seg(47, 50, 53, 50), Seg(50, 47, 50, 53)};
const TSegments XArms = {Seg(47, 47, 53, 53), Seg(53, 47, 47, 53)};
const TRect Dot{48, 48, 52, 52};
const TRect Frame{44, 44, 56, 56};

INSTANTIATE_TEST_SUITE_P(
    Cases, PointMarker,
    testing::Values(
        TMarkerCase{"None", psNone, {}, {}, {}},
        TMarkerCase{"Dot", psDot, {}, {Dot}, {}},
        TMarkerCase{"Cross", psCross, CrossArms, {}, {}},
        TMarkerCase{"X", psX, XArms, {}, {}},
        TMarkerCase{"Tick", psTick, {Seg(50, 50, 50, 47)}, {}, {}},
        TMarkerCase{"CrossCircle", psCrossCircle, CrossArms, {Frame}, {}},
        TMarkerCase{"XSquare", psXSquare, XArms, {}, {Frame}},
        TMarkerCase{"CircleSquare", psCircleSquare, {}, {Dot, Frame}, {Frame}},
        // Apex 4h/3 = 8 above, base 2h/3 = 4 below.
        TMarkerCase{"CrossTriangle", psCrossTriangle,
                    {Seg(47, 50, 53, 50), Seg(50, 47, 50, 53), Seg(50, 42, 56, 54), Seg(56, 54, 44, 54),
                     Seg(44, 54, 50, 42)},
                    {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PointEntity, BatchesAsOneSegmentFromItsVertexToItself)
{
    TCADPoint point(nullptr, {1, 2, 3});
    point.color = Red;
    TBatchSegmentArray segments;
    ASSERT_TRUE(GetObjectSegments(&point, segments));
    ASSERT_EQ(segments.size(), 1u);
    ExpectPointNear(segments[0].P1, {1, 2, 3});
    ExpectPointNear(segments[0].P2, {1, 2, 3});
    EXPECT_EQ(segments[0].Color, Red);
    const TCADPoint withoutVertex(nullptr);
    EXPECT_FALSE(GetObjectSegments(&withoutVertex, segments));
    EXPECT_TRUE(segments.empty());
}

TEST(PointEntity, MarkerSizeFollowsTheViewsPointSize)
{
    struct Case {
        const char* Name;
        double Size;
        bool Plotting;
        int32_t Arm;
    };
    const std::vector<Case> cases = {
        {"ZeroIsThreePixels", 0.0, false, 3},
        {"DrawingUnits", 0.5, false, 5},          // 0.5 x 10 pixels per unit
        {"TinyStaysOnePixel", 0.01, false, 1},
        {"TinyIsRaisedWhilePlotting", 0.01, true, 3},
        {"PercentOfTheViewHeight", -10.0, false, 10}, // 10 % of 100 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCADPoint point(nullptr, {5, 5, 0});
        TViewportParams vp = PlanView(psCross, c.Size);
        vp.Plotting = c.Plotting;
        TMarkerRecorder rc;
        point.Draw(rc, vp);
        ASSERT_EQ(rc.Segments.size(), 2u);
        EXPECT_EQ(rc.Segments[0], Seg(50 - c.Arm, 50, 50 + c.Arm, 50));
    }
}

TEST(PointEntity, MarkerTakesTheEffectiveColourAndLineweightEvenWhenHighlighted)
{
    TLayer layer("Survey");
    layer.color = Red;
    layer.lineWidth = 100; // a millimetre
    TCADPoint point(nullptr, {5, 5, 0});
    point.SetLayer(&layer);
    point.Highlighted = true;
    TMarkerRecorder rc;
    rc.ShowLineweights = true;
    point.DrawAnnotative(rc, PlanView(psCrossSquare, 0.0));
    ASSERT_FALSE(rc.Pens.empty());
    for (const TPen& pen : rc.Pens) {
        EXPECT_EQ(pen.Color, Red);
        EXPECT_EQ(pen.Width, point.GetPenWidth(rc));
        EXPECT_EQ(pen.Style, TPenStyle::psSolid);
    }
    EXPECT_GT(rc.Pens[0].Width, 1);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
    point.SetLayer(nullptr);
}

TEST(PointEntity, DrawsAtItsDepthThenResetsIt)
{
    TViewportParams vp = PlanView(psCross, 0.0);
    vp.Use3DCamera = true; // plan camera: depth (z + 1) / 2
    TCADPoint point(nullptr, {5, 5, 0.5});
    TMarkerRecorder rc;
    point.Draw(rc, vp);
    EXPECT_FLOAT_EQ(rc.DepthSeen, 0.75f);
    EXPECT_EQ(rc.Depth, 0.0f);

    TCADPoint empty(nullptr);
    TMarkerRecorder none;
    empty.Draw(none, vp);
    EXPECT_TRUE(none.Steps.empty());
}

TEST(PointEntity, CrossInkOnARasterImage)
{
    test::TRasterSurface surface(100, 100);
    TCADPoint point(nullptr, {5, 5, 0});
    point.color = Red;
    point.DrawAnnotative(*surface.Context, PlanView(psCross, 0.5)); // arms of 5 pixels
    EXPECT_EQ(surface.PixelColor(46, 50), Red);
    EXPECT_EQ(surface.PixelColor(50, 46), Red);
    EXPECT_EQ(surface.PixelColor(53, 50), Red);
    EXPECT_FALSE(surface.Ink(43, 50));
    EXPECT_FALSE(surface.Ink(47, 47));
}

// ---- Editing -----------------------------------------------------------------------------

TEST(PointEntity, GripMovesAndTransformsTakeTheVertex)
{
    TCADPoint point(nullptr, {1, 0, 0});
    TPoint3DArray grips;
    point.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 1u);
    point.MoveGripPoint(0, {2, 0, 0});
    ExpectPointNear(point.GetPoint(0), {2, 0, 0});
    point.Rotate(ZeroPoint, Pi / 2);
    ExpectPointNear(point.GetPoint(0), {0, 2, 0});
    point.TransformBy(ScaleMatrix({1, -1, 1})); // mirror in the X axis
    ExpectPointNear(point.GetPoint(0), {0, -2, 0});
    point.Scale({0, -1, 0}, 3.0);
    ExpectPointNear(point.GetPoint(0), {0, -4, 0});
    ExpectPointNear(point.Bounds.Max, {0, -4, 0});
}

TEST(PointEntity, CloneKeepsItsOwnDisplayAndIsIndependent)
{
    TCADPoint point(nullptr, {1, 1, 0});
    point.SetPointStyle(psTickSquare, 0.4);
    point.color = Red;
    const auto copy = point.Clone();
    auto& clone = dynamic_cast<TCADPoint&>(*copy);
    EXPECT_EQ(clone.PointStyle, psTickSquare);
    EXPECT_EQ(clone.PointSize, 0.4);
    EXPECT_EQ(clone.color, Red);
    clone.Move({1, 0, 0});
    ExpectPointNear(point.GetPoint(0), {1, 1, 0});
    ExpectPointNear(clone.GetPoint(0), {2, 1, 0});

    TCADPoint empty(nullptr);
    EXPECT_EQ(empty.Clone()->PointCount(), 0);
}

TEST(PointEntity, SnapshotCarriesTheOwnDisplay)
{
    TCADPoint point(nullptr, {1, 1, 0});
    point.SetPointStyle(psXCircle, 0.25);
    std::stringstream before;
    point.SaveState(before);

    point.Move({4, 0, 0});
    point.SetPointStyle(psDot, 2.0);
    point.LoadState(before);
    ExpectPointNear(point.GetPoint(0), {1, 1, 0});
    EXPECT_EQ(point.PointStyle, psXCircle);
    EXPECT_EQ(point.PointSize, 0.25);
}

TEST(PointEntity, BrokenSnapshotLeavesThePointAsItWas)
{
    TCADPoint source(nullptr, {1, 1, 0});
    std::stringstream saved;
    source.SaveState(saved);
    const std::string bytes = saved.str();

    std::string cut = bytes;
    cut.resize(cut.size() - 2); // inside the style
    std::string unknownStyle = bytes;
    const int32_t badStyle = 99;
    unknownStyle.replace(unknownStyle.size() - sizeof badStyle, sizeof badStyle,
                         reinterpret_cast<const char*>(&badStyle), sizeof badStyle);

    for (const std::string& broken : {cut, unknownStyle}) {
        TCADPoint point(nullptr, {7, 8, 9});
        point.SetPointStyle(psTick, 3.0);
        point.color = Red;
        std::stringstream stream(broken);
        EXPECT_THROW(point.LoadState(stream), EReadError);
        ExpectPointNear(point.GetPoint(0), {7, 8, 9});
        ExpectPointNear(point.Bounds.Min, {7, 8, 9});
        EXPECT_EQ(point.color, Red);
        EXPECT_EQ(point.PointStyle, psTick);
        EXPECT_EQ(point.PointSize, 3.0);
    }
}

// ---- DXF ---------------------------------------------------------------------------------

TEST(PointEntity, DXFRecordCarriesEveryGroupInOrder)
{
    TLayer layer("Survey");
    TCADPoint point(nullptr, {1.5, -2, 3});
    point.handle = "4B";
    point.ownerHandle = "1A";
    point.SetLayer(&layer);
    point.customLt = "DOTS";
    point.SetLinetypeScale(0.5);
    point.color = Red;
    point.lineWidth = 50;
    point.thickness = 2;
    point.SetPointStyle(psXTriangle, 0.5); // written as its inner mark, X
    const std::vector<std::string> expected = {
        "  0", "POINT", "  5", "4B", "330", "1A", "100", "AcDbEntity", "  8", "Survey",
        "  6", "DOTS", " 48", "0.5", " 62", "1", "420", "16711680", "370", "50",
        "100", "AcDbPoint", " 10", "1.5", " 20", "-2", " 30", "3", " 39", "2",
        "1001", "ACAD", "1000", "PDMODE=3 PDSIZE=0.5000"};
    EXPECT_EQ(test::EntityDXFLines(point), expected);
    point.SetLayer(nullptr);
}

TEST(PointEntity, PlainPointRecordAndItsDisplayText)
{
    TCADPoint point(nullptr, {0, 0, 0});
    point.handle = "50";
    const std::vector<std::string> expected = {
        "  0", "POINT", "  5", "50", "330", "1F", "100", "AcDbEntity", "  8", "0",
        "100", "AcDbPoint", " 10", "0", " 20", "0", " 30", "0",
        "1001", "ACAD", "1000", "PDMODE=34 PDSIZE=0.1500"};
    EXPECT_EQ(test::EntityDXFLines(point), expected);

    point.SetPointStyle(psCircleSquare, 1.23456);
    EXPECT_EQ(test::EntityDXFLines(point).back(), "PDMODE=96 PDSIZE=1.2346");
    point.SetPointStyle(psNone, -5);
    EXPECT_EQ(test::EntityDXFLines(point).back(), "PDMODE=1 PDSIZE=-5.0000");
}

TEST(PointEntity, PointWithoutHandleOrVertexStillWritesAWholeRecord)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x2F);
    TCADPoint point(nullptr);
    point.WriteDXF(writer);
    const auto lines = test::DXFTextLines(out.str());
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[3], "30");
    EXPECT_TRUE(point.handle.empty());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.begin() + 18),
              (std::vector<std::string>{" 10", "0", " 20", "0", " 30", "0"}));
}

} // namespace
} // namespace ordax
