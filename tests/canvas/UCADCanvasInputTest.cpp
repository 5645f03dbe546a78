// The input handlers of a canvas that is never shown, called directly: the
// settings, timing thresholds and state changes that are awkward to reach
// through window events.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/text/UGLBatchCache.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "platform/TickCount.h"
#include "support/ConcreteEntity.h"
#include "support/CanvasInputTesting.h"
#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasInput : public testing::Test {
protected:
    TCADCanvas Canvas;
    std::vector<std::string> Messages;

    void SetUp() override
    {
        Canvas.resize(400, 300);
        Canvas.SetRulerVisible(false);
        ShowWindow(0.0, 40.0, 0.0, 30.0);
        Canvas.OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor, bool) {
            Messages.push_back(msg);
        };
    }
    void ShowWindow(double left, double right, double bottom, double top)
    {
        Canvas.View.Left = left;
        Canvas.View.Right = right;
        Canvas.View.Bottom = bottom;
        Canvas.View.Top = top;
        Canvas.FitViewToClient();
    }
    TCADLine* AddLine(const TPoint3D& a, const TPoint3D& b)
    {
        return static_cast<TCADLine*>(Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, a, b)));
    }
    void Click(TMouseButton button, int32_t x, int32_t y, TShiftState shift = 0)
    {
        Canvas.MouseDown(button, shift, x, y);
        Canvas.MouseUp(button, shift, x, y);
    }
};

TEST(CanvasInputSettings, NavigationSettingsAreClamped)
{
    EXPECT_EQ(GetZoomFactor(), 60);
    EXPECT_NEAR(WheelZoomStep(), 1.1, 1e-12);
    SetZoomFactor(120);
    EXPECT_EQ(GetZoomFactor(), 100);
    SetZoomFactor(1);
    EXPECT_EQ(GetZoomFactor(), 3);
    SetZoomFactor(60);
    EXPECT_NEAR(WheelZoomStep(), 1.1, 1e-12);
    SetZoomWheel(5);
    EXPECT_EQ(GetZoomWheel(), 1);
    SetZoomWheel(-1);
    EXPECT_EQ(GetZoomWheel(), 0);
    SetMButtonPan(0);
    EXPECT_EQ(GetMButtonPan(), 0);
    SetMButtonPan(7);
    EXPECT_EQ(GetMButtonPan(), 1);
}

TEST(CanvasInputSettings, WheelZoomStaysWithinItsScaleLimits)
{
    struct TCase {
        const char* Name;
        double Scale;
        bool ZoomIn;
        bool Zooms;
        double Factor;
    };
    const double step = 1.1;
    const TCase cases[] = {
        {"in, far from the limit", 10.0, true, true, step},
        {"out, far from the limit", 10.0, false, true, 1.0 / step},
        {"in, the last part of a notch", MaxWheelZoomScale / 1.05, true, true, 1.05},
        {"out, the last part of a notch", MinWheelZoomScale * 1.05, false, true, 1.0 / 1.05},
        {"in, at the limit", MaxWheelZoomScale, true, false, 1.0},
        {"out, at the limit", MinWheelZoomScale, false, false, 1.0},
        {"out, from beyond the largest scale", MaxWheelZoomScale * 10.0, false, true, 1.0 / step},
        {"not a number", std::nan(""), true, false, 1.0},
        {"no scale", 0.0, false, false, 1.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        double factor = 0.0;
        EXPECT_EQ(WheelZoomFactor(c.Scale, step, c.ZoomIn, factor), c.Zooms);
        EXPECT_NEAR(factor, c.Factor, 1e-12);
    }
}

TEST_F(CanvasInput, WheelStopsAtTheLargestScaleOnSurveyCoordinates)
{
    ShowWindow(5e6, 5e6 + 40.0, 2e6, 2e6 + 30.0);
    Canvas.LastMousePoint = TPoint{200, 150};
    for (int notch = 0; notch < 400; ++notch)
        Canvas.DoMouseWheel(0, 120, Canvas.LastMousePoint);
    // The window's edges at 5e6 hold the scale to about a millionth.
    EXPECT_NEAR(Canvas.View.ScaleX, MaxWheelZoomScale, MaxWheelZoomScale * 1e-5);
    EXPECT_NEAR(Canvas.View.Left, 5e6 + 20.0, 1e-3) << "zoomed about the cursor";
    for (int notch = 0; notch < 800; ++notch)
        Canvas.DoMouseWheel(0, -120, Canvas.LastMousePoint);
    EXPECT_NEAR(Canvas.View.ScaleX, MinWheelZoomScale, MinWheelZoomScale * 1e-5);
}

TEST_F(CanvasInput, LeftDoubleClickNeedsTimeAndNearness)
{
    struct TCase {
        const char* Name;
        uint64_t AgoMs;
        int32_t OffsetPx;
        bool IsDouble;
    };
    const TCase cases[] = {
        {"450 ms, 4 px", 450, 4, true},
        {"450 ms, 5 px", 450, 5, false},
        {"501 ms, 0 px", 501, 0, false},
    };
    for (const TCase& c : cases) {
        Canvas.LastLeftClickPos = TPoint{200, 100};
        Canvas.LastLeftClickTime = TickCount64() - c.AgoMs;
        Click(mbLeft, 200 + c.OffsetPx, 100);
        EXPECT_EQ(Canvas.LastLeftClickTime == 0, c.IsDouble) << c.Name;
        Canvas.CanvasState = cstNone;
        Canvas.WindowPending = false;
    }
}

TEST_F(CanvasInput, MiddleDragThenClickIsNoDoubleClick)
{
    const double left = Canvas.View.Left;
    Canvas.MouseDown(mbMiddle, 0, 100, 100);
    EXPECT_TRUE(Canvas.MiddlePanning);
    Canvas.MouseUp(mbMiddle, 0, 110, 100);
    EXPECT_EQ(Canvas.LastMiddleClickTime, 0u);
    Canvas.MouseDown(mbMiddle, 0, 110, 100);
    EXPECT_TRUE(Canvas.MiddlePanning); // a new pan, not zoom extents
    Canvas.MouseUp(mbMiddle, 0, 110, 100);
    // Two quick clicks in place zoom to the extents.
    AddLine({100, 100, 0}, {120, 110, 0});
    Click(mbMiddle, 50, 50);
    Click(mbMiddle, 51, 50);
    EXPECT_FALSE(Canvas.MiddlePanning);
    EXPECT_GT(Canvas.View.Left, left + 50.0);
}

TEST_F(CanvasInput, ClickOnEmptySpaceAndThePickSettings)
{
    struct TCase {
        const char* Name;
        int32_t PickAuto, PickDrag, PickAdd;
        bool Window;
        bool KeepsSelection;
    };
    const TCase cases[] = {
        {"auto 1, drag 0: click-click window", 1, 0, 2, true, true},
        {"auto 1, drag 1: no window", 1, 1, 2, false, true},
        {"auto 2, add 2: nothing", 2, 0, 2, false, true},
        {"auto 2, add 0: clears", 2, 0, 0, false, false},
    };
    for (const TCase& c : cases) {
        TCADLine* line = AddLine({1, 1, 0}, {2, 1, 0});
        Canvas.Selection->Add(line);
        Canvas.SetPickAuto(c.PickAuto);
        Canvas.PickDrag = c.PickDrag;
        Canvas.SetPickAdd(c.PickAdd);
        Canvas.MouseDown(mbLeft, 0, 300, 50);
        Canvas.MouseUp(mbLeft, 0, 303, 50);
        EXPECT_EQ(Canvas.WindowPending, c.Window) << c.Name;
        EXPECT_EQ(Canvas.CanvasState, c.Window ? cstSelecting : cstNone) << c.Name;
        EXPECT_EQ(line->GetSelected(), c.KeepsSelection) << c.Name;
        Canvas.WindowPending = false;
        Canvas.CanvasState = cstNone;
        Canvas.ClearSelection();
        Canvas.LastLeftClickTime = 0;
    }
}

TEST_F(CanvasInput, OneSelectedPolylineIsNeitherDraggedNorReselected)
{
    auto owned = std::make_unique<test::TConcrete<TCADPolyline>>(&Canvas);
    for (const TPoint3D& p : {TPoint3D{5, 5, 0}, TPoint3D{15, 5, 0}, TPoint3D{15, 15, 0}, TPoint3D{5, 15, 0}})
        owned->AddPoint(p);
    owned->Closed = true;
    TDrawObject* polyline = Canvas.AddObject(std::move(owned));
    Canvas.Selection->Add(polyline);
    Canvas.MouseDown(mbLeft, 0, 100, 250); // on its edge
    EXPECT_EQ(Canvas.CanvasState, cstNone);
    EXPECT_FALSE(Canvas.MoveCommand);
    Canvas.MouseUp(mbLeft, 0, 100, 250);
    EXPECT_TRUE(polyline->GetSelected());
    EXPECT_EQ(Canvas.SelectedObjects().size(), 1u);
}

TEST_F(CanvasInput, RightButtonWithNothingToFinishRepeatsOrShowsTheMenu)
{
    Click(mbRight, 100, 100);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "#REPEAT");
    int popups = 0;
    Canvas.OnContextPopup = [&](TCADCanvas&) { ++popups; };
    Click(mbRight, 100, 100);
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(Canvas.SuppressRightUp); // used up by the release
    // Shift+right while pointing with no snap menu falls through.
    Canvas.OnContextPopup = nullptr;
    Canvas.PointPickActive = true;
    Messages.clear();
    Click(mbRight, 100, 100, ShiftStateBit(ssShift));
    EXPECT_EQ(Messages, std::vector<std::string>{"#REPEAT"});
    int menus = 0;
    SnapMenuHook = [&](TCADCanvas&, const TPoint&) { ++menus; };
    Click(mbRight, 100, 100, ShiftStateBit(ssShift));
    SnapMenuHook = nullptr;
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Messages.size(), 1u);
}

// A line that reports the registered type name of legends.
class TLegendNamedLine : public TCADLine {
public:
    using TCADLine::TCADLine;
    std::string GetTypeName() const override { return "Legend"; }
};

TEST_F(CanvasInput, AThirdPressAfterADoubleClickStartsANewPair)
{
    Canvas.AddObject(std::make_unique<TLegendNamedLine>(&Canvas, TPoint3D{10, 15, 0}, TPoint3D{30, 15, 0}));
    int opened = 0;
    LegendDoubleClickHook = [&](TCADCanvas&, TDrawObject*) { return ++opened > 0; };
    const TShiftState qtDouble = ShiftStateBit(ssDouble);
    for (const TShiftState second : {TShiftState(0), qtDouble}) {
        SCOPED_TRACE(second == 0 ? "own detection" : "Qt's double click");
        opened = 0;
        Canvas.LastLeftClickTime = 0;
        Click(mbLeft, 200, 150);
        Click(mbLeft, 200, 150, second);
        EXPECT_EQ(opened, 1);
        Click(mbLeft, 200, 150);
        EXPECT_EQ(opened, 1) << "the third press is the first of a new pair";
        EXPECT_NE(Canvas.LastLeftClickTime, 0u);
        Click(mbLeft, 200, 150);
        EXPECT_EQ(opened, 2) << "and the fourth completes it";
    }
    LegendDoubleClickHook = nullptr;
}

TEST_F(CanvasInput, DoubleClickOnALegendOpensItsEditorOnlyWhenIdle)
{
    TDrawObject* legend =
        Canvas.AddObject(std::make_unique<TLegendNamedLine>(&Canvas, TPoint3D{10, 15, 0}, TPoint3D{30, 15, 0}));
    std::vector<TDrawObject*> opened;
    bool handled = true;
    LegendDoubleClickHook = [&](TCADCanvas&, TDrawObject* object) {
        opened.push_back(object);
        return handled;
    };
    int culverts = 0;
    Canvas.OnEditCulvert = [&](TCADCanvas&) { ++culverts; };
    const TShiftState qtDouble = ShiftStateBit(ssDouble);
    Click(mbLeft, 200, 150, qtDouble);
    EXPECT_EQ(opened, std::vector<TDrawObject*>{legend});
    // While a point is requested the legend editor does not open.
    Canvas.PointPickActive = true;
    Click(mbLeft, 200, 150, qtDouble);
    EXPECT_EQ(opened.size(), 1u);
    Canvas.PointPickActive = false;
    // A hook that declines lets the search go on; nothing else claims a legend.
    handled = false;
    Click(mbLeft, 200, 150, qtDouble);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(culverts, 0);
    // Away from it nothing opens.
    Click(mbLeft, 200, 50, qtDouble);
    EXPECT_EQ(opened.size(), 2u);
    LegendDoubleClickHook = nullptr;
}

TEST_F(CanvasInput, APressThatGivesAPointEndsTheTypedValues)
{
    struct TCase {
        const char* Name;
        TMouseButton Button;
        bool CommandTakesIt;
        bool Preview;
        bool Ends;
    };
    const TCase cases[] = {
        {"left press to the tool", mbLeft, false, false, true},
        {"right press to the tool", mbRight, false, false, true},
        {"middle press (a pan)", mbMiddle, false, false, false},
        {"left press a command takes, with its preview", mbLeft, true, true, true},
        {"left press a command takes, no preview", mbLeft, true, false, false},
        {"middle press a command takes, with its preview", mbMiddle, true, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Preview)
            Canvas.BeginPreview(dtLine, [](const TPoint3D&) -> TDrawObject* { return nullptr; });
        else
            Canvas.SetCurrentTool(dtLine);
        ASSERT_EQ(Canvas.CanvasState, cstDrawing);
        Canvas.OnMouseDown = [&](TCADCanvas& canvas, TMouseButton, TShiftState, int32_t, int32_t) {
            if (c.CommandTakesIt)
                canvas.MarkClickHandled();
        };
        Canvas.DynTyped = {true, false};
        Canvas.DynText = {"12.5", ""};
        Canvas.MouseDown(c.Button, 0, 200, 150);
        EXPECT_EQ(!Canvas.DynTyped[0], c.Ends);
        EXPECT_EQ(Canvas.DynText[0].empty(), c.Ends);
        Canvas.MouseUp(c.Button, 0, 200, 150);
        Canvas.OnMouseDown = nullptr;
        Canvas.EndPreview();
        Canvas.SetCurrentTool(dtNone);
        Canvas.CanvasState = cstNone;
    }
}

TEST_F(CanvasInput, DraggedObjectsAreDrawnLiveUntilTheDragEnds)
{
    TCADLine* dragged = AddLine({10, 15, 0}, {30, 15, 0});
    TCADLine* other = AddLine({10, 5, 0}, {30, 5, 0});
    Canvas.RetainedGeometry = true;
    Canvas.BatchCache = std::make_unique<TGLBatchCache>(&Canvas);
    Canvas.BatchCache->Rebuild();
    ASSERT_GE(Canvas.BatchCache->BucketOf(dragged), 0);
    const auto live = [&](const TDrawObject* obj) { return Canvas.BatchCache->IsObjectDirty(obj); };

    Canvas.Selection->Add(dragged);
    // A grip: the end point at (30, 15).
    Canvas.MouseDown(mbLeft, 0, 300, 150);
    ASSERT_TRUE(Canvas.GripDragging);
    EXPECT_TRUE(live(dragged));
    EXPECT_FALSE(live(other));
    Canvas.MouseMove(ShiftStateBit(ssLeft), 320, 150);
    Canvas.MouseUp(mbLeft, 0, 320, 150);
    EXPECT_FALSE(live(dragged));
    EXPECT_GE(Canvas.BatchCache->BucketOf(dragged), 0) << "back in a batch";

    // A press on the selected line's body moves the selection.
    Canvas.MouseDown(mbLeft, 0, 200, 150);
    ASSERT_EQ(Canvas.CanvasState, cstMoving);
    ASSERT_FALSE(Canvas.GripDragging);
    EXPECT_TRUE(live(dragged));
    Canvas.MouseUp(mbLeft, 0, 200, 150);
    EXPECT_FALSE(live(dragged));

    // A drag that never ends is put back when the selection is cleared.
    Canvas.MouseDown(mbLeft, 0, 200, 150);
    ASSERT_TRUE(live(dragged));
    Canvas.ClearSelection();
    EXPECT_FALSE(live(dragged));
    Canvas.CanvasState = cstNone;
}

TEST_F(CanvasInput, OverrideLastsForOnePoint)
{
    Canvas.OsnapEnabled = true;
    Canvas.OsnapTypes = OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint);
    test::ChangeDrafting(Canvas, [](TDraftingSettings& s) { s.os3DMode = 6; });
    Canvas.TemporaryOsnapOverride(0, -1, "_non");
    EXPECT_FALSE(Canvas.OsnapEnabled);
    EXPECT_EQ(Canvas.DrawingVars->GetDraftingSettings().os3DMode & 1, 1);
    EXPECT_EQ(Messages, std::vector<std::string>{"_non"});
    Canvas.TemporaryOsnapOverride(OsnapBit(ostCenter), -1, "");
    EXPECT_TRUE(Canvas.OsnapEnabled);
    EXPECT_EQ(Canvas.OsnapTypes, OsnapBit(ostCenter));
    Canvas.MouseUp(mbLeft, 0, 10, 10);
    EXPECT_TRUE(Canvas.OsnapEnabled);
    EXPECT_EQ(Canvas.OsnapTypes, OsnapBit(ostEndpoint) | OsnapBit(ostMidpoint));
    EXPECT_EQ(Canvas.DrawingVars->GetDraftingSettings().os3DMode, 6);
    EXPECT_FALSE(Canvas.OsnapOverrideActive);
}

TEST_F(CanvasInput, HoverAcquiresTrackingPointsOnce)
{
    AddLine({10, 10, 0}, {20, 10, 0});
    Canvas.PointPickActive = true;
    Canvas.OsnapEnabled = true;
    Canvas.OsnapTypes = OsnapBit(ostEndpoint);
    Canvas.TrackDwellMs = 0;
    Canvas.SetDraftingFlag(16, true); // object snap tracking
    test::ChangeDrafting(Canvas, [](TDraftingSettings& s) { s.polarMode = 0; });
    Canvas.MouseMove(0, 101, 200);
    ASSERT_EQ(Canvas.AcquiredPoints.size(), 1u);
    EXPECT_EQ(Canvas.AcquiredPoints[0].Label, "Endpoint");
    Canvas.MouseMove(0, 101, 201); // still hovering: no second acquisition
    EXPECT_EQ(Canvas.AcquiredPoints.size(), 1u);
    // Leaving and coming back removes it.
    Canvas.MouseMove(0, 300, 50);
    Canvas.MouseMove(0, 101, 200);
    EXPECT_TRUE(Canvas.AcquiredPoints.empty());
    // With the acquire-with-Shift bit nothing comes without Shift.
    test::ChangeDrafting(Canvas, [](TDraftingSettings& s) { s.polarMode = 8; });
    Canvas.MouseMove(0, 300, 50);
    Canvas.MouseMove(0, 101, 200);
    EXPECT_TRUE(Canvas.AcquiredPoints.empty());
    Canvas.MouseMove(0, 300, 50);
    Canvas.MouseMove(ShiftStateBit(ssShift), 101, 200);
    EXPECT_EQ(Canvas.AcquiredPoints.size(), 1u);
}

TEST_F(CanvasInput, AnEighthAcquiredPointDropsTheFirst)
{
    Canvas.PointPickActive = true;
    Canvas.OsnapEnabled = true;
    Canvas.OsnapTypes = OsnapBit(ostEndpoint);
    Canvas.TrackDwellMs = 0;
    Canvas.SetDraftingFlag(16, true);
    test::ChangeDrafting(Canvas, [](TDraftingSettings& s) { s.polarMode = 0; });
    for (int i = 0; i < 8; ++i)
        AddLine({2.0 + 4 * i, 20, 0}, {2.0 + 4 * i, 25, 0});
    for (int i = 0; i < 8; ++i) {
        Canvas.MouseMove(0, 300, 290);
        Canvas.MouseMove(0, 20 + 40 * i, 100);
    }
    ASSERT_EQ(Canvas.AcquiredPoints.size(), 7u);
    ExpectPointNear(Canvas.AcquiredPoints.front().Origin, {6, 20, 0});
}

TEST_F(CanvasInput, ParallelDirectionsAreKeptBelow180)
{
    Canvas.OsnapEnabled = true;
    Canvas.OsnapTypes = OsnapBit(ostParallel);
    Canvas.TrackDwellMs = 0;
    // A line at 190 degrees; hovering its middle acquires its direction.
    const double a = 190.0 * 3.14159265358979323846 / 180.0;
    AddLine({20, 15, 0}, {20 + 10 * std::cos(a), 15 + 10 * std::sin(a), 0});
    const TPoint3D middle{20 + 5 * std::cos(a), 15 + 5 * std::sin(a), 0};
    const TPoint at = Canvas.WorldToScreen(middle);
    Canvas.AcquireTrackingPoints(at, Canvas.ScreenToWorld(at), 0);
    ASSERT_EQ(Canvas.ParallelAngles.size(), 1u);
    EXPECT_NEAR(Canvas.ParallelAngles[0], 10.0, 1e-9);
}

TEST_F(CanvasInput, OnlySplineFitPolylinesGiveNoEdgeDirections)
{
    struct TCase {
        const char* Name;
        bool SplineFit;
        bool CurveFit;
        bool GivesDirections;
    };
    const TCase cases[] = {
        {"plain", false, false, true},
        {"curve-fit arc chain", false, true, true},
        {"spline-fit frame", true, false, false},
    };
    Canvas.OsnapEnabled = true;
    Canvas.OsnapTypes = OsnapBit(ostParallel) | OsnapBit(ostExtension);
    Canvas.TrackDwellMs = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto polyline = std::make_unique<TCADPolyline>(&Canvas);
        polyline->AddPoint({10, 10, 0});
        polyline->AddPoint({20, 20, 0});
        polyline->AddPoint({30, 20, 0});
        polyline->SplineFlag = c.SplineFit;
        polyline->CurveFit = c.CurveFit;
        TDrawObject* added = Canvas.AddObject(std::move(polyline));
        Canvas.ResetTracking();
        // The middle of the last segment: its direction, 0 degrees.
        const TPoint middle = Canvas.WorldToScreen({25, 20, 0});
        Canvas.AcquireTrackingPoints(middle, Canvas.ScreenToWorld(middle), 0);
        // Vertex 0: the first segment's extension, through (10, 10) at 225 degrees.
        const TPoint end = Canvas.WorldToScreen({10, 10, 0});
        Canvas.AcquireTrackingPoints(end, Canvas.ScreenToWorld(end), 0);
        EXPECT_EQ(Canvas.ParallelAngles.size(), c.GivesDirections ? 1u : 0u);
        EXPECT_EQ(Canvas.ExtensionRays.size(), c.GivesDirections ? 1u : 0u);
        if (c.GivesDirections && Canvas.ParallelAngles.size() == 1u && Canvas.ExtensionRays.size() == 1u) {
            EXPECT_NEAR(Canvas.ParallelAngles[0], 0.0, 1e-9);
            ExpectPointNear(Canvas.ExtensionRays[0].Origin, {10, 10, 0});
        }
        Canvas.Selection->Add(added);
        Canvas.EraseSelected();
    }
}

TEST_F(CanvasInput, TrackingBasePointOfTheTool)
{
    Canvas.SetCurrentTool(dtLine);
    auto line = std::make_unique<TCADLine>(&Canvas, TPoint3D{1, 2, 0}, TPoint3D{5, 6, 0});
    Canvas.SetConstructionObject(line.release());
    TPoint3D base;
    ASSERT_TRUE(Canvas.GetTrackingBasePoint(base));
    ExpectPointNear(base, {1, 2, 0});
    Canvas.SetCurrentTool(dtPolyline);
    auto polyline = std::make_unique<test::TConcrete<TCADPolyline>>(&Canvas);
    polyline->AddPoint({1, 2, 0});
    polyline->AddPoint({5, 6, 0});
    Canvas.SetConstructionObject(polyline.release());
    ASSERT_TRUE(Canvas.GetTrackingBasePoint(base));
    ExpectPointNear(base, {5, 6, 0});
    Canvas.SetCurrentTool(dtRectangle);
    EXPECT_FALSE(Canvas.GetTrackingBasePoint(base));
}

TEST_F(CanvasInput, SnapAndPolarSwitches)
{
    Canvas.SetOrthoMode(true);
    const bool polar = Canvas.IsPolarOn();
    ASSERT_FALSE(polar);
    Canvas.TogglePolar();
    EXPECT_TRUE(Canvas.IsPolarOn());
    EXPECT_FALSE(Canvas.OrthoMode());
    EXPECT_FALSE(Canvas.DrawingVars->OrthoMode);
    Canvas.TogglePolar();
    EXPECT_FALSE(Canvas.IsPolarOn());
    Canvas.SetDraftingFlag(16, true);
    Canvas.AcquiredPoints.resize(2);
    Canvas.ToggleObjectSnapTracking();
    EXPECT_FALSE(Canvas.IsObjectSnapTrackingOn());
    EXPECT_TRUE(Canvas.AcquiredPoints.empty());
    test::ChangeDrafting(Canvas, [](TDraftingSettings& s) { s.os3DMode = 0; });
    Canvas.Toggle3DOsnap();
    const std::vector<std::string> expected{"<Polar on>", "<Polar off>", "<Object Snap Tracking off>",
                                            "<3D Osnap off>"};
    EXPECT_EQ(Messages, expected);
}

} // namespace
} // namespace ordax
