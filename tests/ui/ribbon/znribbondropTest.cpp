#include "RibbonPopupTestSupport.h"

#include "ui/ribbon/znribbondraw.h"
#include "ui/ribbon/znribbondrop.h"

#include <QLineEdit>
#include <QListWidget>

namespace ordax {
namespace {

class RibbonDrop : public RibbonPopupFixture {
protected:
    RibbonDrop()
    {
        Ribbon->Tabs().Add()->SetCaption("Home");
        Group = Ribbon->Tabs()[0]->Groups().Add();
        Group->SetCaption("Props");
        Item = AddItem(Group, "Layer", isSmall);
    }
    ~RibbonDrop() override { SetRibbonColorPicker(nullptr); }

    void Fill(TZNRibbonItemKind kind, int32_t count)
    {
        Item->SetKind(kind);
        std::vector<std::string> entries;
        for (int32_t i = 0; i < count; ++i)
            entries.push_back("Entry " + std::to_string(i));
        if (kind == ikSwatch)
            for (int32_t i = 0; i < count; ++i)
                Item->AddSwatch(entries[static_cast<size_t>(i)], RibbonRGB(10 * i, 0, 200), nullptr);
        else
            Item->SetItems(entries);
    }
    TZNItemDrop* Open()
    {
        const TZNRibbonHitRect* hit = FindHit(*Ribbon, hkItem, 0, 0);
        EXPECT_NE(hit, nullptr);
        Ribbon->DropDownItem(Item, hit ? hit->Rect : TRect{});
        return Ribbon->ItemDrop();
    }
    QPoint RowPoint(TZNItemDrop* drop, int32_t row, int32_t x = 100)
    {
        const QRect r = drop->List()->visualItemRect(drop->List()->item(row));
        return QPoint(x, r.center().y());
    }
    std::vector<int32_t> Rows(int32_t first, int32_t count)
    {
        std::vector<int32_t> rows;
        for (int32_t i = 0; i < count; ++i)
            rows.push_back(first + i);
        return rows;
    }

    TZNRibbonGroup* Group = nullptr;
    TZNRibbonItem* Item = nullptr;
};

TEST_F(RibbonDrop, LongListsGetAFilterAndTwelveVisibleRows)
{
    struct Case {
        int32_t entries;
        bool filter;
        int32_t height;
    };
    const Case cases[] = {{0, false, 30 + 2}, {12, false, 12 * 30 + 2}, {13, true, 12 * 30 + 28 + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        Item->Items().Clear();
        Fill(ikCombo, c.entries);
        TZNItemDrop* drop = Open();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->height(), c.height);
        EXPECT_EQ(drop->FilterEdit()->isVisible(), c.filter);
        EXPECT_EQ(drop->List()->count(), c.entries);
        EXPECT_EQ(QApplication::focusWidget(), c.filter ? static_cast<QWidget*>(drop->FilterEdit())
                                                        : static_cast<QWidget*>(drop->List()));
        Ribbon->CloseItemDrop();
    }
}

TEST_F(RibbonDrop, TheWidthIsTheFieldsButAtLeastTheDropDownWidth)
{
    Fill(ikSwatch, 2);
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    const TRect field = Ribbon->FieldRect(Item, FindHit(*Ribbon, hkItem, 0, 0)->Rect, 8);
    EXPECT_EQ(drop->width(), std::max(field.Width(), 140));
    EXPECT_EQ(drop->pos(), Ribbon->mapToGlobal(QPoint(field.Left, field.Bottom)));
    Ribbon->CloseItemDrop();
    Item->SetShowToggleCells(true);
    drop = Open();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->width(), 220) << "room for the toggle cells";
}

TEST_F(RibbonDrop, TheFilterMatchesAnywhereIgnoringCaseAndKeepsEntryIndices)
{
    Fill(ikCombo, 20);
    Item->SetItemIndex(15);
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->List()->currentRow(), 15) << "the current entry is selected on opening";
    QTest::keyClicks(drop->FilterEdit(), "  TRY 1");
    EXPECT_EQ(drop->RowMap(), (std::vector<int32_t>{1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    drop->FilterEdit()->clear();
    EXPECT_EQ(drop->RowMap(), Rows(0, 20)) << "an empty filter restores every row in order";
    QTest::keyClicks(drop->FilterEdit(), "y 17");
    ASSERT_EQ(drop->RowMap(), std::vector<int32_t>{17});
    QTest::keyClick(drop->FilterEdit(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), drop->List());
    EXPECT_EQ(drop->List()->currentRow(), 0);
    QTest::keyClick(drop->List(), Qt::Key_Return);
    EXPECT_EQ(Item->ItemIndex(), 17) << "the row keeps its entry's index";
    EXPECT_EQ(Ribbon->ItemDrop(), nullptr);
}

TEST_F(RibbonDrop, ChoosingARowWritesTheItemThenFiresOnChangeAndCloses)
{
    Fill(ikEdit, 3);
    std::string seen;
    Item->OnChange = [&](void*) { seen = Item->Text() + "@" + std::to_string(Item->ItemIndex()); };
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    QTest::mouseMove(drop->List()->viewport(), RowPoint(drop, 2));
    EXPECT_EQ(drop->List()->currentRow(), 2) << "the highlight follows the pointer";
    QTest::mouseClick(drop->List()->viewport(), Qt::LeftButton, {}, RowPoint(drop, 2));
    EXPECT_EQ(seen, "Entry 2@2");
    EXPECT_EQ(Ribbon->ItemDrop(), nullptr);
    EXPECT_FALSE(drop->isVisible());
    EXPECT_TRUE(Ribbon->MouseSuppressed());
}

TEST_F(RibbonDrop, RightPressesOnRowsDoNothing)
{
    Fill(ikCombo, 3);
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    QTest::mouseClick(drop->List()->viewport(), Qt::RightButton, {}, RowPoint(drop, 1));
    EXPECT_EQ(Item->ItemIndex(), -1);
    EXPECT_EQ(Ribbon->ItemDrop(), drop);
}

TEST_F(RibbonDrop, ToggleCellsSwitchWithoutClosingAndCanBeVetoed)
{
    Fill(ikSwatch, 3);
    Item->SetShowToggleCells(true);
    bool veto = false;
    std::vector<TZNRibbonToggleCell> asked;
    Item->OnItemToggle = [&](void*, int32_t index, TZNRibbonToggleCell cell, bool& value) {
        EXPECT_EQ(index, 1);
        asked.push_back(cell);
        if (veto)
            value = !value;
    };
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    const int32_t cellX[] = {6 + 5, 6 + 22 + 5, 6 + 44 + 5};
    QTest::mouseClick(drop->List()->viewport(), Qt::LeftButton, {}, RowPoint(drop, 1, cellX[0]));
    QTest::mouseClick(drop->List()->viewport(), Qt::LeftButton, {}, RowPoint(drop, 1, cellX[1]));
    veto = true;
    QTest::mouseClick(drop->List()->viewport(), Qt::LeftButton, {}, RowPoint(drop, 1, cellX[2]));
    EXPECT_EQ(asked, (std::vector<TZNRibbonToggleCell>{tcOn, tcFreeze, tcLock}));
    EXPECT_FALSE(Item->SwatchOn(1));
    EXPECT_TRUE(Item->SwatchFrozen(1));
    EXPECT_FALSE(Item->SwatchLocked(1)) << "vetoed";
    EXPECT_EQ(Item->ItemIndex(), 0) << "the first swatch stays chosen";
    EXPECT_EQ(Ribbon->ItemDrop(), drop) << "the list stays open";
}

TEST_F(RibbonDrop, ASwatchSquarePicksAColourAndCloses)
{
    Fill(ikSwatch, 3);
    SetRibbonColorPicker([](TColor, const std::string& title) -> std::optional<TColor> {
        EXPECT_EQ(title, "Select color");
        return RibbonRGB(1, 2, 3);
    });
    TColor reported = 0;
    Item->OnColorChange = [&](void*, int32_t index, TColor color) {
        EXPECT_EQ(index, 2);
        reported = color;
    };
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    // The square starts 6 pixels in and is 14 wide.
    QTest::mouseClick(drop->List()->viewport(), Qt::LeftButton, {}, RowPoint(drop, 2, 12));
    EXPECT_EQ(reported, RibbonRGB(1, 2, 3));
    EXPECT_EQ(Item->SwatchColor(2), RibbonRGB(1, 2, 3));
    EXPECT_EQ(Item->ItemIndex(), 0) << "picking a colour chooses no row";
    EXPECT_EQ(Ribbon->ItemDrop(), nullptr);
}

TEST_F(RibbonDrop, SecondClickEscapeAndPressesOutsideClose)
{
    Fill(ikCombo, 3);
    ASSERT_NE(Open(), nullptr);
    int32_t before = 0;
    Item->OnBeforeDropDown = [&](void*) { ++before; };
    EXPECT_EQ(Open(), nullptr) << "a second click on the item closes its list";
    EXPECT_EQ(before, 1);
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    QTest::keyClick(drop->List(), Qt::Key_Escape);
    EXPECT_EQ(Ribbon->ItemDrop(), nullptr);
    drop = Open();
    ASSERT_NE(drop, nullptr);
    QTest::mouseClick(drop, Qt::RightButton, {}, QPoint(drop->width() + 30, 5));
    EXPECT_EQ(Ribbon->ItemDrop(), nullptr) << "a right press outside closes it too";
}

TEST_F(RibbonDrop, DisabledItemsOpenNothing)
{
    Fill(ikCombo, 3);
    Item->SetEnabled(false);
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(RibbonDrop, AListThatDoesNotFitBelowOpensAboveItsItem)
{
    const TRect area = ScreenWorkArea();
    Fill(ikCombo, 20);
    auto* drop = new TZNItemDrop();
    const QPoint point(area.Right - 50, area.Bottom - 10);
    drop->Popup(Ribbon.get(), Item, point, 200);
    EXPECT_EQ(drop->y(), point.y() - drop->height() - 28);
    EXPECT_EQ(drop->x(), area.Right - 200) << "moved left to fit";
    drop->Release();
}

TEST_F(RibbonDrop, AListOpenedAboveItsItemStaysInTheWorkArea)
{
    const TRect area = ScreenWorkArea();
    // Rows three times as high: the list is taller than either half of the screen.
    auto tall = NewTestRibbon(700, 288);
    tall->SetThemeName("Corporate Light");
    Fill(ikCombo, 30);
    auto* drop = new TZNItemDrop();
    const QPoint point(area.Left + 10, (area.Top + area.Bottom) / 2);
    drop->Popup(tall.get(), Item, point, 300);
    const int32_t height = 12 * 90 + 84 + 2;
    ASSERT_EQ(drop->height(), height);
    ASSERT_GT(point.y() + height, area.Bottom) << "the case needs a list that does not fit below";
    ASSERT_LT(point.y() - height - 84, area.Top) << "the case needs a list taller than the room above";
    EXPECT_EQ(drop->y(), area.Top);
    drop->Release();
}

TEST_F(RibbonDrop, RowsPaintSwatchesCellsAndTheSelection)
{
    Fill(ikSwatch, 3);
    Item->SetShowToggleCells(true);
    Item->SetItemIndex(1);
    TZNItemDrop* drop = Open();
    ASSERT_NE(drop, nullptr);
    const QImage image = drop->List()->viewport()->grab().toImage();
    const TZNThemeColors& c = LightColors();
    const QRect selected = drop->List()->visualItemRect(drop->List()->item(1));
    const QRect plain = drop->List()->visualItemRect(drop->List()->item(0));
    EXPECT_EQ(PixelColor(image, image.width() - 10, selected.top() + 2), c.HotBackground);
    EXPECT_EQ(PixelColor(image, image.width() - 10, plain.top() + 2), c.Background);
    // The swatch follows the three cells: 6 + 3 × 22 = 72.
    const int32_t middle = plain.center().y();
    EXPECT_EQ(PixelColor(image, 72 + 7, middle), RibbonRGB(0, 0, 200));
    EXPECT_EQ(PixelColor(image, 72 - 3, middle), c.Background);
}

} // namespace
} // namespace ordax
