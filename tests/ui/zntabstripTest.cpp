// The owner-drawn tab row: tab geometry, close buttons, and what a press on
// a tab does to the pages.

#include "ui/zntabstrip.h"

#include "ui/zntheme.h"

#include "ui/znpagecontrol.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

class TabStrip : public ::testing::Test {
protected:
    TabStrip()
    {
        strip.SetPageControl(&pages);
        strip.resize(800, 26);
        for (const char* caption : {"Model", "Layout1", "Layout2"})
            pages.addTab(new QWidget, caption);
    }
    int32_t TextWidth(const char* text) const { return QFontMetrics(strip.font()).horizontalAdvance(text); }

    TZNPageControl pages;
    TZNTabStrip strip;
};

TEST(TabStripText, AmpersandsAreAccelerators)
{
    EXPECT_EQ(StripAccelerators("R&&D"), "R&D");
    EXPECT_EQ(StripAccelerators("&File"), "File");
    EXPECT_EQ(StripAccelerators("a&"), "a");
}

TEST(TabStripScale, RoundsLikeMulDiv)
{
    EXPECT_EQ(ScaleDesignPixels(26, 96), 26);
    EXPECT_EQ(ScaleDesignPixels(3, 144), 5) << "4.5 rounds away from zero";
    EXPECT_EQ(ScaleDesignPixels(14, 120), 18) << "17.5";
    EXPECT_EQ(ScaleDesignPixels(10, 30), 10) << "a density of 48 or less counts as 96";
}

TEST_F(TabStrip, HiddenTabTakesNoRoomAndShortCaptionsGetTheLeastWidth)
{
    const QRect first = strip.GetTabRect(0);
    EXPECT_EQ(first.left(), strip.Scale(4));
    EXPECT_EQ(first.width(), std::max(TextWidth("Model") + 2 * strip.Scale(14), strip.Scale(64)));
    const QRect third = strip.GetTabRect(2);
    pages.setTabVisible(1, false);
    EXPECT_TRUE(strip.GetTabRect(1).isEmpty());
    EXPECT_EQ(strip.GetTabRect(2).left(), first.left() + first.width() + strip.Scale(2)) << "closes up";
    EXPECT_LT(strip.GetTabRect(2).left(), third.left());
    pages.setTabText(0, "A");
    EXPECT_EQ(strip.GetTabRect(0).width(), strip.Scale(64));
    EXPECT_TRUE(strip.GetTabRect(3).isEmpty());
    EXPECT_TRUE(strip.GetTabRect(-1).isEmpty());
}

TEST_F(TabStrip, BottomStripHangsTabsFromItsTopEdge)
{
    strip.SetPosition(tpBottom);
    const QRect tab = strip.GetTabRect(0);
    EXPECT_EQ(tab.top(), 0);
    EXPECT_EQ(tab.bottom() + 1, strip.height() - strip.Scale(3));
    strip.SetPosition(tpTop);
    EXPECT_EQ(strip.GetTabRect(0).top(), strip.Scale(3));
}

TEST_F(TabStrip, CloseButtonsNeedTheOptionAndAHandler)
{
    pages.ShowCloseButtons = true;
    const int32_t plain = strip.GetTabRect(0).width();
    EXPECT_FALSE(strip.HasCloseButton(0)) << "no handler";
    pages.OnCloseTabClicked = [](QWidget*) {};
    EXPECT_TRUE(strip.HasCloseButton(0));
    EXPECT_EQ(strip.GetTabRect(0).width(), std::max(TextWidth("Model") + 2 * strip.Scale(14) + strip.Scale(16), strip.Scale(64)));
    EXPECT_GE(strip.GetTabRect(0).width(), plain);
    const QRect close = strip.GetCloseRect(QRect(0, 0, 100, 26));
    EXPECT_EQ(close.width(), 14);
    EXPECT_EQ(close.height(), 12);
    EXPECT_EQ(close.right() + 1, 100 - 7) << "ends 7 pixels before the tab's right edge";
}

TEST_F(TabStrip, LeftPressSwitchesPagesAndTellsTheOwner)
{
    int changes = 0;
    pages.OnChange = [&] { ++changes; };
    std::vector<int32_t> reported;
    strip.OnTabMouseDown = [&](TZNTabStrip&, Qt::MouseButton, Qt::KeyboardModifiers, int32_t index) {
        reported.push_back(index);
    };
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.GetTabRect(2).center());
    EXPECT_EQ(pages.currentIndex(), 2);
    EXPECT_EQ(changes, 1);
    QTest::mouseClick(&strip, Qt::RightButton, {}, strip.GetTabRect(1).center());
    EXPECT_EQ(pages.currentIndex(), 2) << "a right press switches nothing";
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(790, 13));
    EXPECT_EQ(reported, (std::vector<int32_t>{2, 1, -1}));
}

TEST_F(TabStrip, CloseButtonCallsTheHandlerAndClosesNothingItself)
{
    pages.ShowCloseButtons = true;
    QWidget* asked = nullptr;
    pages.OnCloseTabClicked = [&](QWidget* page) { asked = page; };
    pages.setCurrentIndex(1);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.GetCloseRect(strip.GetTabRect(1)).center());
    EXPECT_EQ(asked, pages.widget(1));
    EXPECT_EQ(pages.count(), 3);
}

TEST_F(TabStrip, FingerprintFollowsCaptionsAndTheActivePage)
{
    const std::string before = strip.Fingerprint();
    EXPECT_EQ(before, std::string("0\x01Model\x01Layout1\x01Layout2"));
    pages.setTabText(1, "Sheet");
    EXPECT_NE(strip.Fingerprint(), before);
    strip.SetPageControl(nullptr);
    EXPECT_EQ(strip.TabAtPos(QPoint(10, 10)), -1);
}

TEST_F(TabStrip, FreedPageControlUnbindsTheStrip)
{
    auto other = std::make_unique<TZNPageControl>();
    other->addTab(new QWidget, "One");
    strip.SetPageControl(other.get());
    other.reset();
    EXPECT_EQ(strip.PageControl(), nullptr);
    EXPECT_TRUE(strip.GetTabRect(0).isEmpty());
}

} // namespace
} // namespace ordax
