#include "ui/UCADCommandLineIntegration.h"

namespace ordax {

TCADCommandLineHelper::TCADCommandLineHelper(TCADCommandLine* commandLine, TCADCanvas* canvas)
    : FCommandLine(commandLine), FCanvas(canvas)
{
}

} // namespace ordax
