#include "entities/basic/UCADInsert.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/basic/UBlockClip.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "support/EntityTesting.h"
#include "support/RecordingContext.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::ExpectPointNear;

TEST(InsertClip, TextFormRoundTripsAndSkipsBadPieces)
{
    TCADInsert ref(nullptr, {0, 0, 0}, "B");
    ref.xclip = {{0.1, 0, 5}, {2, 0, 0}, {2, -3.5, 0}};
    EXPECT_EQ(ref.ClipBoundaryToText(), "0.10000000000000001,0;2,0;2,-3.5");

    ref.ClipBoundaryFromText(" 1,2;bad;3,x;;4,5,6;7 , 8\n");
    ASSERT_EQ(ref.xclip.size(), 3u);
    ExpectPointNear(ref.xclip[0], {1, 2, 0});
    ExpectPointNear(ref.xclip[1], {3, 0, 0}); // unreadable number reads as 0
    ExpectPointNear(ref.xclip[2], {7, 8, 0});
    EXPECT_TRUE(ref.xclipOn);
    EXPECT_TRUE(ref.IsClipActive());

    ref.ClipBoundaryFromText("1,2;3,4"); // too few points
    EXPECT_TRUE(ref.xclip.empty());
    EXPECT_FALSE(ref.xclipOn);
    EXPECT_EQ(ref.ClipBoundaryToText(), "");
}

TEST(InsertClip, BoundaryFromWorldPointsIsStoredInBlockCoordinates)
{
    TCADCanvas canvas;
    canvas.BlockList->Add(std::make_unique<TCADBlock>("B", Point3D(1, 1, 2)));
    TCADInsert ref(&canvas, {10, 10, 0}, "B");
    ref.scaleX = 2;
    ref.rotation = 90;
    TPoint3D block;
    ASSERT_TRUE(ref.WorldToBlock({10, 14, 0}, {1, 1, 2}, block));
    ExpectPointNear(block, {3, 1, 2});
    ExpectPointNear(ref.BlockToWorld(block, {1, 1, 2}), {10, 14, 0});

    const TPoint3DArray world = {{10, 10, 0}, {10, 14, 0}, {8, 14, 0}, {0, 0, 0}};
    EXPECT_FALSE(ref.SetClipBoundaryFromWorld(world, 1)); // fewer than 3
    ASSERT_TRUE(ref.SetClipBoundaryFromWorld(world, 2));
    ASSERT_EQ(ref.xclip.size(), 3u);
    ExpectPointNear(ref.xclip[2], {3, 3, 2});
    EXPECT_TRUE(ref.xclipOn);
    const TPoint3DArray back = ref.GetWorldClipBoundary();
    ASSERT_EQ(back.size(), 3u);
    ExpectPointNear(back[2], {8, 14, 0});

    EXPECT_FALSE(ref.SetClipBoundaryFromWorld({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 2)); // zero area
    EXPECT_EQ(ref.xclip.size(), 3u);
    ref.scaleX = 0; // singular: nothing can be mapped back
    EXPECT_FALSE(ref.SetClipBoundaryFromWorld(world, 2));

    ref.SetClipInverted(true);
    EXPECT_TRUE(ref.xclipInvert);
    ref.SetClipEnabled(false);
    EXPECT_FALSE(ref.IsClipActive());
    ref.ClearClipBoundary();
    EXPECT_FALSE(ref.HasClipBoundary());
    EXPECT_FALSE(ref.xclipInvert);
    EXPECT_TRUE(ref.GetWorldClipBoundary().empty());
}

const TPoint3DArray UnitSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TBoundingBox Box(double x1, double y1, double x2, double y2)
{
    TBoundingBox box;
    box.Min = Point3D(x1, y1, 0);
    box.Max = Point3D(x2, y2, 0);
    return box;
}

void ExpectPieces(const TClipPieces& actual, const TClipPieces& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "piece " << i;
        for (size_t k = 0; k < actual[i].size(); ++k)
            ExpectPointNear(actual[i][k], expected[i][k]);
    }
}

TEST(InsertClip, ClipPolylineKeepsTheInsideOrTheComplement)
{
    const TPoint3DArray across = {{-1, 0.5, 0}, {2, 0.5, 3}};
    ExpectPieces(ClipPolyline(across, UnitSquare, false), {{{0, 0.5, 1}, {1, 0.5, 2}}});
    ExpectPieces(ClipPolyline(across, UnitSquare, true), {{{-1, 0.5, 0}, {0, 0.5, 1}}, {{1, 0.5, 2}, {2, 0.5, 3}}});
    // Through two corners: the doubled parameters make no interval of their own.
    ExpectPieces(ClipPolyline({{-1, -1, 0}, {2, 2, 0}}, UnitSquare, false), {{{0, 0, 0}, {1, 1, 0}}});
    // A piece goes on across an inside vertex.
    ExpectPieces(ClipPolyline({{0.2, 0.2, 0}, {0.8, 0.2, 0}, {0.8, 2, 0}}, UnitSquare, false),
                 {{{0.2, 0.2, 0}, {0.8, 0.2, 0}, {0.8, 1, 0}}});
    EXPECT_TRUE(ClipPolyline(across, {{0, 0, 0}, {1, 0, 0}}, false).empty());
}

TEST(InsertClip, ClassifyBoxAgainstTheBoundary)
{
    struct TCase {
        const char* Name;
        TBoundingBox Box;
        bool Invert;
        int32_t Expected;
    };
    const TCase cases[] = {
        {"inside", Box(0.2, 0.2, 0.8, 0.8), false, ClipInside},
        {"outside", Box(2, 2, 3, 3), false, ClipOutside},
        {"crossing", Box(0.5, 0.5, 2, 0.8), false, ClipCrossing},
        {"holding a boundary vertex", Box(-1, -1, 2, 2), false, ClipCrossing},
        {"inside, inverted", Box(0.2, 0.2, 0.8, 0.8), true, ClipOutside},
        {"point outside", Box(3, 3, 3, 3), false, ClipOutside},
        {"point inside", Box(0.5, 0.5, 0.5, 0.5), false, ClipInside},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ClassifyBox(c.Box, UnitSquare, c.Invert), c.Expected) << c.Name;
    EXPECT_TRUE(ClassifyBoxInside(Box(0.5, 0.2, 1.2, 0.4), UnitSquare, false));  // centre 0.85 inside
    EXPECT_FALSE(ClassifyBoxInside(Box(0.5, 0.2, 2.0, 0.4), UnitSquare, false)); // centre 1.25 outside
}

TEST(InsertClip, CacheIsCutAndBoundsAndFrameFollowTheBoundary)
{
    TCADCanvas canvas;
    auto block = std::make_unique<TCADBlock>("B", Point3D(0, 0, 0));
    auto inside = std::make_unique<TCADLine>(&canvas, Point3D(0.2, 0.2, 0), Point3D(0.8, 0.2, 0));
    auto crossing = std::make_unique<TCADLine>(&canvas, Point3D(0.5, 0.5, 0), Point3D(3, 0.5, 0));
    auto outside = std::make_unique<TCADLine>(&canvas, Point3D(2, 2, 0), Point3D(3, 3, 0));
    auto wide = std::make_unique<TCADPolyline>(&canvas); // never cut: kept by its centre (0.65, 0.8)
    wide->AddPoint({0.3, 0.8, 0});
    wide->AddPoint({1.0, 0.8, 0});
    wide->SetConstantWidth(0.1);
    TCADLine* insideRef = inside.get();
    for (TDrawObject* e : std::initializer_list<TDrawObject*>{inside.get(), crossing.get(), outside.get(), wide.get()})
        e->RecalcBounds();
    block->AddObject(std::move(inside));
    block->AddObject(std::move(crossing));
    block->AddObject(std::move(outside));
    block->AddObject(std::move(wide));
    canvas.BlockList->Add(std::move(block));

    TCADInsert ref(&canvas, {2, 2, 0}, "B");
    ref.scaleX = 2;
    ref.scaleY = 2;
    ref.ClipBoundaryFromText("0,0;1,0;1,1;0,1");
    ASSERT_TRUE(ref.IsClipActive());
    ref.RecalcBounds();
    ExpectPointNear(ref.Bounds.Min, {2.4, 2.4, 0}); // the entities' own corner
    ExpectPointNear(ref.Bounds.Max, {4, 4, 0});     // the boundary's corner

    canvas.DrawingVars->XClipFrame = 1;
    test::TRecordingContext rc;
    rc.Pen().Color = 0x123456;
    ref.Draw(rc, test::TenPixelView());
    const auto cached = ref.GetCachedEntities();
    ASSERT_EQ(cached.size(), 3u);
    EXPECT_NE(dynamic_cast<TCADLine*>(cached[0]), nullptr);
    ExpectPointNear(cached[0]->GetPoint(0), {2.4, 2.4, 0});
    auto* piece = dynamic_cast<TCADPolyline*>(cached[1]);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->PointCount(), 2);
    ExpectPointNear(piece->GetPoint(0), {3, 3, 0});
    ExpectPointNear(piece->GetPoint(1), {4, 3, 0});
    EXPECT_EQ(piece->ContainingInsert, &ref);
    EXPECT_NE(dynamic_cast<TCADPolyline*>(cached[2]), nullptr);
    EXPECT_TRUE(cached[2]->ContainingInsert == &ref && dynamic_cast<TCADPolyline*>(cached[2])->HasWidths());
    ExpectPointNear(insideRef->GetPoint(0), {0.2, 0.2, 0}); // the definition is untouched

    ASSERT_FALSE(rc.Polylines.empty());
    const std::vector<TPoint>& frame = rc.Polylines.back();
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_EQ(test::XY(frame[0]), std::make_pair(20, 80));
    EXPECT_EQ(test::XY(frame[2]), std::make_pair(40, 60));
    EXPECT_EQ(test::XY(frame[4]), std::make_pair(20, 80));
    EXPECT_EQ(rc.Pen().Color, TColor(0x123456));

    canvas.DrawingVars->XClipFrame = 0;
    test::TRecordingContext noFrame;
    ref.Draw(noFrame, test::TenPixelView());
    EXPECT_TRUE(noFrame.Polylines.empty());

    ref.SetClipInverted(true); // the complement, and bounds no longer limited
    ref.RecalcBounds();
    EXPECT_DOUBLE_EQ(ref.Bounds.Max.x, 8.0);
    const auto outer = ref.GetCachedEntities();
    ASSERT_EQ(outer.size(), 2u);
    ExpectPointNear(outer[0]->GetPoint(0), {4, 3, 0});
    ExpectPointNear(outer[1]->GetPoint(1), {8, 8, 0});
}

} // namespace
} // namespace ordax
