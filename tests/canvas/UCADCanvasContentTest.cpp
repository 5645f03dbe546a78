// Content from plain values: layers by name and the entity creators, each
// one undo step on the current layer with the colour rule.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "core/model/UCADBlock.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADMultiline.h"
#include "entities/basic/UCADMultilineStyle.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ordax {
namespace {

TEST(CADCanvasContent, LayersByName)
{
    TCADCanvas canvas;
    canvas.EnsureLayerWithColor("Roads", 0xFF);
    canvas.EnsureLayerWithColor("Roads", 0xFF00);
    ASSERT_NE(canvas.FindLayer("Roads"), nullptr);
    EXPECT_EQ(canvas.FindLayer("Roads")->color, 0xFF);

    canvas.SetCurrentLayerByName("Roads");
    EXPECT_EQ(canvas.GetCurrentLayer(), canvas.FindLayer("Roads"));
    canvas.SetCurrentLayerByName("No such layer");
    ASSERT_NE(canvas.GetCurrentLayer(), nullptr);
    EXPECT_EQ(canvas.GetCurrentLayer()->Name(), "0");

    TLayer foreign("Roads");
    canvas.SetCurrentLayer(&foreign);
    EXPECT_EQ(canvas.GetCurrentLayer()->Name(), "0");
    canvas.SetCurrentLayer(nullptr);
    EXPECT_EQ(canvas.GetCurrentLayer()->Name(), "0");
    canvas.SetCurrentLayer(canvas.FindLayer("Roads"));
    EXPECT_EQ(canvas.GetCurrentLayer(), canvas.FindLayer("Roads"));
}

TEST(CADCanvasContent, ColourRuleAndCurrentLayer)
{
    TCADCanvas canvas;
    canvas.EnsureLayerWithColor("Red", 1);
    canvas.SetCurrentLayerByName("Red");
    TDrawObject* unset = canvas.AddLine(0, 0, 10, 0, TCADCanvas::NoColorPassed);
    TDrawObject* given = canvas.AddLine(0, 0, 10, 0, 0x00FF00);
    EXPECT_EQ(unset->color, 1);
    EXPECT_EQ(given->color, 0x00FF00);
    EXPECT_EQ(unset->GetLayer(), canvas.FindLayer("Red"));
    EXPECT_EQ(canvas.Objects->Count(), 2);
}

TEST(CADCanvasContent, CreatorsBuildTheGeometryAndUndoRemovesIt)
{
    TCADCanvas canvas;
    canvas.DrawingVars->CurrentTextStyleName = "Notes";
    auto* circle = dynamic_cast<TCADCircle*>(canvas.AddCircle(3, 4, 2.5, 5));
    ASSERT_NE(circle, nullptr);
    EXPECT_DOUBLE_EQ(circle->Radius, 2.5);

    auto* text = dynamic_cast<TCADText*>(canvas.AddText(1, 2, "Kerb", 0.35, 90, 5));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Kerb");
    EXPECT_DOUBLE_EQ(text->height, 0.35);
    EXPECT_DOUBLE_EQ(text->rotation, 90);
    EXPECT_EQ(text->styleName, "Notes");

    auto* mtext = dynamic_cast<TCADMText*>(canvas.AddMText(1, 2, "Two\\Plines", 0.25, 8, maMiddleCenter, 0, 5));
    ASSERT_NE(mtext, nullptr);
    EXPECT_EQ(mtext->attachment, maMiddleCenter);
    EXPECT_DOUBLE_EQ(mtext->width, 8);
    EXPECT_EQ(mtext->styleName, "Notes");

    auto* polyline = dynamic_cast<TCADPolyline*>(canvas.AddPolyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, true, 5));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->Points.size(), 3u);
    EXPECT_TRUE(polyline->Closed);

    // Three points on the circle of radius 5 about the origin.
    auto* arc = dynamic_cast<TCADArc*>(canvas.AddArc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, 5));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetRadius(), 5.0, 1e-12);
    EXPECT_NEAR(arc->GetSweep(), std::numbers::pi, 1e-12);

    EXPECT_EQ(canvas.Objects->Count(), 5);
    canvas.UndoManager->Undo();
    EXPECT_EQ(canvas.Objects->Count(), 4);
    EXPECT_FALSE(canvas.Objects->Contains(arc));
}

TEST(CADCanvasContent, MultilineStylesFollowTheDrawing)
{
    TCADCanvas canvas;
    canvas.MultilineStyleLibrary->Clear();
    canvas.EnsureMultilineStyles();
    ASSERT_EQ(canvas.MultilineStyleLibrary->Count(), 1);
    EXPECT_EQ(canvas.MultilineStyleLibrary->GetStyle(0)->name, "Standard");
    EXPECT_EQ(canvas.MultilineStyleLibrary->GetStyle(0)->GetElementCount(), 2);

    auto wall = std::make_unique<TCADMultiline>(&canvas);
    wall->styleName = "  Wall ";
    wall->Elements.resize(3);
    wall->Elements[0].offset = 0.25;
    wall->Elements[2].offset = -0.25;
    canvas.AddObject(std::move(wall));
    auto block = std::make_unique<TCADBlock>("Door", TPoint3D{});
    auto road = std::make_unique<TCADMultiline>(&canvas);
    road->styleName = "Road";
    block->AddObject(std::move(road));
    canvas.BlockList->Add(std::move(block));

    EXPECT_TRUE(canvas.IsMultilineStyleInUse("WALL"));
    EXPECT_TRUE(canvas.IsMultilineStyleInUse(" road"));
    EXPECT_FALSE(canvas.IsMultilineStyleInUse("Standard"));

    canvas.EnsureMultilineStyles();
    EXPECT_EQ(canvas.MultilineStyleLibrary->Count(), 3);
    ASSERT_NE(canvas.MultilineStyleLibrary->Find("Wall"), nullptr);
    EXPECT_EQ(canvas.MultilineStyleLibrary->Find("Wall")->GetElementCount(), 3);
    ASSERT_NE(canvas.MultilineStyleLibrary->Find("Road"), nullptr);

    canvas.RenameMultilineStyleRefs("wall", "Partition");
    EXPECT_TRUE(canvas.IsMultilineStyleInUse("Partition"));
    EXPECT_FALSE(canvas.IsMultilineStyleInUse("Wall"));
}

} // namespace
} // namespace ordax
