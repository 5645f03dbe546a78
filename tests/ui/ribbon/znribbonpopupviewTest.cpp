#include "RibbonPopupTestSupport.h"

#include "ui/ribbon/znribbonmenu.h"
#include "ui/ribbon/znribbonpopupview.h"

#include <QMenu>

namespace ordax {
namespace {

class RibbonPopupView : public RibbonPopupFixture {
protected:
    RibbonPopupView()
    {
        Ribbon->Tabs().Add()->SetCaption("Home");
        Group = Ribbon->Tabs()[0]->Groups().Add();
        Group->SetCaption("Draw");
    }
    TZNRibbonItem* SlideoutItem(const std::string& caption, TZNRibbonItemKind kind = ikButton)
    {
        TZNRibbonItem* item = AddItem(Group, caption, isSmall);
        item->SetKind(kind);
        item->SetInSlideout(true);
        item->SetGlyph(rgFile);
        return item;
    }
    std::vector<TRect> SlideoutCells(int32_t groupWidth)
    {
        TZNRibbonPopupView view(Ribbon.get(), true, nullptr);
        view.SetGroupIndex(0);
        view.SetGroupWidth(groupWidth);
        view.LayoutCells();
        std::vector<TRect> cells;
        for (const TZNRibbonHitRect& cell : view.Cells())
            cells.push_back(cell.Rect);
        Content = {0, 0, view.ContentWidth(), view.ContentHeight()};
        return cells;
    }
    TZNRibbonPopupView* OpenSlideout()
    {
        Ribbon->ShowSlideout(0);
        auto* host = static_cast<TZNRibbonPopupHost*>(Ribbon->PopupForm());
        return host ? host->View() : nullptr;
    }

    TZNRibbonGroup* Group = nullptr;
    TRect Content;
};

TEST_F(RibbonPopupView, AnEmptyCollapsedGroupIsASmallPopupWithNothingToClick)
{
    AddItem(Group, "Hidden", isSmall)->SetVisible(false);
    Ribbon->EnsureLayout();
    Ribbon->ShowGroupPopup(0);
    QWidget* host = Ribbon->PopupForm();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->size(), QSize(160, 8));
    EXPECT_TRUE(static_cast<TZNRibbonPopupHost*>(host)->View()->Cells().empty());
    EXPECT_EQ(host->pos(), Ribbon->mapToGlobal(QPoint(Ribbon->GroupLayouts()[0].Bounds.Left,
                                                        Ribbon->GroupLayouts()[0].Bounds.Bottom)));
    Ribbon->ShowGroupPopup(0);
    EXPECT_EQ(Ribbon->PopupForm(), nullptr) << "the same group's button again closes it";
}

TEST_F(RibbonPopupView, ACollapsedGroupListsItsItemsAndOptions)
{
    AddItem(Group, "Line", isSmall);
    AddItem(Group, "", isSmall)->SetKind(ikSeparator);
    AddItem(Group, std::string(30, 'w'), isSmall);
    Group->SetShowDialogButton(true);
    bool dialog = false;
    Group->OnDialogClick = [&](void* sender) { dialog = sender == Group; };
    Ribbon->EnsureLayout();
    Ribbon->ShowGroupPopup(0);
    auto* host = static_cast<TZNRibbonPopupHost*>(Ribbon->PopupForm());
    ASSERT_NE(host, nullptr);
    const std::vector<TZNRibbonHitRect>& cells = host->View()->Cells();
    ASSERT_EQ(cells.size(), 3u);
    const int32_t width = 30 * TestCharWidth + 48;
    const int32_t top[] = {4, 36, 68};
    const int32_t itemIndex[] = {0, 2, -1};
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].Rect.Top, top[i]);
        EXPECT_EQ(cells[i].Rect.Height(), 32);
        EXPECT_EQ(cells[i].Rect.Left, 4);
        EXPECT_EQ(cells[i].Rect.Right, width - 4);
        EXPECT_EQ(cells[i].ItemIndex, itemIndex[i]);
    }
    EXPECT_EQ(cells[2].Kind, hkDialogButton);
    EXPECT_EQ(host->size(), QSize(width, 68 + 32 + 4));
    EXPECT_EQ(host->View()->HotIndex(), 0) << "the first row starts lit";
    const QImage image = host->View()->grab().toImage();
    EXPECT_EQ(PixelColor(image, width - 10, 8), LightColors().HotBackground);
    EXPECT_EQ(PixelColor(image, width - 10, 40), LightColors().PanelBackground);
    QTest::mouseClick(host->View(), Qt::LeftButton, {}, Centre(cells[2].Rect));
    EXPECT_TRUE(dialog);
    EXPECT_EQ(Ribbon->PopupForm(), nullptr);
}

TEST_F(RibbonPopupView, SlideoutRowsHoldAsManyButtonsAsTheGroupIsWide)
{
    for (int32_t i = 0; i < 8; ++i)
        SlideoutItem("B" + std::to_string(i));
    struct Case {
        int32_t groupWidth;
        int32_t perRow;
    };
    // (200 − 12 + 2) div 30 = 6; a narrow group keeps 7.
    for (const Case& c : {Case{200, 6}, Case{100, 7}, Case{400, 7}}) {
        SCOPED_TRACE(c.groupWidth);
        const std::vector<TRect> cells = SlideoutCells(c.groupWidth);
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_EQ(cells[0].Left, 6);
        EXPECT_EQ(cells[static_cast<size_t>(c.perRow) - 1].Top, 6);
        EXPECT_EQ(cells[static_cast<size_t>(c.perRow)].Top, 6 + 28 + 2) << "the next button starts a row";
        EXPECT_EQ(cells[static_cast<size_t>(c.perRow)].Left, 6);
        EXPECT_EQ(Content.Right, std::max(6 + c.perRow * 30 - 2 + 6, 120));
    }
}

TEST_F(RibbonPopupView, AFieldItemTakesARowOfItsOwn)
{
    SlideoutItem("A");
    SlideoutItem("Scale", ikNumber);
    SlideoutItem("B");
    const std::vector<TRect> cells = SlideoutCells(200);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1].Top, 6 + 28 + 2) << "the field ends the button row";
    EXPECT_EQ(cells[1].Left, 6);
    EXPECT_EQ(cells[1].Right, 200 - 6);
    EXPECT_EQ(cells[1].Height(), 26);
    EXPECT_EQ(cells[2].Top, cells[1].Bottom + 2);
    EXPECT_EQ(cells[2].Left, 6);
}

TEST_F(RibbonPopupView, TheSlideoutIsNeverSmallerThanItsLeast)
{
    SlideoutItem("A");
    const std::vector<TRect> cells = SlideoutCells(60);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Content.Right, 120);
    // Caption bar under the row: 6 + 28 + 2, 22 high, then the margin.
    EXPECT_EQ(Content.Bottom, 6 + 28 + 2 + 22 + 6);
}

TEST_F(RibbonPopupView, APinnedSlideoutRunsItemsAndSurvivesPressesAndEscape)
{
    int32_t clicks = 0;
    SlideoutItem("A")->OnClick = [&](void*) { ++clicks; };
    Ribbon->EnsureLayout();
    ASSERT_NE(FindHit(*Ribbon, hkSlideoutButton, 0, -1), nullptr) << "the group shows its slide-out button";
    TZNRibbonPopupView* view = OpenSlideout();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, Centre(view->PinRect()));
    EXPECT_TRUE(Ribbon->PopupPinned());
    QTest::mouseClick(view, Qt::LeftButton, {}, Centre(view->Cells()[0].Rect));
    EXPECT_EQ(clicks, 1);
    ASSERT_NE(Ribbon->PopupForm(), nullptr) << "pinned: stays open after a click in it";
    QTest::mouseClick(Ribbon.get(), Qt::LeftButton, {}, QPoint(Ribbon->width() - 5, Ribbon->height() - 5));
    QTest::keyClick(Ribbon.get(), Qt::Key_Escape);
    EXPECT_NE(Ribbon->PopupForm(), nullptr) << "presses elsewhere and Escape leave it";
    QTest::mouseClick(view, Qt::LeftButton, {}, Centre(view->PinRect()));
    QTest::mouseClick(view, Qt::LeftButton, {}, Centre(view->Cells()[0].Rect));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Ribbon->PopupForm(), nullptr) << "unpinned: a click closes it";
}

TEST_F(RibbonPopupView, AnUnpinnedSlideoutClosesOnAPressOutsideOrEscape)
{
    SlideoutItem("A");
    Ribbon->EnsureLayout();
    ASSERT_NE(OpenSlideout(), nullptr);
    QTest::mouseClick(Ribbon.get(), Qt::LeftButton, {}, QPoint(Ribbon->width() - 5, Ribbon->height() - 5));
    EXPECT_EQ(Ribbon->PopupForm(), nullptr);
    FlushReleasedWindows();
    ASSERT_NE(OpenSlideout(), nullptr);
    QTest::keyClick(Ribbon.get(), Qt::Key_Escape);
    EXPECT_EQ(Ribbon->PopupForm(), nullptr) << "Escape in the main window closes it";
}

TEST_F(RibbonPopupView, ADropDownItemInThePopupOpensItsMenuAndThePopupGoes)
{
    QMenu menu;
    menu.addAction("Inner");
    TZNRibbonItem* item = SlideoutItem("Menu", ikDropDown);
    item->SetDropDownMenu(&menu);
    Ribbon->EnsureLayout();
    TZNRibbonPopupView* view = OpenSlideout();
    ASSERT_NE(view, nullptr);
    const TRect cell = view->Cells()[0].Rect;
    QTest::mouseClick(view, Qt::LeftButton, {}, Centre(cell));
    EXPECT_EQ(Ribbon->PopupForm(), nullptr);
    ASSERT_NE(Ribbon->MenuForm(), nullptr);
    EXPECT_EQ(Ribbon->MenuForm()->pos(), view->mapToGlobal(QPoint(cell.Left, cell.Bottom)))
        << "the menu opens under the cell";
}

TEST_F(RibbonPopupView, AGroupWithoutSlideoutItemsOpensNoSlideout)
{
    AddItem(Group, "Plain", isLarge);
    Ribbon->EnsureLayout();
    EXPECT_EQ(OpenSlideout(), nullptr);
    Ribbon->ShowSlideout(7);
    EXPECT_EQ(Ribbon->PopupForm(), nullptr);
}

TEST_F(RibbonPopupView, APopupThatDoesNotFitBelowOpensAboveTheGroup)
{
    for (int32_t i = 0; i < 12; ++i)
        AddItem(Group, "Item", isSmall);
    const TRect area = ScreenWorkArea();
    Ribbon->move(0, area.Bottom - Ribbon->height());
    Ribbon->EnsureLayout();
    Ribbon->ShowGroupPopup(0);
    QWidget* host = Ribbon->PopupForm();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->y(), Ribbon->mapToGlobal(QPoint(0, Ribbon->GroupLayouts()[0].Bounds.Top)).y() - host->height());
}

TEST_F(RibbonPopupView, TheSlideoutPaintsItsCaptionBarAndPin)
{
    SlideoutItem("A");
    Ribbon->EnsureLayout();
    TZNRibbonPopupView* view = OpenSlideout();
    ASSERT_NE(view, nullptr);
    Ribbon->SetPopupPinned(true);
    const QImage image = view->grab().toImage();
    const TZNThemeColors& c = LightColors();
    EXPECT_EQ(PixelColor(image, view->width() / 2, view->CaptionBarRect().Top), c.Separator);
    EXPECT_GT(CountPixels(image, view->PinRect(), [&](TColor p) { return p == c.Accent; }), 3) << "pinned: accent";
    EXPECT_EQ(PixelColor(image, 0, 0), c.Border);
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

TEST_F(RibbonPopupView, AMenuOrAListOpeningClosesEvenAPinnedSlideout)
{
    SlideoutItem("A");
    TZNRibbonItem* combo = AddItem(Group, "Style", isSmall);
    combo->SetKind(ikCombo);
    combo->SetItems({"Standard", "Annotative"});
    Ribbon->EnsureLayout();
    ASSERT_NE(OpenSlideout(), nullptr);
    Ribbon->SetPopupPinned(true);
    QMenu menu;
    menu.addAction("Entry");
    Ribbon->PopupMenuAt(&menu, QPoint(400, 300));
    EXPECT_EQ(Ribbon->PopupForm(), nullptr);
    EXPECT_FALSE(Ribbon->PopupPinned());
    ASSERT_NE(Ribbon->MenuForm(), nullptr);
    ASSERT_NE(OpenSlideout(), nullptr);
    Ribbon->SetPopupPinned(true);
    Ribbon->DropDownItem(combo, FindHit(*Ribbon, hkItem, 0, 1)->Rect);
    EXPECT_EQ(Ribbon->PopupForm(), nullptr);
    EXPECT_NE(Ribbon->ItemDrop(), nullptr);
    EXPECT_EQ(Ribbon->MenuForm(), nullptr) << "the list closed the menu too";
}

} // namespace
} // namespace ordax
