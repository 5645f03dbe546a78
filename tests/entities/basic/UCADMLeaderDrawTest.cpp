#include "entities/basic/UCADMLeader.h"

#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMText.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr TColor Red = 0x0000FF;

TEST(MultileaderDraw, DrawsLeaderDoglegAndArrowInItsColour)
{
    test::TRasterSurface surface(100, 100);
    TCADMultileader m(nullptr, {1, 5, 0}, {4, 5, 0}, "");
    m.color = Red;
    m.Style->scale = 0.25; // arrow 1, dogleg 2
    m.DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(30, 50), Red); // leader
    EXPECT_EQ(surface.PixelColor(55, 50), Red); // dogleg
    EXPECT_EQ(surface.PixelColor(18, 49), Red); // filled arrowhead beside the line
    EXPECT_FALSE(surface.Ink(70, 50));
    EXPECT_FALSE(surface.Ink(30, 30));
}

TEST(MultileaderDraw, DrawingTextStoresTheMeasuredSize)
{
    test::TRasterSurface surface(100, 100);
    TCADMultileader m(nullptr, {1, 1, 0}, {3, 3, 0}, "AB\\PCD");
    m.Style->scale = 0.25;
    m.DrawAnnotative(*surface.Context, test::TenPixelView());
    ASSERT_NE(m.TextEntity, nullptr);
    EXPECT_EQ(m.LayoutKey, m.LayoutKeyFor(1));
    EXPECT_GT(m.MeasuredWidth, 0);
    EXPECT_DOUBLE_EQ(m.MeasuredHeight, m.TextEntity->layoutHeight);
    EXPECT_DOUBLE_EQ(m.TextEntity->textHeight, 1);
    // The layout without a measurer now takes the drawn size.
    EXPECT_DOUBLE_EQ(m.ComputeLayout().FrameWidth, m.MeasuredWidth);
}

TEST(MultileaderDraw, SuspendedGLContextIsLeftUntouched)
{
    TCADMultileader m(nullptr, {1, 1, 0}, {3, 3, 0}, "AB");
    test::TRecordingContext gl;
    gl.OpenGL = true;
    gl.Suspended = true;
    gl.Font().Name = "Courier";
    m.DrawAnnotative(gl, test::TenPixelView());
    EXPECT_TRUE(gl.Polylines.empty());
    EXPECT_TRUE(gl.Measurements.empty());
    EXPECT_EQ(gl.Font().Name, "Courier");
    EXPECT_TRUE(m.LayoutKey.empty());
    EXPECT_EQ(m.MeasuredWidth, 0);
    EXPECT_EQ(m.TextEntity, nullptr);

    test::TRecordingContext plain; // the same drawing where it can draw
    m.DrawAnnotative(plain, test::TenPixelView());
    EXPECT_FALSE(plain.Polylines.empty());
}

TEST(MultileaderDraw, FirstDrawGrowsTheBoundsToTheMeasuredTextOnce)
{
    test::TRasterSurface surface(100, 100);
    TCADMultileader m(nullptr, {1, 1, 0}, {3, 3, 0}, "AB\\PCD");
    m.Style->scale = 0.25; // text 1, gap 0.5, dogleg 2: the text's top left at (5.5, 3.5)
    m.RecalcBounds();
    m.DrawAnnotative(*surface.Context, test::TenPixelView());
    ASSERT_GT(m.MeasuredWidth, 0);
    ASSERT_GT(m.MeasuredHeight, 1);
    EXPECT_DOUBLE_EQ(m.Bounds.Max.x, 5.5 + m.MeasuredWidth);
    EXPECT_DOUBLE_EQ(m.Bounds.Min.y, 3.5 - m.MeasuredHeight);
    // Unchanged text: the second draw leaves the bounds alone.
    m.Bounds.Max.x = 1000;
    m.DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(m.Bounds.Max.x, 1000);
}

TEST(MultileaderDraw, ExplodeGivesPlainEntities)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "one\\Ptwo");
    m.color = Red;
    TDrawObjectArray parts;
    m.Explode(parts);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0]->GetTypeName(), "Polyline"); // leader
    ExpectPointNear(parts[0]->Points.back(), {10, 10, 0});
    EXPECT_EQ(parts[1]->GetTypeName(), "Polyline"); // dogleg
    EXPECT_EQ(parts[2]->GetTypeName(), "Solid");    // arrowhead
    auto* text = dynamic_cast<TCADMText*>(parts[3].get());
    ASSERT_NE(text, nullptr);
    ExpectPointNear(text->Points[0], {20, 12, 0});
    for (const auto& part : parts)
        EXPECT_EQ(part->color, Red) << part->GetTypeName(); // ByBlock pieces take the entity's colour
    EXPECT_EQ(m.TextEntity, nullptr);
}

TEST(MultileaderDraw, RotateTurnsLandingAndText)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 0, 0}, "x");
    m.SetLandingAngle(170);
    m.TextRotation = 5;
    m.Rotate({0, 0, 0}, std::numbers::pi / 2);
    EXPECT_NEAR(m.LandingAngle, -100, 1e-9);
    EXPECT_NEAR(m.TextRotation, 95, 1e-9);
    ExpectPointNear(m.Points[1], {0, 10, 0}, 1e-9);
}

TEST(MultileaderDraw, ScaleAndTransformMultiplyTheLengths)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 0, 0}, "x");
    m.TextWidth = 5;
    m.Scale({0, 0, 0}, -2);
    EXPECT_DOUBLE_EQ(m.GetArrowSize(), 8);
    EXPECT_DOUBLE_EQ(m.GetDoglegLength(), 16);
    EXPECT_DOUBLE_EQ(m.GetTextHeight(), 8);
    EXPECT_DOUBLE_EQ(m.Style->landingGap, 4);
    EXPECT_DOUBLE_EQ(m.TextWidth, 10);
    EXPECT_EQ(m.Overrides & (0x200u | 0x80u | 0x10000u | 0x20u), 0x200u | 0x80u | 0x10000u | 0x20u);
    ExpectPointNear(m.Points[1], {-20, 0, 0});

    TCADMultileader t(nullptr, {0, 0, 0}, {10, 0, 0}, "x");
    t.TransformPoints([](const TPoint3D& p) { return TPoint3D{-p.y, p.x, p.z}; }, -2, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(t.GetArrowSize(), -8);
    EXPECT_DOUBLE_EQ(t.Style->landingGap, -4);
    EXPECT_NEAR(t.LandingAngle, 90, 1e-9);
    ExpectPointNear(t.Points[1], {0, 10, 0});

    TCADMultileader same(nullptr, {0, 0, 0}, {10, 0, 0}, "x");
    same.Scale({0, 0, 0}, 1);
    EXPECT_EQ(same.Overrides, 0x40400u);
}

TEST(MultileaderDraw, ContentOnlyHasOneGripMovingBothVertices)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 0, 0}, "x");
    m.SetContentOnly({3, 4, 0});
    TPoint3DArray grips;
    m.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 1u);
    ExpectPointNear(grips[0], {3, 4, 0});
    m.MoveGripPoint(0, {7, 8, 0});
    ExpectPointNear(m.Points[0], {7, 8, 0});
    ExpectPointNear(m.Points[1], {7, 8, 0});

    TCADMultileader two(nullptr, {0, 0, 0}, {10, 0, 0}, "x");
    two.GetGripPoints(grips);
    EXPECT_EQ(grips.size(), 2u);
}

TEST(MultileaderDraw, TextHitTestIncludesTheFrameEdge)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A"); // block 20..22.48 x 8..12
    EXPECT_TRUE(m.TextHitTest({20, 10, 0}));
    EXPECT_TRUE(m.TextHitTest({21, 12, 0}));
    EXPECT_FALSE(m.TextHitTest({19.9, 10, 0}));
    m.TextRotation = 90; // turned about the anchor (20, 12): the block runs up from it
    EXPECT_TRUE(m.TextHitTest({22, 13, 0}));
    EXPECT_FALSE(m.TextHitTest({21, 10, 0}));
}

TEST(MultileaderDraw, BoundsCoverLeaderDoglegAndText)
{
    TCADMultileader m(nullptr, {0, 0, 0}, {10, 10, 0}, "A");
    m.RecalcBounds();
    EXPECT_DOUBLE_EQ(m.Bounds.Min.x, 0);
    EXPECT_DOUBLE_EQ(m.Bounds.Min.y, 0);
    EXPECT_DOUBLE_EQ(m.Bounds.Max.x, 22.48);
    EXPECT_DOUBLE_EQ(m.Bounds.Max.y, 12);
    TPoint3DArray outline;
    m.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 2u + 1u + 5u);
    ExpectPointNear(outline[2], {18, 10, 0});
}

} // namespace
} // namespace ordax
