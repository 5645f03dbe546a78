// Labels of the shaded camera view: the visible text objects drawn once
// into pictures through the 2D render context, then laid by the 3D renderer
// on quads that face the camera about each object's insertion point.

#include "canvas/UCADCanvasBillboards.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDebugLog.h"
#include "core/model/ULayers.h"
#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UGraphics.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"
#include "platform/opengl/GLFunctions.h"
#include "platform/ClassName.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <span>
#include <typeinfo>
#include <unordered_map>

namespace ordax {

TBillboardImage::TBillboardImage(int32_t width, int32_t height)
    : Picture(std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied))
{
    Picture->fill(Qt::transparent);
}

TBillboardImage::~TBillboardImage() = default;

void BillboardPictureSize(double extentX, double extentY, int32_t& width, int32_t& height,
                          double& pixelsPerUnit)
{
    const double longer = std::max(extentX, extentY);
    pixelsPerUnit = BillboardPixelsPerUnit;
    if (longer > 0.0 && longer * pixelsPerUnit > BillboardMaxPixels)
        pixelsPerUnit = BillboardMaxPixels / longer;
    else if (longer > 0.0 && longer * pixelsPerUnit < BillboardMinPixels)
        pixelsPerUnit = BillboardMinPixels / longer;
    // A side that the scale puts a hair over a whole pixel is that pixel.
    constexpr double PixelSlack = 1e-6;
    const auto side = [pixelsPerUnit](double extent) {
        const double pixels = std::ceil(std::max(0.0, extent) * pixelsPerUnit - PixelSlack);
        return static_cast<int32_t>(std::clamp(pixels, double(BillboardMinPixels), double(BillboardMaxPixels)));
    };
    width = side(extentX);
    height = side(extentY);
}

namespace {

// Whether the object shows as a label, and the text its picture shows.
bool ShowsAsLabel(const TDrawObject& object, std::string& content)
{
    if (const auto* text = dynamic_cast<const TCADText*>(&object)) {
        content = text->GetWidthKey();
        return true;
    }
    if (const auto* mtext = dynamic_cast<const TCADMText*>(&object)) {
        content = mtext->content;
        return true;
    }
    return false;
}

bool TakesPart(const TDrawObject& object)
{
    return !object.Hidden && !object.Points.empty() &&
           (object.GetLayer() == nullptr || object.GetLayer()->IsDrawable());
}

bool SameBox(const TBoundingBox& a, const TBoundingBox& b)
{
    return a.Min.x == b.Min.x && a.Min.y == b.Min.y && a.Min.z == b.Min.z && a.Max.x == b.Max.x &&
           a.Max.y == b.Max.y && a.Max.z == b.Max.z;
}

// Whether the label can show in the frame of the view-projection's planes.
// It turns about its anchor with the camera, so the test takes the box about
// the sphere it sweeps.
bool InFrame(const TDrawObject& object, std::span<const TPlane> frustum)
{
    const TPoint3D& anchor = object.Points[0];
    const TBoundingBox& box = object.Bounds;
    const double reachX = std::max(std::fabs(box.Min.x - anchor.x), std::fabs(box.Max.x - anchor.x));
    const double reachY = std::max(std::fabs(box.Min.y - anchor.y), std::fabs(box.Max.y - anchor.y));
    const double reach = std::hypot(reachX, reachY);
    const TPoint3D corner{reach, reach, reach};
    return BoxInFrustum(frustum, TBoundingBox{SubPoints(anchor, corner), AddPoints(anchor, corner)});
}

bool Unchanged(const TBillboardGroup& group, const TDrawObject& object, const std::string& content)
{
    return group.Object && group.ChangeCount == object.ChangeCount && group.Revision == object.Revision &&
           group.Color == object.GetEffectiveColor() && SameBox(group.Bounds, object.Bounds) &&
           group.Content == content;
}

// The object's plan extent as it would draw now: its outline, which text
// measures as it draws, else its bounds.
TBoundingBox PlanExtent(const TDrawObject& object)
{
    TPoint3DArray outline;
    object.GetOutlinePoints(outline);
    if (outline.empty())
        return object.Bounds;
    TBoundingBox box;
    ResetBox(box);
    for (const TPoint3D& p : outline)
        ExpandBox(box, p);
    return box;
}

int64_t PicturePixels(const TBoundingBox& extent)
{
    int32_t width = 0;
    int32_t height = 0;
    double scale = 0.0;
    BillboardPictureSize(extent.Max.x - extent.Min.x, extent.Max.y - extent.Min.y, width, height, scale);
    return int64_t(width) * height;
}

// The object drawn in plan into a new picture that holds the extent, centred.
// `view` comes back with the world window the picture shows.
std::unique_ptr<TBillboardImage> DrawPicture(TDrawObject& object, const TBoundingBox& extent,
                                             TViewportParams& view)
{
    int32_t width = 0;
    int32_t height = 0;
    double scale = 0.0;
    BillboardPictureSize(extent.Max.x - extent.Min.x, extent.Max.y - extent.Min.y, width, height, scale);
    view.Use3DCamera = false;
    view.ViewTwist = 0.0;
    view.ScaleX = scale;
    view.ScaleY = scale;
    view.CenterX = (extent.Min.x + extent.Max.x) / 2.0;
    view.CenterY = (extent.Min.y + extent.Max.y) / 2.0;
    view.Left = view.CenterX - width / scale / 2.0;
    view.Right = view.CenterX + width / scale / 2.0;
    view.Bottom = view.CenterY - height / scale / 2.0;
    view.Top = view.CenterY + height / scale / 2.0;

    auto image = std::make_unique<TBillboardImage>(width, height);
    QPainter painter(image->Picture.get());
    TCanvas canvas(painter);
    TCanvasRC rc(canvas);
    rc.ViewScale = scale;
    // The label shows the object as it is, not its selection or highlight.
    rc.Pen().Color = object.GetEffectiveColor();
    rc.Pen().Width = object.GetPenWidth(rc);
    object.Draw(rc, view);
    painter.end();
    return image;
}

} // namespace

void TCADCanvas::CollectBillboardGroups()
{
    TBillboardGroupArray previous = std::move(BillboardGroups);
    BillboardGroups.clear();
    std::unordered_map<const TDrawObject*, size_t> previousIndex;
    for (size_t i = 0; i < previous.size(); ++i)
        previousIndex.emplace(previous[i].Source, i);

    TDrawObjectRefList ownList;
    const TDrawObjectRefList* objects = &VisibleObjects;
    if (!VisibleObjectsValid) {
        BuildVisibleList(ownList);
        objects = &ownList;
    }
    TViewportParams canvasView;
    GetViewParams(canvasView);
    // Labels out of the frame keep no picture. The far plane would leave out
    // nothing that the depth range keeps.
    std::array<TPlane, 6> frustum{};
    ExtractFrustumPlanes(GL3DRenderContext ? GL3DRenderContext->MVP : IdentityMatrix, frustum);
    const std::span<const TPlane> framePlanes(frustum.data(), 5);
    std::string content;
    int64_t pixelsUsed = 0;
    const auto pixelsOf = [](const TBillboardGroup& kept) {
        return int64_t(kept.Object->Picture->width()) * kept.Object->Picture->height();
    };
    for (TDrawObject* object : *objects) {
        if (!TakesPart(*object) || !InFrame(*object, framePlanes) || !ShowsAsLabel(*object, content))
            continue;
        TBillboardGroup group;
        const auto found = previousIndex.find(object);
        if (found != previousIndex.end())
            group = std::move(previous[found->second]);
        if (Unchanged(group, *object, content) && pixelsUsed + pixelsOf(group) <= BillboardBudgetPixels) {
            pixelsUsed += pixelsOf(group);
            BillboardGroups.push_back(std::move(group));
            continue;
        }
        TBoundingBox extent = PlanExtent(*object);
        if (IsBoxEmpty(extent) || pixelsUsed + PicturePixels(extent) > BillboardBudgetPixels) {
            ReleaseBillboardGroup(group);
            continue;
        }
        try {
            // Text measures itself as it draws: a first picture can find the
            // object wider than its outline said, and is drawn again.
            TViewportParams view = canvasView;
            std::unique_ptr<TBillboardImage> picture = DrawPicture(*object, extent, view);
            const TBoundingBox measured = PlanExtent(*object);
            if (!SameBox(measured, extent)) {
                extent = measured;
                view = canvasView;
                picture = DrawPicture(*object, extent, view);
            }
            ReleaseBillboardGroup(group);
            group.Source = object;
            group.Anchor = object->Points[0];
            group.Left = view.Left - group.Anchor.x;
            group.Right = view.Right - group.Anchor.x;
            group.Bottom = view.Bottom - group.Anchor.y;
            group.Top = view.Top - group.Anchor.y;
            group.ChangeCount = object->ChangeCount;
            group.Revision = object->Revision;
            group.Color = object->GetEffectiveColor();
            group.Bounds = object->Bounds;
            group.Content = content;
            group.Object = std::move(picture);
            pixelsUsed += pixelsOf(group);
            // A texture left in the cache under a freed picture's address
            // must not stand for this one.
            if (GL3DRenderContext)
                GL3DRenderContext->ForgetBitmapTexture(group.Object->Picture.get());
            BillboardGroups.push_back(std::move(group));
        } catch (const std::exception& error) {
            ReleaseBillboardGroup(group);
            DebugLogFmt("Draw", "entity draw failed %s: %s", ClassNameOf(typeid(*object)), error.what());
        }
    }
    // Groups whose objects left the view.
    for (TBillboardGroup& group : previous)
        ReleaseBillboardGroup(group);
}

void TCADCanvas::DrawBillboardGroup(const TBillboardGroup& group)
{
    if (!GL3DRenderContext || !group.Object)
        return;
    TGL3DRC& renderer = *GL3DRenderContext;
    // The view matrix's rows are the screen's right and up in the world.
    const auto& m = Camera.ViewMatrix.m;
    const TPoint3D right{m[0][0], m[0][1], m[0][2]};
    const TPoint3D up{m[1][0], m[1][1], m[1][2]};
    const auto corner = [&](double along, double above) {
        return AddPoints(group.Anchor, AddPoints(ScaleVector(right, along), ScaleVector(up, above)));
    };
    const TPoint3DArray corners{corner(group.Left, group.Bottom), corner(group.Right, group.Bottom),
                                corner(group.Right, group.Top), corner(group.Left, group.Top)};
    // Hidden behind the meshes, but the clear margins of one label must not
    // hide another.
    renderer.SetDepthMode(0);
    renderer.SetDepthWrite(false);
    // X-ray shells gather in the renderer's transparency targets, which the
    // end of the frame lays over the frame: a label goes into the frame
    // itself and shows through them.
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    const bool underXRay = gl != nullptr && renderer.VisualStyle == vsXRay && renderer.OIT.Valid;
    if (underXRay)
        gl->glBindFramebuffer(GL_FRAMEBUFFER, renderer.DefaultFramebuffer);
    renderer.DrawTexturedQuad(group.Object->Picture.get(), corners);
    if (underXRay)
        gl->glBindFramebuffer(GL_FRAMEBUFFER, renderer.OIT.Framebuffer);
}

void TCADCanvas::ReleaseBillboardGroup(TBillboardGroup& group)
{
    if (!group.Object)
        return;
    const QImage* picture = group.Object->Picture.get();
    if (GL3DRenderContext) {
        QOpenGLContext* own = context();
        const bool current = own != nullptr && QOpenGLContext::currentContext() == own;
        if (!current && own != nullptr && own->isValid() && isValid())
            makeCurrent();
        if (own != nullptr && QOpenGLContext::currentContext() == own)
            GL3DRenderContext->ForgetBitmapTexture(picture);
        else
            // Without the context the texture goes with it; the entry must
            // not outlive the picture it names.
            GL3DRenderContext->TextureCache.erase(picture);
    }
    group.Object.reset();
}

void TCADCanvas::FreeBillboardGroups()
{
    for (TBillboardGroup& group : BillboardGroups)
        ReleaseBillboardGroup(group);
    BillboardGroups.clear();
}

void TCADCanvas::FreeBillboardGroupOf(const TDrawObject* object)
{
    const auto found = std::find_if(BillboardGroups.begin(), BillboardGroups.end(),
                                    [object](const TBillboardGroup& group) { return group.Source == object; });
    if (found == BillboardGroups.end())
        return;
    ReleaseBillboardGroup(*found);
    BillboardGroups.erase(found);
}

} // namespace ordax
