#pragma once

// Unit-size arrowhead geometry: the tip at the origin, the body along -x.
// Leaders and multileaders scale and turn it onto their first segment.

#include "core/model/UCADDimStyle.h"
#include "core/model/UGeometry.h"

#include <cstdint>
#include <vector>

namespace ordax {

enum TDimArrowShapeKind : int32_t { askOpenPolyline, askClosedPolyline, askFilledPolygon, askCircle, askFilledCircle };

struct TDimArrowShape {
    TDimArrowShapeKind Kind;
    std::vector<TPoint2D> Points; // polylines and polygons
    TPoint2D Centre;              // circles
    double Radius;                // circles
};

// No shape for ahNone; kinds without a shape of their own give the filled
// triangle.
std::vector<TDimArrowShape> BuildDimArrowShape(TDimArrowHead kind);

} // namespace ordax
