#include "InspectorTesting.h"

#include "support/DebugLogCapture.h"

#include "core/model/ULayers.h"
#include "core/model/UUndo.h"
#include "ui/main/UPropertyProxy.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ordax::test {
namespace {

using PropertiesInspector = InspectorTest;

TEST_F(PropertiesInspector, OneObjectShowsItsTypeAndItsRows)
{
    TCADLine* line = AddLine({0, 0, 0}, {5, 0, 0});
    Select({line});
    EXPECT_EQ(Inspector->Subject(), isObject);
    EXPECT_EQ(Inspector->Grid().ObjectItems(), std::vector<std::string>{"Line"});
    ASSERT_NE(Row("Layer"), nullptr);
    EXPECT_EQ(Row("Layer")->Kind(), pkList);
    EXPECT_TRUE(Row("Layer")->ShowSwatches());
    EXPECT_EQ(Row("Handle")->Kind(), pkReadOnly);
    EXPECT_EQ(Row("Handle")->Text(), line->handle);
    EXPECT_EQ(Row("Color")->Text(), "ByLayer");
    EXPECT_EQ(Row("Line Width")->Text(), "ByLayer");
    EXPECT_EQ(Row("Provider"), nullptr) << "no object has a provider";
}

TEST_F(PropertiesInspector, TypeFilterListsAllThenEachTypeInOrder)
{
    std::vector<TDrawObject*> objects;
    for (int32_t i = 0; i < 3; ++i)
        objects.push_back(AddCircle({double(i), 0, 0}, 1));
    objects.push_back(AddLine({0, 0, 0}, {1, 1, 0}));
    objects.push_back(AddLine({0, 0, 0}, {2, 1, 0}));
    Select(objects);
    EXPECT_EQ(Inspector->Grid().ObjectItems(),
              (std::vector<std::string>{"All (5)", "Circle (3)", "Line (2)"}));
    EXPECT_EQ(Inspector->FilteredObjects().size(), 5u);
    Inspector->Grid().SetObjectIndex(1);
    Inspector->Grid().OnObjectChange(Inspector->Grid());
    EXPECT_EQ(Inspector->FilteredObjects().size(), 3u);
    EXPECT_EQ(Inspector->Proxies().size(), 3u);
    EXPECT_EQ(Inspector->Proxies()[0]->Entity(), objects[0]);
}

TEST_F(PropertiesInspector, DisagreeingValuesVaryUntilSet)
{
    TCADLine* a = AddLine({0, 0, 0}, {1, 0, 0});
    TCADLine* b = AddLine({0, 1, 0}, {1, 1, 0});
    a->color = 0x0000FF;
    b->color = 0x00FF00;
    Select({a, b});
    EXPECT_EQ(Row("Color")->Text(), "Varies");
    EXPECT_EQ(Row("Layer")->Text(), "0");
    Pick(Row("Color"), "Blue");
    EXPECT_EQ(a->color, 0xFF0000);
    EXPECT_EQ(b->color, 0xFF0000);
    EXPECT_EQ(Row("Color")->Text(), "Blue");
}

TEST_F(PropertiesInspector, AnEditReachesEverySelectedObjectBeyondTheShownProxies)
{
    std::vector<TDrawObject*> lines;
    for (int32_t i = 0; i < 1500; ++i)
        lines.push_back(AddLine({0, double(i), 0}, {1, double(i), 0}));
    Canvas.EnsureLayer("Kerbs");
    Select(lines);
    EXPECT_EQ(Inspector->Grid().ObjectItems(), std::vector<std::string>{"Line (1500)"});
    EXPECT_EQ(Inspector->Proxies().size(), size_t(MaxInspectorProxies));
    Pick(Row("Layer"), "Kerbs");
    Commit(Row("Description"), "surveyed");
    int32_t onKerbs = 0;
    int32_t described = 0;
    for (TDrawObject* line : lines) {
        onKerbs += line->GetLayer()->Name() == "Kerbs";
        described += line->description == "surveyed";
    }
    EXPECT_EQ(onKerbs, 1500);
    EXPECT_EQ(described, 1500);
}

TEST_F(PropertiesInspector, TheProxyCapIsLoggedWithTheFilteredCount)
{
    std::vector<TDrawObject*> lines;
    for (int32_t i = 0; i < 1200; ++i)
        lines.push_back(AddLine({0, double(i), 0}, {1, double(i), 0}));
    std::string log;
    {
        TDebugLogCapture capture;
        Select(lines);
        log = capture.Text();
    }
    EXPECT_NE(log.find("[Inspector] InspectObjects: 1200 objects"), std::string::npos) << log;
    EXPECT_NE(log.find("ApplyTypeFilter: 1200 filtered objects in"), std::string::npos);
    EXPECT_NE(log.find("ApplyTypeFilter: 1000 proxies created in"), std::string::npos);
    EXPECT_NE(log.find("(capped from 1200)"), std::string::npos);
    EXPECT_NE(log.find("ApplyTypeFilter: rows built, marking varying..."), std::string::npos);
}

TEST_F(PropertiesInspector, AnEditIsOneUndoStepForAllObjects)
{
    TCADLine* a = AddLine({0, 0, 0}, {1, 0, 0});
    TCADLine* b = AddLine({0, 1, 0}, {1, 1, 0});
    a->color = 0x0000FF;
    Canvas.EnsureLayer("Walls");
    Select({a, b});
    const int32_t before = Canvas.UndoManager->UndoCount();
    Pick(Row("Color"), "Green");
    Pick(Row("Layer"), "Walls");
    EXPECT_EQ(Canvas.UndoManager->UndoCount(), before + 2);
    Canvas.UndoManager->Undo();
    EXPECT_EQ(a->GetLayer()->Name(), "0");
    EXPECT_EQ(b->color, 0x008000) << "only the last edit went";
    Canvas.UndoManager->Undo();
    EXPECT_EQ(a->color, 0x0000FF);
    EXPECT_EQ(b->color, ColorByLayer);
    Canvas.UndoManager->Redo();
    EXPECT_EQ(a->color, 0x008000);
    EXPECT_EQ(b->color, 0x008000);
}

TEST_F(PropertiesInspector, TypedTextGoesThroughTheGridsEditor)
{
    TCADLine* line = AddLine({0, 0, 0}, {1, 0, 0});
    Select({line});
    TZNInspector& grid = Inspector->Grid();
    grid.SetFormPPI(96);
    Inspector->show();
    QApplication::processEvents(); // windows other tests left behind settle first
    QApplication::setActiveWindow(Inspector.get());
    TZNInspectorRow* name = Row("Description");
    grid.BuildLayout();
    const int32_t y = grid.LineTop(grid.FindLine(name->Index())) + grid.RowHeight() / 2;
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(grid.NameColumnWidth() + 30, y));
    QApplication::processEvents();
    ASSERT_TRUE(grid.IsEditing());
    QTest::keyClicks(grid.Editor(), "edge");
    QTest::keyClick(grid.Editor(), Qt::Key_Return);
    EXPECT_EQ(line->description, "edge");
    Canvas.UndoManager->Undo();
    EXPECT_EQ(line->description, "");
}

TEST_F(PropertiesInspector, ProviderCategoryOnlyWhenAnObjectHasOne)
{
    TCADLine* a = AddLine({0, 0, 0}, {1, 0, 0});
    TCADLine* b = AddLine({0, 1, 0}, {1, 1, 0});
    b->providerArgs = "--grade 2";
    Select({a, b});
    ASSERT_NE(Row("Args"), nullptr);
    EXPECT_EQ(Row("Args")->Category(), "Provider");
    Select({a});
    EXPECT_EQ(Row("Args"), nullptr);
}

TEST_F(PropertiesInspector, NothingSelectedShowsTheDrawing)
{
    Select({});
    EXPECT_EQ(Inspector->Subject(), isDrawing);
    EXPECT_EQ(Inspector->Grid().ObjectItems(), std::vector<std::string>{"Drawing Properties"});
    EXPECT_NE(Row("Length type (LUNITS)"), nullptr);
    TCADObjectInspector detached;
    detached.ShowDrawingProperties();
    EXPECT_EQ(detached.Grid().ObjectItems(), std::vector<std::string>{"No Drawing"});
    EXPECT_EQ(detached.Grid().Rows().Count(), 0);
}

TEST_F(PropertiesInspector, ForgettingTheDrawingDropsItsObjects)
{
    TCADLine* line = AddLine({0, 0, 0}, {1, 0, 0});
    Select({line});
    Inspector->ForgetCanvas(&Canvas);
    EXPECT_EQ(Inspector->Subject(), isNothing);
    EXPECT_EQ(Inspector->SingleProxy(), nullptr);
    EXPECT_EQ(Inspector->Grid().Rows().Count(), 0);
}

} // namespace
} // namespace ordax::test
