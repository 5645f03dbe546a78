// EXPLODE typed through the real registry on a real canvas: polylines with
// widths and arcs, block references with attributes, nested and
// non-uniformly scaled, a block that contains itself, dimensions whose
// pieces take the dimension's own properties, and one undo step for the
// whole run.

#include "commands/modify/UExplodeCmd.h"

#include "../../entities/dimension/DimensionTesting.h"
#include "EditCommandTesting.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/ULayers.h"
#include "core/model/UUndo.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "entities/dimension/UCADDimension.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr int32_t Orange = 0x0060C0;

class ExplodeCommandTest : public test::EditCommandTest {
protected:
    // Block "Post": a line from its base point one unit along x and a
    // circle of radius 1 about (3,0).
    void AddPostBlock()
    {
        auto block = std::make_unique<TCADBlock>("Post", TPoint3D{0, 0, 0});
        block->AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}));
        block->AddObject(std::make_unique<TCADCircle>(&Canvas, TPoint3D{3, 0, 0}, 1.0));
        Canvas.BlockList->Add(std::move(block));
    }
    TCADInsert* AddInsert(const std::string& name, const TPoint3D& at)
    {
        return Keep(std::make_unique<TCADInsert>(&Canvas, at, name));
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            kinds.push_back(Canvas.Objects->Get(i)->GetTypeName());
        return kinds;
    }
};

TEST_F(ExplodeCommandTest, AClosedPolylineWithWidthsAndAnArcGivesLinesAndAnArcAsOneUndoStep)
{
    auto polyline = std::make_unique<TCADPolyline>(&Canvas);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{10, 10, 0}, TPoint3D{0, 10, 0}})
        polyline->AddVertex(p);
    polyline->Closed = true;
    polyline->SetVertexWidths(0, 0.5, 1.0);
    polyline->SetBulge(1, 0.5);
    Canvas.SelectObject(Keep(std::move(polyline)));
    ExpectUndoRedoExact("EXPLODE");
    EXPECT_EQ(LastHistory(), "Exploded 1 object(s) into 4.");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Line", "Arc", "Line", "Line"}));
    ExpectPointNear(StartOf(0), {0, 0, 0});
    ExpectPointNear(EndOf(3), {0, 0, 0});
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 1);
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Explode");
}

TEST_F(ExplodeCommandTest, ObjectsThatGiveNoPiecesStayAndAreReported)
{
    TCADLine* line = AddLine({0, 0, 0}, {1, 0, 0});
    TDrawObject* circle = Keep(std::make_unique<TCADCircle>(&Canvas, TPoint3D{5, 0, 0}, 1.0));
    Canvas.SelectObject(line);
    Canvas.SelectObject(circle);
    Type("EXPLODE");
    EXPECT_EQ(LastHistory(), "No explodable objects in selection.");
    EXPECT_EQ(CommandLine.History().back().Color, Orange);
    EXPECT_EQ(Canvas.Objects->Count(), 2);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);

    Canvas.ClearSelection();
    Type("EXPLODE");
    EXPECT_EQ(CommandLine.PromptText(), "Select objects to explode:");
    Type("");
    EXPECT_EQ(LastHistory(), "No objects selected.");
    EXPECT_FALSE(Registry->IsCommandRunning());
}

TEST_F(ExplodeCommandTest, ABlockReferenceGivesItsObjectsAsPlacedAndItsAttributes)
{
    AddPostBlock();
    TCADInsert* insert = AddInsert("Post", {10, 20, 0});
    insert->scaleX = 2.0;
    insert->scaleY = 3.0;
    insert->InvalidateBlockGeometry();
    insert->Attributes.Add(std::make_unique<TCADText>(&Canvas, TPoint3D{10, 22, 0}, "P-1"));
    Canvas.SelectObject(insert);
    // The pieces are what the reference draws, where it draws it.
    std::vector<TBoundingBox> drawn;
    for (TDrawObject* entity : insert->GetCachedEntities())
        drawn.push_back(entity->Bounds);
    ExpectUndoRedoExact("EXPLODE");
    EXPECT_EQ(LastHistory(), "Exploded 1 object(s) into 3.");
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    ExpectPointNear(StartOf(0), {10, 20, 0}, 1e-9);
    ExpectPointNear(EndOf(0), {12, 20, 0}, 1e-9);
    ExpectPointNear(Canvas.Objects->Get(1)->GetPoint(0), {16, 20, 0}, 1e-9);
    ASSERT_EQ(drawn.size(), 2u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        ExpectPointNear(Canvas.Objects->Get(int32_t(i))->Bounds.Min, drawn[i].Min, 1e-9);
        ExpectPointNear(Canvas.Objects->Get(int32_t(i))->Bounds.Max, drawn[i].Max, 1e-9);
    }
    const auto* text = dynamic_cast<const TCADText*>(Canvas.Objects->Get(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "P-1");
}

TEST_F(ExplodeCommandTest, ANestedReferenceComesOutOneLevelAtATime)
{
    AddPostBlock();
    auto outer = std::make_unique<TCADBlock>("Fence", TPoint3D{0, 0, 0});
    outer->AddObject(std::make_unique<TCADInsert>(&Canvas, TPoint3D{5, 0, 0}, "Post"));
    Canvas.BlockList->Add(std::move(outer));
    Canvas.SelectObject(AddInsert("Fence", {100, 0, 0}));
    Type("EXPLODE");
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    const auto* inner = dynamic_cast<const TCADInsert*>(Canvas.Objects->Get(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->blockName, "Post");
    ExpectPointNear(inner->GetPoint(0), {105, 0, 0}, 1e-9);
    Canvas.SelectObject(Canvas.Objects->Get(0));
    Type("EXPLODE");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectPointNear(StartOf(0), {105, 0, 0}, 1e-9);
}

TEST_F(ExplodeCommandTest, ABlockThatContainsItselfIsRefusedAndStays)
{
    auto block = std::make_unique<TCADBlock>("Loop", TPoint3D{0, 0, 0});
    block->AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}));
    block->AddObject(std::make_unique<TCADInsert>(&Canvas, TPoint3D{2, 0, 0}, "Loop"));
    Canvas.BlockList->Add(std::move(block));
    TCADInsert* insert = AddInsert("Loop", {0, 0, 0});
    Canvas.SelectObject(insert);
    Type("EXPLODE");
    EXPECT_EQ(LastHistory(), "No explodable objects in selection.");
    const auto& history = CommandLine.History();
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2].Color, 0xFF);
    EXPECT_NE(history[history.size() - 2].Text.find("cannot be exploded."), std::string::npos);
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(Canvas.Objects->Get(0), insert);
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), 0);
}

TEST_F(ExplodeCommandTest, SurveyCoordinatesArePlacedExactly)
{
    AddPostBlock();
    const TPoint3D base{2500000.0, 5200000.0, 0.0};
    Canvas.SelectObject(AddInsert("Post", base));
    Type("EXPLODE");
    ASSERT_EQ(Canvas.Objects->Count(), 2);
    ExpectPointNear(StartOf(0), base, 1e-9);
    ExpectPointNear(EndOf(0), {base.x + 1.0, base.y, 0.0}, 1e-9);
}

TEST_F(ExplodeCommandTest, ADimensionsPiecesTakeItsLayerAndItsByBlockProperties)
{
    TCADDimStyle* style = Canvas.DimStyleLibrary->Add(std::make_unique<TCADDimStyle>("Test"));
    test::SetRoundDimSizes(*style);
    // The extension lines keep a style colour, weight and linetype of their
    // own; everything else follows the dimension.
    style->dimClrD = ColorByBlock;
    style->dimClrT = ColorByBlock;
    style->dimLwd = LineweightByBlock;
    style->dimLtype = "BYBLOCK";
    style->dimClrE = 0x0000FF;
    style->dimLwe = 35;
    style->dimLtex1 = "CENTER";
    style->dimLtex2 = "CENTER";
    TLayer* defpoints = Canvas.EnsureDefpointsLayer();
    TLayer* road = Canvas.DrawingVars->GetOrAddLayer("Road");
    auto made = std::make_unique<TCADDimension>(&Canvas);
    made->SetDimType(dkLinearHorizontal);
    made->SetDimStyleName("Test");
    made->SetupLinear({0, 0, 0}, {10, 5, 0}, {4, 8, 0});
    made->SetLayer(road);
    made->color = 0x00FF00;
    made->lineWidth = 50;
    made->lineType = ltDashed;
    made->customLt = "DASHED";
    Canvas.SelectObject(Keep(std::move(made)));

    ExpectUndoRedoExact("EXPLODE");

    EXPECT_EQ(LastHistory(), "Exploded 1 object(s) into 10.");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Line", "Line", "Line", "Line", "Solid", "Solid", "MText", "Point",
                                                 "Point", "Point"}));
    ExpectPointNear(StartOf(0), {0, 0.5, 0});
    ExpectPointNear(EndOf(3), {9, 8, 0});
    for (int32_t i = 0; i < Canvas.Objects->Count(); ++i) {
        const TDrawObject* piece = Canvas.Objects->Get(i);
        SCOPED_TRACE(testing::Message() << i << " " << piece->GetTypeName());
        const bool extension = i < 2;
        const bool point = piece->GetTypeName() == "Point";
        const bool text = piece->GetTypeName() == "MText";
        EXPECT_EQ(piece->GetLayer(), point ? defpoints : road);
        EXPECT_EQ(piece->color, extension ? 0x0000FF : 0x00FF00);
        if (!point && !text) {
            EXPECT_EQ(piece->lineWidth, extension ? 35 : 50);
            // Arrowheads are drawn solid whatever the dimension's linetype.
            const bool arrowhead = piece->GetTypeName() == "Solid";
            EXPECT_EQ(piece->customLt, extension ? "CENTER" : arrowhead ? "Continuous" : "DASHED");
            EXPECT_EQ(piece->lineType, extension || arrowhead ? ltByLayer : ltDashed);
        }
    }
    EXPECT_EQ(Canvas.UndoManager->UndoDescription(), "Explode");
}

} // namespace
} // namespace ordax
