#pragma once

// A fresh drawing with a command line and the draw commands registered, for
// driving draw commands through the real registry as a user types, and
// checking that undo and redo give back exactly the drawing each step had.

#include "canvas/UCADCanvas.h"
#include "canvas/UCADCanvasOwned.h"
#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "core/model/UUndo.h"
#include "ui/main/UCADCommandLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ordax::test {

// A script that ends in a refusal: the red message and the prompt asked
// again.
struct TDrawRefusal {
    const char* Name;
    const char* Script;
    const char* Message;
    const char* Prompt;
};

inline std::string RefusalName(const testing::TestParamInfo<TDrawRefusal>& info) { return info.param.Name; }

class DrawCommandTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    TCADCommandLine CommandLine;
    TCommandContext Context;
    std::unique_ptr<TCADCommandRegistry> Registry;

    void SetUp() override
    {
        Canvas.resize(400, 300);
        Context.Canvas = &Canvas;
        Context.CommandLine = &CommandLine;
        Registry = std::make_unique<TCADCommandRegistry>(Context);
        RegisterDrawCommands(*Registry);
    }

    void Type(const std::string& line) { Registry->ProcessInputLine(line); }
    // A press at a world point on the object given (none: empty space far
    // from everything).
    void Click(const TPoint3D& p, TDrawObject* object, bool shift = false)
    {
        Canvas.CursorWorld = p;
        Canvas.ForcedPick = object;
        const TPoint screen = object != nullptr ? Canvas.WorldToScreen(p) : TPoint{-100000, -100000};
        ASSERT_TRUE(Canvas.OnMouseDown);
        Canvas.OnMouseDown(Canvas, mbLeft, shift ? ShiftStateBit(ssShift) : 0, screen.X, screen.Y);
        Canvas.ForcedPick = nullptr;
    }
    std::string LastHistory() const { return CommandLine.History().empty() ? "" : CommandLine.History().back().Text; }
    bool HistoryHas(const std::string& text, int32_t color) const
    {
        for (const TCommandHistoryLine& line : CommandLine.History())
            if (line.Text == text && line.Color == color)
                return true;
        return false;
    }

    // The script leaves the command running at the same question after a
    // red refusal, with nothing drawn.
    void ExpectRefusal(const TDrawRefusal& refusal)
    {
        Type(refusal.Script);
        EXPECT_EQ(LastHistory(), refusal.Message);
        ASSERT_FALSE(CommandLine.History().empty());
        EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
        EXPECT_TRUE(Registry->IsCommandRunning());
        EXPECT_EQ(CommandLine.PromptText(), refusal.Prompt);
        EXPECT_EQ(Canvas.Objects->Count(), 0);
    }

    // Runs the script, which stops the command at one prompt, checks what
    // the canvas was told there and cancels the command.
    template <class TCheck>
    void AtPromptOf(const char* script, TCheck check)
    {
        SCOPED_TRACE(script);
        Type(script);
        ASSERT_TRUE(Registry->IsCommandRunning());
        check();
        Registry->CancelCommand();
    }

    // Whether the cursor shows typed-value fields at each script's prompt.
    struct TPromptFields {
        const char* Script;
        bool Shown;
    };
    void ExpectCursorFieldsPerPrompt(const std::vector<TPromptFields>& prompts)
    {
        for (const TPromptFields& prompt : prompts)
            AtPromptOf(prompt.Script, [&] {
                TPoint3D base;
                bool hasBase = false;
                EXPECT_EQ(Canvas.PromptBase(base, hasBase), prompt.Shown) << CommandLine.PromptText();
            });
    }

    // The direction of the last segment the canvas has for angle-based snaps
    // at each script's prompt; none is gone again once the command ends.
    struct TSegmentAngle {
        const char* Script;
        bool Known;
        double Angle; // radians
    };
    void ExpectSegmentAnglePerPrompt(const std::vector<TSegmentAngle>& prompts)
    {
        for (const TSegmentAngle& prompt : prompts) {
            AtPromptOf(prompt.Script, [&] {
                EXPECT_EQ(Canvas.AngleLocked, prompt.Known);
                if (prompt.Known) {
                    EXPECT_NEAR(Canvas.LockedAngle, prompt.Angle, 1e-12);
                }
            });
            EXPECT_FALSE(Canvas.AngleLocked);
        }
    }

    // Every object's full snapshot, in drawing order.
    std::vector<std::string> Snapshot() const
    {
        std::vector<std::string> states;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i) {
            std::ostringstream stream;
            Canvas.Objects->Get(i)->SaveState(stream);
            states.push_back(stream.str());
        }
        return states;
    }

    // Runs the lines and checks that undo takes the drawing back to what it
    // was before, and redo gives the script's drawing again, byte for byte.
    void ExpectUndoRedoExact(const std::string& script) { ExpectUndoRedoExact(std::vector<std::string>{script}); }
    void ExpectUndoRedoExact(const std::vector<std::string>& lines)
    {
        const std::vector<std::string> before = Snapshot();
        const int64_t serialBefore = Canvas.UndoManager->LastPushSerial();
        for (const std::string& line : lines)
            Type(line);
        const std::vector<std::string> after = Snapshot();
        ASSERT_NE(Canvas.UndoManager->LastPushSerial(), serialBefore);
        Canvas.Undo();
        EXPECT_EQ(Snapshot(), before);
        Canvas.Redo();
        EXPECT_EQ(Snapshot(), after);
    }
};

} // namespace ordax::test
