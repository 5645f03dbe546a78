// Selecting with the mouse on a shown canvas, and the highlight of the
// object the selection cycling list points at, read back from the frame.

#include "support/CanvasInputTesting.h"
#include "support/ConcreteEntity.h"
#include "support/FramePixels.h"

#include "civil/corridors/UAECC_CORRIDOR.h"
#include "entities/basic/UCADPolyline.h"

#include <QImage>
#include <gtest/gtest.h>

namespace ordax {
namespace {

// The highlight's 0xFFB040 (red 64, green 176, blue 255).
bool IsHighlight(QRgb p)
{
    return qRed(p) > 40 && qRed(p) < 90 && qGreen(p) > 150 && qGreen(p) < 200 && qBlue(p) > 230;
}

class CanvasSelectionOpsGL : public test::CanvasInputTest {};

TEST_F(CanvasSelectionOpsGL, ClicksSelectAndShiftClicksToggleUnderPickAddTwo)
{
    TCADLine* line = AddLine({10, 10, 0}, {30, 10, 0});
    Canvas->SetPickAdd(2);
    Click(TPoint3D{15, 10, 0});
    EXPECT_TRUE(IsSelected(line));
    Click(TPoint3D{20, 25, 0}); // empty space keeps the selection
    EXPECT_TRUE(IsSelected(line));
    Click(TPoint3D{15, 10, 0}, Qt::ShiftModifier);
    EXPECT_FALSE(IsSelected(line));
}

TEST_F(CanvasSelectionOpsGL, TheCyclingListsObjectIsHighlightedAndACorridorThroughItsParts)
{
    TDrawObject* corridor = Canvas->AddObject(std::make_unique<test::TConcrete<TAECC_CORRIDOR>>(Canvas.get()));
    auto polyline = std::make_unique<TCADPolyline>(Canvas.get());
    polyline->AddPoint({10, 10, 0}); // pixel row 200, x 100..300
    polyline->AddPoint({30, 10, 0});
    TDrawObject* part = Canvas->AddObject(std::move(polyline));
    part->provider = "CORRIDOR_PART";
    part->providerArgs = corridor->handle;
    Canvas->MouseInside = false;
    QImage frame = Canvas->grabFramebuffer();
    EXPECT_EQ(test::CountPixels(frame, QRect(110, 199, 180, 2), IsHighlight), 0);
    Canvas->ForcedHighlight = corridor;
    frame = Canvas->grabFramebuffer();
    EXPECT_GE(test::CountPixels(frame, QRect(110, 199, 180, 2), IsHighlight), 300);
    Canvas->ForcedHighlight = nullptr;
    frame = Canvas->grabFramebuffer();
    EXPECT_EQ(test::CountPixels(frame, QRect(110, 199, 180, 2), IsHighlight), 0);
}

} // namespace
} // namespace ordax
