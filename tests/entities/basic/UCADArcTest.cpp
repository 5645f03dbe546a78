#include "entities/basic/UCADArc.h"

#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

using namespace ordax;
using test::ExpectPointNear;

namespace {

using TArc = test::TConcrete<TCADArc>;

TEST(UCADArcTest, CentreIsTheCircumcentreInTheArcsPlane)
{
    TArc arc(nullptr);
    EXPECT_EQ(arc.GetCenter().x, 0.0); // fewer than three points
    arc.AddPoint({1, 0, 3});
    arc.AddPoint({0, 1, 3});
    arc.AddPoint({-1, 0, 6});
    ExpectPointNear(arc.GetCenter(), {0, 0, 4});

    // Far from the origin the centre keeps its precision.
    TArc far(nullptr);
    for (const TPoint3D& p : {TPoint3D{1e9 + 1, 5e8, 0}, TPoint3D{1e9, 5e8 + 1, 0}, TPoint3D{1e9 - 1, 5e8, 0}})
        far.AddPoint(p);
    ExpectPointNear(far.GetCenter(), {1e9, 5e8, 0});

    // Normal -Z: the object system mirrors x.
    TArc flipped(nullptr);
    flipped.Normal = {0, 0, -1};
    for (const TPoint3D& p : {TPoint3D{6, 2, 3}, TPoint3D{5, 3, 3}, TPoint3D{4, 2, 3}})
        flipped.AddPoint(p);
    ExpectPointNear(flipped.GetCenterOCS(), {-5, 2, -3});
    ExpectPointNear(flipped.GetCenter(), {5, 2, 3});
}

TEST(UCADArcTest, CollinearPointsGiveTheOrigin)
{
    TArc arc(nullptr);
    for (const TPoint3D& p : {TPoint3D{1, 1, 1}, TPoint3D{2, 2, 1}, TPoint3D{3, 3, 1}})
        arc.AddPoint(p);
    ExpectPointNear(arc.GetCenter(), {0, 0, 0});
}

} // namespace
