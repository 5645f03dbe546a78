// Elements of the simple drafting entities and the vertex-list entities:
// each kind written, read back and compared field by field, then the
// defaults of bare elements and the handling of damaged attribute text.

#include "znml/elements/UZNMLCurves.h"
#include "znml/elements/UZNMLPolylines.h"

#include "core/text/UCADShape.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADXLine.h"
#include "znml/elements/UZNMLValues.h"

#include "support/GeometryExpect.h"
#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace ordax {
namespace {

using test::ElementRoundTrip;

void ExpectSameVertices(const TDrawObject& a, const TDrawObject& b)
{
    ASSERT_EQ(a.PointCount(), b.PointCount());
    for (int32_t i = 0; i < a.PointCount(); ++i) {
        SCOPED_TRACE(i);
        test::ExpectPointEq(a.GetPoint(i), b.GetPoint(i));
    }
}

struct TKindCase {
    const char* Name;
    std::function<void()> Check;
};

class ZNMLKindRoundTrip : public testing::TestWithParam<TKindCase> {};

TEST_P(ZNMLKindRoundTrip, EveryFieldReadsBack) { GetParam().Check(); }

void CheckLine()
{
    TCADLine line(nullptr, {1234567.125, 7654321.5, 12.25}, {-3, 4e-7, 0});
    ExpectSameVertices(line, *ElementRoundTrip(line, WriteZNMLLine, ReadZNMLLine));
}

void CheckArcWithTiltedNormal()
{
    TCADArc arc(nullptr);
    for (const TPoint3D& p : {TPoint3D{1, 0, 0}, TPoint3D{0, 1, 0}, TPoint3D{-1, 0, 0}})
        arc.AddPoint(p);
    arc.SetNormal({0, 0, -1});
    auto read = ElementRoundTrip(arc, WriteZNMLArc, ReadZNMLArc);
    ExpectSameVertices(arc, *read);
    test::ExpectPointEq(read->Normal, TPoint3D{0, 0, -1});
}

void CheckCircle()
{
    TCADCircle circle(nullptr, {10, 20, 30}, 2.75);
    circle.SetNormal(0, 1, 0);
    auto read = ElementRoundTrip(circle, WriteZNMLCircle, ReadZNMLCircle);
    ExpectSameVertices(circle, *read);
    EXPECT_EQ(read->Radius, 2.75);
    test::ExpectPointEq(read->Normal, TPoint3D{0, 1, 0});
}

void CheckEllipse()
{
    TCADEllipse ellipse(nullptr, {5, 6, 0}, 4, 1.5, 30);
    ellipse.SetParameterRange(0.5, 2.5);
    auto read = ElementRoundTrip(ellipse, WriteZNMLEllipse, ReadZNMLEllipse);
    ExpectSameVertices(ellipse, *read);
    EXPECT_EQ(read->RadiusX, 4.0);
    EXPECT_EQ(read->RadiusY, 1.5);
    EXPECT_EQ(read->Rotation, 30.0);
    EXPECT_EQ(read->StartParam, 0.5);
    EXPECT_EQ(read->EndParam, 2.5);
}

void CheckRay()
{
    TCADXLine ray(nullptr, {1, 2, 0}, {3, 5, 0});
    ray.IsRay = true;
    auto read = ElementRoundTrip(ray, WriteZNMLXLine, ReadZNMLXLine);
    ExpectSameVertices(ray, *read);
    EXPECT_TRUE(read->IsRay);
    TCADXLine line(nullptr, {1, 2, 0}, {3, 5, 0});
    EXPECT_FALSE(ElementRoundTrip(line, WriteZNMLXLine, ReadZNMLXLine)->IsRay);
}

void CheckArrow()
{
    TCADArrow arrow(nullptr, {0, 0, 0}, {8, 0, 0});
    arrow.HeadAtStart = true;
    arrow.HeadAtEnd = false;
    arrow.HeadSize = 2.5;
    arrow.Style = asOpen;
    auto read = ElementRoundTrip(arrow, WriteZNMLArrow, ReadZNMLArrow);
    ExpectSameVertices(arrow, *read);
    EXPECT_TRUE(read->HeadAtStart);
    EXPECT_FALSE(read->HeadAtEnd);
    EXPECT_EQ(read->HeadSize, 2.5);
    EXPECT_EQ(read->Style, asOpen);
}

void CheckRectangle()
{
    TCADRectangle rectangle(nullptr, {0, 0, 1}, {4, 3, 1});
    ExpectSameVertices(rectangle, *ElementRoundTrip(rectangle, WriteZNMLRectangle, ReadZNMLRectangle));
}

void CheckPoint()
{
    TCADPoint point(nullptr, {7, 8, 9});
    point.SetPointStyle(psXSquare, 0.75);
    auto read = ElementRoundTrip(point, WriteZNMLPoint, ReadZNMLPoint);
    ExpectSameVertices(point, *read);
    EXPECT_EQ(read->PointStyle, psXSquare);
    EXPECT_EQ(read->PointSize, 0.75);
}

void CheckShape()
{
    TCADShape shape(nullptr, {1, 1, 0});
    shape.Size = 3;
    shape.Rotation = 15;
    shape.WidthFactor = 0.8;
    shape.Oblique = 10;
    shape.ShapeNumber = 132;
    shape.ShapeName = "TRACK1";
    shape.ShapeFile = "ltypeshp.shx";
    auto read = ElementRoundTrip(shape, WriteZNMLShape, ReadZNMLShape);
    test::ExpectPointEq(read->GetInsertPoint(), shape.GetInsertPoint());
    EXPECT_EQ(read->Size, 3.0);
    EXPECT_EQ(read->Rotation, 15.0);
    EXPECT_EQ(read->WidthFactor, 0.8);
    EXPECT_EQ(read->Oblique, 10.0);
    EXPECT_EQ(read->ShapeNumber, 132);
    EXPECT_EQ(read->ShapeName, "TRACK1");
    EXPECT_EQ(read->ShapeFile, "ltypeshp.shx");
}

void CheckPolyline()
{
    TCADPolyline polyline(nullptr);
    for (const TPoint3D& p : {TPoint3D{0, 0, 5}, TPoint3D{10, 0, 5}, TPoint3D{10, 10, 5}, TPoint3D{0, 10, 5}})
        polyline.AddVertex(p);
    polyline.Elevation = 5;
    polyline.Closed = true;
    polyline.SplineFlag = true;
    polyline.SplineSteps = 12;
    polyline.SplineType = 5;
    polyline.ShowPoints = true;
    polyline.CurveFit = true;
    polyline.Heavy = true;
    polyline.SetBulge(1, -0.25);
    polyline.SetVertexTangent(0, std::numbers::pi / 2);
    polyline.SetVertexTangent(3, 0.25);
    polyline.SetVertexWidths(2, 0.5, 1.25);
    polyline.SetNormal({0, 0, -1});
    auto read = ElementRoundTrip(polyline, WriteZNMLPolyline, ReadZNMLPolyline);
    ExpectSameVertices(polyline, *read);
    EXPECT_TRUE(read->Closed);
    EXPECT_TRUE(read->SplineFlag);
    EXPECT_EQ(read->SplineSteps, 12);
    EXPECT_EQ(read->SplineType, 5);
    EXPECT_TRUE(read->ShowPoints);
    EXPECT_TRUE(read->CurveFit);
    EXPECT_TRUE(read->Heavy);
    EXPECT_EQ(read->Elevation, 5.0);
    EXPECT_EQ(read->GetBulge(1), -0.25);
    EXPECT_NEAR(read->GetTangent(0), std::numbers::pi / 2, 1e-14);
    EXPECT_EQ(read->GetTangent(3), 0.25);
    EXPECT_FALSE(read->HasTangent(1));
    EXPECT_EQ(read->GetStartWidth(2), 0.5);
    EXPECT_EQ(read->GetEndWidth(2), 1.25);
    EXPECT_EQ(read->GetStartWidth(1), 0.0);
    test::ExpectPointEq(read->Normal, TPoint3D{0, 0, -1});
}

void CheckControlPointSpline()
{
    TCADSpline spline(nullptr);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1, 2, 0}, TPoint3D{3, 2, 0}, TPoint3D{4, 0, 0}})
        spline.AddFitPoint(p);
    spline.SetTension(0.75);
    spline.SetSteps(8);
    spline.ShowPoints = true;
    spline.SetControlData(3, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 0.5, 0.5, 1});
    auto read = ElementRoundTrip(spline, WriteZNMLSpline, ReadZNMLSpline);
    ExpectSameVertices(spline, *read);
    EXPECT_EQ(read->Tension, 0.75);
    EXPECT_EQ(read->Steps, 8);
    EXPECT_TRUE(read->ShowPoints);
    EXPECT_TRUE(read->HasControlData);
    EXPECT_EQ(read->Degree, 3);
    EXPECT_EQ(read->Knots, spline.Knots);
    EXPECT_EQ(read->Weights, spline.Weights);
    EXPECT_TRUE(read->HasValidKnots());
}

void CheckFitPointSpline()
{
    TCADSpline spline(nullptr);
    spline.AddFitPoint({0, 0, 0});
    spline.AddFitPoint({2, 1, 0});
    spline.SetClosed(true);
    auto read = ElementRoundTrip(spline, WriteZNMLSpline, ReadZNMLSpline);
    ExpectSameVertices(spline, *read);
    EXPECT_TRUE(read->Closed);
    EXPECT_FALSE(read->HasControlData);
}

void Check3DPolyline()
{
    TCAD3DPolyline polyline(nullptr);
    polyline.SetVertices({{0, 0, 1}, {1, 1, 2}, {2, 0, 3}});
    polyline.Closed = true;
    polyline.SplineFlag = true;
    polyline.SplineType = 5;
    auto read = ElementRoundTrip(polyline, WriteZNML3DPolyline, ReadZNML3DPolyline);
    ExpectSameVertices(polyline, *read);
    EXPECT_TRUE(read->Closed);
    EXPECT_TRUE(read->SplineFlag);
    EXPECT_EQ(read->SplineType, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZNMLKindRoundTrip,
    testing::Values(TKindCase{"Line", CheckLine}, TKindCase{"Arc", CheckArcWithTiltedNormal},
                    TKindCase{"Circle", CheckCircle}, TKindCase{"Ellipse", CheckEllipse}, TKindCase{"Ray", CheckRay},
                    TKindCase{"Arrow", CheckArrow}, TKindCase{"Rectangle", CheckRectangle},
                    TKindCase{"Point", CheckPoint}, TKindCase{"Shape", CheckShape},
                    TKindCase{"Polyline", CheckPolyline}, TKindCase{"ControlPointSpline", CheckControlPointSpline},
                    TKindCase{"FitPointSpline", CheckFitPointSpline}, TKindCase{"Polyline3D", Check3DPolyline}),
    [](const testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.Name); });

pugi::xml_node Parse(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

TEST(ZNMLCurveElements, BareElementsTakeTheDefaults)
{
    pugi::xml_document doc;
    auto arc = ReadZNMLArc(Parse(doc, "<Entity/>"), nullptr);
    ASSERT_EQ(arc->PointCount(), 3);
    test::ExpectPointEq(arc->GetPoint(2), TPoint3D{});
    test::ExpectPointEq(arc->Normal, TPoint3D{0, 0, 1});
    EXPECT_EQ(ReadZNMLCircle(Parse(doc, "<Entity/>"), nullptr)->Radius, 1.0);
    auto ellipse = ReadZNMLEllipse(Parse(doc, "<Entity/>"), nullptr);
    EXPECT_EQ(ellipse->RadiusX, 1.0);
    EXPECT_EQ(ellipse->RadiusY, 0.5);
    EXPECT_TRUE(ellipse->IsFullEllipse());
    auto xline = ReadZNMLXLine(Parse(doc, R"(<Entity><PassPoint x="4" y="5"/></Entity>)"), nullptr);
    test::ExpectPointEq(xline->GetPoint(1), TPoint3D{1, 0, 0});
    EXPECT_FALSE(xline->IsRay);
    auto arrow = ReadZNMLArrow(Parse(doc, "<Entity/>"), nullptr);
    EXPECT_FALSE(arrow->HeadAtStart);
    EXPECT_TRUE(arrow->HeadAtEnd);
    EXPECT_EQ(arrow->HeadSize, 5.0);
    EXPECT_EQ(arrow->Style, asOpen);
    auto shape = ReadZNMLShape(Parse(doc, "<Entity/>"), nullptr);
    EXPECT_EQ(shape->ShapeFile, "");
    auto point = ReadZNMLPoint(Parse(doc, R"(<Entity pointStyle="circle"/>)"), nullptr);
    EXPECT_EQ(point->PointStyle, psDotCircle);
    EXPECT_EQ(point->PointSize, 0.0);
}

TEST(ZNMLCurveElements, WorldNormalWritesNoNormalChild)
{
    TCADCircle circle(nullptr, {0, 0, 0}, 1);
    pugi::xml_document doc;
    WriteZNMLCircle(doc.append_child("Entity"), circle);
    EXPECT_FALSE(FindChildElement(doc.first_child(), "Normal"));
}

TEST(ZNMLCurveElements, DegenerateNormalReadsAsWorld)
{
    pugi::xml_document doc;
    auto circle = ReadZNMLCircle(Parse(doc, R"(<Entity><Normal x="1e-14" y="0" z="0"/></Entity>)"), nullptr);
    test::ExpectPointEq(circle->Normal, TPoint3D{0, 0, 1});
    auto arc = ReadZNMLArc(Parse(doc, R"(<Entity><Normal x="0" y="0" z="-3"/></Entity>)"), nullptr);
    test::ExpectPointEq(arc->Normal, TPoint3D{0, 0, -1});
}

TEST(ZNMLPolylineElements, ElevationReplacesVertexHeights)
{
    TCADPolyline polyline(nullptr);
    polyline.AddVertex({0, 0, 0});
    polyline.AddVertex({1, 0, 0});
    polyline.Elevation = 5;
    pugi::xml_document doc;
    WriteZNMLPolyline(doc.append_child("Entity"), polyline);
    EXPECT_STREQ(doc.first_child().attribute("elevation").value(), "5");
    EXPECT_STREQ(doc.first_child().child("Points").first_child().attribute("z").value(), "0");
    auto read = ReadZNMLPolyline(doc.first_child(), nullptr);
    EXPECT_EQ(read->GetPoint(0).z, 5.0);
    EXPECT_EQ(read->GetPoint(1).z, 5.0);

    pugi::xml_document zero;
    auto flat = ReadZNMLPolyline(Parse(zero, R"(<Entity><Points><P x="1" y="2" z="9"/></Points></Entity>)"), nullptr);
    EXPECT_EQ(flat->GetPoint(0).z, 0.0);
}

TEST(ZNMLPolylineElements, TinyElevationAndPlainFlagsAreNotWritten)
{
    TCADPolyline polyline(nullptr);
    polyline.AddVertex({0, 0, 0});
    polyline.Elevation = 1e-13;
    pugi::xml_document doc;
    WriteZNMLPolyline(doc.append_child("Entity"), polyline);
    for (const char* name : {"elevation", "splineType", "tangents", "widths", "curveFit", "heavy", "normalZ"})
        EXPECT_FALSE(HasAttr(doc.first_child(), name)) << name;
    auto read = ReadZNMLPolyline(doc.first_child(), nullptr);
    EXPECT_EQ(read->Elevation, 0.0);
    EXPECT_EQ(read->SplineType, 6);
}

TEST(ZNMLPolylineElements, NormalNeedsNormalZ)
{
    pugi::xml_document doc;
    auto read = ReadZNMLPolyline(Parse(doc, R"(<Entity normalX="1"/>)"), nullptr);
    test::ExpectPointEq(read->Normal, TPoint3D{0, 0, 1});
}

TEST(ZNMLPolylineElements, TangentTextWritesEachSetTangent)
{
    TCADPolyline polyline(nullptr);
    for (int i = 0; i < 4; ++i)
        polyline.AddVertex({double(i), 0, 0});
    polyline.SetVertexTangent(0, std::numbers::pi / 2);
    polyline.SetVertexTangent(3, 0.25);
    EXPECT_EQ(PolylineTangentsToText(polyline), "0:1.5707963267949;3:0.25;");
}

TEST(ZNMLPolylineElements, MalformedTangentsAndWidthsAreSkipped)
{
    pugi::xml_document doc;
    auto read = ReadZNMLPolyline(
        Parse(doc, R"(<Entity tangents="2:0.5;x:1;3:abc;7:1;-1:2;:4" widths="1:2,3;9:1,1;0:x,1;2:4;-5:1,1">)"
                   R"(<Points><P/><P/><P/><P/></Points></Entity>)"),
        nullptr);
    ASSERT_EQ(read->PointCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->HasTangent(i), i == 2);
        EXPECT_EQ(read->GetStartWidth(i), i == 1 ? 2.0 : 0.0);
    }
    EXPECT_EQ(read->GetTangent(2), 0.5);
    EXPECT_EQ(read->GetEndWidth(1), 3.0);
}

TEST(ZNMLSplineElements, DefaultsAndDamagedControlData)
{
    pugi::xml_document doc;
    auto plain = ReadZNMLSpline(Parse(doc, "<Entity/>"), nullptr);
    EXPECT_EQ(plain->Tension, 0.5);
    EXPECT_EQ(plain->Steps, 20);
    EXPECT_FALSE(plain->HasControlData);
    auto damaged = ReadZNMLSpline(Parse(doc, R"(<Entity degree="3" knots="0;0;x;1"><Points><P/><P/></Points></Entity>)"),
                                  nullptr);
    EXPECT_FALSE(damaged->HasControlData);
    EXPECT_EQ(damaged->PointCount(), 2);
    // A knot list that does not fit the vertices is kept but not used.
    auto mismatched = ReadZNMLSpline(
        Parse(doc, R"(<Entity degree="3" knots="0;1"><Points><P/><P x="1"/></Points></Entity>)"), nullptr);
    EXPECT_FALSE(mismatched->HasValidKnots());
}

} // namespace
} // namespace ordax
