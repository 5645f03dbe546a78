#include "core/text/USHXText.h"

#include "core/render/UCADRenderContext.h"
#include "core/text/UMTextLayout.h"
#include "core/text/USHXParser.h"
#include "support/RecordingContext.h"
#include "support/SHXTestFiles.h"
#include "support/ShxServicesScope.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace ordax;
using ordax::test::Seg;
using ordax::test::TRecordedSegment;
using ordax::test::TRecordingContext;
using ordax::test::TShxServicesScope;

namespace {

using TSegments = std::vector<TRecordedSegment>;

class SHXText : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FServices = std::make_unique<TShxServicesScope>();
        FFont = ShxFontCache()->GetFont("txt.shx");
    }
    static void TearDownTestSuite()
    {
        FFont = nullptr;
        FServices.reset();
    }
    void SetUp() override { ASSERT_NE(FFont, nullptr) << "the shipped txt.shx is missing"; }

    static inline std::unique_ptr<TShxServicesScope> FServices;
    static inline const TSHXFont* FFont = nullptr;
};

// The shipped font has an ascent of 24: at height 24 its advances are pixels.
// I: a bar at x 3, advance 6. L: a bar at x 3 and a foot from 3 to 16,
// advance 19. H: advance 22. "-": a stroke at height 10 from 3 to 15.

TEST_F(SHXText, WidthIsTheRoundedAdvance)
{
    EXPECT_EQ(ShxTextWidth(FFont, "HI", 24, 1), 28);
    EXPECT_EQ(ShxTextWidth(FFont, "HI", 24, 0.5), 14);
    EXPECT_EQ(ShxTextWidth(FFont, "IL", 12, 1), 12); // 12.5, ties to even
    EXPECT_EQ(ShxTextWidth(FFont, "", 24, 1), 0);
    EXPECT_EQ(ShxTextWidth(FFont, "HI", 0.9, 1), 0);
    EXPECT_EQ(ShxTextWidth(nullptr, "HI", 24, 1), 0);
}

TEST_F(SHXText, PatternTextStrokesFollowTheGlyphs)
{
    struct Case {
        const char* Name;
        const char* Text;
        double X;
        double Y;
        double Height;
        double Rotation;
        double WidthFactor;
        double Oblique;
        TSegments Strokes;
    };
    const std::vector<Case> cases = {
        {"Plain", "IL", 10, 40, 24, 0, 1, 0, {Seg(13, 40, 13, 16), Seg(19, 16, 19, 40), Seg(19, 40, 32, 40)}},
        // Reading upwards: the base line runs up the screen.
        {"Rotated90", "I", 50, 50, 24, 90, 1, 0, {Seg(50, 47, 26, 47)}},
        {"WidthFactor", "-", 0, 50, 24, 0, 2, 0, {Seg(6, 40, 30, 40)}},
        // Slanted by 45 degrees: x grows by the height above the base line.
        {"Oblique", "-", 0, 50, 24, 0, 2, 45, {Seg(16, 40, 40, 40)}},
        {"ObliqueBar", "I", 0, 50, 24, 0, 1, 45, {Seg(3, 50, 27, 26)}},
        // Half size: the bar at x 1.5, which rounds to 2.
        {"HalfHeight", "I", 0, 20, 12, 0, 1, 0, {Seg(2, 20, 2, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingContext ctx;
        DrawPatternShxText(ctx, *FFont, c.Text, c.X, c.Y, c.Height, c.Rotation, c.WidthFactor, c.Oblique);
        EXPECT_EQ(ctx.Segments, c.Strokes);
    }
}

TEST_F(SHXText, CharactersWithoutMetricsDoNotMoveThePen)
{
    using namespace ordax::test;
    // "I" is a bar 4 units high ending 2 units to the right; "?" has no shape.
    auto file = std::make_unique<TSHXFile>();
    file->LoadFromBytes(SHXShapeFile({{'I', "", {4 << 4 | 4, 2, 4 << 4 | 12, 2 << 4, 0}}}));
    const TSHXFont font(std::move(file), "BARS");
    ASSERT_DOUBLE_EQ(font.Ascent(), 4);
    TRecordingContext ctx;
    DrawPatternShxText(ctx, font, "I?I", 0, 10, 4, 0, 1, 0);
    EXPECT_EQ(ctx.Segments, (TSegments{Seg(0, 10, 0, 6), Seg(2, 10, 2, 6)}));
}

TEST_F(SHXText, LaidOutTextInksOnlyWhereItsRunsAre)
{
    // "HI IL" at 24 pixels: runs "HI " (42) and "IL" (25) from x 10.
    TRecordingContext measure;
    TMTextRun run;
    run.Text = "HI IL";
    run.FontName = "txt.shx";
    run.Height = 24;
    run.WidthFactor = 1;
    run.Tracking = 1;
    const TMTextLayoutLineArray lines = LayoutRuns({run}, measure, 0, 1.0, "txt.shx", false, false, 24, 0);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].RunCount, 2);
    EXPECT_EQ(lines[0].Runs[0].Width, 42);
    EXPECT_EQ(lines[0].Runs[1].Width, 25);

    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TCanvasRC ctx(canvas);
        ctx.Pen().Color = clBlack;
        int32_t x = 10;
        for (const TMTextLayoutRun& layoutRun : lines[0].Runs) {
            DrawPatternShxText(ctx, *FFont, layoutRun.Text, x, 40, layoutRun.Height, 0, 1, 0);
            x += layoutRun.Width;
        }
    }
    // H: bars at 13 and 29 with the cross-bar between; I at 35; second
    // word from 52: I at 55, L's bar at 61 and its foot to 74.
    std::set<int32_t> expectedColumns = {35, 55};
    for (int32_t x = 13; x <= 29; ++x)
        expectedColumns.insert(x);
    for (int32_t x = 61; x <= 74; ++x)
        expectedColumns.insert(x);
    std::set<int32_t> columns;
    std::set<int32_t> rows;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
                columns.insert(x);
                rows.insert(y);
            }
    EXPECT_EQ(columns, expectedColumns);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), 16);
    EXPECT_EQ(*rows.rbegin(), 40);
}

TEST_F(SHXText, OnlyTheOpenGLContextDrawsShxTextDirectly)
{
    TRecordingContext plain;
    DrawShxText(plain, 10, 40, "IL", FFont, 24, 0, clBlack, 1, 0, false, false);
    // A context that claims OpenGL but is not the OpenGL view's.
    TRecordingContext claiming;
    claiming.OpenGL = true;
    DrawShxText(claiming, 10, 40, "IL", FFont, 24, 0, clBlack, 1, 0, false, false);
    EXPECT_TRUE(plain.Steps.empty());
    EXPECT_TRUE(claiming.Steps.empty());

    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TCanvasRC ctx(canvas);
        DrawShxText(ctx, 10, 40, "IL", FFont, 24, 0, clBlack, 1, 0, false, false);
    }
    QImage blank(60, 60, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(image, blank);
}

} // namespace
