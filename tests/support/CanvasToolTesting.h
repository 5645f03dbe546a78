#pragma once

// A shown canvas for tests of the drawing tools: the user's clicks at world
// points, the command-line messages the canvas sent and the undo steps that
// the test added.

#include "core/model/UUndo.h"
#include "support/CanvasInputTesting.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ordax::test {

class CanvasToolTest : public CanvasInputTest {
protected:
    std::vector<std::string> Messages;
    std::vector<TGraphicsColor> Colors; // of each message, in step with Messages
    int32_t UndoBefore = 0;

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Exact pixel points: no snapping to what the tools have drawn.
        Canvas->OsnapEnabled = false;
        Canvas->OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor color, bool) {
            Messages.push_back(msg);
            Colors.push_back(color);
        };
        UndoBefore = Canvas->UndoManager->UndoCount();
    }

    // The pointer moves there, then presses and releases.
    void ClickAt(const TPoint3D& world)
    {
        HoverTo(world);
        Click(world);
    }
    void RightClickAt(const TPoint3D& world) { Click(Pixel(world), Qt::NoModifier, Qt::RightButton); }
    int32_t NewUndoSteps() const { return Canvas->UndoManager->UndoCount() - UndoBefore; }
    bool Reported(const std::string& text) const
    {
        return std::find(Messages.begin(), Messages.end(), text) != Messages.end();
    }
    bool Reported(const std::string& text, TGraphicsColor color) const
    {
        for (size_t i = 0; i < Messages.size(); ++i)
            if (Messages[i] == text && Colors[i] == color)
                return true;
        return false;
    }
    void ClearMessages()
    {
        Messages.clear();
        Colors.clear();
    }
    void ExpectToolEnded() const
    {
        EXPECT_EQ(Canvas->CurrentTool(), dtNone);
        EXPECT_EQ(Canvas->CanvasState, cstNone);
        EXPECT_EQ(Canvas->ToolObject(), nullptr);
    }
};

} // namespace ordax::test
