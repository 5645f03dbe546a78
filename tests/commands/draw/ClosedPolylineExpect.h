#pragma once

// Comparing a drawn closed polyline with hand-computed vertices and bulges.

#include "canvas/UCADCanvas.h"
#include "entities/basic/UCADPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordax::test {

struct TExpectedVertex {
    double X, Y;
    double Bulge = 0.0;
};

// The object drawn last, which must be a polyline.
inline const TCADPolyline& LastPolyline(const TCADCanvas& canvas)
{
    EXPECT_GE(canvas.Objects->Count(), 1);
    return dynamic_cast<const TCADPolyline&>(*canvas.Objects->Get(canvas.Objects->Count() - 1));
}

inline void ExpectClosedPolyline(const TCADPolyline& polyline, const std::vector<TExpectedVertex>& vertices,
                                 double z = 0.0, double tolerance = 1e-9)
{
    EXPECT_TRUE(polyline.Closed);
    ASSERT_EQ(polyline.Points.size(), vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectPointNear(polyline.Points[i], TPoint3D{vertices[i].X, vertices[i].Y, z}, tolerance);
        EXPECT_NEAR(polyline.GetBulge(static_cast<int32_t>(i)), vertices[i].Bulge, 1e-12);
    }
}

} // namespace ordax::test
