#include "entities/basic/UPlaneNormal.h"

#include <cmath>

namespace ordax {

namespace {

// The matrix applied to a direction: no translation, no projective divide.
TPoint3D LinearImage(const TMatrix& m, const TPoint3D& v)
{
    return TPoint3D{m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z,
                    m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
                    m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z};
}

// The images of the plane's own axes, crossed: normal to the image plane and
// as long as the area factor.
TPoint3D ImageAxesCross(const TMatrix& m, const TPoint3D& normal)
{
    TPoint3D ax, ay, az;
    ArbitraryAxes(normal, ax, ay, az);
    return CrossProduct(LinearImage(m, ax), LinearImage(m, ay));
}

// The image direction as a unit normal on the side of the old one.
TPoint3D OrientedNormal(const TPoint3D& image, const TPoint3D& normal)
{
    if (VectorLength(image) < GeomEpsilon)
        return normal;
    const TPoint3D n = NormalizeVector(image);
    return DotProduct(n, normal) < 0.0 ? ScaleVector(n, -1.0) : n;
}

} // namespace

TPoint3D TransformPlaneNormal(const TMatrix& matrix, const TPoint3D& normal)
{
    return OrientedNormal(ImageAxesCross(matrix, normal), normal);
}

double PlaneLengthFactor(const TMatrix& matrix, const TPoint3D& normal)
{
    return std::sqrt(VectorLength(ImageAxesCross(matrix, normal)));
}

TPoint3D MapPlaneNormal(const TPointMapping& mapping, const TPoint3D& at, const TPoint3D& normal)
{
    return OrientedNormal(SubPoints(mapping(AddPoints(at, NormalizeVector(normal))), mapping(at)), normal);
}

} // namespace ordax
