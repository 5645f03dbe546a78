// The shaded camera view of a shown canvas, read back from its frame
// buffer: lit meshes in their colour, the cut of an active section plane,
// hidden objects left out, an object whose mesh fails left out alone, and the
// wireframe style's 2D path.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "core/model/UCADBlock.h"
#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UUCSGizmo.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADInsert.h"
#include "entities/solids/UCADSectionPlane.h"
#include "support/BareCanvasTesting.h"
#include "support/FramePixels.h"
#include "support/GLTestDisplay.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace ordax {
namespace {

constexpr TColor Red = 0x0000FF;

bool IsLitRed(QRgb pixel) { return qRed(pixel) >= 120 && qGreen(pixel) < 40 && qBlue(pixel) < 40; }

class CanvasShaded3DGL : public test::OpenGLTest {
protected:
    std::unique_ptr<TCADCanvas> Canvas;
    TDrawObject* Face = nullptr;

    void SetUp() override
    {
        test::OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Canvas = test::MakeBareCanvas(200, 200);
        // A red square of side 20 about the origin, seen from straight above.
        auto face = std::make_unique<TCADFace>(nullptr, Point3D(-10, -10, 0), Point3D(10, -10, 0),
                                               Point3D(10, 10, 0), Point3D(-10, 10, 0));
        face->color = Red;
        Face = Canvas->AddObject(std::move(face));
        Canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Canvas.get()));
        Canvas->Enter3DView();
        Canvas->Camera.Azimuth = 0.0;
        Canvas->Camera.Elevation = 90.0;
        UpdateCameraMatrix(Canvas->Camera);
        Canvas->VisualStyle = vsFlat;
    }

    TPoint Screen(const TPoint3D& p) const { return Canvas->WorldToScreen(p); }
    QRgb PixelAt(const QImage& frame, const TPoint3D& p) const
    {
        const TPoint at = Screen(p);
        return frame.pixel(at.X, at.Y);
    }
};

TEST_F(CanvasShaded3DGL, AFaceIsDrawnLitInItsColour)
{
    const QImage frame = Canvas->grabFramebuffer();
    ASSERT_TRUE(Canvas->GL3Ready);
    for (const TPoint3D p : {Point3D(0, 0, 0), Point3D(-6, -6, 0), Point3D(6, 6, 0)})
        EXPECT_TRUE(IsLitRed(PixelAt(frame, p))) << std::hex << PixelAt(frame, p);
    // The face faces the light: lit, though not at full strength.
    const QRgb centre = PixelAt(frame, ZeroPoint);
    EXPECT_LT(qRed(centre), 255);
    // The view is fitted to the face; beyond its corner the background stays.
    const TPoint corner = Screen(Point3D(-10, 10, 0));
    ASSERT_GT(corner.X, 1);
    ASSERT_GT(corner.Y, 1);
    EXPECT_FALSE(IsLitRed(frame.pixel(corner.X - 2, corner.Y - 2)));
}

TEST_F(CanvasShaded3DGL, EnteringThe3DViewStartsTheRendererOnTheWidgetsContext)
{
    EXPECT_TRUE(Canvas->GL3Ready);
    EXPECT_EQ(Canvas->GetRenderer3DError(), "");
    Canvas->EnsureRenderer3D(); // once ready, nothing happens
    EXPECT_TRUE(Canvas->GL3Ready);
}

TEST_F(CanvasShaded3DGL, AnActiveSectionPlaneCutsAwayItsBackSide)
{
    const int32_t fullArea = test::CountPixels(Canvas->grabFramebuffer(), QRect(0, 0, 200, 200), IsLitRed);
    ASSERT_GT(fullArea, 400);
    // Keeps x >= 0 only.
    auto* plane = static_cast<TCADSectionPlane*>(
        Canvas->AddObject(std::make_unique<TCADSectionPlane>(nullptr, ZeroPoint, Point3D(1, 0, 0), "Cut")));
    QImage frame = Canvas->grabFramebuffer();
    EXPECT_TRUE(IsLitRed(PixelAt(frame, Point3D(6, 3, 0))));
    EXPECT_FALSE(IsLitRed(PixelAt(frame, Point3D(-6, 3, 0))));
    const int32_t cutArea = test::CountPixels(frame, QRect(0, 0, 200, 200), IsLitRed);
    EXPECT_NEAR(cutArea, fullArea / 2, fullArea / 10);

    // An inactive plane cuts nothing.
    plane->Active = false;
    Canvas->InvalidateView();
    frame = Canvas->grabFramebuffer();
    EXPECT_TRUE(IsLitRed(PixelAt(frame, Point3D(-6, 3, 0))));
}

TEST_F(CanvasShaded3DGL, AFifthActivePlaneIsIgnored)
{
    // Four planes that keep everything, then one that would cut it all away.
    for (int32_t i = 0; i < 4; ++i)
        Canvas->AddObject(std::make_unique<TCADSectionPlane>(nullptr, Point3D(0, 0, -100), Point3D(0, 0, 1), ""));
    Canvas->AddObject(std::make_unique<TCADSectionPlane>(nullptr, Point3D(50, 0, 0), Point3D(1, 0, 0), ""));
    const QImage frame = Canvas->grabFramebuffer();
    EXPECT_TRUE(IsLitRed(PixelAt(frame, Point3D(-6, 3, 0))));
    EXPECT_EQ(Canvas->GL3DRenderContext->SectionPlaneCount, 4);
}

TEST_F(CanvasShaded3DGL, ATargetAtTheOriginPivotsAboutTheVisibleObjects)
{
    Face->Move(Point3D(110, 110, 0));
    Canvas->Camera.Target = ZeroPoint;
    UpdateCameraMatrix(Canvas->Camera);
    Canvas->grabFramebuffer();
    EXPECT_TRUE(Canvas->GL3DRenderContext->OriginActive);
    EXPECT_NEAR(Canvas->GL3DRenderContext->Origin.x, 110.0, 1e-9);
    EXPECT_NEAR(Canvas->GL3DRenderContext->Origin.y, 110.0, 1e-9);
}

TEST_F(CanvasShaded3DGL, AReferenceToABlockThatContainsItselfLeavesTheOthersDrawn)
{
    // The reference refuses its mesh and edges; the frame goes on without it
    // to a red square drawn after it.
    Face->Hidden = true;
    auto block = std::make_unique<TCADBlock>("Loop", ZeroPoint);
    block->AddObject(std::make_unique<TCADFace>(Canvas.get(), Point3D(-1, -1, 0), Point3D(1, -1, 0),
                                                Point3D(0, 1, 0)));
    block->AddObject(std::make_unique<TCADInsert>(Canvas.get(), ZeroPoint, "Loop"));
    Canvas->BlockList->Add(std::move(block));
    Canvas->AddObject(std::make_unique<TCADInsert>(Canvas.get(), ZeroPoint, "Loop"));
    auto square = std::make_unique<TCADFace>(nullptr, Point3D(-10, -10, 0), Point3D(10, -10, 0), Point3D(10, 10, 0),
                                             Point3D(-10, 10, 0));
    square->color = Red;
    Canvas->AddObject(std::move(square));
    const QImage frame = Canvas->grabFramebuffer();
    for (const TPoint3D p : {Point3D(-6, -6, 0), Point3D(6, 6, 0)})
        EXPECT_TRUE(IsLitRed(PixelAt(frame, p))) << std::hex << PixelAt(frame, p);
}

TEST_F(CanvasShaded3DGL, HiddenObjectsAndTheWireframeStyleLeaveTheInsideEmpty)
{
    Face->Hidden = true;
    Canvas->InvalidateView();
    QImage frame = Canvas->grabFramebuffer();
    EXPECT_EQ(test::CountPixels(frame, QRect(0, 0, 200, 200), IsLitRed), 0);

    // The wireframe style takes the 2D path: the face shows its edges only.
    Face->Hidden = false;
    Canvas->VisualStyle = 0;
    Canvas->InvalidateView();
    frame = Canvas->grabFramebuffer();
    EXPECT_FALSE(IsLitRed(PixelAt(frame, ZeroPoint)));
    const TPoint corner = Screen(Point3D(-10, -10, 0));
    const TPoint opposite = Screen(Point3D(10, 10, 0));
    const QRect box(std::min(corner.X, opposite.X) - 2, std::min(corner.Y, opposite.Y) - 2,
                    std::abs(opposite.X - corner.X) + 5, std::abs(opposite.Y - corner.Y) + 5);
    EXPECT_GT(test::CountPixels(frame, box, [](QRgb p) { return qRed(p) >= 100 && qGreen(p) < 60; }), 40);
}

} // namespace
} // namespace ordax
