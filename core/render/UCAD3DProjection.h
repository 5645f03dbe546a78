#pragma once

// The matrix math of the 3D view, free of OpenGL: clip distances, projection
// and view for orthographic and perspective frames, and the single-float
// forms the shaders take.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>

namespace ordax {

// The frame's clip distances: the given near when above 0, else 1/100 of the
// camera distance but at least 0.001; the given far when beyond the near,
// else the larger of 1000 camera distances and 100000 nears.
void FrameClipDistances(const TCADCamera& camera, double nearPlane, double farPlane,
                        double& nearOut, double& farOut);

// True when none of the three translation entries reaches 1e-12 in size.
bool IsRotationOnly(const TMatrix& m);

// The eye distance of a perspective frame that cannot derive one from the
// orthographic scale.
double FallbackViewDistance(const TCADCamera& camera, double nearPlane, double farPlane);

// Projection and view of a frame of width x height pixels. Orthographic
// frames show scaleX, scaleY pixels per drawing unit about the camera's
// target; perspective orbit frames put the eye where the target plane shows
// at the same scale.
void BuildProjection(const TCADCamera& camera, int32_t width, int32_t height, double fovDegrees,
                     double nearPlane, double farPlane, TProjectionMode mode, double scaleX,
                     double scaleY, TMatrix& projection, TMatrix& view);

// A matrix as single floats, column after column, as glUniformMatrix4fv
// takes it without transposition.
std::array<float, 16> MatrixToColumnFloats(const TMatrix& m);

// The upper-left 3x3 of a view matrix, column after column.
std::array<float, 9> NormalMatrixOf(const TMatrix& view);

} // namespace ordax
