#include "entities/basic/UCADText.h"

#include "core/model/UCADTextStyle.h"
#include "core/render/UGLRenderContext.h"
#include "core/text/USHXFont.h"
#include "support/GLTestSurface.h"
#include "support/ShxServicesScope.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ordax {
namespace {

using test::RedAt;

constexpr TColor Red = 0x0000FF;
constexpr int32_t Lit = 60;

std::set<int32_t> RedLines(const QImage& image, bool columns)
{
    std::set<int32_t> found;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (RedAt(image, x, y) > Lit)
                found.insert(columns ? x : y);
    return found;
}

// Integer coordinates are pixel corners: a stroke at x lights x - 1 or x.
void ExpectInkAt(const std::set<int32_t>& ink, const std::set<int32_t>& expected)
{
    for (const int32_t c : expected)
        EXPECT_TRUE(ink.count(c) || ink.count(c - 1)) << "no ink at " << c;
    for (const int32_t c : ink)
        EXPECT_TRUE(expected.count(c) || expected.count(c + 1)) << "stray ink at " << c;
}

std::set<int32_t> Span(int32_t from, int32_t to, std::set<int32_t> more = {})
{
    for (int32_t i = from; i <= to; ++i)
        more.insert(i);
    return more;
}

// Text in an SHX style, drawn as strokes into the OpenGL view. The view maps
// world (x, y) to the pixel (x, 80 - y). txt.shx at 24 pixels: capitals 24
// high; "I" advances 6 with its bar at 3, "L" advances 19 with its bar at 3
// and its foot 13 long.
class TextSHXGL : public testing::Test {
protected:
    static void SetUpTestSuite() { FServices = std::make_unique<test::TShxServicesScope>(); }
    static void TearDownTestSuite() { FServices.reset(); }

    void SetUp() override
    {
        if (!Surface.Unavailable().empty())
            GTEST_SKIP() << Surface.Unavailable();
        ASSERT_NE(ShxFontCache()->GetFont("txt.shx"), nullptr) << "the shipped txt.shx is missing";
        auto style = std::make_unique<TCADTextStyle>();
        style->name = "Standard";
        style->fontName = "txt.shx";
        style->isSHX = true;
        Styles.Add(std::move(style));
        View.Right = 120;
        View.Top = 80;
        View.TextStyleLibrary = &Styles;
        Rc.BeginFrame(glrcActive, nullptr);
    }

    QImage Draw(TCADText& text)
    {
        text.color = Red;
        text.height = 24;
        text.Draw(Rc, View);
        Rc.EndFrame();
        return Surface.Grab();
    }

    test::TGLTestSurface Surface{120, 80};
    TGLRC Rc;
    TCADTextStyleLibrary Styles;
    TViewportParams View;
    static inline std::unique_ptr<test::TShxServicesScope> FServices;
};

TEST_F(TextSHXGL, RightTopHangsLeftAndDownFromTheAlignmentPoint)
{
    // "IL" is 25 pixels long: it starts at 60 - 25 = 35, base line 24 below.
    TCADText text(nullptr, {0, 0, 0}, "IL");
    text.hAlign = thaRight;
    text.vAlign = tvaTop;
    text.AlignPt = {60, 40, 0};
    const QImage frame = Draw(text);
    ExpectInkAt(RedLines(frame, true), Span(44, 57, {38}));
    ExpectInkAt(RedLines(frame, false), Span(40, 64));
    EXPECT_NEAR(text.measuredWidth, 25, 1e-9);
}

TEST_F(TextSHXGL, WidthFactorStretchesFromTheInsertionPoint)
{
    TCADText text(nullptr, {10, 40, 0}, "IL");
    text.widthFactor = 2;
    const QImage frame = Draw(text);
    ExpectInkAt(RedLines(frame, true), Span(28, 54, {16}));
    ExpectInkAt(RedLines(frame, false), Span(16, 40));
}

TEST_F(TextSHXGL, TurnedTextRunsUpTheScreen)
{
    // From (40, 70) upwards, the letters' tops to the left.
    TCADText text(nullptr, {40, 10, 0}, "IL");
    text.rotation = 90;
    const QImage frame = Draw(text);
    ExpectInkAt(RedLines(frame, false), Span(48, 61, {67}));
    ExpectInkAt(RedLines(frame, true), Span(16, 40));
}

} // namespace
} // namespace ordax
