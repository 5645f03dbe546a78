#include "RibbonTestSupport.h"

#include "ui/ribbon/znribbondraw.h"
#include "ui/zntheme.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

namespace ordax {
namespace {

TColor PixelAt(const QImage& image, int32_t x, int32_t y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

int32_t CountIn(const QImage& image, const TRect& r, const std::function<bool(TColor)>& test)
{
    int32_t n = 0;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
        for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
            n += test(PixelAt(image, x, y)) ? 1 : 0;
    return n;
}

// A ribbon as the main window fills it: large and small buttons, a split
// button, field items, a disabled group, a dialog launcher and a second tab.
class RibbonPaint : public ::testing::Test {
protected:
    RibbonPaint()
    {
        Ribbon->SetThemeName("Corporate Light");
        Ribbon->SetTextMeasurer(nullptr);
        Ribbon->BeginUpdate();
        TZNRibbonTab* home = Ribbon->Tabs().Add();
        home->SetCaption("Home");
        Ribbon->Tabs().Add()->SetCaption("Annotate");
        TZNRibbonGroup* draw = home->Groups().Add();
        draw->SetCaption("Draw");
        AddItem(draw, "Line", isLarge)->SetGlyph(rgFile);
        AddItem(draw, "Polyline", isLarge)->SetKind(ikSplit);
        AddItem(draw, "Circle", isSmall)->SetGlyph(rgTheme);
        AddItem(draw, "Arc", isSmall, tbBeginsRow)->SetGlyph(rgUndo);
        AddItem(draw, "", isSmall)->SetKind(ikSeparator);
        AddItem(draw, "Bold", isSmall)->SetGlyph(rgBold);
        TZNRibbonGroup* layers = home->Groups().Add();
        layers->SetCaption("Layers");
        layers->SetShowDialogButton(true);
        TZNRibbonItem* layer = AddItem(layers, "Layer", isSmall);
        layer->SetKind(ikSwatch);
        layer->SetShowToggleCells(true);
        layer->AddSwatch("Walls", 0x0000FF, nullptr);
        TZNRibbonItem* scale = AddItem(layers, "Scale", isSmall, tbBeginsRow);
        scale->SetKind(ikNumber);
        scale->SetValue(250);
        TZNRibbonItem* snap = AddItem(layers, "Snap", isSmall, tbBeginsRow);
        snap->SetKind(ikCheckBox);
        snap->SetChecked(true);
        TZNRibbonGroup* clipboard = home->Groups().Add();
        clipboard->SetCaption("Clipboard");
        clipboard->SetEnabled(false);
        AddItem(clipboard, "Cut", isSmall)->SetGlyph(rgCut);
        Ribbon->EndUpdate();
        Theme = *TZNThemeService::FindTheme("Corporate Light");
    }

    QImage Grab()
    {
        Ribbon->EnsureLayout();
        return Ribbon->grab().toImage();
    }

    std::unique_ptr<TZNRibbon> Ribbon = NewTestRibbon(900);
    TZNTheme Theme{""};
};

TEST_F(RibbonPaint, ActiveTabIsMarkedAndOthersSitOnTheHeader)
{
    const QImage image = Grab();
    const TZNRibbonHitRect* active = nullptr;
    const TZNRibbonHitRect* other = nullptr;
    for (const TZNRibbonHitRect& hit : Ribbon->HitRects())
        if (hit.Kind == hkTab)
            (hit.TabIndex == 0 ? active : other) = &hit;
    ASSERT_TRUE(active && other);
    const TZNThemeColors& c = Theme.Colors;
    EXPECT_EQ(PixelAt(image, active->Rect.Left + 2, active->Rect.Top + 2), c.ActiveTabBackground);
    EXPECT_EQ(PixelAt(image, active->Rect.Left + 12, active->Rect.Bottom - 1), c.ActiveTabMarker);
    EXPECT_EQ(PixelAt(image, active->Rect.Left + 12, active->Rect.Bottom - 4), c.ActiveTabBackground);
    EXPECT_EQ(PixelAt(image, active->Rect.Left + 5, active->Rect.Bottom - 1), c.ActiveTabBackground)
        << "the bar leaves 10 pixels at each end";
    EXPECT_EQ(CountIn(image, {other->Rect.Left, other->Rect.Bottom - 3, other->Rect.Right, other->Rect.Bottom},
                      [&](TColor p) { return p == c.ActiveTabMarker; }),
              0);
    EXPECT_EQ(PixelAt(image, 1, Ribbon->QuickAccessRect().Bottom - 1), c.Separator);
    EXPECT_EQ(PixelAt(image, 1, image.height() - 1), c.Border);
}

TEST_F(RibbonPaint, SeparatorsBetweenGroupsButNotAfterTheLast)
{
    const QImage image = Grab();
    const auto& layouts = Ribbon->GroupLayouts();
    ASSERT_EQ(layouts.size(), 3u);
    const TColor separator = Theme.Colors.Separator;
    for (size_t k = 0; k < layouts.size(); ++k) {
        SCOPED_TRACE(k);
        const int32_t x = layouts[k].Bounds.Right;
        const int32_t y = layouts[k].BodyRect.Top + 20;
        EXPECT_EQ(PixelAt(image, x, y) == separator, k + 1 < layouts.size());
        EXPECT_NE(PixelAt(image, x, layouts[k].BodyRect.Top + 5), separator) << "the line starts 12 pixels down";
    }
    const TZNRibbonHitRect* line = FindHit(*Ribbon, hkSeparator, 0, 4);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(PixelAt(image, (line->Rect.Left + line->Rect.Right) / 2, line->Rect.Top + 30), separator);
}

TEST_F(RibbonPaint, DisabledGroupDrawsInTheDisabledColour)
{
    const QImage image = Grab();
    const TZNRibbonHitRect* cut = FindHit(*Ribbon, hkItem, 2, 0);
    ASSERT_NE(cut, nullptr);
    const TZNThemeColors& c = Theme.Colors;
    EXPECT_GT(CountIn(image, cut->Rect, [&](TColor p) { return p == c.DisabledText; }), 10);
    EXPECT_EQ(CountIn(image, cut->Rect, [&](TColor p) { return p == c.Text; }), 0);
    const TZNRibbonHitRect* circle = FindHit(*Ribbon, hkItem, 0, 2);
    ASSERT_NE(circle, nullptr);
    EXPECT_GT(CountIn(image, circle->Rect, [&](TColor p) { return p == c.Text; }), 10);
}

TEST_F(RibbonPaint, FieldItemsShowTheirState)
{
    const QImage image = Grab();
    const TZNThemeColors& c = Theme.Colors;
    const TZNRibbonHitRect* snap = FindHit(*Ribbon, hkItem, 1, 2);
    ASSERT_NE(snap, nullptr);
    EXPECT_GT(CountIn(image, snap->Rect, [&](TColor p) { return p == c.Accent; }), 10) << "the check mark";
    const TZNRibbonHitRect* layer = FindHit(*Ribbon, hkItem, 1, 0);
    ASSERT_NE(layer, nullptr);
    const TRect square = Ribbon->SwatchRect(Ribbon->Tabs()[0]->Groups()[1]->Items()[0], layer->Rect);
    EXPECT_EQ(PixelAt(image, (square.Left + square.Right) / 2, (square.Top + square.Bottom) / 2), 0x0000FF);
    EXPECT_GT(CountIn(image, layer->Rect, [](TColor p) { return p == 0x28D6FF; }), 0) << "the lit bulb";
}

TEST_F(RibbonPaint, DarkThemePaintsItsPanel)
{
    Ribbon->SetThemeName("Brevik Gray");
    const QImage image = Grab();
    const TZNTheme& gray = *TZNThemeService::FindTheme("Brevik Gray");
    EXPECT_TRUE(Ribbon->IsDarkBackground());
    const TZNRibbonGroupLayout& last = Ribbon->GroupLayouts().back();
    EXPECT_EQ(PixelAt(image, last.Bounds.Right + 5, last.BodyRect.Top + 5), gray.Colors.PanelBackground);
}

// One field item painted alone, without a control (sizes unscaled): a row
// 200 wide and 26 high whose field starts after the caption.
struct TFieldCase {
    const char* Name;
    std::function<void(TZNRibbonItem&)> Setup;
    int32_t Flags;
    bool InkInButtons; // the 16-pixel strip at the field's right end
    bool InkInValue;   // the field left of that strip
};

class RibbonFieldItem : public ::testing::TestWithParam<TFieldCase> {};

TEST_P(RibbonFieldItem, DrawsWhatTheItemHolds)
{
    const TFieldCase& c = GetParam();
    TZNRibbonItems items(nullptr);
    TZNRibbonItem& item = *items.Add();
    c.Setup(item);
    const TZNTheme& theme = *TZNThemeService::FindTheme("Corporate Light");
    QImage image(200, 26, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintFieldItem(painter, theme, nullptr, {0, 0, 200, 26}, &item, c.Flags);
    }
    const TColor ink = c.Flags & bfDisabled ? theme.Colors.DisabledText : theme.Colors.Text;
    const auto isInk = [&](TColor p) { return p == ink; };
    // The field has no caption: it runs from 0 to 199, inside its frame.
    EXPECT_EQ(CountIn(image, {199 - 16 + 1, 2, 198, 24}, isInk) > 0, c.InkInButtons);
    EXPECT_EQ(CountIn(image, {2, 2, 199 - 16, 24}, [&](TColor p) { return p != theme.Colors.Background && p != 0xFFFFFF && p != theme.Colors.PanelBackground; }) > 0,
              c.InkInValue);
    const TColor fill = c.Flags & bfDisabled ? theme.Colors.PanelBackground : theme.Colors.Background;
    EXPECT_EQ(PixelAt(image, 2, 2), fill);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RibbonFieldItem,
    ::testing::Values(
        TFieldCase{"NumberWithSteps", [](TZNRibbonItem& i) { i.SetKind(ikNumber); }, 0, true, false},
        TFieldCase{"NumberWithoutSteps", [](TZNRibbonItem& i) { i.SetKind(ikNumber); i.SetIncrement(0); }, 0, false, false},
        TFieldCase{"ComboShowsItsText", [](TZNRibbonItem& i) { i.SetKind(ikCombo); i.SetText("Standard"); }, 0, true, true},
        TFieldCase{"EmptyCombo", [](TZNRibbonItem& i) { i.SetKind(ikCombo); }, 0, true, false},
        TFieldCase{"EditWithoutList", [](TZNRibbonItem& i) { i.SetKind(ikEdit); i.SetText("typed"); }, 0, false, false},
        TFieldCase{"EditWithList", [](TZNRibbonItem& i) { i.SetKind(ikEdit); i.SetItems({"a"}); }, 0, true, false},
        TFieldCase{"DisabledCombo", [](TZNRibbonItem& i) { i.SetKind(ikCombo); i.SetText("Standard"); }, bfDisabled, true, true}),
    [](const ::testing::TestParamInfo<TFieldCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
