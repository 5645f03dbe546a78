#pragma once

// A fresh drawing with the draw and editing commands registered and a system
// variable table bound to it, for typing editing commands through the real
// registry on a real canvas.

#include "../draw/DrawCommandTesting.h"
#include "commands/framework/UCADSystemVars.h"
#include "commands/modify/UCmdEdit.h"
#include "entities/basic/UCADLine.h"

#include <initializer_list>
#include <memory>

namespace ordax::test {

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
    // The editing commands that are no keyword-prompt commands take a typed
    // line as one answer: one line per answer.
    void Answer(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            Type(line);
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
