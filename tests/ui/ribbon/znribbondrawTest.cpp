#include "ui/ribbon/znribbondraw.h"

#include "ui/ribbon/znribbonimages.h"
#include "ui/zntheme.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

namespace ordax {
namespace {

constexpr TColor White = 0xFFFFFF;

// Paints on a white image and answers it.
QImage Painted(int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

TColor PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

int CountPixels(const QImage& image, const std::function<bool(TColor)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(PixelAt(image, x, y)) ? 1 : 0;
    return n;
}

int NonWhite(const QImage& image)
{
    return CountPixels(image, [](TColor c) { return c != White; });
}

TZNTheme TestTheme()
{
    TZNTheme theme("Test");
    theme.Colors.PressedBackground = 0x0000C0;
    theme.Colors.SelectedBackground = 0x00C000;
    theme.Colors.SelectedBorder = 0xC00000;
    theme.Colors.HotBackground = 0x00C0C0;
    theme.Colors.Text = 0x101010;
    theme.Colors.DisabledText = 0x808080;
    theme.Colors.QuickAccessText = 0x404040;
    return theme;
}

TEST(RibbonDraw, PrimitivesLeaveOutTheirRightAndBottomEdge)
{
    const QImage image = Painted(20, 20, [](QPainter& p) {
        SetRibbonPen(p, 0x0000FF);
        SetRibbonBrush(p, 0x00FF00);
        RibbonRectangle(p, {2, 2, 10, 10});
        RibbonLine(p, 2, 15, 10, 15);
    });
    EXPECT_EQ(PixelAt(image, 2, 2), 0x0000FF);
    EXPECT_EQ(PixelAt(image, 9, 9), 0x0000FF);
    EXPECT_EQ(PixelAt(image, 10, 9), White);
    EXPECT_EQ(PixelAt(image, 5, 5), 0x00FF00);
    EXPECT_EQ(PixelAt(image, 9, 15), 0x0000FF);
    EXPECT_EQ(PixelAt(image, 10, 15), White) << "a line leaves out its end point";
}

TEST(RibbonDraw, SmallBoxesDrawNoGlyph)
{
    for (int g = rgFile; g <= rgTheme; ++g) {
        SCOPED_TRACE(g);
        const auto glyph = static_cast<TZNRibbonGlyph>(g);
        EXPECT_EQ(NonWhite(Painted(20, 20, [&](QPainter& p) { DrawRibbonGlyph(p, {0, 0, 7, 20}, glyph, 0); })), 0);
        EXPECT_GT(NonWhite(Painted(20, 20, [&](QPainter& p) { DrawRibbonGlyph(p, {0, 0, 16, 16}, glyph, 0); })), 0);
    }
    EXPECT_EQ(NonWhite(Painted(20, 20, [](QPainter& p) { DrawRibbonGlyph(p, {0, 0, 16, 16}, rgNone, 0); })), 0);
    EXPECT_EQ(NonWhite(Painted(20, 20, [](QPainter& p) { DrawLockGlyph(p, {0, 0, 5, 16}, true); })), 0);
    EXPECT_EQ(NonWhite(Painted(20, 20, [](QPainter& p) { DrawLockGlyph(p, {0, 0, 16, 5}, false); })), 0);
    EXPECT_GT(NonWhite(Painted(20, 20, [](QPainter& p) { DrawLockGlyph(p, {0, 0, 16, 16}, false); })), 0);
}

TEST(RibbonDraw, ToggleCellsShowTheirState)
{
    const auto cell = [](TZNRibbonToggleCell which, bool on, bool frozen, bool locked) {
        return Painted(16, 16, [&](QPainter& p) { DrawToggleCell(p, which, {0, 0, 16, 16}, on, frozen, locked); });
    };
    const auto has = [](const QImage& image, TColor color) {
        return CountPixels(image, [&](TColor c) { return c == color; }) > 0;
    };
    EXPECT_TRUE(has(cell(tcOn, true, false, false), 0x28D6FF)) << "lit glass RGB(255, 214, 40)";
    EXPECT_TRUE(has(cell(tcOn, false, false, false), 0xD2BEA4)) << "unlit glass RGB(164, 190, 210)";
    EXPECT_TRUE(has(cell(tcFreeze, true, false, false), 0x20C4FF)) << "sun RGB(255, 196, 32)";
    EXPECT_TRUE(has(cell(tcFreeze, true, true, false), 0xE0A846)) << "snowflake RGB(70, 168, 224)";
    EXPECT_FALSE(has(cell(tcFreeze, true, true, false), 0x20C4FF));
    EXPECT_NE(cell(tcLock, true, false, true), cell(tcLock, true, false, false));
}

TEST(RibbonDraw, TextNeedsARectangleAndHidesMnemonicMarks)
{
    EXPECT_EQ(NonWhite(Painted(60, 20, [](QPainter& p) { DrawItemText(p, {10, 0, 10, 20}, "Text", taLeftJustify, 0, false); })), 0);
    EXPECT_EQ(NonWhite(Painted(60, 20, [](QPainter& p) { DrawItemText(p, {30, 0, 10, 20}, "Text", taLeftJustify, 0, false); })), 0);
    const QImage doubled = Painted(80, 20, [](QPainter& p) { DrawItemText(p, {0, 0, 80, 20}, "a&&b", taLeftJustify, 0, false); });
    const QImage plain = Painted(80, 20, [](QPainter& p) {
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 80, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, "a&b");
    });
    EXPECT_EQ(doubled, plain) << "two ampersands show one";
    const QImage marked = Painted(80, 20, [](QPainter& p) { DrawItemText(p, {0, 0, 80, 20}, "&File", taLeftJustify, 0, false); });
    const QImage shown = Painted(80, 20, [](QPainter& p) { DrawItemText(p, {0, 0, 80, 20}, "File", taLeftJustify, 0, false); });
    EXPECT_LE(std::abs(NonWhite(marked) - NonWhite(shown)), 10) << "only an underline may differ";
}

TEST(RibbonDraw, SwatchOfANearWhiteFillGetsAGreyBorder)
{
    const TColor border = 0x0000FF;
    const QImage white = Painted(20, 20, [&](QPainter& p) { DrawSwatch(p, {2, 2, 14, 14}, 0xFFFFFF, border); });
    EXPECT_EQ(PixelAt(white, 2, 8), 0x8A8078) << "RGB(120, 128, 138)";
    const QImage light = Painted(20, 20, [&](QPainter& p) { DrawSwatch(p, {2, 2, 14, 14}, 0xE6E7E7, border); });
    EXPECT_EQ(PixelAt(light, 2, 8), border) << "RGB(231, 231, 230) keeps the requested border";
    EXPECT_EQ(PixelAt(light, 8, 8), 0xE6E7E7);
}

struct TCellCase {
    const char* Name;
    TRect Row;
    int32_t Size;
    TRect Expected;
};

class RibbonCellSquare : public ::testing::TestWithParam<TCellCase> {};

TEST_P(RibbonCellSquare, FitsTheRow)
{
    const TRect r = CellSquare(GetParam().Row, 5, GetParam().Size);
    const TRect& e = GetParam().Expected;
    EXPECT_EQ(r.Left, e.Left);
    EXPECT_EQ(r.Top, e.Top);
    EXPECT_EQ(r.Right, e.Right);
    EXPECT_EQ(r.Bottom, e.Bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RibbonCellSquare,
    ::testing::Values(TCellCase{"TallRow", {0, 100, 50, 130}, 14, {5, 108, 19, 122}},
                      TCellCase{"LowRow", {0, 100, 50, 108}, 14, {5, 101, 11, 107}},
                      TCellCase{"TinySizeRaised", {0, 0, 50, 30}, 3, {5, 11, 13, 19}},
                      TCellCase{"FlatRowAtLeastFour", {0, 0, 50, 3}, 14, {5, 0, 9, 4}}),
    [](const ::testing::TestParamInfo<TCellCase>& info) { return std::string(info.param.Name); });

TEST(RibbonDraw, ButtonBoxesOfTheTwoLayouts)
{
    const TRect rect{0, 0, 80, 90};
    const TItemButtonBoxes large = ItemButtonBoxes(rect, false, ikDropDown, true, 32);
    EXPECT_EQ(large.Arrow.Top, 90 - 12);
    EXPECT_EQ(large.Arrow.Bottom, 90);
    EXPECT_EQ(large.Text.Top, 90 - 32);
    EXPECT_EQ(large.Text.Bottom, 90 - 12);
    const TRect row{10, 0, 110, 26};
    EXPECT_EQ(ItemButtonBoxes(row, true, ikButton, false, 16).Text.Left, 14) << "no picture: caption at L + 4";
    EXPECT_EQ(ItemButtonBoxes(row, true, ikButton, true, 16).Text.Left, 10 + 4 + 16 + 4);
    EXPECT_EQ(ItemButtonBoxes(row, true, ikDropDown, true, 16).Text.Right, 110 - 14);
    EXPECT_EQ(ItemButtonBoxes(row, true, ikButton, true, 0).Image.Right - 14, 16) << "size below 1 means 16";
}

struct TStateCase {
    const char* Name;
    int32_t State;
    TColor Fill;
    TColor Frame;
};

class RibbonButtonStates : public ::testing::TestWithParam<TStateCase> {};

TEST_P(RibbonButtonStates, FillAndFrame)
{
    const TZNTheme theme = TestTheme();
    const TStateCase& c = GetParam();
    const QImage image = Painted(60, 60, [&](QPainter& p) {
        DrawItemButton(p, theme, {0, 0, 60, 60}, "", false, rgNone, ikButton, c.State, nullptr, -1, 32, 0);
    });
    EXPECT_EQ(PixelAt(image, 3, 3), c.Fill);
    EXPECT_EQ(PixelAt(image, 1, 30), c.Frame);
    EXPECT_EQ(PixelAt(image, 0, 30), White) << "shrunk by one pixel";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RibbonButtonStates,
    ::testing::Values(TStateCase{"Rest", 0, White, White},
                      TStateCase{"Disabled", bfDisabled | bfHot | bfPressed, White, White},
                      TStateCase{"Pressed", bfPressed, 0x0000C0, 0xC00000},
                      TStateCase{"CheckedHot", bfChecked | bfHot, 0x0000C0, 0xC00000},
                      TStateCase{"Checked", bfChecked, 0x00C000, 0xC00000},
                      TStateCase{"Hot", bfHot, 0x00C0C0, 0x00C0C0}),
    [](const ::testing::TestParamInfo<TStateCase>& info) { return std::string(info.param.Name); });

TEST(RibbonDraw, ButtonDrawsTheImageOnlyForAnIndexInTheList)
{
    const TZNTheme theme = TestTheme();
    TZNImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(QIcon(red));
    const auto paint = [&](int32_t index) {
        return Painted(40, 30, [&](QPainter& p) {
            DrawItemButton(p, theme, {0, 0, 40, 30}, "", true, rgTheme, ikButton, 0, &images, index, 16, 0);
        });
    };
    const auto isRed = [](TColor c) { return c == 0x0000FF; };
    EXPECT_EQ(CountPixels(paint(0), isRed), 16 * 16);
    const QImage glyph = paint(1);
    EXPECT_EQ(CountPixels(glyph, isRed), 0);
    EXPECT_GT(CountPixels(glyph, [](TColor c) { return c == 0x101010; }), 0) << "the glyph in the text colour";
}

TEST(RibbonDraw, QuickAccessTextAtRest)
{
    const TZNTheme theme = TestTheme();
    const auto paint = [&](int32_t state) {
        return Painted(40, 30, [&](QPainter& p) {
            DrawItemButton(p, theme, {0, 0, 40, 30}, "", true, rgCut, ikButton, state, nullptr, -1, 16, 0);
        });
    };
    const auto count = [](const QImage& image, TColor color) {
        return CountPixels(image, [&](TColor c) { return c == color; });
    };
    EXPECT_GT(count(paint(bfQuickAccess), 0x404040), 0);
    EXPECT_EQ(count(paint(bfQuickAccess | bfHot), 0x404040), 0);
    EXPECT_GT(count(paint(bfDisabled), 0x808080), 0);
}

TEST(RibbonDraw, DropArrowIsAFilledTriangle)
{
    const QImage image = Painted(20, 20, [](QPainter& p) { DrawDropArrow(p, {0, 0, 20, 20}, 0x0000FF); });
    EXPECT_EQ(PixelAt(image, 10, 10), 0x0000FF);
    EXPECT_EQ(PixelAt(image, 10, 14), White);
}

TEST(RibbonDraw, ItemTitleFallsBackToTheHint)
{
    TZNRibbonItems items(nullptr);
    TZNRibbonItem* item = items.Add();
    item->SetHint(" hint ");
    EXPECT_EQ(ItemTitle(item), " hint ");
    item->SetCaption("Caption");
    EXPECT_EQ(ItemTitle(item), "Caption");
    EXPECT_EQ(ItemTitle(nullptr), "");
}

TEST(RibbonDraw, WorkAreaOfTheNearestScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    for (const QPoint point : {area.center(), QPoint(-100000, -100000), QPoint(100000, 5)}) {
        SCOPED_TRACE(point.x());
        const TRect r = WorkAreaAt(point);
        EXPECT_EQ(r.Left, area.left());
        EXPECT_EQ(r.Top, area.top());
        EXPECT_EQ(r.Right, area.left() + area.width());
        EXPECT_EQ(r.Bottom, area.top() + area.height());
    }
}

} // namespace
} // namespace ordax
