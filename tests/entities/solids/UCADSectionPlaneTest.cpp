// The section plane: its plane from a point and a normal, reference point,
// grip, symbol, bounds, 3D outline, clone and snapshot; and the cap that a
// plane cuts from a triangle mesh.

#include "entities/solids/UCADSectionPlane.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCAD3DCapping.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace ordax {
namespace {

using test::ExpectPointNear;

TEST(CADSectionPlane, IsBuiltFromAPointAndANormal)
{
    TCADSectionPlane plane(nullptr, Point3D(0, 0, 5), Point3D(0, 0, 2), "Cut");
    ExpectPointNear(plane.Normal, Point3D(0, 0, 1));
    EXPECT_DOUBLE_EQ(plane.Offset, -5.0);
    ExpectPointNear(plane.PlanePoint(), Point3D(0, 0, 5));
    EXPECT_EQ(plane.GetName(), "Cut");
    EXPECT_TRUE(plane.Active);
    EXPECT_FALSE(plane.AllowsTransform());
    EXPECT_TRUE(plane.IsCustomObject());
    // The bounds are the unit cube about the reference point.
    ExpectPointNear(plane.Bounds.Min, Point3D(-0.5, -0.5, 4.5));
    ExpectPointNear(plane.Bounds.Max, Point3D(0.5, 0.5, 5.5));

    // The grip moves the plane along its normal only.
    TPoint3DArray grips;
    plane.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 1u);
    ExpectPointNear(grips[0], Point3D(0, 0, 5));
    const int32_t changes = plane.ChangeCount;
    plane.MoveGripPoint(0, Point3D(3, 4, 7));
    EXPECT_DOUBLE_EQ(plane.Offset, -7.0);
    ExpectPointNear(plane.PlanePoint(), Point3D(0, 0, 7));
    EXPECT_GT(plane.ChangeCount, changes);
    plane.MoveGripPoint(1, Point3D(0, 0, 100));
    EXPECT_DOUBLE_EQ(plane.Offset, -7.0);

    // A new normal keeps the offset: the reference point slides onto it.
    plane.SetNormal(Point3D(1, 0, 0));
    EXPECT_DOUBLE_EQ(plane.Offset, -7.0);
    ExpectPointNear(plane.PlanePoint(), Point3D(7, 0, 0));
    plane.SetNormal(Point3D(1e-13, 0, 0));
    ExpectPointNear(plane.Normal, ZeroPoint);
}

TEST(CADSectionPlane, TheSymbolIsAUnitSquareInThePlane)
{
    for (const TPoint3D normal : {Point3D(0, 0, 1), Point3D(1, 0, 0), Point3D(1, 1, 1)}) {
        TCADSectionPlane plane(nullptr, Point3D(2, 3, 4), normal, "");
        const std::array<TPoint3D, 4> c = plane.SymbolCorners();
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(Distance3D(c[i], c[(i + 1) % 4]), 1.0, 1e-12);
            EXPECT_NEAR(DotProduct(plane.Normal, c[i]) + plane.Offset, 0.0, 1e-12);
        }
        ExpectPointNear(ScaleVector(AddPoints(c[0], c[2]), 0.5), plane.PlanePoint());
    }
    // An X normal builds the square from the Y axis: its sides run along Y and Z.
    TCADSectionPlane side(nullptr, ZeroPoint, Point3D(1, 0, 0), "");
    const std::array<TPoint3D, 4> c = side.SymbolCorners();
    ExpectPointNear(c[0], Point3D(0, -0.5, 0.5));
    ExpectPointNear(c[2], Point3D(0, 0.5, -0.5));
}

TEST(CADSectionPlane, DrawsADashedYellowSquareAndASolidCross)
{
    // A horizontal plane's reference point is straight above the origin,
    // whatever point it was made through.
    TCADSectionPlane plane(nullptr, Point3D(5, 5, 2), Point3D(0, 0, 1), "");
    test::TRecordingContext rc;
    plane.Draw(rc, test::TenPixelView());
    // Square corners 5 pixels about (0, 100), then the 10-pixel cross there.
    ASSERT_EQ(rc.Segments.size(), 6u);
    EXPECT_EQ(rc.Segments[0], test::Seg(-5, 95, -5, 105));
    EXPECT_EQ(rc.Segments[2], test::Seg(5, 105, 5, 95));
    EXPECT_EQ(rc.Segments[4], test::Seg(-5, 100, 5, 100));
    EXPECT_EQ(rc.Segments[5], test::Seg(0, 95, 0, 105));
    EXPECT_EQ(rc.Pen().Color, 0x00FFFF);
    EXPECT_EQ(rc.Pen().Style, TPenStyle::psSolid);
    EXPECT_EQ(rc.Brush().Style, TBrushStyle::bsClear);
}

TEST(CADSectionPlane, OnlyAnActivePlaneGivesItsOutlineTo3D)
{
    TCADSectionPlane plane(nullptr, ZeroPoint, Point3D(0, 0, 1), "");
    TPoint3DArray points;
    TInteger3Array edges;
    TColorArray colors{1, 2};
    ASSERT_TRUE(plane.GetEdges(points, edges, colors));
    EXPECT_EQ(points.size(), 4u);
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[3][0], 3);
    EXPECT_EQ(edges[3][1], 0);
    EXPECT_TRUE(colors.empty());
    plane.Active = false;
    EXPECT_FALSE(plane.GetEdges(points, edges, colors));
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(edges.empty());
}

TEST(CADSectionPlane, ClonesAndSnapshotsKeepThePlane)
{
    ASSERT_NE(FindEntityClass("SectionPlane"), nullptr);
    TCADSectionPlane plane(nullptr, Point3D(1, 2, 3), Point3D(0, 1, 0), "Front");
    plane.Active = false;
    plane.color = 0x123456;
    const std::unique_ptr<TDrawObject> copy = plane.Clone();
    auto* clone = dynamic_cast<TCADSectionPlane*>(copy.get());
    ASSERT_NE(clone, nullptr);
    plane.SetNormal(Point3D(0, 0, 1));
    ExpectPointNear(clone->Normal, Point3D(0, 1, 0));
    EXPECT_DOUBLE_EQ(clone->Offset, -2.0);
    EXPECT_EQ(clone->PlaneName, "Front");
    EXPECT_FALSE(clone->Active);
    EXPECT_EQ(clone->color, 0x123456);

    std::stringstream snapshot;
    clone->SaveState(snapshot);
    TCADSectionPlane restored(nullptr);
    restored.LoadState(snapshot);
    ExpectPointNear(restored.Normal, Point3D(0, 1, 0));
    EXPECT_DOUBLE_EQ(restored.Offset, -2.0);
    EXPECT_EQ(restored.PlaneName, "Front");
    EXPECT_FALSE(restored.Active);
    ExpectPointNear(restored.PlanePoint(), Point3D(0, 2, 0));

    // A snapshot cut short leaves the plane as it was.
    const std::string bytes = snapshot.str();
    std::stringstream truncated(bytes.substr(0, bytes.size() - 3));
    TCADSectionPlane untouched(nullptr, Point3D(0, 0, 9), Point3D(0, 0, 1), "Keep");
    EXPECT_THROW(untouched.LoadState(truncated), EReadError);
    EXPECT_DOUBLE_EQ(untouched.Offset, -9.0);
    EXPECT_EQ(untouched.PlaneName, "Keep");
    EXPECT_TRUE(untouched.Active);
}

TEST(CADSectionPlane, WritesItsPlaneAsASectionPlaneRecord)
{
    TCADSectionPlane plane(nullptr, Point3D(0, 0, 5), Point3D(0, 0, 1), "Cut A");
    plane.handle = "2A";
    plane.Active = false;
    const std::vector<std::string> lines = test::EntityDXFLines(plane);
    const std::vector<std::string> expected{"0",  "SECTIONPLANE", "5",  "2A",  "330", "1F", "100", "AcDbEntity",
                                            "8",  "0",            "100", "AcDbSectionPlane", "1", "Cut A", "10", "0.0",
                                            "20", "0.0",          "30", "1.0", "40",  "-5.0", "70", "0"};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); i += 2) {
        const int32_t code = std::stoi(lines[i]);
        EXPECT_EQ(code, std::stoi(expected[i])) << "line " << i;
        if (code >= 10 && code <= 40)
            EXPECT_DOUBLE_EQ(std::stod(lines[i + 1]), std::stod(expected[i + 1])) << "group " << code;
        else
            EXPECT_EQ(lines[i + 1], expected[i + 1]) << "group " << code;
    }
}

// ---- Caps ---------------------------------------------------------------------

// The closed unit cube [0, 1]^3 as twelve triangles.
void UnitCube(TPoint3DArray& vertices, TInteger3Array& triangles)
{
    vertices.clear();
    for (int32_t i = 0; i < 8; ++i)
        vertices.push_back(Point3D(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    triangles = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                 {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
}

double CapArea(const TPoint3DArray& v, const TInteger3Array& t)
{
    double area = 0.0;
    for (const TInteger3& tri : t)
        area += VectorLength(CrossProduct(SubPoints(v[tri[1]], v[tri[0]]), SubPoints(v[tri[2]], v[tri[0]]))) / 2.0;
    return area;
}

struct TCapCase {
    const char* Name;
    TPoint3D Normal;
    double Offset;
    double Area;
};

class SectionCapCases : public testing::TestWithParam<TCapCase> {};

TEST_P(SectionCapCases, ClosesTheCutOfACube)
{
    const TCapCase& c = GetParam();
    TPoint3DArray vertices, capVertices, capNormals{Point3D(9, 9, 9)};
    TInteger3Array triangles, capTriangles;
    UnitCube(vertices, triangles);
    const TPoint3D normal = NormalizeVector(c.Normal);
    ASSERT_TRUE(BuildSectionCap(vertices, triangles, normal, c.Offset, capVertices, capTriangles, capNormals));
    EXPECT_NEAR(CapArea(capVertices, capTriangles), c.Area, 1e-9);
    ASSERT_EQ(capNormals.size(), capVertices.size());
    for (size_t i = 0; i < capVertices.size(); ++i) {
        ExpectPointNear(capNormals[i], normal);
        EXPECT_NEAR(DotProduct(normal, capVertices[i]) + c.Offset, 0.0, 1e-9);
    }
}

// A vertical plane cuts a cap too: the cap is laid out in the plane itself.
INSTANTIATE_TEST_SUITE_P(
    CADSectionPlane, SectionCapCases,
    testing::Values(TCapCase{"Horizontal", Point3D(0, 0, 1), -0.5, 1.0},
                    TCapCase{"FacingDown", Point3D(0, 0, -1), 0.25, 1.0},
                    TCapCase{"Vertical", Point3D(1, 0, 0), -0.3, 1.0},
                    TCapCase{"Diagonal", Point3D(1, 1, 0), -0.5 / std::sqrt(2.0), std::sqrt(0.5)}),
    [](const testing::TestParamInfo<TCapCase>& info) { return std::string(info.param.Name); });

TEST(CADSectionPlane, APlaneThatMissesOrOnlyTouchesGivesNoCap)
{
    TPoint3DArray vertices, capVertices, capNormals;
    TInteger3Array triangles, capTriangles;
    UnitCube(vertices, triangles);
    // Wholly below, and along the cube's bottom face (within 1e-6).
    for (const double offset : {-2.0, 5e-7}) {
        EXPECT_FALSE(BuildSectionCap(vertices, triangles, Point3D(0, 0, 1), offset, capVertices, capTriangles,
                                     capNormals));
        EXPECT_TRUE(capVertices.empty());
        EXPECT_TRUE(capTriangles.empty());
        EXPECT_TRUE(capNormals.empty());
    }
    // One open triangle cut through gives a segment but no closed loop.
    const TPoint3DArray single{Point3D(0, 0, -1), Point3D(1, 0, 1), Point3D(0, 1, 1)};
    EXPECT_FALSE(BuildSectionCap(single, {{0, 1, 2}}, Point3D(0, 0, 1), 0.0, capVertices, capTriangles, capNormals));
    // Indices outside the vertices are skipped, not read.
    EXPECT_FALSE(BuildSectionCap(single, {{0, 1, 7}}, Point3D(0, 0, 1), 0.0, capVertices, capTriangles, capNormals));
}

TEST(CADSectionPlane, ACornerOnThePlaneClosesTheLoop)
{
    // The plane x + z/2 = 1 passes through the apex D and cuts AB and BC:
    // the faces ABD and BCD each meet it at one crossing and at D.
    const TPoint3DArray tetra{Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 2, 0), Point3D(0, 0, 2)};
    const TInteger3Array faces{{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
    const TPoint3D normal = NormalizeVector(Point3D(1, 0, 0.5));
    const double offset = -1.0 / VectorLength(Point3D(1, 0, 0.5));
    TPoint3DArray capVertices, capNormals;
    TInteger3Array capTriangles;
    ASSERT_TRUE(BuildSectionCap(tetra, faces, normal, offset, capVertices, capTriangles, capNormals));
    ASSERT_EQ(capTriangles.size(), 1u);
    // The triangle (1, 0, 0), (1, 1, 0), (0, 0, 2).
    EXPECT_NEAR(CapArea(capVertices, capTriangles), std::sqrt(5.0) / 2.0, 1e-9);
}

} // namespace
} // namespace ordax
