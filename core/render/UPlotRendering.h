#pragma once

// What the rest of the program needs to know about a plot in progress: while
// a thread renders a plot or a PDF page, screen-only decorations (the grey
// backdrop of field text, a block reference's clip frame that is shown but
// not plotted) stay out of the output.

#include "core/render/UCADRenderContext.h"

namespace ordax {

// Set on the calling thread while it renders a plot or a PDF page. Other
// threads, the view among them, keep drawing as usual.
extern thread_local bool PlotRenderingFlag;

// Marks the calling thread as rendering a plot for its lifetime, field
// backgrounds suppressed with it, and then restores what was there before,
// also when the rendering fails.
class TPlotRenderingScope {
public:
    TPlotRenderingScope();
    ~TPlotRenderingScope();
    TPlotRenderingScope(const TPlotRenderingScope&) = delete;
    TPlotRenderingScope& operator=(const TPlotRenderingScope&) = delete;

private:
    bool FPrevious;
    TFieldBackgroundSuppression FFieldBackgrounds;
};

} // namespace ordax
