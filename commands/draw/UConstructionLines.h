#pragma once

// What XLINE and RAY share: the unbounded lines they build and add, and the
// words they answer a deferred snap that finds nothing with.

#include "core/model/UGeometry.h"

#include <memory>

namespace ordax {

class TCADCanvas;
class TCADXLine;

inline constexpr const char* MsgNoDeferredSnap = "No Perpendicular or Tangent found for specified point.";

// Points closer than this give no direction.
inline constexpr double ConstructionPointTolerance = 1e-9;

// A construction line (or a ray) from the base point towards the through
// point.
std::unique_ptr<TCADXLine> MakeConstructionLine(TCADCanvas& canvas, const TPoint3D& base, const TPoint3D& through,
                                                bool ray);
// The same at a plan angle (radians) through the base point.
std::unique_ptr<TCADXLine> MakeConstructionLineAt(TCADCanvas& canvas, const TPoint3D& base, double angle, bool ray);
// Adds the line with the current properties and its own undo record.
void AddConstructionLine(TCADCanvas& canvas, std::unique_ptr<TCADXLine> line);

} // namespace ordax
