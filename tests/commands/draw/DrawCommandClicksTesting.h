#pragma once

// A shown canvas with the draw commands registered in a real registry, for
// starting a command by name and answering it with real mouse clicks.

#include "commands/draw/UDrawCommands.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "support/CanvasToolTesting.h"

#include <memory>

namespace ordax::test {

class DrawCommandClicksTest : public CanvasToolTest {
protected:
    TCommandContext Context;
    std::unique_ptr<TCADCommandRegistry> Registry;

    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Context.Canvas = Canvas.get();
        Registry = std::make_unique<TCADCommandRegistry>(Context);
        RegisterDrawCommands(*Registry);
    }
    void TearDown() override
    {
        Registry.reset();
        CanvasToolTest::TearDown();
    }
};

} // namespace ordax::test
