// Text labels of the shaded camera view, read back from a shown canvas's
// frame buffer: where a label lands, that it turns with the camera, that a
// mesh in front hides it, when its picture is made again, how big the
// picture is, and that freeing the groups lets go of pictures and textures.

#include "canvas/UCADCanvas.h"

#include "core/model/UUndo.h"
#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UUCSGizmo.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"
#include "support/BareCanvasTesting.h"
#include "support/FramePixels.h"
#include "support/GLTestDisplay.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace ordax {
namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr int32_t FrameSize = 200;

bool IsRed(QRgb pixel) { return qRed(pixel) >= 120 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

// The pixels that pass a test: how many and the box about them.
struct TInk {
    int32_t Count = 0;
    QRect Box;
};

TInk InkOf(const QImage& frame, bool (*test)(QRgb))
{
    TInk ink;
    for (int32_t y = 0; y < frame.height(); ++y)
        for (int32_t x = 0; x < frame.width(); ++x)
            if (test(frame.pixel(x, y))) {
                ++ink.Count;
                ink.Box = ink.Box.united(QRect(x, y, 1, 1));
            }
    return ink;
}

class CanvasBillboardsGL : public test::OpenGLTest {
protected:
    std::unique_ptr<TCADCanvas> Canvas;
    TCADText* Text = nullptr;

    void SetUp() override
    {
        test::OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Canvas = test::MakeBareCanvas(FrameSize, FrameSize);
        // Red capitals 2 units high from the origin, with room about them.
        auto text = std::make_unique<TCADText>(nullptr, ZeroPoint, "HHHH");
        text->fontName = "DejaVu Sans";
        text->height = 2.0;
        text->color = Red;
        Text = static_cast<TCADText*>(Canvas->AddObject(std::move(text)));
        // Two small markers that widen the fitted view about the text.
        for (const TPoint3D& corner : {Point3D(-12, -12, 0), Point3D(12, 12, 0)}) {
            auto marker = std::make_unique<TCADText>(nullptr, corner, ".");
            marker->height = 0.5;
            Canvas->AddObject(std::move(marker));
        }
        Canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Canvas.get()));
        Canvas->Enter3DView();
        SetView(0.0, 90.0);
        Canvas->VisualStyle = vsFlat;
    }

    void SetView(double azimuth, double elevation)
    {
        Canvas->Camera.Azimuth = azimuth;
        Canvas->Camera.Elevation = elevation;
        UpdateCameraMatrix(Canvas->Camera);
        Canvas->InvalidateView();
    }

    QImage Frame() { return Canvas->grabFramebuffer(); }

    const TBillboardGroup* GroupOf(const TDrawObject* object) const
    {
        const auto found = std::find_if(Canvas->BillboardGroups.begin(), Canvas->BillboardGroups.end(),
                                        [object](const TBillboardGroup& group) { return group.Source == object; });
        return found == Canvas->BillboardGroups.end() ? nullptr : &*found;
    }

    // The screen box of the text's outline laid out by `place` from plan
    // offsets about the anchor.
    template <typename Place>
    QRect ScreenBox(Place place) const
    {
        TPoint3DArray outline;
        Text->GetOutlinePoints(outline);
        const TPoint3D anchor = Text->Points[0];
        QRect box;
        for (const TPoint3D& p : outline) {
            const TPoint at = Canvas->WorldToScreen(place(p.x - anchor.x, p.y - anchor.y));
            box = box.united(QRect(at.X, at.Y, 1, 1));
        }
        return box;
    }
};

TEST_F(CanvasBillboardsGL, TextShowsInItsColourWhereItLiesInPlan)
{
    const QImage frame = Frame();
    ASSERT_TRUE(Canvas->GL3Ready);
    ASSERT_NE(GroupOf(Text), nullptr);
    const QRect box = ScreenBox([](double dx, double dy) { return Point3D(dx, dy, 0); });
    ASSERT_GT(box.width(), 20) << "the fitted view shows the text too small";
    const TInk ink = InkOf(frame, IsRed);
    EXPECT_GT(ink.Count, 50);
    // All the red lies in the text's box, and fills it from end to end.
    EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(ink.Box)) << ink.Box.x() << "," << ink.Box.y() << " "
                                                              << ink.Box.width() << "x" << ink.Box.height();
    EXPECT_GT(ink.Box.width(), box.width() * 3 / 4);
    EXPECT_GT(ink.Box.height(), box.height() / 2);
}

TEST_F(CanvasBillboardsGL, EveryShadedStyleShowsTheLabelAndAHiddenTextHasNone)
{
    for (const int32_t style : {vsHiddenLine, vsFlat, vsGouraud, vsShadedWithEdges, vsXRay, vsRealistic}) {
        SCOPED_TRACE(TGL3DRC::VisualStyleName(style));
        Canvas->VisualStyle = style;
        Canvas->InvalidateView();
        EXPECT_GT(InkOf(Frame(), IsRed).Count, 50);
    }
    Text->Hidden = true;
    Canvas->InvalidateView();
    EXPECT_EQ(InkOf(Frame(), IsRed).Count, 0);
    EXPECT_EQ(GroupOf(Text), nullptr);
}

TEST_F(CanvasBillboardsGL, TheLabelFacesTheCameraWhenTheViewOrbits)
{
    const TInk plan = InkOf(Frame(), IsRed);
    ASSERT_GT(plan.Count, 50);
    // Looking level along +y: text lying in the XY plane would be a line, the
    // label stands up in the XZ plane, its baseline through the anchor.
    SetView(0.0, 0.0);
    const QImage side = Frame();
    const TInk ink = InkOf(side, IsRed);
    EXPECT_GT(ink.Count, plan.Count / 2);
    EXPECT_GT(ink.Box.width(), ink.Box.height()) << "the label is not upright";
    const QRect standing = ScreenBox([](double dx, double dy) { return Point3D(dx, 0, dy); });
    EXPECT_TRUE(standing.adjusted(-3, -3, 3, 3).contains(ink.Box));

    // A quarter turn about Z: the label still reads left to right.
    SetView(90.0, 30.0);
    const TInk turned = InkOf(Frame(), IsRed);
    EXPECT_GT(turned.Count, plan.Count / 2);
    EXPECT_GT(turned.Box.width(), turned.Box.height());
}

TEST_F(CanvasBillboardsGL, AMeshInFrontHidesTheLabelAndOneBehindDoesNot)
{
    auto* face = static_cast<TCADFace*>(Canvas->AddObject(std::make_unique<TCADFace>(
        nullptr, Point3D(-6, -6, -1), Point3D(16, -6, -1), Point3D(16, 6, -1), Point3D(-6, 6, -1))));
    face->color = Green;
    Canvas->InvalidateView();
    EXPECT_GT(InkOf(Frame(), IsRed).Count, 50) << "a face below the text hides it";

    face->Move(Point3D(0, 0, 2));
    Canvas->InvalidateView();
    EXPECT_EQ(InkOf(Frame(), IsRed).Count, 0) << "a face above the text lets it through";
}

TEST_F(CanvasBillboardsGL, APictureIsMadeAgainOnlyWhenItsObjectChanged)
{
    Frame();
    const TBillboardGroup* group = GroupOf(Text);
    ASSERT_NE(group, nullptr);
    const TBillboardImage* first = group->Object.get();

    Canvas->InvalidateView();
    Frame();
    group = GroupOf(Text);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Object.get(), first) << "an unchanged text drew its picture again";

    struct Change {
        const char* Name;
        void (*Apply)(TCADText&);
    };
    const Change changes[] = {
        {"moved", [](TCADText& text) { text.Move(Point3D(3, 1, 0)); }},
        {"new text", [](TCADText& text) { text.SetText("HH"); }},
        {"new colour", [](TCADText& text) { text.color = Green; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        const TBillboardImage* before = GroupOf(Text)->Object.get();
        change.Apply(*Text);
        Canvas->InvalidateView();
        Frame();
        group = GroupOf(Text);
        ASSERT_NE(group, nullptr);
        EXPECT_NE(group->Object.get(), before);
    }
    EXPECT_DOUBLE_EQ(GroupOf(Text)->Anchor.x, 3.0);
    EXPECT_DOUBLE_EQ(GroupOf(Text)->Anchor.y, 1.0);
}

TEST_F(CanvasBillboardsGL, MultiLineTextShowsAndKeepsItsPicture)
{
    Text->Hidden = true;
    auto mtext = std::make_unique<TCADMText>(nullptr, Point3D(0, 4, 0), "HHH\\PHHH");
    mtext->fontName = "DejaVu Sans";
    mtext->textHeight = 2.0;
    mtext->width = 20.0;
    mtext->color = Red;
    TDrawObject* added = Canvas->AddObject(std::move(mtext));
    const TInk ink = InkOf(Frame(), IsRed);
    EXPECT_GT(ink.Count, 50);
    // Two lines: taller than one line of capitals, below the insertion point.
    const TPoint top = Canvas->WorldToScreen(Point3D(0, 4, 0));
    const TPoint oneLine = Canvas->WorldToScreen(Point3D(0, 2, 0));
    EXPECT_GT(ink.Box.height(), (oneLine.Y - top.Y) * 3 / 2);
    EXPECT_GE(ink.Box.top(), top.Y - 2);

    ASSERT_NE(GroupOf(added), nullptr);
    const TBillboardImage* first = GroupOf(added)->Object.get();
    Canvas->InvalidateView();
    Frame();
    ASSERT_NE(GroupOf(added), nullptr);
    EXPECT_EQ(GroupOf(added)->Object.get(), first);
}

TEST_F(CanvasBillboardsGL, ALabelOutOfTheFrameKeepsNoPicture)
{
    auto far = std::make_unique<TCADText>(nullptr, Point3D(500, 0, 0), "HH");
    far->height = 2.0;
    TDrawObject* away = Canvas->AddObject(std::move(far));
    Frame();
    EXPECT_NE(GroupOf(Text), nullptr);
    EXPECT_EQ(GroupOf(away), nullptr);

    // The view moved onto it: it has one, the text left behind has none.
    Canvas->Camera.Target = Point3D(501, 1, 0);
    UpdateCameraMatrix(Canvas->Camera);
    Canvas->InvalidateView();
    Frame();
    EXPECT_NE(GroupOf(away), nullptr);
    EXPECT_EQ(GroupOf(Text), nullptr);
}

TEST_F(CanvasBillboardsGL, PictureSidesStayWithinTheirLimits)
{
    Text->height = 1e-4;
    Text->RecalcBounds();
    auto* huge = static_cast<TCADText*>(Canvas->AddObject(std::make_unique<TCADText>(nullptr, ZeroPoint, "HH")));
    huge->height = 500.0;
    huge->RecalcBounds();
    Frame();
    const TBillboardGroup* tiny = GroupOf(Text);
    const TBillboardGroup* big = GroupOf(huge);
    ASSERT_NE(tiny, nullptr);
    ASSERT_NE(big, nullptr);
    const QImage& small = *tiny->Object->Picture;
    const QImage& large = *big->Object->Picture;
    EXPECT_EQ(std::max(small.width(), small.height()), BillboardMinPixels);
    EXPECT_EQ(std::min(small.width(), small.height()), BillboardMinPixels);
    EXPECT_EQ(std::max(large.width(), large.height()), BillboardMaxPixels);
    EXPECT_GE(std::min(large.width(), large.height()), BillboardMinPixels);
}

TEST_F(CanvasBillboardsGL, PicturesStayWithinTheirMemoryBudget)
{
    Frame();
    ASSERT_EQ(Canvas->BillboardGroups.size(), 3u);
    int64_t used = 0;
    for (const TBillboardGroup& group : Canvas->BillboardGroups)
        used += int64_t(group.Object->Picture->width()) * group.Object->Picture->height();
    // Room for all but the last label: it shows no picture, the others stay.
    const int64_t last = int64_t(Canvas->BillboardGroups.back().Object->Picture->width()) *
                         Canvas->BillboardGroups.back().Object->Picture->height();
    const TDrawObject* dropped = Canvas->BillboardGroups.back().Source;
    Canvas->BillboardBudgetPixels = used - last;
    Canvas->InvalidateView();
    Frame();
    EXPECT_EQ(Canvas->BillboardGroups.size(), 2u);
    EXPECT_EQ(GroupOf(dropped), nullptr);
    EXPECT_NE(GroupOf(Text), nullptr);
}

TEST_F(CanvasBillboardsGL, FreeingTheGroupsLetsGoOfPicturesAndTextures)
{
    Frame();
    ASSERT_EQ(Canvas->BillboardGroups.size(), 3u);
    const QImage* picture = GroupOf(Text)->Object->Picture.get();
    EXPECT_EQ(Canvas->GL3DRenderContext->TextureCache.count(picture), 1u);

    Canvas->FreeBillboardGroups();
    EXPECT_TRUE(Canvas->BillboardGroups.empty());
    EXPECT_EQ(Canvas->GL3DRenderContext->TextureCache.count(picture), 0u);

    // The next frame collects them again; removing an object drops its own.
    Canvas->InvalidateView();
    Frame();
    ASSERT_EQ(Canvas->BillboardGroups.size(), 3u);
    const QImage* marker = Canvas->BillboardGroups.back().Object->Picture.get();
    Canvas->UndoManager->Undo(); // the third add: the second marker
    EXPECT_EQ(Canvas->BillboardGroups.size(), 2u);
    EXPECT_EQ(Canvas->GL3DRenderContext->TextureCache.count(marker), 0u);
}

} // namespace
} // namespace ordax
