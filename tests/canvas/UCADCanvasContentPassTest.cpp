// The drawing content pass and the parts of painting that need no OpenGL:
// which objects a frame draws, in which order and how, and the repaint and
// regeneration requests of a canvas that is never shown.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_PARCEL.h"
#include "civil/UAECC_POINT.h"
#include "civil/UAECC_SURFACE.h"
#include "core/model/UPickCache.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADXLine.h"
#include "entities/solids/UCADWipeout.h"
#include "platform/Exception.h"
#include "platform/UAsyncCalls.h"
#include "support/DebugLogCapture.h"
#include "support/RecordingContext.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::TRecordingContext;
using test::TTestEntity;

// The objects in the order they drew.
using TDrawLog = std::vector<const TDrawObject*>;

// An entity of a given class that notes its drawing: when, and the colour,
// pen and fade it drew with.
template <class TBase>
class TProbe : public TBase {
public:
    TProbe(TDrawLog* log, const TPoint3D& a, const TPoint3D& b) : TBase(nullptr), Log(log)
    {
        this->AddPoint(a);
        this->AddPoint(b);
    }

    TDrawLog* Log;
    bool Throws = false;
    int32_t ColorSeen = -1;
    int32_t PenSeen = -1;
    int32_t FadeSeen = -1;

    void Draw(TCADRenderContext& rc, const TViewportParams&) override
    {
        Log->push_back(this);
        ColorSeen = this->color;
        PenSeen = rc.Pen().Color;
        FadeSeen = FadePercent;
        if (Throws)
            throw Exception("The probe could not be drawn.");
    }
    std::unique_ptr<TDrawObject> Clone() const override { return nullptr; }
    std::string GetTypeName() const override { return "Probe"; }
};

// A plain entity whose drawing always fails.
class TFailingEntity : public TProbe<TTestEntity> {
public:
    using TProbe<TTestEntity>::TProbe;
};

class ContentPassTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    TDrawLog Log;
    TRecordingContext RC;

    template <class TBase = TTestEntity>
    TProbe<TBase>* Add(const TPoint3D& a, const TPoint3D& b)
    {
        auto probe = std::make_unique<TProbe<TBase>>(&Log, a, b);
        TProbe<TBase>* raw = probe.get();
        Canvas.AddObject(std::move(probe));
        return raw;
    }
    // A square well inside the view, some pixels wide.
    template <class TBase = TTestEntity>
    TProbe<TBase>* AddSquare(double x, double y, double side = 40.0)
    {
        return Add<TBase>(TPoint3D{x, y, 0.0}, TPoint3D{x + side, y + side, 0.0});
    }
    TDrawObjectRefList Visible()
    {
        TDrawObjectRefList list;
        Canvas.BuildVisibleList(list);
        return list;
    }
};

TEST_F(ContentPassTest, OverlappingObjectsDrawInDrawingOrderWhateverTheIndexAnswers)
{
    // Shuffled along x, so that the index's cell order differs from the list.
    std::vector<int> xs(300);
    for (size_t i = 0; i < xs.size(); ++i)
        xs[i] = int(i) * 5 - 750;
    std::shuffle(xs.begin(), xs.end(), std::mt19937(5));
    for (int x : xs)
        AddSquare(x, 0.0, 40.0);
    // Far outside the view: not drawn.
    AddSquare(50000.0, 50000.0);

    Canvas.DrawContent(RC);
    TDrawLog expected;
    for (int32_t i = 0; i + 1 < Canvas.Objects->Count(); ++i)
        expected.push_back(Canvas.Objects->Get(i));
    EXPECT_EQ(Log, expected);
}

TEST_F(ContentPassTest, CivilGroupsDrawFirstInTheDrawingsOrder)
{
    auto* lineA = AddSquare(0, 0);
    auto* point = AddSquare<TAECC_POINT>(10, 10);
    auto* surface = AddSquare<TAECC_SURFACE>(20, 20);
    auto* lineB = AddSquare(30, 30);
    auto* parcel = AddSquare<TAECC_PARCEL>(40, 40);

    Canvas.DrawContent(RC);
    EXPECT_EQ(Log, (TDrawLog{surface, parcel, point, lineA, lineB}));

    // A group the order leaves out draws with the rest, in list order.
    Log.clear();
    Canvas.CivilSettings->CivilDrawOrder = {cdgPoints, cdgSurfaces, cdgPoints};
    Canvas.DrawContent(RC);
    EXPECT_EQ(Log, (TDrawLog{point, surface, lineA, lineB, parcel}));

    // Without an order everything draws in list order.
    Log.clear();
    Canvas.CivilSettings->CivilDrawOrder.clear();
    Canvas.DrawContent(RC);
    EXPECT_EQ(Log, (TDrawLog{lineA, point, surface, lineB, parcel}));
}

TEST_F(ContentPassTest, WipeoutsGoLastAndKeepTheirOrder)
{
    auto* wipeA = AddSquare<TCADWipeout>(0, 0);
    auto* lineA = AddSquare(10, 10);
    auto* wipeB = AddSquare<TCADWipeout>(20, 20);
    auto* lineB = AddSquare(30, 30);
    EXPECT_EQ(Visible(), (TDrawObjectRefList{lineA, lineB, wipeA, wipeB}));
}

TEST_F(ContentPassTest, ADrawingOfWipeoutsOnlyKeepsItsOrder)
{
    auto* wipeA = AddSquare<TCADWipeout>(0, 0);
    auto* wipeB = AddSquare<TCADWipeout>(20, 20);
    EXPECT_EQ(Visible(), (TDrawObjectRefList{wipeA, wipeB}));
}

TEST_F(ContentPassTest, ConstructionLinesAreListedOnceWhereverTheyLie)
{
    auto* inView = Add<TCADXLine>(TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0});
    auto* farAway = Add<TCADXLine>(TPoint3D{1e6, 1e6, 0}, TPoint3D{1e6 + 1, 1e6, 0});
    auto* square = AddSquare(100, 100);
    const TDrawObjectRefList visible = Visible();
    EXPECT_EQ(visible.size(), 3u);
    for (const TDrawObject* obj : {static_cast<TDrawObject*>(inView), static_cast<TDrawObject*>(farAway),
                                   static_cast<TDrawObject*>(square)})
        EXPECT_EQ(std::count(visible.begin(), visible.end(), obj), 1) << obj;
}

TEST_F(ContentPassTest, SurfacesAndPointCloudsSetTheDepthRange)
{
    AddSquare(0, 0);
    EXPECT_EQ(Visible().size(), 1u);
    EXPECT_FALSE(Canvas.ViewDepthValid);

    // A flat surface is widened to a range of 2.
    Add<TAECC_SURFACE>(TPoint3D{0, 0, 5}, TPoint3D{10, 10, 5});
    Visible();
    ASSERT_TRUE(Canvas.ViewDepthValid);
    EXPECT_DOUBLE_EQ(Canvas.ViewDepthMin, 4.0);
    EXPECT_DOUBLE_EQ(Canvas.ViewDepthMax, 6.0);

    Add<TAECC_SURFACE>(TPoint3D{50, 50, -20}, TPoint3D{60, 60, 30});
    Visible();
    EXPECT_DOUBLE_EQ(Canvas.ViewDepthMin, -20.0);
    EXPECT_DOUBLE_EQ(Canvas.ViewDepthMax, 30.0);
}

// ---------------------------------------------------------------- specks

struct SpeckCase {
    const char* Name;
    size_t ObjectCount;    // objects of the frame
    double WidthPx;        // the probe's size on screen
    double HeightPx;
    bool View3D;
    bool Face;             // the probe is a 3D face
    bool Speck;            // expected: one pixel instead of the drawing
};

class SpeckTest : public ContentPassTest, public testing::WithParamInterface<SpeckCase> {};

TEST_P(SpeckTest, SmallObjectsBecomeOnePixel)
{
    const SpeckCase& c = GetParam();
    Canvas.Is3DView = c.View3D;
    const double unit = 1.0 / Canvas.View.ScaleX;
    const TPoint3D a{100.0, 200.0, 0.0};
    const TPoint3D b{a.x + c.WidthPx * unit, a.y + c.HeightPx * unit, 0.0};
    TDrawObject* probe = c.Face ? static_cast<TDrawObject*>(Add<TCADFace>(a, b)) : Add(a, b);
    probe->color = 0x123456;

    // The frame's visible set: the probe among hidden fillers, which are
    // skipped before any drawing.
    TTestEntity filler({TPoint3D{0, 0, 0}, TPoint3D{1, 1, 0}});
    filler.Hidden = true;
    Canvas.VisibleObjects.assign(c.ObjectCount - 1, &filler);
    Canvas.VisibleObjects.push_back(probe);
    Canvas.VisibleObjectsValid = true;
    Canvas.DrawContent(RC);

    if (c.Speck) {
        EXPECT_TRUE(Log.empty());
        ASSERT_EQ(RC.Pixels.size(), 1u);
        TViewportParams vp;
        Canvas.GetViewParams(vp);
        const TPoint centre = WorldToScreen(TPoint3D{(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0}, vp);
        EXPECT_EQ(RC.Pixels[0].At.X, centre.X);
        EXPECT_EQ(RC.Pixels[0].At.Y, centre.Y);
        EXPECT_EQ(RC.Pixels[0].Color, 0x123456);
    } else {
        EXPECT_EQ(Log, (TDrawLog{probe}));
        EXPECT_TRUE(RC.Pixels.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, SpeckTest,
    testing::Values(SpeckCase{"Small_1px", 1, 1.0, 1.0, false, false, true},
                    SpeckCase{"Small_2px", 1, 2.0, 1.0, false, false, false},
                    SpeckCase{"ZeroWide", 1, 0.0, 1.0, false, false, false},
                    SpeckCase{"Count50000_3px", 50000, 3.0, 3.0, false, false, false},
                    SpeckCase{"Count50001_3px", 50001, 3.0, 3.0, false, false, true},
                    SpeckCase{"Count50001_7px", 50001, 7.0, 3.0, false, false, false},
                    SpeckCase{"Count200000_8px", 200000, 8.0, 8.0, false, false, false},
                    SpeckCase{"Count200001_8px", 200001, 8.0, 8.0, false, false, true},
                    SpeckCase{"Count200001_13px", 200001, 13.0, 8.0, false, false, false},
                    SpeckCase{"FaceInPlan", 1, 1.0, 1.0, false, true, true},
                    SpeckCase{"FaceIn3D", 1, 1.0, 1.0, true, true, false},
                    SpeckCase{"LineIn3D", 1, 1.0, 1.0, true, false, true}),
    [](const testing::TestParamInfo<SpeckCase>& info) { return info.param.Name; });

// ---------------------------------------------------------------- drawing state

TEST_F(ContentPassTest, WhiteObjectsDrawBlackOnALightBackgroundAndStayWhite)
{
    auto* white = AddSquare(0, 0);
    white->color = clWhite;
    auto* byLayer = AddSquare(50, 50);
    byLayer->GetLayer()->color = clWhite; // ByLayer, on a white layer
    auto* red = AddSquare(100, 100);
    red->color = 0x0000FF;

    Canvas.SetBackgroundColor(0xF0F0F0);
    Canvas.DrawContent(RC);
    EXPECT_EQ(white->ColorSeen, clBlack);
    EXPECT_EQ(white->PenSeen, clBlack);
    EXPECT_EQ(white->color, clWhite);
    EXPECT_EQ(byLayer->ColorSeen, clBlack);
    EXPECT_EQ(byLayer->color, ColorByLayer);
    EXPECT_EQ(red->ColorSeen, 0x0000FF);
    EXPECT_FALSE(LightBackground); // the thread's state is put back

    Canvas.SetBackgroundColor(0x202020);
    Canvas.DrawContent(RC);
    EXPECT_EQ(white->ColorSeen, clWhite);
    EXPECT_EQ(white->PenSeen, clWhite);
}

TEST_F(ContentPassTest, HiddenObjectsAndLayersThatAreOffOrFrozenAreSkipped)
{
    auto* shown = AddSquare(0, 0);
    auto* hidden = AddSquare(50, 50);
    hidden->Hidden = true;
    TLayer* off = Canvas.EnsureLayer("Off");
    off->SetVisible(false);
    AddSquare(100, 100)->SetLayer(off);
    TLayer* frozen = Canvas.EnsureLayer("Frozen");
    frozen->SetFrozen(true);
    AddSquare(150, 150)->SetLayer(frozen);
    auto* layerless = AddSquare(200, 200);
    layerless->SetLayer(nullptr);

    Canvas.DrawContent(RC);
    EXPECT_EQ(Log, (TDrawLog{shown, layerless}));
}

TEST_F(ContentPassTest, ReferenceEditingFadesTheObjectsOutsideTheWorkingSet)
{
    auto* outside = AddSquare(0, 0);
    outside->Faded = true;
    auto* working = AddSquare(50, 50);
    Canvas.RefEditFade = 40;
    Canvas.DrawContent(RC);
    EXPECT_EQ(outside->FadeSeen, 40);
    EXPECT_EQ(working->FadeSeen, 0);
    EXPECT_EQ(FadePercent, 0);
}

TEST_F(ContentPassTest, TheRasterPrePassLeavesCogoPointsOut)
{
    auto* line = AddSquare(0, 0);
    AddSquare<TAECC_POINT>(50, 50);
    RC.Suspended = true;
    Canvas.DrawContent(RC);
    EXPECT_EQ(Log, (TDrawLog{line}));
}

TEST_F(ContentPassTest, AFailingObjectIsLoggedAndTheOthersStillDraw)
{
    auto failing = std::make_unique<TFailingEntity>(&Log, TPoint3D{0, 0, 0}, TPoint3D{100, 100, 0});
    failing->Throws = true;
    TDrawObject* failed = Canvas.AddObject(std::move(failing));
    auto* after = AddSquare(50, 50);

    test::TDebugLogCapture capture;
    Canvas.DrawContent(RC);

    EXPECT_EQ(Log, (TDrawLog{failed, after}));
    const std::string log = capture.Text();
    EXPECT_NE(log.find("[Draw] entity draw failed TFailingEntity: The probe could not be drawn."), std::string::npos)
        << log;
}

// ---------------------------------------------------------------- frames without OpenGL

TEST_F(ContentPassTest, AControlWithoutAreaPaintsNothing)
{
    const int32_t frame = PickFrameStamp;
    Canvas.resize(0, 50);
    Canvas.Paint();
    Canvas.resize(50, 0);
    Canvas.Paint();
    EXPECT_EQ(PickFrameStamp, frame);
}

TEST_F(ContentPassTest, ACanvasGoingAwayNeitherPaintsNorQueuesARepaint)
{
    const int32_t frame = PickFrameStamp;
    Canvas.HandleDestroying = true;
    Canvas.Paint();
    EXPECT_EQ(PickFrameStamp, frame);
    EXPECT_EQ(PendingAsyncCalls(&Canvas), 0);
    EXPECT_FALSE(Canvas.RepaintPending);
}

TEST_F(ContentPassTest, AHiddenCanvasRunsTheRasterPrePassOnly)
{
    Canvas.SetBackgroundColor(0x00FF00);
    Canvas.resize(120, 80);
    int phantomCalls = 0;
    Canvas.OnDrawPhantom = [&](TCADCanvas& sender, TCanvas& canvas, const TViewportParams&) {
        ++phantomCalls;
        EXPECT_EQ(&sender, &Canvas);
        EXPECT_TRUE(Canvas.VisibleObjectsValid);
        canvas.SetPixel(5, 6, 0x0000FF);
    };
    const int32_t frame = PickFrameStamp;
    Canvas.Paint();

    EXPECT_EQ(PickFrameStamp, frame + 1);
    EXPECT_EQ(phantomCalls, 1);
    EXPECT_FALSE(Canvas.VisibleObjectsValid);
    ASSERT_EQ(Canvas.RenderBitmap->size(), QSize(120, 80));
    ASSERT_EQ(Canvas.RulerBitmap->size(), QSize(120, 80));
    EXPECT_EQ(Canvas.RenderBitmap->pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(Canvas.RenderBitmap->pixel(5, 6), qRgb(255, 0, 0));
    // Nothing to retry on: the widget has no window yet.
    EXPECT_EQ(PendingAsyncCalls(&Canvas), 0);
}

TEST_F(ContentPassTest, RepaintsInsideAnUpdateBracketWaitForItsEnd)
{
    Canvas.BeginUpdate();
    Canvas.BeginUpdate();
    Canvas.InvalidateView();
    EXPECT_TRUE(Canvas.RepaintDeferred);
    Canvas.EndUpdate();
    EXPECT_TRUE(Canvas.RepaintDeferred);
    Canvas.EndUpdate();
    EXPECT_FALSE(Canvas.RepaintDeferred);
}

TEST_F(ContentPassTest, RegenRefreshesBoundsAndIndexes)
{
    auto* moved = AddSquare(0, 0);
    EXPECT_EQ(Visible(), (TDrawObjectRefList{moved}));
    // Moved behind the drawing's back, far out of view.
    moved->Points[0] = TPoint3D{90000, 90000, 0};
    moved->Points[1] = TPoint3D{90010, 90010, 0};
    Canvas.DrawingVars->RegenQueued = true;

    Canvas.BeginUpdate();
    Canvas.Regen();
    EXPECT_TRUE(Canvas.RepaintDeferred);
    Canvas.EndUpdate();

    EXPECT_FALSE(Canvas.DrawingVars->RegenQueued);
    EXPECT_DOUBLE_EQ(moved->Bounds.Min.x, 90000.0);
    EXPECT_TRUE(Visible().empty());
    TBoundingBox extents;
    ASSERT_TRUE(Canvas.GetDrawingExtents(extents));
    EXPECT_DOUBLE_EQ(extents.Max.y, 90010.0);
}

TEST_F(ContentPassTest, ResizingKeepsTheViewsCentreAndScale)
{
    const TViewportParams before = Canvas.View;
    Canvas.resize(800, 500);
    Canvas.Resize();
    EXPECT_DOUBLE_EQ(Canvas.View.ScaleX, before.ScaleX);
    EXPECT_NEAR((Canvas.View.Left + Canvas.View.Right) / 2, (before.Left + before.Right) / 2, 1e-9);
    EXPECT_NEAR((Canvas.View.Bottom + Canvas.View.Top) / 2, (before.Bottom + before.Top) / 2, 1e-9);
    EXPECT_NEAR((Canvas.View.Right - Canvas.View.Left) * Canvas.View.ScaleX, Canvas.UsableWidth(), 1e-6);
}

TEST_F(ContentPassTest, ViewAnglesEnterTheThreeDViewAndReturnToPlan)
{
    Canvas.SetView3D(30.0, 120.0);
    EXPECT_TRUE(Canvas.Is3DView);
    EXPECT_DOUBLE_EQ(Canvas.Camera.Azimuth, 30.0);
    EXPECT_DOUBLE_EQ(Canvas.Camera.Elevation, 90.0);
    Canvas.SetView3D(1e-10, 90.0);
    EXPECT_FALSE(Canvas.Is3DView);
    EXPECT_DOUBLE_EQ(Canvas.Camera.Azimuth, 0.0);
}

} // namespace
} // namespace ordax
