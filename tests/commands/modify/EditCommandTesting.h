#pragma once

// A fresh drawing with the draw and editing commands registered and a system
// variable table bound to it, for typing editing commands through the real
// registry on a real canvas.

#include "../draw/DrawCommandTesting.h"
#include "commands/framework/UCADSystemVars.h"
#include "commands/modify/UCmdEdit.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADLine.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ordax::test {

// A script of one answer per line that ends in a refusal: the red message
// and the question asked again.
struct TEditRefusal {
    std::vector<const char*> Script;
    const char* Message;
    const char* Prompt;
};

class EditCommandTest : public DrawCommandTest {
protected:
    TCADSystemVars Vars;

    void SetUp() override
    {
        DrawCommandTest::SetUp();
        Vars.BindCanvas(&Canvas);
        Context.SystemVars = &Vars;
        RegisterEditCommands(*Registry);
    }

    // A line that is already part of the drawing: no undo record of its own.
    TCADLine* AddLine(const TPoint3D& a, const TPoint3D& b)
    {
        auto* line = static_cast<TCADLine*>(Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, a, b)));
        Canvas.UndoManager->Clear();
        return line;
    }
    // An object that is already part of the drawing: no undo record of its own.
    template <class TObject>
    TObject* Keep(std::unique_ptr<TObject> object)
    {
        object->RecalcBounds();
        auto* added = static_cast<TObject*>(Canvas.AddObject(std::move(object)));
        Canvas.UndoManager->Clear();
        return added;
    }
    TCADArc* AddArc(const TPoint3D& start, const TPoint3D& middle, const TPoint3D& end)
    {
        auto arc = std::make_unique<TCADArc>(&Canvas);
        for (const TPoint3D& p : {start, middle, end})
            arc->AddPoint(p);
        return Keep(std::move(arc));
    }
    // The editing commands that are no keyword-prompt commands take a typed
    // line as one answer: one line per answer.
    void Answer(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            Type(line);
    }
    // Each script, run with the objects selected, ends in its refusal with
    // the command still running; Escape then ends it with nothing recorded
    // and no object added or removed.
    void ExpectRefusals(const std::vector<TEditRefusal>& refusals, const std::vector<TDrawObject*>& selected)
    {
        for (const TEditRefusal& refusal : refusals) {
            SCOPED_TRACE(std::string(refusal.Script.front()) + " ... " + refusal.Script.back());
            const int32_t objects = Canvas.Objects->Count();
            for (TDrawObject* object : selected)
                Canvas.SelectObject(object);
            for (const char* text : refusal.Script)
                Type(text);
            EXPECT_EQ(LastHistory(), refusal.Message);
            ASSERT_FALSE(CommandLine.History().empty());
            EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
            EXPECT_EQ(CommandLine.PromptText(), refusal.Prompt);
            EXPECT_TRUE(Registry->IsCommandRunning());
            Registry->CancelCommand();
            EXPECT_EQ(LastHistory(), "*Cancel*");
            EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
            EXPECT_EQ(Canvas.Objects->Count(), objects);
        }
    }
    TPoint3D StartOf(int32_t index) const
    {
        return dynamic_cast<const TCADLine&>(*Canvas.Objects->Get(index)).GetStartPoint();
    }
    TPoint3D EndOf(int32_t index) const
    {
        return dynamic_cast<const TCADLine&>(*Canvas.Objects->Get(index)).GetEndPoint();
    }
};

} // namespace ordax::test
