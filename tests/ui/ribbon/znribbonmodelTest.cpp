#include "ui/ribbon/znribbonmodel.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace ordax {
namespace {

// Owns a tab collection the way the ribbon does and counts the layouts the
// model asks for.
class TRecordingRibbon : public TZNRibbonHost, public TZNRibbonCollectionOwner {
public:
    void UpdateLayout() override { ++Layouts; }
    int32_t ActiveTabIndex() const override { return Active; }
    void SelectFirstVisibleTab() override
    {
        for (int32_t i = 0; i < Tabs.Count(); ++i)
            if (Tabs[i]->Visible()) {
                Active = i;
                return;
            }
    }
    QWidget* EditorParent() override { return &Window; }
    TZNRibbonHost* OwningRibbon() const override { return const_cast<TRecordingRibbon*>(this); }

    QWidget Window;
    TZNRibbonTabs Tabs{this};
    TZNRibbonItems QuickAccess{this};
    int32_t Layouts = 0;
    int32_t Active = 0;
};

class RibbonModel : public ::testing::Test {
protected:
    TZNRibbonItem* NewItem()
    {
        TZNRibbonGroup* group = Ribbon.Tabs.Count() ? Ribbon.Tabs[0]->Groups()[0] : Ribbon.Tabs.Add()->Groups().Add();
        return group->Items().Add();
    }
    TRecordingRibbon Ribbon;
};

TEST_F(RibbonModel, NewItemIsALargeEnabledButton)
{
    const TZNRibbonItem* item = NewItem();
    EXPECT_EQ(item->Kind(), ikButton);
    EXPECT_EQ(item->Size(), isLarge);
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(item->Visible());
    EXPECT_EQ(item->ImageIndex(), -1);
    EXPECT_EQ(item->LargeImageIndex(), -1);
    EXPECT_EQ(item->ItemIndex(), -1);
    EXPECT_EQ(item->DropDownWidth(), 140);
    EXPECT_EQ(item->EditWidth(), 90);
    EXPECT_EQ(item->TableBehaviour(), tbContinuesRow);
    EXPECT_EQ(item->Decimals(), 2);
    EXPECT_EQ(item->Increment(), 1.0);
    EXPECT_EQ(item->Editor(), nullptr);
}

TEST_F(RibbonModel, SettersClampTheirValues)
{
    TZNRibbonItem* item = NewItem();
    item->SetDropDownWidth(10);
    EXPECT_EQ(item->DropDownWidth(), 40);
    item->SetEditWidth(5);
    EXPECT_EQ(item->EditWidth(), 24);
    item->SetDecimals(20);
    EXPECT_EQ(item->Decimals(), 12);
    item->SetDecimals(-3);
    EXPECT_EQ(item->Decimals(), 0);
    item->SetIncrement(-1);
    EXPECT_EQ(item->Increment(), 0.0);
}

TEST_F(RibbonModel, OnlyEffectiveChangesReachTheRibbon)
{
    TZNRibbonItem* item = NewItem();
    Ribbon.Layouts = 0;
    item->SetCaption("Line");
    EXPECT_EQ(Ribbon.Layouts, 1);
    item->SetCaption("Line");
    item->SetHint("stored only");
    item->SetDescription("stored only");
    item->SetTag(7);
    EXPECT_EQ(Ribbon.Layouts, 1);
    item->Items().Add("a");
    EXPECT_EQ(Ribbon.Layouts, 2);

    item->Collection()->BeginUpdate();
    item->SetCaption("Circle");
    EXPECT_EQ(Ribbon.Layouts, 2) << "a collection inside its update passes nothing on";
    item->Collection()->EndUpdate();
    EXPECT_EQ(Ribbon.Layouts, 3);
}

TEST_F(RibbonModel, NumberItemKeepsToItsRange)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikNumber);
    item->SetValue(-1234.5);
    EXPECT_EQ(item->Value(), -1234) << "no range with both bounds 0; halves to even";
    item->SetMinValue(1);
    item->SetMaxValue(5);
    item->SetValue(7);
    EXPECT_EQ(item->Value(), 5);
    EXPECT_EQ(item->Text(), "5");
}

TEST_F(RibbonModel, LargeValuesKeepTheirDigitsAndNonNumbersChangeNothing)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikNumber);
    item->SetNumberKind(nkDouble);
    item->SetDecimals(12);
    item->SetValue(98765432.125);
    EXPECT_EQ(item->Value(), 98765432.125);
    EXPECT_EQ(item->Text(), "98765432.125");
    item->SetValue(std::numeric_limits<double>::quiet_NaN());
    item->SetValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(item->Value(), 98765432.125);
    EXPECT_EQ(item->Editor()->text(), "98765432.125");
}

TEST_F(RibbonModel, NumberTextParsesOrIsIgnored)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikNumber);
    item->SetNumberKind(nkDouble);
    item->SetText(" 1,5 ");
    EXPECT_EQ(item->Value(), 1.5);
    EXPECT_EQ(item->Text(), "1.5");
    item->SetText("1,234.5");
    item->SetText("abc");
    EXPECT_EQ(item->Value(), 1.5);
    EXPECT_EQ(item->Editor()->text(), "1.5");
}

TEST_F(RibbonModel, ValueFromCodeFiresNothing)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikNumber);
    int32_t changes = 0;
    item->OnChange = [&](void*) { ++changes; };
    item->SetValue(3);
    EXPECT_EQ(changes, 0);
    Ribbon.Layouts = 0;
    item->SetValue(3);
    EXPECT_EQ(Ribbon.Layouts, 0);
}

TEST_F(RibbonModel, ArrowKeysStepWithinTheRange)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikNumber);
    item->SetMinValue(0);
    item->SetMaxValue(2);
    int32_t changes = 0;
    item->OnChange = [&](void*) { ++changes; };
    QLineEdit* editor = item->Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(item->Value(), 2);
    EXPECT_EQ(changes, 2);
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(changes, 2) << "a step at the upper bound fires nothing";
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(item->Value(), 1);
    EXPECT_EQ(editor->text(), "1");
}

TEST_F(RibbonModel, TypingTakesValidNumbersAndCommitRestoresInvalidText)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikNumber);
    item->SetValue(4);
    int32_t changes = 0;
    item->OnChange = [&](void*) { ++changes; };
    QLineEdit* editor = item->Editor();
    editor->setText("12");
    EXPECT_EQ(item->Value(), 12);
    EXPECT_EQ(changes, 1);
    editor->setText("12x");
    EXPECT_EQ(item->Value(), 12);
    EXPECT_EQ(editor->text(), "12x") << "typing stays as typed";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->text(), "12");
    EXPECT_EQ(changes, 1);
}

TEST_F(RibbonModel, EditItemTakesTypedText)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikEdit);
    ASSERT_NE(item->Editor(), nullptr);
    EXPECT_EQ(item->Editor()->parentWidget(), &Ribbon.Window);
    std::string seen;
    item->OnChange = [&](void* sender) { seen = static_cast<TZNRibbonItem*>(sender)->Text(); };
    Ribbon.Layouts = 0;
    item->Editor()->setText("abc");
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(Ribbon.Layouts, 0) << "typed text is no change of the layout";
    item->SetText("xyz");
    EXPECT_EQ(item->Editor()->text(), "xyz");
    EXPECT_EQ(seen, "abc") << "text from code fires no OnChange";
}

TEST_F(RibbonModel, KindChangesManageTheEditor)
{
    TZNRibbonItem* item = NewItem();
    item->SetKind(ikEdit);
    QPointer<QLineEdit> editor = item->Editor();
    ASSERT_TRUE(editor);
    item->SetKind(ikButton);
    EXPECT_FALSE(editor);
    item->SetValue(2.5);
    item->SetKind(ikNumber);
    EXPECT_EQ(item->Text(), "2");
    EXPECT_NE(item->Editor(), nullptr);
}

TEST_F(RibbonModel, ItemIndexIsBoundedByItsList)
{
    TZNRibbonItem* combo = NewItem();
    combo->SetKind(ikCombo);
    combo->SetItems({"a", "b", "c"});
    combo->SetItemIndex(10);
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->SetItemIndex(-5);
    EXPECT_EQ(combo->ItemIndex(), -1);

    TZNRibbonItem* swatch = NewItem();
    swatch->SetKind(ikSwatch);
    swatch->SetItems({"a", "b", "c"});
    swatch->AddSwatch("0", 0xFF, nullptr);
    EXPECT_EQ(swatch->ItemIndex(), 0);
    swatch->SetItemIndex(10);
    EXPECT_EQ(swatch->ItemIndex(), 0) << "bounded by the swatches, not the strings";
    swatch->ClearSwatches();
    EXPECT_EQ(swatch->ItemIndex(), -1);
}

TEST_F(RibbonModel, SwatchReadersAnswerFallbacksOutOfRange)
{
    TZNRibbonItem* item = NewItem();
    int layer = 0;
    item->AddSwatch("Walls", 0x0000FF, &layer);
    item->SetSwatchToggles(0, false, true, true);
    item->SetSwatchToggles(3, true, true, true);
    EXPECT_EQ(item->SwatchCaption(0), "Walls");
    EXPECT_EQ(item->SwatchData(0), &layer);
    EXPECT_FALSE(item->SwatchOn(0));
    EXPECT_TRUE(item->SwatchFrozen(0));
    EXPECT_TRUE(item->SwatchLocked(0));
    for (const int32_t index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(item->SwatchCaption(index), "");
        EXPECT_EQ(item->SwatchColor(index), clNone);
        EXPECT_EQ(item->SwatchData(index), nullptr);
        EXPECT_FALSE(item->SwatchOn(index));
    }
}

TEST_F(RibbonModel, PickingASwatchColorAsksThePicker)
{
    TZNRibbonItem* item = NewItem();
    item->AddSwatch("Walls", 0x0000FF, nullptr);
    TColor reported = clNone;
    item->OnColorChange = [&](void*, int32_t, TColor color) { reported = color; };
    std::string title;
    SetRibbonColorPicker([&](TColor initial, const std::string& t) -> std::optional<TColor> {
        title = t;
        return initial == 0x0000FF ? std::optional<TColor>(0x00FF00) : std::nullopt;
    });
    EXPECT_TRUE(item->PickSwatchColor(0));
    EXPECT_EQ(title, "Select color");
    EXPECT_EQ(item->SwatchColor(0), 0x00FF00);
    EXPECT_EQ(reported, 0x00FF00);
    EXPECT_FALSE(item->PickSwatchColor(0)) << "the picker cancels for any other start colour";
    EXPECT_FALSE(item->PickSwatchColor(4));
    SetRibbonColorPicker(nullptr);
}

TEST_F(RibbonModel, HidingTheActiveTabShowsTheFirstVisible)
{
    for (int i = 0; i < 3; ++i)
        Ribbon.Tabs.Add();
    Ribbon.Active = 1;
    Ribbon.Tabs[2]->SetVisible(false);
    EXPECT_EQ(Ribbon.Active, 1);
    Ribbon.Tabs[0]->SetVisible(false);
    Ribbon.Tabs[1]->SetVisible(false);
    EXPECT_EQ(Ribbon.Active, 1) << "no visible tab: nothing changes";
    Ribbon.Tabs[2]->SetVisible(true);
    Ribbon.Active = 2;
    Ribbon.Tabs[0]->SetVisible(true);
    Ribbon.Tabs[2]->SetVisible(false);
    EXPECT_EQ(Ribbon.Active, 0);
}

TEST_F(RibbonModel, AssigningAGroupCopiesItsItemsDeeply)
{
    TZNRibbonGroup* source = Ribbon.Tabs.Add()->Groups().Add();
    source->SetCaption("Draw");
    TZNRibbonItem* item = source->Items().Add();
    item->SetCaption("Layer");
    item->SetKind(ikSwatch);
    item->AddSwatch("0", 0xFFFFFF, nullptr);
    item->OnClick = [](void*) {};
    TZNRibbonGroup* copy = Ribbon.Tabs[0]->Groups().Add();
    copy->Assign(*source);
    ASSERT_EQ(copy->Items().Count(), 1);
    EXPECT_EQ(copy->Caption(), "Draw");
    EXPECT_NE(copy->Items()[0], item);
    EXPECT_EQ(copy->Items()[0]->Caption(), "Layer");
    EXPECT_EQ(copy->Items()[0]->SwatchCaption(0), "0");
    EXPECT_FALSE(copy->Items()[0]->OnClick);
    EXPECT_EQ(copy->Items()[0]->GetRibbon(), &Ribbon);
}

TEST_F(RibbonModel, ItemsFindTheirRibbonThroughTheirOwners)
{
    EXPECT_EQ(NewItem()->GetRibbon(), &Ribbon);
    EXPECT_EQ(Ribbon.QuickAccess.Add()->GetRibbon(), &Ribbon);
    TZNRibbonItems loose(nullptr);
    EXPECT_EQ(loose.Add()->GetRibbon(), nullptr);
}

TEST_F(RibbonModel, DropDownMenuIsForgottenWhenDestroyed)
{
    TZNRibbonItem* item = NewItem();
    auto* menu = new QMenu();
    item->SetDropDownMenu(menu);
    EXPECT_EQ(item->DropDownMenu(), menu);
    delete menu;
    EXPECT_EQ(item->DropDownMenu(), nullptr);
}

} // namespace
} // namespace ordax
