// Changing the current annotation scale: validation, one undo step covering
// the scale, the objects' representations and the civil drawing scale, the
// ANNOAUTOSCALE layer rules and the scale list's callbacks.

#include "canvas/UCADCanvas.h"

#include "canvas/UAnnoScaleVarUndo.h"
#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADTextStyle.h"
#include "entities/basic/UCADText.h"
#include "entities/dimension/UCADDimension.h"
#include "entities/paper/UCADViewport.h"

#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

// Restores ANNOAUTOSCALE, which every canvas shares.
class AutoScaleGuard {
public:
    explicit AutoScaleGuard(int32_t value) : FSaved(GetAnnoAutoScale()) { SetAnnoAutoScale(value); }
    ~AutoScaleGuard() { SetAnnoAutoScale(FSaved); }

private:
    int32_t FSaved;
};

// A text made annotative at "1:1" (height 2.5) on the given layer.
TCADText* AddAnnotativeText(TCADCanvas& canvas, TLayer* layer)
{
    auto text = std::make_unique<TCADText>(&canvas, TPoint3D{1, 2, 0}, "A");
    text->height = 2.5;
    text->MakeAnnotative("1:1", 1.0);
    TCADText* ref = static_cast<TCADText*>(canvas.AddObject(std::move(text)));
    ref->SetLayer(layer);
    return ref;
}

TEST(CADCanvasAnnoScale, UnknownNameReportedAndNothingChanges)
{
    TCADCanvas canvas;
    const int32_t undoCount = canvas.UndoManager->UndoCount();
    std::string error = "stale";
    EXPECT_FALSE(canvas.SetAnnotationScale("1:7", error));
    EXPECT_EQ(error, "Scale \"1:7\" does not exist in the scale list.");
    EXPECT_EQ(canvas.DrawingVars->CAnnoScale, "1:1");
    EXPECT_EQ(canvas.UndoManager->UndoCount(), undoCount);
    EXPECT_DOUBLE_EQ(canvas.GetScaleFactor("1:7"), 0.0);
    EXPECT_DOUBLE_EQ(canvas.GetScaleFactor("1:1"), 1.0);
}

TEST(CADCanvasAnnoScale, SameScaleRecordsNoStep)
{
    TCADCanvas canvas;
    canvas.DrawingVars->CAnnoScale = "1:50";
    const int32_t undoCount = canvas.UndoManager->UndoCount();
    std::string error;
    EXPECT_TRUE(canvas.SetAnnotationScale("1:50", error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(canvas.UndoManager->UndoCount(), undoCount);
}

TEST(CADCanvasAnnoScale, ListSpellingBecomesCurrentAndMultiplierFollows)
{
    TCADCanvas canvas;
    canvas.ScaleList->Add("Detail 1:25", 1, 25);
    std::string error;
    ASSERT_TRUE(canvas.SetAnnotationScale("DETAIL 1:25", error));
    EXPECT_EQ(canvas.DrawingVars->CAnnoScale, "Detail 1:25");
    EXPECT_EQ(canvas.GetAnnotationScaleName(), "Detail 1:25");
    EXPECT_DOUBLE_EQ(canvas.GetAnnotationScaleMultiplier(), 1.0 / 25.0);
    EXPECT_DOUBLE_EQ(canvas.CivilSettings->drawingScale, 25.0);
}

TEST(CADCanvasAnnoScale, OneUndoStepRevertsScaleRepsAndCivilScale)
{
    AutoScaleGuard guard(4);
    TCADCanvas canvas;
    canvas.CivilSettings->drawingScale = 500.0;
    TCADText* text = AddAnnotativeText(canvas, canvas.EnsureLayer("Notes"));
    const int32_t undoCount = canvas.UndoManager->UndoCount();

    std::string error;
    ASSERT_TRUE(canvas.SetAnnotationScale("1:50", error));
    EXPECT_EQ(canvas.UndoManager->UndoCount(), undoCount + 1);
    EXPECT_EQ(canvas.UndoManager->UndoDescription(), "CANNOSCALE");
    ASSERT_EQ(text->GetAnnoReps()->Count(), 2);
    // The new representation is current and its text height grew with the scale.
    EXPECT_EQ(text->GetAnnoReps()->Current, text->GetAnnoReps()->IndexOfScale("1:50"));
    EXPECT_DOUBLE_EQ(text->height, 125.0);
    EXPECT_DOUBLE_EQ(canvas.CivilSettings->drawingScale, 50.0);

    canvas.UndoManager->Undo();
    EXPECT_EQ(canvas.DrawingVars->CAnnoScale, "1:1");
    EXPECT_EQ(text->GetAnnoReps()->Count(), 1);
    EXPECT_DOUBLE_EQ(text->height, 2.5);
    EXPECT_DOUBLE_EQ(canvas.CivilSettings->drawingScale, 500.0);

    canvas.UndoManager->Redo();
    EXPECT_EQ(canvas.DrawingVars->CAnnoScale, "1:50");
    EXPECT_EQ(text->GetAnnoReps()->Count(), 2);
    EXPECT_DOUBLE_EQ(text->height, 125.0);
}

struct TAutoScaleCase {
    const char* Name;
    int32_t Mode;
    bool Locked;
    bool Frozen;
    bool GetsNewScale;
};

class CADCanvasAnnoAutoScale : public testing::TestWithParam<TAutoScaleCase> {};

TEST_P(CADCanvasAnnoAutoScale, LayerRulesDecideWhoGetsTheScale)
{
    const TAutoScaleCase& c = GetParam();
    AutoScaleGuard guard(c.Mode);
    TCADCanvas canvas;
    TLayer* layer = canvas.EnsureLayer("Notes");
    layer->SetLocked(c.Locked);
    layer->SetFrozen(c.Frozen);
    TCADText* text = AddAnnotativeText(canvas, layer);
    std::string error;
    ASSERT_TRUE(canvas.SetAnnotationScale("1:100", error));
    EXPECT_EQ(text->GetAnnoReps()->IndexOfScale("1:100") >= 0, c.GetsNewScale);
    EXPECT_EQ(canvas.AnnoAutoScaleExcludes(text, c.Mode), c.Mode > 0 && !c.GetsNewScale);
}

INSTANTIATE_TEST_SUITE_P(
    CADCanvas, CADCanvasAnnoAutoScale,
    testing::Values(TAutoScaleCase{"InitialValueAddsNothing", -4, false, false, false},
                    TAutoScaleCase{"Mode1SkipsLocked", 1, true, false, false},
                    TAutoScaleCase{"Mode1SkipsFrozen", 1, false, true, false},
                    TAutoScaleCase{"Mode2TakesLocked", 2, true, false, true},
                    TAutoScaleCase{"Mode2SkipsFrozen", 2, false, true, false},
                    TAutoScaleCase{"Mode3SkipsLocked", 3, true, false, false},
                    TAutoScaleCase{"Mode3TakesFrozen", 3, false, true, true},
                    TAutoScaleCase{"Mode4TakesAll", 4, true, true, true}),
    [](const testing::TestParamInfo<TAutoScaleCase>& info) { return std::string(info.param.Name); });

TEST(CADCanvasAnnoScale, ExistingRepresentationShownWhenScaleReturns)
{
    TCADCanvas canvas;
    TCADText* text = AddAnnotativeText(canvas, canvas.EnsureLayer("Notes"));
    text->AddAnnoScale("1:20", 20.0);
    std::string error;
    ASSERT_TRUE(canvas.SetAnnotationScale("1:20", error));
    EXPECT_DOUBLE_EQ(text->height, 50.0);
    ASSERT_TRUE(canvas.SetAnnotationScale("1:1", error));
    EXPECT_DOUBLE_EQ(text->height, 2.5);
}

TEST(CADCanvasAnnoScale, ScaleListCallbacksSeeAndRenameUses)
{
    TCADCanvas canvas;
    TCADText* text = AddAnnotativeText(canvas, canvas.EnsureLayer("Notes"));
    text->AddAnnoScale("1:20", 20.0);
    canvas.DrawingVars->CAnnoScale = "1:50";
    const auto inUse = [&](const char* name) {
        return canvas.ScaleList->IsInUse(canvas.ScaleList->IndexOfName(name));
    };
    EXPECT_TRUE(inUse("1:20"));  // a representation
    EXPECT_TRUE(inUse("1:50"));  // the current scale
    EXPECT_FALSE(inUse("1:200"));

    canvas.ScaleList->OnRenameScale("1:20", "Site 1:20");
    canvas.ScaleList->OnRenameScale("1:50", "Plan 1:50");
    EXPECT_GE(text->GetAnnoReps()->IndexOfScale("Site 1:20"), 0);
    EXPECT_LT(text->GetAnnoReps()->IndexOfScale("1:20"), 0);
    EXPECT_EQ(canvas.DrawingVars->CAnnoScale, "Plan 1:50");
}

TEST(CADCanvasAnnoScale, NewObjectsOfAnnotativeStylesTakeTheCurrentScale)
{
    TCADCanvas canvas;
    canvas.DrawingVars->CAnnoScale = "1:50";
    auto style = std::make_unique<TCADTextStyle>();
    style->name = "Notes";
    style->annotative = true;
    style->height = 3.5;
    canvas.TextStyleLibrary->Add(std::move(style));

    auto annotated = std::make_unique<TCADText>(&canvas, TPoint3D{}, "A");
    annotated->styleName = "notes";
    TDrawObject* text = canvas.AddObject(std::move(annotated));
    ASSERT_TRUE(text->IsAnnotative());
    EXPECT_EQ(text->GetAnnoReps()->GetRep(0).Name, "1:50");
    EXPECT_DOUBLE_EQ(static_cast<TCADText*>(text)->height, 3.5 * 50);

    TDrawObject* plain = canvas.AddObject(std::make_unique<TCADText>(&canvas, TPoint3D{}, "B"));
    EXPECT_FALSE(plain->IsAnnotative());
}

// A linear dimension from (0, 0) to (400, 0) in the named style.
TCADDimension* AddDimension(TCADCanvas& canvas, const std::string& styleName)
{
    auto dim = std::make_unique<TCADDimension>(&canvas);
    dim->SetDimStyleName(styleName);
    dim->SetupLinear({0, 0, 0}, {400, 0, 0}, {0, 100, 0});
    return static_cast<TCADDimension*>(canvas.AddObject(std::move(dim)));
}

double ArrowSize(TCADDimension& dim)
{
    TDimLayout layout;
    EXPECT_TRUE(dim.GetLayout(layout));
    EXPECT_FALSE(layout.Arrows.empty());
    return layout.Arrows.empty() ? 0.0 : layout.Arrows.front().Size;
}

TEST(CADCanvasAnnoScale, DimensionOfAnAnnotativeStyleFollowsTheScaleWithoutMoving)
{
    AutoScaleGuard guard(4);
    TCADCanvas canvas;
    canvas.DrawingVars->CAnnoScale = "1:50";
    const double arrow = canvas.DimStyleLibrary->FindByName("Annotative")->dimAsz;
    TCADDimension* dim = AddDimension(canvas, "annotative");
    ASSERT_TRUE(dim->IsAnnotative());
    EXPECT_EQ(dim->GetAnnoReps()->GetRep(0).Name, "1:50");
    EXPECT_DOUBLE_EQ(dim->GetAnnoReps()->GetRep(0).Scale, 50.0);
    EXPECT_DOUBLE_EQ(dim->annoScale, 50.0);
    EXPECT_DOUBLE_EQ(ArrowSize(*dim), arrow * 50.0);
    const TPoint3DArray points = dim->Points;

    std::string error;
    ASSERT_TRUE(canvas.SetAnnotationScale("1:100", error));
    ASSERT_EQ(dim->GetAnnoReps()->Count(), 2);
    EXPECT_EQ(dim->GetAnnoReps()->Current, dim->GetAnnoReps()->IndexOfScale("1:100"));
    EXPECT_DOUBLE_EQ(dim->annoScale, 100.0);
    EXPECT_DOUBLE_EQ(ArrowSize(*dim), arrow * 100.0);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(dim->Points[i].x, points[i].x);
        EXPECT_EQ(dim->Points[i].y, points[i].y);
    }

    canvas.UndoManager->Undo();
    EXPECT_EQ(dim->GetAnnoReps()->Count(), 1);
    EXPECT_DOUBLE_EQ(dim->annoScale, 50.0);
    EXPECT_DOUBLE_EQ(ArrowSize(*dim), arrow * 50.0);

    EXPECT_FALSE(AddDimension(canvas, "Standard")->IsAnnotative());
}

TEST(CADCanvasAnnoScale, NewObjectsTakeUnitScaleOnALayoutCanvas)
{
    TCADCanvas model;
    model.DrawingVars->CAnnoScale = "1:100";
    TCADCanvas layout;
    layout.SetMasterCanvas(&model);
    EXPECT_EQ(model.NewObjectScaleName(), "1:100");
    EXPECT_EQ(layout.NewObjectScaleName(), "1:1");
    TCADDimension* dim = AddDimension(layout, "Annotative");
    ASSERT_TRUE(dim->IsAnnotative()) << "the style comes from the model's library";
    EXPECT_DOUBLE_EQ(dim->annoScale, 1.0);
    std::string error;
    ASSERT_TRUE(layout.SetAnnotationScale("1:200", error));
    EXPECT_EQ(model.DrawingVars->CAnnoScale, "1:200");
}

TEST(CADCanvasAnnoScale, ViewportShowsItsNamedScaleElseTheScaleOfItsCustomScale)
{
    TCADCanvas canvas;
    TCADViewport viewport(&canvas);
    EXPECT_EQ(canvas.ViewportScaleName(nullptr), "");
    viewport.AnnoScale = "1:20";
    EXPECT_EQ(canvas.ViewportScaleName(&viewport), "1:20");
    viewport.AnnoScale = "1:7"; // not in the list
    viewport.SetViewScale(50);
    EXPECT_EQ(canvas.ViewportScaleName(&viewport), "1:50");
    viewport.SetViewScale(7);
    EXPECT_EQ(canvas.ViewportScaleName(&viewport), "1:1") << "no list scale matches";
    viewport.ViewScale = 0;
    EXPECT_EQ(canvas.ViewportScaleName(&viewport), "1:1");

    viewport.SetViewScale(50);
    TViewportParams vp;
    canvas.FillAnnotationParams(vp, &viewport);
    EXPECT_EQ(vp.AnnoScaleName, "1:50");
}

TEST(CADCanvasAnnoScale, ViewportScaleNamesCountAsUsesAndAreRenamed)
{
    TCADCanvas canvas;
    auto* viewport = static_cast<TCADViewport*>(canvas.AddObject(std::make_unique<TCADViewport>(&canvas)));
    viewport->AnnoScale = "1:20";
    EXPECT_TRUE(canvas.IsAnnotationScaleInUse("1:20"));
    EXPECT_FALSE(canvas.IsAnnotationScaleInUse("1:25"));
    canvas.RenameAnnotationScale("1:20", "Site 1:20");
    EXPECT_EQ(viewport->AnnoScale, "Site 1:20");
}

} // namespace
} // namespace ordax
