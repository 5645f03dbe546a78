#include "entities/basic/UCADMultiline.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADPolyline.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Grey = 0xC0C0C0;

void SetVertices(TCADMultiline& ml, const TPoint3DArray& points)
{
    ml.ClearPoints();
    for (const TPoint3D& p : points)
        ml.AddPoint(p);
    ml.RecalcBounds();
}

void ExpectLine(const TPoint3DArray& actual, const TPoint3DArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectPointNear(actual[k], expected[k]);
    }
}

// ---- Element lines --------------------------------------------------------------------

struct TJustifyCase {
    const char* Name;
    uint8_t Justification;
    double Scale;
    double TopY;    // y of the element at +0.5
    double BottomY; // y of the element at -0.5
};

class MultilineJustification : public testing::TestWithParam<TJustifyCase> {};

TEST_P(MultilineJustification, ElementsRunParallelAtTheirOffsets)
{
    const TJustifyCase& c = GetParam();
    TCADMultiline ml(nullptr);
    ml.justification = c.Justification;
    ml.mlScale = c.Scale;
    SetVertices(ml, {{0, 0, 7}, {10, 0, 7}});
    ExpectLine(ml.ElementLine(0), {{0, c.TopY, 0}, {10, c.TopY, 0}});
    ExpectLine(ml.ElementLine(1), {{0, c.BottomY, 0}, {10, c.BottomY, 0}});
    EXPECT_TRUE(ml.ElementLine(2).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MultilineJustification,
                         testing::Values(TJustifyCase{"Zero", 1, 1.0, 0.5, -0.5},
                                         TJustifyCase{"ZeroScaled", 1, 2.0, 1.0, -1.0},
                                         TJustifyCase{"Top", 0, 1.0, 0.0, -1.0},
                                         TJustifyCase{"Bottom", 2, 1.0, 1.0, 0.0},
                                         TJustifyCase{"BottomScaled", 2, 3.0, 3.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MultilineEntity, InnerVerticesAreMitredAndEndsFollowTheCapAngle)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // Left turn of 90 degrees: N1 (0,1), N2 (-1,0), c = 1, f = d.
    ExpectLine(ml.ElementLine(0), {{0, 0.5, 0}, {9.5, 0.5, 0}, {9.5, 10, 0}});
    ExpectLine(ml.ElementLine(1), {{0, -0.5, 0}, {10.5, -0.5, 0}, {10.5, 10, 0}});

    // 45 degrees at the start slants the end by d cot 45 = d along the path.
    ml.StartCap.Angle = 45;
    ExpectPointNear(ml.ElementLine(0)[0], {0.5, 0.5, 0});
    ExpectPointNear(ml.ElementLine(1)[0], {-0.5, -0.5, 0});
    // A positive miter replaces the cap angle; 0 and 180 are held at 1 and 179.
    ml.mlStartMiter = 90;
    ExpectPointNear(ml.ElementLine(0)[0], {0, 0.5, 0});
    ml.mlStartMiter = 0;
    ml.StartCap.Angle = 0;
    const double cot1 = std::cos(1.0 * std::numbers::pi / 180) / std::sin(1.0 * std::numbers::pi / 180);
    ExpectPointNear(ml.ElementLine(0)[0], {0.5 * cot1, 0.5, 0});
    ml.EndCap.Angle = 180;
    ExpectPointNear(ml.ElementLine(0)[2], {9.5, 10 - 0.5 * cot1, 0});
}

TEST(MultilineEntity, TurningBackAndVerySharpTurnsKeepTheOffsetBounded)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}});
    ExpectPointNear(ml.ElementLine(0)[1], {10, 0.5, 0}); // N1 x d

    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}});
    // c = 1 - 10 / sqrt(101) is tiny, so f stops at 5 d = 2.5.
    const double r = std::sqrt(101.0);
    ExpectPointNear(ml.ElementLine(0)[1], {10 - 2.5 / r, 2.5 * (1 - 10 / r), 0});
}

TEST(MultilineEntity, ClosedChainMitresEveryVertexAndOutlinesARing)
{
    TCADMultiline ml(nullptr);
    ml.mlClosed = true;
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
    const TPoint3DArray top = ml.ElementLine(0);
    ASSERT_EQ(top.size(), 3u);
    ExpectPointNear(top[0], {0.5, 0.5, 0}); // N1 (1,0) from the closing side, N2 (0,1)
    EXPECT_DOUBLE_EQ(ml.GetLength(), 20 + 10 * std::sqrt(2.0));
    TPoint3DArray outline;
    ml.GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 7u);
    ExpectPointNear(outline.back(), outline.front());
    EXPECT_EQ(ml.SegmentCount(), 3);

    // Two vertices are never closed.
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(ml.SegmentCount(), 1);
    EXPECT_DOUBLE_EQ(ml.GetLength(), 10);
}

TEST(MultilineEntity, AreaBoundsAndTheOneVertexForm)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}});
    double area = 0;
    ASSERT_TRUE(ml.GetArea(area));
    EXPECT_DOUBLE_EQ(area, 10.0);
    ExpectPointNear(ml.Bounds.Min, {0, -0.5, 0});
    ExpectPointNear(ml.Bounds.Max, {10, 0.5, 0});

    SetVertices(ml, {{3, 4, 5}});
    EXPECT_FALSE(ml.GetArea(area));
    TPoint3DArray outline;
    ml.GetOutlinePoints(outline);
    ExpectLine(outline, {{3, 4, 5}});
    TDrawObjectArray parts;
    ml.Explode(parts);
    EXPECT_TRUE(parts.empty());
    EXPECT_TRUE(test::EntityDXFLines(ml).empty());
}

TEST(MultilineEntity, StyleIsCopiedAndNamedStylesWinOnlyInTheLibrary)
{
    TMultilineStyleLibrary library;
    library.AddDefaultStyles();
    TCADMultiline ml(nullptr);
    const TMultilineStyle* doubleLine = library.Find("double_line");
    ASSERT_NE(doubleLine, nullptr);
    ml.ApplyStyle(doubleLine);
    EXPECT_EQ(ml.styleName, doubleLine->name);
    EXPECT_EQ(ml.fillColor, doubleLine->fillColor);
    EXPECT_EQ(ml.GetElementCount(), doubleLine->GetElementCount());
    ml.ApplyStyle(nullptr);
    EXPECT_EQ(ml.styleName, doubleLine->name);

    ml.ClearElements();
    TMultilineElement buffer[MultilineMaxElements];
    EXPECT_EQ(ml.GetEffectiveElements(&library, buffer, MultilineMaxElements - 1), doubleLine->GetElementCount());
    EXPECT_EQ(ml.GetEffectiveElements(nullptr, buffer, MultilineMaxElements - 1), 0);
    ml.styleName = "Missing";
    EXPECT_EQ(ml.GetEffectiveElements(&library, buffer, MultilineMaxElements - 1), 0);

    const auto style = ml.MakeStyle();
    EXPECT_EQ(style->name, "Missing");
    EXPECT_EQ(style->GetElementCount(), 2); // the default pair for an empty list
    EXPECT_EQ(ml.GetElement(5).offset, 0.0);
}

// ---- Breaks ----------------------------------------------------------------------------

TEST(MultilineBreaks, OverlappingBreaksMergeAndHealingSplitsThem)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(ml.AddBreak(0, 0, 5, 3), 0.0);
    EXPECT_EQ(ml.AddBreak(0, 0, 5 + 5e-10, 6), 0.0); // touches within 1e-9
    EXPECT_EQ(ml.AddBreak(0, 1, 4, 7), 0.0);          // another element
    EXPECT_NEAR(ml.AddBreak(0, 0, 2, 2 + 1e-10), 1e-10, 1e-15);
    ASSERT_EQ(ml.GetBreakCount(), 2);
    EXPECT_EQ(ml.BreaksToText(), "0,0,3,6;0,1,4,7"); // the merged break goes last

    ml.RemoveBreakRange(0, 0, 4, 5);
    EXPECT_EQ(ml.BreaksToText(), "0,0,3,4;0,0,5,6;0,1,4,7");
    EXPECT_TRUE(ml.HasBreak(0, 1));
    EXPECT_FALSE(ml.HasBreak(1, 0));
    EXPECT_FALSE(ml.HasBreaks(2));
}

TEST(MultilineBreaks, BreakBetweenCoversWholeInnerSegmentsForEveryElement)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}});
    ml.BreakBetween({35, 0.2, 0}, {15, -0.3, 0}, -1);
    const std::string whole = "1000000000000";
    EXPECT_EQ(ml.BreaksToText(), "1,0,5," + whole + ";1,1,5," + whole + ";2,0,-" + whole + "," + whole + ";2,1,-" +
                                     whole + "," + whole + ";3,0,-" + whole + ",5;3,1,-" + whole + ",5");
    ml.HealBetween({17, 0, 0}, {34, 0, 0});
    EXPECT_EQ(ml.BreaksToText(), "1,0,5,7;1,1,5,7;3,0,4,5;3,1,4,5");
    EXPECT_EQ(ml.NearestElement({25, -0.4, 0}), 1);
    EXPECT_EQ(ml.NearestElement({25, 0.3, 0}), 0);
    EXPECT_DOUBLE_EQ(ml.DistanceToSegment(2, 1.5), 21.5);
}

TEST(MultilineBreaks, VisiblePiecesAndRunsLeaveTheGaps)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    ml.AddBreak(0, 0, 3, 5);
    // On segment 1 the top element starts 0.5 ahead of vertex 1: a gap from
    // the segment start to 3 hides 2.5 of it.
    ml.AddBreak(1, 0, -1e12, 3);
    const auto pieces = ml.GetVisiblePieces(0, ml.ElementLine(0));
    ASSERT_EQ(pieces.size(), 3u);
    ExpectLine(pieces[0], {{0, 0.5, 0}, {3, 0.5, 0}});
    ExpectLine(pieces[1], {{5, 0.5, 0}, {9.5, 0.5, 0}});
    ExpectLine(pieces[2], {{9.5, 3, 0}, {9.5, 10, 0}});
    EXPECT_EQ(ml.GetVisibleRuns(0, 0), (TMLRunArray{0, 3, 5}));
    EXPECT_EQ(ml.GetVisibleRuns(1, 0), (TMLRunArray{2.5}));
    EXPECT_EQ(ml.GetVisibleRuns(0, 1), (TMLRunArray{0}));

    // The readers' inverse: runs {0, 3, 5} give back the gap 3..5.
    TCADMultiline copy(nullptr);
    SetVertices(copy, {{0, 0, 0}, {10, 0, 0}});
    copy.SetVisibleRuns(0, 0, 0.0, {0, 3, 5}, 2);
    copy.SetVisibleRuns(0, 1, 0.0, {0}, 0);
    EXPECT_EQ(copy.BreaksToText(), "0,0,3,5");
    copy.SetVisibleRuns(0, 1, 0.0, {0, 4}, 1);
    EXPECT_EQ(copy.BreaksToText(), "0,0,3,5;0,1,4,1000000000000");
}

TEST(MultilineBreaks, TextFormSkipsBadGroupsAndStopsAtAnIncompleteOne)
{
    TCADMultiline ml(nullptr);
    ml.BreaksFromText(" 0,1,2.5,3.25; x,0,1,2; 1,0,4,3; 2, 0 ,0.125, 7 ;3,3");
    EXPECT_EQ(ml.BreaksToText(), "0,1,2.5,3.25;2,0,0.125,7");
    ml.BreaksFromText("   ");
    EXPECT_EQ(ml.GetBreakCount(), 0);
}

TEST(MultilineBreaks, InsertingAVertexInAGapSplitsItAtTheVertex)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    ml.AddBreak(0, 0, 2, 6);
    ml.AddBreak(1, 1, 1, 2);
    ml.InsertVertex(0, {4, 3, 1});
    ASSERT_EQ(ml.PointCount(), 4);
    ExpectPointNear(ml.Points[1], {4, 3, 1});
    EXPECT_EQ(ml.BreaksToText(), "0,0,2,1000000000000;1,0,-1000000000000,2;2,1,1,2");
    ml.InsertVertex(7, {0, 0, 0}); // outside the segments
    EXPECT_EQ(ml.PointCount(), 4);
}

TEST(MultilineBreaks, DeletingAVertexMergesTheBreaksOfItsTwoSegments)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    ml.AddBreak(0, 0, 8, 1e12);
    ml.AddBreak(1, 0, -1e12, 3);
    ml.mlEndMiter = 30;
    ml.DeleteVertex(1);
    ASSERT_EQ(ml.PointCount(), 2);
    EXPECT_EQ(ml.BreaksToText(), "0,0,8,13");
    EXPECT_EQ(ml.mlEndMiter, 30);

    // Deleting an end vertex drops that end segment's breaks and its miter.
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    ml.mlBreaks.clear();
    ml.AddBreak(1, 0, 1, 2);
    ml.AddBreak(0, 1, 1, 2);
    ml.DeleteVertex(2);
    EXPECT_EQ(ml.BreaksToText(), "0,1,1,2");
    EXPECT_EQ(ml.mlEndMiter, 0);

    TCADMultiline closed(nullptr);
    closed.mlClosed = true;
    SetVertices(closed, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
    closed.DeleteVertex(1);
    EXPECT_EQ(closed.PointCount(), 3);
}

TEST(MultilineBreaks, TrimmingKeepsOneSideAndShiftsItsBreaks)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    ml.AddBreak(0, 0, 1, 2);
    ml.AddBreak(1, 0, 6, 8);
    TCADMultiline keepEnd(nullptr);
    SetVertices(keepEnd, ml.Points);
    keepEnd.mlBreaks = ml.mlBreaks;

    ml.TrimAtDistance(0, true); // nothing left: ignored
    EXPECT_EQ(ml.PointCount(), 3);
    ml.TrimAtDistance(13, true);
    ExpectLine(ml.Points, {{0, 0, 0}, {10, 0, 0}, {13, 0, 0}});
    EXPECT_EQ(ml.BreaksToText(), "0,0,1,2;1,0,6,8");
    ml.TrimAtDistance(5, true);
    ExpectLine(ml.Points, {{0, 0, 0}, {5, 0, 0}});
    EXPECT_EQ(ml.BreaksToText(), "0,0,1,2");

    keepEnd.TrimAtDistance(20, false); // ignored
    EXPECT_EQ(keepEnd.PointCount(), 3);
    keepEnd.TrimAtDistance(14, false);
    ExpectLine(keepEnd.Points, {{14, 0, 0}, {20, 0, 0}});
    EXPECT_EQ(keepEnd.BreaksToText(), "0,0,2,4");
}

// ---- Transforms, copies, snapshots ----------------------------------------------------------

TEST(MultilineEntity, TransformScalesTheBandAndBreaksAndMirrorKeepsItsSides)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}});
    ml.AddBreak(0, 0, 2, 3);
    ml.TransformPoints([](const TPoint3D& p) { return TPoint3D{p.x * 2, p.y * 2, p.z}; }, 2.0, 0.0);
    EXPECT_DOUBLE_EQ(ml.mlScale, 2.0);
    EXPECT_EQ(ml.BreaksToText(), "0,0,4,6");
    ExpectLine(ml.ElementLine(0), {{0, 1, 0}, {20, 1, 0}});

    // Mirrored in the y axis the chain runs the other way; the band still
    // covers the mirror image of the old one.
    ml.TransformPoints([](const TPoint3D& p) { return TPoint3D{-p.x, p.y, p.z}; }, 1.0, 0.0);
    ExpectLine(ml.ElementLine(0), {{0, -1, 0}, {-20, -1, 0}});
    ExpectLine(ml.ElementLine(1), {{0, 1, 0}, {-20, 1, 0}});
    ExpectPointNear(ml.Bounds.Min, {-20, -1, 0});
}

TEST(MultilineEntity, CloneAndSnapshotCarryTheMultilineFields)
{
    TCADMultiline ml(nullptr);
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
    ml.mlScale = 3;
    ml.noEndCaps = true;
    ml.mlStartMiter = 60;
    ml.justification = 2;
    ml.AddBreak(1, 1, 1, 2);
    ml.color = Red;

    const auto clone = ml.Clone();
    auto& copy = dynamic_cast<TCADMultiline&>(*clone);
    EXPECT_EQ(copy.GetTypeName(), "Multiline");
    EXPECT_EQ(copy.color, Red);
    EXPECT_EQ(copy.justification, 2);
    ExpectLine(copy.ElementLine(0), ml.ElementLine(0));
    copy.Elements[0].offset = 9;
    copy.mlBreaks.clear();
    EXPECT_EQ(ml.Elements[0].offset, 0.5);
    EXPECT_EQ(ml.GetBreakCount(), 1);

    std::stringstream state;
    ml.SaveState(state);
    TCADMultiline restored(nullptr);
    restored.LoadState(state);
    EXPECT_EQ(restored.mlScale, 3);
    EXPECT_TRUE(restored.noEndCaps);
    EXPECT_FALSE(restored.noStartCaps);
    EXPECT_EQ(restored.mlStartMiter, 60);
    EXPECT_EQ(restored.BreaksToText(), "1,1,1,2");
    EXPECT_EQ(restored.PointCount(), 3);

    const std::string whole = state.str();
    std::stringstream truncated(whole.substr(0, whole.size() - 4));
    EXPECT_THROW(restored.LoadState(truncated), EReadError);
    EXPECT_EQ(restored.BreaksToText(), "1,1,1,2");
    EXPECT_EQ(restored.mlScale, 3);

    const auto made = CreateEntityByTypeName("Multiline", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeName(), "Multiline");
}

TEST(MultilineEntity, ExplodeGivesOnePolylinePerVisiblePiece)
{
    TLayer layer("Walls");
    TCADMultiline ml(nullptr);
    ml.SetLayer(&layer);
    ml.color = Blue;
    ml.Elements[0].color = ColorByBlock;
    ml.Elements[1].color = Red;
    ml.Elements[1].ltName = "BYBLOCK";
    ml.customLt = "DASHED";
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}});
    ml.AddBreak(0, 1, 4, 6); // the bottom element
    TDrawObjectArray parts;
    ml.Explode(parts);
    ASSERT_EQ(parts.size(), 3u);
    const auto* top = dynamic_cast<TCADPolyline*>(parts[0].get());
    ASSERT_NE(top, nullptr);
    ExpectLine(top->Points, {{0, 0.5, 0}, {10, 0.5, 0}});
    EXPECT_EQ(top->color, Blue);
    EXPECT_EQ(top->GetLayer(), &layer);
    EXPECT_TRUE(top->customLt.empty());
    ExpectLine(parts[1]->Points, {{0, -0.5, 0}, {4, -0.5, 0}});
    ExpectLine(parts[2]->Points, {{6, -0.5, 0}, {10, -0.5, 0}});
    EXPECT_EQ(parts[2]->color, Red);
    EXPECT_EQ(parts[2]->customLt, "DASHED");
    parts.clear();
    ml.SetLayer(nullptr);

    ml.mlClosed = true;
    ml.mlBreaks.clear();
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
    ml.Explode(parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(dynamic_cast<TCADPolyline&>(*parts[0]).Closed);
}

// ---- DXF ------------------------------------------------------------------------------------------

TEST(MultilineDXF, StraightRecordLineByLine)
{
    TCADMultiline ml(nullptr);
    ml.handle = "4A";
    ml.mlScale = 2;
    ml.noEndCaps = true;
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}});
    ml.AddBreak(0, 1, 3, 5);
    const std::string style = StyleHandle("Standard");
    const std::vector<std::string> expected = {
        "  0", "MLINE", "  5", "4A", "330", "1F", "100", "AcDbEntity", "  8", "0",
        "100", "AcDbMline", "  2", "STANDARD", "340", style, " 40", "2", " 70", "1", " 71", "9",
        " 72", "2", " 73", "2", " 10", "0", " 20", "0", " 30", "0", "210", "0", "220", "0", "230", "1",
        // vertex 0: direction (1,0), square end: miter (0,1)
        " 11", "0", " 21", "0", " 31", "0", " 12", "1", " 22", "0", " 32", "0", " 13", "0", " 23", "1", " 33", "0",
        " 74", "2", " 41", "1", " 41", "0", " 75", "0",
        " 74", "4", " 41", "-1", " 41", "0", " 41", "3", " 41", "5", " 75", "0",
        // vertex 1: the last segment's direction
        " 11", "10", " 21", "0", " 31", "0", " 12", "1", " 22", "0", " 32", "0", " 13", "0", " 23", "1", " 33", "0",
        " 74", "2", " 41", "1", " 41", "0", " 75", "0",
        " 74", "2", " 41", "-1", " 41", "0", " 75", "0"};
    const auto lines = test::EntityDXFLines(ml);
    ASSERT_EQ(lines.size(), expected.size());
    // cos 90 degrees is written as 6.1e-17: numbers compare within 1e-12.
    for (size_t k = 0; k < lines.size(); ++k) {
        char* end = nullptr;
        const double value = std::strtod(expected[k].c_str(), &end);
        if (k % 2 == 1 && end != expected[k].c_str() && *end == '\0')
            EXPECT_NEAR(std::stod(lines[k]), value, 1e-12) << "line " << k;
        else
            EXPECT_EQ(lines[k], expected[k]) << "line " << k;
    }
}

TEST(MultilineDXF, MitredVertexDividesTheOffsetByTheMiterScale)
{
    TCADMultiline ml(nullptr);
    ml.mlScale = 2;
    ml.mlClosed = true;
    ml.color = Red;
    SetVertices(ml, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    ml.ClearElements();
    ml.AddElement({0.5, ColorByLayer, ltByLayer, {}});
    const auto lines = test::EntityDXFLines(ml);
    const auto at = [&](const std::string& code, int nth) {
        int seen = 0;
        for (size_t k = 0; k + 1 < lines.size(); k += 2)
            if (lines[k] == code && seen++ == nth)
                return lines[k + 1];
        return std::string("missing");
    };
    EXPECT_EQ(at(" 62", 0), "1");
    EXPECT_EQ(at(" 71", 0), "3");
    EXPECT_EQ(at(" 73", 0), "1");
    // Vertex 1: U (0,1), N (-1,0), M = (-1,1)/sqrt2, q = 1/sqrt2.
    EXPECT_NEAR(std::stod(at(" 13", 1)), -std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(std::stod(at(" 41", 2)), std::sqrt(2.0), 1e-9);
    // Vertex 2 closes back to vertex 0: U (-sqrt.5, -sqrt.5).
    EXPECT_NEAR(std::stod(at(" 12", 2)), -std::sqrt(0.5), 1e-9);
}

// ---- Drawing --------------------------------------------------------------------------------------

TEST(MultilineDraw, TwoLinesWithSquareCapsAndAnEmptyMiddle)
{
    test::TRasterSurface surface(100, 100);
    TCADMultiline ml(nullptr);
    ml.color = Red;
    ml.lineType = ltSolid;
    SetVertices(ml, {{2, 5, 0}, {8, 5, 0}});
    ml.DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(50, 45), Red); // y 5.5
    EXPECT_EQ(surface.PixelColor(50, 55), Red); // y 4.5
    EXPECT_EQ(surface.PixelColor(20, 50), Red); // start cap
    EXPECT_EQ(surface.PixelColor(80, 50), Red); // end cap
    EXPECT_FALSE(surface.Ink(50, 50));
    EXPECT_FALSE(surface.Ink(50, 40));
}

TEST(MultilineDraw, FillBreaksAndStylesFromTheLibrary)
{
    TMultilineStyleLibrary library;
    library.AddDefaultStyles();
    TViewportParams vp = test::TenPixelView();
    vp.MultilineStyleLibrary = &library;

    test::TRasterSurface filled(100, 100);
    TCADMultiline ml(nullptr);
    ml.color = Red;
    ml.lineType = ltSolid;
    ml.styleName = "Double_Line"; // grey band, own copy has none
    SetVertices(ml, {{2, 5, 0}, {8, 5, 0}});
    ml.DrawAnnotative(*filled.Context, vp);
    EXPECT_EQ(filled.PixelColor(50, 50), Grey);

    test::TRasterSurface own(100, 100);
    ml.styleName = "Gone";
    ml.AddBreak(0, 0, 2, 4);
    ml.DrawAnnotative(*own.Context, vp);
    EXPECT_FALSE(own.Ink(50, 50));
    EXPECT_FALSE(own.Ink(50, 45)); // inside the gap of the top line
    EXPECT_EQ(own.PixelColor(70, 45), Red);
    EXPECT_EQ(own.PixelColor(40, 55), Red);

    test::TRasterSurface nothing(100, 100);
    SetVertices(ml, {{2, 5, 0}});
    ml.DrawAnnotative(*nothing.Context, vp);
    for (int x = 0; x < 100; x += 5)
        EXPECT_FALSE(nothing.Ink(x, 50));
}

TEST(MultilineDraw, JointsCrossTheBandAtInnerVertices)
{
    test::TRasterSurface surface(100, 100);
    TCADMultiline ml(nullptr);
    ml.color = Red;
    ml.lineType = ltSolid;
    ml.showJoints = true;
    ml.ClearElements();
    ml.AddElement({1.0, ColorByLayer, ltByLayer, {}});
    ml.AddElement({-1.0, ColorByLayer, ltByLayer, {}});
    SetVertices(ml, {{1, 5, 0}, {5, 5, 0}, {9, 5, 0}});
    ml.noStartCaps = true;
    ml.noEndCaps = true;
    ml.DrawAnnotative(*surface.Context, test::TenPixelView());
    EXPECT_EQ(surface.PixelColor(50, 50), Red);
    EXPECT_FALSE(surface.Ink(10, 50));
    EXPECT_FALSE(surface.Ink(90, 50));
}

} // namespace
} // namespace ordax
