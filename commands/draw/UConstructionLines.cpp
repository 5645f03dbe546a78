#include "commands/draw/UConstructionLines.h"

#include "canvas/UCADCanvas.h"
#include "commands/draw/UDrawCommands.h"
#include "entities/basic/UCADXLine.h"

namespace ordax {

std::unique_ptr<TCADXLine> MakeConstructionLine(TCADCanvas& canvas, const TPoint3D& base, const TPoint3D& through,
                                                bool ray)
{
    auto line = std::make_unique<TCADXLine>(&canvas, base, through);
    line->IsRay = ray;
    return line;
}

std::unique_ptr<TCADXLine> MakeConstructionLineAt(TCADCanvas& canvas, const TPoint3D& base, double angle, bool ray)
{
    return MakeConstructionLine(canvas, base, PolarPoint(base, angle, 1.0), ray);
}

void AddConstructionLine(TCADCanvas& canvas, std::unique_ptr<TCADXLine> line)
{
    AddWithCurrentProperties(canvas, std::move(line));
    canvas.InvalidateView();
}

} // namespace ordax
