// The shaded camera view: meshes of the solid-like objects with their caps
// at the active section planes, wireframe objects, the text labels, then a
// thin 2D overlay, all through the 3D renderer on the canvas's own context.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/grading/UAECC_GRADING.h"
#include "core/model/UDebugLog.h"
#include "core/model/ULayers.h"
#include "core/render/UCAD3DCapping.h"
#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UCADDocumentIndex.h"
#include "core/render/UCADViewCube.h"
#include "core/render/UGLRenderContext.h"
#include "entities/solids/UCADSectionPlane.h"
#include "platform/ClassName.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <array>
#include <cmath>
#include <exception>
#include <typeinfo>

namespace ordax {

namespace {

constexpr double PivotTolerance = 1e-6;
constexpr double ScaleTolerance = 1e-30;
constexpr double MinNearShare = 1e-4; // of the far distance
// Perspective views of more objects than this are culled against the frustum.
constexpr size_t CullingThreshold = 32;
// Left, right, bottom, top and near: the far plane culls nothing that the
// depth range would keep.
constexpr size_t CullingPlaneCount = 5;

// Hidden objects, objects on layers that do not draw and switched-off
// surfaces and gradings take no part in the 3D view.
bool TakesPart(const TDrawObject& object)
{
    if (object.Hidden || (object.GetLayer() != nullptr && !object.GetLayer()->IsDrawable()))
        return false;
    if (const auto* surface = dynamic_cast<const TAECC_SURFACE*>(&object))
        return surface->SurfVisible;
    if (dynamic_cast<const TAECC_GRADING*>(&object) != nullptr)
        return object.Visible;
    return true;
}

bool Culled(const TDrawObject& object, bool culling, const std::array<TPlane, 6>& frustum)
{
    return culling && !IsBoxEmpty(object.Bounds) &&
           !BoxInFrustum(std::span<const TPlane>(frustum.data(), CullingPlaneCount), object.Bounds);
}

TSectionPlaneVec4Array ActiveSectionPlanes(TDocumentIndex& index)
{
    TSectionPlaneVec4Array planes;
    for (TDrawObject* object : index.KindList(dkSectionPlanes)) {
        const auto* plane = dynamic_cast<const TCADSectionPlane*>(object);
        if (plane == nullptr || !plane->Active)
            continue;
        if (static_cast<int32_t>(planes.size()) >= MaxSectionPlanes)
            break;
        planes.push_back({plane->Normal.x, plane->Normal.y, plane->Normal.z, plane->Offset});
    }
    return planes;
}

// An object whose mesh or edges fail (a block that contains itself) is
// logged and left out; the frame goes on with the others.
template <typename TCollect>
bool Isolated(const TDrawObject& object, TCollect&& collect)
{
    try {
        return collect();
    } catch (const std::exception& error) {
        DebugLogFmt("Draw", "3D geometry failed %s: %s", ClassNameOf(typeid(object)), error.what());
    }
    return false;
}

TPoint3D BoxCentre(const TBoundingBox& box) { return ScaleVector(AddPoints(box.Min, box.Max), 0.5); }

} // namespace

void TCADCanvas::PaintShaded3DFrame()
{
    TGL3DRC& renderer = *GL3DRenderContext;
    StepViewAnimation();
    const TSectionPlaneVec4Array sectionPlanes = ActiveSectionPlanes(*DocumentIndex);
    renderer.SetViewportSize(width(), height());

    const TDrawObjectRefList& meshObjects = DocumentIndex->KindList(dkMeshProviders);
    const TPoint3D& target = Camera.Target;
    if (std::fabs(target.x) + std::fabs(target.y) + std::fabs(target.z) > PivotTolerance) {
        renderer.SetOrigin(target);
    } else {
        // A target at the origin says nothing of where the drawing lies.
        TBoundingBox visible;
        ResetBox(visible);
        bool any = false;
        for (const TDrawObject* object : meshObjects) {
            if (!TakesPart(*object) || IsBoxEmpty(object->Bounds))
                continue;
            ExpandBox(visible, object->Bounds.Min);
            ExpandBox(visible, object->Bounds.Max);
            any = true;
        }
        TBoundingBox extents;
        if (any)
            renderer.SetOrigin(BoxCentre(visible));
        else if (DocumentIndex->GetExtents(extents))
            renderer.SetOrigin(BoxCentre(extents));
        else
            renderer.ResetOrigin();
    }

    DocumentIndex->UpdateExtents();
    double nearDepth = 0.0;
    double farDepth = 0.0;
    GetDepthRange(nearDepth, farDepth);
    nearDepth = std::max(nearDepth, farDepth * MinNearShare);
    UpdateCameraMatrix(Camera);

    TViewportParams vp;
    GetViewParams(vp);
    double scaleX = vp.ScaleX;
    double scaleY = std::fabs(vp.ScaleY) < ScaleTolerance ? scaleX : vp.ScaleY;
    if (std::fabs(scaleX) < ScaleTolerance) {
        TBoundingBox extents;
        scaleX = DocumentIndex->GetExtents(extents)
                     ? height() / std::max(1.0, extents.Max.y - extents.Min.y)
                     : 1.0;
        scaleY = scaleX;
    }

    const QColor background = ToQColor(BackgroundColor());
    renderer.BeginFrame(Camera, Lights, VisualStyle, background.red() / 255.0, background.green() / 255.0,
                        background.blue() / 255.0, FOV(), sectionPlanes, nearDepth, farDepth, Projection(), scaleX,
                        scaleY);
    TMatrix viewProjection;
    renderer.ComputeViewProjection(viewProjection, Camera, FOV(), nearDepth, farDepth, Projection(), scaleX, scaleY);
    std::array<TPlane, 6> frustum{};
    ExtractFrustumPlanes(viewProjection, frustum);
    const bool culling = Projection() == pmPerspective && meshObjects.size() > CullingThreshold;

    TPoint3DArray positions, normals, capPositions, capNormals;
    TInteger3Array triangles, capTriangles;
    TColorArray colors;
    for (TDrawObject* object : meshObjects) {
        auto* provider = dynamic_cast<IMeshProvider*>(object);
        if (provider == nullptr || !TakesPart(*object) || Culled(*object, culling, frustum))
            continue;
        bool rebuild = false;
        if (!Isolated(*object, [&] {
                rebuild = provider->MeshChanged();
                return provider->GetMesh(positions, normals, triangles, colors, DefaultMeshOptions());
            }))
            continue;
        const TColor color = object->GetEffectiveColor();
        renderer.DrawMesh(object, positions, normals, triangles, colors, color, rebuild);
        for (size_t i = 0; i < sectionPlanes.size(); ++i) {
            const TSectionPlaneVec4& plane = sectionPlanes[i];
            const TPoint3D normal{plane.NX, plane.NY, plane.NZ};
            if (BuildSectionCap(positions, triangles, normal, plane.Offset, capPositions, capTriangles, capNormals))
                renderer.DrawSectionCap(object, static_cast<int32_t>(i), capPositions, capTriangles, capNormals,
                                        object->ChangeCount, normal, plane.Offset, color);
        }
    }

    TPoint3DArray edgePoints;
    TInteger3Array edges;
    TColorArray edgeColors;
    for (TDrawObject* object : DocumentIndex->KindList(dkEdgeProviders)) {
        auto* source = dynamic_cast<IEdgeProvider*>(object);
        if (source == nullptr || !TakesPart(*object) || Culled(*object, culling, frustum))
            continue;
        if (Isolated(*object, [&] { return source->GetEdges(edgePoints, edges, edgeColors); }))
            renderer.DrawLines(edgePoints, edges, edgeColors, object->GetEffectiveColor());
    }
    BuildFlatLayers();
    RenderFlatLayers();
    CollectBillboardGroups();
    for (const TBillboardGroup& group : BillboardGroups)
        DrawBillboardGroup(group);
    renderer.EndFrame();

    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (gl == nullptr)
        return;
    // The overlays draw in widget pixels, y down, over the rendered frame.
    const double ratio = devicePixelRatioF();
    gl->glViewport(0, 0, GLsizei(std::lround(width() * ratio)), GLsizei(std::lround(height() * ratio)));
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glOrtho(0.0, width(), height(), 0.0, -1.0, 1.0);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_CULL_FACE);
    if (GLRenderContext) {
        // Starting the 2D context's frame turns the depth test back on; the
        // overlays lie over the scene whatever its depth.
        GLRenderContext->BeginFrame(glrcActive, nullptr);
        gl->glDisable(GL_DEPTH_TEST);
        DrawGripsAndCellFrame(*GLRenderContext);
        DrawHoverHighlight(*GLRenderContext);
        DrawPreviewHighlights(*GLRenderContext);
        DrawCommandPreview(*GLRenderContext);
        GLRenderContext->Flush();
    }
    DrawUcsGizmo3D();
    if (ViewCube && ViewCube->Visible && GLRenderContext)
        ViewCube->Draw(&GLRenderContext->GlyphAtlas(), Camera.Azimuth, Camera.Elevation, width(), height(),
                       Camera.Roll);
    if (MouseInside)
        DrawCursor();
    // QOpenGLWidget presents the frame buffer when paintGL returns.
}

} // namespace ordax
