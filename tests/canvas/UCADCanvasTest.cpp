// Construction, ownership and lifetime services of the drawing canvas. The
// canvas is never shown here, so these tests run without OpenGL.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UParallelFor.h"
#include "core/text/UResourceManager.h"
#include "exchange/maps/UMapBackgroundLayer.h"
#include "exchange/maps/UMapBackgroundLayer.h"
#include "exchange/maps/UMapSourceManager.h"
#include "tests/support/TestEntity.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace ordax {
namespace {

using test::TTestEntity;

// An entity that notes where and in which order its bounds were refreshed.
class TBoundsProbe : public TTestEntity {
public:
    static inline std::atomic<int> Sequence{0};
    int RecalcOrder = -1;
    int CacheInvalidations = 0;
    std::thread::id RecalcThread;
    // When set, the first refresh waits (bounded) for a second thread.
    struct TMeeting {
        std::mutex Lock;
        std::condition_variable Arrived;
        std::set<std::thread::id> Threads;
        bool Waited = false; // only the first refresh waits
    };
    TMeeting* Meeting = nullptr;

    void RecalcBounds() override
    {
        TTestEntity::RecalcBounds();
        RecalcOrder = Sequence++;
        RecalcThread = std::this_thread::get_id();
        if (Meeting != nullptr) {
            std::unique_lock<std::mutex> guard(Meeting->Lock);
            Meeting->Threads.insert(RecalcThread);
            Meeting->Arrived.notify_all();
            if (!Meeting->Waited) {
                Meeting->Waited = true;
                Meeting->Arrived.wait_for(guard, std::chrono::seconds(5),
                                          [this] { return Meeting->Threads.size() > 1; });
            }
        }
    }
    void InvalidateCache() override { ++CacheInvalidations; }
};

std::unique_ptr<TTestEntity> EntityAt(std::initializer_list<TPoint3D> points)
{
    auto entity = std::make_unique<TTestEntity>();
    for (const TPoint3D& p : points)
        entity->AddPoint(p);
    return entity;
}

TEST(CADCanvas, NewCanvasStartsWithTheDocumentedDefaults)
{
    TCADCanvas canvas;
    struct TDefault {
        const char* Name;
        double Actual;
        double Expected;
    };
    const TDefault defaults[] = {
        {"width", double(canvas.width()), 400},
        {"height", double(canvas.height()), 300},
        {"HandleCounter", double(canvas.HandleCounter), 0x7FFF},
        {"CurrentTool", double(canvas.CurrentTool()), dtNone},
        {"CanvasState", double(canvas.CanvasState), cstNone},
        {"undo records", double(canvas.UndoManager->UndoCount()), 0},
        {"camera elevation", canvas.Camera.Elevation, 90},
        {"camera azimuth", canvas.Camera.Azimuth, 0},
        {"camera zoom", canvas.Camera.Distance, 1},
        {"Is3DView", double(canvas.Is3DView), 0},
        {"Projection", double(canvas.Projection()), pmOrthographic},
        {"FOV", canvas.FOV(), 45},
        {"ViewPlane", double(canvas.ViewPlane()), vpXY},
        {"ViewTwist", canvas.ViewTwist(), 0},
        {"ZoomFactor", canvas.ZoomFactor, 1.1},
        {"fly speed", canvas.FlySpeed, 1},
        {"fly fast factor", canvas.FlyFastFactor, 4},
        {"OsnapEnabled", double(canvas.OsnapEnabled), 1},
        {"OsnapTypes", double(canvas.OsnapTypes), 0xFE},
        {"OsnapAperture", double(canvas.OsnapAperture), 15},
        {"SnapColor", double(canvas.SnapColor), 0xFFFF},
        {"TrackDwellMs", double(canvas.TrackDwellMs), 300},
        {"SnapCycleIndex", double(canvas.SnapCycleIndex), -1},
        {"BackgroundColor", double(canvas.BackgroundColor()), 0},
        {"GridVisible", double(canvas.GridVisible()), 0},
        {"GridSize", canvas.GridSize(), 10},
        {"GridMajor", double(canvas.GridMajor()), 5},
        {"GridText", double(canvas.GridText()), 0},
        {"GridStyle", double(canvas.GridStyle()), gsLines},
        {"RulerVisible", double(canvas.RulerVisible()), 1},
        {"RulerSize", double(canvas.RulerSize()), 28},
        {"RulerColor", double(uint32_t(canvas.RulerColor)), double(0x8000000F)},
        {"RulerTextColor", double(canvas.RulerTextColor), 0},
        {"RulerOpacity", double(canvas.RulerOpacity()), 200},
        {"CrossSize", double(canvas.CrossSize), 50},
        {"PickSize", double(canvas.PickSize), 5},
        {"GripSize", double(canvas.GripSize), 5},
        {"GripColor", double(canvas.GripColor), 150},
        {"GripHot", double(canvas.GripHot), 12},
        {"GripHover", double(canvas.GripHover), 11},
        {"GripContour", double(canvas.GripContour), 251},
        {"NorthArrowVisible", double(canvas.NorthArrowVisible()), 0},
        {"NorthArrowStyle", double(canvas.NorthArrowStyle()), nasSimpleArrow},
        {"NorthArrowCorner", double(canvas.NorthArrowCorner()), nacTopRight},
        {"NorthArrowSize", double(canvas.NorthArrowSize()), 48},
        {"NorthArrowColor", double(canvas.NorthArrowColor()), 0},
        {"ElevationLegendCorner", double(canvas.ElevationLegendCorner), 3},
        {"PickAdd", double(canvas.PickAdd()), 2},
        {"PickFirst", double(canvas.PickFirst), 1},
        {"PickBox", double(canvas.PickBox), 10},
        {"SelectionPreview", double(canvas.SelectionPreview), 3},
        {"PreviewFilter", double(canvas.PreviewFilter), 3},
        {"SelectionPreviewLimit", double(canvas.SelectionPreviewLimit), 20000},
        {"SelectionArea", double(canvas.SelectionArea), 1},
        {"SelectionAreaOpacity", double(canvas.SelectionAreaOpacity), 25},
        {"PickAuto", double(canvas.PickAuto()), 5},
        {"PickDrag", double(canvas.PickDrag), 2},
        {"lights", double(canvas.Lights.size()), 2},
        {"SunEnabled", double(canvas.SunEnabled), 0},
        {"SunYear", double(canvas.SunYear), 2026},
        {"SunMonth", double(canvas.SunMonth), 6},
        {"SunDay", double(canvas.SunDay), 21},
        {"SunHour", canvas.SunHour, 12},
        {"SunLatitude", canvas.SunLatitude, 38},
        {"SunLongitude", canvas.SunLongitude, 23.7},
        {"PendingMTextWidth", canvas.PendingMTextWidth, 10},
        {"RetainedGeometry", double(canvas.RetainedGeometry), 0},
        {"RetainedBudgetMB", double(canvas.RetainedBudgetMB), 1024},
        {"RetainedPointSize", canvas.RetainedPointSize, 2},
        {"RetainedPointDensity", canvas.RetainedPointDensity, 1},
        {"RetainedEdgeFacePx", canvas.RetainedEdgeFacePx, 3},
        {"table columns", double(canvas.TableInsertParams.Columns), 5},
        {"table data rows", double(canvas.TableInsertParams.DataRows), 1},
        {"table row height", double(canvas.TableInsertParams.DataRowHeight), 1},
        {"table column width", canvas.TableInsertParams.ColumnWidth, 63.5},
        {"table by window", double(canvas.TableInsertParams.ByWindow), 0},
        {"scales", double(canvas.ScaleList->Count()), 13},
        {"materials", double(canvas.Materials->Count()), 1},
        {"UCS icon size", double(canvas.UCSIconSize()), 80},
        {"view cube size", double(canvas.ViewCubeSize()), 100},
        {"view cube visible", double(canvas.ViewCubeVisible()), 0},
    };
    for (const TDefault& d : defaults)
        EXPECT_DOUBLE_EQ(d.Actual, d.Expected) << d.Name;

    ASSERT_NE(canvas.GetCurrentLayer(), nullptr);
    EXPECT_EQ(canvas.GetCurrentLayer()->Name(), "0");
    EXPECT_EQ(canvas.GetCurrentMultilineStyle(), "Standard");
    EXPECT_NE(canvas.MultilineStyleLibrary->Find("Standard"), nullptr);
    for (const char* name : {"Standard", "ISO-25", "Annotative"})
        EXPECT_NE(canvas.DimStyleLibrary->FindByName(name), nullptr) << name;
    for (const char* name : {"Standard", "Schedule", "Legend"})
        EXPECT_NE(canvas.TableStyleLibrary->FindByName(name), nullptr) << name;
    EXPECT_NE(canvas.MLeaderStyleLibrary->FindByName("Standard"), nullptr);
    EXPECT_NE(canvas.TextStyleLibrary->FindByName("Standard"), nullptr);
    EXPECT_EQ(canvas.TableInsertParams.TitleCellStyle, "Title");
    EXPECT_EQ(canvas.TableInsertParams.HeaderCellStyle, "Header");
    EXPECT_EQ(canvas.TableInsertParams.DataCellStyle, "Data");
    EXPECT_EQ(canvas.AlignmentLabelStyleLibrary(), canvas.AlignmentStyleLibrary.get());
    EXPECT_EQ(canvas.MapLayer, nullptr);
    EXPECT_EQ(canvas.GL3DRenderContext, nullptr);
    EXPECT_EQ(canvas.MasterCanvas, nullptr);
    EXPECT_TRUE(canvas.BlockNameIndexDirty);
    EXPECT_EQ(canvas.RenderBitmap->format(), QImage::Format_ARGB32);
    EXPECT_EQ(canvas.RulerBitmap->format(), QImage::Format_ARGB32);
    EXPECT_EQ(canvas.focusPolicy(), Qt::StrongFocus);
}

TEST(CADCanvas, OwnedObjectsAreBoundAtCreation)
{
    TCADCanvas canvas;
    EXPECT_EQ(canvas.SpatialIndex->Entities(), canvas.Objects.get());
    EXPECT_EQ(canvas.DocumentIndex->Objects(), canvas.Objects.get());
    EXPECT_EQ(canvas.DrawingVars->MultilineStyles, canvas.MultilineStyleLibrary.get());
    EXPECT_EQ(canvas.DrawingVars->TableStyles, canvas.TableStyleLibrary.get());
    EXPECT_EQ(canvas.DrawingVars->MLeaderStyles, canvas.MLeaderStyleLibrary.get());
    EXPECT_EQ(canvas.DrawingVars->ScaleListRef, canvas.ScaleList.get());
    EXPECT_FALSE(canvas.RepaintTimer->isActive());
    EXPECT_EQ(canvas.RepaintTimer->interval(), 66);
    // The key and fill lights.
    EXPECT_DOUBLE_EQ(canvas.Lights[0].Direction.x, 0.3);
    EXPECT_DOUBLE_EQ(canvas.Lights[0].Direction.z, 1.0);
    EXPECT_FLOAT_EQ(canvas.Lights[0].Intensity, 1.0f);
    EXPECT_DOUBLE_EQ(canvas.Lights[1].Direction.x, -0.4);
    EXPECT_DOUBLE_EQ(canvas.Lights[1].Color[1], 0.75);
    EXPECT_FLOAT_EQ(canvas.Lights[1].Intensity, 0.35f);
}

TEST(CADCanvas, NewViewIsFittedBesideTheRulers)
{
    TCADCanvas canvas;
    // Usable area 372 x 272: the height limits the scale.
    EXPECT_DOUBLE_EQ(canvas.View.ScaleX, 272.0 / 2100.0);
    EXPECT_DOUBLE_EQ(canvas.View.ScaleY, 272.0 / 2100.0);
    EXPECT_NEAR(canvas.View.Bottom, -1000.0, 1e-9);
    EXPECT_NEAR(canvas.View.Top, 1100.0, 1e-9);
    EXPECT_NEAR(canvas.View.Left, -1386.0294, 1e-4);
    EXPECT_NEAR(canvas.View.Right, 1486.0294, 1e-4);
}

TEST(CADCanvas, DestroyingFreesEveryEntityWithoutOpenGL)
{
    const int aliveBefore = TTestEntity::Alive;
    {
        TCADCanvas canvas;
        canvas.AddObject(EntityAt({{0, 0, 0}}));
        canvas.AddObject(EntityAt({{1, 1, 0}}));
        auto block = std::make_unique<TCADBlock>("B", TPoint3D{});
        block->Entities.Add(EntityAt({{2, 2, 0}}));
        canvas.BlockList->Add(std::move(block));
        canvas.SetConstructionObject(EntityAt({{3, 3, 0}}).release());
        canvas.Selection->Add(canvas.Objects->Get(0));
        EXPECT_EQ(TTestEntity::Alive, aliveBefore + 4);
        EXPECT_FALSE(canvas.GLInitialised);
    }
    EXPECT_EQ(TTestEntity::Alive, aliveBefore);
}

TEST(CADCanvas, AddObjectGivesHandleLayerUndoAndIndexes)
{
    TCADCanvas canvas;
    std::vector<TDrawObject*> added;
    canvas.OnObjectAdded = [&](TCADCanvas&, TDrawObject* object) { added.push_back(object); };
    TDrawObject* first = canvas.AddObject(EntityAt({{0, 0, 0}, {10, 5, 0}}));
    TDrawObject* second = canvas.AddObject(EntityAt({{1, 1, 0}}));

    EXPECT_EQ(first->handle, "8000");
    EXPECT_EQ(second->handle, "8001");
    EXPECT_EQ(first->GetCanvas(), &canvas);
    EXPECT_EQ(first->GetLayer(), canvas.GetCurrentLayer());
    EXPECT_EQ(added, (std::vector<TDrawObject*>{first, second}));
    EXPECT_EQ(canvas.Objects->Count(), 2);
    EXPECT_EQ(canvas.UndoManager->UndoCount(), 2);
    EXPECT_EQ(canvas.DocumentIndex->FindByHandle("8000"), first);
    TBoundingBox box;
    ASSERT_TRUE(canvas.GetDrawingExtents(box));
    EXPECT_DOUBLE_EQ(box.Max.x, 10.0);

    canvas.Selection->Add(second);
    canvas.UndoManager->Undo();
    EXPECT_EQ(canvas.Objects->Count(), 1);
    EXPECT_EQ(canvas.Selection->Count(), 0);
    EXPECT_EQ(canvas.DocumentIndex->FindByHandle("8001"), nullptr);
    canvas.UndoManager->Redo();
    EXPECT_EQ(canvas.Objects->Count(), 2);
    EXPECT_EQ(canvas.DocumentIndex->FindByHandle("8001"), second);
}

TEST(CADCanvas, NewHandlesPassHandlesALoadedDrawingUsed)
{
    TCADCanvas canvas;
    auto loaded = EntityAt({{0, 0, 0}});
    loaded->SetHandle("A000");
    canvas.AddObject(std::move(loaded));
    EXPECT_EQ(canvas.AddObject(EntityAt({{1, 0, 0}}))->handle, "A001");
}

TEST(CADCanvas, LayoutCanvasSharesTheMastersLibrariesAndVariables)
{
    TCADCanvas model;
    TCADCanvas layout;
    layout.SetMasterCanvas(&model);
    EXPECT_EQ(layout.MasterCanvas, &model);
    EXPECT_EQ(layout.EffectiveTextStyles(), model.TextStyleLibrary.get());
    EXPECT_EQ(layout.EffectiveDimStyles(), model.DimStyleLibrary.get());
    EXPECT_EQ(layout.EffectiveLegendStyles(), model.LegendStyleLibrary.get());
    EXPECT_EQ(layout.EffectiveMLeaderStyles(), model.MLeaderStyleLibrary.get());
    EXPECT_EQ(layout.EffectiveDrawingVars(), model.DrawingVars.get());
    EXPECT_EQ(layout.GetUcsTable(), model.UcsTable.get());
    EXPECT_EQ(layout.DrawingVars->Parent, model.DrawingVars.get());
    model.DrawingVars->CurrentMLeaderStyleName = "Callout";
    EXPECT_EQ(layout.EffectiveMLeaderStyleName(), "Callout");
    // It keeps its own instances all the same.
    EXPECT_NE(layout.DimStyleLibrary, nullptr);
    EXPECT_NE(layout.DimStyleLibrary.get(), model.DimStyleLibrary.get());
    EXPECT_EQ(model.EffectiveDimStyles(), model.DimStyleLibrary.get());

    layout.SetMasterCanvas(&layout);
    EXPECT_EQ(layout.MasterCanvas, nullptr) << "a canvas is never its own master";
}

TEST(CADCanvas, DimensionStyleChangeAppliesTheStyleAndRepaints)
{
    TCADCanvas canvas;
    TCADDimStyle* standard = canvas.DimStyleLibrary->FindByName("Standard");
    TCADDimStyle* iso = canvas.DimStyleLibrary->FindByName("ISO-25");
    ASSERT_NE(standard->dimDec, iso->dimDec);
    canvas.DrawingVars->SetCurrentDimStyleName("ISO-25");
    EXPECT_EQ(canvas.DrawingVars->DimDec(), iso->dimDec);

    canvas.DrawingVars->SetCurrentDimStyleName("Standard");
    EXPECT_EQ(canvas.DrawingVars->DimDec(), standard->dimDec);
    EXPECT_EQ(canvas.DrawingVars->DimDSep(), standard->dimDSep);

    canvas.BeginUpdate();
    canvas.DrawingVars->SetCurrentDimStyleName("Missing");
    EXPECT_EQ(canvas.DrawingVars->DimDec(), standard->dimDec) << "the previous variables stay";
    EXPECT_TRUE(canvas.RepaintDeferred) << "the change still repaints";
    canvas.EndUpdate();
    EXPECT_FALSE(canvas.RepaintDeferred);
}

TEST(CADCanvas, LayoutCanvasAppliesTheMastersDimensionStyle)
{
    TCADCanvas model;
    TCADCanvas layout;
    layout.SetMasterCanvas(&model);
    auto own = std::make_unique<TCADDimStyle>("MasterOnly");
    own->dimDec = 7;
    model.DimStyleLibrary->Add(std::move(own));
    layout.DrawingVars->SetCurrentDimStyleName("MasterOnly");
    EXPECT_EQ(layout.DrawingVars->DimDec(), 7);
}

TEST(CADCanvas, MapSourceManagerReplacesTheMapLayer)
{
    TCADCanvas canvas;
    TMapSourceManager manager;
    canvas.SetMapSourceManager(&manager);
    // The map subsystem's layer, made through the maker it installs.
    const auto* layer = dynamic_cast<const TMapBackgroundLayer*>(canvas.MapLayer.get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Manager(), &manager);
    EXPECT_EQ(canvas.MapLayer->ViewWidth(), 400);
    EXPECT_EQ(canvas.MapLayer->ViewHeight(), 300);
    EXPECT_DOUBLE_EQ(canvas.MapLayer->View().ScaleX, canvas.View.ScaleX);

    int viewportChanges = 0;
    canvas.OnViewportChanged = [&](TCADCanvas&) { ++viewportChanges; };
    canvas.View.Left -= 100.0;
    canvas.ViewportChanged();
    EXPECT_EQ(viewportChanges, 1);
    EXPECT_DOUBLE_EQ(canvas.MapLayer->View().Left,
                     canvas.View.Left - canvas.RulerSize() / canvas.View.ScaleX);

    canvas.SetMapSourceManager(nullptr);
    EXPECT_EQ(canvas.MapLayer, nullptr);
}

TEST(CADCanvas, CurrentMultilineStyleIsStoredWithoutCheck)
{
    TCADCanvas canvas;
    canvas.SetCurrentMultilineStyle("NoSuchStyle");
    EXPECT_EQ(canvas.GetCurrentMultilineStyle(), "NoSuchStyle");
    EXPECT_EQ(canvas.DrawingVars->CurrentMultilineStyleName, "NoSuchStyle");
}

class CADCanvasBounds : public testing::TestWithParam<int> {};

TEST_P(CADCanvasBounds, RefreshesEveryObject)
{
    const int count = GetParam();
    TDrawObjectList list;
    TBoundsProbe::TMeeting meeting;
    for (int i = 0; i < count; ++i) {
        auto probe = std::make_unique<TBoundsProbe>();
        probe->Meeting = count >= 2000 && ProcessorCount() > 1 ? &meeting : nullptr;
        list.Add(std::move(probe));
    }
    TBoundsProbe::Sequence = 0;
    TCADCanvas::RecalcAllBounds(&list, true);

    std::set<std::thread::id> threads;
    for (int i = 0; i < count; ++i) {
        const auto* probe = static_cast<const TBoundsProbe*>(list.Get(i));
        ASSERT_GE(probe->RecalcOrder, 0) << i;
        EXPECT_EQ(probe->CacheInvalidations, 1) << i;
        threads.insert(probe->RecalcThread);
        if (count < 2000) {
            EXPECT_EQ(probe->RecalcOrder, i) << "a short list goes in order";
        }
    }
    if (count < 2000) {
        EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    } else if (ProcessorCount() > 1) {
        EXPECT_GT(threads.size(), 1u) << "a long list is shared among threads";
    }
}

INSTANTIATE_TEST_SUITE_P(CADCanvas, CADCanvasBounds, testing::Values(1, 1999, 2000),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Objects" + std::to_string(info.param);
                         });

TEST(CADCanvas, RecalcAllBoundsLeavesCachesAloneWithoutTheFlagAndAcceptsNothing)
{
    TDrawObjectList list;
    list.Add(std::make_unique<TBoundsProbe>());
    TCADCanvas::RecalcAllBounds(&list, false);
    EXPECT_EQ(static_cast<TBoundsProbe*>(list.Get(0))->CacheInvalidations, 0);
    EXPECT_GE(static_cast<TBoundsProbe*>(list.Get(0))->RecalcOrder, 0);
    TCADCanvas::RecalcAllBounds(static_cast<const TDrawObjectList*>(nullptr), true);
    TCADCanvas::RecalcAllBounds(TDrawObjectRefList{}, true);
}

TEST(CADCanvas, LinetypesNamedByLayersObjectsBlocksAndStylesAreMadePresent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string linFile = folder.filePath("ordax.lin").toStdString();
    std::ofstream(linFile, std::ios::binary) << "*DASHED,Dashes\nA,12.7,-6.35\n*HIDDEN,Hidden\nA,6.35,-3.175\n"
                                                "*BORDER,Border\nA,12.7,-6.35,0,-6.35\n*FENCE,Fence\nA,10,-5\n"
                                                "*TICKS,Ticks\nA,2,-2\n*ARROWS,Arrows\nA,3,-3\n*UNUSED,Unused\nA,1,-1\n";
    CreateResourceManager();
    ResourceManager()->Linetypes.EnsureContinuous();
    ResourceManager()->Linetypes.LoadFiles({linFile});
    {
        TCADCanvas canvas;
        canvas.EnsureLayer("Hidden lines")->lineType = ltHidden;
        auto entity = EntityAt({{0, 0, 0}});
        entity->lineType = ltDashed;
        canvas.AddObject(std::move(entity));
        auto block = std::make_unique<TCADBlock>("B", TPoint3D{});
        auto inBlock = EntityAt({{0, 0, 0}});
        inBlock->customLt = "Border";
        block->Entities.Add(std::move(inBlock));
        canvas.BlockList->Add(std::move(block));
        TMultilineElement fence;
        fence.ltName = "FENCE";
        canvas.MultilineStyleLibrary->GetStyle(0)->AddElement(fence);
        canvas.DimStyleLibrary->GetStyle(0)->dimLtex1 = "TICKS";
        canvas.MLeaderStyleLibrary->GetStyle(0)->leaderLinetype = "ARROWS";

        canvas.EnsureReferencedLinetypes();
        for (const char* name : {"HIDDEN", "DASHED", "BORDER", "FENCE", "TICKS", "ARROWS"})
            EXPECT_NE(canvas.DrawingVars->FindLinetype(name), nullptr) << name;
        EXPECT_EQ(canvas.DrawingVars->FindLinetype("UNUSED"), nullptr);
    }
    FreeResourceManager();
}

TEST(CADCanvas, UpdateBracketsDeferModificationsUntilTheOuterEnd)
{
    TCADCanvas canvas;
    int modified = 0;
    canvas.OnModified = [&](TCADCanvas&) { ++modified; };
    canvas.BeginUpdate();
    canvas.BeginUpdate();
    canvas.NotifyModified();
    canvas.RedrawView();
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(canvas.RepaintDeferred);
    canvas.EndUpdate();
    EXPECT_EQ(modified, 0);
    canvas.EndUpdate();
    EXPECT_EQ(modified, 1);
    EXPECT_FALSE(canvas.RepaintDeferred);
    canvas.EndUpdate(); // an unmatched end is ignored
    EXPECT_EQ(canvas.UpdateCount, 0);
}

} // namespace
} // namespace ordax
