#include "core/render/UCAD3DRenderContext.h"

#include "core/render/UCAD3DCapping.h"
#include "core/render/UCAD3DMeshData.h"
#include "core/render/UCAD3DProjection.h"
#include "core/render/UCAD3DTextures.h"
#include "core/render/UEDLShaders.h"
#include "core/render/UGL3DContext.h"
#include "core/render/UShadowShaders.h"

#include <QImage>
#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ordax {

namespace {

// DrawFaces, ProgramIndex, DrawEdges, FaceDepthMode, EdgeDepthMode, BlendMode,
// PolygonOffset, CullMode, DepthWrite.
constexpr TStyleParams StyleTable[VisualStyleCount] = {
    {1, gpLines3D, 0, 0, 0, 0, 0, 0, 1},        // Wireframe
    {1, gpMeshHiddenFill, 1, 0, 1, 0, 0, 0, 1}, // Hidden Line
    {1, gpMeshFlat, 0, 0, 0, 0, 0, 0, 1},       // Flat
    {1, gpMeshGouraud, 0, 0, 0, 0, 0, 0, 1},    // Gouraud
    {1, gpMeshGouraud, 1, 0, 1, 0, 1, 0, 1},    // Shaded with Edges
    {1, gpOITAccum, 0, 0, 0, 3, 0, 0, 0},       // X-Ray
    {1, gpPBR, 0, 0, 0, 0, 0, 0, 1},            // Realistic
};

constexpr const char* StyleNames[VisualStyleCount] = {
    "Wireframe", "Hidden Line", "Flat", "Gouraud", "Shaded with Edges", "X-Ray", "Realistic"};

// Within this on every axis the origin counts as unmoved and the cached
// vertex buffers stay valid.
constexpr double OriginTolerance = 0.001;

bool IsValidStyle(int32_t index)
{
    return index >= 0 && index < VisualStyleCount;
}

// Faces and caps are lit with this floor.
constexpr float FaceAmbient = 0.32f;

// A cap is uploaded again when its plane moved by more than this.
constexpr double CapPlaneTolerance = 1e-9;

// Meshes are drawn unlit in the wireframe style.
constexpr float UnlitAmbient = 1.0f;

// Opacity of every shell in the X-ray style.
constexpr float XRayAlpha = 0.4f;

// Filled faces are pushed back by this much where edges are drawn over them.
constexpr float PolygonOffsetFactor = 1.0f;
constexpr float PolygonOffsetUnits = 2.0f;

bool CapIsStale(const TCapCacheRec& rec, int32_t ownerChangeCount, const TPoint3D& planeNormal, double planeOffset)
{
    return rec.OwnerChangeCount != ownerChangeCount
        || std::abs(rec.PlaneNormal.x - planeNormal.x) > CapPlaneTolerance
        || std::abs(rec.PlaneNormal.y - planeNormal.y) > CapPlaneTolerance
        || std::abs(rec.PlaneNormal.z - planeNormal.z) > CapPlaneTolerance
        || std::abs(rec.PlaneOffset - planeOffset) > CapPlaneTolerance;
}

void DeleteBuffer(QOpenGLFunctions_3_3_Compatibility& gl, uint32_t& buffer)
{
    if (buffer != 0)
        gl.glDeleteBuffers(1, &buffer);
    buffer = 0;
}

} // namespace

const TGL3DProgramSources& DefaultGL3DProgramSources()
{
    static const TGL3DProgramSources sources = {{
        {"Lines3D shader: ", Lines3DVertexShader, Lines3DFragmentShader},
        {"MeshFlat shader: ", MeshFlatVertexShader, MeshFlatFragmentShader},
        {"MeshGouraud shader: ", MeshGouraudVertexShader, MeshGouraudFragmentShader},
        {"MeshHiddenFill shader: ", MeshHiddenFillVertexShader, MeshHiddenFillFragmentShader},
        {"MeshTextured shader: ", MeshTexturedVertexShader, MeshTexturedFragmentShader},
        {"OITAccum: ", OITAccumVertexShader, OITAccumFragmentShader},
        {"OITComposite: ", OITCompositeVertexShader, OITCompositeFragmentShader},
        {"EDLComposite: ", EDLCompositeVertexShader, EDLCompositeFragmentShader},
        {"Shadow: ", ShadowVertexShader, ShadowFragmentShader},
        {"PBR: ", PBRVertexShader, PBRFragmentShader},
    }};
    return sources;
}

const TStyleParams& VisualStyleParams(int32_t index)
{
    return StyleTable[IsValidStyle(index) ? index : vsWireframe];
}

TGL3DRC::TGL3DRC(TGL3DContext* context)
{
    if (!context) {
        FOwnedContext = std::make_unique<TGL3DContext>();
        context = FOwnedContext.get();
    }
    Context = context;
    OwnsContext = FOwnedContext != nullptr;
}

TGL3DRC::~TGL3DRC()
{
    Release();
}

QOpenGLFunctions_3_3_Compatibility* TGL3DRC::GL() const
{
    return Context->Functions;
}

bool TGL3DRC::ContextReady() const
{
    return Context->Initialized && Context->Functions;
}

bool TGL3DRC::Initialize(QSurface* window, int32_t width, int32_t height, std::string& error)
{
    error.clear();
    if (!Context->Initialized && !Context->Initialize(window)) {
        error = "TGL3DContext init: " + Context->LastError;
        return false;
    }
    Context->MakeCurrent();
    SetViewportSize(width, height);
    for (int32_t i = 0; i < GL3DProgramCount; ++i) {
        const TGL3DProgramSource& source = ProgramSources[i];
        std::string buildError;
        Programs[i] = BuildShaderProgram(source.VertexSource, source.FragmentSource, buildError);
        if (Programs[i] == 0) {
            error = std::string(source.ErrorPrefix) + buildError;
            // An adopted context lives on, so the programs built so far must
            // not be left in it.
            DeletePrograms();
            Context->Release();
            return false;
        }
    }
    CaptureDefaultFramebuffer();
    ResetGLState();
    return true;
}

void TGL3DRC::SetViewportSize(int32_t width, int32_t height)
{
    Width = std::max(width, 1);
    Height = std::max(height, 1);
}

void TGL3DRC::SetOrigin(const TPoint3D& p)
{
    if (OriginActive && std::abs(p.x - Origin.x) < OriginTolerance
        && std::abs(p.y - Origin.y) < OriginTolerance && std::abs(p.z - Origin.z) < OriginTolerance)
        return;
    Origin = p;
    OriginActive = true;
    // Every cached vertex buffer holds positions relative to the old origin.
    ClearMeshCache();
}

void TGL3DRC::ResetOrigin()
{
    if (!OriginActive)
        return;
    Origin = ZeroPoint;
    OriginActive = false;
    ClearMeshCache();
}

TMatrix TGL3DRC::OriginMVP() const
{
    return OriginActive ? MatrixMultiply(MVP, TranslationMatrix(Origin)) : MVP;
}

void TGL3DRC::CaptureDefaultFramebuffer()
{
    GLint bound = 0;
    GL()->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    // A frame left unfinished in the X-ray style still has its own targets bound.
    if (static_cast<uint32_t>(bound) != OIT.Framebuffer || OIT.Framebuffer == 0)
        DefaultFramebuffer = static_cast<uint32_t>(bound);
}

void TGL3DRC::BeginFrame(const TCADCamera& camera, const TLightArray& /*lights*/, int32_t visualStyle,
                         double backgroundRed, double backgroundGreen, double backgroundBlue,
                         double fovDegrees, const TSectionPlaneVec4Array& sectionPlanes,
                         double nearPlane, double farPlane, int32_t projectionMode, double orthoScaleX,
                         double orthoScaleY)
{
    if (!ContextReady())
        return;
    Context->MakeCurrent();
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    CaptureDefaultFramebuffer();
    VisualStyle = IsValidStyle(visualStyle) ? visualStyle : vsWireframe;
    const TStyleParams& style = VisualStyleParams(VisualStyle);
    gl.glViewport(0, 0, Width, Height);
    gl.glClearColor(float(backgroundRed), float(backgroundGreen), float(backgroundBlue), 1.0f);
    ClearColor = {float(backgroundRed), float(backgroundGreen), float(backgroundBlue)};

    gl.glBindFramebuffer(GL_FRAMEBUFFER, DefaultFramebuffer);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glDepthMask(GL_TRUE);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (VisualStyle == vsXRay)
        EnsureOITTargets(Width, Height);
    if (VisualStyle == vsXRay && OIT.Valid) {
        BeginOITPass(gl, OIT);
        SetCullMode(style.CullMode);
    } else {
        // Without the transparency targets an X-ray frame falls back to
        // plain blending into the frame's own target.
        SetDepthMode(style.FaceDepthMode);
        SetBlendMode(style.BlendMode);
        SetCullMode(style.CullMode);
        SetDepthWrite(style.DepthWrite != 0);
    }

    if (Height < 1) {
        MVP = IdentityMatrix;
    } else {
        FrameClipDistances(camera, nearPlane, farPlane, NearPlane, FarPlane);
        BuildProjection(camera, Width, Height, fovDegrees, NearPlane, FarPlane,
                        static_cast<TProjectionMode>(projectionMode), orthoScaleX, orthoScaleY,
                        Projection, View);
        MVP = MatrixMultiply(Projection, View);
        NormalMatrix = NormalMatrixOf(View);
    }

    SectionPlaneCount = std::min<int32_t>(int32_t(sectionPlanes.size()), MaxSectionPlanes);
    SectionPlanes.assign(sectionPlanes.begin(), sectionPlanes.begin() + SectionPlaneCount);
    for (int32_t i = 0; i < MaxSectionPlanes; ++i) {
        if (i < SectionPlaneCount)
            gl.glEnable(GL_CLIP_DISTANCE0 + i);
        else
            gl.glDisable(GL_CLIP_DISTANCE0 + i);
    }
}

void TGL3DRC::EndFrame()
{
    if (!ContextReady())
        return;
    if (VisualStyle == vsXRay)
        CompositeOIT();
    ResetGLState();
    GL()->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void TGL3DRC::ComputeViewProjection(TMatrix& result, const TCADCamera& camera, double fovDegrees,
                                    double nearPlane, double farPlane, int32_t projectionMode,
                                    double orthoScaleX, double orthoScaleY) const
{
    if (Height <= 0) {
        result = IdentityMatrix;
        return;
    }
    double nearDistance = 0.0;
    double farDistance = 0.0;
    FrameClipDistances(camera, nearPlane, farPlane, nearDistance, farDistance);
    TMatrix projection;
    TMatrix view;
    BuildProjection(camera, Width, Height, fovDegrees, nearDistance, farDistance,
                    static_cast<TProjectionMode>(projectionMode), orthoScaleX, orthoScaleY, projection,
                    view);
    result = MatrixMultiply(projection, view);
}

uint32_t TGL3DRC::GetProgram(int32_t index) const
{
    return index >= 0 && index < GL3DProgramCount ? Programs[index] : 0;
}

void TGL3DRC::ApplySectionPlanes(uint32_t program, bool originRelative)
{
    if (!ContextReady() || program == 0)
        return;
    const GLint location = GL()->glGetUniformLocation(program, "uSectionPlanes");
    if (location < 0)
        return;
    const TPoint3D shift = originRelative && OriginActive ? Origin : ZeroPoint;
    const auto planeSlots = SectionPlaneSlots(SectionPlanes, SectionPlaneCount, shift);
    GL()->glUniform4fv(location, MaxSectionPlanes, planeSlots.data());
}

void TGL3DRC::ClearSectionPlanes(uint32_t program)
{
    if (!ContextReady() || program == 0)
        return;
    const GLint location = GL()->glGetUniformLocation(program, "uSectionPlanes");
    if (location < 0)
        return;
    const auto planeSlots = SectionPlaneSlots({}, 0, ZeroPoint);
    GL()->glUniform4fv(location, MaxSectionPlanes, planeSlots.data());
}

void TGL3DRC::EnsureSharedVAO()
{
    if (SharedVAO == 0)
        GL()->glGenVertexArrays(1, &SharedVAO);
}

void TGL3DRC::SetMeshAttributePointers()
{
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    constexpr GLsizei stride = MeshVertexFloats * sizeof(float);
    const GLint sizes[3] = {3, 3, 4};
    const size_t offsets[3] = {0, MeshNormalOffset, MeshColorOffset};
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        gl.glEnableVertexAttribArray(attribute);
        gl.glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsets[attribute]));
    }
}

void TGL3DRC::SetLitUniforms(uint32_t program, const TMatrix& mvp, float ambient)
{
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    SetMVPUniform(program, mvp);
    gl.glUniformMatrix3fv(gl.glGetUniformLocation(program, "uNormalMatrix"), 1, GL_FALSE, NormalMatrix.data());
    gl.glUniform3f(gl.glGetUniformLocation(program, "uLightDirView"), float(ViewLightDirection.x),
                   float(ViewLightDirection.y), float(ViewLightDirection.z));
    gl.glUniform1f(gl.glGetUniformLocation(program, "uAmbient"), ambient);
}

void TGL3DRC::DrawSectionCap(const void* owner, int32_t planeIndex, const TPoint3DArray& capPositions,
                             const TInteger3Array& capTriangles, const TPoint3DArray& capNormals,
                             int32_t ownerChangeCount, const TPoint3D& planeNormal, double planeOffset,
                             TColor color)
{
    const uint32_t program = Programs[gpMeshFlat];
    if (!ContextReady() || capPositions.empty() || capTriangles.empty() || program == 0)
        return;
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    auto entry = std::find_if(CapCache.begin(), CapCache.end(), [&](const TCapCacheRecAndKey& e) {
        return e.Key.Owner == owner && e.Key.PlaneIndex == planeIndex;
    });
    const bool reuse = entry != CapCache.end() && entry->Rec.VBO != 0 && entry->Rec.IBO != 0
        && !CapIsStale(entry->Rec, ownerChangeCount, planeNormal, planeOffset);
    EnsureSharedVAO();
    gl.glBindVertexArray(SharedVAO);
    if (reuse) {
        gl.glBindBuffer(GL_ARRAY_BUFFER, entry->Rec.VBO);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry->Rec.IBO);
        SetMeshAttributePointers();
    } else {
        if (entry == CapCache.end())
            entry = CapCache.insert(CapCache.end(), TCapCacheRecAndKey{{owner, planeIndex}, {}});
        TCapCacheRec& rec = entry->Rec;
        FVertexData.clear();
        AppendMeshVertices(FVertexData, capPositions, capNormals, planeNormal, {}, color, ZeroPoint);
        FIndexData.clear();
        AppendTriangleIndices(FIndexData, capTriangles, capPositions.size());
        UploadMeshBuffers(rec.VBO, rec.IBO);
        rec.IndexCount = int32_t(FIndexData.size());
        rec.OwnerChangeCount = ownerChangeCount;
        rec.PlaneNormal = planeNormal;
        rec.PlaneOffset = planeOffset;
    }

    gl.glUseProgram(program);
    ApplySectionPlanes(program, false);
    SetLitUniforms(program, MVP, FaceAmbient);
    const bool ownSlot = planeIndex >= 0 && planeIndex < MaxSectionPlanes;
    if (ownSlot)
        gl.glDisable(GL_CLIP_DISTANCE0 + planeIndex);
    gl.glDrawElements(GL_TRIANGLES, entry->Rec.IndexCount, GL_UNSIGNED_INT, nullptr);
    if (ownSlot && planeIndex < SectionPlaneCount)
        gl.glEnable(GL_CLIP_DISTANCE0 + planeIndex);
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
}

void TGL3DRC::UploadMeshBuffers(uint32_t& vbo, uint32_t& ibo)
{
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    if (vbo == 0)
        gl.glGenBuffers(1, &vbo);
    if (ibo == 0)
        gl.glGenBuffers(1, &ibo);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(FVertexData.size() * sizeof(float)), FVertexData.data(),
                    GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(FIndexData.size() * sizeof(uint32_t)), FIndexData.data(),
                    GL_STATIC_DRAW);
    SetMeshAttributePointers();
}

void TGL3DRC::DrawStreamedLines()
{
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    if (EdgeIBO == 0)
        gl.glGenBuffers(1, &EdgeIBO);
    // Binding it replaces the element buffer of the shared vertex array.
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, EdgeIBO);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(FIndexData.size() * sizeof(uint32_t)), FIndexData.data(),
                    GL_STREAM_DRAW);
    gl.glDrawElements(GL_LINES, GLsizei(FIndexData.size()), GL_UNSIGNED_INT, nullptr);
}

void TGL3DRC::SetMVPUniform(uint32_t program, const TMatrix& mvp)
{
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "uMVP"), 1, GL_FALSE, MatrixToColumnFloats(mvp).data());
}

void TGL3DRC::DrawMesh(const void* owner, const TPoint3DArray& positions, const TPoint3DArray& normals,
                       const TInteger3Array& triangles, const TColorArray& vertexColors, TColor color, bool dirty)
{
    const TStyleParams& style = VisualStyleParams(VisualStyle);
    const uint32_t styleProgram = Programs[style.ProgramIndex];
    if (!ContextReady() || positions.empty() || triangles.empty() || style.DrawFaces == 0 || styleProgram == 0)
        return;
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    EnsureSharedVAO();
    gl.glBindVertexArray(SharedVAO);
    const TPoint3D origin = OriginActive ? Origin : ZeroPoint;

    // Buffers made relative to another origin place the mesh wrongly.
    TMeshCacheRec* record = nullptr;
    if (owner) {
        const auto found = MeshCache.find(owner);
        if (found != MeshCache.end()) {
            const TMeshCacheRec& cached = found->second;
            const bool sameOrigin = cached.OriginActive == OriginActive
                && (!OriginActive
                    || (std::abs(cached.Origin.x - Origin.x) <= OriginTolerance
                        && std::abs(cached.Origin.y - Origin.y) <= OriginTolerance
                        && std::abs(cached.Origin.z - Origin.z) <= OriginTolerance));
            if (sameOrigin) {
                record = &found->second;
            } else {
                DeleteBuffer(gl, found->second.VBO);
                DeleteBuffer(gl, found->second.IBO);
                MeshCache.erase(found);
            }
        }
    }
    TMeshCacheRec unowned;
    if (record && !dirty && record->VBO != 0 && record->IBO != 0) {
        gl.glBindBuffer(GL_ARRAY_BUFFER, record->VBO);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, record->IBO);
        SetMeshAttributePointers();
    } else {
        if (!record)
            record = owner ? &MeshCache[owner] : &unowned;
        FVertexData.clear();
        AppendMeshVertices(FVertexData, positions, normals, DefaultMeshNormal, vertexColors, color, origin);
        FIndexData.clear();
        AppendTriangleIndices(FIndexData, triangles, positions.size());
        UploadMeshBuffers(record->VBO, record->IBO);
        record->IndexCount = int32_t(FIndexData.size());
        record->OriginActive = OriginActive;
        record->Origin = origin;
    }

    const TMatrix mvp = OriginMVP();
    if (VisualStyle == vsWireframe) {
        // Faces as outlines in their unlit colour.
        const uint32_t program = Programs[gpMeshFlat] != 0 ? Programs[gpMeshFlat] : styleProgram;
        gl.glUseProgram(program);
        ApplySectionPlanes(program, true);
        SetLitUniforms(program, mvp, UnlitAmbient);
        gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        gl.glDrawElements(GL_TRIANGLES, record->IndexCount, GL_UNSIGNED_INT, nullptr);
        gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    } else {
        if (style.PolygonOffset != 0) {
            gl.glPolygonOffset(PolygonOffsetFactor, PolygonOffsetUnits);
            gl.glEnable(GL_POLYGON_OFFSET_FILL);
        }
        gl.glUseProgram(styleProgram);
        ApplySectionPlanes(styleProgram, true);
        SetLitUniforms(styleProgram, mvp, FaceAmbient);
        if (style.ProgramIndex == gpMeshHiddenFill)
            gl.glUniform4f(gl.glGetUniformLocation(styleProgram, "uFillColor"), ClearColor[0], ClearColor[1],
                           ClearColor[2], 1.0f);
        if (VisualStyle == vsXRay)
            gl.glUniform1f(gl.glGetUniformLocation(styleProgram, "uXRayAlpha"), XRayAlpha);
        gl.glDrawElements(GL_TRIANGLES, record->IndexCount, GL_UNSIGNED_INT, nullptr);
        if (style.PolygonOffset != 0)
            gl.glDisable(GL_POLYGON_OFFSET_FILL);
        const uint32_t lines = Programs[gpLines3D];
        if (style.DrawEdges != 0 && lines != 0) {
            // The edges read position and colour from the mesh's own vertices.
            gl.glUseProgram(lines);
            ApplySectionPlanes(lines, true);
            SetMVPUniform(lines, mvp);
            constexpr GLsizei stride = MeshVertexFloats * sizeof(float);
            gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(MeshColorOffset));
            gl.glDisableVertexAttribArray(2);
            SetDepthMode(style.EdgeDepthMode);
            FIndexData.clear();
            AppendTriangleEdgeIndices(FIndexData, triangles, positions.size());
            DrawStreamedLines();
            SetDepthMode(style.FaceDepthMode);
            SetMeshAttributePointers();
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, record->IBO);
        }
    }
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
    if (record == &unowned) {
        DeleteBuffer(gl, unowned.VBO);
        DeleteBuffer(gl, unowned.IBO);
    }
}

void TGL3DRC::DrawLines(const TPoint3DArray& points, const TInteger3Array& edges, const TColorArray& pointColors,
                        TColor color)
{
    const uint32_t program = Programs[gpLines3D];
    if (!ContextReady() || points.empty() || edges.empty() || program == 0)
        return;
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    EnsureSharedVAO();
    if (LineVBO == 0)
        gl.glGenBuffers(1, &LineVBO);
    gl.glBindVertexArray(SharedVAO);
    gl.glBindBuffer(GL_ARRAY_BUFFER, LineVBO);
    FVertexData.clear();
    AppendLineVertices(FVertexData, points, pointColors, color, OriginActive ? Origin : ZeroPoint);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(FVertexData.size() * sizeof(float)), FVertexData.data(),
                    GL_STREAM_DRAW);
    constexpr GLsizei stride = LineVertexFloats * sizeof(float);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(LineColorOffset));
    gl.glDisableVertexAttribArray(2);
    FIndexData.clear();
    AppendEdgeIndices(FIndexData, edges, points.size());
    gl.glUseProgram(program);
    ApplySectionPlanes(program, true);
    SetMVPUniform(program, OriginMVP());
    DrawStreamedLines();
    gl.glEnableVertexAttribArray(2);
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
}

uint32_t TGL3DRC::BitmapTexture(const QImage& bitmap)
{
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    TBitmapTextureRec& record = TextureCache[&bitmap];
    if (record.Texture != 0 && record.TexWidth == bitmap.width() && record.TexHeight == bitmap.height())
        return record.Texture;
    if (record.Texture != 0)
        gl.glDeleteTextures(1, &record.Texture);
    record = {CreateBitmapTexture(gl, bitmap), bitmap.width(), bitmap.height()};
    return record.Texture;
}

void TGL3DRC::EnsureQuadBuffers()
{
    if (QuadVAO != 0)
        return;
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    gl.glGenVertexArrays(1, &QuadVAO);
    gl.glGenBuffers(1, &QuadVBO);
    gl.glBindVertexArray(QuadVAO);
    gl.glBindBuffer(GL_ARRAY_BUFFER, QuadVBO);
    gl.glBufferData(GL_ARRAY_BUFFER, QuadCornerCount * QuadVertexFloats * sizeof(float), nullptr, GL_STREAM_DRAW);
    constexpr GLsizei stride = QuadVertexFloats * sizeof(float);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.glBindVertexArray(0);
}

void TGL3DRC::DrawTexturedQuad(const QImage* bitmap, const TPoint3DArray& corners)
{
    const uint32_t program = Programs[gpMeshTextured];
    if (!ContextReady() || !bitmap || bitmap->isNull() || corners.size() < QuadCornerCount || program == 0)
        return;
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    gl.glActiveTexture(GL_TEXTURE0);
    const uint32_t texture = BitmapTexture(*bitmap);
    EnsureQuadBuffers();
    // Relative to the origin as meshes are, so that a quad far from the world
    // origin covers the pixels it should.
    FVertexData.clear();
    AppendQuadVertices(FVertexData, corners, OriginActive ? Origin : ZeroPoint);
    gl.glBindVertexArray(QuadVAO);
    gl.glBindBuffer(GL_ARRAY_BUFFER, QuadVBO);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(FVertexData.size() * sizeof(float)), FVertexData.data(),
                    GL_STREAM_DRAW);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glUseProgram(program);
    ApplySectionPlanes(program, true);
    SetMVPUniform(program, OriginMVP());
    gl.glUniform1i(gl.glGetUniformLocation(program, "uTex"), 0);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glDrawArrays(GL_TRIANGLE_FAN, 0, QuadCornerCount);
    gl.glDisable(GL_BLEND);
    gl.glBindVertexArray(0);
    gl.glUseProgram(0);
}

void TGL3DRC::ForgetBitmapTexture(const QImage* bitmap)
{
    if (!ContextReady())
        return;
    const auto found = TextureCache.find(bitmap);
    if (found == TextureCache.end())
        return;
    if (found->second.Texture != 0)
        GL()->glDeleteTextures(1, &found->second.Texture);
    TextureCache.erase(found);
}

void TGL3DRC::DeletePrograms()
{
    for (uint32_t& program : Programs) {
        if (program != 0)
            GL()->glDeleteProgram(program);
        program = 0;
    }
}

void TGL3DRC::Release()
{
    if (!ContextReady()) {
        ForgetGLHandles();
        return;
    }
    Context->MakeCurrent();
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    for (auto& [bitmap, record] : TextureCache) {
        if (record.Texture != 0)
            gl.glDeleteTextures(1, &record.Texture);
    }
    TextureCache.clear();
    DeleteBuffer(gl, QuadVBO);
    if (QuadVAO != 0)
        gl.glDeleteVertexArrays(1, &QuadVAO);
    QuadVAO = 0;
    for (TCapCacheRecAndKey& entry : CapCache) {
        DeleteBuffer(gl, entry.Rec.VBO);
        DeleteBuffer(gl, entry.Rec.IBO);
    }
    CapCache.clear();
    ClearMeshCache();
    for (int32_t i = 0; i < MaxSectionPlanes; ++i)
        gl.glDisable(GL_CLIP_DISTANCE0 + i);
    DeleteBuffer(gl, EdgeIBO);
    DeleteBuffer(gl, LineVBO);
    if (SharedVAO != 0)
        gl.glDeleteVertexArrays(1, &SharedVAO);
    SharedVAO = 0;
    DeleteOITTargets(gl, OIT);
    DeletePrograms();
}

void TGL3DRC::ForgetGLHandles()
{
    MeshCache.clear();
    TextureCache.clear();
    CapCache.clear();
    QuadVAO = 0;
    QuadVBO = 0;
    Origin = ZeroPoint;
    OriginActive = false;
    SharedVAO = 0;
    LineVBO = 0;
    EdgeIBO = 0;
    OIT = TOITTargets{};
    Programs.fill(0);
}

void TGL3DRC::ClearMeshCache()
{
    if (ContextReady()) {
        for (auto& [owner, record] : MeshCache) {
            DeleteBuffer(*GL(), record.VBO);
            DeleteBuffer(*GL(), record.IBO);
        }
    }
    MeshCache.clear();
}

void TGL3DRC::ResetGLState()
{
    if (!ContextReady())
        return;
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    gl.glUseProgram(0);
    gl.glBindVertexArray(0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (GLuint attribute = 0; attribute < 16; ++attribute)
        gl.glDisableVertexAttribArray(attribute);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, DefaultFramebuffer);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_TRUE);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_TEXTURE_2D);
    gl.glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    gl.glLineWidth(1.0f);
}

void TGL3DRC::SetDepthMode(int32_t mode)
{
    if (!ContextReady())
        return;
    GL()->glEnable(GL_DEPTH_TEST);
    GL()->glDepthFunc(mode == 1 ? GL_LEQUAL : mode == 2 ? GL_ALWAYS : GL_LESS);
}

void TGL3DRC::SetBlendMode(int32_t mode)
{
    if (!ContextReady())
        return;
    if (mode == 0) {
        GL()->glDisable(GL_BLEND);
        return;
    }
    GL()->glEnable(GL_BLEND);
    if (mode == 2)
        GL()->glBlendFunc(GL_ONE, GL_ONE);
    else
        GL()->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TGL3DRC::SetCullMode(int32_t mode)
{
    if (!ContextReady())
        return;
    if (mode == 0) {
        GL()->glDisable(GL_CULL_FACE);
        return;
    }
    GL()->glEnable(GL_CULL_FACE);
    GL()->glCullFace(mode == 2 ? GL_FRONT : GL_BACK);
}

void TGL3DRC::SetDepthWrite(bool enabled)
{
    if (ContextReady())
        GL()->glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

void TGL3DRC::EnsureOITTargets(int32_t width, int32_t height)
{
    if (ContextReady())
        ordax::EnsureOITTargets(*GL(), OIT, width, height, DefaultFramebuffer);
}

void TGL3DRC::EnsureFullscreenQuad()
{
    if (ContextReady())
        ordax::EnsureFullscreenQuad(*GL(), OIT);
}

void TGL3DRC::CompositeOIT()
{
    if (ContextReady())
        CompositeOITTargets(*GL(), OIT, Programs[gpOITComposite], DefaultFramebuffer);
}

std::string TGL3DRC::VisualStyleName(int32_t index)
{
    return IsValidStyle(index) ? StyleNames[index] : "?";
}

void TGL3DRC::DefaultLights(TLightArray& lights)
{
    lights.clear();
    TLight key;
    key.Direction = {0.3, 0.4, 1.0};
    key.Intensity = 1.0f;
    TLight fill;
    fill.Direction = {-0.4, -0.3, 0.8};
    fill.Color[0] = 0.7;
    fill.Color[1] = 0.75;
    fill.Color[2] = 0.85;
    fill.Intensity = 0.35f;
    lights = {key, fill};
}

} // namespace ordax
