// The double click on a shown canvas opens the editor of the object under
// the cursor: multi-line text in place, or through the host's dialog.

#include "support/CanvasToolTesting.h"

#include "entities/basic/UCADMText.h"

#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

class CanvasDoubleClickGL : public test::CanvasToolTest {
protected:
    TCADMText* AddText()
    {
        auto made = std::make_unique<TCADMText>(Canvas.get(), TPoint3D{5, 20, 0}, "Kerb line");
        made->textHeight = 2.5;
        made->RecalcBounds();
        return static_cast<TCADMText*>(Canvas->AddObject(std::move(made)));
    }
    void DoubleClickAt(const TPoint3D& world)
    {
        const QPoint at = Pixel(world);
        HoverTo(at);
        Click(at);
        Click(at);
    }
};

TEST_F(CanvasDoubleClickGL, MTextOpensInPlace)
{
    TCADMText* text = AddText();
    DoubleClickAt({6, 19, 0});
    ASSERT_TRUE(Canvas->IsEditingMText());
    EXPECT_EQ(Canvas->MTextEditObject, text);
}

TEST_F(CanvasDoubleClickGL, MTextGoesToTheDialogWhenAsked)
{
    TCADMText* text = AddText();
    Canvas->MTextEditInDialog = true;
    TCADMText* seen = nullptr;
    Canvas->OnEditMText = [&seen](TCADCanvas& canvas) { seen = canvas.EditingMText; };
    DoubleClickAt({6, 19, 0});
    EXPECT_EQ(seen, text);
    EXPECT_EQ(Canvas->EditingMText, nullptr) << "told only for the event";
    EXPECT_FALSE(Canvas->IsEditingMText());

    // Without a dialog handler nothing opens.
    Canvas->OnEditMText = nullptr;
    DoubleClickAt({6, 19, 0});
    EXPECT_FALSE(Canvas->IsEditingMText());
}

} // namespace
} // namespace ordax
