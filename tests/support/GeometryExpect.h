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

// Exact: for values that must survive a write and read unchanged.
inline void ExpectPointEq(const TPoint3D& actual, const TPoint3D& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

} // namespace ordax::test
