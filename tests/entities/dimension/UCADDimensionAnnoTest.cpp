// Annotation scales of a dimension: the overall scale it is laid out at, per
// representation and per view, the layouts kept for other scales, contexts
// read from files and the undo snapshot. Defining points never move.

#include "entities/dimension/UCADDimension.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADDimStyle.h"
#include "entities/basic/UCADMText.h"
#include "support/EntityTesting.h"
#include "support/RasterSurface.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ordax {
namespace {

// Text 1 and arrows 1 at scale 1.
TCADDimStyle* AddUnitStyle(TCADDimStyleLibrary& library)
{
    TCADDimStyle* style = library.Add(std::make_unique<TCADDimStyle>("Test"));
    style->dimTxt = 1.0;
    style->dimAsz = 1.0;
    style->dimScale = 1.0;
    return style;
}

class DimensionAnnoFixture : public ::testing::Test {
protected:
    TCADDimStyleLibrary Library;
    TCADDimStyle* Style = AddUnitStyle(Library);

    std::unique_ptr<TCADDimension> MakeLinear() const
    {
        auto dim = std::make_unique<TCADDimension>(nullptr);
        dim->SetDimStyleName("Test");
        dim->SetupLinear({0, 0, 0}, {400, 0, 0}, {0, 100, 0});
        return dim;
    }
    // The overall scale the layout came out at, read from the arrowheads.
    double LaidOutScale(TCADDimension& dim, double annotationScale = 0.0)
    {
        TDimLayout layout;
        EXPECT_TRUE(dim.GetLayout(layout, &Library, nullptr, annotationScale));
        EXPECT_FALSE(layout.Arrows.empty());
        return layout.Arrows.empty() ? 0.0 : layout.Arrows.front().Size;
    }
};

void ExpectSamePoints(const TCADDimension& dim, const TPoint3DArray& points)
{
    ASSERT_EQ(dim.PointCount(), static_cast<int32_t>(points.size()));
    for (int32_t i = 0; i < dim.PointCount(); ++i) {
        EXPECT_EQ(dim.GetPoint(i).x, points[static_cast<size_t>(i)].x) << "vertex " << i;
        EXPECT_EQ(dim.GetPoint(i).y, points[static_cast<size_t>(i)].y) << "vertex " << i;
    }
}

TEST_F(DimensionAnnoFixture, SelectingARepresentationRescalesTheLayoutButNotThePoints)
{
    auto dim = MakeLinear();
    const TPoint3DArray points = dim->Points;
    dim->MakeAnnotative("1:1", 1.0);
    EXPECT_DOUBLE_EQ(dim->annoScale, 1.0);
    EXPECT_DOUBLE_EQ(dim->GetAnnoReps()->PaperHeight, 1.0);
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim), 1.0);
    ASSERT_EQ(dim->TextEntityCount(), 1);
    EXPECT_DOUBLE_EQ(dim->GetTextEntity(0)->textHeight, 1.0);

    ASSERT_EQ(dim->AddAnnoScale("1:50", 50.0), 1);
    dim->SelectAnnoRep(1);
    EXPECT_DOUBLE_EQ(dim->annoScale, 50.0);
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim), 50.0);
    EXPECT_DOUBLE_EQ(dim->GetTextEntity(0)->textHeight, 50.0);
    ExpectSamePoints(*dim, points);

    dim->SelectAnnoRep(0);
    EXPECT_DOUBLE_EQ(dim->annoScale, 1.0);
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim), 1.0);
    ExpectSamePoints(*dim, points);
}

TEST_F(DimensionAnnoFixture, ViewOfAnotherScaleDrawsThatRepresentationWithoutSelectingIt)
{
    auto dim = MakeLinear();
    const TPoint3DArray points = dim->Points;
    dim->MakeAnnotative("1:1", 1.0);
    dim->AddAnnoScale("1:50", 50.0);
    test::TRasterSurface surface(100, 100);
    TViewportParams vp = test::TenPixelView();
    vp.DimStyleLibrary = &Library;
    vp.AnnoScaleName = "1:50";
    dim->DrawAnnotative(*surface.Context, vp);
    // The texts drawn are those of the layout at 50; the current
    // representation, annoScale and the points are untouched.
    ASSERT_EQ(dim->TextEntityCount(), 1);
    EXPECT_DOUBLE_EQ(dim->GetTextEntity(0)->textHeight, 50.0);
    EXPECT_EQ(dim->GetAnnoReps()->Current, 0);
    EXPECT_DOUBLE_EQ(dim->annoScale, 1.0);
    EXPECT_DOUBLE_EQ(dim->DrawRepScale, 0.0);
    ExpectSamePoints(*dim, points);
    // Bounds cover the layouts of every scale the dimension has: the text of
    // height 50 reaches well above the dimension line at y 100.
    EXPECT_GT(dim->Bounds.Max.y, 120.0);

    vp.AnnoScaleName = "1:1";
    dim->DrawAnnotative(*surface.Context, vp);
    EXPECT_DOUBLE_EQ(dim->GetTextEntity(0)->textHeight, 1.0);

    EXPECT_THROW(dim->DrawAnnoRep(5, *surface.Context, vp), EAnnoScale);
    EXPECT_DOUBLE_EQ(dim->DrawRepScale, 0.0);
}

struct TEffectiveScaleCase {
    const char* Name;
    double DimScale;
    bool AnnotativeStyle;
    double CreatedScale;
    double AnnoScale;
    bool ContextAt50;
    double ViewScale;
    double Expected;
};

class DimensionEffectiveScale : public DimensionAnnoFixture,
                                public ::testing::WithParamInterface<TEffectiveScaleCase> {};

TEST_P(DimensionEffectiveScale, LayoutTakesTheEffectiveScale)
{
    const TEffectiveScaleCase& c = GetParam();
    Style->dimScale = c.DimScale;
    Style->annotative = c.AnnotativeStyle;
    auto dim = MakeLinear();
    dim->SetCreatedDimScale(c.CreatedScale);
    dim->SetAnnoScale(c.AnnoScale);
    if (c.ContextAt50)
        dim->annoCtx.push_back(TDimAnnoContext{"1:50", 50.0, false, "", {}});
    EXPECT_DOUBLE_EQ(dim->GetEffectiveDimScale(Style, c.ViewScale), c.Expected);
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim, c.ViewScale), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dimension, DimensionEffectiveScale,
    ::testing::Values(
        TEffectiveScaleCase{"ZeroDimScaleFollowsTheView", 0, false, 20, 0, false, 50, 50},
        TEffectiveScaleCase{"ZeroDimScaleWithoutViewTakesTheCreationScale", 0, false, 20, 0, false, 0, 20},
        TEffectiveScaleCase{"ZeroDimScaleWithNothingIsOne", 0, false, 0, 0, false, 0, 1},
        TEffectiveScaleCase{"OwnDimScaleIgnoresTheView", 2, false, 20, 0, false, 50, 2},
        TEffectiveScaleCase{"AnnotativeStyleTakesItsOwnScale", 2, true, 0, 100, false, 50, 100},
        TEffectiveScaleCase{"AnnotativeStyleTakesAContextOfTheViewScale", 2, true, 0, 100, true, 50, 50},
        TEffectiveScaleCase{"StoredContextsMakeAPlainStyleAnnotative", 2, false, 0, 100, true, 0, 100}),
    [](const ::testing::TestParamInfo<TEffectiveScaleCase>& info) { return std::string(info.param.Name); });

TEST_F(DimensionAnnoFixture, ScaleLayoutsAreReusedUntilTheDimensionChanges)
{
    auto dim = MakeLinear();
    dim->MakeAnnotative("1:50", 50.0);
    dim->AddAnnoScale("1:100", 100.0);
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim, 100.0), 100.0);
    const TCADMText* first = dim->GetTextEntity(0);
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim, 100.0), 100.0);
    EXPECT_EQ(dim->GetTextEntity(0), first) << "the cached entry is reused";
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim, 0.0), 50.0);

    dim->SetTextOverride("<> TYP");
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim, 100.0), 100.0);
    EXPECT_NE(dim->GetTextEntity(0)->content.find("TYP"), std::string::npos);
}

TEST(DimensionAnnoContexts, StoredContextsBecomeRepresentations)
{
    TCADDimension dim(nullptr);
    dim.annoCtx = {TDimAnnoContext{"1:50", 50.0, true, "*D5", {1, 2, 0}},
                   TDimAnnoContext{"1:100", 100.0, false, "*D6", {}},
                   TDimAnnoContext{"1:50", 25.0, false, "*D7", {}}};
    dim.ApplyStoredAnnoContexts("1:100");
    ASSERT_TRUE(dim.IsAnnotative());
    const TAnnoReps& reps = *dim.GetAnnoReps();
    ASSERT_EQ(reps.Count(), 2) << "a scale named twice keeps its first context";
    EXPECT_EQ(reps.Current, 1);
    EXPECT_DOUBLE_EQ(reps.PaperHeight, 1.0);
    EXPECT_TRUE(reps.Items[0].IsDefault);
    EXPECT_EQ(reps.Items[0].Extra, "*D5");
    EXPECT_DOUBLE_EQ(reps.Items[0].Position.y, 2.0);
    EXPECT_DOUBLE_EQ(reps.Items[0].Scale, 50.0);

    dim.ApplyStoredAnnoContexts("1:7");
    EXPECT_EQ(dim.GetAnnoReps()->Current, 0) << "an unknown name falls back to the default context";
    EXPECT_EQ(dim.GetStoredAnnoContexts().size(), 3u);

    TCADDimension made(nullptr);
    EXPECT_TRUE(made.GetStoredAnnoContexts().empty());
    EXPECT_DOUBLE_EQ(made.GetAnnoScale(), 0.0);
    made.MakeAnnotative("1:20", 0.0);
    EXPECT_DOUBLE_EQ(made.GetAnnoScale(), 1.0) << "a factor not above 0 counts as 1";
    const TDimAnnoContextArray fromReps = made.GetStoredAnnoContexts();
    ASSERT_EQ(fromReps.size(), 1u);
    EXPECT_EQ(fromReps[0].ScaleName, "1:20");
    EXPECT_TRUE(fromReps[0].IsDefault);
}

TEST_F(DimensionAnnoFixture, SnapshotKeepsScalesContextsAndRepresentations)
{
    auto dim = MakeLinear();
    dim->SetCreatedDimScale(20.0);
    dim->MakeAnnotative("1:50", 50.0);
    dim->AddAnnoScale("1:100", 100.0);
    dim->annoCtx = {TDimAnnoContext{"a;b|c%", 50.0, true, "*D1", {1, 2, 3}}};
    std::stringstream snapshot;
    dim->SaveState(snapshot);

    TCADDimension loaded(nullptr);
    std::stringstream in(snapshot.str());
    loaded.LoadState(in);
    EXPECT_DOUBLE_EQ(loaded.annoScale, 50.0);
    EXPECT_DOUBLE_EQ(loaded.createdDimScale, 20.0);
    ASSERT_EQ(loaded.annoCtx.size(), 1u);
    EXPECT_EQ(loaded.annoCtx[0].ScaleName, "a;b|c%");
    EXPECT_DOUBLE_EQ(loaded.annoCtx[0].ScaleFactor, 50.0);
    EXPECT_TRUE(loaded.annoCtx[0].IsDefault);
    EXPECT_EQ(loaded.annoCtx[0].BlockName, "*D1");
    EXPECT_DOUBLE_EQ(loaded.annoCtx[0].Point.z, 3.0);
    ASSERT_TRUE(loaded.IsAnnotative());
    EXPECT_EQ(loaded.GetAnnoReps()->Count(), 2);

    // Restoring the snapshot after a change of representation brings back
    // the scale the dimension is laid out at.
    dim->SelectAnnoRep(1);
    ASSERT_DOUBLE_EQ(dim->annoScale, 100.0);
    std::stringstream again(snapshot.str());
    dim->LoadState(again);
    EXPECT_DOUBLE_EQ(dim->annoScale, 50.0);
    EXPECT_EQ(dim->GetAnnoReps()->Current, 0);
    EXPECT_DOUBLE_EQ(LaidOutScale(*dim), 50.0);

    auto copy = std::unique_ptr<TCADDimension>(static_cast<TCADDimension*>(dim->Clone().release()));
    EXPECT_EQ(copy->annoCtx.size(), 1u);
    EXPECT_EQ(copy->GetAnnoReps()->Count(), 2);
}

} // namespace
} // namespace ordax
