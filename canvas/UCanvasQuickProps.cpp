#include "canvas/UCanvasQuickProps.h"

namespace ordax {

TQuickPropsPaletteCalls& QuickPropsPalette()
{
    static TQuickPropsPaletteCalls calls;
    return calls;
}

} // namespace ordax
