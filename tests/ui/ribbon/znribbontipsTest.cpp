#include "RibbonPopupTestSupport.h"

#include "ui/ribbon/znribbondraw.h"
#include "ui/ribbon/znribbonimages.h"
#include "ui/ribbon/znribbonmenu.h"
#include "ui/ribbon/znribbonpopupview.h"
#include "ui/ribbon/znribbontips.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace ordax {
namespace {

class RibbonTips : public RibbonPopupFixture {
protected:
    RibbonTips()
    {
        Ribbon->Tabs().Add()->SetCaption("Home");
        Group = Ribbon->Tabs()[0]->Groups().Add();
        Group->SetCaption("Draw");
        Line = AddItem(Group, "Line", isLarge);
        Line->SetDescription("  Draws straight segments.  ");
        Circle = AddItem(Group, "Circle", isLarge);
    }
    void RequestTip(QWidget* widget, QPoint local)
    {
        // A move to where the pointer already is would not be delivered.
        QTest::mouseMove(widget, local + QPoint(1, 0));
        QTest::mouseMove(widget, local);
        QHelpEvent help(QEvent::ToolTip, local, widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &help);
    }
    QPoint ItemCentre(int32_t index) { return Centre(FindHit(*Ribbon, hkItem, 0, index)->Rect); }

    TZNRibbonGroup* Group = nullptr;
    TZNRibbonItem* Line = nullptr;
    TZNRibbonItem* Circle = nullptr;
};

TEST_F(RibbonTips, TipTextIsTheTrimmedTitleAndDescription)
{
    struct Case {
        const char* caption;
        const char* hint;
        const char* description;
        const char* text;
    };
    const Case cases[] = {
        {" Line ", "", "\tDraws lines. ", "Line\r\nDraws lines."},
        {"", "  Hinted ", "", "Hinted"},
        {"Plain", "ignored", "", "Plain"},
        {"", "", "Only a description", "Only a description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Line->SetCaption(c.caption);
        Line->SetHint(c.hint);
        Line->SetDescription(c.description);
        EXPECT_EQ(BuildTipText(Line), c.text);
    }
    EXPECT_EQ(BuildTipText(nullptr), "");
}

TEST_F(RibbonTips, TheTipWindowSizesItselfAroundItsTexts)
{
    TZNScreenTipWindow window(nullptr);
    Circle->SetCaption("C");
    const TRect oneLetter = window.CalcHintRect(Circle);
    EXPECT_EQ(oneLetter.Right, 32) << "four paddings at the least";
    QFont bold = Ribbon->TextFont();
    bold.setBold(true);
    EXPECT_EQ(oneLetter.Bottom, 16 + QFontMetrics(bold).height()) << "no description: one bold line";
    Circle->SetCaption(std::string(200, 'W'));
    EXPECT_EQ(window.CalcHintRect(Circle).Right, 220 + 16) << "a long title is cut at the text width";
    const TRect described = window.CalcHintRect(Line);
    EXPECT_GT(described.Bottom, 16 + QFontMetrics(bold).height() + 4);
    EXPECT_LE(described.Right, 220 + 16);

    auto large = NewTestRibbon(700, 144);
    TZNRibbonItem* scaled = large->QuickAccess().Add();
    scaled->SetCaption("C");
    EXPECT_EQ(window.CalcHintRect(scaled).Right, 48) << "padding 12 at 150 per cent";
}

TEST_F(RibbonTips, HoveringAnItemShowsItsTipUntilThePointerMovesOn)
{
    RequestTip(Ribbon.get(), ItemCentre(0));
    auto* tip = static_cast<TZNScreenTipWindow*>(Ribbon->ScreenTipWindow());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Item(), Line);
    EXPECT_TRUE(tip->HideTimer().isActive());
    EXPECT_EQ(tip->HideTimer().interval(), 12000);
    QTest::mouseMove(Ribbon.get(), ItemCentre(0) + QPoint(1, 1));
    EXPECT_NE(Ribbon->ScreenTipWindow(), nullptr) << "still on the same item";
    QTest::mouseMove(Ribbon.get(), ItemCentre(1));
    EXPECT_EQ(Ribbon->ScreenTipWindow(), nullptr) << "another item's tip is due";
    RequestTip(Ribbon.get(), ItemCentre(1));
    ASSERT_NE(Ribbon->ScreenTipWindow(), nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Ribbon.get(), &leave);
    EXPECT_EQ(Ribbon->ScreenTipWindow(), nullptr);
}

TEST_F(RibbonTips, TurningScreenTipsOffHidesTheTipAtOnce)
{
    RequestTip(Ribbon.get(), ItemCentre(0));
    ASSERT_NE(Ribbon->ScreenTipWindow(), nullptr);
    Ribbon->SetShowScreenTips(false);
    EXPECT_EQ(Ribbon->ScreenTipWindow(), nullptr);
    RequestTip(Ribbon.get(), ItemCentre(0));
    EXPECT_EQ(Ribbon->ScreenTipWindow(), nullptr);
}

TEST_F(RibbonTips, AnItemWithoutCaptionOrHintHasNoTip)
{
    Line->SetCaption("");
    Line->SetGlyph(rgFile);
    RequestTip(Ribbon.get(), ItemCentre(0));
    EXPECT_EQ(Ribbon->ScreenTipWindow(), nullptr);
}

TEST_F(RibbonTips, TheTipIsPaintedInTheThemeOrInTooltipColours)
{
    RequestTip(Ribbon.get(), ItemCentre(0));
    QWidget* tip = Ribbon->ScreenTipWindow();
    ASSERT_NE(tip, nullptr);
    const QImage themed = tip->grab().toImage();
    EXPECT_EQ(PixelColor(themed, 0, 0), LightColors().Border);
    EXPECT_EQ(PixelColor(themed, 3, 3), LightColors().Background);
    EXPECT_GT(CountPixels(themed, {8, 8, tip->width() - 8, tip->height() - 8},
                          [](TColor p) { return p == LightColors().Text; }),
              10);

    TZNRibbonItems loose(nullptr);
    TZNRibbonItem* free = loose.Add();
    free->SetCaption("Free");
    TZNScreenTipWindow window(nullptr);
    window.ActivateHintData(free);
    const TRect size = window.CalcHintRect(free);
    window.resize(size.Right, size.Bottom);
    const QImage plain = window.grab().toImage();
    EXPECT_EQ(PixelColor(plain, 0, 0), RibbonRGB(128, 128, 128));
    const QColor base = window.palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(PixelColor(plain, 3, 3), RibbonRGB(base.red(), base.green(), base.blue()));
}

TEST_F(RibbonTips, PopupCellsOfferTheirItemsTips)
{
    Ribbon->EnsureLayout();
    Ribbon->ShowGroupPopup(0);
    auto* host = static_cast<TZNRibbonPopupHost*>(Ribbon->PopupForm());
    ASSERT_NE(host, nullptr);
    TZNRibbonPopupView* view = host->View();
    RequestTip(view, Centre(view->Cells()[0].Rect));
    EXPECT_EQ(view->TipItem(), Line);
    auto* tip = static_cast<TZNScreenTipWindow*>(Ribbon->ScreenTipWindow());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Item(), Line);
}

TEST_F(RibbonTips, TheActiveTabStaysWithinTheTabs)
{
    for (int32_t i = 0; i < 3; ++i)
        Ribbon->Tabs().Add()->SetCaption("More");
    int32_t changes = 0;
    Ribbon->OnTabChanged = [&](void*) { ++changes; };
    Ribbon->SetActiveTabIndex(99);
    EXPECT_EQ(Ribbon->ActiveTabIndex(), 3);
    Ribbon->SetActiveTabIndex(-5);
    EXPECT_EQ(Ribbon->ActiveTabIndex(), 0);
    Ribbon->SetActiveTabIndex(0);
    EXPECT_EQ(changes, 2) << "the same index again is no change";
}

TEST_F(RibbonTips, AFreedMenuLeavesNoDropDownBehind)
{
    auto menu = std::make_unique<QMenu>();
    Line->SetDropDownMenu(menu.get());
    Circle->SetDropDownMenu(menu.get());
    Ribbon->SetApplicationMenu(menu.get());
    menu.reset();
    EXPECT_EQ(Line->DropDownMenu(), nullptr);
    EXPECT_EQ(Circle->DropDownMenu(), nullptr);
    EXPECT_EQ(Ribbon->ApplicationMenu(), nullptr);
    Ribbon->ClickItem(Line, FindHit(*Ribbon, hkItem, 0, 0)->Rect, true);
    EXPECT_EQ(Ribbon->MenuForm(), nullptr);
}

TEST_F(RibbonTips, AnUnknownThemeNameFollowsTheCurrentTheme)
{
    Ribbon->SetThemeName("No Such Theme");
    EXPECT_EQ(Ribbon->Theme(), TZNThemeService::CurrentTheme());
}

TEST_F(RibbonTips, MenusDrawFromTheirOwnListUnlessItIsTheRibbons)
{
    TZNImageList light(16, 16);
    TZNImageList dark(16, 16);
    TZNImageList own(16, 16);
    Ribbon->SetImages(&light);
    Ribbon->SetDarkImages(&dark);
    QMenu menu;
    EXPECT_EQ(Ribbon->MenuImages(&menu), &light);
    SetMenuImageList(&menu, &own);
    EXPECT_EQ(Ribbon->MenuImages(&menu), &own);
    SetMenuImageList(&menu, &dark);
    EXPECT_EQ(Ribbon->MenuImages(&menu), &light) << "the ribbon's list follows the theme";
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST_F(RibbonTips, AMenuRowEntryShowsItsHintPlainly)
{
    QMenu bar;
    QAction* help = bar.addAction("Help");
    help->setStatusTip("Opens the manual");
    bar.addAction("Plain");
    Ribbon->SetMenu(&bar);
    Ribbon->SetShowMenuBar(true);
    RequestTip(Ribbon.get(), Centre(FindHit(*Ribbon, hkMenuBarItem, -1, 0)->Rect));
    EXPECT_EQ(Ribbon->ScreenTipWindow(), nullptr) << "no screen tip for a menu entry";
    EXPECT_EQ(QToolTip::text(), "Opens the manual");
}

} // namespace
} // namespace ordax

#include "ui/ribbon/znribbonimages.h"

namespace ordax {
namespace {

TEST_F(RibbonTips, ANewImageListRepaintsWithoutALayout)
{
    int32_t measured = 0;
    Ribbon->SetTextMeasurer([&measured](const QFont&, const std::string& text) {
        ++measured;
        return static_cast<int32_t>(text.size()) * TestCharWidth;
    });
    Ribbon->EnsureLayout();
    measured = 0;
    TZNImageList images(16, 16);
    Ribbon->SetImages(&images);
    Ribbon->SetDarkLargeImages(&images);
    Ribbon->EnsureLayout();
    EXPECT_EQ(measured, 0) << "nothing was measured again";
    EXPECT_EQ(Ribbon->CurrentImages(), &images);
    Ribbon->SetImages(nullptr);
    EXPECT_EQ(Ribbon->CurrentImages(), nullptr);
}

} // namespace
} // namespace ordax
