// 3DPOLY typed through the real registry: the polyline made at the end with
// every vertex, Close and Undo, the refusals, Escape keeping what was given,
// and undo and redo of the polyline.

#include "commands/draw/U3DPolyCmd.h"

#include "DrawCommandTesting.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDrawRefusal;

class Poly3DCommandTest : public test::DrawCommandTest {
protected:
    const TCAD3DPolyline* OnlyPolyline() const
    {
        EXPECT_EQ(Canvas.Objects->Count(), 1);
        return Canvas.Objects->Count() == 1 ? dynamic_cast<const TCAD3DPolyline*>(Canvas.Objects->Get(0)) : nullptr;
    }
    void ExpectOnlyPolyline(const std::vector<TPoint3D>& vertices, bool closed) const
    {
        const TCAD3DPolyline* polyline = OnlyPolyline();
        ASSERT_NE(polyline, nullptr);
        ASSERT_EQ(polyline->PointCount(), static_cast<int32_t>(vertices.size()));
        for (int32_t i = 0; i < polyline->PointCount(); ++i)
            ExpectPointNear(polyline->GetPoint(i), vertices[static_cast<size_t>(i)], 0.0);
        EXPECT_EQ(polyline->Closed, closed);
    }
};

struct TPoly3DCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<TPoint3D> Vertices;
    bool Closed;
    const char* Completion;
};

class Poly3DConstructions : public Poly3DCommandTest, public testing::WithParamInterface<TPoly3DCase> {};

TEST_P(Poly3DConstructions, MakeOnePolylineThatUndoAndRedoRestoreExactly)
{
    const TPoly3DCase& c = GetParam();
    ExpectUndoRedoExact(c.Lines);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(LastHistory(), c.Completion);
    EXPECT_EQ(CommandLine.History().back().Color, 0x8000);
    ExpectOnlyPolyline(c.Vertices, c.Closed);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, Poly3DConstructions,
    testing::Values(TPoly3DCase{"OpenInSpace",
                                {"3DPOLY 0,0,0 10,0,5", ""},
                                {{0, 0, 0}, {10, 0, 5}},
                                false,
                                "3D Polyline completed (2 points)"},
                    TPoly3DCase{"Closed",
                                {"3DPOLY 0,0,0 10,0,0 10,10,3 C"},
                                {{0, 0, 0}, {10, 0, 0}, {10, 10, 3}},
                                true,
                                "3D Polyline completed (3 points)"},
                    TPoly3DCase{"UndoDropsTheLastVertex",
                                {"3DPOLY 0,0,0 1,1,1 9,9,9 U 2,2,2", ""},
                                {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}},
                                false,
                                "3D Polyline completed (3 points)"},
                    TPoly3DCase{"IdenticalVerticesAreAccepted",
                                {"3DPOLY 1,1,1 1,1,1", ""},
                                {{1, 1, 1}, {1, 1, 1}},
                                false,
                                "3D Polyline completed (2 points)"}),
    [](const testing::TestParamInfo<TPoly3DCase>& info) { return std::string(info.param.Name); });

class Poly3DRefusals : public Poly3DCommandTest, public testing::WithParamInterface<TDrawRefusal> {};

TEST_P(Poly3DRefusals, PrintInRedAndAskAgain) { ExpectRefusal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Typed, Poly3DRefusals,
    testing::Values(TDrawRefusal{"TextAtTheStart", "3DPOLY abc", "Invalid point.", "Specify start point of polyline:"},
                    TDrawRefusal{"TextAfterAVertex", "3DPOLY 0,0 abc", "Point or option keyword required.",
                                 "Specify endpoint of line or [Undo]:"},
                    TDrawRefusal{"CloseWithTwoVertices", "3DPOLY 0,0 1,1 C", "Point or option keyword required.",
                                 "Specify endpoint of line or [Undo]:"}),
    test::RefusalName);

TEST_F(Poly3DCommandTest, PromptsAndTheToolObjectFollowTheVertices)
{
    Type("3DPOLY");
    EXPECT_TRUE(HistoryHas("3DPOLY", 0x8000));
    EXPECT_EQ(CommandLine.PromptText(), "Specify start point of polyline:");
    EXPECT_EQ(Canvas.PreviewTool, dt3DPolyline);
    EXPECT_FALSE(Canvas.PreviewCallback); // the canvas draws its own rubber band
    Type("0,0,0 5,0,1");
    EXPECT_EQ(CommandLine.PromptText(), "Specify endpoint of line or [Undo]:");
    ASSERT_NE(Canvas.ToolObject(), nullptr);
    EXPECT_EQ(Canvas.ToolObject()->PointCount(), 2);
    ExpectPointNear(Canvas.LastPoint, {5, 0, 1}, 0.0);
    Type("5,5,2");
    EXPECT_EQ(CommandLine.PromptText(), "Specify endpoint of line or [Close/Undo]:");
}

TEST_F(Poly3DCommandTest, UndoKeepsTheStartVertex)
{
    Type("3DPOLY 3,3,3 U");
    EXPECT_EQ(LastHistory(), "All segments already undone.");
    EXPECT_EQ(CommandLine.History().back().Color, 0);
    ASSERT_NE(Canvas.ToolObject(), nullptr);
    EXPECT_EQ(Canvas.ToolObject()->PointCount(), 1);
    Type("4,4,4");
    Type("");
    ExpectOnlyPolyline({{3, 3, 3}, {4, 4, 4}}, false);
}

TEST_F(Poly3DCommandTest, EnterAfterOneVertexMakesNothing)
{
    Type("3DPOLY 1,2,3");
    Type("");
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 0);
}

TEST_F(Poly3DCommandTest, EscapeKeepsTheVerticesGivenAsAnOpenPolyline)
{
    Type("3DPOLY 0,0,0 10,0,0 10,10,3");
    Registry->CancelCommand();
    EXPECT_FALSE(Registry->IsCommandRunning());
    ExpectOnlyPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 3}}, false);
    const auto& history = CommandLine.History();
    ASSERT_GE(history.size(), 2u);
    const auto cancel = history.end() - 2;
    EXPECT_EQ(cancel->Text, "*Cancel*");
    EXPECT_EQ((cancel + 1)->Text, "3D Polyline completed (3 points)");
}

TEST_F(Poly3DCommandTest, ARightClickAndASwitchedToolBothEndIt)
{
    Type("3DPOLY 0,0 1,0");
    Canvas.OnMouseDown(Canvas, mbRight, 0, 5, 5);
    EXPECT_TRUE(Canvas.ClickHandled);
    EXPECT_FALSE(Registry->IsCommandRunning());
    EXPECT_EQ(Canvas.Objects->Count(), 1);

    Type("3DPOLY 0,0 2,0");
    Canvas.SetCurrentTool(dtCircle);
    Type("3,3");
    EXPECT_FALSE(Registry->IsCommandRunning());
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.Objects->Get(1)->PointCount(), 2);
}

} // namespace
} // namespace ordax
