#include "entities/dimension/UDimArrowShape.h"

namespace ordax {

namespace {

// 1/6 as the drawings' single-precision arrow tables hold it.
constexpr double TriangleHalfWidth = 0.1666666716337204;

} // namespace

std::vector<TDimArrowShape> BuildDimArrowShape(TDimArrowHead kind)
{
    if (kind == ahNone)
        return {};
    return {TDimArrowShape{askFilledPolygon,
                           {TPoint2D{0.0, 0.0}, TPoint2D{-1.0, TriangleHalfWidth}, TPoint2D{-1.0, -TriangleHalfWidth}},
                           TPoint2D{},
                           0.0}};
}

} // namespace ordax
