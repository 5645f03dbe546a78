#include "RibbonTestSupport.h"

#include "ui/zntheme.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ordax {
namespace {

// At 96 pixels per inch with the quick-access row: the body starts below the
// quick-access row (28) and the tab row (32); groups start at the spacing (6)
// and their items one more spacing in; rows are 26 high, 2 apart from the top.
constexpr int32_t BodyTop = 60;
constexpr int32_t FirstItemX = 12;
constexpr int32_t RowTop = BodyTop + 2;

class RibbonLayout : public ::testing::Test {
protected:
    TZNRibbonGroup* NewGroup(const std::string& caption = "G")
    {
        if (Ribbon->Tabs().Count() == 0)
            Ribbon->Tabs().Add()->SetCaption("Home");
        TZNRibbonGroup* group = Ribbon->Tabs()[0]->Groups().Add();
        group->SetCaption(caption);
        return group;
    }
    TRect ItemRect(int32_t group, int32_t item)
    {
        const TZNRibbonHitRect* hit = FindHit(*Ribbon, hkItem, group, item);
        EXPECT_NE(hit, nullptr) << "item " << item;
        return hit ? hit->Rect : TRect{};
    }
    std::unique_ptr<TZNRibbon> Ribbon = NewTestRibbon(1000);
};

TEST_F(RibbonLayout, HeightFollowsTheBandsShown)
{
    EXPECT_EQ(Ribbon->RibbonHeight(), 32 + 86 + 16 + 28);
    EXPECT_EQ(Ribbon->height(), Ribbon->RibbonHeight());
    Ribbon->SetShowMenuBar(true);
    EXPECT_EQ(Ribbon->height(), 162 + 26);
    Ribbon->SetShowQuickAccess(false);
    EXPECT_EQ(Ribbon->height(), 162 + 26 - 28);
}

TEST_F(RibbonLayout, ResolutionScalesEveryConstant)
{
    const auto high = NewTestRibbon(1000, 144);
    EXPECT_EQ(high->Scale(32), 48);
    high->EnsureLayout();
    EXPECT_EQ(high->TabRowRect().Height(), 48);
    EXPECT_EQ(high->RibbonHeight(), 201 + 42);

    QFont larger = Ribbon->font();
    larger.setPointSize(12);
    Ribbon->setFont(larger);
    EXPECT_EQ(Ribbon->EffectivePPI(), 128) << "a 12-point font over a 9-point theme";
}

TEST_F(RibbonLayout, RowsBegunFillAColumnOfThreeThenStartAnother)
{
    TZNRibbonGroup* group = NewGroup();
    for (int i = 0; i < 4; ++i)
        AddItem(group, "Item" + std::to_string(i), isSmall, tbBeginsRow);
    const struct {
        int32_t Left, Top;
    } expected[] = {{FirstItemX, RowTop}, {FirstItemX, RowTop + 26}, {FirstItemX, RowTop + 52}, {FirstItemX + 48 + 2, RowTop}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TRect r = ItemRect(0, i);
        EXPECT_EQ(r.Left, expected[i].Left);
        EXPECT_EQ(r.Top, expected[i].Top);
        EXPECT_EQ(r.Width(), 48) << "the least small width";
        EXPECT_EQ(r.Height(), 26);
    }
    EXPECT_EQ(Ribbon->GroupLayouts()[0].Bounds.Width(), 6 + 48 + 2 + 48 + 6);
}

TEST_F(RibbonLayout, ContinuedItemsShareARow)
{
    TZNRibbonGroup* group = NewGroup();
    for (int i = 0; i < 3; ++i)
        AddItem(group, "Zoom window " + std::to_string(i), isSmall);
    const int32_t width = 13 * TestCharWidth + 16;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ItemRect(0, i).Top, RowTop);
        EXPECT_EQ(ItemRect(0, i).Left, FirstItemX + i * (width + 2));
    }
}

TEST_F(RibbonLayout, LargeItemTakesAColumnOfItsOwn)
{
    TZNRibbonGroup* group = NewGroup();
    AddItem(group, "Small", isSmall);
    AddItem(group, "Large", isLarge);
    AddItem(group, "After", isSmall);
    const TRect small = ItemRect(0, 0), large = ItemRect(0, 1), after = ItemRect(0, 2);
    EXPECT_EQ(large.Left, small.Right + 2);
    EXPECT_EQ(large.Width(), 66) << "raised to the least large width";
    EXPECT_EQ(large.Top, RowTop);
    EXPECT_EQ(large.Bottom, BodyTop + 86 - 2);
    EXPECT_EQ(after.Left, large.Right + 2);
    EXPECT_EQ(after.Top, RowTop);
}

TEST_F(RibbonLayout, LoneSmallItemStretchesToItsColumn)
{
    TZNRibbonGroup* group = NewGroup();
    AddItem(group, "A", isSmall);
    AddItem(group, "B", isSmall);
    AddItem(group, "Lone", isSmall, tbBeginsRow);
    EXPECT_EQ(ItemRect(0, 2).Left, FirstItemX);
    EXPECT_EQ(ItemRect(0, 2).Width(), 48 + 2 + 48);
    EXPECT_EQ(ItemRect(0, 2).Top, RowTop + 26);
}

// Three groups of one large item: 6 + 66 + 6 = 78 wide each, 72 collapsed.
class RibbonCollapse : public RibbonLayout {
protected:
    void AddGroups(int32_t count)
    {
        for (int32_t g = 0; g < count; ++g)
            AddItem(NewGroup("Group"), "Large", isLarge);
    }
    std::vector<bool> Collapsed()
    {
        Ribbon->EnsureLayout();
        std::vector<bool> flags;
        for (const TZNRibbonGroupLayout& layout : Ribbon->GroupLayouts())
            flags.push_back(layout.Collapsed);
        return flags;
    }
};

TEST_F(RibbonCollapse, OnePixelShortCollapsesOnlyTheLastGroup)
{
    AddGroups(3);
    Ribbon->resize(3 * 78 + 12, Ribbon->height());
    EXPECT_EQ(Collapsed(), std::vector<bool>({false, false, false}));
    Ribbon->resize(3 * 78 + 12 - 1, Ribbon->height());
    EXPECT_EQ(Collapsed(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(Ribbon->GroupLayouts()[2].Bounds.Width(), 72);
}

TEST_F(RibbonCollapse, NarrowGroupStillCollapsesInItsTurn)
{
    AddGroups(2);
    AddItem(NewGroup("Narrow"), "S", isSmall); // 6 + 48 + 6 = 60, below its collapsed 72
    Ribbon->resize(78 + 78 + 60 + 12 - 1, Ribbon->height());
    EXPECT_EQ(Collapsed(), std::vector<bool>({true, true, true}))
        << "collapsing the narrow group widens the total, so the others follow";
}

TEST_F(RibbonCollapse, CollapsedGroupIsOneRectangleAndHidesItsEditors)
{
    AddGroups(1);
    TZNRibbonGroup* group = NewGroup("Edits");
    TZNRibbonItem* edit = AddItem(group, "Name", isSmall);
    edit->SetKind(ikEdit);
    Ribbon->EnsureLayout();
    ASSERT_NE(edit->Editor(), nullptr);
    EXPECT_FALSE(edit->Editor()->isHidden());
    Ribbon->resize(78 + 72 + 12, Ribbon->height());
    EXPECT_EQ(Collapsed(), std::vector<bool>({false, true}));
    EXPECT_EQ(FindHit(*Ribbon, hkItem, 1, 0), nullptr);
    const TZNRibbonHitRect* collapsed = FindHit(*Ribbon, hkCollapsedGroup, 1, -1);
    ASSERT_NE(collapsed, nullptr);
    EXPECT_EQ(collapsed->Rect.Left, Ribbon->GroupLayouts()[1].Bounds.Left);
    EXPECT_TRUE(edit->Editor()->isHidden());
}

TEST_F(RibbonLayout, SplitItemHasAnArrowStripAtItsBottom)
{
    AddItem(NewGroup(), "Paste", isLarge)->SetKind(ikSplit);
    const TZNRibbonHitRect* arrow = FindHit(*Ribbon, hkItemArrow, 0, 0);
    ASSERT_NE(arrow, nullptr);
    const TRect item = ItemRect(0, 0);
    EXPECT_EQ(arrow->Rect.Top, item.Bottom - 14);
    EXPECT_EQ(arrow->Rect.Bottom, item.Bottom);
    const int32_t x = (item.Left + item.Right) / 2;
    EXPECT_EQ(Ribbon->HitRects()[Ribbon->HitTest(x, item.Bottom - 5)].Kind, hkItemArrow);
    EXPECT_EQ(Ribbon->HitRects()[Ribbon->HitTest(x, item.Bottom - 15)].Kind, hkItem);
}

TEST_F(RibbonLayout, DialogButtonWinsOverTheSlideoutStrip)
{
    TZNRibbonGroup* group = NewGroup("Properties");
    group->SetShowDialogButton(true);
    AddItem(group, "Shown", isLarge);
    AddItem(group, "More", isSmall)->SetInSlideout(true);
    Ribbon->EnsureLayout();
    const TZNRibbonGroupLayout& layout = Ribbon->GroupLayouts()[0];
    const TRect& dialog = layout.DialogButtonRect;
    EXPECT_EQ(dialog.Right, layout.Bounds.Right - 4);
    EXPECT_EQ(dialog.Width(), 12);
    EXPECT_EQ(dialog.Top, layout.CaptionRect.Top + 2);
    const auto kindAt = [&](int32_t x, int32_t y) { return Ribbon->HitRects()[Ribbon->HitTest(x, y)].Kind; };
    EXPECT_EQ(kindAt(dialog.Left + 6, dialog.Top + 6), hkDialogButton);
    EXPECT_EQ(kindAt(layout.CaptionRect.Left + 3, layout.CaptionRect.Top + 3), hkSlideoutButton);
    EXPECT_EQ(FindHit(*Ribbon, hkItem, 0, 1), nullptr) << "slide-out items stay out of the body";
    EXPECT_EQ(layout.Bounds.Width(), 10 * TestCharWidth + 16 + 14 + 18) << "the caption strip is the wider";
}

TEST_F(RibbonLayout, TabsAndApplicationButtonInTheTabRow)
{
    NewGroup();
    Ribbon->Tabs().Add()->SetCaption("Annotate");
    Ribbon->Tabs().Add()->SetVisible(false);
    Ribbon->EnsureLayout();
    const TZNRibbonHitRect* app = FindHit(*Ribbon, hkApplicationButton, -1, -1);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Rect.Left, 6);
    EXPECT_EQ(app->Rect.Width(), 52) << "\"File\" is narrower than the least width";
    std::vector<TRect> tabs;
    for (const TZNRibbonHitRect& hit : Ribbon->HitRects())
        if (hit.Kind == hkTab)
            tabs.push_back(hit.Rect);
    ASSERT_EQ(tabs.size(), 2u) << "a hidden tab gets no rectangle";
    EXPECT_EQ(tabs[0].Left, app->Rect.Right + 6);
    EXPECT_EQ(tabs[0].Width(), 48);
    EXPECT_EQ(tabs[1].Left, tabs[0].Right);
    EXPECT_EQ(tabs[1].Width(), 8 * TestCharWidth + 24);
    EXPECT_EQ(tabs[0].Top, 28 + 2);
}

TEST_F(RibbonLayout, NoGroupsForAMissingOrHiddenActiveTab)
{
    AddItem(NewGroup(), "Line", isLarge);
    // The active tab goes away under the ribbon: its index now names no tab.
    Ribbon->Tabs().Add()->SetCaption("Extra");
    Ribbon->SetActiveTabIndex(1);
    Ribbon->Tabs().Delete(1);
    Ribbon->EnsureLayout();
    EXPECT_TRUE(Ribbon->GroupLayouts().empty());
    EXPECT_NE(FindHit(*Ribbon, hkTab, -1, -1), nullptr) << "the tab row still shows";
    Ribbon->SetActiveTabIndex(0);
    Ribbon->EnsureLayout();
    EXPECT_EQ(Ribbon->GroupLayouts().size(), 1u);
}

TEST_F(RibbonLayout, UpdateBracketDefersTheLayout)
{
    const int32_t before = Ribbon->height();
    Ribbon->BeginUpdate();
    Ribbon->SetShowMenuBar(true);
    EXPECT_EQ(Ribbon->height(), before);
    Ribbon->EndUpdate();
    EXPECT_EQ(Ribbon->height(), before + 26);
    Ribbon->EndUpdate(); // unmatched: still lays out
    Ribbon->SetShowMenuBar(false);
    EXPECT_EQ(Ribbon->height(), before);
}

TEST_F(RibbonLayout, FieldItemsMeasureCaptionAndField)
{
    TZNRibbonGroup* group = NewGroup();
    TZNRibbonItem* number = AddItem(group, "Scale", isLarge);
    number->SetKind(ikNumber);
    TZNRibbonItem* layer = AddItem(group, "Layer", isSmall, tbBeginsRow);
    layer->SetKind(ikSwatch);
    layer->AddSwatch("0", 0xFFFFFF, nullptr);
    const TRect n = ItemRect(0, 0);
    EXPECT_EQ(n.Height(), 26) << "field items sit in rows whatever their size";
    EXPECT_EQ(ItemRect(0, 1).Width(), 5 * TestCharWidth + 8 + 140);
    const TRect field = Ribbon->FieldRect(number, n, 8);
    EXPECT_EQ(field.Left, n.Left + 5 * TestCharWidth + 8);
    EXPECT_EQ(field.Right, n.Right - 1);
    const TRect buttons = Ribbon->FieldButtonRect(number, n, 8, 16);
    EXPECT_EQ(buttons.Left, field.Right - 16);
    const QRect editor = number->Editor()->geometry();
    EXPECT_EQ(editor.left(), field.Left + 2);
    EXPECT_EQ(editor.left() + editor.width(), buttons.Left - 1);
    number->SetIncrement(0);
    EXPECT_EQ(Ribbon->FieldButtonRect(number, n, 8, 16).Right, 0) << "no steps, no buttons";
    const TRect swatch = Ribbon->SwatchRect(layer, ItemRect(0, 1));
    EXPECT_EQ(swatch.Left, Ribbon->FieldRect(layer, ItemRect(0, 1), 8).Left + 4);
    EXPECT_EQ(swatch.Width(), 14);
}

TEST_F(RibbonLayout, GroupOfHiddenItemsIsItsCaptionStrip)
{
    TZNRibbonGroup* group = NewGroup("Hidden items");
    AddItem(group, "Gone", isLarge)->SetVisible(false);
    Ribbon->EnsureLayout();
    EXPECT_EQ(Ribbon->GroupLayouts()[0].Bounds.Width(), 12 * TestCharWidth + 16);
}

// The real font: DejaVu Sans at 9 points on forms of 96 and 144 pixels per inch.
class RibbonFontLayout : public ::testing::TestWithParam<int32_t> {};

TEST_P(RibbonFontLayout, TabsMeasureTheirCaptionsInTheFormFont)
{
    const int32_t ppi = GetParam();
    const auto ribbon = NewTestRibbon(2000, ppi);
    ribbon->SetTextMeasurer(nullptr);
    QFont font("DejaVu Sans");
    font.setPointSize(9);
    ribbon->setFont(font);
    const std::string caption = "Annotate and Dimension";
    ribbon->Tabs().Add()->SetCaption(caption);
    ribbon->EnsureLayout();
    QFont pixels = font;
    pixels.setPixelSize(9 * ppi / 72);
    const int32_t text = QFontMetrics(pixels).horizontalAdvance(QString::fromStdString(caption));
    const TZNRibbonHitRect* tab = FindHit(*ribbon, hkTab, -1, -1);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Rect.Width(), text + ribbon->Scale(24));
    EXPECT_EQ(ribbon->TabRowRect().Height(), 32 * ppi / 96);
    // The text grows with the resolution, as every constant does.
    EXPECT_NEAR(text, 130 * ppi / 96, 20 * ppi / 96);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, RibbonFontLayout, ::testing::Values(96, 144),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Ppi" + std::to_string(info.param);
                         });

} // namespace
} // namespace ordax
