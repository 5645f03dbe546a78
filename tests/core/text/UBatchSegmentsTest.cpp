#include "core/text/UBatchSegments.h"

#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ordax {
namespace {

constexpr TColor Orange = 0x0080FF;

// A segment as indices into the points it joins, for comparing.
struct Joined {
    int From;
    int To;
    bool operator==(const Joined&) const = default;
};

std::vector<Joined> Joins(const TBatchSegmentArray& segments, const TPoint3DArray& points, TColor color)
{
    const auto indexOf = [&](const TPoint3D& p) {
        for (size_t i = 0; i < points.size(); ++i) {
            if (Distance3D(points[i], p) < GeomEpsilon)
                return int(i);
        }
        return -1;
    };
    std::vector<Joined> joins;
    for (const TBatchSegment& s : segments) {
        EXPECT_EQ(s.Color, color);
        joins.push_back({indexOf(s.P1), indexOf(s.P2)});
    }
    return joins;
}

const TPoint3DArray Square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(UBatchSegments, LineGivesOneSegmentInItsEffectiveColour)
{
    test::TConcrete<TCADLine> line(nullptr, {1, 2, 3}, {4, 5, 6});
    line.color = Orange;
    TBatchSegmentArray segments;
    ASSERT_TRUE(GetObjectSegments(&line, segments));
    ASSERT_EQ(segments.size(), 1u);
    test::ExpectPointNear(segments[0].P1, {1, 2, 3});
    test::ExpectPointNear(segments[0].P2, {4, 5, 6});
    EXPECT_EQ(segments[0].Color, Orange);

    test::TConcrete<TCADLine> stub(nullptr);
    stub.AddPoint({1, 1, 1});
    EXPECT_FALSE(GetObjectSegments(&stub, segments));
    EXPECT_TRUE(segments.empty());
}

struct PolylineCase {
    const char* Name;
    int Vertices;
    bool Closed;
    std::vector<double> Bulges;
    bool CurveFit;
    bool Expressed;
    std::vector<Joined> Expected;
};

class UBatchSegmentsPolyline : public testing::TestWithParam<PolylineCase> {};

TEST_P(UBatchSegmentsPolyline, StraightPolylinesGiveTheirSegments)
{
    const PolylineCase& c = GetParam();
    test::TConcrete<TCADPolyline> polyline(nullptr);
    const TPoint3DArray points(Square.begin(), Square.begin() + c.Vertices);
    for (const TPoint3D& p : points)
        polyline.AddPoint(p);
    polyline.Closed = c.Closed;
    polyline.Bulges = c.Bulges;
    polyline.CurveFit = c.CurveFit;
    polyline.color = Orange;
    TBatchSegmentArray segments = {{}, {}}; // replaced whatever the answer
    EXPECT_EQ(GetObjectSegments(&polyline, segments), c.Expressed);
    EXPECT_EQ(Joins(segments, points, Orange), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    UBatchSegments, UBatchSegmentsPolyline,
    testing::Values(PolylineCase{"Open", 3, false, {}, false, true, {{0, 1}, {1, 2}}},
                    PolylineCase{"ClosedAddsClosingSegment", 4, true, {}, false, true, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
                    PolylineCase{"ClosedTwoVerticesHasNoClosingSegment", 2, true, {}, false, true, {{0, 1}}},
                    PolylineCase{"BulgeBelowToleranceIsStraight", 3, false, {0.0, 1e-13}, false, true, {{0, 1}, {1, 2}}},
                    PolylineCase{"BulgedIsLeftToItsOwnDrawing", 3, false, {0.0, -0.5}, false, false, {}},
                    PolylineCase{"CurveFitIsLeftToItsOwnDrawing", 3, false, {}, true, false, {}},
                    PolylineCase{"SingleVertex", 1, false, {}, false, false, {}}),
    [](const testing::TestParamInfo<PolylineCase>& info) { return std::string(info.param.Name); });

TEST(UBatchSegments, PolylinesThatDrawMoreThanStraightLinesAreLeftToTheirOwnDrawing)
{
    const std::array<void (*)(TCADPolyline&), 3> changes = {
        [](TCADPolyline& p) { p.SplineFlag = true; },
        [](TCADPolyline& p) { p.SetVertexWidths(1, 0.0, 0.5); },
        [](TCADPolyline& p) { p.ShowPoints = true; }};
    for (const auto change : changes) {
        TCADPolyline polyline(nullptr);
        for (const TPoint3D& p : Square)
            polyline.AddVertex(p);
        TBatchSegmentArray segments;
        ASSERT_TRUE(GetObjectSegments(&polyline, segments));
        change(polyline);
        EXPECT_FALSE(GetObjectSegments(&polyline, segments));
        EXPECT_TRUE(segments.empty());
    }
}

TEST(UBatchSegments, OtherClassesAndNullGiveNothing)
{
    test::TTestEntity other({{0, 0, 0}, {1, 1, 1}});
    TBatchSegmentArray segments = {{}};
    EXPECT_FALSE(GetObjectSegments(&other, segments));
    EXPECT_TRUE(segments.empty());
    EXPECT_FALSE(GetObjectSegments(nullptr, segments));
}

// Stands for a 3D face of the entity classes, registered while a test runs.
class TTestFace final : public test::TTestEntity {
public:
    using TTestEntity::TTestEntity;
    uint8_t EdgeFlags = 0;
};

bool TestFaceSegments(const TTestFace& face, TBatchSegmentArray& segments)
{
    return AppendFaceSegments(face.Points, face.EdgeFlags, face.GetEffectiveColor(), segments);
}

struct FaceCase {
    const char* Name;
    int Corners;
    uint8_t EdgeFlags;
    bool Expressed;
    std::vector<Joined> Expected;
};

class UBatchSegmentsFace : public testing::TestWithParam<FaceCase> {};

TEST_P(UBatchSegmentsFace, GivesTheEdgesWhoseHideFlagIsClear)
{
    const FaceCase& c = GetParam();
    const TSegmentSourceRegistration source(SegmentSourceFor<TTestFace>(TestFaceSegments));
    TPoint3DArray corners = Square;
    corners.push_back({0.5, 2, 0});
    corners.resize(size_t(c.Corners));
    TTestFace face;
    for (const TPoint3D& p : corners)
        face.AddPoint(p);
    face.EdgeFlags = c.EdgeFlags;
    face.color = Orange;
    TBatchSegmentArray segments;
    EXPECT_EQ(GetObjectSegments(&face, segments), c.Expressed);
    EXPECT_EQ(Joins(segments, corners, Orange), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    UBatchSegments, UBatchSegmentsFace,
    testing::Values(FaceCase{"QuadAllEdges", 4, 0, true, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
                    FaceCase{"QuadFlag4HidesEdge2To3", 4, 4, true, {{0, 1}, {1, 2}, {3, 0}}},
                    FaceCase{"QuadFlag8HidesEdge3To0", 4, 8, true, {{0, 1}, {1, 2}, {2, 3}}},
                    FaceCase{"TriangleFlags1And4LeaveEdge1To2", 3, 1 | 4, true, {{1, 2}}},
                    FaceCase{"EveryEdgeHiddenStillExpressed", 4, 15, true, {}},
                    FaceCase{"TwoCornersIsNoFace", 2, 0, false, {}},
                    FaceCase{"FiveCornersIsNoFace", 5, 0, false, {}}),
    [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.Name); });

TEST(UBatchSegments, SourceServesOnlyWhileRegisteredAndTheFirstMatchDecides)
{
    TTestFace face{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    TBatchSegmentArray segments;
    {
        // Every test entity, and so every face, is declined before the face's own source is asked.
        const TSegmentSourceRegistration declineAll(SegmentSourceFor<test::TTestEntity>(
            +[](const test::TTestEntity&, TBatchSegmentArray&) { return false; }));
        const TSegmentSourceRegistration faces(SegmentSourceFor<TTestFace>(TestFaceSegments));
        EXPECT_FALSE(GetObjectSegments(&face, segments));
    }
    {
        const TSegmentSourceRegistration faces(SegmentSourceFor<TTestFace>(TestFaceSegments));
        EXPECT_TRUE(GetObjectSegments(&face, segments));
        EXPECT_EQ(segments.size(), 3u);
    }
    EXPECT_FALSE(GetObjectSegments(&face, segments));
}

TEST(UBatchSegments, PolyfaceGivesVisibleEdgesBetweenValidVertices)
{
    const TPoint3DArray vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 0}};
    const auto face = [](int32_t a, int32_t b, int32_t c, int32_t d, TColor color,
                         std::array<bool, 4> visible = {true, true, true, true}) {
        TPolyfaceFaceRec rec;
        rec.Indices[0] = a;
        rec.Indices[1] = b;
        rec.Indices[2] = c;
        rec.Indices[3] = d;
        std::copy(visible.begin(), visible.end(), rec.EdgeVisible);
        rec.Color = color;
        return rec;
    };
    struct Case {
        const char* Name;
        TPolyfaceFaceRec Face;
        TColor Color;
        std::vector<Joined> Expected;
    };
    const Case cases[] = {
        {"FourthIndexZeroIsTriangle", face(1, 2, 3, 0, PolyfaceFaceColorNone), Orange, {{0, 1}, {1, 2}, {2, 0}}},
        {"QuadInItsOwnColour", face(1, 2, 3, 4, 0x00FF00), 0x00FF00, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
        {"ColourZeroCountsAsNone", face(2, 3, 5, 0, 0), Orange, {{1, 2}, {2, 4}, {4, 1}}},
        {"HiddenEdgesLeftOut", face(1, 2, 3, 4, 0, {true, false, true, false}), Orange, {{0, 1}, {2, 3}}},
        {"NegativeIndexHidesItsEdges", face(1, 2, -2, 4, 0), Orange, {{0, 1}, {3, 0}}},
        {"IndexBeyondVerticesLeftOut", face(1, 6, 3, 0, 0), Orange, {{2, 0}}},
    };
    for (const Case& c : cases) {
        TBatchSegmentArray segments;
        AppendPolyfaceSegments(vertices, {c.Face}, Orange, segments);
        EXPECT_EQ(Joins(segments, vertices, c.Color), c.Expected) << c.Name;
    }
}

} // namespace
} // namespace ordax
