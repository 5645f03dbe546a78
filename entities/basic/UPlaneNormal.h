#pragma once

// How the plane of a planar curve (arc, circle) follows a transform: the
// image of its normal and the change of lengths within it. Both curves take
// their direction from their points, not from the side the normal points
// to, so the image normal is kept on the side of the old one: a plan curve
// (normal (0, 0, 1)) stays a plan curve under every map that keeps it
// horizontal, mirrors included, and goes on writing no extrusion groups.

#include "core/model/UDrawObject.h"

namespace ordax {

// The unit normal of the image of the plane under the matrix's linear part;
// the normal as it was when the matrix flattens the plane.
TPoint3D TransformPlaneNormal(const TMatrix& matrix, const TPoint3D& normal);

// The factor by which the matrix scales lengths within the plane: the square
// root of its area factor there (exact for rotations, mirrors and uniform
// scales, the mean for a stretch).
double PlaneLengthFactor(const TMatrix& matrix, const TPoint3D& normal);

// The image of the normal's direction under a point mapping, taken at a point
// of the plane, of unit length (right for maps that keep angles); the normal
// as it was when that image is degenerate.
TPoint3D MapPlaneNormal(const TPointMapping& mapping, const TPoint3D& at, const TPoint3D& normal);

} // namespace ordax
