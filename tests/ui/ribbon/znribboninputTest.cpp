#include "RibbonPopupTestSupport.h"

#include "ui/ribbon/znribbondrop.h"
#include "ui/ribbon/znribbonmenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace ordax {
namespace {

class RibbonInput : public RibbonPopupFixture {
protected:
    RibbonInput()
    {
        Ribbon->BeginUpdate();
        Ribbon->Tabs().Add()->SetCaption("Home");
        Ribbon->Tabs().Add()->SetCaption("Insert");
        Group = Ribbon->Tabs()[0]->Groups().Add();
        Group->SetCaption("Draw");
        Ribbon->EndUpdate();
        Ribbon->OnTabChanged = [this](void*) { ++TabChanges; };
    }
    TZNRibbonItem* Add(const std::string& caption, TZNRibbonItemKind kind, TZNRibbonItemSize size = isLarge)
    {
        TZNRibbonItem* item = AddItem(Group, caption, size);
        item->SetKind(kind);
        item->OnClick = [this, item](void* sender) {
            EXPECT_EQ(sender, item);
            ++Clicks;
        };
        return item;
    }
    TRect Hit(TZNRibbonHitKind kind, int32_t item)
    {
        const TZNRibbonHitRect* hit = FindHit(*Ribbon, kind, kind == hkTab ? -1 : 0, item);
        EXPECT_NE(hit, nullptr);
        return hit ? hit->Rect : TRect{};
    }
    void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Ribbon.get(), button, {}, p);
    }

    TZNRibbonGroup* Group = nullptr;
    int32_t Clicks = 0;
    int32_t TabChanges = 0;
};

TEST_F(RibbonInput, AReleaseActsOnlyOverThePressedElement)
{
    Add("Line", ikButton);
    const QPoint on = Centre(Hit(hkItem, 0));
    const QPoint off(Ribbon->width() - 5, on.y());
    QTest::mousePress(Ribbon.get(), Qt::LeftButton, {}, on);
    QTest::mouseMove(Ribbon.get(), off);
    QTest::mouseRelease(Ribbon.get(), Qt::LeftButton, {}, off);
    EXPECT_EQ(Clicks, 0) << "released off the button";
    QTest::mousePress(Ribbon.get(), Qt::LeftButton, {}, on);
    QTest::mouseMove(Ribbon.get(), off);
    QTest::mouseMove(Ribbon.get(), on);
    QTest::mouseRelease(Ribbon.get(), Qt::LeftButton, {}, on);
    EXPECT_EQ(Clicks, 1) << "dragged back before the release";
    Click(on, Qt::RightButton);
    EXPECT_EQ(Clicks, 1) << "the right button never acts";
}

TEST_F(RibbonInput, ATabSwitchesOnPress)
{
    Add("Line", ikButton);
    Ribbon->EnsureLayout();
    QPoint insert;
    for (const TZNRibbonHitRect& hit : Ribbon->HitRects())
        if (hit.Kind == hkTab && hit.TabIndex == 1)
            insert = Centre(hit.Rect);
    QTest::mousePress(Ribbon.get(), Qt::LeftButton, {}, insert);
    EXPECT_EQ(Ribbon->ActiveTabIndex(), 1);
    EXPECT_EQ(TabChanges, 1);
    QTest::mouseRelease(Ribbon.get(), Qt::LeftButton, {}, QPoint(Ribbon->width() - 5, Ribbon->height() - 5));
    EXPECT_EQ(Ribbon->ActiveTabIndex(), 1);
    EXPECT_EQ(TabChanges, 1);
}

TEST_F(RibbonInput, APressRightAfterAPopupClosedItselfIsIgnored)
{
    Add("Line", ikButton);
    Ribbon->SuppressMouse();
    Click(Centre(Hit(hkItem, 0)));
    EXPECT_EQ(Clicks, 0);
}

TEST_F(RibbonInput, TogglesAndCheckBoxesSwitchAndStillClick)
{
    struct Case {
        const char* name;
        TZNRibbonItemKind kind;
        bool allowAllUp;
        bool checkedBefore;
        bool checkedAfter;
    };
    const Case cases[] = {
        {"toggle on", ikToggle, true, false, true},
        {"toggle off", ikToggle, true, true, false},
        {"checked toggle without all-up stays", ikToggle, false, true, true},
        {"check box", ikCheckBox, false, true, false},
    };
    TZNRibbonItem* item = Add("Ortho", ikToggle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->SetKind(c.kind);
        item->SetAllowAllUp(c.allowAllUp);
        item->SetChecked(c.checkedBefore);
        Clicks = 0;
        Ribbon->ClickItem(item, Hit(hkItem, 0), false);
        EXPECT_EQ(item->Checked(), c.checkedAfter);
        EXPECT_EQ(Clicks, 1);
    }
}

TEST_F(RibbonInput, SplitAndDropDownItemsOpenTheirMenus)
{
    QMenu menu;
    menu.addAction("Inner");
    TZNRibbonItem* split = Add("Split", ikSplit);
    split->SetDropDownMenu(&menu);
    Click(Centre(Hit(hkItem, 0)));
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Ribbon->MenuForm(), nullptr) << "the body of a split item only clicks";
    Click(Centre(Hit(hkItemArrow, 0)));
    EXPECT_EQ(Clicks, 1) << "its arrow only opens the menu";
    ASSERT_NE(Ribbon->MenuForm(), nullptr);
    const TRect whole = Hit(hkItem, 0);
    EXPECT_EQ(Ribbon->MenuForm()->pos(), Ribbon->mapToGlobal(QPoint(whole.Left, whole.Bottom)));
    Ribbon->CloseMenu();
    split->SetKind(ikDropDown);
    Click(Centre(Hit(hkItem, 0)));
    EXPECT_EQ(Clicks, 2) << "a drop-down item clicks, then opens its menu";
    EXPECT_NE(Ribbon->MenuForm(), nullptr);
}

TEST_F(RibbonInput, NumberItemsStepOnTheirStripAndEditElsewhere)
{
    TZNRibbonItem* number = Add("Scale", ikNumber, isSmall);
    number->SetNumberKind(nkDouble);
    number->SetMaxValue(100);
    number->SetIncrement(2.5);
    number->SetValue(10);
    const TRect rect = Hit(hkItem, 0);
    const TRect strip = Ribbon->FieldButtonRect(number, rect, 8, 16);
    ASSERT_GT(strip.Width(), 0);
    Click(QPoint(strip.Left + 4, strip.Top + 2));
    EXPECT_DOUBLE_EQ(number->Value(), 12.5);
    Click(QPoint(strip.Left + 4, strip.Bottom - 2));
    Click(QPoint(strip.Left + 4, strip.Bottom - 2));
    EXPECT_DOUBLE_EQ(number->Value(), 7.5);
    QTest::mouseClick(Ribbon.get(), Qt::LeftButton, {}, QPoint(rect.Left + 3, rect.Top + 3));
    ASSERT_NE(number->Editor(), nullptr);
    EXPECT_EQ(Ribbon->focusWidget(), number->Editor()) << "the edit box takes the focus";
    EXPECT_EQ(Clicks, 0);
}

TEST_F(RibbonInput, ASwatchSquarePicksAColourAndTheRestDropsDown)
{
    TZNRibbonItem* swatch = Add("Layer", ikSwatch, isSmall);
    swatch->AddSwatch("Walls", clBlack, nullptr);
    int32_t picks = 0;
    SetRibbonColorPicker([&](TColor, const std::string&) -> std::optional<TColor> {
        ++picks;
        return std::nullopt;
    });
    const TRect rect = Hit(hkItem, 0);
    Click(Centre(Ribbon->SwatchRect(swatch, rect)));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(Ribbon->ItemDrop(), nullptr);
    Click(QPoint(rect.Right - 4, Centre(rect).y()));
    EXPECT_NE(Ribbon->ItemDrop(), nullptr);
    EXPECT_EQ(Clicks, 0);
    SetRibbonColorPicker(nullptr);
}

TEST_F(RibbonInput, DisabledItemsAndGroupsDoNothing)
{
    Add("Line", ikButton)->SetEnabled(false);
    Click(Centre(Hit(hkItem, 0)));
    Group->Items()[0]->SetEnabled(true);
    Group->SetEnabled(false);
    Click(Centre(Hit(hkItem, 0)));
    EXPECT_EQ(Clicks, 0);
    Ribbon->setEnabled(false);
    Group->SetEnabled(true);
    Ribbon->ClickItem(Group->Items()[0], Hit(hkItem, 0), false);
    EXPECT_EQ(Clicks, 0) << "a disabled ribbon runs nothing";
}

TEST_F(RibbonInput, TheApplicationButtonRaisesItsEventWithoutAMenu)
{
    const QPoint button = Centre(FindHit(*Ribbon, hkApplicationButton, -1, -1)->Rect);
    Click(button);
    EXPECT_EQ(Ribbon->MenuForm(), nullptr) << "nothing assigned: nothing happens";
    int32_t appClicks = 0;
    Ribbon->OnApplicationClick = [&](void* sender) { appClicks += sender == Ribbon.get() ? 1 : 100; };
    Click(button);
    EXPECT_EQ(appClicks, 1);
}

TEST_F(RibbonInput, MenuRowEntriesRunOrOpen)
{
    QMenu bar;
    int32_t runs = 0;
    QAction* plain = bar.addAction("Help");
    QObject::connect(plain, &QAction::triggered, plain, [&] { ++runs; });
    QAction* off = bar.addAction("Off");
    off->setEnabled(false);
    QObject::connect(off, &QAction::triggered, off, [&] { runs += 100; });
    QMenu file("File");
    file.addAction("Open");
    bar.addMenu(&file);
    Ribbon->SetMenu(&bar);
    Ribbon->SetShowMenuBar(true);
    for (int32_t i = 0; i < 3; ++i)
        Click(Centre(FindHit(*Ribbon, hkMenuBarItem, -1, i)->Rect));
    EXPECT_EQ(runs, 1);
    ASSERT_NE(Ribbon->MenuForm(), nullptr) << "an entry with sub-items opens them";
    const TRect entry = FindHit(*Ribbon, hkMenuBarItem, -1, 2)->Rect;
    EXPECT_EQ(Ribbon->MenuForm()->pos(), Ribbon->mapToGlobal(QPoint(entry.Left, entry.Bottom)));
}

TEST_F(RibbonInput, ACollapsedGroupOpensItsPopupOnClick)
{
    for (int32_t i = 0; i < 10; ++i)
        Add("Item " + std::to_string(i), ikButton);
    Ribbon->resize(120, Ribbon->height());
    const TZNRibbonHitRect* collapsed = FindHit(*Ribbon, hkCollapsedGroup, 0, -1);
    ASSERT_NE(collapsed, nullptr);
    Click(Centre(collapsed->Rect));
    EXPECT_EQ(Ribbon->PopupGroupIndex(), 0);
    EXPECT_FALSE(Ribbon->PopupIsSlideout());
}

TEST_F(RibbonInput, HoverLightsTheElementAndLeavingClearsIt)
{
    Add("Line", ikButton);
    const TRect rect = Hit(hkItem, 0);
    QTest::mouseMove(Ribbon.get(), Centre(rect));
    const TColor hot = PixelColor(Ribbon->grab().toImage(), rect.Left + 3, rect.Top + 3);
    EXPECT_EQ(hot, LightColors().HotBackground);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Ribbon.get(), &leave);
    EXPECT_NE(PixelColor(Ribbon->grab().toImage(), rect.Left + 3, rect.Top + 3), LightColors().HotBackground);
}

} // namespace
} // namespace ordax
