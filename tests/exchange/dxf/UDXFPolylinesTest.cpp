#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UGeometry.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADMultiline.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/solids/UCADPolyfaceMesh.h"
#include "entities/basic/UCADSpline.h"
#include "support/DxfTestPairs.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::TDxfGroups;

constexpr double Tolerance = 1e-9;

class DXFPolylines : public testing::Test {
protected:
    TCADCanvas Canvas;
    test::TDxfRecordReader Records;

    template <typename T>
    std::unique_ptr<T> Read(const std::string& type, const TDxfGroups& groups, const TDxfGroups& following = {})
    {
        std::unique_ptr<TDrawObject> entity = Records.Read(Canvas, type, groups, following);
        if (entity && dynamic_cast<T*>(entity.get()) == nullptr) {
            ADD_FAILURE() << type << " made a " << entity->GetTypeName();
            return nullptr;
        }
        return std::unique_ptr<T>(static_cast<T*>(entity.release()));
    }
};

TDxfGroups Vertices(const std::vector<int32_t>& flags)
{
    TDxfGroups records;
    for (size_t i = 0; i < flags.size(); ++i)
        records.insert(records.end(), {{0, "VERTEX"}, {10, std::to_string(i)}, {20, std::to_string(i % 2)},
                                       {70, std::to_string(flags[i])}});
    records.emplace_back(0, "SEQEND");
    return records;
}

TEST_F(DXFPolylines, LwPolylineTakesAsManyVerticesAsItHasPoints)
{
    const auto polyline = Read<TCADPolyline>("LWPOLYLINE", {{90, "1000000"}, {10, "0"}, {20, "0"}, {10, "1"},
                                                            {20, "1"}, {10, "2"}});
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->PointCount(), 2);
    EXPECT_EQ(Read<TCADPolyline>("LWPOLYLINE", {{90, "5"}, {10, "0"}, {20, "0"}}), nullptr);
}

TEST_F(DXFPolylines, LwPolylineFollowsItsExtrusion)
{
    const TDxfGroups vertices{{10, "1"}, {20, "2"}, {42, "0.5"}, {10, "3"}, {20, "4"}};
    TDxfGroups mirrored = vertices;
    mirrored.insert(mirrored.end(), {{210, "0"}, {220, "0"}, {230, "-1"}});
    const auto down = Read<TCADPolyline>("LWPOLYLINE", mirrored);
    ASSERT_NE(down, nullptr);
    EXPECT_DOUBLE_EQ(down->Points.at(0).x, -1.0);
    EXPECT_DOUBLE_EQ(down->GetBulge(0), -0.5);

    TDxfGroups sideways = vertices;
    sideways.insert(sideways.end(), {{210, "1"}, {220, "0"}, {230, "0"}});
    const auto side = Read<TCADPolyline>("LWPOLYLINE", sideways);
    ASSERT_NE(side, nullptr);
    const TPoint3D expected = OcsToWcs({1, 2, 0}, {1, 0, 0});
    EXPECT_NEAR(side->Points.at(0).y, expected.y, Tolerance);
    EXPECT_NEAR(side->Points.at(0).z, expected.z, Tolerance);
    EXPECT_NEAR(side->Normal.x, 1.0, Tolerance);
    EXPECT_DOUBLE_EQ(side->GetBulge(0), 0.5);
}

TEST_F(DXFPolylines, LwPolylineWidthsAreConstantUntilAVertexSaysOtherwise)
{
    const auto polyline = Read<TCADPolyline>(
        "LWPOLYLINE", {{43, "0.3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "2"}, {20, "0"}, {40, "0.7"}});
    ASSERT_NE(polyline, nullptr);
    EXPECT_DOUBLE_EQ(polyline->GetStartWidth(0), 0.3);
    EXPECT_DOUBLE_EQ(polyline->GetEndWidth(1), 0.3);
    EXPECT_DOUBLE_EQ(polyline->GetStartWidth(2), 0.7);
    EXPECT_DOUBLE_EQ(polyline->GetEndWidth(2), 0.3);
}

TEST_F(DXFPolylines, SplineFitPolylineKeepsItsFrame)
{
    const auto polyline = Read<TCADPolyline>("POLYLINE", {{70, "4"}, {75, "5"}}, Vertices({16, 8, 16, 8, 16}));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->PointCount(), 3);
    EXPECT_TRUE(polyline->SplineFlag);
    EXPECT_EQ(polyline->SplineType, 5);
    EXPECT_TRUE(polyline->Heavy);
}

TEST_F(DXFPolylines, CurveFitNeedsAlternatingExtraVertices)
{
    const auto odd = Read<TCADPolyline>("POLYLINE", {{70, "2"}}, Vertices({0, 1, 0, 1, 0}));
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->CurveFit);
    const auto even = Read<TCADPolyline>("POLYLINE", {{70, "2"}}, Vertices({0, 1, 0, 1}));
    ASSERT_NE(even, nullptr);
    EXPECT_FALSE(even->CurveFit);
}

TEST_F(DXFPolylines, PolylineReadsItsVerticesAndHandsOnTheNextRecord)
{
    TDxfGroups following = Vertices({32, 32, 32});
    following.insert(following.end(), {{0, "LINE"}, {10, "5"}});
    const auto polyline = Read<TCAD3DPolyline>("POLYLINE", {{70, "9"}}, following);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->PointCount(), 3);
    EXPECT_TRUE(polyline->Closed);
    EXPECT_EQ(Records.Reader().NextRecordName, "LINE");

    // A polyface mesh without face records makes nothing, and the record
    // behind it is read as usual.
    EXPECT_EQ(Read<TCAD3DPolyline>("POLYLINE", {{70, "64"}}, following), nullptr);
    EXPECT_TRUE(Records.Reader().Recognised);
    EXPECT_EQ(Records.Reader().NextRecordName, "LINE");

    EXPECT_EQ(Read<TCADPolyline>("POLYLINE", {}, Vertices({0})), nullptr);
    EXPECT_TRUE(Records.Reader().Recognised);
}

TEST_F(DXFPolylines, SplineListsReachNoFurtherThanTheirPairs)
{
    TDxfGroups control{{71, "3"}, {72, "0"}, {73, "4"}};
    for (int32_t i = 0; i < 8; ++i)
        control.emplace_back(40, std::to_string(i < 4 ? 0 : 1));
    for (int32_t i = 0; i < 4; ++i)
        control.insert(control.end(), {{10, std::to_string(i)}, {20, "0"}, {30, "0"}});
    const auto spline = Read<TCADSpline>("SPLINE", control);
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->Knots.size(), 8u);
    EXPECT_EQ(spline->PointCount(), 4);
    EXPECT_TRUE(spline->HasControlData);

    const auto fitted = Read<TCADSpline>("HELIX", {{74, "2000000000"}, {11, "0"}, {21, "0"}, {11, "1"}, {21, "1"}});
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->PointCount(), 2);
    EXPECT_EQ(Read<TCADSpline>("SPLINE", {{73, "2000000000"}, {10, "1"}, {20, "1"}}), nullptr);
}

TEST_F(DXFPolylines, MultilineTakesItsVerticesAndElementOffsets)
{
    const auto multiline = Read<TCADMultiline>(
        "MLINE", {{2, "Kerb"}, {40, "2"}, {71, "2"}, {72, "1000000"}, {73, "2"},
                  {11, "0"}, {21, "0"}, {12, "1"}, {22, "0"}, {13, "0"}, {23, "1"},
                  {74, "2"}, {41, "1"}, {41, "0"}, {74, "2"}, {41, "-1"}, {41, "0"},
                  {11, "10"}, {21, "0"}, {74, "2"}, {41, "7"}, {41, "0"}});
    ASSERT_NE(multiline, nullptr);
    EXPECT_EQ(multiline->PointCount(), 2);
    EXPECT_TRUE(multiline->mlClosed);
    EXPECT_EQ(multiline->styleName, "Kerb");
    ASSERT_EQ(multiline->GetElementCount(), 2);
    EXPECT_DOUBLE_EQ(multiline->Elements[0].offset, 0.5);
    EXPECT_DOUBLE_EQ(multiline->Elements[1].offset, -0.5);
}

TEST_F(DXFPolylines, MeshWithFacesBecomesAPolyfaceMesh)
{
    TDxfGroups faced{{92, "3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "0"}, {20, "1"},
                     {93, "4"}, {90, "3"}, {90, "0"}, {90, "1"}, {90, "2"}};
    const auto mesh = Read<TCADPolyfaceMesh>("MESH", faced);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->PointCount(), 3);
    ASSERT_EQ(mesh->FaceCount(), 1);
    EXPECT_EQ(mesh->GetFace(0).Indices, (std::array<int32_t, 4>{1, 2, 3, 0}));
}

TEST_F(DXFPolylines, MeshWithoutFacesBecomesAPolyline)
{
    const auto polyline = Read<TCADPolyline>("MESH", {{92, "2"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}});
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->PointCount(), 2);
    EXPECT_FALSE(polyline->Closed);

    // Faces that name no vertex of the mesh leave the points as a polyline.
    const auto fallback = Read<TCADPolyline>(
        "MESH", {{92, "3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "0"}, {20, "1"}, {93, "4"}, {90, "3"},
                 {90, "0"}, {90, "1"}, {90, "7"}});
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->PointCount(), 3);
}

} // namespace
} // namespace ordax
