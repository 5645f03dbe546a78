// XLINE and RAY typed through the real registry: hand-computed lines for
// every construction (through points, Hor, Ver, typed and two-point angles,
// angles from a picked line, bisectors, offsets by distance and through a
// point), the picks of line objects, the refusals, the previews, and undo
// and redo of each line.

#include "commands/draw/URayCmd.h"
#include "commands/draw/UXLineCmd.h"

#include "DrawCommandTesting.h"
#include "core/render/UCADUcs.h"
#include "canvas/UDeferredSnap.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADXLine.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

constexpr double Deg = std::numbers::pi / 180.0;

// One expected line: its base point and its direction in degrees.
struct TExpectedLine {
    TPoint3D Base;
    double Degrees;
};

class ConstructionLineTest : public test::DrawCommandTest {
protected:
    void SetUp() override
    {
        DrawCommandTest::SetUp();
        XLineLastAngle = 0.0;
        XLineOffsetDistance = -1.0;
        // Line objects are picked on the screen: the view shows them all.
        Canvas.SetViewWindow(-30.0, 30.0, -22.5, 22.5);
    }
    void TearDown() override
    {
        XLineLastAngle = 0.0;
        XLineOffsetDistance = -1.0;
    }

    // The lines added after the first `skip` objects.
    void ExpectLines(const std::vector<TExpectedLine>& expected, bool ray, int32_t skip = 0) const
    {
        ASSERT_EQ(Canvas.Objects->Count() - skip, static_cast<int32_t>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const auto* line = dynamic_cast<const TCADXLine*>(Canvas.Objects->Get(skip + static_cast<int32_t>(i)));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->IsRay, ray);
            ExpectPointNear(line->GetBasePoint(), expected[i].Base, 1e-9);
            EXPECT_NEAR(line->GetDirectionX(), std::cos(expected[i].Degrees * Deg), 1e-9);
            EXPECT_NEAR(line->GetDirectionY(), std::sin(expected[i].Degrees * Deg), 1e-9);
        }
    }
};

// Drawn before each script: a line along the X axis, a line at 45 degrees
// and a closed square polyline with one arc side, to pick.
class XLineOnObjectsTest : public ConstructionLineTest {
protected:
    static constexpr int32_t Drawn = 3;

    void SetUp() override
    {
        ConstructionLineTest::SetUp();
        Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{-20, 0, 0}, TPoint3D{20, 0, 0}));
        Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{-10, -10, 0}, TPoint3D{-5, -5, 0}));
        auto square = std::make_unique<TCADPolyline>(&Canvas);
        for (const TPoint3D& corner : {TPoint3D{10, 5, 0}, TPoint3D{20, 5, 0}, TPoint3D{20, 15, 0}, TPoint3D{10, 15, 0}})
            square->AddVertex(corner);
        square->SetBulge(2, 0.5); // the top side is an arc
        square->Closed = true;
        Canvas.AddObject(std::move(square));
    }
};

struct TXLineCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<TExpectedLine> Expected;
};

class XLineConstructions : public XLineOnObjectsTest, public testing::WithParamInterface<TXLineCase> {};

TEST_P(XLineConstructions, AddOneLineAPointThatUndoAndRedoRestoreExactly)
{
    const TXLineCase& c = GetParam();
    for (size_t i = 0; i + 1 < c.Lines.size(); ++i)
        Type(c.Lines[i]);
    ExpectUndoRedoExact(c.Lines.back()); // the last line adds the last line object
    ExpectLines(c.Expected, false, Drawn);
    for (int32_t i = Drawn; i < Canvas.Objects->Count(); ++i)
        EXPECT_EQ(Canvas.Objects->Get(i)->GetTypeName(), "XLine");
    EXPECT_TRUE(Registry->IsCommandRunning());
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, XLineConstructions,
    testing::Values(
        TXLineCase{"ThroughPoints", {"XLINE 1,1 11,1", "1,6"}, {{{1, 1, 0}, 0}, {{1, 1, 0}, 90}}},
        TXLineCase{"ThroughPointsByAlias", {"XL 0,0 -3,-3"}, {{{0, 0, 0}, -135}}},
        TXLineCase{"Hor", {"XLINE H 1,2", "3,-4"}, {{{1, 2, 0}, 0}, {{3, -4, 0}, 0}}},
        TXLineCase{"Ver", {"XLINE V 3,3"}, {{{3, 3, 0}, 90}}},
        TXLineCase{"TypedAngle", {"XLINE A 30 2,2"}, {{{2, 2, 0}, 30}}},
        TXLineCase{"TypedAngleWithComma", {"XLINE A 22,5 0,0"}, {{{0, 0, 0}, 22.5}}},
        TXLineCase{"EnterTakesTheLastTypedAngle", {"XLINE A", "", "1,1"}, {{{1, 1, 0}, 0}}},
        TXLineCase{"TwoPointAngle", {"XLINE A 0,0,0 1,1,0 5,0"}, {{{5, 0, 0}, 45}}},
        TXLineCase{"ReferenceAddsTheLinesAngle", {"XLINE A R -7,-7 90 0,1"}, {{{0, 1, 0}, 135}}},
        TXLineCase{"ReferenceEnterIsParallel", {"XLINE A R -7,-7", "", "3,0"}, {{{3, 0, 0}, 45}}},
        TXLineCase{"ReferenceOnAPolylineSide", {"XLINE A R 20,10 0 0,0"}, {{{0, 0, 0}, 90}}},
        TXLineCase{"ReferenceOnTheClosingSide", {"XLINE A R 10,10 0 0,0"}, {{{0, 0, 0}, -90}}},
        TXLineCase{"Bisect", {"XLINE B 0,0 10,0 0,10"}, {{{0, 0, 0}, 45}}},
        TXLineCase{"BisectOfOppositeDirections", {"XLINE B 1,1 11,1 -9,1"}, {{{1, 1, 0}, 90}}},
        TXLineCase{"OffsetToTheLeft", {"XLINE O 2 5,0 5,3"}, {{{-20, 2, 0}, 0}}},
        TXLineCase{"OffsetToTheRight", {"XLINE O 2 5,0 5,-3"}, {{{-20, -2, 0}, 0}}},
        TXLineCase{"OffsetByTwoPoints", {"XLINE O 0,0,0 0,4,0 5,0 1,1"}, {{{-20, 4, 0}, 0}}},
        TXLineCase{"OffsetKeepsPicking", {"XLINE O 1 5,0 5,3", "5,0 5,-3"}, {{{-20, 1, 0}, 0}, {{-20, -1, 0}, 0}}},
        TXLineCase{"OffsetThrough", {"XLINE O T 5,0 7,7"}, {{{7, 7, 0}, 0}}},
        TXLineCase{"OffsetEnterIsThroughAtFirst", {"XLINE O", "", "5,0 -1,-1"}, {{{-1, -1, 0}, 0}}}),
    [](const testing::TestParamInfo<TXLineCase>& info) { return std::string(info.param.Name); });

class XLineRefusals : public ConstructionLineTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(XLineRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typed, XLineRefusals,
    testing::Values(
        TDrawRefusal{"TextAtTheFirstPoint", "XLINE abc", "Point or option keyword required.",
                     "Specify a point or [Hor/Ver/Ang/Bisect/Offset]:"},
        TDrawRefusal{"ThroughTheBasePoint", "XLINE 1,1 1,1", "Invalid point.", "Specify through point:"},
        TDrawRefusal{"TextForAThroughPoint", "XLINE 1,1 abc", "Invalid point.", "Specify through point:"},
        TDrawRefusal{"AngleNotANumber", "XLINE A abc", "Requires valid numeric angle or second point.",
                     "Enter angle of xline (0°) or [Reference]:"},
        TDrawRefusal{"TwoPointAngleOnOneSpot", "XLINE A 2,2,0 2,2,0", "Invalid point.", "Specify second point:"},
        TDrawRefusal{"ReferenceOnNothing", "XLINE A R 1,1", "No object found.", "Select a line object:"},
        TDrawRefusal{"BisectStartOnTheVertex", "XLINE B 0,0 0,0", "Invalid point.", "Specify angle start point:"},
        TDrawRefusal{"BisectEndOnTheVertex", "XLINE B 0,0 1,0 0,0", "Invalid point.", "Specify angle end point:"},
        TDrawRefusal{"ZeroOffset", "XLINE O 0", "Value must be positive and nonzero.",
                     "Specify offset distance or [Through] <Through>:"},
        TDrawRefusal{"OffsetNotANumber", "XLINE O abc", "Requires numeric distance, second point, or option keyword.",
                     "Specify offset distance or [Through] <Through>:"},
        TDrawRefusal{"OffsetByOneSpot", "XLINE O 5,5,0 5,5,0", "Value must be positive and nonzero.",
                     "Specify second point:"},
        TDrawRefusal{"OffsetOfNothing", "XLINE O T 1,1", "No object found.", "Select a line object:"}),
    test::RefusalName);

// Picks that find something other than a usable line, and a side on the line.
struct TPickRefusal {
    const char* Name;
    const char* Script;
    const char* Message;
    const char* Prompt;
};

class XLinePickRefusals : public XLineOnObjectsTest, public testing::WithParamInterface<TPickRefusal> {};

TEST_P(XLinePickRefusals, PrintInRedAndAskAgain)
{
    Type(GetParam().Script);
    EXPECT_EQ(LastHistory(), GetParam().Message);
    EXPECT_EQ(CommandLine.History().back().Color, 0xFF);
    EXPECT_EQ(CommandLine.PromptText(), GetParam().Prompt);
    EXPECT_EQ(Canvas.Objects->Count(), Drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, XLinePickRefusals,
    testing::Values(TPickRefusal{"ArcSideOfAPolyline", "XLINE O T 15,17.5", "Selected object is not a line.",
                                 "Select a line object:"},
                    TPickRefusal{"ArcSideForAReference", "XLINE A R 15,17.5", "Selected object is not a line.",
                                 "Select a line object:"},
                    TPickRefusal{"SideOnTheLine", "XLINE O 2 5,0 8,0", "Invalid point.", "Specify side to offset:"}),
    [](const testing::TestParamInfo<TPickRefusal>& info) { return std::string(info.param.Name); });

TEST_F(ConstructionLineTest, TheTypedAngleAndTheOffsetStayForTheNextXLine)
{
    Type("XLINE A 30 0,0");
    Registry->CancelCommand();
    Type("XLINE A");
    EXPECT_EQ(CommandLine.PromptText(), "Enter angle of xline (30°) or [Reference]:");
    Registry->CancelCommand();
    Type("XLINE O 2.5");
    Registry->CancelCommand();
    Type("XLINE O");
    EXPECT_EQ(CommandLine.PromptText(), "Specify offset distance or [Through] <2.5000>:");
    Type("T");
    EXPECT_EQ(XLineOffsetDistance, -1.0);
}

TEST_F(ConstructionLineTest, HorFollowsTheCurrentUcs)
{
    TUcsFrame ucs = Canvas.GetCurrentUcs();
    ucs.XAxis = TPoint3D{0, 1, 0};
    ucs.YAxis = TPoint3D{-1, 0, 0};
    Canvas.SetUcs(ucs, false);
    Type("XLINE H 2,2");
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    const auto* line = dynamic_cast<const TCADXLine*>(Canvas.Objects->Get(0));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->GetAngle(), 90.0, 1e-9);
}

TEST_F(ConstructionLineTest, XLinePreviewsFollowTheStage)
{
    Type("XLINE");
    ASSERT_TRUE(Canvas.PreviewCallback);
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{1, 1, 0}), nullptr);
    Type("1,1");
    ASSERT_NE(Canvas.ToolObject(), nullptr); // the line through the base point, for snaps
    const auto* through = dynamic_cast<const TCADXLine*>(Canvas.PreviewCallback(TPoint3D{1, 5, 0}));
    ASSERT_NE(through, nullptr);
    ExpectPointNear(through->GetBasePoint(), {1, 1, 0}, 0.0);
    EXPECT_NEAR(through->GetAngle(), 90.0, 1e-9);
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{1, 1, 0}), nullptr);
    Registry->CancelCommand();

    Type("XLINE B 0,0 10,0");
    const auto* bisector = dynamic_cast<const TCADXLine*>(Canvas.PreviewCallback(TPoint3D{0, 10, 0}));
    ASSERT_NE(bisector, nullptr);
    EXPECT_NEAR(bisector->GetAngle(), 45.0, 1e-9);
    Registry->CancelCommand();

    Type("XLINE V");
    EXPECT_EQ(Canvas.ToolObject(), nullptr);
    const auto* fixed = dynamic_cast<const TCADXLine*>(Canvas.PreviewCallback(TPoint3D{4, 4, 0}));
    ASSERT_NE(fixed, nullptr);
    ExpectPointNear(fixed->GetBasePoint(), {4, 4, 0}, 0.0);
    EXPECT_NEAR(fixed->GetAngle(), 90.0, 1e-9);
}

TEST_F(XLineOnObjectsTest, TheThroughPreviewIsParallelToThePickedLine)
{
    Type("XLINE O T -7,-7");
    const auto* parallel = dynamic_cast<const TCADXLine*>(Canvas.PreviewCallback(TPoint3D{3, 0, 0}));
    ASSERT_NE(parallel, nullptr);
    ExpectPointNear(parallel->GetBasePoint(), {3, 0, 0}, 0.0);
    EXPECT_NEAR(parallel->GetAngle(), 45.0, 1e-9);
}

TEST_F(ConstructionLineTest, EscapeKeepsThePlacedLinesAndARightClickEnds)
{
    Type("XLINE 0,0 1,0");
    Registry->CancelCommand();
    EXPECT_TRUE(HistoryHas("*Cancel*", 0xFF));
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 1);

    Type("RAY 0,0 1,0");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 2);
}

TEST_F(ConstructionLineTest, RaysRunFromOneStartPointThroughEveryPoint)
{
    ExpectUndoRedoExact("RAY 1,1 11,1");
    Type("1,-4");
    ExpectLines({{{1, 1, 0}, 0}, {{1, 1, 0}, -90}}, true);
    EXPECT_EQ(Canvas.Objects->Get(0)->GetTypeName(), "Ray");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 2);
    EXPECT_EQ(CommandLine.PromptText(), "Specify through point:");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

class RayRefusals : public ConstructionLineTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(RayRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Typed, RayRefusals,
                         testing::Values(TDrawRefusal{"TextAtTheStart", "RAY abc", "Invalid point.",
                                                      "Specify start point:"},
                                         TDrawRefusal{"ThroughTheStartPoint", "RAY 2,2 2,2", "Invalid point.",
                                                      "Specify through point:"}),
                         test::RefusalName);

TEST_F(ConstructionLineTest, TheRayPreviewRunsFromTheStartToTheCursor)
{
    Type("RAY");
    ASSERT_TRUE(Canvas.PreviewCallback);
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{1, 1, 0}), nullptr);
    Type("2,2");
    ASSERT_NE(Canvas.ToolObject(), nullptr);
    const auto* ray = dynamic_cast<const TCADXLine*>(Canvas.PreviewCallback(TPoint3D{2, 7, 0}));
    ASSERT_NE(ray, nullptr);
    EXPECT_TRUE(ray->IsRay);
    ExpectPointNear(ray->GetBasePoint(), {2, 2, 0}, 0.0);
    EXPECT_NEAR(ray->GetAngle(), 90.0, 1e-9);
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{2, 2, 0}), nullptr);
    Type("2,2"); // refused: the start point stays
    EXPECT_NE(Canvas.PreviewCallback(TPoint3D{5, 2, 0}), nullptr);
}

// The first point was picked under a perpendicular or tangent snap that
// only the next point can resolve.
class DeferredSnapLineTest : public ConstructionLineTest {
protected:
    void LatchSnap(const TDeferredSnap& snap)
    {
        Canvas.DeferredLatched = true;
        Canvas.DeferredLatchedSnap = snap;
    }
    static TDeferredSnap PerpendicularToXAxis() { return {ostPerpendicular, 0, {0, 0, 0}, {10, 0, 0}, {}, 0, 0, 0, {4, 0, 0}}; }
    static TDeferredSnap TangentToCircle() { return {ostTangent, 1, {}, {}, {0, 0, 0}, 5, 0, 6.283185307179586, {5, 0, 0}}; }
};

TEST_F(DeferredSnapLineTest, TheNextPointMovesTheFirstOntoTheSnappedObject)
{
    for (const char* start : {"XLINE 4,0", "RAY 4,0"}) {
        SCOPED_TRACE(start);
        const int32_t before = Canvas.Objects->Count();
        Type(start);
        LatchSnap(PerpendicularToXAxis());
        const auto* preview = dynamic_cast<const TCADXLine*>(Canvas.PreviewCallback(TPoint3D{7, 3, 0}));
        ASSERT_NE(preview, nullptr);
        ExpectPointNear(preview->GetBasePoint(), {7, 0, 0}, 1e-9);
        Type("6,5");
        EXPECT_FALSE(Canvas.DeferredLatched);
        ExpectLines({{{6, 0, 0}, 90}}, std::string(start).starts_with("RAY"), before);
        Type("");
    }
}

TEST_F(DeferredSnapLineTest, ASnapThatCannotBeResolvedPlacesNothing)
{
    for (const char* start : {"XLINE 5,0", "RAY 5,0"}) {
        SCOPED_TRACE(start);
        Type(start);
        LatchSnap(TangentToCircle());
        EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{1, 1, 0}), nullptr);
        Type("1,1"); // inside the circle: no tangent
        EXPECT_EQ(LastHistory(), "No Perpendicular or Tangent found for specified point.");
        EXPECT_EQ(CommandLine.PromptText(), "Specify through point:");
        EXPECT_EQ(Canvas.Objects->Count(), 0);
        Registry->CancelCommand();
    }
}

TEST_F(ConstructionLineTest, SwitchingTheCanvasToolEndsBothSilently)
{
    for (const char* start : {"XLINE 0,0", "RAY 0,0"}) {
        SCOPED_TRACE(start);
        Type(start);
        Canvas.SetCurrentTool(dtCircle);
        Type("5,5");
        EXPECT_FALSE(Registry->IsCommandRunning());
        EXPECT_EQ(Canvas.Objects->Count(), 0);
    }
}

} // namespace
} // namespace ordax
