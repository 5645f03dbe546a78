// The section plane tools: one typed point places a horizontal plane,
// three place the plane through them.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/solids/UCADSectionPlane.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasSectionPlaneClicks : public testing::Test {
protected:
    TCADCanvas Canvas;
    std::vector<std::string> Messages;

    void SetUp() override
    {
        Canvas.OsnapEnabled = false;
        Canvas.OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor, bool) {
            Messages.push_back(msg);
        };
    }
    bool Reported(const std::string& text) const
    {
        return std::find(Messages.begin(), Messages.end(), text) != Messages.end();
    }
    TCADSectionPlane* LastPlane() const
    {
        return dynamic_cast<TCADSectionPlane*>(Canvas.Objects->Get(Canvas.Objects->Count() - 1));
    }
};

TEST_F(CanvasSectionPlaneClicks, OnePointPlacesAHorizontalPlane)
{
    Canvas.AddObject(std::make_unique<TCADSectionPlane>(nullptr, ZeroPoint, Point3D(0, 0, 1), "Old"));
    Canvas.SetCurrentTool(dtSectionPlane);
    Canvas.SetToolPoint(Point3D(4, 5, 6));
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    TCADSectionPlane* plane = LastPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->PlaneName, "Plane2");
    ExpectPointNear(plane->Normal, Point3D(0, 0, 1));
    EXPECT_DOUBLE_EQ(plane->Offset, -6.0);
    EXPECT_TRUE(Reported("SECTIONPLANE placed at (" + Canvas.FormatPoint(4, 5) + ")"));
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_EQ(Canvas.CanvasState, cstNone);
    EXPECT_EQ(Messages.back(), "Command:");
}

TEST_F(CanvasSectionPlaneClicks, ThreePointsPlaceThePlaneThroughThem)
{
    Canvas.SetCurrentTool(dtSectionPlane3Pt);
    EXPECT_TRUE(Reported("Pick point 1 of 3:"));
    Canvas.SetToolPoint(Point3D(1, 0, 0));
    EXPECT_EQ(Messages.back(), "Pick point 2 of 3:");
    Canvas.SetToolPoint(Point3D(1, 2, 0));
    EXPECT_EQ(Messages.back(), "Pick point 3 of 3:");
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    Canvas.SetToolPoint(Point3D(1, 0, 3));
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    TCADSectionPlane* plane = LastPlane();
    ASSERT_NE(plane, nullptr);
    // (P2 - P1) x (P3 - P1) = (0, 2, 0) x (0, 0, 3) = (6, 0, 0).
    ExpectPointNear(plane->Normal, Point3D(1, 0, 0));
    EXPECT_DOUBLE_EQ(plane->Offset, -1.0);
    EXPECT_EQ(plane->PlaneName, "Plane3pt1");
    EXPECT_TRUE(Reported("SECTIONPLANE3 placed"));
    EXPECT_EQ(Canvas.SectionPointCount, 0);
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
}

} // namespace
} // namespace ordax
