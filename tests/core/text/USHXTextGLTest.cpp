#include "core/text/USHXText.h"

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

using test::GreenAt;
using test::RedAt;
using test::TGLTestSurface;
using test::TShxServicesScope;

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr int32_t Lit = 60;

std::set<int32_t> RedColumns(const QImage& image)
{
    std::set<int32_t> columns;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (RedAt(image, x, y) > Lit)
                columns.insert(x);
    return columns;
}

std::set<int32_t> RedRows(const QImage& image)
{
    std::set<int32_t> rows;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (RedAt(image, x, y) > Lit)
                rows.insert(y);
    return rows;
}

// Integer coordinates are pixel corners: a stroke at x lights column x - 1
// or x. Every expected column shows ink there, and no ink is further away.
void ExpectInkAt(const std::set<int32_t>& ink, const std::set<int32_t>& expected)
{
    for (const int32_t c : expected)
        EXPECT_TRUE(ink.count(c) || ink.count(c - 1)) << "no ink at " << c;
    for (const int32_t c : ink)
        EXPECT_TRUE(expected.count(c) || expected.count(c + 1)) << "stray ink at " << c;
}

class SHXTextGL : public testing::Test {
protected:
    static void SetUpTestSuite() { FServices = std::make_unique<TShxServicesScope>(); }
    static void TearDownTestSuite() { FServices.reset(); }

    void SetUp() override
    {
        if (!Surface.Unavailable().empty())
            GTEST_SKIP() << Surface.Unavailable();
        Font = ShxFontCache()->GetFont("txt.shx");
        ASSERT_NE(Font, nullptr) << "the shipped txt.shx is missing";
        Rc.BeginFrame(glrcActive, nullptr);
    }

    QImage Frame()
    {
        Rc.EndFrame();
        return Surface.Grab();
    }

    TGLTestSurface Surface{120, 80};
    TGLRC Rc;
    const TSHXFont* Font = nullptr;
    static inline std::unique_ptr<TShxServicesScope> FServices;
};

TEST_F(SHXTextGL, StrokesLandWhereTheGlyphsAre)
{
    // A pending green line is drawn before the text.
    Rc.Pen().Color = Green;
    Rc.MoveTo(0, 70);
    Rc.LineTo(100, 70);
    // "IL": the I's bar at x 13, the L's bar at 19 and its foot to 32,
    // from the base line at y 40 up to 16.
    DrawShxText(Rc, 10, 40, "IL", Font, 24, 0, Red, 1, 0, false, false);
    EXPECT_TRUE(Rc.LineVertices().empty());
    const QImage frame = Frame();
    std::set<int32_t> expected = {13};
    for (int32_t x = 19; x <= 32; ++x)
        expected.insert(x);
    ExpectInkAt(RedColumns(frame), expected);
    std::set<int32_t> rows;
    for (int32_t y = 16; y <= 40; ++y)
        rows.insert(y);
    ExpectInkAt(RedRows(frame), rows);
    EXPECT_GT(GreenAt(frame, 50, 70) + GreenAt(frame, 50, 69), Lit);
}

TEST_F(SHXTextGL, MirroringFlipsAboutTheInsertionPoint)
{
    // Mirrored in x the I's bar lies 3 pixels left of x 60; mirrored in y
    // it hangs from the base line down to 64.
    DrawShxText(Rc, 60, 40, "I", Font, 24, 0, Red, 1, 0, true, true);
    const QImage frame = Frame();
    ExpectInkAt(RedColumns(frame), {57});
    const std::set<int32_t> rows = RedRows(frame);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(*rows.begin(), 39);
    EXPECT_LE(*rows.rbegin(), 64);
    EXPECT_GE(*rows.rbegin(), 62);
}

TEST_F(SHXTextGL, SuspendedFramesAndTinyTextDrawNothing)
{
    DrawShxText(Rc, 10, 40, "IL", Font, 0.5, 0, Red, 1, 0, false, false);
    DrawShxText(Rc, 10, 40, "IL", nullptr, 24, 0, Red, 1, 0, false, false);
    Rc.EndFrame();
    Rc.BeginFrame(glrcSuspended, nullptr);
    DrawShxText(Rc, 10, 40, "IL", Font, 24, 0, Red, 1, 0, false, false);
    Rc.BeginFrame(glrcActive, nullptr);
    EXPECT_TRUE(RedColumns(Frame()).empty());
}

} // namespace
} // namespace ordax
