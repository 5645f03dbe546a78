#include "core/model/UDrawObject.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/ULayers.h"
#include "core/model/UPickCache.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UGLRenderContext.h"
#include "core/text/UHatchPatterns.h"
#include "core/text/UResourceManager.h"
#include "platform/Exception.h"
#include "support/TestEntity.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::TTestEntity;

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;

// Draws its vertices as a chain of lines through their screen points.
class TChainEntity : public TTestEntity {
public:
    using TTestEntity::TTestEntity;

    bool RecordsPicks = false;
    bool FailOutline = false;
    mutable int OutlineCalls = 0;
    TPen PenSeen;
    std::vector<double> HeightsDrawn;

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override
    {
        TTestEntity::Draw(rc, vp);
        PenSeen = rc.Pen();
        HeightsDrawn.push_back(TextHeight);
        TPointArray screen;
        GetScreenPoints(screen, vp);
        for (size_t i = 0; i < screen.size(); ++i) {
            if (i == 0)
                rc.MoveTo(screen[i].X, screen[i].Y);
            else
                rc.LineTo(screen[i].X, screen[i].Y);
        }
    }
    bool UsesPickCache() const override { return RecordsPicks; }
    void GetOutlinePoints(TPoint3DArray& points) const override
    {
        ++OutlineCalls;
        if (FailOutline)
            throw Exception("The outline could not be made.");
        TDrawObject::GetOutlinePoints(points);
    }
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override
    {
        normal = TPoint3D{0, 0, 1};
        profile = Points;
        return true;
    }
};

// The closed square from (x0, y0) to (x1, y1), drawn red.
std::unique_ptr<TChainEntity> Square(double x0, double y0, double x1, double y1)
{
    auto e = std::make_unique<TChainEntity>(
        std::initializer_list<TPoint3D>{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}});
    e->color = Red;
    return e;
}

// A pattern of horizontal lines `spacing` apart through the origin.
std::unique_ptr<THatchPatternDef> Lines(const std::string& name, double spacing)
{
    auto def = std::make_unique<THatchPatternDef>();
    def->Name = name;
    THatchPatternLine line;
    line.DeltaY = spacing;
    def->AddLine(line);
    return def;
}

// The resource manager with two patterns of this suite, made for the suite
// when the process has none, and freed again then.
class TPatternScope {
public:
    TPatternScope() : FOwns(ResourceManager() == nullptr)
    {
        if (FOwns)
            CreateResourceManager();
        THatchPatternList& common = ResourceManager()->HatchPatterns.Common;
        if (common.Find("PIPELINES") == nullptr) {
            common.Add(Lines("PIPELINES", 1.0));
            common.Add(Lines("PIPEFINE", 0.1));
        }
    }
    ~TPatternScope()
    {
        if (FOwns)
            FreeResourceManager();
    }
    TPatternScope(const TPatternScope&) = delete;
    TPatternScope& operator=(const TPatternScope&) = delete;

private:
    bool FOwns;
};

// World 0..10 on 100 x 100 black pixels, y up, 10 pixels per unit.
class DrawPipelineTest : public testing::Test {
protected:
    DrawPipelineTest() : Image(100, 100, QImage::Format_ARGB32)
    {
        Image.fill(Qt::black);
        Painter.begin(&Image);
        View.Right = 10;
        View.Top = 10;
        View.ScaleX = 10;
        View.ScaleY = 10;
        Context.ViewScale = 10;
    }
    ~DrawPipelineTest() override
    {
        LightBackground = false;
        FadePercent = 0;
    }

    // The pixel in the drawing's colour layout (red in the low byte).
    TColor Pixel(int x, int y)
    {
        Painter.end();
        const QRgb rgb = Image.pixel(x, y);
        Painter.begin(&Image);
        return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
    }
    // How many pixels of the column between the rows have the colour.
    int CountInColumn(int x, int fromY, int toY, TColor color)
    {
        int count = 0;
        for (int y = fromY; y <= toY; ++y)
            count += Pixel(x, y) == color;
        return count;
    }
    void ClearImage()
    {
        Painter.end();
        Image.fill(Qt::black);
        Painter.begin(&Image);
    }

    QImage Image;
    QPainter Painter;
    TCanvas Canvas{Painter};
    TCanvasRC Context{Canvas};
    TViewportParams View;
};

// ---- Colours ------------------------------------------------------------------

struct FadeCase {
    const char* Name;
    int32_t Color;
    int32_t Fade;
    bool Light;
    int32_t Expected;
};

class FadeColorTest : public testing::TestWithParam<FadeCase> {
protected:
    ~FadeColorTest() override
    {
        LightBackground = false;
        FadePercent = 0;
    }
};

TEST_P(FadeColorTest, BlendsTowardsTheBackground)
{
    LightBackground = GetParam().Light;
    FadePercent = GetParam().Fade;
    EXPECT_EQ(FadeColor(GetParam().Color), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    DrawPipeline, FadeColorTest,
    testing::Values(FadeCase{"HalfOnDark", Red, 50, false, 0x00007F},
                    FadeCase{"HalfOnLight", Red, 50, true, 0x7F7FFF},
                    FadeCase{"QuarterPerChannel", 0x804020, 25, false, 0x603018},
                    FadeCase{"FullOnLight", 0x123456, 100, true, 0xFFFFFF},
                    FadeCase{"NoFade", 0x123456, 0, true, 0x123456},
                    FadeCase{"NegativeFade", 0x123456, -5, false, 0x123456},
                    FadeCase{"ByLayerUntouched", ColorByLayer, 50, false, ColorByLayer},
                    FadeCase{"BeyondFullStaysInRange", 0x123456, 150, false, 0}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.Name); });

TEST_F(DrawPipelineTest, ByLayerWithoutLayerIsWhiteOrBlackButItsFillStaysWhite)
{
    TChainEntity e{{0, 0, 0}};
    EXPECT_EQ(e.GetEffectiveColor(), 0xFFFFFF);
    EXPECT_EQ(e.GetEffectiveFillColor(), 0xFFFFFF);
    LightBackground = true;
    EXPECT_EQ(e.GetEffectiveColor(), 0);
    EXPECT_EQ(e.GetEffectiveFillColor(), 0xFFFFFF);

    TLayer layer("Pipes");
    layer.color = Green;
    e.SetLayer(&layer);
    e.hatchColor = 0x123456;
    EXPECT_EQ(e.GetEffectiveColor(), Green);
    EXPECT_EQ(e.GetEffectiveFillColor(), 0x123456);
    FadePercent = 50;
    EXPECT_EQ(e.GetEffectiveColor(), 0x7FFF7F);
    e.SetLayer(nullptr);
}

TEST_F(DrawPipelineTest, FadingAndHighlightDecideTheDrawnColour)
{
    auto e = Square(2, 2, 8, 8);
    FadePercent = 50;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->PenSeen.Color, 0x00007F);
    EXPECT_EQ(Pixel(50, 20), 0x00007F); // top edge, y = 8

    e->Highlighted = true;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->PenSeen.Color, 0xFFFF80);
    EXPECT_EQ(Pixel(50, 20), 0xFFFF80);
}

TEST_F(DrawPipelineTest, SelectedEntityEndsWithTheSelectionHook)
{
    auto e = Square(2, 2, 8, 8);
    e->Selected = true;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(Context.Pen().Color, 0xFF0000);
    EXPECT_EQ(Context.Brush().Color, clWhite);
}

// ---- Pen width ----------------------------------------------------------------

struct PenWidthCase {
    const char* Name;
    bool Show;
    double PixelsPerMm;
    int32_t Lineweight;
    int32_t Expected;
};

class PenWidthTest : public testing::TestWithParam<PenWidthCase> {};

TEST_P(PenWidthTest, FollowsTheLineweightDisplay)
{
    TChainEntity e{{0, 0, 0}};
    e.lineWidth = GetParam().Lineweight;
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TCanvasRC rc(canvas);
    rc.ShowLineweights = GetParam().Show;
    rc.LineweightScale = GetParam().PixelsPerMm;
    EXPECT_EQ(e.GetPenWidth(rc), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    DrawPipeline, PenWidthTest,
    testing::Values(PenWidthCase{"DisplayOff", false, 0, 211, 1},
                    PenWidthCase{"Screen50", true, 0, 50, 2},
                    PenWidthCase{"Screen211", true, 0, 211, 9},
                    PenWidthCase{"ScreenZero", true, 0, 0, 1},
                    PenWidthCase{"ScreenDefault", true, 0, LineweightByLayer, 1},
                    PenWidthCase{"ScaledHalfMillimetre", true, 4, 50, 2},
                    PenWidthCase{"ScaledTieToEven", true, 10, 25, 2},
                    PenWidthCase{"ScaledAtLeastOne", true, 1, 5, 1}),
    [](const testing::TestParamInfo<PenWidthCase>& info) { return std::string(info.param.Name); });

TEST_F(DrawPipelineTest, LineweightWidensTheDrawnLineOnlyWhileShown)
{
    TChainEntity e{{1, 5, 0}, {9, 5, 0}};
    e.color = Red;
    e.lineWidth = 100; // 4 pixels on screen
    e.DrawAnnotative(Context, View);
    EXPECT_EQ(CountInColumn(50, 40, 60, Red), 1);

    ClearImage();
    Context.ShowLineweights = true;
    e.DrawAnnotative(Context, View);
    EXPECT_EQ(e.PenSeen.Width, 4);
    EXPECT_EQ(CountInColumn(50, 40, 60, Red), 4);
}

// ---- Annotation scales ------------------------------------------------------------

class AnnotativeDrawTest : public DrawPipelineTest {
protected:
    AnnotativeDrawTest()
    {
        Entity.TextHeight = 1;
        Entity.MakeAnnotative("1:1", 1);
        Entity.AddAnnoScale("1:2", 2);
        Entity.GetAnnoReps()->Items[1].Position = TPoint3D{5, 0, 0};
    }

    TChainEntity Entity{{1, 0, 0}};
};

TEST_F(AnnotativeDrawTest, DrawsTheRepresentationOfTheViewScale)
{
    View.AnnoScaleName = "1:2";
    Entity.DrawAnnotative(Context, View);
    EXPECT_FALSE(Entity.HiddenByScale);
    ASSERT_EQ(Entity.DrawnAt.size(), 1u);
    EXPECT_EQ(Entity.DrawnAt[0].x, 5);
    EXPECT_EQ(Entity.GetPoint(0).x, 1); // the current representation again
}

TEST_F(AnnotativeDrawTest, MissingScaleHidesUnlessAllAreVisible)
{
    View.AnnoScaleName = "1:5";
    View.AnnoAllVisible = false;
    Entity.DrawAnnotative(Context, View);
    EXPECT_TRUE(Entity.HiddenByScale);
    EXPECT_EQ(Entity.DrawCount, 0);

    View.AnnoAllVisible = true;
    Entity.DrawAnnotative(Context, View);
    EXPECT_FALSE(Entity.HiddenByScale);
    ASSERT_EQ(Entity.DrawnAt.size(), 1u);
    EXPECT_EQ(Entity.DrawnAt[0].x, 1);
}

TEST_F(AnnotativeDrawTest, WithoutScaleNameEveryEntityDraws)
{
    Entity.HiddenByScale = true;
    Entity.DrawAnnotative(Context, View);
    EXPECT_FALSE(Entity.HiddenByScale);
    EXPECT_EQ(Entity.DrawCount, 1);
}

TEST_F(AnnotativeDrawTest, LayoutSheetDrawsAtPaperSizeAndKeepsTheFactor)
{
    Entity.SelectAnnoRep(1); // factor 2: text height 2
    ASSERT_DOUBLE_EQ(Entity.TextHeight, 2);
    View.IsLayoutSheet = true;
    View.AnnoScaleName = "1:5";
    View.AnnoAllVisible = false;
    Entity.DrawAnnotative(Context, View);
    EXPECT_FALSE(Entity.HiddenByScale);
    ASSERT_EQ(Entity.HeightsDrawn.size(), 1u);
    EXPECT_DOUBLE_EQ(Entity.HeightsDrawn[0], 1);
    EXPECT_DOUBLE_EQ(Entity.GetAnnoReps()->Items[1].Scale, 2);
    EXPECT_DOUBLE_EQ(Entity.TextHeight, 2);
}

// ---- Area fills -------------------------------------------------------------------------

class FillDrawTest : public DrawPipelineTest {
protected:
    TPatternScope Patterns;
};

TEST_F(FillDrawTest, SolidFillCoversTheInsideInTheFillColour)
{
    auto e = Square(2, 2, 8, 8);
    e->hatchVisible = true;
    e->hatchColor = Green;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(Pixel(50, 50), Green);
    EXPECT_EQ(Pixel(50, 45), Green);
    EXPECT_EQ(Pixel(10, 50), 0);    // outside
    EXPECT_EQ(Pixel(50, 20), Red);  // the outline is drawn over the fill
    ASSERT_NE(e->FillCache, nullptr);
    EXPECT_TRUE(e->FillCache->Valid);
    EXPECT_EQ(e->FillCache->Key, "SOLID");
}

TEST_F(FillDrawTest, PatternFillDrawsItsLinesAndIsCachedUntilSomethingChanges)
{
    auto e = Square(2, 2, 8, 8);
    e->hatchVisible = true;
    e->hatchColor = Green;
    e->hatchPatternName = "PipeLines";
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(Pixel(50, 50), Green); // line y = 5
    EXPECT_EQ(Pixel(50, 40), Green); // line y = 6
    EXPECT_EQ(Pixel(50, 45), 0);     // between lines
    EXPECT_EQ(e->OutlineCalls, 1);

    ClearImage();
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->OutlineCalls, 1);
    EXPECT_EQ(Pixel(50, 50), Green);

    e->SetPoint(2, TPoint3D{8, 9, 0});
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->OutlineCalls, 2);

    e->hatchAngle = 90;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->OutlineCalls, 3);
    e->hatchScale = 2;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->OutlineCalls, 4);
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->OutlineCalls, 4);
}

TEST_F(FillDrawTest, UnknownPatternDrawsNoFill)
{
    auto e = Square(2, 2, 8, 8);
    e->hatchVisible = true;
    e->hatchPatternName = "NOSUCHPATTERN";
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->OutlineCalls, 0);
    EXPECT_EQ(e->DrawCount, 1);
    EXPECT_EQ(Pixel(50, 50), 0);
}

TEST_F(FillDrawTest, PatternTooFineOnScreenIsDrawnSolid)
{
    auto e = Square(2, 2, 8, 8);
    e->hatchVisible = true;
    e->hatchColor = Green;
    e->hatchPatternName = "PIPEFINE"; // 0.1 units = 1 pixel apart
    e->DrawAnnotative(Context, View);
    ASSERT_NE(e->FillCache, nullptr);
    EXPECT_EQ(e->FillCache->Key, "PIPEFINE|solid");
    EXPECT_EQ(e->FillCache->Scale, 1);
    EXPECT_EQ(CountInColumn(50, 30, 70, Green), 41);

    // Twice the view's resolution: 2 pixels apart, drawn as lines.
    Context.ViewScale = 20;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->FillCache->Key, "PIPEFINE");
}

TEST_F(FillDrawTest, TooSmallOnScreenDrawsNoFill)
{
    struct SizeCase {
        const char* Name;
        double Width;
        double Height;
        bool Filled;
    };
    for (const SizeCase& c : {SizeCase{"FivePixels", 0.5, 0.5, false}, SizeCase{"TenPixelsWide", 1.0, 0.5, true},
                              SizeCase{"TenPixelsHigh", 0.5, 1.0, true}}) {
        SCOPED_TRACE(c.Name);
        auto e = Square(2, 2, 2 + c.Width, 2 + c.Height);
        e->hatchVisible = true;
        e->DrawAnnotative(Context, View);
        EXPECT_EQ(e->OutlineCalls, c.Filled ? 1 : 0);
    }
    // Without a view scale the size is not known: always filled.
    Context.ViewScale = 0;
    auto e = Square(2, 2, 2.5, 2.5);
    e->hatchVisible = true;
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(e->OutlineCalls, 1);
}

TEST_F(FillDrawTest, FailingFillLeavesTheEntityDrawn)
{
    auto e = Square(2, 2, 8, 8);
    e->hatchVisible = true;
    e->FailOutline = true;
    EXPECT_NO_THROW(e->DrawAnnotative(Context, View));
    EXPECT_TRUE(e->FillCache == nullptr || !e->FillCache->Valid);
    EXPECT_EQ(e->DrawCount, 1);
    EXPECT_EQ(Pixel(50, 20), Red);
}

TEST_F(FillDrawTest, FillIsTranslucentOnOpenGLOnlyWhileItDraws)
{
    auto e = Square(2, 2, 8, 8);
    e->hatchVisible = true;
    e->SetHatchTransparency(100);
    TGLRC gl;
    gl.BeginFrame(glrcActive, nullptr);
    gl.ViewScale = 10;
    e->DrawAnnotative(gl, View);
    EXPECT_EQ(gl.Alpha, 255);
    const std::vector<TBatchVertex>& lines = gl.LineVertices();
    ASSERT_GT(lines.size(), 8u);
    // The outline's four segments come last, opaque; the fill before them.
    const size_t outlineStart = lines.size() - 8;
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].A, i < outlineStart ? 100 : 255) << "vertex " << i;
}

// ---- Thickness ----------------------------------------------------------------------------

TEST_F(DrawPipelineTest, ThicknessDrawsTheTopAndTheExtrudedEdgesInA3DView)
{
    TChainEntity e{{2, 0, 0}, {8, 0, 0}};
    e.color = Red;
    e.thickness = 5;
    e.RecordsPicks = true;
    // Looking from the front: screen x is world x, screen up is world z.
    View.Use3DCamera = true;
    View.Top = 8;
    View.Camera.ViewMatrix = IdentityMatrix;
    View.Camera.ViewMatrix.m[1][1] = 0;
    View.Camera.ViewMatrix.m[1][2] = 1;
    View.Camera.ViewMatrix.m[2][1] = -1;
    View.Camera.ViewMatrix.m[2][2] = 0;
    e.DrawAnnotative(Context, View);
    EXPECT_EQ(e.DrawCount, 2);
    EXPECT_EQ(Pixel(50, 80), Red); // base, z = 0
    EXPECT_EQ(Pixel(50, 30), Red); // top, z = 5
    EXPECT_EQ(Pixel(20, 55), Red); // extruded edges
    EXPECT_EQ(Pixel(80, 55), Red);
    EXPECT_EQ(Pixel(50, 55), 0);
    EXPECT_EQ(e.PickCache, nullptr); // no pick recording in a 3D view

    ClearImage();
    View.Use3DCamera = false;
    View.Top = 10;
    e.DrawAnnotative(Context, View);
    EXPECT_EQ(e.DrawCount, 3);
    EXPECT_EQ(Pixel(20, 95), 0);
}

// ---- Pick recording ----------------------------------------------------------------------------

TEST_F(DrawPipelineTest, PickCacheRecordsWhatTheEntityDrewAndFindsIt)
{
    TPatternScope patterns;
    BeginPickFrame();
    auto e = Square(2, 2, 8, 8);
    e->RecordsPicks = true;
    e->hatchVisible = true; // the fill is not recorded
    e->DrawAnnotative(Context, View);
    EXPECT_EQ(Context.PickRecorder, nullptr);
    const TDrawPickCache* cache = GetValidPickCache(e.get());
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->Owner, e.get());
    EXPECT_EQ(cache->SegmentPointCount, 8);
    EXPECT_EQ(cache->SegmentPoints[2].x, 8);
    EXPECT_EQ(cache->SegmentPoints[2].y, 2);
    EXPECT_TRUE(cache->HitTest(TPoint{50, 21}, View, 2)); // near the top edge
    EXPECT_FALSE(cache->HitTest(TPoint{50, 50}, View, 2)); // inside, away from lines

    // A new paint makes it stale until the entity is drawn again.
    BeginPickFrame();
    EXPECT_EQ(GetValidPickCache(e.get()), nullptr);
    e->DrawAnnotative(Context, View);
    ASSERT_NE(GetValidPickCache(e.get()), nullptr);
    EXPECT_EQ(e->PickCache->SegmentPointCount, 8);
}

TEST_F(DrawPipelineTest, NoPickRecordingWhilePlottingOrWhenNotAsked)
{
    auto plotted = Square(2, 2, 8, 8);
    plotted->RecordsPicks = true;
    View.Plotting = true;
    plotted->DrawAnnotative(Context, View);
    EXPECT_EQ(plotted->PickCache, nullptr);
    EXPECT_EQ(plotted->DrawCount, 1);

    View.Plotting = false;
    auto plain = Square(2, 2, 8, 8);
    plain->DrawAnnotative(Context, View);
    EXPECT_EQ(plain->PickCache, nullptr);
}

} // namespace
} // namespace ordax
