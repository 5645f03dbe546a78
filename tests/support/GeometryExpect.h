#pragma once

// Comparing computed points with hand-computed ones.

#include "core/model/UGeometry.h"

#include <gtest/gtest.h>

namespace ordax::test {

inline void ExpectPointNear(const TPoint3D& actual, const TPoint3D& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

} // namespace ordax::test
