// The vertex-list elements in both forms: a table of polylines, splines and
// 3D polylines written and read back field by field through the DOM element
// and through the streamed lines the loader reads; the exact streamed lines;
// and damaged elements (indices naming missing vertices, unreadable knots,
// elements of older files without the optional attributes).

#include "znml/elements/UZNMLStreamPolylines.h"

#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "znml/elements/UZNMLPolylines.h"
#include "znml/elements/UZNMLWarnings.h"

#include "support/GeometryExpect.h"
#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace ordax {
namespace {

using test::StreamBlockLines;

void ExpectSameVertices(const TDrawObject& a, const TDrawObject& b)
{
    ASSERT_EQ(b.PointCount(), a.PointCount());
    for (int32_t i = 0; i < a.PointCount(); ++i)
        test::ExpectPointEq(b.GetPoint(i), a.GetPoint(i));
}

void ExpectSamePolyline(const TCADPolyline& a, const TCADPolyline& b)
{
    ExpectSameVertices(a, b);
    EXPECT_EQ(b.Closed, a.Closed);
    EXPECT_EQ(b.SplineFlag, a.SplineFlag);
    EXPECT_EQ(b.SplineSteps, a.SplineSteps);
    EXPECT_EQ(b.SplineType, a.SplineType);
    EXPECT_EQ(b.ShowPoints, a.ShowPoints);
    EXPECT_EQ(b.Elevation, a.Elevation);
    EXPECT_EQ(b.CurveFit, a.CurveFit);
    EXPECT_EQ(b.Heavy, a.Heavy);
    test::ExpectPointEq(b.Normal, a.Normal);
    for (int32_t i = 0; i < a.PointCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.GetBulge(i), a.GetBulge(i));
        EXPECT_EQ(b.GetStartWidth(i), a.GetStartWidth(i));
        EXPECT_EQ(b.GetEndWidth(i), a.GetEndWidth(i));
        EXPECT_EQ(b.HasTangent(i), a.HasTangent(i));
        if (a.HasTangent(i)) {
            EXPECT_EQ(b.GetTangent(i), a.GetTangent(i));
        }
    }
}

void ExpectSameSpline(const TCADSpline& a, const TCADSpline& b)
{
    ExpectSameVertices(a, b);
    EXPECT_EQ(b.Closed, a.Closed);
    EXPECT_EQ(b.Tension, a.Tension);
    EXPECT_EQ(b.Steps, a.Steps);
    EXPECT_EQ(b.ShowPoints, a.ShowPoints);
    EXPECT_EQ(b.HasControlData, a.HasControlData);
    EXPECT_EQ(b.Degree, a.Degree);
    EXPECT_EQ(b.Knots, a.Knots);
    EXPECT_EQ(b.Weights, a.Weights);
}

void ExpectSame3DPolyline(const TCAD3DPolyline& a, const TCAD3DPolyline& b)
{
    ExpectSameVertices(a, b);
    EXPECT_EQ(b.Closed, a.Closed);
    EXPECT_EQ(b.SplineFlag, a.SplineFlag);
    EXPECT_EQ(b.SplineSteps, a.SplineSteps);
    EXPECT_EQ(b.SplineType, a.SplineType);
}

// Survey coordinates, far from the origin.
void AddSquare(TCADPolyline& polyline, double z)
{
    for (const TPoint3D& p : {TPoint3D{2500000.125, 1200000.5, z}, TPoint3D{2500010.25, 1200000.5, z},
                              TPoint3D{2500010.25, 1200010.75, z}, TPoint3D{2500000.125, 1200010.75, z}})
        polyline.AddVertex(p);
}

using TPolylineVariant = test::TChangeCase<TCADPolyline>;

class ZNMLPolylineForms : public testing::TestWithParam<TPolylineVariant> {};

TEST_P(ZNMLPolylineForms, EveryFieldReadsBackInBothForms)
{
    TCADPolyline polyline(nullptr);
    GetParam().Change(polyline);
    for (const auto& [form, roundTrip] : test::BothForms<TCADPolyline>(WriteZNMLPolyline, ReadZNMLPolyline,
                                                                       StreamWritePolyline, StreamReadPolyline)) {
        SCOPED_TRACE(form);
        ExpectSamePolyline(polyline, *roundTrip(polyline));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ZNMLPolylineForms,
    testing::Values(TPolylineVariant{"NoVertices", [](TCADPolyline&) {}},
                    TPolylineVariant{"ClosedWithBulges",
                                     [](TCADPolyline& p) {
                                         AddSquare(p, 0);
                                         p.Closed = true;
                                         p.SetBulge(1, 0.5);
                                         p.SetBulge(3, -0.4142135624);
                                     }},
                    TPolylineVariant{"Widths",
                                     [](TCADPolyline& p) {
                                         AddSquare(p, 0);
                                         p.SetVertexWidths(0, 0.25, 0.25);
                                         p.SetVertexWidths(2, 0, 1.5);
                                     }},
                    TPolylineVariant{"ElevatedOnAFlippedPlane",
                                     [](TCADPolyline& p) {
                                         AddSquare(p, 312.5);
                                         p.Elevation = 312.5;
                                         p.SetNormal({0, 0, -1});
                                     }},
                    TPolylineVariant{"SplineFitHeavy",
                                     [](TCADPolyline& p) {
                                         AddSquare(p, 0);
                                         p.SplineFlag = true;
                                         p.SplineSteps = 7;
                                         p.SplineType = 5;
                                         p.Heavy = true;
                                         p.ShowPoints = true;
                                     }},
                    TPolylineVariant{"CurveFitTangents",
                                     [](TCADPolyline& p) {
                                         AddSquare(p, 0);
                                         p.CurveFit = true;
                                         p.SetVertexTangent(0, 1.25);
                                         p.SetVertexTangent(3, -0.25);
                                     }}),
    test::CaseName<TCADPolyline>);

using TSplineVariant = test::TChangeCase<TCADSpline>;

class ZNMLSplineForms : public testing::TestWithParam<TSplineVariant> {};

TEST_P(ZNMLSplineForms, EveryFieldReadsBackInBothForms)
{
    TCADSpline spline(nullptr);
    for (const TPoint3D& p : {TPoint3D{700000, 5400000, 1}, TPoint3D{700002.5, 5400003, 2}, TPoint3D{700006, 5400003, 3},
                              TPoint3D{700008.75, 5400000, 4}})
        spline.AddFitPoint(p);
    GetParam().Change(spline);
    for (const auto& [form, roundTrip] :
         test::BothForms<TCADSpline>(WriteZNMLSpline, ReadZNMLSpline, StreamWriteSpline, StreamReadSpline)) {
        SCOPED_TRACE(form);
        ExpectSameSpline(spline, *roundTrip(spline));
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, ZNMLSplineForms,
                         testing::Values(TSplineVariant{"FitPoints",
                                                        [](TCADSpline& s) {
                                                            s.SetClosed(true);
                                                            s.SetTension(0.75);
                                                            s.SetSteps(9);
                                                            s.ShowPoints = true;
                                                        }},
                                         TSplineVariant{"ControlPointsWithWeights",
                                                        [](TCADSpline& s) {
                                                            s.SetControlData(3, {0, 0, 0, 0, 1, 1, 1, 1},
                                                                             {1, 0.75, 0.5, 1});
                                                        }},
                                         TSplineVariant{"ControlPointsWithoutWeights",
                                                        [](TCADSpline& s) {
                                                            s.SetControlData(2, {0, 0, 0, 0.25, 1, 1, 1},
                                                                             {});
                                                        }}),
                         test::CaseName<TCADSpline>);

TEST(ZNML3DPolylineForms, EveryFieldReadsBackInBothForms)
{
    for (const bool splined : {false, true}) {
        TCAD3DPolyline polyline(nullptr);
        polyline.SetVertices({{2500000, 1200000, 101.25}, {2500005, 1200002, 102.5}, {2500009, 1200000, 99.75}});
        polyline.Closed = splined;
        polyline.SplineFlag = splined;
        polyline.SplineSteps = splined ? 4 : 20;
        polyline.SplineType = splined ? 5 : 6;
        for (const auto& [form, roundTrip] : test::BothForms<TCAD3DPolyline>(
                 WriteZNML3DPolyline, ReadZNML3DPolyline, StreamWrite3DPolyline, StreamRead3DPolyline)) {
            SCOPED_TRACE(testing::Message() << form << " splined " << splined);
            ExpectSame3DPolyline(polyline, *roundTrip(polyline));
        }
    }
}

std::string Written(TCADPolyline& polyline)
{
    std::ostringstream out;
    StreamWritePolyline(out, polyline);
    return out.str();
}

TEST(ZNMLStreamPolylineLines, ElementHasItsFrameAndEveryVertexCarriesItsBulge)
{
    TCADPolyline polyline(nullptr);
    polyline.AddVertex({1.5, -0.0, 0});
    polyline.AddVertex({2, 1e-11, 0});
    polyline.SetBulge(1, 0.25);
    const std::vector<std::string> lines = StreamBlockLines(Written(polyline));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("<Entity type=\"Polyline\" handle=", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" closed=\"false\" splineFlag=\"false\" splineSteps=\"20\" showPoints=\"false\">"),
              std::string::npos)
        << lines[0];
    for (const char* absent : {" elevation=", " splineType=", " curveFit=", " heavy=", " tangents=", " normalZ=",
                               " widths="})
        EXPECT_EQ(lines[0].find(absent), std::string::npos) << absent;
    EXPECT_EQ(lines[1], "<Points>");
    EXPECT_EQ(lines[2], "<P x=\"1.5\" y=\"0\" z=\"0\" b=\"0\"/>");
    EXPECT_EQ(lines[3], "<P x=\"2\" y=\"0\" z=\"0\" b=\"0.25\"/>");
    EXPECT_EQ(lines[4], "</Points>");
    EXPECT_EQ(lines[5], "</Entity>");
}

TEST(ZNMLStreamPolylineLines, EmptyPolylineWritesBothListLines)
{
    TCADPolyline polyline(nullptr);
    const std::vector<std::string> lines = StreamBlockLines(Written(polyline));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "<Points>");
    EXPECT_EQ(lines[2], "</Points>");
}

TEST(ZNMLStreamPolylineLines, SplineAndPolyline3DListsCarryNoBulges)
{
    TCADSpline spline(nullptr);
    spline.AddFitPoint({1, 2, 3});
    std::ostringstream out;
    StreamWriteSpline(out, spline);
    TCAD3DPolyline polyline(nullptr);
    polyline.SetVertices({{1, 2, 3}});
    StreamWrite3DPolyline(out, polyline);
    EXPECT_EQ(out.str().find(" b=\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("<P x=\"1\" y=\"2\" z=\"3\"/>"), std::string::npos);
}

std::unique_ptr<TCADPolyline> ReadPolylineLines(const std::vector<std::string>& lines)
{
    return StreamReadPolyline(ParseAttrCache(lines.front()), lines, nullptr);
}

TEST(ZNMLStreamPolylineReading, ElevationOfZeroKeepsVertexHeightsAndOtherElevationsReplaceThem)
{
    const std::vector<std::string> flat = {"<Entity type=\"Polyline\">", "<Points>", "<P x=\"1\" y=\"2\" z=\"9\"/>",
                                           "</Points>", "</Entity>"};
    EXPECT_EQ(ReadPolylineLines(flat)->GetPoint(0).z, 9.0);
    std::vector<std::string> raised = flat;
    raised[0] = "<Entity type=\"Polyline\" elevation=\"5\">";
    EXPECT_EQ(ReadPolylineLines(raised)->GetPoint(0).z, 5.0);
}

TEST(ZNMLStreamPolylineReading, NormalNeedsItsZAndMissingBulgesAreZero)
{
    const auto read = ReadPolylineLines({"<Entity type=\"Polyline\" normalX=\"1\">", "<Points>",
                                         "<P x=\"1\" y=\"2\" z=\"0\"/>", "</Points>", "</Entity>"});
    test::ExpectPointEq(read->Normal, TPoint3D{0, 0, 1});
    EXPECT_EQ(read->GetBulge(0), 0.0);
    EXPECT_EQ(read->SplineType, 6);
}

// Indices of a file are checked: entries naming vertices the polyline does
// not have are dropped with one warning line, the others are kept.
TEST(ZNMLStreamPolylineReading, TangentsAndWidthsNamingMissingVerticesAreDroppedWithOneWarning)
{
    const std::vector<std::string> lines = {
        "<Entity type=\"Polyline\" tangents=\"0:0.5;x:1;3:y;7:1;-1:2;\" widths=\"1:0.5,0.75;4:1,1;99999999999:1,1;\">",
        "<Points>",
        "<P x=\"0\" y=\"0\" z=\"0\"/>",
        "<P x=\"1\" y=\"0\" z=\"0\"/>",
        "<P x=\"1\" y=\"1\" z=\"0\"/>",
        "<P x=\"0\" y=\"1\" z=\"0\"/>",
        "</Points>",
        "</Entity>"};
    testing::internal::CaptureStderr();
    const auto read = ReadPolylineLines(lines);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read->GetTangent(0), 0.5);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_FALSE(read->HasTangent(i)) << i;
    EXPECT_EQ(read->GetStartWidth(1), 0.5);
    EXPECT_EQ(read->GetEndWidth(1), 0.75);
    EXPECT_EQ(warnings.rfind(ZNMLWarningPrefix, 0), 0u) << warnings;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find(" 3 vertices"), std::string::npos) << warnings;
}

TEST(ZNMLStreamPolylineReading, UnreadableKnotsLeaveAFitPointSplineWithAWarning)
{
    const std::vector<std::string> lines = {"<Entity type=\"Spline\" degree=\"3\" knots=\"0;0;x;1\">", "<Points>",
                                            "<P x=\"0\" y=\"0\" z=\"0\"/>", "<P x=\"1\" y=\"1\" z=\"0\"/>",
                                            "</Points>", "</Entity>"};
    testing::internal::CaptureStderr();
    const auto read = StreamReadSpline(ParseAttrCache(lines.front()), lines, nullptr);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(read->HasControlData);
    EXPECT_EQ(read->PointCount(), 2);
    EXPECT_EQ(warnings.rfind(ZNMLWarningPrefix, 0), 0u) << warnings;
}

TEST(ZNMLStreamPolylineReading, OlderSplineWithoutOptionalAttributesReadsAsFitPoints)
{
    const std::vector<std::string> lines = {"<Entity type=\"Spline\" closed=\"1\">", "<Points>",
                                            "<P x=\"0\" y=\"0\" z=\"0\" b=\"0.5\"/>", "</Points>", "</Entity>"};
    const auto read = StreamReadSpline(ParseAttrCache(lines.front()), lines, nullptr);
    EXPECT_TRUE(read->Closed);
    EXPECT_EQ(read->Tension, 0.5);
    EXPECT_EQ(read->Steps, 20);
    EXPECT_FALSE(read->HasControlData);
}

} // namespace
} // namespace ordax
