#include "canvas/UCanvasCommandLine.h"

namespace ordax {

namespace {

// Constant-initialised, so that it is set whatever the order in which the
// registration objects run.
TCommandLineLinkMaker LinkMaker = nullptr;

} // namespace

void SetCommandLineLinkMaker(TCommandLineLinkMaker maker) { LinkMaker = maker; }

std::unique_ptr<TCommandLineLink> MakeCommandLineLink(TCanvasCommandLine* commandLine, TCADCanvas* canvas)
{
    if (commandLine == nullptr || canvas == nullptr || LinkMaker == nullptr)
        return nullptr;
    return LinkMaker(commandLine, canvas);
}

} // namespace ordax
