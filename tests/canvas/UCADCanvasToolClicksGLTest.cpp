// Drawing with the geometric tools on a shown canvas: clicks and typed points
// create the entities, one undo step each.

#include "support/CanvasToolTesting.h"

#include "core/model/ULayers.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/solids/UCADSolid.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasToolClicksGL : public test::CanvasToolTest {
protected:
    std::vector<TDrawObject*> Drawn() const
    {
        std::vector<TDrawObject*> objects;
        for (int32_t i = 0; i < Canvas->Objects->Count(); ++i)
            objects.push_back(Canvas->Objects->Get(i));
        return objects;
    }
};

TEST_F(CanvasToolClicksGL, LineClicksChainSegmentsUntilTheRightButton)
{
    Canvas->SetCurrentTool(dtLine);
    ClickAt({5, 5, 0});
    ClickAt({15, 5, 0});
    ClickAt({15, 20, 0});
    ASSERT_NE(Canvas->ToolObject(), nullptr); // the rubber band of the next segment
    RightClickAt({15, 20, 0});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    auto* first = dynamic_cast<TCADLine*>(drawn[0]);
    auto* second = dynamic_cast<TCADLine*>(drawn[1]);
    ASSERT_TRUE(first && second);
    ExpectPointNear(first->GetPoint(0), {5, 5, 0});
    ExpectPointNear(first->GetPoint(1), {15, 5, 0});
    ExpectPointNear(second->GetPoint(0), {15, 5, 0});
    ExpectPointNear(second->GetPoint(1), {15, 20, 0});
    EXPECT_EQ(NewUndoSteps(), 2);
    EXPECT_TRUE(Reported("Specify next point (right-click to finish):"));
    EXPECT_EQ(Messages.back(), "Command:");
    ExpectToolEnded();
    Canvas->Undo();
    EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(CanvasToolClicksGL, TypedPointsDrawLikeClicks)
{
    Canvas->SetCurrentTool(dtLine);
    Canvas->SetToolPoint({1.25, 2.5, 0});
    Canvas->SetToolPoint({4.25, 6.5, 0});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* line = dynamic_cast<TCADLine*>(drawn[0]);
    ASSERT_NE(line, nullptr);
    ExpectPointNear(line->GetPoint(0), {1.25, 2.5, 0});
    ExpectPointNear(line->GetPoint(1), {4.25, 6.5, 0});
    EXPECT_NEAR(line->GetLength(), 5.0, 1e-12);
    EXPECT_EQ(NewUndoSteps(), 1);
    EXPECT_TRUE(Reported("Length: " + Canvas->FormatDistance(5.0)));
}

struct TCircleCase {
    const char* Name;
    TPoint3D RadiusPoint;
    double Radius;
};

class CanvasCircleToolGL : public CanvasToolClicksGL, public testing::WithParamInterface<TCircleCase> {};

TEST_P(CanvasCircleToolGL, CentreThenRadiusPointMakesTheCircle)
{
    Canvas->SetCurrentTool(dtCircle);
    ClickAt({20, 15, 0});
    ClickAt(GetParam().RadiusPoint);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* circle = dynamic_cast<TCADCircle*>(drawn[0]);
    ASSERT_NE(circle, nullptr);
    ExpectPointNear(circle->GetPoint(0), {20, 15, 0});
    EXPECT_NEAR(circle->Radius, GetParam().Radius, 1e-9);
    EXPECT_EQ(NewUndoSteps(), 1);
    EXPECT_TRUE(Reported("CIRCLE completed"));
    ExpectToolEnded();
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasCircleToolGL,
                         testing::Values(TCircleCase{"ThreeFourFive", {23, 19, 0}, 5.0},
                                         TCircleCase{"OnTheCentre", {20, 15, 0}, 0.0}),
                         [](const testing::TestParamInfo<TCircleCase>& info) { return std::string(info.param.Name); });

TEST_F(CanvasToolClicksGL, ArcTakesStartMiddleAndEndInClickOrder)
{
    Canvas->SetCurrentTool(dtArc);
    const TPoint3D points[] = {{30, 15, 0}, {20, 25, 0}, {10, 15, 0}};
    for (const TPoint3D& p : points)
        Canvas->SetToolPoint(p);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* arc = dynamic_cast<TCADArc*>(drawn[0]);
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->PointCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
        ExpectPointNear(arc->GetPoint(i), points[i]);
    ExpectPointNear(arc->GetCenter(), {20, 15, 0}, 1e-9);
    EXPECT_NEAR(arc->GetRadius(), 10.0, 1e-9);
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

TEST_F(CanvasToolClicksGL, RectangleSpansTheTwoCornersAndStretchesBetween)
{
    Canvas->SetCurrentTool(dtRectangle);
    ClickAt({5, 5, 0});
    HoverTo(TPoint3D{12, 9, 0});
    ASSERT_NE(Canvas->ToolObject(), nullptr);
    ExpectPointNear(Canvas->ToolObject()->GetPoint(1), {12, 9, 0}); // rubber band
    ClickAt({25, 18, 0});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* rect = dynamic_cast<TCADRectangle*>(drawn[0]);
    ASSERT_NE(rect, nullptr);
    ExpectPointNear(rect->GetPoint(0), {5, 5, 0});
    ExpectPointNear(rect->GetPoint(1), {25, 18, 0});
    EXPECT_EQ(NewUndoSteps(), 1);
    EXPECT_TRUE(Reported("RECTANGLE completed"));
    ExpectToolEnded();
}

TEST_F(CanvasToolClicksGL, PolylineTakesClicksAndFinishesOnTheRightButton)
{
    Canvas->SetCurrentTool(dtPolyline);
    const TPoint3D points[] = {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {25, 15, 0}};
    for (const TPoint3D& p : points)
        ClickAt(p);
    EXPECT_TRUE(Reported("Point 4: (" + Canvas->FormatPoint(25, 15) + ")"));
    EXPECT_TRUE(Drawn().empty());
    RightClickAt({25, 15, 0});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* polyline = dynamic_cast<TCADPolyline*>(drawn[0]);
    ASSERT_NE(polyline, nullptr);
    ASSERT_EQ(polyline->PointCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        ExpectPointNear(polyline->GetPoint(i), points[i]);
    EXPECT_EQ(NewUndoSteps(), 1);
    EXPECT_TRUE(Reported("POLYLINE completed (4 points)"));
    ExpectToolEnded();
}

TEST_F(CanvasToolClicksGL, PolylineOfOneClickAddsNothing)
{
    Canvas->SetCurrentTool(dtPolyline);
    ClickAt({5, 5, 0});
    RightClickAt({5, 5, 0});
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(NewUndoSteps(), 0);
    ExpectToolEnded();
}

struct TPolygonCase {
    const char* Name;
    int32_t Sides;
    bool Inscribed;
    int32_t ExpectedSides;
    double VertexRadius;
};

class CanvasPolygonToolGL : public CanvasToolClicksGL, public testing::WithParamInterface<TPolygonCase> {};

TEST_P(CanvasPolygonToolGL, CentreAndRadiusPointMakeTheClosedPolygon)
{
    const TPolygonCase& c = GetParam();
    Canvas->PolygonSides = c.Sides;
    Canvas->PolygonInscribed = c.Inscribed;
    Canvas->SetCurrentTool(dtPolygon);
    Canvas->SetToolPoint({0, 0, 0});
    Canvas->SetToolPoint({10, 0, 0});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* polygon = dynamic_cast<TCADPolyline*>(drawn[0]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->Closed);
    ASSERT_EQ(polygon->PointCount(), c.ExpectedSides);
    for (int32_t i = 0; i < c.ExpectedSides; ++i) {
        const double a = i * 2.0 * std::numbers::pi / c.ExpectedSides;
        ExpectPointNear(polygon->GetPoint(i), {c.VertexRadius * std::cos(a), c.VertexRadius * std::sin(a), 0}, 1e-9);
    }
    EXPECT_TRUE(Reported("Radius: " + Canvas->FormatDistance(c.VertexRadius)));
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasPolygonToolGL,
                         testing::Values(TPolygonCase{"HexagonCircumscribed", 6, false, 6, 10.0 / std::cos(std::numbers::pi / 6)},
                                         TPolygonCase{"TwoSidesMakeASquare", 2, true, 4, 10.0},
                                         TPolygonCase{"HugeCountIsHeldAt1024", 2000000000, true, 1024, 10.0}),
                         [](const testing::TestParamInfo<TPolygonCase>& info) { return std::string(info.param.Name); });

TEST_F(CanvasToolClicksGL, PolygonOfZeroRadiusIsCancelled)
{
    Canvas->SetCurrentTool(dtPolygon);
    Canvas->SetToolPoint({3, 3, 0});
    Canvas->SetToolPoint({3, 3, 7});
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(Reported("Radius too small \u2014 cancelled."));
    ExpectToolEnded();
}

TEST_F(CanvasToolClicksGL, EllipseFromTypedPointsTakesTheirRadii)
{
    Canvas->SetCurrentTool(dtEllipse);
    Canvas->SetToolPoint({10, 10, 0});
    Canvas->SetToolPoint({10, 18, 0}); // radius X 8 along +Y
    Canvas->SetToolPoint({7, 14, 0});  // 3 across that axis
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* ellipse = dynamic_cast<TCADEllipse*>(drawn[0]);
    ASSERT_NE(ellipse, nullptr);
    ExpectPointNear(ellipse->GetPoint(0), {10, 10, 0});
    EXPECT_NEAR(ellipse->RadiusX, 8.0, 1e-12);
    EXPECT_NEAR(ellipse->Rotation, 90.0, 1e-12);
    EXPECT_NEAR(ellipse->RadiusY, 3.0, 1e-12);
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

TEST_F(CanvasToolClicksGL, FaceIgnoresTheRightButtonBeforeThreeCornersThenCommitsATriangle)
{
    Canvas->SetCurrentTool(dt3DFace);
    ClickAt({5, 5, 0});
    ClickAt({15, 5, 0});
    RightClickAt({15, 5, 0});
    EXPECT_EQ(Canvas->CurrentTool(), dt3DFace);
    EXPECT_TRUE(Drawn().empty());
    ClickAt({10, 12, 0});
    RightClickAt({10, 12, 0});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* face = dynamic_cast<TCADFace*>(drawn[0]);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->PointCount(), 3);
    ExpectPointNear(face->GetPoint(2), {10, 12, 0});
    EXPECT_TRUE(Reported("3DFACE completed (triangle)"));
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

TEST_F(CanvasToolClicksGL, SolidTakesFourCornersInFileOrder)
{
    Canvas->SetCurrentTool(dtSolid);
    const TPoint3D corners[] = {{5, 5, 0}, {15, 5, 0}, {5, 12, 0}, {15, 12, 0}};
    for (const TPoint3D& p : corners)
        ClickAt(p);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* solid = dynamic_cast<TCADSolid*>(drawn[0]);
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(solid->PointCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        ExpectPointNear(solid->GetPoint(i), corners[i]);
    EXPECT_EQ(Canvas->FaceStep, 0);
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

TEST_F(CanvasToolClicksGL, HatchGoesToTheHatchLayerNamedInOtherCase)
{
    TLayer* layer = Canvas->EnsureLayer("Hatching");
    Canvas->DrawingVars->HPLayer = "HATCHING";
    Canvas->SetCurrentTool(dtHatch);
    for (const TPoint3D& p : {TPoint3D{5, 5, 0}, TPoint3D{15, 5, 0}, TPoint3D{10, 12, 0}})
        Canvas->SetToolPoint(p);
    RightClickAt({10, 12, 0});
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    auto* hatch = dynamic_cast<TCADHatch*>(drawn[0]);
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->PointCount(), 3);
    EXPECT_EQ(hatch->GetLayer(), layer);
    EXPECT_EQ(Canvas->DrawingVars->HPLayer, "Hatching");
    EXPECT_EQ(NewUndoSteps(), 1);
    ExpectToolEnded();
}

} // namespace
} // namespace ordax
