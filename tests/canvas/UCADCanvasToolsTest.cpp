// The canvas's current tool with its first prompts, and the rubber-band
// previews that commands install on top of it.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "tests/support/TestEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::TTestEntity;

struct TMessage {
    std::string Text;
    TGraphicsColor Color;
    bool IsPrompt;
    bool operator==(const TMessage&) const = default;
};

// A canvas whose messages and state changes are recorded.
class CADCanvasTools : public testing::Test {
protected:
    void SetUp() override
    {
        Canvas.OnMessage = [this](TCADCanvas&, const std::string& text, TGraphicsColor color, bool prompt) {
            Messages.push_back(TMessage{text, color, prompt});
        };
        Canvas.OnStateChanged = [this](TCADCanvas&, TCanvasState state) { States.push_back(state); };
    }
    void TearDown() override { TableInsertDialog = nullptr; }

    TCADCanvas Canvas;
    std::vector<TMessage> Messages;
    std::vector<TCanvasState> States;
};

TEST_F(CADCanvasTools, ChoosingAToolPrintsItsNameAndFirstPrompt)
{
    Canvas.SetCurrentTool(dtLine);
    EXPECT_EQ(Canvas.CurrentTool(), dtLine);
    EXPECT_EQ(Canvas.CanvasState, cstDrawing);
    EXPECT_EQ(Messages, (std::vector<TMessage>{{"LINE", 0x8000, false}, {"Specify start point:", 0x800000, true}}));
    EXPECT_EQ(States, std::vector<TCanvasState>{cstDrawing});

    Messages.clear();
    Canvas.SetCurrentTool(dtNone);
    EXPECT_EQ(Canvas.CanvasState, cstNone);
    EXPECT_TRUE(Messages.empty()) << "dtNone prints nothing";
    EXPECT_EQ(States.back(), cstNone);
}

TEST_F(CADCanvasTools, ChoosingTheSameToolAgainDoesNothing)
{
    Canvas.SetCurrentTool(dtCircle);
    Messages.clear();
    States.clear();
    Canvas.SetCurrentTool(dtCircle);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(States.empty());
}

TEST_F(CADCanvasTools, PromptsThatDependOnTheCanvasState)
{
    struct TCase {
        const char* Name;
        std::function<void(TCADCanvas&)> Prepare;
        TDrawTool Tool;
        std::string NameLine;
        std::string Prompt;
    };
    const TCase cases[] = {
        {"polygon inscribed", [](TCADCanvas& c) { c.PolygonSides = 6; c.PolygonInscribed = true; }, dtPolygon,
         "POLYGON  6 sides, Inscribed", "Specify center point of polygon:"},
        {"polygon circumscribed", [](TCADCanvas& c) { c.PolygonSides = 5; c.PolygonInscribed = false; },
         dtPolygon, "POLYGON  5 sides, Circumscribed", "Specify center point of polygon:"},
        {"insert names its block", [](TCADCanvas& c) { c.PendingBlockName = "Door %s"; }, dtInsert,
         "INSERT (Door %s)", "Specify insertion point:"},
        {"mtext by corners", [](TCADCanvas& c) { c.PendingMTextContents.clear(); }, dtMText, "MTEXT",
         "Specify first corner:"},
        {"mtext with contents", [](TCADCanvas& c) { c.PendingMTextContents = "Note"; }, dtMText, "MTEXT",
         "Specify insertion point:"},
        {"image with world file", [](TCADCanvas& c) { c.PendingImageWidth = 12.5; }, dtImage, "IMAGEATTACH",
         "Specify insertion point (world file loaded):"},
        {"image without world file", [](TCADCanvas& c) { c.PendingImageWidth = 0; }, dtImage, "IMAGEATTACH",
         "Specify insertion point:"},
        {"table by window", [](TCADCanvas& c) { c.TableInsertParams.ByWindow = true; }, dtTable, "TABLE",
         "Specify first corner:"},
        {"table by point", [](TCADCanvas& c) { c.TableInsertParams.ByWindow = false; }, dtTable, "TABLE",
         "Specify insertion point:"},
        {"polyline", [](TCADCanvas&) {}, dtPolyline, "PLINE", "Specify first point (right-click to finish):"},
        {"3D face", [](TCADCanvas&) {}, dt3DFace, "3DFACE",
         "Specify P1 (3 clicks=triangle, 4th=quad, right-click to commit):"},
        {"aligned dimension", [](TCADCanvas&) {}, dtDimAligned, "DIMENSION", "Specify first extension line origin:"},
        {"diameter", [](TCADCanvas&) {}, dtDimDiameter, "DIMRADIUS", "Specify center point:"},
        {"wipeout", [](TCADCanvas&) {}, dtWipeout, "WIPEOUT",
         "Specify first point (right-click to finish, Esc to cancel):"},
        {"section plane", [](TCADCanvas&) {}, dtSectionPlane, "SECTIONPLANE",
         "Specify origin point for horizontal section plane:"},
    };
    for (const TCase& c : cases) {
        Canvas.SetCurrentTool(dtNone);
        Messages.clear();
        c.Prepare(Canvas);
        Canvas.SetCurrentTool(c.Tool);
        EXPECT_EQ(Messages, (std::vector<TMessage>{{c.NameLine, 0x8000, false}, {c.Prompt, 0x800000, true}}))
            << c.Name;
    }
}

TEST_F(CADCanvasTools, SilentToolsPrintNothing)
{
    for (TDrawTool tool : {dtPickSectionLine, dtBoundaryPick, dtPickPoint}) {
        Canvas.SetCurrentTool(dtNone);
        Messages.clear();
        Canvas.SetCurrentTool(tool);
        EXPECT_TRUE(Messages.empty()) << tool;
        EXPECT_EQ(Canvas.CanvasState, cstDrawing) << tool;
    }
}

TEST_F(CADCanvasTools, SwitchingDropsThePreviousToolsWorkAndTheSelection)
{
    const int aliveBefore = TTestEntity::Alive;
    Canvas.SetCurrentTool(dtLine);
    Canvas.SetConstructionObject(new TTestEntity());
    Canvas.HoverGrip = true;
    TDrawObject* selected = Canvas.AddObject(std::make_unique<TTestEntity>());
    Canvas.Selection->Add(selected);
    ASSERT_EQ(TTestEntity::Alive, aliveBefore + 2);

    Canvas.SetCurrentTool(dtArc);
    EXPECT_EQ(Canvas.ToolObject(), nullptr);
    EXPECT_EQ(TTestEntity::Alive, aliveBefore + 1) << "the rubber band is freed";
    EXPECT_FALSE(Canvas.HoverGrip);
    EXPECT_EQ(Canvas.Selection->Count(), 0);
    EXPECT_FALSE(selected->Selected);
}

TEST_F(CADCanvasTools, ThreePointSectionPlaneStartsAtItsFirstPoint)
{
    Canvas.SectionPointCount = 2;
    Canvas.SetCurrentTool(dtSectionPlane3Pt);
    EXPECT_EQ(Canvas.SectionPointCount, 0);
    EXPECT_EQ(Messages.back(), (TMessage{"Pick point 1 of 3:", 0x800000, true}));
}

TEST_F(CADCanvasTools, OrbitKeepsTheThreeDViewAndOtherToolsLeaveIt)
{
    Canvas.SetCurrentTool(dtLine);
    Canvas.SetCurrentTool(dtOrbit);
    EXPECT_TRUE(Canvas.Is3DView);
    EXPECT_EQ(Canvas.ToolBeforeOrbit, dtLine);
    ASSERT_NE(Canvas.GL3DRenderContext, nullptr);

    Canvas.Camera.Elevation = 30.0;
    Canvas.SetCurrentTool(dtNone);
    EXPECT_TRUE(Canvas.Is3DView) << "dtNone keeps the 3D view";

    Canvas.SetCurrentTool(dtCircle);
    EXPECT_FALSE(Canvas.Is3DView);
    EXPECT_DOUBLE_EQ(Canvas.Camera.Elevation, 90.0);
    EXPECT_DOUBLE_EQ(Canvas.Camera.Azimuth, 0.0);

    // Leaving happens even when the tool does not change.
    Canvas.Is3DView = true;
    Canvas.SetCurrentTool(dtCircle);
    EXPECT_FALSE(Canvas.Is3DView);
}

TEST_F(CADCanvasTools, TableDialogRunsOnceAndCanCancel)
{
    int dialogs = 0;
    bool answer = false;
    std::string styleOffered;
    TableInsertDialog = [&](TCADCanvas&, TTableInsertParams& params) {
        ++dialogs;
        styleOffered = params.TableStyle;
        params.TableStyle = "Schedule";
        return answer;
    };
    Canvas.SetCurrentTool(dtLine);
    Canvas.TableInsertParams.TableStyle = "NoSuchStyle";
    Messages.clear();

    Canvas.SetCurrentTool(dtTable);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(styleOffered, "Standard") << "an unknown style falls back to the current table style";
    EXPECT_EQ(Canvas.CurrentTool(), dtLine) << "a cancelled dialog keeps the tool";
    EXPECT_EQ(Messages, (std::vector<TMessage>{{"TABLE cancelled.", 0x808080, false}}));
    EXPECT_EQ(Canvas.DrawingVars->CurrentTableStyleName, "Standard");

    answer = true;
    Canvas.TableFirstCornerSet = true;
    Canvas.SetCurrentTool(dtTable);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(Canvas.CurrentTool(), dtTable);
    EXPECT_EQ(Canvas.DrawingVars->CurrentTableStyleName, "Schedule");
    EXPECT_FALSE(Canvas.TableFirstCornerSet);

    Canvas.SetCurrentTool(dtTable);
    EXPECT_EQ(dialogs, 2) << "the table tool asks only once";
}

TEST_F(CADCanvasTools, PreviewInstallsTheToolWithoutItsPrompt)
{
    TTestEntity rubberBand;
    TPoint3D asked{};
    Canvas.SetCurrentTool(dtCircle);
    Messages.clear();
    Canvas.BeginPreview(dtLine, [&](const TPoint3D& cursor) -> TDrawObject* {
        asked = cursor;
        return &rubberBand;
    });
    EXPECT_EQ(Canvas.CurrentTool(), dtLine);
    EXPECT_EQ(Canvas.PreviewTool, dtLine);
    EXPECT_TRUE(Canvas.IsPreviewActive());
    EXPECT_TRUE(Messages.empty()) << "the command prompts for itself";
    ASSERT_TRUE(Canvas.PreviewCallback);
    EXPECT_EQ(Canvas.PreviewCallback(TPoint3D{1, 2, 3}), &rubberBand);
    EXPECT_DOUBLE_EQ(asked.y, 2.0);

    Canvas.CanvasState = cstPanning;
    EXPECT_FALSE(Canvas.IsPreviewActive()) << "only while drawing";
    Canvas.CanvasState = cstDrawing;

    Canvas.PreviewToolPoints = true;
    Canvas.DeferredSnapEnabled = true;
    Canvas.DeferredLatched = true;
    Canvas.EndPreview();
    EXPECT_FALSE(Canvas.DeferredLatched) << "the deferred snap state is cleared";
    EXPECT_EQ(Canvas.CurrentTool(), dtNone);
    EXPECT_EQ(Canvas.PreviewTool, dtNone);
    EXPECT_FALSE(Canvas.PreviewToolPoints);
    EXPECT_FALSE(Canvas.DeferredSnapEnabled);
    EXPECT_FALSE(Canvas.PreviewCallback);
}

TEST_F(CADCanvasTools, CancelledToolEndsThePreviewButKeepsItsFields)
{
    Canvas.BeginPreview(dtLine, [](const TPoint3D&) -> TDrawObject* { return nullptr; });
    Canvas.SetCurrentTool(dtNone);
    EXPECT_FALSE(Canvas.IsPreviewActive());
    EXPECT_EQ(Canvas.PreviewTool, dtLine);

    // A command whose tool was replaced keeps the replacement running.
    Canvas.BeginPreview(dtLine, [](const TPoint3D&) -> TDrawObject* { return nullptr; });
    Canvas.SetCurrentTool(dtArc);
    Canvas.EndPreview();
    EXPECT_EQ(Canvas.CurrentTool(), dtArc);
    EXPECT_EQ(Canvas.PreviewTool, dtNone);
}

TEST_F(CADCanvasTools, EndPreviewWithoutPreviewKeepsTheTool)
{
    Canvas.SetCurrentTool(dtRectangle);
    Canvas.DeferredSnapEnabled = true;
    Canvas.EndPreview();
    EXPECT_EQ(Canvas.CurrentTool(), dtRectangle);
    EXPECT_FALSE(Canvas.DeferredSnapEnabled);
}

TEST_F(CADCanvasTools, ToolObjectIsOwnedByTheCanvas)
{
    const int aliveBefore = TTestEntity::Alive;
    auto* first = new TTestEntity();
    Canvas.SetConstructionObject(first);
    Canvas.SetConstructionObject(first);
    EXPECT_EQ(TTestEntity::Alive, aliveBefore + 1) << "the same object is not freed";
    EXPECT_EQ(Canvas.ToolObject(), first);
    Canvas.SetConstructionObject(new TTestEntity());
    EXPECT_EQ(TTestEntity::Alive, aliveBefore + 1) << "the old one is freed";
    Canvas.SetConstructionObject(nullptr);
    EXPECT_EQ(TTestEntity::Alive, aliveBefore);
}

TEST_F(CADCanvasTools, ClickHandOverMarksTheClick)
{
    EXPECT_FALSE(Canvas.ClickHandled);
    Canvas.MarkClickHandled();
    EXPECT_TRUE(Canvas.ClickHandled);
}

TEST_F(CADCanvasTools, SectionLineAttachWaitsForAPick)
{
    TTestEntity line;
    Canvas.BeginPickSectionLine(&line);
    EXPECT_EQ(Canvas.CurrentTool(), dtPickSectionLine);
    EXPECT_EQ(Canvas.CanvasState, cstNone);
    EXPECT_EQ(Canvas.SectionLineToAttach, &line);
    EXPECT_EQ(Messages.back(), (TMessage{"Select section line (click an object, Esc to skip):", 0x800000, true}));
}

} // namespace
} // namespace ordax
