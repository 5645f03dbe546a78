#include "canvas/UCADCanvas.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawingHost.h"
#include "entities/basic/UCADLine.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

// Entities see their canvas only as the drawing host declared below them;
// these check that the host they reach is their own canvas, with the
// canvas's answers.

TEST(CADCanvasDrawingHost, ObjectOfACanvasReachesThatCanvas)
{
    TCADCanvas canvas;
    TCADLine line(&canvas, {0, 0, 0}, {1, 0, 0});
    TDrawingHost* host = line.GetHost();
    ASSERT_EQ(host, static_cast<TDrawingHost*>(&canvas));
    EXPECT_EQ(host->MasterHost(), nullptr);
    EXPECT_EQ(host->OwnDrawingVars(), canvas.DrawingVars.get());
    EXPECT_EQ(host->EffectiveDrawingVars(), canvas.DrawingVars.get());
    EXPECT_EQ(host->GetSurveyDatabase(), canvas.SurveyDatabase.get());
}

TEST(CADCanvasDrawingHost, ObjectWithoutCanvasHasNoHost)
{
    TCADLine line(nullptr, {0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(line.GetHost(), nullptr);
}

TEST(CADCanvasDrawingHost, LayoutHostSharesTheModelDrawingVariables)
{
    TCADCanvas model;
    TCADCanvas layout;
    layout.SetMasterCanvas(&model);
    TCADLine line(&layout, {0, 0, 0}, {1, 0, 0});
    const TDrawingHost* host = line.GetHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->MasterHost(), static_cast<TDrawingHost*>(&model));
    EXPECT_EQ(host->OwnDrawingVars(), layout.DrawingVars.get());
    EXPECT_EQ(host->EffectiveDrawingVars(), model.DrawingVars.get());
}

} // namespace
} // namespace ordax
