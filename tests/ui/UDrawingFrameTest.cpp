// A drawing tab's frame: its caption from its file state, its menu bar and
// the defaults of its drawing.

#include "ui/UDrawingFrame.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDrawObject.h"

#include <QMenuBar>

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(DrawingFrame, CaptionFollowsTheFileState)
{
    const struct {
        const char* Name;
        const char* FilePath;
        const char* SourceName;
        bool Modified;
        const char* Caption;
    } cases[] = {
        {"untitled counts the tab position", "", "", false, "Drawing3"},
        {"untitled modified", "", "", true, "Drawing3*"},
        {"native file", "/data/site/plan.znz", "", false, "plan.znz"},
        {"imported", "", "/data/site/Plan.DXF", false, "Plan.DXF [imported]"},
        {"imported and modified", "", "/data/site/plan.dxf", true, "plan.dxf [imported]*"},
        {"saved import shows its own file", "/data/site/plan.znz", "/data/site/plan.dxf", false, "plan.znz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDrawingFrame frame;
        frame.SetFilePath(c.FilePath);
        frame.SetSourceName(c.SourceName);
        frame.Modified = c.Modified;
        EXPECT_EQ(DrawingTabCaption(frame, 2), c.Caption);
    }
}

TEST(DrawingFrame, ImportedDrawingIsNamedByItsSource)
{
    TDrawingFrame frame;
    frame.SetSourceName("/data/plan.dxf");
    EXPECT_EQ(frame.DocumentName(), "/data/plan.dxf");
    frame.SetFilePath("/data/plan.znz");
    EXPECT_EQ(frame.DocumentName(), "/data/plan.znz");
}

TEST(DrawingFrame, MenuBarShowsOnlyWhenAsked)
{
    TDrawingFrame frame;
    EXPECT_FALSE(frame.MenuButtonVisible());
    EXPECT_TRUE(frame.MenuBar->isHidden());
    frame.SetMenuButtonVisible(false);
    EXPECT_TRUE(frame.MenuBar->isHidden());
    frame.SetMenuButtonVisible(true);
    EXPECT_FALSE(frame.MenuBar->isHidden());
}

TEST(DrawingFrame, DrawingStartsWithTheFrameDefaults)
{
    TDrawingFrame frame;
    const TCADCanvas* canvas = frame.ModelCanvas();
    EXPECT_EQ(canvas->BackgroundColor(), 0);
    EXPECT_EQ(canvas->CurrentColor(), ColorByLayer);
    EXPECT_FALSE(canvas->GridVisible());
    EXPECT_DOUBLE_EQ(canvas->GridSize(), 10.0);
    EXPECT_DOUBLE_EQ(canvas->TextHeight(), 2.5);
    EXPECT_FALSE(frame.Modified);
    EXPECT_TRUE(frame.FilePath().empty());
}

} // namespace
} // namespace ordax
