// How the canvas reaches the property inspector, the command line and its
// host: messages with their colours, progress, selection changes and the
// quick-properties switch.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "entities/basic/UCADLine.h"
#include "tests/support/TestEntity.h"
#include "ui/UCADCommandLineIntegration.h"
#include "ui/UQuickPropsPalette.h"
#include "ui/main/UCADCommandLine.h"
#include "ui/main/UPropertiesInspector.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordax {
namespace {

using test::TTestEntity;

// The class of tunnel section lines, enough to be asked for an edit.
class TTunnelProbe : public TAECC_TunnelSectionLine {
public:
    using TAECC_TunnelSectionLine::TAECC_TunnelSectionLine;
    void Draw(TCADRenderContext&, const TViewportParams&) override {}
    std::unique_ptr<TDrawObject> Clone() const override { return std::make_unique<TTunnelProbe>(GetCanvas()); }
    std::string GetTypeName() const override { return "TunnelProbe"; }
};

struct TMessage {
    std::string Text;
    TGraphicsColor Color;
    bool IsPrompt;
    bool operator==(const TMessage&) const = default;
};

TEST(CADCanvasNotify, MessagesGoToTheHostWithTheirColours)
{
    TCADCanvas canvas;
    std::vector<TMessage> messages;
    canvas.OnMessage = [&](TCADCanvas& sender, const std::string& text, TGraphicsColor color, bool prompt) {
        EXPECT_EQ(&sender, &canvas);
        messages.push_back(TMessage{text, color, prompt});
    };
    canvas.ReportMessage("Command:", 0xFF0000, true);
    canvas.ReportMessage("Bad value.", 0xFF, false);
    EXPECT_EQ(messages, (std::vector<TMessage>{{"Command:", 0xFF0000, true}, {"Bad value.", 0xFF, false}}));

    std::vector<std::pair<int32_t, std::string>> progress;
    canvas.OnProgress = [&](TCADCanvas&, int32_t percent, const std::string& text) {
        progress.emplace_back(percent, text);
    };
    canvas.ReportProgress(40, "Loading");
    EXPECT_EQ(progress, (std::vector<std::pair<int32_t, std::string>>{{40, "Loading"}}));
}

TEST(CADCanvasNotify, LayoutCanvasWithoutHandlerSpeaksThroughTheModel)
{
    TCADCanvas model;
    TCADCanvas layout;
    layout.SetMasterCanvas(&model);
    layout.ReportMessage("lost", 0, false); // neither has a handler: nothing happens

    std::vector<TMessage> messages;
    model.OnMessage = [&](TCADCanvas& sender, const std::string& text, TGraphicsColor color, bool prompt) {
        EXPECT_EQ(&sender, &model);
        messages.push_back(TMessage{text, color, prompt});
    };
    layout.ReportMessage("MVIEW", 0x8000, false);
    EXPECT_EQ(messages, (std::vector<TMessage>{{"MVIEW", 0x8000, false}}));

    // Progress is never forwarded.
    int progress = 0;
    model.OnProgress = [&](TCADCanvas&, int32_t, const std::string&) { ++progress; };
    layout.ReportProgress(10, "x");
    EXPECT_EQ(progress, 0);

    // Two canvases naming each other as master do not loop.
    model.OnMessage = nullptr;
    model.SetMasterCanvas(&layout);
    layout.ReportMessage("cycle", 0, false);
}

TEST(CADCanvasNotify, InspectorShowsTheSelectionOrTheDrawing)
{
    TCADCanvas canvas;
    TDrawObject* a = canvas.AddObject(std::make_unique<TTestEntity>());
    TDrawObject* b = canvas.AddObject(std::make_unique<TTestEntity>());
    TCADObjectInspector inspector;
    canvas.SetObjectInspector(&inspector);
    EXPECT_EQ(inspector.CADCanvas(), &canvas);
    EXPECT_EQ(inspector.Subject(), isDrawing);

    std::vector<size_t> counts;
    canvas.OnSelectionChanged = [&](TCADCanvas&, const TDrawObjectRefList& objects) {
        counts.push_back(objects.size());
    };
    canvas.Selection->Add(a);
    canvas.DoSelectionChanged();
    EXPECT_EQ(inspector.Subject(), isObject);
    EXPECT_EQ(inspector.Objects(), TDrawObjectRefList{a});

    canvas.Selection->Add(b);
    canvas.DoSelectionChanged();
    EXPECT_EQ(inspector.Subject(), isObjects);
    EXPECT_EQ(inspector.Objects(), (TDrawObjectRefList{a, b}));

    canvas.ClearSelection();
    EXPECT_EQ(inspector.Subject(), isDrawing);
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(&canvas.SelectedObjects(), &canvas.Selection->Items());

    canvas.SetObjectInspector(nullptr);
    EXPECT_EQ(inspector.CADCanvas(), nullptr) << "the inspector lets go of the canvas";
    EXPECT_FALSE(inspector.OnRefreshRequest);
}

TEST(CADCanvasNotify, InspectorCallbacksReachTheCanvas)
{
    TCADCanvas canvas;
    TCADObjectInspector inspector;
    canvas.SetObjectInspector(&inspector);
    ASSERT_TRUE(inspector.OnDrawingPropertiesChanged);
    ASSERT_TRUE(inspector.OnObjectEditRequest);

    TDrawObject* line = canvas.AddObject(std::make_unique<TCADLine>(&canvas, TPoint3D{}, TPoint3D{1, 0, 0}));
    TDrawObject* other = canvas.AddObject(std::make_unique<TTestEntity>());
    canvas.SetPointStyle(psX);
    canvas.SetPointSize(2.0);
    inspector.OnDrawingPropertiesChanged();
    EXPECT_EQ(line->PointStyle, psX);
    EXPECT_DOUBLE_EQ(line->PointSize, 2.0);
    EXPECT_NE(other->PointStyle, psX) << "only the listed kinds take the point display";

    TTunnelProbe tunnel(&canvas);
    inspector.OnObjectEditRequest(&tunnel);
    EXPECT_EQ(canvas.CurrentTool(), dtPickSectionLine);
    EXPECT_EQ(canvas.SectionLineToAttach, &tunnel);

    TTestEntity plain;
    canvas.SectionLineToAttach = nullptr;
    inspector.OnObjectEditRequest(&plain);
    EXPECT_EQ(canvas.SectionLineToAttach, nullptr) << "other objects are not edited here";
}

TEST(CADCanvasNotify, InspectorFreedFirstLeavesNoReference)
{
    TCADCanvas canvas;
    auto inspector = std::make_unique<TCADObjectInspector>();
    canvas.SetObjectInspector(inspector.get());
    inspector.reset();
    EXPECT_EQ(canvas.ObjectInspector(), nullptr);
    canvas.DoSelectionChanged(); // must not touch the freed inspector
}

TEST(CADCanvasNotify, CanvasFreedFirstReleasesTheInspector)
{
    TCADObjectInspector inspector;
    {
        TCADCanvas canvas;
        canvas.SetObjectInspector(&inspector);
    }
    EXPECT_EQ(inspector.CADCanvas(), nullptr);
    EXPECT_FALSE(inspector.OnRefreshRequest);
}

TEST(CADCanvasNotify, CommandLineGetsOneHelperWhileAttached)
{
    TCADCanvas canvas;
    TCADCommandLine commandLine;
    canvas.SetCommandLine(&commandLine);
    ASSERT_NE(canvas.CommandLineHelper, nullptr);
    // The user interface's helper, made through the maker it installs.
    const auto* helper = dynamic_cast<const TCADCommandLineHelper*>(canvas.CommandLineHelper.get());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->CommandLine(), &commandLine);
    EXPECT_EQ(helper->Canvas(), &canvas);
    EXPECT_EQ(commandLine.Canvas, &canvas);

    canvas.SetCommandLine(&commandLine);
    EXPECT_EQ(canvas.CommandLineHelper.get(), helper) << "the same command line keeps its helper";

    TCADCommandLine other;
    commandLine.EventOwner = &canvas;
    commandLine.OnInputChanged = [] {};
    canvas.SetCommandLine(&other);
    EXPECT_EQ(commandLine.Canvas, nullptr);
    EXPECT_FALSE(commandLine.OnInputChanged) << "the canvas's bindings go with it";
    const auto* otherHelper = dynamic_cast<const TCADCommandLineHelper*>(canvas.CommandLineHelper.get());
    ASSERT_NE(otherHelper, nullptr);
    EXPECT_EQ(otherHelper->CommandLine(), &other);

    canvas.SetCommandLine(nullptr);
    EXPECT_EQ(canvas.CommandLineHelper, nullptr);
    EXPECT_EQ(other.Canvas, nullptr);
}

TEST(CADCanvasNotify, CommandLineFreedFirstFreesTheHelperAtOnce)
{
    TCADCanvas canvas;
    auto commandLine = std::make_unique<TCADCommandLine>();
    canvas.SetCommandLine(commandLine.get());
    commandLine.reset();
    EXPECT_EQ(canvas.CommandLine(), nullptr);
    EXPECT_EQ(canvas.CommandLineHelper, nullptr);
}

TEST(CADCanvasNotify, CanvasFreedFirstClearsTheCommandLinesReference)
{
    TCADCommandLine commandLine;
    {
        TCADCanvas canvas;
        canvas.SetCommandLine(&commandLine);
        commandLine.EventOwner = &canvas;
        commandLine.OnKeyPress = [](char32_t&) {};
    }
    EXPECT_EQ(commandLine.Canvas, nullptr);
    EXPECT_FALSE(commandLine.OnKeyPress);
}

TEST(CADCanvasNotify, QuickPropertiesToggleRemembersTheMode)
{
    TCADCanvas canvas;
    const TDraftingSettings saved = canvas.DrawingVars->GetDraftingSettings();
    std::vector<TMessage> messages;
    canvas.OnMessage = [&](TCADCanvas&, const std::string& text, TGraphicsColor color, bool prompt) {
        messages.push_back(TMessage{text, color, prompt});
    };
    TDraftingSettings settings = saved;
    settings.qpMode = 2;
    canvas.DrawingVars->SetDraftingSettings(settings);

    canvas.ToggleQuickProperties();
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().qpMode, -2);
    canvas.ToggleQuickProperties();
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().qpMode, 2);
    EXPECT_EQ(messages, (std::vector<TMessage>{{"<Quick Properties off>", 0x808080, false},
                                                {"<Quick Properties on>", 0x00FF00, false}}));

    settings.qpMode = 0;
    canvas.DrawingVars->SetDraftingSettings(settings);
    canvas.ToggleQuickProperties();
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().qpMode, 1);
    canvas.DrawingVars->SetDraftingSettings(saved); // a process-wide preference
}

// Turns quick properties on (a process-wide preference) and selects one
// object; returns the settings to put back.
TDraftingSettings SelectWithQuickProperties(TCADCanvas& canvas)
{
    const TDraftingSettings saved = canvas.DrawingVars->GetDraftingSettings();
    TDraftingSettings settings = saved;
    settings.qpMode = 1;
    canvas.DrawingVars->SetDraftingSettings(settings);
    canvas.Selection->Add(canvas.AddObject(std::make_unique<TTestEntity>()));
    return saved;
}

TEST(CADCanvasNotify, QuickPropertiesStayHiddenForAWindowThatNeverShowed)
{
    TCADCanvas canvas;
    const TDraftingSettings saved = SelectWithQuickProperties(canvas);
    canvas.UpdateQuickProperties();
    EXPECT_FALSE(TQuickPropsForm::IsShown());
    canvas.DrawingVars->SetDraftingSettings(saved);
}

TEST(CADCanvasNotify, QuickPropertiesShowTheSelectionInThePaletteAndHideWithoutOne)
{
    TCADCanvas canvas;
    canvas.winId(); // a native window, as a shown canvas has
    const TDraftingSettings saved = SelectWithQuickProperties(canvas);
    canvas.UpdateQuickProperties();
    EXPECT_TRUE(TQuickPropsForm::IsShown());
    EXPECT_EQ(TQuickPropsForm::Instance().Grid()->rowCount(), 3) << "the common rows of the one object";
    canvas.Selection->Clear();
    canvas.UpdateQuickProperties();
    EXPECT_FALSE(TQuickPropsForm::IsShown());
    canvas.DrawingVars->SetDraftingSettings(saved);
}

} // namespace
} // namespace ordax
