#include "core/render/UCAD3DRenderContext.h"

#include "core/render/UCAD3DProjection.h"
#include "core/render/UEDLShaders.h"
#include "core/render/UGL3DContext.h"
#include "core/render/UShadowShaders.h"
#include "entities/solids/UCAD3DCapping.h"

#include <QOpenGLFunctions_3_3_Compatibility>

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The interleaved vertex of meshes and caps: position, normal, colour.
constexpr GLsizei MeshVertexFloats = 10;

void AppendMeshVertex(std::vector<float>& data, const TPoint3D& position, const TPoint3D& normal, TColor color)
{
    const float rgba[4] = {float(color & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                           float((color >> 16) & 0xFF) / 255.0f, 1.0f};
    data.insert(data.end(), {float(position.x), float(position.y), float(position.z), float(normal.x),
                             float(normal.y), float(normal.z)});
    data.insert(data.end(), std::begin(rgba), std::end(rgba));
}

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
    const size_t offsets[3] = {0, 3 * sizeof(float), 6 * sizeof(float)};
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        gl.glEnableVertexAttribArray(attribute);
        gl.glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsets[attribute]));
    }
}

void TGL3DRC::SetLitUniforms(uint32_t program, const TMatrix& mvp, float ambient)
{
    QOpenGLFunctions_3_3_Compatibility& gl = *GL();
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "uMVP"), 1, GL_FALSE, MatrixToColumnFloats(mvp).data());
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
        if (rec.VBO == 0)
            gl.glGenBuffers(1, &rec.VBO);
        if (rec.IBO == 0)
            gl.glGenBuffers(1, &rec.IBO);
        std::vector<float> vertices;
        vertices.reserve(capPositions.size() * MeshVertexFloats);
        for (size_t i = 0; i < capPositions.size(); ++i)
            AppendMeshVertex(vertices, capPositions[i], i < capNormals.size() ? capNormals[i] : planeNormal, color);
        // A triangle that points outside the positions would make the GPU
        // read beyond the buffer; it is left out.
        const auto vertexCount = int64_t(capPositions.size());
        std::vector<uint32_t> indices;
        indices.reserve(capTriangles.size() * 3);
        for (const TInteger3& triangle : capTriangles) {
            if (std::all_of(triangle.begin(), triangle.end(), [&](int32_t v) { return v >= 0 && v < vertexCount; }))
                indices.insert(indices.end(), triangle.begin(), triangle.end());
        }
        gl.glBindBuffer(GL_ARRAY_BUFFER, rec.VBO);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rec.IBO);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                        GL_STATIC_DRAW);
        SetMeshAttributePointers();
        rec.IndexCount = int32_t(indices.size());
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
    CapCache.clear();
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
