#include "InspectorTesting.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "ui/main/UCanvasProxy.h"

#include <gtest/gtest.h>

namespace ordax::test {
namespace {

class CanvasProxy : public InspectorTest {
protected:
    TCADCanvasProxy& Proxy() { return Inspector->CanvasProxy(); }
};

TEST_F(CanvasProxy, LinearUnitsShowOneBelowTheVariable)
{
    Canvas.DrawingVars->LUnits = 2;
    Select({});
    EXPECT_EQ(Row("Length type (LUNITS)")->Text(), "Decimal");
    Pick(Row("Length type (LUNITS)"), "Architectural");
    EXPECT_EQ(Canvas.DrawingVars->LUnits, 4);
    Canvas.DrawingVars->LUnits = 9;
    EXPECT_EQ(Proxy().LUnits(), iluFractional) << "read clamps, the variable stays";
    EXPECT_EQ(Canvas.DrawingVars->LUnits, 9);
}

TEST_F(CanvasProxy, WritesKeepTheirRanges)
{
    Proxy().SetLUprec(12);
    EXPECT_EQ(Canvas.DrawingVars->LUprec, 8);
    Proxy().SetSortEnts(300);
    EXPECT_EQ(Canvas.DrawingVars->SortEnts, 127);
    Proxy().SetImageFrame(-1);
    EXPECT_EQ(Canvas.DrawingVars->ImageFrame, 0);
    Proxy().SetPlineWid(0.5);
    Proxy().SetPlineWid(-1);
    EXPECT_DOUBLE_EQ(Canvas.DrawingVars->PlineWid, 0.5);
}

TEST_F(CanvasProxy, OnlyAnUnfrozenLayerOfTheDrawingBecomesCurrent)
{
    TLayer* frozen = Canvas.EnsureLayer("Frozen");
    frozen->SetFrozen(true);
    Canvas.EnsureLayer("Open");
    Proxy().SetCurrentLayer("Frozen");
    EXPECT_EQ(Proxy().CurrentLayer(), "0");
    Proxy().SetCurrentLayer("Missing");
    EXPECT_EQ(Proxy().CurrentLayer(), "0");
    Proxy().SetCurrentLayer("Open");
    EXPECT_EQ(Proxy().CurrentLayer(), "Open");
}

TEST_F(CanvasProxy, CurrentLinetypeTakesKnownNamesAsTheDrawingSpellsThem)
{
    Proxy().SetCurrentLinetype("  byblock ");
    EXPECT_EQ(Proxy().CurrentLinetype(), "ByBlock");
    Proxy().SetCurrentLinetype("continuous");
    EXPECT_EQ(Proxy().CurrentLinetype(), "Continuous");
    Proxy().SetCurrentLinetype("NoSuchLinetype");
    EXPECT_EQ(Proxy().CurrentLinetype(), "Continuous");
}

TEST_F(CanvasProxy, ChangesReachTheHostAndTheCanvas)
{
    int32_t applied = 0;
    int32_t changed = 0;
    Inspector->OnCanvasApply = [&] { ++applied; };
    Inspector->OnChanged = [&] { ++changed; };
    Select({});
    Pick(Row("Style", "Grid"), "Dots");
    EXPECT_EQ(Canvas.GridStyle(), gsDots);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(changed, 2) << "the setter's change, then the applied edit";
}

TEST_F(CanvasProxy, WithoutADrawingDefaultsShowAndWritesAreIgnored)
{
    TCADCanvasProxy loose(nullptr);
    EXPECT_EQ(loose.GridSize(), 1.0);
    EXPECT_EQ(loose.RulerSize(), 28);
    EXPECT_EQ(loose.LUnits(), iluDecimal);
    EXPECT_EQ(loose.CurrentLayer(), "0");
    EXPECT_EQ(loose.ExtentsMin(), "");
    loose.SetGridSize(5.0);
    EXPECT_EQ(loose.GridSize(), 1.0);
}

TEST_F(CanvasProxy, ExtentsAndCountFollowTheDrawing)
{
    EXPECT_EQ(Proxy().ExtentsMin(), "") << "an empty drawing";
    AddLine({1, 2, 0}, {3, 4, 0});
    EXPECT_EQ(Proxy().EntityCount(), 1);
    EXPECT_EQ(Proxy().ExtentsMin(), "1.0000, 2.0000, 0.0000");
    EXPECT_EQ(Proxy().ExtentsMax(), "3.0000, 4.0000, 0.0000");
}

TEST_F(CanvasProxy, EveryCategoryInItsOrder)
{
    Select({});
    std::vector<std::string> bands;
    for (int32_t i = 0; i < Inspector->Grid().Rows().Count(); ++i) {
        const std::string& category = Inspector->Grid().Rows()[i]->Category();
        if (bands.empty() || bands.back() != category)
            bands.push_back(category);
    }
    EXPECT_EQ(bands, (std::vector<std::string>{"Drawing", "Background", "View", "Grid", "Default Style", "Osnap",
                                               "Ruler / Crosshair", "Drawing Variables", "Units", "Scales",
                                               "Current Entity Defaults", "Current", "Limits and defaults",
                                               "Display", "UCS"}));
    ASSERT_NE(Row("Name", "UCS"), nullptr);
    EXPECT_EQ(Row("Name", "UCS")->Text(), "World");
    EXPECT_EQ(Row("Paper space linetype scaling (PSLTSCALE)")->Kind(), pkCheck);
    EXPECT_TRUE(Row("Paper space linetype scaling (PSLTSCALE)")->Checked()) << "a model canvas shows true";
    EXPECT_EQ(Row("Annotation scale (CANNOSCALE)")->Kind(), pkList);
}

TEST_F(CanvasProxy, WritesOnAModelCanvasLeavePaperSpaceAlone)
{
    Proxy().SetPSLTScale(false);
    EXPECT_TRUE(Proxy().PSLTScale());
    Proxy().SetCAnnoScale("no such scale");
    EXPECT_EQ(Proxy().CAnnoScale(), "1:1");
    Proxy().SetZoomFactorVar(500);
    EXPECT_EQ(Proxy().ZoomFactorVar(), 100);
    Proxy().SetZoomFactorVar(60);
}

TEST_F(CanvasProxy, ZoomDisplayFollowsTheZoomFactor)
{
    Proxy().SetZoomFactor(1.256);
    EXPECT_EQ(Proxy().ZoomDisplay(), "1.26x");
}

TEST_F(CanvasProxy, FileIsTheDrawingsDocumentAlsoOnALayout)
{
    EXPECT_EQ(Proxy().FileName(), "") << "a new drawing";
    Canvas.FileName = "/jobs/site.znz";
    EXPECT_EQ(Proxy().FileName(), "/jobs/site.znz");
    TCADCanvas layout;
    layout.SetMasterCanvas(&Canvas);
    TCADCanvasProxy layoutProxy(nullptr);
    layoutProxy.SetCanvas(&layout);
    EXPECT_EQ(layoutProxy.FileName(), "/jobs/site.znz") << "a layout's file is its model's";
    layout.SetMasterCanvas(nullptr);
}

} // namespace
} // namespace ordax::test
