// Dynamic input on a shown canvas: values typed through the keyboard lock
// the cursor point, Tab moves between the fields, Enter gives the point.

#include "support/CanvasInputTesting.h"

#include "core/model/UCADDrawingVars.h"
#include "support/GeometryExpect.h"
#include "ui/main/UCADCommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

class CanvasDynInputGL : public test::CanvasInputTest {
protected:
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        if (IsSkipped())
            return;
        Canvas->SetCommandLine(&CommandLine);
        Canvas->OnMessage = [this](TCADCanvas&, const std::string& msg, TGraphicsColor, bool) {
            Messages.push_back(msg);
        };
        test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) { s.dynMode = 3; });
        // Free cursor points: no grid snap, object snap or polar tracking.
        Canvas->SetSnapMode(false);
        Canvas->OsnapEnabled = false;
        test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) { s.autoSnap = 0; });
    }
    void TearDown() override
    {
        if (Canvas)
            Canvas->SetCommandLine(nullptr);
        CanvasInputTest::TearDown();
    }
    void Key(Qt::Key key) { QTest::keyClick(Canvas.get(), key); }
    void Type(const char* text) { QTest::keyClicks(Canvas.get(), text); }
    // The line tool after its first click at `start`.
    void StartLine(const TPoint3D& start)
    {
        Canvas->SetCurrentTool(dtLine);
        HoverTo(start); // the press takes the cursor point of the last move
        Click(start);
        ASSERT_NE(Canvas->ToolObject(), nullptr);
    }
    TDrawObject* LastObject() const
    {
        const int32_t n = Canvas->Objects->Count();
        return n > 0 ? Canvas->Objects->Get(n - 1) : nullptr;
    }
    TCADCommandLine CommandLine;
    std::vector<std::string> Messages;
};

TEST_F(CanvasDynInputGL, TypedDistanceLocksTheLengthAlongTheCursorDirection)
{
    StartLine({5, 5, 0});
    Type("10");
    Key(Qt::Key_Tab);
    EXPECT_EQ(CommandLine.InputText(), "");
    EXPECT_EQ(Canvas->ActiveFieldNow(), 1);
    // Direction (3, 4) from the start: the cursor point lies 10 units along it.
    HoverTo(TPoint3D{8, 9, 0});
    ExpectPointNear(Canvas->CursorWorld, {11, 13, 0}, 1e-9);
    Key(Qt::Key_Return);
    auto* line = dynamic_cast<TCADLine*>(LastObject());
    ASSERT_NE(line, nullptr);
    ExpectPointNear(line->GetPoint(1), {11, 13, 0}, 1e-9);
}

TEST_F(CanvasDynInputGL, DistanceThenAngleGiveThePolarPoint)
{
    StartLine({5, 5, 0});
    HoverTo(TPoint3D{20, 6, 0});
    Type("10");
    Key(Qt::Key_Tab);
    Type("45");
    Key(Qt::Key_Return);
    auto* line = dynamic_cast<TCADLine*>(LastObject());
    ASSERT_NE(line, nullptr);
    const double leg = 10.0 / std::numbers::sqrt2;
    ExpectPointNear(line->GetPoint(0), {5, 5, 0});
    ExpectPointNear(line->GetPoint(1), {5 + leg, 5 + leg, 0}, 1e-9);
    EXPECT_EQ(CommandLine.InputText(), "");
}

TEST_F(CanvasDynInputGL, AngleLockKeepsTheDirectionAndTabBackUnlocksTheDistance)
{
    StartLine({5, 5, 0});
    Type("10");
    Key(Qt::Key_Tab);
    Type("90");
    Key(Qt::Key_Tab);
    // Back on the distance field: it is unlocked and its text returned.
    EXPECT_EQ(CommandLine.InputText(), "10");
    EXPECT_EQ(Canvas->ActiveFieldNow(), 0);
    ASSERT_TRUE(Canvas->DynTyped[1]);
    EXPECT_FALSE(Canvas->DynTyped[0]);
    // Only the angle holds: the distance is the cursor's projection on it.
    HoverTo(TPoint3D{9, 12, 0});
    ExpectPointNear(Canvas->CursorWorld, {5, 12, 0}, 1e-9);
}

TEST_F(CanvasDynInputGL, CommaInTheDistanceFieldSwitchesToXY)
{
    StartLine({5, 5, 0});
    Type("10,");
    EXPECT_EQ(Canvas->DynLayout, 1);
    EXPECT_TRUE(Canvas->DynTyped[0]);
    EXPECT_DOUBLE_EQ(Canvas->DynValue[0], 10.0);
    EXPECT_EQ(Canvas->ActiveFieldNow(), 1);
    EXPECT_EQ(CommandLine.InputText(), "");
    Type("3");
    Key(Qt::Key_Return);
    auto* line = dynamic_cast<TCADLine*>(LastObject());
    ASSERT_NE(line, nullptr);
    ExpectPointNear(line->GetPoint(1), {10, 3, 0}, 1e-9);
}

TEST_F(CanvasDynInputGL, ZeroDistanceIsRefusedAndBadNumbersReported)
{
    StartLine({5, 5, 0});
    Type("0");
    Key(Qt::Key_Tab);
    EXPECT_FALSE(Canvas->DynTyped[0]);
    EXPECT_EQ(CommandLine.InputText(), "0");
    CommandLine.SetInputText("");
    Type("10");
    Key(Qt::Key_Tab);
    Type("4X");
    Key(Qt::Key_Return);
    EXPECT_EQ(Messages.back(), "Requires a numeric value.");
    EXPECT_TRUE(Canvas->DynTyped[0]); // the typed state stays
    EXPECT_EQ(Canvas->Objects->Count(), 0);
}

TEST_F(CanvasDynInputGL, RelativePointAtACommandPromptGoesToTheCommandLine)
{
    Canvas->PointPickActive = true;
    Canvas->SetDynamicInputHints(true, true, {2, 4, 0}, false, 0.0);
    Type("@5,");
    EXPECT_EQ(Canvas->DynLayout, 1);
    EXPECT_TRUE(Canvas->DynRelative);
    Type("3");
    Key(Qt::Key_Return);
    // The point, made absolute, is the line Enter hands on.
    ASSERT_FALSE(CommandLine.CommandHistory().empty());
    EXPECT_EQ(CommandLine.CommandHistory().back(), "*7,7,0");
    EXPECT_EQ(CommandLine.InputText(), "");
    EXPECT_FALSE(Canvas->DynTyped[0]);
    Canvas->PointPickActive = false;
}

TEST_F(CanvasDynInputGL, FieldsShowTheLiveValuesInTheDrawingsUnits)
{
    Canvas->DrawingVars->LUprec = 2;
    StartLine({5, 5, 0});
    HoverTo(TPoint3D{8, 9, 0});
    Type("7");
    const auto fields = Canvas->DynInputFields();
    EXPECT_EQ(fields.Texts[0], "7");
    EXPECT_EQ(fields.Kinds[0], TCADCanvas::dfkActive);
    const double angle = std::atan2(4.0, 3.0);
    EXPECT_EQ(fields.Texts[1], "< " + Canvas->FormatAngle(angle));
    EXPECT_EQ(fields.Kinds[1], TCADCanvas::dfkIdle);
    Key(Qt::Key_Tab);
    HoverTo(TPoint3D{8, 9, 0});
    const auto locked = Canvas->DynInputFields();
    EXPECT_EQ(locked.Texts[0], "7");
    EXPECT_EQ(locked.Kinds[0], TCADCanvas::dfkLocked);
    // X-Y entry at a prompt without a base: the cursor's coordinates.
    Canvas->SetCurrentTool(dtNone);
    Canvas->PointPickActive = true;
    Canvas->SetDynamicInputHints(true, false, {}, false, 0.0);
    HoverTo(TPoint3D{12.5, 7.2, 0});
    const auto xy = Canvas->DynInputFields();
    EXPECT_EQ(xy.Texts[0], Canvas->FormatDistance(Canvas->CursorWorld.x));
    EXPECT_EQ(xy.Texts[0], "12.50");
    EXPECT_EQ(xy.Texts[1], "7.20");
    Canvas->PointPickActive = false;
}

TEST_F(CanvasDynInputGL, TheFieldsAreDrawnBelowRightOfTheCursor)
{
    StartLine({5, 5, 0});
    HoverTo(TPoint3D{10, 20, 0});
    Type("10");
    const QPoint at = Pixel({10, 20, 0});
    auto countBoxPixels = [&](QRgb colour) {
        const QImage frame = Canvas->grabFramebuffer();
        int count = 0;
        for (int y = at.y() + 20; y < std::min(frame.height(), at.y() + 60); ++y)
            for (int x = at.x() + 10; x < std::min(frame.width(), at.x() + 200); ++x)
                count += qRed(frame.pixel(x, y)) == qRed(colour) && qGreen(frame.pixel(x, y)) == qGreen(colour) &&
                         qBlue(frame.pixel(x, y)) == qBlue(colour);
        return count;
    };
    const QRgb active = qRgb(51, 107, 184); // 0.20, 0.42, 0.72
    const QRgb idle = qRgb(41, 69, 107);    // 0.16, 0.27, 0.42
    EXPECT_GT(countBoxPixels(active), 20);
    EXPECT_GT(countBoxPixels(idle), 20);
    test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) { s.dynMode = -3; });
    EXPECT_EQ(countBoxPixels(active), 0);
}

TEST_F(CanvasDynInputGL, ToggleAndHints)
{
    struct TCase {
        int32_t From;
        int32_t To;
    };
    for (const TCase c : {TCase{0, 3}, TCase{3, -3}, TCase{-3, 3}}) {
        test::ChangeDrafting(*Canvas, [&](TDraftingSettings& s) { s.dynMode = c.From; });
        Canvas->ToggleDynamicInput();
        EXPECT_EQ(Canvas->DrawingVars->GetDraftingSettings().dynMode, c.To) << c.From;
        EXPECT_EQ(Messages.back(), c.To > 0 ? "<Dynamic Input on>" : "<Dynamic Input off>");
    }
    Canvas->PointPickActive = true;
    Canvas->LastPointValid = false;
    EXPECT_EQ(Canvas->GetDynInputHint(), "Type x,y");
    Canvas->LastPointValid = true;
    EXPECT_EQ(Canvas->GetDynInputHint(), "Type x,y   @dx,dy   @dist<angle");
    test::ChangeDrafting(*Canvas, [](TDraftingSettings& s) { s.dynPrompt = 0; });
    EXPECT_EQ(Canvas->GetDynInputHint(), "");
    Canvas->PointPickActive = false;
}

} // namespace
} // namespace ordax
