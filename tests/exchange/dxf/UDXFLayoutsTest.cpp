#include "exchange/dxf/UDXFLayouts.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/render/UCADUcs.h"
#include "entities/basic/UCADLine.h"
#include "entities/paper/UCADLayout.h"
#include "entities/paper/UCADViewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ordax {
namespace {

std::vector<TCADViewport*> ViewportsOf(const TCADCanvas& paper)
{
    std::vector<TCADViewport*> viewports;
    for (int32_t i = 0; i < paper.Objects->Count(); ++i)
        if (auto* viewport = dynamic_cast<TCADViewport*>(paper.Objects->Get(i)))
            viewports.push_back(viewport);
    return viewports;
}

struct DXFLayouts : ::testing::Test {
    TCADCanvas Canvas;
    std::vector<TDXFBlockRecord> Blocks{{"1F", "*Model_Space", true}, {"20", "*Paper_Space", true},
                                        {"21", "*Paper_Space0", true}};
    std::vector<TDXFPendingEntity> Entities;
    std::vector<TDXFPendingViewport> Viewports;
    std::vector<TDXFLayoutObject> Layouts;

    TDXFLayoutObject& AddLayout(const std::string& name, int32_t tabOrder, const std::string& blockRecord)
    {
        TDXFLayoutObject& layout = Layouts.emplace_back();
        layout.Name = name;
        layout.TabOrder = tabOrder;
        layout.BlockRecordHandle = blockRecord;
        return layout;
    }
    TDrawObject* AddEntity(const std::string& blockName, const std::string& owner, const std::string& handle = {})
    {
        auto line = std::make_unique<TCADLine>(&Canvas);
        line->SetHandle(handle);
        TDrawObject* raw = line.get();
        Entities.push_back({std::move(line), handle, owner, blockName});
        return raw;
    }
    TDXFPendingViewport& AddViewport(const std::string& owner, int32_t id, const std::string& handle)
    {
        TDXFPendingViewport& viewport = Viewports.emplace_back();
        viewport.OwnerHandle = owner;
        viewport.ViewportId = id;
        viewport.Handle = handle;
        viewport.CenterX = 150;
        viewport.CenterY = 100;
        viewport.Width = 200;
        viewport.Height = 100;
        viewport.ViewCenterX = 1000000;
        viewport.ViewCenterY = 2000000;
        viewport.ViewHeight = 500;
        return viewport;
    }
    void Apply() { ApplyDxfLayouts(Blocks, Entities, Viewports, Layouts, &Canvas); }
};

TEST_F(DXFLayouts, PaperEntitiesWithoutLayoutsGoToANewLayout)
{
    TDrawObject* first = AddEntity("", "20");
    TDrawObject* second = AddEntity("*Paper_Space", "");
    Apply();
    ASSERT_EQ(Canvas.Layouts.size(), 1u);
    EXPECT_EQ(Canvas.Layouts[0]->Name, "Layout1");
    const TCADCanvas& paper = *Canvas.Layouts[0]->PaperCanvas;
    ASSERT_EQ(paper.Objects->Count(), 2);
    EXPECT_EQ(paper.Objects->Get(0), first);
    EXPECT_EQ(paper.Objects->Get(1), second);
    EXPECT_EQ(first->GetCanvas(), &paper);
    EXPECT_TRUE(ViewportsOf(paper).empty());
    EXPECT_FALSE(Entities[0].Entity);
}

TEST_F(DXFLayouts, LayoutsAreCreatedInTabOrderWithTheirEntities)
{
    AddLayout("Second", 2, "");
    AddLayout("model", 0, "1F");
    AddLayout("First", 1, "20");
    TDrawObject* onFirst = AddEntity("", "20");
    TDrawObject* onSecond = AddEntity("", "21"); // "*Paper_Space0", the writer's name for tab 2
    TDrawObject* unknown = AddEntity("*Paper_Space7", "");
    Apply();
    ASSERT_EQ(Canvas.Layouts.size(), 2u);
    EXPECT_EQ(Canvas.Layouts[0]->Name, "First");
    EXPECT_EQ(Canvas.Layouts[1]->Name, "Second");
    const TCADCanvas& first = *Canvas.Layouts[0]->PaperCanvas;
    const TCADCanvas& second = *Canvas.Layouts[1]->PaperCanvas;
    EXPECT_TRUE(first.Objects->Contains(onFirst));
    EXPECT_TRUE(second.Objects->Contains(onSecond));
    EXPECT_TRUE(first.Objects->Contains(unknown)) << "an entity of no layout goes to the first";
}

TEST_F(DXFLayouts, ViewportsBecomeEntitiesExceptTheOverallOne)
{
    TDXFLayoutObject& layout = AddLayout("Plan", 1, "20");
    layout.PaperWidth = 420;
    layout.PaperHeight = 297;
    layout.PlotRotation = 0;
    layout.LastActiveViewportHandle = "A3";
    AddViewport("20", 1, "A1");
    TDXFPendingViewport& main = AddViewport("20", 2, "A2");
    main.StatusFlags = 16384 | 0x10000;
    main.TwistAngle = 15;
    main.ClipBoundaryHandle = "B1";
    main.FrozenLayerHandles = {"1a", "1A", "FF"};
    AddViewport("20", 3, "a3"); // the last active one
    AddEntity("", "20", "B1");
    Apply();
    ASSERT_EQ(Canvas.Layouts.size(), 1u);
    const TCADLayout& plan = *Canvas.Layouts[0];
    EXPECT_EQ(plan.PaperSize, psCustom);
    EXPECT_DOUBLE_EQ(plan.PaperW, 420);
    EXPECT_EQ(plan.Orientation, loPortrait);
    std::vector<TCADViewport*> viewports = ViewportsOf(*plan.PaperCanvas);
    ASSERT_EQ(viewports.size(), 1u) << "no default viewport besides the file's";
    const TCADViewport& viewport = *viewports[0];
    EXPECT_DOUBLE_EQ(viewport.Points[0].x, 50);
    EXPECT_DOUBLE_EQ(viewport.Points[0].y, 50);
    EXPECT_DOUBLE_EQ(viewport.Width, 200);
    EXPECT_DOUBLE_EQ(viewport.Height, 100);
    EXPECT_DOUBLE_EQ(viewport.ViewCenterX, 1000000);
    EXPECT_DOUBLE_EQ(viewport.ViewScale, 5);
    EXPECT_DOUBLE_EQ(viewport.ViewRotation, 15);
    EXPECT_TRUE(viewport.Locked);
    EXPECT_EQ(viewport.ClipKind, ViewportClipByEntity) << "a clipped viewport imports clipped";

    ResolveViewportLayerHandles(&Canvas, {{"1A", "Walls"}, {"2B", "Doors"}});
    EXPECT_EQ(viewport.FrozenLayers, (TVPLayerNameSet{"Walls"}));
    ASSERT_NE(viewport.ClipBoundary, nullptr);
    EXPECT_EQ(viewport.ClipBoundary->handle, "B1");
}

TEST_F(DXFLayouts, AnUnclippedViewportKeepsItsRectangle)
{
    AddLayout("Plan", 1, "20");
    TDXFPendingViewport& viewport = AddViewport("20", 2, "A2");
    viewport.ClipBoundaryHandle = "B1";
    AddEntity("", "20", "B1");
    Apply();
    ResolveViewportLayerHandles(&Canvas, {});
    const std::vector<TCADViewport*> viewports = ViewportsOf(*Canvas.Layouts[0]->PaperCanvas);
    ASSERT_EQ(viewports.size(), 1u);
    EXPECT_EQ(viewports[0]->ClipKind, ViewportClipNone);
    EXPECT_EQ(viewports[0]->ClipBoundaryHandle, "B1");
    EXPECT_EQ(viewports[0]->ClipBoundary, nullptr);
}

TEST_F(DXFLayouts, ALayoutWithoutViewportGetsOneOverTheModel)
{
    // Inside the import's loading bracket, as the reader builds layouts.
    Canvas.BeginLoading();
    for (const auto& [from, to] : {std::pair<TPoint3D, TPoint3D>{{1000000, 2000000, 0}, {1000100, 2000050, 0}},
                                   {{1000010, 2000010, 0}, {NAN, 0, 0}}}) {
        Canvas.AddObjectWithoutUndo(std::make_unique<TCADLine>(&Canvas, from, to));
    }
    TDXFLayoutObject& layout = AddLayout("Sheet", 1, "20");
    layout.PaperWidth = 297;
    layout.PaperHeight = 210;
    layout.PlotRotation = 1;
    layout.MarginLeft = layout.MarginRight = layout.MarginTop = layout.MarginBottom = 10;
    AddLayout("Blank", 2, "21");
    Apply();
    Canvas.EndLoading();
    ASSERT_EQ(Canvas.Layouts.size(), 2u);
    const std::vector<TCADViewport*> sheet = ViewportsOf(*Canvas.Layouts[0]->PaperCanvas);
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_DOUBLE_EQ(sheet[0]->Width, 277);
    EXPECT_DOUBLE_EQ(sheet[0]->Height, 190);
    EXPECT_DOUBLE_EQ(sheet[0]->Points[0].x, 10);
    EXPECT_DOUBLE_EQ(sheet[0]->ViewCenterX, 1000050);
    EXPECT_DOUBLE_EQ(sheet[0]->ViewCenterY, 2000025);
    EXPECT_NEAR(sheet[0]->ViewScale, std::max(100.0 / 277.0, 50.0 / 190.0) / 0.95, 1e-12);

    // A layout of paper 0 by 0 keeps the default sheet and its viewport follows it.
    const TCADLayout& blank = *Canvas.Layouts[1];
    double width = 0;
    double height = 0;
    blank.GetPaperExtents(width, height);
    EXPECT_GT(width, 0);
    const std::vector<TCADViewport*> blankViewports = ViewportsOf(*blank.PaperCanvas);
    ASSERT_EQ(blankViewports.size(), 1u);
    EXPECT_DOUBLE_EQ(blankViewports[0]->Width, width - blank.MarginLeft - blank.MarginRight);
}

TEST_F(DXFLayouts, PageSetupsAndTheModelsPlotSettingsAreFiled)
{
    TDXFLayoutObject& model = AddLayout("Model", 0, "1F");
    model.PlotSettings.Valid = true;
    model.PlotSettings.PaperWidth = 420;
    model.PlotSettings.PaperHeight = 297;
    model.PlotSettings.PaperUnits = 1;
    TDXFLayoutObject& setup = AddLayout("", 0, "");
    setup.PlotSettingsOnly = true;
    setup.PlotSettings.Valid = true;
    setup.PlotSettings.PageSetupName = "A3 model";
    setup.PlotSettings.Flags = 1024;
    Apply();
    EXPECT_TRUE(Canvas.Layouts.empty());
    EXPECT_EQ(Canvas.DrawingVars->ModelPageSetup().PaperSize, psA3);
    ASSERT_EQ(Canvas.DrawingVars->ModelPageSetups().size(), 1u);
    EXPECT_EQ(Canvas.DrawingVars->ModelPageSetups()[0]->Name, "A3 model");
}

TEST_F(DXFLayouts, LayoutNamesBlocksAndSorting)
{
    const THandleNameMap map = {{"1a", "First"}, {"1A", "Second"}};
    EXPECT_EQ(LookupHandleName(map, "1A"), "First");
    EXPECT_EQ(LookupHandleName(map, ""), "");
    EXPECT_EQ(LookupHandleName(map, "2"), "");
    std::vector<TDXFLayoutObject> layouts(3);
    layouts[0].TabOrder = 2;
    layouts[0].Name = "a";
    layouts[1].TabOrder = 1;
    layouts[2].TabOrder = 2;
    layouts[2].Name = "b";
    SortLayoutObjects(layouts);
    EXPECT_EQ(layouts[0].TabOrder, 1);
    EXPECT_EQ(layouts[1].Name, "a") << "stable";
    EXPECT_EQ(layouts[2].Name, "b");
    EXPECT_EQ(FindLayoutCanvas(nullptr, "x"), nullptr);
    TCADLayout* added = Canvas.AddLayout("Sheet");
    EXPECT_EQ(FindLayoutCanvas(&Canvas, "SHEET"), added->PaperCanvas);
    EXPECT_EQ(FindLayoutCanvas(&Canvas, "Other"), nullptr);
}

TEST_F(DXFLayouts, ManyLayoutObjectsMakeABoundedNumberOfLayouts)
{
    for (int32_t i = 0; i < 300; ++i)
        AddLayout("L" + std::to_string(i), i + 1, "");
    Apply();
    EXPECT_EQ(Canvas.Layouts.size(), MaxImportedLayouts);
}

TEST_F(DXFLayouts, UcsOfModelLayoutsAndPaperSpace)
{
    TDxfUcsRead read;
    InitDxfUcsRead(read);
    read.ActiveViewport.Present = true;
    read.ActiveViewport.Origin = {5, 0, 0};
    TDXFLayoutObject& first = AddLayout("First", 1, "21");
    first.UcsOrigin = {1, 2, 0};
    first.UcsXAxis = {0, 1, 0};
    first.UcsYAxis = {-1, 0, 0};
    TDXFLayoutObject& second = AddLayout("Second", 2, "20");
    second.UcsXAxis = {1, 0, 0};
    second.UcsYAxis = {2, 0, 0}; // no frame: unchanged
    Apply();
    TUcsFrame moved;
    moved.Origin = {7, 7, 7};
    Canvas.Layouts[1]->PaperCanvas->UcsState->SetCurrent(moved, false);
    ApplyDxfUcs(read, Blocks, Layouts, &Canvas);
    EXPECT_DOUBLE_EQ(Canvas.GetCurrentUcs().Origin.x, 5) << "the active viewport's UCS without $UCS";
    EXPECT_DOUBLE_EQ(Canvas.Layouts[0]->PaperCanvas->GetCurrentUcs().XAxis.y, 1);
    EXPECT_DOUBLE_EQ(Canvas.Layouts[1]->PaperCanvas->GetCurrentUcs().Origin.x, 7);

    read.Model.Present = true;
    read.Model.Origin = {9, 0, 0};
    read.Paper.Present = true;
    read.Paper.Origin = {3, 3, 0};
    ApplyDxfUcs(read, Blocks, Layouts, &Canvas);
    EXPECT_DOUBLE_EQ(Canvas.GetCurrentUcs().Origin.x, 9);
    EXPECT_DOUBLE_EQ(Canvas.Layouts[1]->PaperCanvas->GetCurrentUcs().Origin.x, 3)
        << "$PUCS goes to the layout of *Paper_Space";
    EXPECT_DOUBLE_EQ(Canvas.Layouts[0]->PaperCanvas->GetCurrentUcs().Origin.x, 1);
}

} // namespace
} // namespace ordax
