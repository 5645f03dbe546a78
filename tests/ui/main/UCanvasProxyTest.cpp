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

} // namespace
} // namespace ordax::test
