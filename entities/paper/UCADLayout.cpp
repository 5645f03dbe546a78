#include "entities/paper/UCADLayout.h"

#include <algorithm>

namespace ordax {

void PaperSizeMM(TPaperSize kind, double& width, double& height)
{
    switch (kind) {
    case psA0: width = 841; height = 1189; return;
    case psA1: width = 594; height = 841; return;
    case psA2: width = 420; height = 594; return;
    case psA3: width = 297; height = 420; return;
    case psA4: width = 210; height = 297; return;
    default: width = 0; height = 0; return;
    }
}

TCADLayout::TCADLayout(TCADCanvas* canvas, const std::string& layoutName) : Name(layoutName), Canvas(canvas)
{
    SetPaperSize(psA4, loLandscape);
}

void TCADLayout::SetPaperSize(TPaperSize kind, TLayoutOrientation orientation)
{
    PaperSize = kind;
    Orientation = orientation;
    PaperSizeMM(kind, PaperW, PaperH);
}

void TCADLayout::SetCustomPaper(double width, double height, TLayoutOrientation orientation)
{
    PaperSize = psCustom;
    Orientation = orientation;
    PaperW = width;
    PaperH = height;
}

void TCADLayout::GetPaperExtents(double& width, double& height) const
{
    const double larger = std::max(PaperW, PaperH);
    const double smaller = std::min(PaperW, PaperH);
    width = Orientation == loLandscape ? larger : smaller;
    height = Orientation == loLandscape ? smaller : larger;
}

} // namespace ordax
