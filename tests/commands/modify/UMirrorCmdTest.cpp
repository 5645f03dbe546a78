// MIRROR typed through the real registry on a real canvas, MirrorObjects as
// the tools call it, and MirrorObject's rules per kind of object.

#include "commands/modify/UMirrorCmd.h"

#include "EditCommandTesting.h"
#include "civil/UAECC_POINT.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "support/ConcreteEntity.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class MirrorCommandTest : public test::EditCommandTest {
protected:
    TCADLine* Line = nullptr;

    void SetUp() override
    {
        EditCommandTest::SetUp();
        Line = AddLine({1, 1, 2}, {3, 2, 2});
    }
};

TEST(MirrorMapTest, ReflectsAcrossTheLineInXYAndKeepsZ)
{
    struct TCase {
        TPoint3D First, Second, P, Image;
    };
    const TCase cases[] = {
        {{0, 0, 0}, {0, 1, 0}, {3, 2, 7}, {-3, 2, 7}},
        {{0, 0, 0}, {1, 0, 5}, {3, 2, 7}, {3, -2, 7}},
        {{1, 1, 0}, {3, 3, 0}, {4, 0, 0}, {0, 4, 0}},
        {{2000000, 5000000, 0}, {2000000, 5000010, 0}, {2000003, 5000001, 1}, {1999997, 5000001, 1}},
    };
    for (const TCase& c : cases) {
        const TMirrorMap map(c.First, c.Second);
        EXPECT_FALSE(map.Degenerate());
        ExpectPointNear(map.Map(c.P), c.Image, 1e-9);
    }
    EXPECT_TRUE(TMirrorMap({1, 1, 0}, {1, 1, 9}).Degenerate());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(TMirrorMap({nan, 0, 0}, {1, 1, 0}).Degenerate());
    EXPECT_TRUE(TMirrorMap({0, 0, 0}, {1, nan, 0}).Degenerate());
    EXPECT_TRUE(TMirrorMap({0, 0, 0}, {inf, 1, 0}).Degenerate());
    EXPECT_TRUE(TMirrorMap({-inf, 0, 0}, {inf, 0, 0}).Degenerate());
}

TEST_F(MirrorCommandTest, SingleLineTextStaysReadableUnlessMirrtextIsSet)
{
    struct TCase {
        const char* Name;
        TPoint3D Second; // the line runs from the origin
        bool MirrorText;
        TTextHAlign H;
        TTextVAlign V;
        TTextHAlign ExpectedH;
        TTextVAlign ExpectedV;
        int32_t ExpectedFlags;
    };
    const TCase cases[] = {
        {"VerticalLineSwapsLeftAndRight", {0, 1, 0}, false, thaLeft, tvaBaseline, thaRight, tvaBaseline, 0},
        {"VerticalLineWithMirrtextRunsBackward", {0, 1, 0}, true, thaLeft, tvaBaseline, thaLeft, tvaBaseline,
         TextGenBackwards},
        {"HorizontalLineSwapsTopAndBottom", {1, 0, 0}, false, thaLeft, tvaTop, thaLeft, tvaBottom, 0},
        {"HorizontalLineKeepsMiddle", {1, 0, 0}, false, thaCenter, tvaMiddle, thaCenter, tvaMiddle, 0},
        {"HorizontalLineWithMirrtextTurnsUpsideDown", {1, 0, 0}, true, thaLeft, tvaTop, thaLeft, tvaTop,
         TextGenUpsideDown},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCADText text(&Canvas, {2, 3, 0}, "ABC");
        text.hAlign = c.H;
        text.vAlign = c.V;
        MirrorObject(text, {0, 0, 0}, c.Second, c.MirrorText);
        EXPECT_NEAR(text.rotation, 0.0, 1e-12);
        EXPECT_EQ(text.hAlign, c.ExpectedH);
        EXPECT_EQ(text.vAlign, c.ExpectedV);
        EXPECT_EQ(text.textGenFlags, c.ExpectedFlags);
    }
}

TEST_F(MirrorCommandTest, KindsTakeTheReflectionInTheirOwnTerms)
{
    // A block reference at 30 degrees across the X axis.
    TCADInsert insert(&Canvas, {4, 5, 0}, "B");
    insert.rotation = 30;
    MirrorObject(insert, {0, 0, 0}, {1, 0, 0}, false);
    EXPECT_NEAR(insert.rotation, -30, 1e-12);
    EXPECT_EQ(insert.scaleY, -1);
    ExpectPointNear(insert.GetPoint(0), {4, -5, 0}, 1e-12);

    // An elliptical arc across the X axis: the turn and the parameter range
    // both reflect.
    TCADEllipse ellipse(&Canvas, {0, 2, 0}, 4, 2, 20);
    ellipse.SetParameterRange(0.5, 2.0);
    MirrorObject(ellipse, {0, 0, 0}, {1, 0, 0}, false);
    EXPECT_NEAR(ellipse.Rotation, -20, 1e-12);
    EXPECT_NEAR(ellipse.StartParam, -2.0, 1e-12);
    EXPECT_NEAR(ellipse.EndParam, -0.5, 1e-12);
    ExpectPointNear(ellipse.GetCenter(), {0, -2, 0}, 1e-12);

    // Multi-line text across a vertical line: left and right attachments
    // swap; across a horizontal line top and bottom do.
    struct TAttachment {
        TPoint3D Second;
        TMTextAttachment Before, After;
    };
    for (const TAttachment& a : {TAttachment{{0, 1, 0}, maTopLeft, maTopRight},
                                 TAttachment{{0, 1, 0}, maMiddleCenter, maMiddleCenter},
                                 TAttachment{{1, 0, 0}, maTopRight, maBottomRight},
                                 TAttachment{{1, 0, 0}, maMiddleLeft, maMiddleLeft}}) {
        TCADMText mtext(&Canvas, {1, 1, 0}, "Text");
        mtext.attachment = a.Before;
        MirrorObject(mtext, {0, 0, 0}, a.Second, false);
        EXPECT_EQ(mtext.attachment, a.After) << a.Before;
        EXPECT_NEAR(mtext.rotation, 0, 1e-12);
    }
}

TEST_F(MirrorCommandTest, AClosedPolylineKeepsItsArcsBulgingTheSameWayRoundTheShape)
{
    TCADPolyline polyline(&Canvas);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{4, 0, 0}, TPoint3D{4, 2, 0}})
        polyline.AddVertex(p);
    polyline.Closed = true;
    // Travelling the other way round after the reflection, each arc keeps
    // its side of the shape by changing its sign.
    polyline.SetBulge(0, -0.5);
    polyline.SetBulge(1, 0.25);
    MirrorObject(polyline, {0, 5, 0}, {1, 5, 0}, false);
    EXPECT_EQ(polyline.GetBulge(0), 0.5);
    EXPECT_EQ(polyline.GetBulge(1), -0.25);
    EXPECT_EQ(polyline.GetBulge(2), 0.0);
    ExpectPointNear(polyline.GetPoint(1), {4, 10, 0}, 1e-12);
}

TEST_F(MirrorCommandTest, MirrorKeepingTheSourcesSelectsTheCopiesAsOneUndoStep)
{
    Canvas.SelectObject(Line);
    Type("MIRROR");
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point of mirror line:");
    Type("0,0");
    EXPECT_EQ(CommandLine.PromptText(), "Specify second point of mirror line:");
    Type("0,5");
    EXPECT_EQ(CommandLine.PromptText(), "Erase source objects? [Yes/No] <No>:");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectPointNear(StartOf(0), {1, 1, 2}, 0.0);
    ExpectPointNear(StartOf(1), {-1, 1, 2}, 1e-12);
    ExpectPointNear(EndOf(1), {-3, 2, 2}, 1e-12);
    EXPECT_FALSE(Line->Selected);
    EXPECT_TRUE(Canvas.Objects->Get(1)->Selected);
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Mirror");
    Canvas.Undo();
    EXPECT_EQ(Canvas.Objects->Count(), 1);
}

TEST_F(MirrorCommandTest, YesErasesTheSourcesAndOneUndoBringsThemBack)
{
    Canvas.SelectObject(Line);
    ExpectUndoRedoExact({"MIRROR", "0,0", "1,0", "y"});
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    ExpectPointNear(StartOf(0), {1, -1, 2}, 1e-12);
    Canvas.Undo();
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(Canvas.Objects->Get(0), Line);
}

TEST_F(MirrorCommandTest, BadAnswersAreRefusedAndAskedAgain)
{
    const std::vector<test::TEditRefusal> refusals = {
        {{"MIRROR", "2,2", "2,2"}, "The two points of the mirror line are the same.",
         "Specify second point of mirror line:"},
        {{"MIRROR", "2,2", "2,2,5"}, "The two points of the mirror line are the same.",
         "Specify second point of mirror line:"},
        {{"MIRROR", "0,0", "1,1", "maybe"}, "Invalid option keyword.", "Erase source objects? [Yes/No] <No>:"},
    };
    ExpectRefusals(refusals, {Line});
}

TEST_F(MirrorCommandTest, TextAtAPointQuestionIsIgnoredAndARightClickCancels)
{
    Canvas.SelectObject(Line);
    Answer({"MIRROR", "abc"});
    EXPECT_EQ(CommandLine.PromptText(), "Specify first point of mirror line:");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_TRUE(HistoryHas("*Cancel*", 0xFF));
    EXPECT_EQ(Canvas.Objects->Count(), 1);
}

TEST_F(MirrorCommandTest, MirrtextOfTheDrawingReachesTheCommand)
{
    auto text = std::make_unique<TCADText>(&Canvas, TPoint3D{2, 3, 0}, "ABC");
    TDrawObject* source = Canvas.AddObject(std::move(text));
    Canvas.DrawingVars->MirrText = 1;
    Canvas.SelectObject(source);
    Answer({"MIRROR", "0,0", "0,1", "N"});
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    EXPECT_EQ(dynamic_cast<const TCADText&>(*Canvas.Objects->Get(2)).textGenFlags, TextGenBackwards);
}

TEST_F(MirrorCommandTest, LockedObjectsAreMirroredButNotErased)
{
    auto point = TAECC_POINT::CreateAt(&Canvas, {5, 0, 0});
    point->LockPoint = true;
    TDrawObject* locked = Canvas.AddObject(std::move(point));
    Canvas.UndoManager->Clear();
    Canvas.SelectObject(Line);
    Canvas.SelectObject(locked);
    Answer({"MIRROR", "0,0", "0,1", "Y"});
    EXPECT_TRUE(HistoryHas("1 locked object(s) left unchanged - unlock in Properties to edit.", 0xFF));
    // The line went over; the locked point stays and has no mirror image.
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_TRUE(Canvas.Objects->Contains(locked));
    EXPECT_FALSE(Canvas.Objects->Contains(Line));

    Canvas.ClearSelection();
    Canvas.SelectObject(locked);
    Answer({"MIRROR", "0,0", "0,1", ""});
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    ExpectPointNear(Canvas.Objects->Get(2)->GetPoint(0), {-5, 0, 0}, 1e-12);
    ExpectPointNear(locked->GetPoint(0), {5, 0, 0}, 0.0);
}

TEST_F(MirrorCommandTest, ErasingTakesOnlyTheObjectsThatWereMirrored)
{
    auto uncopyable = std::make_unique<test::TConcrete<TCADLine>>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0});
    TDrawObject* kept = Canvas.AddObject(std::move(uncopyable));
    Canvas.UndoManager->Clear();
    EXPECT_EQ(MirrorObjects(Canvas, {kept}, {0, 0, 0}, {0, 1, 0}, true, false), 0);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);

    EXPECT_EQ(MirrorObjects(Canvas, {kept, Line}, {0, 0, 0}, {0, 1, 0}, true, false), 1);
    EXPECT_TRUE(Canvas.Objects->Contains(kept));
    EXPECT_FALSE(Canvas.Objects->Contains(Line));
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Canvas.Undo();
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_TRUE(Canvas.Objects->Contains(Line));
}

TEST_F(MirrorCommandTest, InsideAnOpenUndoGroupNoEarlierRecordIsTaken)
{
    // An earlier step that is not the mirror's.
    TDrawObject* earlier = Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{9, 9, 0}, TPoint3D{9, 8, 0}));
    const int64_t earlierSerial = Canvas.UndoManager->NewestUndoSerial();
    Canvas.BeginUndoGroup("Tool");
    EXPECT_EQ(MirrorObjects(Canvas, {Line}, {0, 0, 0}, {0, 1, 0}, true, false), 1);
    EXPECT_EQ(Canvas.UndoManager->NewestUndoSerial(), earlierSerial);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    Canvas.EndUndoGroup();
    ASSERT_EQ(Canvas.UndoManager->UndoCount(), 2);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Tool");
    Canvas.Undo();
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_TRUE(Canvas.Objects->Contains(Line));
    EXPECT_TRUE(Canvas.Objects->Contains(earlier));
}

TEST_F(MirrorCommandTest, EveryCopyEndsSelectedAndNoSourceDoes)
{
    TCADLine* second = AddLine({5, 5, 0}, {6, 5, 0});
    EXPECT_EQ(MirrorObjects(Canvas, {Line, second}, {0, 0, 0}, {0, 1, 0}, false, false), 2);
    ASSERT_EQ(Canvas.Objects->Count(), 4);
    EXPECT_EQ(Canvas.SelectedObjects(), (TDrawObjectRefList{Canvas.Objects->Get(2), Canvas.Objects->Get(3)}));
    EXPECT_FALSE(Line->Selected);
    EXPECT_FALSE(second->Selected);
    ExpectPointNear(EndOf(3), {-6, 5, 0}, 1e-12);
}

TEST_F(MirrorCommandTest, TwoPointsThatGiveNoLineDoNothing)
{
    Canvas.SelectObject(Line);
    EXPECT_EQ(MirrorObjects(Canvas, {Line}, {1, 1, 0}, {1, 1, 4}, true, false), 0);
    EXPECT_EQ(MirrorObjects(Canvas, {Line}, {1, 1, 0}, {std::numeric_limits<double>::quiet_NaN(), 1, 0}, true, false),
              0);
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_TRUE(Line->Selected);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(MirrorCommandTest, ErasedSourcesGoInOneRemovalAndUndoPutsThemBackInTheirPlaces)
{
    // Sources between objects that stay, so that undo must restore each
    // source at its own position.
    std::vector<TDrawObject*> sources{Line};
    for (int32_t i = 0; i < 50; ++i) {
        AddLine({double(i), 10, 0}, {double(i), 11, 0});
        sources.push_back(AddLine({double(i), 20, 0}, {double(i) + 0.5, 21, 0}));
    }
    for (bool insideGroup : {false, true}) {
        SCOPED_TRACE(insideGroup ? "inside an open undo group" : "on its own");
        const std::vector<std::string> before = Snapshot();
        if (insideGroup)
            Canvas.BeginUndoGroup("Script");
        EXPECT_EQ(MirrorObjects(Canvas, sources, {0, 0, 0}, {0, 1, 0}, true, false), 51);
        if (insideGroup)
            Canvas.EndUndoGroup();
        EXPECT_EQ(Canvas.Objects->Count(), 101);
        for (TDrawObject* source : sources)
            EXPECT_FALSE(Canvas.Objects->Contains(source));
        EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
        const std::vector<std::string> after = Snapshot();
        Canvas.Undo();
        EXPECT_EQ(Snapshot(), before);
        Canvas.Redo();
        EXPECT_EQ(Snapshot(), after);
        Canvas.Undo();
        Canvas.UndoManager->Clear();
    }
}

} // namespace
} // namespace ordax
