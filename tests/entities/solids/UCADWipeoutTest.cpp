#include "entities/solids/UCADWipeout.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr TColor Black = 0x000000;
constexpr TColor Green = 0x00FF00;
constexpr TColor Red = 0x0000FF;

// (2, 2) to (8, 6): on the ten-pixel view the pixels x 20..80, y 40..80.
TPoint3DArray Box() { return {{2, 2, 0}, {8, 2, 0}, {8, 6, 0}, {2, 6, 0}}; }

// A black line across the view at pixel row 60, then the wipeout over it.
struct TMaskedView {
    test::TRasterSurface Surface{100, 100};
    TViewportParams View = test::TenPixelView();

    void Draw(TCADWipeout& wipeout)
    {
        TCADRenderContext& rc = *Surface.Context;
        rc.Pen().Color = Black;
        rc.MoveTo(0, 60);
        rc.LineTo(100, 60);
        wipeout.Draw(rc, View);
    }
};

TEST(WipeoutEntity, MasksWhatWasDrawnBeforeWithTheBackground)
{
    struct TCase {
        const char* Name;
        int32_t Background;
        TColor Mask;
    };
    const TCase cases[] = {
        {"view background", Green, Green},
        {"no colour", 0x1FFFFFFF, clWhite},
        {"default colour", 0x20000000, clWhite},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCADWipeout wipeout(nullptr, Box());
        TMaskedView view;
        view.View.BackgroundColor = c.Background;
        view.Draw(wipeout);
        EXPECT_EQ(view.Surface.PixelColor(50, 60), c.Mask);
        EXPECT_EQ(view.Surface.PixelColor(30, 50), c.Mask);
        // Outside the polygon the line is untouched.
        EXPECT_EQ(view.Surface.PixelColor(10, 60), Black);
        EXPECT_EQ(view.Surface.PixelColor(90, 60), Black);
    }
}

TEST(WipeoutEntity, FrameShowsOnlyWhenTheViewAsksForIt)
{
    TCADWipeout wipeout(nullptr, Box());
    wipeout.color = Red;
    for (const bool frame : {false, true}) {
        SCOPED_TRACE(frame);
        TMaskedView view;
        view.View.BackgroundColor = Green;
        view.View.WipeoutFrame = frame;
        view.Draw(wipeout);
        EXPECT_EQ(view.Surface.PixelColor(50, 40), frame ? Red : Green);
        EXPECT_EQ(view.Surface.PixelColor(20, 60), frame ? Red : Green);
    }
}

TEST(WipeoutEntity, DrawingLeavesTheContextAsItWas)
{
    TCADWipeout wipeout(nullptr, Box());
    test::TRasterSurface surface(100, 100);
    TCADRenderContext& rc = *surface.Context;
    rc.Pen().Color = Red;
    rc.Pen().Style = TPenStyle::psDot;
    rc.Brush().Color = Black;
    rc.Brush().Style = TBrushStyle::bsClear;
    TViewportParams view = test::TenPixelView();
    view.BackgroundColor = Green;
    wipeout.Draw(rc, view);
    EXPECT_EQ(rc.Pen().Color, Red);
    EXPECT_EQ(rc.Pen().Style, TPenStyle::psDot);
    EXPECT_EQ(rc.Brush().Color, Black);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
    EXPECT_EQ(rc.Depth, 0.0f);
    EXPECT_EQ(surface.PixelColor(50, 60), Green);
}

TEST(WipeoutEntity, TwoVerticesAreDegenerate)
{
    TCADWipeout wipeout(nullptr, {{2, 2, 0}, {8, 6, 0}});
    TMaskedView view;
    view.View.BackgroundColor = Green;
    view.Draw(wipeout);
    EXPECT_EQ(view.Surface.PixelColor(50, 60), Black);
    EXPECT_EQ(view.Surface.PixelColor(50, 50), clWhite);
    TPoint3DArray outline;
    wipeout.GetOutlinePoints(outline);
    EXPECT_TRUE(outline.empty());
}

TEST(WipeoutEntity, OutlineClosesTheRingAndGripsAreTheVertices)
{
    TCADWipeout wipeout(nullptr, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}});
    TPoint3DArray outline;
    wipeout.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 5u);
    ExpectPointNear(outline[4], {0, 0, 0});
    TPoint3DArray grips;
    wipeout.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 4u);
    ExpectPointNear(grips[2], {4, 3, 0});

    wipeout.MoveGripPoint(2, {6, 5, 1});
    ExpectPointNear(wipeout.GetPoint(2), {6, 5, 1});
    ExpectPointNear(wipeout.Bounds.Max, {6, 5, 1});
    const int32_t revision = wipeout.Revision;
    wipeout.MoveGripPoint(5, {50, 50, 0});
    wipeout.MoveGripPoint(-1, {50, 50, 0});
    ExpectPointNear(wipeout.Bounds.Max, {6, 5, 1});
    EXPECT_EQ(wipeout.Revision, revision);
    EXPECT_FALSE(wipeout.HitTestInterior({1, 1, 0}));
}

TEST(WipeoutEntity, CloneAndSnapshotKeepTheBoundary)
{
    TCADWipeout wipeout(nullptr, Box());
    wipeout.color = Red;
    wipeout.lineWidth = 35;
    const std::unique_ptr<TDrawObject> copy = wipeout.Clone();
    ASSERT_NE(dynamic_cast<TCADWipeout*>(copy.get()), nullptr);
    ASSERT_EQ(copy->PointCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        ExpectPointNear(copy->GetPoint(i), Box()[size_t(i)]);
    EXPECT_EQ(copy->color, Red);
    EXPECT_EQ(copy->lineWidth, 35);
    copy->Move({1, 0, 0});
    ExpectPointNear(wipeout.GetPoint(0), {2, 2, 0});

    std::stringstream state;
    wipeout.SaveState(state);
    wipeout.Rotate({0, 0, 0}, 1.0);
    wipeout.LoadState(state);
    for (int32_t i = 0; i < 4; ++i)
        ExpectPointNear(wipeout.GetPoint(i), Box()[size_t(i)]);

    const std::unique_ptr<TDrawObject> made = CreateEntityByTypeName("Wipeout", nullptr);
    ASSERT_NE(dynamic_cast<TCADWipeout*>(made.get()), nullptr);
    EXPECT_EQ(made->GetTypeName(), "Wipeout");
    EXPECT_EQ(made->PointCount(), 0);
}

// A context whose drawing is switched off, with or without a canvas for
// raster content.
class TSuspendedContext : public TCanvasRC {
public:
    TSuspendedContext(TCanvas& canvas, bool withCanvas) : TCanvasRC(canvas), FWithCanvas(withCanvas) {}
    bool IsSuspended() const override { return true; }
    TCanvas* GetMeasureCanvas() override { return FWithCanvas ? Canvas : nullptr; }

private:
    bool FWithCanvas;
};

TEST(WipeoutEntity, SuspendedContextMasksOnItsCanvasOrNotAtAll)
{
    for (const bool withCanvas : {true, false}) {
        SCOPED_TRACE(withCanvas);
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen().Color = Red;
        canvas.Brush().Style = TBrushStyle::bsClear;
        TSuspendedContext rc(canvas, withCanvas);
        TCADWipeout wipeout(nullptr, Box());
        TViewportParams view = test::TenPixelView();
        view.BackgroundColor = Green;
        wipeout.Draw(rc, view);
        EXPECT_EQ(canvas.Pen().Color, Red);
        EXPECT_EQ(canvas.Brush().Style, TBrushStyle::bsClear);
        painter.end();
        EXPECT_EQ(image.pixel(50, 60), withCanvas ? qRgb(0, 255, 0) : qRgb(255, 255, 255));
    }
}

TEST(WipeoutEntity, DXFRecordCarriesItsColourAndTheBoundaryInThePixelOfItsBox)
{
    TCADWipeout wipeout(nullptr, {{10, 20, 0}, {14, 20, 5}, {14, 23, 0}, {10, 23, 0}});
    wipeout.handle = "A1";
    wipeout.color = 0xFF0000;
    const std::vector<std::string> expected = {
        "  0", "WIPEOUT", "  5", "A1", "330", "1F", "100", "AcDbEntity", "  8", "0", " 62", "5", "420", "255",
        "100", "AcDbWipeout", " 90", "0",
        " 10", "10", " 20", "20", " 30", "0",
        " 11", "4", " 21", "0", " 31", "0",
        " 12", "0", " 22", "3", " 32", "0",
        " 13", "1", " 23", "1",
        " 70", "7", "280", "1", "281", "50", "282", "50", "283", "0", " 71", "2",
        " 91", "4",
        " 14", "-0.5", " 24", "0.5", " 14", "0.5", " 24", "0.5", " 14", "0.5", " 24", "-0.5", " 14", "-0.5",
        " 24", "-0.5"};
    EXPECT_EQ(test::EntityDXFLines(wipeout), expected);

    TCADWipeout degenerate(nullptr, {{0, 0, 0}, {4, 0, 0}});
    EXPECT_TRUE(test::EntityDXFLines(degenerate).empty());
}

} // namespace
} // namespace ordax
