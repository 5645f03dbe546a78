#include "core/text/USHXShapeDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr double Tolerance = 1e-9;
constexpr double Pi = std::numbers::pi;
constexpr bool Down = true;
constexpr bool Up = false;

using Bytes = std::vector<uint8_t>;

TSHXVertexArray Decode(const Bytes& code)
{
    TSHXDecodeContext context;
    return DecodeShapeCode(code, context);
}

void ExpectVertices(const TSHXVertexArray& actual, const TSHXVertexArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].X, expected[i].X, Tolerance) << "vertex " << i;
        EXPECT_NEAR(actual[i].Y, expected[i].Y, Tolerance) << "vertex " << i;
        EXPECT_EQ(actual[i].PenDown, expected[i].PenDown) << "vertex " << i;
    }
}

// Vertices on an arc about (cx, cy) from angle a0 to a1 in `steps` equal steps,
// the origin first: what an arc opcode at the origin must yield.
TSHXVertexArray ArcFromOrigin(double cx, double cy, double radius, double a0, double a1, int steps, bool pen = Down)
{
    TSHXVertexArray vertices{{0, 0, Down}};
    for (int k = 1; k <= steps; ++k) {
        const double angle = a0 + k * (a1 - a0) / steps;
        vertices.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), pen});
    }
    return vertices;
}

struct CodeCase {
    std::string Name;
    Bytes Code;
    TSHXVertexArray Expected;
};

class ShapeCode : public testing::TestWithParam<CodeCase> {};

TEST_P(ShapeCode, DecodesToHandComputedVertices)
{
    ExpectVertices(Decode(GetParam().Code), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    SHXShapeDecoder, ShapeCode,
    testing::Values(
        CodeCase{"VectorsByLengthAndDirection", {0x10, 0x24, 0x3A, 0x1F, 0x13},
                 {{0, 0, Down}, {1, 0, Down}, {1, 2, Down}, {-2, -1, Down}, {-1, -1.5, Down}, {-0.5, -0.5, Down}}},
        CodeCase{"DisplacementAndDisplacementList", {8, 3, 0xFE, 9, 1, 2, 0xFF, 0, 0, 0, 0x14},
                 {{0, 0, Down}, {3, -2, Down}, {4, 0, Down}, {3, 0, Down}, {3, 1, Down}}},
        CodeCase{"ScaleDivideAndMultiply", {4, 3, 0x10, 3, 6, 0x10, 3, 0, 0x10},
                 {{0, 0, Down}, {3, 0, Down}, {3.5, 0, Down}, {4, 0, Down}}},
        CodeCase{"ScaleTimesZeroStopsMoving", {4, 0, 0x10, 8, 5, 5}, {{0, 0, Down}, {0, 0, Down}, {0, 0, Down}}},
        CodeCase{"PenUpMovesPenDownDraws", {2, 0x10, 1, 0x10}, {{0, 0, Down}, {1, 0, Up}, {2, 0, Down}}},
        CodeCase{"PopMovesAndLeavesPenUp", {0x10, 5, 0x20, 6, 0x14},
                 {{0, 0, Down}, {1, 0, Down}, {3, 0, Down}, {1, 0, Up}, {1, 1, Up}}},
        CodeCase{"FifthPushAndFifthPopIgnored", {5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 6, 6, 6, 6, 6},
                 {{0, 0, Down}, {1, 0, Down}, {2, 0, Down}, {3, 0, Down}, {4, 0, Down}, {5, 0, Down},
                  {3, 0, Up}, {2, 0, Up}, {1, 0, Up}, {0, 0, Up}}},
        CodeCase{"EndOfShapeStopsDecoding", {0x10, 0, 0x10}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"SkipTakesOperands", {14, 8, 3, 4, 0x10}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"SkippedEndDoesNotEnd", {14, 0, 0x10}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"SkipTakesPairList", {14, 9, 1, 1, 0, 0, 0x10}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"SkipTakesTripleList", {14, 13, 1, 1, 5, 0, 0, 9, 0x10}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"SkipOfSkipTakesOnlyIt", {14, 14, 0x10}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"SkipAsLastByteEnds", {0x10, 14}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"CutOffDisplacementReadsRestAsOpcodes", {8, 0x10}, {{0, 0, Down}, {1, 0, Down}}},
        CodeCase{"CutOffBulgeReadsRestAsOpcodes", {12, 0x10, 0x20}, {{0, 0, Down}, {1, 0, Down}, {3, 0, Down}}},
        CodeCase{"CutOffPairEndsList", {9, 1, 2, 0x10}, {{0, 0, Down}, {1, 2, Down}, {2, 2, Down}}},
        CodeCase{"CutOffScaleDoesNothing", {4}, {{0, 0, Down}}},
        CodeCase{"ZeroBulgeIsStraight", {12, 2, 3, 0}, {{0, 0, Down}, {2, 3, Down}}},
        CodeCase{"ZeroChordIsStraight", {12, 0, 0, 50}, {{0, 0, Down}, {0, 0, Down}}},
        CodeCase{"UnusedOpcodeDoesNothing", {15, 0x10}, {{0, 0, Down}, {1, 0, Down}}}),
    [](const testing::TestParamInfo<CodeCase>& info) { return info.param.Name; });

TEST(SHXShapeDecoder, EmptyCodeGivesOnlyTheOrigin)
{
    ExpectVertices(Decode({}), {{0, 0, Down}});
}

TEST(SHXShapeDecoder, OctantArcWithZeroCountIsFullCircle)
{
    // Radius 1, start octant 0, counter-clockwise: centre (-1, 0), 32 steps.
    const TSHXVertexArray vertices = Decode({10, 1, 0x00});
    ExpectVertices(vertices, ArcFromOrigin(-1, 0, 1, 0, 2 * Pi, 32));
    EXPECT_NEAR(vertices.back().X, 0, Tolerance);
    EXPECT_NEAR(vertices.back().Y, 0, Tolerance);
}

TEST(SHXShapeDecoder, ClockwiseOctantArcFromStartOctant)
{
    // Radius 2 from 45 degrees clockwise through two octants to -45 degrees.
    const double s = std::sqrt(2.0);
    const TSHXVertexArray vertices = Decode({10, 2, 0x92});
    ExpectVertices(vertices, ArcFromOrigin(-s, -s, 2, Pi / 4, -Pi / 4, 8));
    EXPECT_NEAR(vertices.back().X, 0, Tolerance);
    EXPECT_NEAR(vertices.back().Y, -2 * s, Tolerance);
}

TEST(SHXShapeDecoder, ArcDrawsWithPenUpAndRestoresIt)
{
    TSHXVertexArray expected = ArcFromOrigin(-1, 0, 1, 0, Pi / 4, 4);
    const double s = std::sqrt(0.5);
    expected.push_back({-1 + s + 1, s, Up});
    ExpectVertices(Decode({2, 10, 1, 0x01, 0x10}), expected);
}

TEST(SHXShapeDecoder, OctantArcFollowsScale)
{
    ExpectVertices(Decode({4, 3, 10, 1, 0x04}), ArcFromOrigin(-3, 0, 3, 0, Pi, 16));
}

TEST(SHXShapeDecoder, FractionalArcCounterClockwise)
{
    // Offsets 128 and 64 of 256 are half and a quarter of an octant: from
    // 22.5 degrees to 11.25 degrees past the end of octant 0 + 1.
    const double a0 = Pi / 8;
    ExpectVertices(Decode({11, 128, 64, 0, 1, 0x01}),
                   ArcFromOrigin(-std::cos(a0), -std::sin(a0), 1, a0, 5 * Pi / 16, 4));
}

TEST(SHXShapeDecoder, FractionalArcClockwise)
{
    // Clockwise by one octant less the start offset plus the end offset.
    const double a0 = Pi / 8;
    ExpectVertices(Decode({11, 128, 64, 0, 1, 0x81}),
                   ArcFromOrigin(-std::cos(a0), -std::sin(a0), 1, a0, -Pi / 16, 4));
}

TEST(SHXShapeDecoder, FractionalArcRadiusHighByte)
{
    ExpectVertices(Decode({11, 0, 0, 1, 0, 0x02}), ArcFromOrigin(-256, 0, 256, 0, Pi / 2, 8));
}

TEST(SHXShapeDecoder, PositiveBulgeArcsClockwiseAbovePositiveChord)
{
    // Bulge 127 over the chord (0,0)-(2,0): included angle 4 atan(0.5) (106.3
    // degrees), radius 1.25, centre (1, -0.75); 106.3 / 22.5 rounds to 5 steps.
    const TSHXVertexArray vertices = Decode({12, 2, 0, 127});
    ExpectVertices(vertices, ArcFromOrigin(1, -0.75, 1.25, std::atan2(0.75, -1), std::atan2(0.75, 1), 5));
    EXPECT_NEAR(vertices.back().X, 2, Tolerance);
    EXPECT_NEAR(vertices.back().Y, 0, Tolerance);
    EXPECT_NEAR(vertices[3].Y, 0.4786, 1e-4);
}

TEST(SHXShapeDecoder, NegativeBulgeArcsCounterClockwiseBelowChord)
{
    ExpectVertices(Decode({12, 2, 0, 0x81}),
                   ArcFromOrigin(1, 0.75, 1.25, std::atan2(-0.75, -1), std::atan2(-0.75, 1), 5));
}

TEST(SHXShapeDecoder, BulgeArcWithPenUpIsCurvedMove)
{
    TSHXVertexArray expected = ArcFromOrigin(1, -0.75, 1.25, std::atan2(0.75, -1), std::atan2(0.75, 1), 5, Up);
    expected.front().PenDown = Down;
    ExpectVertices(Decode({2, 12, 2, 0, 127}), expected);
}

TEST(SHXShapeDecoder, PolyarcEndsOnTripleStartingZeroZero)
{
    // The triple (0, 0, 8) ends the list; the 8 is not read as a displacement,
    // so the next opcode is the pen-up 2.
    const TSHXVertexArray vertices = Decode({13, 1, 1, 10, 0, 0, 8, 2, 0x10});
    ASSERT_EQ(vertices.size(), 6u); // origin, 4 arc steps, one move
    EXPECT_NEAR(vertices[4].X, 1, Tolerance);
    EXPECT_NEAR(vertices[4].Y, 1, Tolerance);
    EXPECT_TRUE(vertices[4].PenDown);
    EXPECT_NEAR(vertices[5].X, 2, Tolerance);
    EXPECT_NEAR(vertices[5].Y, 1, Tolerance);
    EXPECT_FALSE(vertices[5].PenDown);
}

TEST(SHXShapeDecoder, OverflowingScaleAddsNoInfinitePoints)
{
    Bytes code;
    for (int i = 0; i < 130; ++i)
        code.insert(code.end(), {4, 255});
    code.insert(code.end(), {0x10, 4, 0, 0x10});
    ExpectVertices(Decode(code), {{0, 0, Down}});
}

// A decode context over a table of shape byte codes that counts the
// references it answers.
struct SubshapeTable {
    std::map<int32_t, Bytes> Codes;
    TSHXDecodeContext Context;
    int64_t Lookups = 0;

    explicit SubshapeTable(std::map<int32_t, Bytes> codes, int32_t numberSize = 1, int64_t budget = 1000,
                           int64_t stepBudget = 1000)
        : Codes(std::move(codes))
    {
        Context.SubshapeNumberSize = numberSize;
        Context.SubshapeVertexBudget = budget;
        Context.SubshapeStepBudget = stepBudget;
        Context.SubshapeCode = [this](int32_t number) {
            ++Lookups;
            const auto found = Codes.find(number);
            return found == Codes.end() ? std::span<const uint8_t>() : std::span<const uint8_t>(found->second);
        };
    }
    TSHXVertexArray Decode(const Bytes& code) { return DecodeShapeCode(code, Context); }
};

TEST(SHXShapeDecoder, SubshapeContinuesFromCurrentPosition)
{
    SubshapeTable table({{5, {0x14, 0x10, 0}}});
    ExpectVertices(table.Decode({0x10, 7, 5, 0x10}),
                   {{0, 0, Down}, {1, 0, Down}, {1, 1, Down}, {2, 1, Down}, {3, 1, Down}});
}

TEST(SHXShapeDecoder, UnifontSubshapeNumberHasTwoBytesHighFirst)
{
    SubshapeTable table({{258, {0x14}}}, 2);
    ExpectVertices(table.Decode({7, 1, 2, 0x10}), {{0, 0, Down}, {0, 1, Down}, {1, 1, Down}});
    ExpectVertices(table.Decode({14, 7, 1, 2, 0x10}), {{0, 0, Down}, {1, 0, Down}});
}

TEST(SHXShapeDecoder, SubshapeStateCarriesBack)
{
    // Pen and scale set inside the subshape stay set after it.
    SubshapeTable table({{5, {2, 4, 2, 0}}});
    ExpectVertices(table.Decode({7, 5, 0x10}), {{0, 0, Down}, {2, 0, Up}});
}

TEST(SHXShapeDecoder, MissingAndFontInformationSubshapesAreSkipped)
{
    SubshapeTable table(std::map<int32_t, Bytes>{{0, {0x10}}});
    ExpectVertices(table.Decode({7, 9, 7, 0, 0x14}), {{0, 0, Down}, {0, 1, Down}});
}

TEST(SHXShapeDecoder, SelfReferenceStopsAtDepthLimit)
{
    SubshapeTable table({{1, {7, 1, 0x10}}});
    const TSHXVertexArray vertices = table.Decode(table.Codes[1]);
    // The top level and every nesting level below the limit each add one move.
    ASSERT_EQ(vertices.size(), size_t(SHXMaxSubshapeDepth) + 2);
    EXPECT_NEAR(vertices.back().X, SHXMaxSubshapeDepth + 1, Tolerance);
}

TEST(SHXShapeDecoder, SubshapeBudgetBoundsExpansion)
{
    SubshapeTable table({{5, Bytes(10, 0x10)}}, 1, 3);
    const TSHXVertexArray first = table.Decode({7, 5, 0x24});
    ASSERT_EQ(first.size(), 5u); // origin, 3 subshape moves, the shape's own move
    EXPECT_TRUE(first.back().PenDown);
    EXPECT_EQ(table.Context.SubshapeVertexBudget, 0);
    // Once the budget is spent, references are no longer followed.
    ExpectVertices(table.Decode({7, 5, 0x10}), {{0, 0, Down}, {1, 0, Down}});
}

TEST(SHXShapeDecoder, ReferencesWithoutVerticesStopAtTheStepBudget)
{
    // A shape of nothing but references to itself adds no vertex, so only a
    // bound on the steps keeps it from running 30^8 subshapes.
    Bytes selfReferences;
    for (int i = 0; i < 30; ++i)
        selfReferences.insert(selfReferences.end(), {7, 1});
    SubshapeTable table({{1, selfReferences}}, 1, 1000, 100);
    ExpectVertices(table.Decode(table.Codes[1]), {{0, 0, Down}});
    EXPECT_EQ(table.Context.SubshapeStepBudget, 0);
    EXPECT_LE(table.Lookups, 100);
    EXPECT_EQ(table.Context.SubshapeVertexBudget, 1000);
}

TEST(SHXShapeDecoder, EveryGroupOfAMoveListIsAStep)
{
    // Opcode 9 and two of its pairs spend the three steps; the third pair is not run.
    SubshapeTable table({{5, {9, 1, 0, 1, 0, 1, 0, 0, 0}}}, 1, 1000, 3);
    ExpectVertices(table.Decode({7, 5, 0x14}), {{0, 0, Down}, {1, 0, Down}, {2, 0, Down}, {2, 1, Down}});
    // Once the steps are spent, references are no longer followed.
    EXPECT_EQ(table.Context.SubshapeStepBudget, 0);
    ExpectVertices(table.Decode({7, 5}), {{0, 0, Down}});
}

TEST(SHXShapeDecoder, BulgeArcAtInfiniteScaleIsLeftOut)
{
    // Found by fuzzing: two references per level multiply the scale by 5 some
    // 500 times, and the bulge arcs after that have no finite centre.
    SubshapeTable table({{1, {0x80, 7, 1, 7, 1, 12, 5, 3, 4, 4, 5}}}, 1, 100000, 100000);
    const TSHXVertexArray vertices = table.Decode(table.Codes[1]);
    ASSERT_FALSE(vertices.empty());
    for (const TSHXVertex& vertex : vertices) {
        EXPECT_TRUE(std::isfinite(vertex.X));
        EXPECT_TRUE(std::isfinite(vertex.Y));
    }
    // Arcs and a straight move, with the chord at a scale that has overflowed,
    // add nothing.
    SubshapeTable overflow({{2, {4, 255, 4, 255, 4, 255, 4, 255}}}, 1, 100000, 100000);
    Bytes code;
    for (int i = 0; i < 40; ++i)
        code.insert(code.end(), {7, 2});
    code.insert(code.end(), {12, 5, 3, 4, 13, 1, 1, 127, 0, 0, 0x10});
    ExpectVertices(overflow.Decode(code), {{0, 0, Down}});
}

} // namespace
