#pragma once

// A model canvas with one A4 landscape layout whose paper canvas the tests
// show at 400 x 300 pixels, the whole sheet in view with a margin about it.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/paper/UCADLayout.h"

#include <QTest>

#include <memory>

namespace ordax::test {

struct TA4LayoutCanvases {
    // The paper canvas goes first: it refers to the model canvas.
    std::unique_ptr<TCADCanvas> Model = std::make_unique<TCADCanvas>();
    std::unique_ptr<TCADCanvas> Paper = std::make_unique<TCADCanvas>();

    TA4LayoutCanvases()
    {
        Paper->SetMasterCanvas(Model.get());
        auto layout = std::make_unique<TCADLayout>(Model.get(), "Layout1");
        layout->SetPaperSize(psA4, loLandscape);
        layout->PaperCanvas = Paper.get();
        Model->Layouts.push_back(std::move(layout));
    }

    // False when the window never appeared.
    bool ShowPaper()
    {
        Paper->resize(400, 300);
        Paper->show();
        if (!QTest::qWaitForWindowExposed(Paper.get()))
            return false;
        Paper->SetRulerVisible(false);
        Paper->View.Left = -50.0;
        Paper->View.Right = 350.0;
        Paper->View.Bottom = -45.0;
        Paper->View.Top = 255.0;
        Paper->FitViewToClient();
        return true;
    }
};

} // namespace ordax::test
