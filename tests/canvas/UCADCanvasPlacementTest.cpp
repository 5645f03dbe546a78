// The point pick with its modal wait, the wipeout tool and wipeouts from
// polylines, and table placement.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/solids/UCADWipeout.h"
#include "entities/table/UCADTable.h"
#include "platform/UModalWait.h"
#include "support/GeometryExpect.h"
#include "support/TenPixelView.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasPlacement : public testing::Test {
protected:
    TCADCanvas Canvas;
    std::vector<std::string> Messages;

    void SetUp() override
    {
        test::ShowTenPixelView(Canvas);
        Canvas.OsnapEnabled = false;
        Canvas.OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor, bool) {
            Messages.push_back(msg);
        };
    }
    void TearDown() override { SetModalWaitHook(nullptr); }
    bool Reported(const std::string& text) const
    {
        return std::find(Messages.begin(), Messages.end(), text) != Messages.end();
    }
};

TEST_F(CanvasPlacement, ModalPickAnswersWithTheObjectAtThePoint)
{
    Canvas.AddObject(std::make_unique<TCADLine>(nullptr, Point3D(0, 10, 0), Point3D(40, 10, 0)));
    SetModalWaitHook([this](TModalWait&) { Canvas.SetToolPoint(Point3D(20, 10, 0)); });
    TDrawObject* picked = nullptr;
    EXPECT_TRUE(Canvas.PickPointModal("Pick the line:", picked));
    EXPECT_EQ(picked, Canvas.Objects->Get(0));
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_TRUE(Reported("Pick the line:"));

    SetModalWaitHook([this](TModalWait&) { Canvas.SetToolPoint(Point3D(20, 25, 0)); });
    EXPECT_FALSE(Canvas.PickPointModal("Pick the line:", picked));
    EXPECT_EQ(picked, nullptr);
}

TEST_F(CanvasPlacement, ModalPickEndedByEscapeOrLeftUnansweredPicksNothing)
{
    SetModalWaitHook([this](TModalWait&) {
        uint16_t key = VK_ESCAPE;
        Canvas.KeyDown(key, 0);
    });
    TDrawObject* picked = nullptr;
    EXPECT_FALSE(Canvas.PickPointModal("Pick:", picked));
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_TRUE(Reported("Point pick cancelled."));

    Messages.clear();
    SetModalWaitHook([](TModalWait&) {});
    EXPECT_FALSE(Canvas.PickPointModal("Pick:", picked));
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_EQ(Canvas.PickPointCallback, nullptr);
    EXPECT_TRUE(Reported("Point pick cancelled."));
}

TEST_F(CanvasPlacement, ModalPickInTheMessageLoopEndsWhenThePickIsDropped)
{
    // No hook: the real nested loop runs, and the pick is cancelled from
    // within it without an answer.
    QTimer::singleShot(0, [this] { Canvas.CancelPickPoint(); });
    TDrawObject* picked = nullptr;
    EXPECT_FALSE(Canvas.PickPointModal("Pick:", picked));
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);

    Canvas.AddObject(std::make_unique<TCADLine>(nullptr, Point3D(0, 10, 0), Point3D(40, 10, 0)));
    QTimer::singleShot(0, [this] { Canvas.SetToolPoint(Point3D(20, 10, 0)); });
    EXPECT_TRUE(Canvas.PickPointModal("Pick:", picked));
    EXPECT_EQ(picked, Canvas.Objects->Get(0));
}

TEST_F(CanvasPlacement, CancelPickPointDropsTheReceiverUncalled)
{
    int32_t calls = 0;
    Canvas.BeginPickPoint([&](TCADCanvas&, const TPoint3D&, bool) { ++calls; });
    EXPECT_EQ(Canvas.CurrentTool(), dtPickPoint);
    EXPECT_EQ(Messages.back(), "Pick insertion point (Esc to cancel):");
    Canvas.CancelPickPoint();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_EQ(Messages.back(), "Command:");
}

TEST_F(CanvasPlacement, WipeoutNeedsThreePoints)
{
    Canvas.BeginWipeout();
    EXPECT_EQ(Canvas.CurrentTool(), dtWipeout);
    Canvas.SetToolPoint(Point3D(0, 0, 0));
    Canvas.SetToolPoint(Point3D(10, 0, 0));
    Canvas.FinishWipeout();
    EXPECT_EQ(Canvas.Objects->Count(), 0);
    Canvas.SetToolPoint(Point3D(10, 10, 0));
    Canvas.FinishWipeout();
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_NE(dynamic_cast<TCADWipeout*>(Canvas.Objects->Get(0)), nullptr);
    EXPECT_TRUE(Reported("WIPEOUT created (3 points)."));
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
}

TEST_F(CanvasPlacement, WipeoutFromPolylineRefusesArcsAndCanEraseTheSource)
{
    auto shape = std::make_unique<TCADPolyline>(nullptr);
    for (const TPoint3D& p : {Point3D(0, 0, 0), Point3D(10, 0, 0), Point3D(10, 10, 0)})
        shape->AddVertex(p);
    shape->Closed = true;
    shape->color = 0x0000FF;
    auto* polyline = static_cast<TCADPolyline*>(Canvas.AddObject(std::move(shape)));

    polyline->SetBulge(1, 0.5);
    EXPECT_EQ(Canvas.WipeoutFromPolyline(polyline, true), nullptr);
    EXPECT_EQ(Canvas.Objects->Count(), 1);

    polyline->SetBulge(1, 0.0);
    TDrawObject* wipeout = Canvas.WipeoutFromPolyline(polyline, true);
    ASSERT_NE(wipeout, nullptr);
    ASSERT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(Canvas.Objects->Get(0), wipeout);
    EXPECT_EQ(wipeout->color, TGraphicsColor(0x0000FF));
    EXPECT_EQ(wipeout->Points.size(), 3u);
    Canvas.Undo(); // the source comes back
    EXPECT_TRUE(Canvas.Objects->Contains(polyline));
    EXPECT_EQ(Canvas.WipeoutFromPolyline(nullptr, false), nullptr);
}

TEST_F(CanvasPlacement, WindowTableGetsTheDataRowsItsHeightHolds)
{
    TTableInsertParams params;
    params.Columns = 4;
    const std::unique_ptr<TCADTable> probe = Canvas.CreateTableAt(params, false, Point3D(0, 0, 0), Point3D(0, 0, 0));
    const double fixed = probe->Grid->GetRowHeight(0) + probe->Grid->GetRowHeight(1);
    const double data = probe->Grid->GetRowHeight(2);
    ASSERT_GT(data, 0.0);
    for (const int32_t rows : {1, 3, 8}) {
        SCOPED_TRACE(rows);
        const double height = fixed + rows * data + 0.5 * data;
        const std::unique_ptr<TCADTable> table =
            Canvas.CreateTableAt(params, true, Point3D(100, 50, 0), Point3D(20, 50 + height, 0));
        EXPECT_EQ(table->Grid->RowCount(), probe->Grid->RowCount() - 1 + rows);
        EXPECT_NEAR(table->Grid->GetColumnWidth(0), 20.0, 1e-9);
        EXPECT_NEAR(table->GetInsertionPoint().x, 20.0, 1e-9);
    }
    // A window far larger than any table is held to a sane row count.
    const std::unique_ptr<TCADTable> huge =
        Canvas.CreateTableAt(params, true, Point3D(0, 0, 0), Point3D(10, 1e12, 0));
    EXPECT_LE(huge->Grid->RowCount(), 10002);
}

} // namespace
} // namespace ordax
