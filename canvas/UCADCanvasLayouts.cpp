// Layouts of a model canvas: each sheet with the paper-space canvas that
// holds its objects.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"

namespace ordax {

TCADLayout* TCADCanvas::AddLayout(const std::string& name)
{
    auto paper = std::make_unique<TCADCanvas>();
    paper->SetMasterCanvas(this);
    auto layout = std::make_unique<TCADLayout>(this, name);
    layout->PaperCanvas = paper.get();
    PaperCanvases.push_back(std::move(paper));
    Layouts.push_back(std::move(layout));
    return Layouts.back().get();
}

} // namespace ordax
