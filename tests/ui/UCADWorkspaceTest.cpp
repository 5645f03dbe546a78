// The model and layout tab area: layouts made, named, moved, deleted (as an
// undoable step, after a question) and refreshed once their window has a size.

#include "ui/UCADWorkspace.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "core/model/UUndo.h"
#include "entities/paper/UCADLayout.h"
#include "support/ScriptedDialogs.h"
#include "ui/znpagecontrol.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace ordax {
namespace {

enum { itemNew = 0, itemDelete = 1, itemRename = 2, itemMoveLeft = 6, itemMoveRight = 7, itemExport = 9 };

class Workspace : public ::testing::Test {
protected:
    std::vector<std::string> TabCaptions() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < workspace.PageControl->count(); ++i)
            captions.push_back(workspace.PageControl->tabText(i).toStdString());
        return captions;
    }
    std::vector<std::string> LayoutNames() const
    {
        std::vector<std::string> names;
        for (const auto& layout : workspace.ModelCanvas->Layouts)
            names.push_back(layout->Name);
        return names;
    }
    bool ItemEnabled(int item) const { return workspace.TabMenu->actions()[item]->isEnabled(); }

    test::TScriptedDialogs dialogs;
    TCADWorkspace workspace;
};

TEST_F(Workspace, StartsWithTheModelTab)
{
    EXPECT_EQ(TabCaptions(), std::vector<std::string>{"Model"});
    EXPECT_EQ(workspace.ActiveCanvas(), workspace.ModelCanvas);
    EXPECT_EQ(workspace.ActiveLayout(), nullptr);
    EXPECT_EQ(workspace.LayoutCount(), 0);
    EXPECT_EQ(workspace.LayoutByIndex(0), nullptr);
}

TEST_F(Workspace, NewLayoutCountsTheLayoutsEvenWhenTheNameIsTaken)
{
    workspace.AddLayout("Layout3");
    workspace.AddLayout("Other");
    workspace.RunTabMenuItem(0, itemNew);
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Model", "Layout3", "Other", "Layout3"}));
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"Layout3", "Other", "Layout3"}));
    TCADLayout* layout = workspace.LayoutByIndex(2);
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->PaperCanvas, nullptr);
    EXPECT_EQ(layout->PaperCanvas->MasterCanvas, workspace.ModelCanvas);
    EXPECT_EQ(layout->PaperCanvas->Objects->Count(), 1) << "one viewport";
}

TEST_F(Workspace, MenuItemsFollowTheClickedTab)
{
    workspace.AddLayout("A");
    workspace.AddLayout("B");
    const struct {
        int Tab;
        bool Delete, MoveLeft, MoveRight;
    } cases[] = {{0, false, false, false}, {1, true, false, true}, {2, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tab);
        workspace.PrepareTabMenu(c.Tab);
        EXPECT_TRUE(ItemEnabled(itemNew));
        EXPECT_TRUE(ItemEnabled(itemExport));
        EXPECT_EQ(ItemEnabled(itemDelete), c.Delete);
        EXPECT_EQ(ItemEnabled(itemRename), c.Delete);
        EXPECT_EQ(ItemEnabled(itemMoveLeft), c.MoveLeft);
        EXPECT_EQ(ItemEnabled(itemMoveRight), c.MoveRight);
    }
    workspace.RunTabMenuItem(1, itemMoveLeft); // a disabled item never acts
    workspace.RunTabMenuItem(0, itemExport);   // nothing on the model tab
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(Workspace, MovingSwapsTabsAndLayoutsTogether)
{
    workspace.AddLayout("A");
    workspace.AddLayout("B");
    workspace.AddLayout("C");
    workspace.RunTabMenuItem(1, itemMoveRight);
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Model", "B", "A", "C"}));
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"B", "A", "C"}));
    workspace.RunTabMenuItem(3, itemMoveLeft);
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Model", "B", "C", "A"}));
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(workspace.LayoutByIndex(1)->Name, "C");
}

TEST_F(Workspace, RenameAsksWithTheCaptionAsDefault)
{
    workspace.AddLayout("Sheet");
    dialogs.InputAnswers = {"Plan", "\x1b"};
    workspace.RunTabMenuItem(1, itemRename);
    EXPECT_EQ(TabCaptions()[1], "Plan");
    EXPECT_EQ(workspace.LayoutByIndex(0)->Name, "Plan");
    workspace.RunTabMenuItem(1, itemRename); // cancelled
    EXPECT_EQ(workspace.LayoutByIndex(0)->Name, "Plan");
}

TEST_F(Workspace, LayoutTabShowsItsCanvas)
{
    TCADLayout* layout = workspace.AddLayout("A");
    int changes = 0;
    workspace.OnActiveCanvasChanged = [&](TCADWorkspace&) { ++changes; };
    workspace.PageControl->setCurrentIndex(1);
    EXPECT_EQ(workspace.ActiveLayout(), layout);
    EXPECT_EQ(workspace.ActiveCanvas(), layout->PaperCanvas);
    EXPECT_EQ(workspace.ModelCanvas->ActiveLayout, layout);
    workspace.ShowModel();
    EXPECT_EQ(workspace.ActiveCanvas(), workspace.ModelCanvas);
    EXPECT_EQ(workspace.ModelCanvas->ActiveLayout, nullptr);
    EXPECT_EQ(changes, 2);
}

TEST_F(Workspace, RemovingTheActiveLayoutShowsTheModelFirst)
{
    TCADLayout* layout = workspace.AddLayout("A");
    workspace.ShowLayout(0);
    bool listedWhenTold = false;
    bool modelShownWhenTold = false;
    workspace.OnLayoutRemoved = [&](TCADWorkspace& sender, TCADLayout* removed) {
        listedWhenTold = !sender.ModelCanvas->Layouts.empty() && sender.ModelCanvas->Layouts[0].get() == removed;
        modelShownWhenTold = sender.ActiveCanvas() == sender.ModelCanvas;
    };
    TCADWorkspace::TRemovedLayout removed = workspace.RemoveLayout(layout);
    EXPECT_TRUE(listedWhenTold);
    EXPECT_TRUE(modelShownWhenTold);
    EXPECT_EQ(removed.Layout.get(), layout);
    EXPECT_NE(removed.Canvas, nullptr);
    EXPECT_TRUE(workspace.ModelCanvas->Layouts.empty());
    EXPECT_EQ(TabCaptions(), std::vector<std::string>{"Model"});
}

TEST_F(Workspace, DeleteAsksFirstAndUndoBringsTheLayoutBack)
{
    workspace.AddLayout("A");
    TCADLayout* b = workspace.AddLayout("B");
    TCADCanvas* bCanvas = b->PaperCanvas;
    dialogs.MessageAnswers = {mrNo, mrYes};
    workspace.RunTabMenuItem(2, itemDelete);
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"A", "B"})) << "No keeps it";
    workspace.RunTabMenuItem(2, itemDelete);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[1].Text, "Delete layout \"B\"?");
    EXPECT_EQ(LayoutNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Model", "A"}));

    workspace.ModelCanvas->UndoManager->Undo();
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Model", "A", "B"}));
    EXPECT_EQ(workspace.LayoutByIndex(1), b);
    EXPECT_EQ(b->PaperCanvas, bCanvas) << "the same layout with its objects";
    workspace.ModelCanvas->UndoManager->Redo();
    EXPECT_EQ(LayoutNames(), std::vector<std::string>{"A"});
}

TEST_F(Workspace, RebuildMakesATabPerListedLayout)
{
    workspace.AddLayout("A");
    workspace.AddLayout("B");
    workspace.ShowLayout(1);
    workspace.RebuildLayoutTabs();
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Model", "A", "B"}));
    EXPECT_EQ(workspace.ActiveCanvas(), workspace.ModelCanvas);
    EXPECT_EQ(workspace.LayoutByIndex(1)->PaperCanvas->parentWidget()->parentWidget() != nullptr, true);
}

TEST_F(Workspace, DestroyingWithPendingRefreshesTouchesNothing)
{
    auto doomed = std::make_unique<TCADWorkspace>();
    doomed->AddLayout("A");
    doomed->AddLayout("B");
    doomed.reset();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    SUCCEED() << "no queued call reached a freed canvas";
}

} // namespace
} // namespace ordax
