#include "core/render/UCAD3DProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double TinyScale = 1e-30;

// Below this the requested near distance is taken as unset.
constexpr double MinNearPlane = 1e-6;

// The camera's view with the translation that turns it about the target.
TMatrix ViewAboutTarget(const TCADCamera& camera)
{
    TMatrix view = camera.ViewMatrix;
    for (int row = 0; row < 3; ++row) {
        const TPoint3D axis{view.m[row][0], view.m[row][1], view.m[row][2]};
        view.m[row][3] = -DotProduct(axis, camera.Target);
    }
    return view;
}

bool IsOrbitRotation(const TCADCamera& camera)
{
    return camera.Mode == cmOrbit && IsRotationOnly(camera.ViewMatrix);
}

} // namespace

void FrameClipDistances(const TCADCamera& camera, double nearPlane, double farPlane,
                        double& nearOut, double& farOut)
{
    nearOut = nearPlane > 0.0 ? nearPlane : std::max(0.01 * camera.Distance, 0.001);
    farOut = farPlane > nearOut ? farPlane : std::max(1000.0 * camera.Distance, 100000.0 * nearOut);
}

bool IsRotationOnly(const TMatrix& m)
{
    return std::abs(m.m[0][3]) < GeomEpsilon && std::abs(m.m[1][3]) < GeomEpsilon
        && std::abs(m.m[2][3]) < GeomEpsilon;
}

double FallbackViewDistance(const TCADCamera& camera, double nearPlane, double farPlane)
{
    double d = camera.Distance;
    if (farPlane > 0.0 && farPlane > 2.0 * d)
        d = (std::max(nearPlane, 0.1) + farPlane) / 2.0;
    return d < 1e-4 ? 1.0 : d;
}

void BuildProjection(const TCADCamera& camera, int32_t width, int32_t height, double fovDegrees,
                     double nearPlane, double farPlane, TProjectionMode mode, double scaleX,
                     double scaleY, TMatrix& projection, TMatrix& view)
{
    if (nearPlane < MinNearPlane)
        nearPlane = 0.01;
    if (farPlane <= nearPlane)
        farPlane = 1000.0 * nearPlane;
    const double w = width;
    const double h = height;

    if (mode == pmOrthographic && std::abs(scaleX) > TinyScale && std::abs(scaleY) > TinyScale
        && width >= 1 && height >= 1) {
        farPlane = std::max(farPlane, 1.0);
        const double halfWidth = std::max(w / (2.0 * scaleX), 1e-9);
        const double halfHeight = std::max(h / (2.0 * scaleY), 1e-9);
        projection = OrthoMatrix(-halfWidth, halfWidth, -halfHeight, halfHeight, -2.0 * farPlane,
                                 2.0 * farPlane);
        view = IsOrbitRotation(camera) ? ViewAboutTarget(camera) : camera.ViewMatrix;
        return;
    }

    const double aspect = height < 1 ? 1.0 : w / h;
    const bool orbit = IsOrbitRotation(camera);
    double d;
    if (orbit && scaleY > TinyScale && height >= 1 && fovDegrees > 0.001) {
        const double tangent = std::max(std::tan(fovDegrees * std::numbers::pi / 360.0), 1e-12);
        d = h / scaleY / (2.0 * tangent);
    } else {
        d = FallbackViewDistance(camera, nearPlane, farPlane);
    }
    if (d < 1e-4)
        d = 1.0;
    const double r = std::max({0.5 * farPlane, 0.25 * d, 1.0});
    const double nearDepth = std::max({d - 1.5 * r, 0.001 * d, 0.01});
    const double farDepth = std::max(d + 2.0 * r, 10.0 * nearDepth);
    projection = PerspectiveMatrix(fovDegrees, aspect, nearDepth, farDepth);
    if (orbit)
        OrbitViewMatrix(view, camera, d);
    else
        view = camera.ViewMatrix;
}

std::array<float, 16> MatrixToColumnFloats(const TMatrix& m)
{
    std::array<float, 16> floats{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            floats[column * 4 + row] = static_cast<float>(m.m[row][column]);
    return floats;
}

std::array<float, 9> NormalMatrixOf(const TMatrix& view)
{
    std::array<float, 9> floats{};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            floats[column * 3 + row] = static_cast<float>(view.m[row][column]);
    return floats;
}

} // namespace ordax
