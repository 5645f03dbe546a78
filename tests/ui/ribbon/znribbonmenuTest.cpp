#include "RibbonPopupTestSupport.h"

#include "ui/ribbon/znribbonmenu.h"

#include <QAction>
#include <QMenu>

namespace ordax {
namespace {

class RibbonMenu : public RibbonPopupFixture {
protected:
    QAction* Add(QMenu& menu, const QString& caption)
    {
        QAction* action = menu.addAction(caption);
        QObject::connect(action, &QAction::triggered, action, [this, caption] { Triggered.push_back(caption); });
        return action;
    }
    TZNMenuForm* Open(QMenu& menu, QPoint at = QPoint(20, 40))
    {
        Ribbon->ShowMenuPopup(&menu, nullptr, at);
        return Ribbon->MenuForm();
    }
    QMenu Menu;
    std::vector<QString> Triggered;
};

TEST_F(RibbonMenu, AMenuOfInvisibleEntriesShowsNothing)
{
    Add(Menu, "Hidden")->setVisible(false);
    Add(Menu, "Also hidden")->setVisible(false);
    EXPECT_EQ(Open(Menu), nullptr);
    QMenu empty;
    EXPECT_EQ(Open(empty), nullptr);
}

TEST_F(RibbonMenu, RowsFollowEachOtherAndOnlyADashIsASeparator)
{
    Add(Menu, "Open");
    Menu.addSeparator();
    Add(Menu, "-");
    Add(Menu, "--");
    Add(Menu, " -");
    TZNMenuForm* form = Open(Menu);
    ASSERT_NE(form, nullptr);
    const std::vector<TRect>& rows = form->ItemRects();
    ASSERT_EQ(rows.size(), 5u);
    const int32_t heights[] = {28, 9, 9, 28, 28};
    int32_t top = 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Top, top);
        EXPECT_EQ(rows[i].Height(), heights[i]);
        EXPECT_EQ(rows[i].Left, 1);
        EXPECT_EQ(rows[i].Right, form->width() - 1);
        top = rows[i].Bottom;
    }
    EXPECT_EQ(form->height(), top + 1);
}

TEST_F(RibbonMenu, WidthGrowsWithCaptionShortcutAndSubmenuArrow)
{
    struct Case {
        const char* name;
        QString caption;
        QKeySequence shortcut;
        bool submenu;
        int32_t width;
    };
    // 6 pixels a character; icon column 32, then 28 more.
    const QString longCaption(30, u'x');
    const QString shortcutText = QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText);
    const int32_t shortcutWidth = static_cast<int32_t>(shortcutText.toStdString().size()) * TestCharWidth;
    const Case cases[] = {
        {"short caption keeps the least width", "Open", {}, false, 176},
        {"long caption", longCaption, {}, false, 180 + 32 + 28},
        {"accelerator mark is not measured", "&" + longCaption, {}, false, 180 + 32 + 28},
        {"shortcut", longCaption, QKeySequence(Qt::CTRL | Qt::Key_S), false, 180 + 32 + 28 + shortcutWidth + 20},
        {"submenu arrow", longCaption, {}, true, 180 + 32 + 28 + 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu menu;
        QAction* entry = menu.addAction(c.caption);
        entry->setShortcut(c.shortcut);
        QMenu sub;
        sub.addAction("Inner");
        if (c.submenu)
            entry->setMenu(&sub);
        TZNMenuForm* form = Open(menu);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->width(), c.width);
        Ribbon->CloseMenu();
    }
}

TEST_F(RibbonMenu, KeysMoveTheHighlightOverSeparatorsAndWrap)
{
    Menu.addSeparator();
    Add(Menu, "First");
    Menu.addSeparator();
    Add(Menu, "Last");
    Menu.addSeparator();
    TZNMenuForm* form = Open(Menu);
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form, Qt::Key_Up);
    EXPECT_EQ(form->HotIndex(), 3) << "Up from no highlight takes the last entry";
    QTest::keyClick(form, Qt::Key_Down);
    EXPECT_EQ(form->HotIndex(), 1) << "wraps past the end and skips separators";
    QTest::keyClick(form, Qt::Key_Down);
    EXPECT_EQ(form->HotIndex(), 3);
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_EQ(Triggered, std::vector<QString>{"Last"});
    EXPECT_EQ(Ribbon->MenuForm(), nullptr);
}

TEST_F(RibbonMenu, SeparatorsOnlyKeepNoHighlight)
{
    Menu.addSeparator();
    Add(Menu, "-");
    TZNMenuForm* form = Open(Menu);
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form, Qt::Key_Down);
    QTest::keyClick(form, Qt::Key_Up);
    EXPECT_EQ(form->HotIndex(), -1);
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_NE(Ribbon->MenuForm(), nullptr) << "Enter without a highlight does nothing";
}

TEST_F(RibbonMenu, ChoosingAnEntryClosesTheChainBeforeItsHandlerRuns)
{
    QMenu sub;
    Add(Menu, "Draw")->setMenu(&sub);
    QAction* line = sub.addAction("Line");
    bool chainClosed = false;
    bool suppressed = false;
    QObject::connect(line, &QAction::triggered, line, [&] {
        chainClosed = Ribbon->MenuForm() == nullptr;
        suppressed = Ribbon->MouseSuppressed();
    });
    TZNMenuForm* root = Open(Menu);
    ASSERT_NE(root, nullptr);
    QTest::mouseMove(root, QPoint(40, root->ItemRects()[0].Top + 5));
    TZNMenuForm* child = root->ChildMenu();
    ASSERT_NE(child, nullptr) << "resting on an entry with sub-items opens them at once";
    EXPECT_EQ(child->ParentMenu(), root);
    EXPECT_EQ(child->x(), root->x() + root->width() - 2);
    QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(40, child->ItemRects()[0].Top + 5));
    EXPECT_TRUE(chainClosed);
    EXPECT_TRUE(suppressed) << "the ribbon ignores the next press";
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(child->isVisible());
}

TEST_F(RibbonMenu, PressDragOffReleaseChoosesNothing)
{
    Add(Menu, "Open");
    TZNMenuForm* form = Open(Menu, QPoint(20, 40));
    ASSERT_NE(form, nullptr);
    const QPoint inside(40, 10);
    QTest::mousePress(form, Qt::LeftButton, {}, inside);
    // Released outside every popup: the ribbon's input handling saw the
    // press inside, so nothing closed and nothing ran.
    QTest::mouseRelease(form, Qt::LeftButton, {}, QPoint(form->width() + 40, 10));
    EXPECT_TRUE(Triggered.empty());
    EXPECT_EQ(Ribbon->MenuForm(), form);
}

TEST_F(RibbonMenu, LeftClosesOnlyTheSubmenuAndEscapeThereClosesTheChain)
{
    QMenu sub;
    Add(Menu, "Draw")->setMenu(&sub);
    sub.addAction("Line");
    TZNMenuForm* root = Open(Menu);
    ASSERT_NE(root, nullptr);
    QTest::keyClick(root, Qt::Key_Down);
    ASSERT_NE(root->ChildMenu(), nullptr) << "the keyboard opens a submenu on reaching its entry";
    QTest::keyClick(root->ChildMenu(), Qt::Key_Left);
    EXPECT_EQ(root->ChildMenu(), nullptr);
    EXPECT_EQ(Ribbon->MenuForm(), root);
    QTest::keyClick(root, Qt::Key_Right);
    ASSERT_NE(root->ChildMenu(), nullptr);
    QTest::keyClick(root->ChildMenu(), Qt::Key_Escape);
    EXPECT_EQ(Ribbon->MenuForm(), nullptr);
    EXPECT_TRUE(Ribbon->MouseSuppressed()) << "closed by the ribbon's input handling";
}

TEST_F(RibbonMenu, EscapeInTheRootIsTheMenusOwn)
{
    Add(Menu, "Open");
    TZNMenuForm* form = Open(Menu);
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_EQ(Ribbon->MenuForm(), nullptr);
    EXPECT_FALSE(Ribbon->MouseSuppressed());
}

TEST_F(RibbonMenu, DisabledEntriesNeitherRunNorOpen)
{
    QMenu sub;
    sub.addAction("Inner");
    QAction* parent = Add(Menu, "Parent");
    parent->setMenu(&sub);
    parent->setEnabled(false);
    Add(Menu, "Off")->setEnabled(false);
    TZNMenuForm* form = Open(Menu);
    ASSERT_NE(form, nullptr);
    form->ExecuteItem(0);
    form->ExecuteItem(1);
    form->ExecuteItem(7);
    form->OpenChild(-1);
    EXPECT_EQ(form->ChildMenu(), nullptr);
    EXPECT_TRUE(Triggered.empty());
    EXPECT_EQ(Ribbon->MenuForm(), form);
}

TEST_F(RibbonMenu, PlacementKeepsMenusInTheWorkArea)
{
    const TRect area = ScreenWorkArea();
    QMenu sub;
    Add(Menu, "Draw")->setMenu(&sub);
    sub.addAction("Line");
    // Below the bottom: above the point by its height and 28.
    TZNMenuForm* root = Open(Menu, QPoint(area.Right - 100, area.Bottom - 10));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->x(), area.Right - root->width());
    EXPECT_EQ(root->y(), area.Bottom - 10 - root->height() - 28);
    QTest::keyClick(root, Qt::Key_Down);
    TZNMenuForm* child = root->ChildMenu();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->x(), root->x() - child->width() + 2) << "a submenu at the right edge opens on the left";
    Ribbon->CloseMenu();
    // Never above the top.
    root = Open(Menu, QPoint(area.Left - 50, area.Top - 50));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->x(), area.Left);
    EXPECT_EQ(root->y(), area.Top);
}

TEST_F(RibbonMenu, PaintsHighlightCheckAndSeparatorInTheTheme)
{
    Add(Menu, "Grid")->setCheckable(true);
    Menu.actions()[0]->setChecked(true);
    Menu.addSeparator();
    Add(Menu, "Snap");
    TZNMenuForm* form = Open(Menu);
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form, Qt::Key_Up);
    ASSERT_EQ(form->HotIndex(), 2);
    const QImage image = form->grab().toImage();
    const TZNThemeColors& c = LightColors();
    const TRect& hot = form->ItemRects()[2];
    EXPECT_EQ(PixelColor(image, 0, 0), c.Border);
    EXPECT_EQ(PixelColor(image, hot.Left + 20, hot.Top + 3), c.HotBackground);
    const TRect& grid = form->ItemRects()[0];
    EXPECT_EQ(PixelColor(image, grid.Left + 20, grid.Top + 3), c.Background) << "only the hot row is lit";
    const TRect checkBox{grid.Left + 6, grid.Top + 6, grid.Left + 22, grid.Top + 22};
    EXPECT_GT(CountPixels(image, checkBox, [&](TColor p) { return p == c.Accent; }), 5) << "the check mark";
    const TRect& separator = form->ItemRects()[1];
    const int32_t middle = (separator.Top + separator.Bottom) / 2;
    EXPECT_EQ(PixelColor(image, 60, middle), c.Separator);
    EXPECT_EQ(PixelColor(image, 10, middle), c.Background) << "the line starts after the icon column";
}

TEST_F(RibbonMenu, ApplicationButtonOpensTheMenuAndAPressOnItClosesIt)
{
    Add(Menu, "New");
    Ribbon->SetApplicationMenu(&Menu);
    const TZNRibbonHitRect* button = FindHit(*Ribbon, hkApplicationButton, -1, -1);
    ASSERT_NE(button, nullptr);
    const QPoint centre((button->Rect.Left + button->Rect.Right) / 2, (button->Rect.Top + button->Rect.Bottom) / 2);
    QTest::mouseClick(Ribbon.get(), Qt::LeftButton, {}, centre);
    TZNMenuForm* form = Ribbon->MenuForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pos(), Ribbon->mapToGlobal(QPoint(button->Rect.Left, button->Rect.Bottom)));
    QTest::mouseClick(Ribbon.get(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(Ribbon->MenuForm(), nullptr) << "the press outside the menu closed it and did not reopen it";
}

} // namespace
} // namespace ordax

namespace ordax {
namespace {

// The window measures its captions in the ribbon's font at the form's
// resolution; checked with a real font at two resolutions.
TEST(RibbonMenuFont, WidthFollowsTheFontAndResolution)
{
    if (!QFontInfo(QFont("DejaVu Sans")).exactMatch())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    for (const int32_t ppi : {96, 144}) {
        SCOPED_TRACE(ppi);
        auto ribbon = NewTestRibbon(700, ppi);
        ribbon->SetThemeName("Corporate Light");
        QFont font("DejaVu Sans");
        font.setPointSize(9);
        ribbon->setFont(font);
        ribbon->SetTextMeasurer(nullptr);
        QMenu menu;
        const QString caption = "Export the drawing as a portable document";
        menu.addAction(caption);
        ribbon->ShowMenuPopup(&menu, nullptr, QPoint(10, 10));
        ASSERT_NE(ribbon->MenuForm(), nullptr);
        const int32_t text = QFontMetrics(ribbon->TextFont()).horizontalAdvance(caption);
        const int32_t expected = std::max(ribbon->Scale(176), text + ribbon->Scale(32) + ribbon->Scale(28));
        EXPECT_EQ(ribbon->MenuForm()->width(), expected);
        EXPECT_EQ(ribbon->MenuForm()->ItemRects()[0].Height(), ribbon->Scale(28));
        EXPECT_GT(text, ribbon->Scale(176) - ribbon->Scale(60)) << "the caption is what widens the window";
        ribbon->CloseMenu();
    }
    FlushReleasedWindows();
}

} // namespace
} // namespace ordax
