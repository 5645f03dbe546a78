// The tunnel section line: measured points with bulges, its outline and
// bounds, the attached section, transforms, clones, snapshots, drawing and
// DXF output.

#include "civil/UAECC_TunnelSectionLine.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

// Measured points of an open line: (0,0), (10,0), (10,10).
std::unique_ptr<TAECC_TunnelSectionLine> ThreePointLine()
{
    auto line = std::make_unique<TAECC_TunnelSectionLine>(nullptr);
    line->AddPoint({0, 0, 0});
    line->AddPoint({10, 0, 0});
    line->AddPoint({10, 10, 0});
    return line;
}

TEST(TunnelSectionLine, ClassAndDefaults)
{
    TAECC_TunnelSectionLine line(nullptr);
    EXPECT_EQ(line.GetTypeName(), "TunnelSectionLine");
    EXPECT_EQ(line.GetDisplayTypeName(), "Tunnel Section");
    EXPECT_EQ(line.lineWidth, 50);
    EXPECT_EQ(line.StyleName, "Standard");
    EXPECT_FALSE(line.Closed);
    EXPECT_TRUE(line.AutoCenter);
    EXPECT_TRUE(line.IsCustomObject());
    auto made = CreateEntityByTypeName("TunnelSectionLine", nullptr);
    EXPECT_NE(dynamic_cast<TAECC_TunnelSectionLine*>(made.get()), nullptr);
}

TEST(TunnelSectionLine, PointsAndBulges)
{
    auto line = ThreePointLine();
    EXPECT_EQ(line->PointCount(), 3);
    EXPECT_EQ(line->BulgeCount(), 3);
    line->SetBulge(1, 0.5);
    line->SetBulge(7, 1.0); // outside: ignored
    EXPECT_EQ(line->GetBulge(1), 0.5);
    EXPECT_EQ(line->GetBulge(7), 0.0);
    line->DeletePoint(0);
    EXPECT_EQ(line->PointCount(), 2);
    EXPECT_EQ(line->GetBulge(0), 0.5) << "the bulge goes with its vertex";
    line->DeletePoint(-1);
    line->DeletePoint(2);
    EXPECT_EQ(line->PointCount(), 2);

    // Points appended through the base class leave the bulges short; they
    // read as 0 and grow when one is set.
    TDrawObject& base = *line;
    base.AddPoint({0, 10, 0});
    EXPECT_EQ(line->GetBulge(2), 0.0);
    line->SetBulge(2, -0.25);
    EXPECT_EQ(line->BulgeCount(), 3);
    EXPECT_EQ(line->GetBulge(2), -0.25);
}

TEST(TunnelSectionLine, OutlineAndBoundsFollowArcsAndClosing)
{
    TAECC_TunnelSectionLine line(nullptr);
    line.AddPoint({0, 0, 0});
    line.AddPoint({10, 0, 0});
    line.SetBulge(0, 1.0); // half circle, counter-clockwise: below the chord
    EXPECT_NEAR(line.Bounds.Min.y, -5.0, 1e-6);
    EXPECT_NEAR(line.Bounds.Max.y, 0.0, 1e-9);
    TPoint3DArray outline;
    line.GetOutlinePoints(outline);
    ASSERT_GT(outline.size(), 2u);
    ExpectPointNear(outline.front(), {0, 0, 0});
    ExpectPointNear(outline.back(), {10, 0, 0});

    auto closed = ThreePointLine();
    closed->Closed = true;
    closed->GetOutlinePoints(outline);
    ASSERT_EQ(outline.size(), 4u);
    ExpectPointNear(outline.back(), {0, 0, 0});
}

TEST(TunnelSectionLine, SectionIsSharedAndForgottenWhenFreed)
{
    auto line = ThreePointLine();
    EXPECT_EQ(line->GetSection(), nullptr);
    EXPECT_TRUE(line->GetSectionOutline().empty());
    auto host = std::make_unique<test::TTestEntity>(std::initializer_list<TPoint3D>{{0, 0, 0}, {5, 5, 0}});
    line->SetSection(host.get());
    EXPECT_EQ(line->GetSection(), host.get());
    EXPECT_EQ(line->GetSectionOutline().size(), 2u);

    auto copy = line->Clone();
    auto* clone = dynamic_cast<TAECC_TunnelSectionLine*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSection(), host.get());

    line->SetSection(line.get()); // itself: detaches
    EXPECT_EQ(line->GetSection(), nullptr);
    host.reset();
    EXPECT_EQ(clone->GetSection(), nullptr);
    EXPECT_TRUE(clone->GetSectionOutline().empty());
}

TEST(TunnelSectionLine, CloneCopiesFieldsButNotTheSplineSwitch)
{
    auto line = ThreePointLine();
    line->SetBulge(1, 0.3);
    line->Closed = true;
    line->ShowPoints = true;
    line->StyleName = "Tunnel A";
    line->SplineFlag = 1;
    line->DRUnit = 0;
    line->DRDecimals = 3;
    line->DRDisplayMode = 2;
    line->DRThreshold = 5.0;
    line->DRInterval = 4;
    line->color = 0xFF;
    auto copy = line->Clone();
    auto* clone = dynamic_cast<TAECC_TunnelSectionLine*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->PointCount(), 3);
    EXPECT_EQ(clone->GetBulge(1), 0.3);
    EXPECT_TRUE(clone->Closed);
    EXPECT_TRUE(clone->ShowPoints);
    EXPECT_EQ(clone->StyleName, "Tunnel A");
    EXPECT_EQ(clone->SplineFlag, -1);
    EXPECT_EQ(clone->DRUnit, 0);
    EXPECT_EQ(clone->DRDecimals, 3);
    EXPECT_EQ(clone->DRDisplayMode, 2);
    EXPECT_EQ(clone->DRThreshold, 5.0);
    EXPECT_EQ(clone->DRInterval, 4);
    EXPECT_EQ(clone->color, 0xFF);
    clone->Move({1, 1, 0});
    clone->SetBulge(1, 0.0);
    ExpectPointNear(line->GetPoint(0), {0, 0, 0});
    EXPECT_EQ(line->GetBulge(1), 0.3);
}

TEST(TunnelSectionLine, TransformsActOnTheVerticesAndMirrorTurnsArcs)
{
    auto line = ThreePointLine();
    line->SetBulge(0, 0.5);
    line->Move({1, 2, 0});
    ExpectPointNear(line->GetPoint(2), {11, 12, 0});
    line->MoveGripPoint(1, {20, 20, 1});
    ExpectPointNear(line->GetPoint(1), {20, 20, 1});
    TPoint3DArray grips;
    line->GetGripPoints(grips);
    EXPECT_EQ(grips.size(), 3u);

    line->TransformBy(ScaleMatrix({-1, 1, 1}));
    ExpectPointNear(line->GetPoint(2), {-11, 12, 0});
    EXPECT_EQ(line->GetBulge(0), -0.5);
    line->TransformBy(RotationZMatrix(0.5));
    EXPECT_EQ(line->GetBulge(0), -0.5) << "a rotation keeps the arcs' sense";
}

TEST(TunnelSectionLine, CentreIsTheMeanOfThePoints)
{
    TAECC_TunnelSectionLine empty(nullptr);
    ExpectPointNear(empty.GetCenter(), {0, 0, 0});
    auto line = ThreePointLine();
    line->AddPoint({0, 10, 9});
    ExpectPointNear(line->GetCenter(), {5, 5, 0});
    line->AutoCenter = false;
    line->Move({10, 0, 0});
    ExpectPointNear(line->GetCenter(), {5, 5, 0});
    line->SetAutoCenter(true);
    ExpectPointNear(line->GetCenter(), {15, 5, 0});
}

TEST(TunnelSectionLine, SnapshotRoundTripAndTruncatedSnapshot)
{
    auto line = ThreePointLine();
    line->SetBulge(2, 0.75);
    line->Closed = true;
    line->StyleName = "Tunnel A";
    line->DRInterval = 6;
    std::stringstream state;
    line->SaveState(state);
    const std::string saved = state.str();

    line->Move({5, 5, 0});
    line->Closed = false;
    line->SetBulge(2, 0.0);
    line->StyleName = "Other";
    line->DRInterval = 0;
    line->LoadState(state);
    ExpectPointNear(line->GetPoint(0), {0, 0, 0});
    EXPECT_TRUE(line->Closed);
    EXPECT_EQ(line->GetBulge(2), 0.75);
    EXPECT_EQ(line->StyleName, "Tunnel A");
    EXPECT_EQ(line->DRInterval, 6);

    line->Move({5, 5, 0});
    std::stringstream cut(saved.substr(0, saved.size() - 4));
    EXPECT_THROW(line->LoadState(cut), EReadError);
    ExpectPointNear(line->GetPoint(0), {5, 5, 0});
    EXPECT_EQ(line->GetBulge(2), 0.75);
}

TEST(TunnelSectionLine, DrawsItsMeasuredLine)
{
    test::TRecordingContext rc;
    TAECC_TunnelSectionLine empty(nullptr);
    empty.Draw(rc, test::TenPixelView());
    EXPECT_TRUE(rc.Segments.empty());

    auto line = ThreePointLine();
    line->Closed = true;
    line->DrawAnnotative(rc, test::TenPixelView());
    // (0,0) (10,0) (10,10) land on the pixels (0,100) (100,100) (100,0).
    std::vector<test::TRecordedSegment> expected = {test::Seg(0, 100, 100, 100), test::Seg(100, 100, 100, 0),
                                                    test::Seg(100, 0, 0, 100)};
    std::vector<test::TRecordedSegment> drawn = rc.Segments;
    for (const std::vector<TPoint>& polyline : rc.Polylines)
        for (size_t i = 0; i + 1 < polyline.size(); ++i)
            drawn.push_back(test::Seg(polyline[i].X, polyline[i].Y, polyline[i + 1].X, polyline[i + 1].Y));
    EXPECT_EQ(drawn, expected);
}

TEST(TunnelSectionLine, DxfIsALightweightPolylineOfTheOutline)
{
    auto line = ThreePointLine();
    line->handle = "2A";
    line->Closed = true;
    const std::vector<std::string> expected = {
        "  0", "LWPOLYLINE", "  5", "2A", "330", "1F", "100", "AcDbEntity", "  8", "0", "100", "AcDbPolyline",
        " 90", "4", " 70", "1", " 43", "0", " 10", "0", " 20", "0", " 42", "0", " 10", "10", " 20", "0",
        " 42", "0", " 10", "10", " 20", "10", " 42", "0", " 10", "0", " 20", "0", " 42", "0"};
    EXPECT_EQ(test::EntityDXFLines(*line), expected);

    TAECC_TunnelSectionLine single(nullptr);
    single.AddPoint({1, 1, 0});
    EXPECT_TRUE(test::EntityDXFLines(single).empty());
}

} // namespace
} // namespace ordax
