#include "core/render/UPlotRendering.h"

namespace ordax {

thread_local bool PlotRenderingFlag = false;

TPlotRenderingScope::TPlotRenderingScope() : FPrevious(PlotRenderingFlag)
{
    PlotRenderingFlag = true;
}

TPlotRenderingScope::~TPlotRenderingScope() { PlotRenderingFlag = FPrevious; }

} // namespace ordax
