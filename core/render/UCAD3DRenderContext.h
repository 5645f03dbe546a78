#pragma once

// The renderer of the 3D view. It owns or borrows the 3D OpenGL context,
// builds the 3D shader programs once, and draws one frame at a time in one
// of seven visual styles: BeginFrame sets up the target, the matrices, the
// style's GL state and the section planes; the owner then draws meshes,
// lines, caps and image quads; EndFrame composites the X-ray targets and
// leaves the context neutral for the owner's 2D overlays.
//
// Vertex data go to the GPU as single floats relative to a moving origin,
// with the origin folded into the matrix in doubles, so that drawings far
// from the world origin keep their precision.

#include "core/model/UGeometry.h"
#include "core/render/UCAD3DSection.h"
#include "core/render/UCAD3DTransparency.h"
#include "core/render/UCAD3DTypes.h"
#include "core/render/UGraphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QImage;
class QSurface;
class QOpenGLFunctions_3_3_Compatibility;

namespace ordax {

class TGL3DContext;

// Indices into TGL3DRC::Programs.
enum TGL3DProgramIndex : int32_t {
    gpLines3D, gpMeshFlat, gpMeshGouraud, gpMeshHiddenFill, gpMeshTextured, gpOITAccum,
    gpOITComposite, gpEDLComposite, gpShadow, gpPBR
};
inline constexpr int32_t GL3DProgramCount = 10;

// The sources of one program and the prefix of its build errors.
struct TGL3DProgramSource {
    std::string_view ErrorPrefix;
    std::string_view VertexSource;
    std::string_view FragmentSource;
};
using TGL3DProgramSources = std::array<TGL3DProgramSource, GL3DProgramCount>;
const TGL3DProgramSources& DefaultGL3DProgramSources();

// How a visual style draws meshes. Booleans are 0 or 1.
struct TStyleParams {
    int32_t DrawFaces;
    int32_t ProgramIndex;  // into TGL3DRC::Programs, for mesh faces
    int32_t DrawEdges;     // triangle edges over the faces
    int32_t FaceDepthMode; // 0 less, 1 less-or-equal, 2 always
    int32_t EdgeDepthMode;
    int32_t BlendMode;     // 0 off; 1, 3 source alpha over; 2 additive
    int32_t PolygonOffset; // faces pushed back by factor 1, units 2
    int32_t CullMode;      // 0 off, 1 back faces, 2 front faces
    int32_t DepthWrite;
};

enum TVisualStyleIndex : int32_t {
    vsWireframe, vsHiddenLine, vsFlat, vsGouraud, vsShadedWithEdges, vsXRay, vsRealistic
};
inline constexpr int32_t VisualStyleCount = 7;

// The style's parameters; an index out of range gets the wireframe's.
const TStyleParams& VisualStyleParams(int32_t index);

// GPU buffers of one owner's mesh, and the origin they were made relative to.
struct TMeshCacheRec {
    uint32_t VBO = 0;
    uint32_t IBO = 0;
    int32_t IndexCount = 0;
    bool OriginActive = false;
    TPoint3D Origin;
};

// The GL texture made from one bitmap, and the size it was made at.
struct TBitmapTextureRec {
    uint32_t Texture = 0;
    int32_t TexWidth = 0;
    int32_t TexHeight = 0;
};

// Every lit program lights with this direction in view space.
inline constexpr TPoint3D ViewLightDirection{0.3, 0.4, 1.0};

class TGL3DRC {
public:
    // Draws into the given context (not owned), or into one of its own.
    explicit TGL3DRC(TGL3DContext* context = nullptr);
    ~TGL3DRC();
    TGL3DRC(const TGL3DRC&) = delete;
    TGL3DRC& operator=(const TGL3DRC&) = delete;

    TGL3DContext* Context = nullptr;
    bool OwnsContext = false;
    std::array<uint32_t, GL3DProgramCount> Programs{};
    int32_t Width = 0;
    int32_t Height = 0;
    TMatrix MVP = IdentityMatrix;
    TMatrix Projection = IdentityMatrix;
    TMatrix View = IdentityMatrix;
    double NearPlane = 0.0;
    double FarPlane = 0.0;
    std::array<float, 9> NormalMatrix{};
    int32_t VisualStyle = vsWireframe;
    uint32_t SharedVAO = 0; // made once, on first use
    uint32_t LineVBO = 0;
    uint32_t EdgeIBO = 0;
    std::array<float, 3> ClearColor{};
    TPoint3D Origin;
    bool OriginActive = false;
    // Keyed by the object that owns the mesh.
    std::unordered_map<const void*, TMeshCacheRec> MeshCache;
    // Keyed by the bitmap the texture was made from.
    std::unordered_map<const QImage*, TBitmapTextureRec> TextureCache;
    uint32_t QuadVAO = 0; // image-quad geometry, made once
    uint32_t QuadVBO = 0;
    TSectionPlaneVec4Array SectionPlanes;
    int32_t SectionPlaneCount = 0;
    // Searched front to back; an entry is re-uploaded when its owner changed
    // or its plane moved.
    std::vector<TCapCacheRecAndKey> CapCache;
    TOITTargets OIT;
    // The framebuffer a frame draws into: whichever was bound when it began
    // (a widget's own framebuffer, or the window's).
    uint32_t DefaultFramebuffer = 0;
    // The programs Initialize builds; replaceable before it runs.
    TGL3DProgramSources ProgramSources = DefaultGL3DProgramSources();

    // Initialises the context on the surface unless it already is (owners
    // that adopt a context pass null), then builds every program.
    bool Initialize(QSurface* window, int32_t width, int32_t height, std::string& error);
    void SetViewportSize(int32_t width, int32_t height);
    void SetOrigin(const TPoint3D& p);
    void ResetOrigin();
    // projectionMode is a TProjectionMode; orthoScaleX and orthoScaleY are
    // pixels per drawing unit; near and far of 0 or less take defaults.
    void BeginFrame(const TCADCamera& camera, const TLightArray& lights, int32_t visualStyle,
                    double backgroundRed, double backgroundGreen, double backgroundBlue,
                    double fovDegrees, const TSectionPlaneVec4Array& sectionPlanes, double nearPlane,
                    double farPlane, int32_t projectionMode, double orthoScaleX, double orthoScaleY);
    void EndFrame();
    // Projection x view as BeginFrame would make it, changing nothing.
    void ComputeViewProjection(TMatrix& result, const TCADCamera& camera, double fovDegrees,
                               double nearPlane, double farPlane, int32_t projectionMode,
                               double orthoScaleX, double orthoScaleY) const;
    // MVP with the origin shift folded in: the matrix of origin-relative data.
    TMatrix OriginMVP() const;
    uint32_t GetProgram(int32_t index) const;
    // Uploads the frame's planes to the program's uSectionPlanes, for data
    // relative to the origin or in world coordinates.
    void ApplySectionPlanes(uint32_t program, bool originRelative);
    // Uploads four slots that keep everything.
    void ClearSectionPlanes(uint32_t program);
    // Draws the cap that plane planeIndex of the frame cuts from the owner's
    // mesh, in world coordinates, flat-lit in every style and not clipped by
    // its own plane. One normal per position.
    void DrawSectionCap(const void* owner, int32_t planeIndex, const TPoint3DArray& capPositions,
                        const TInteger3Array& capTriangles, const TPoint3DArray& capNormals,
                        int32_t ownerChangeCount, const TPoint3D& planeNormal, double planeOffset,
                        TColor color);
    // Draws a triangle mesh in the frame's visual style. Its buffers stay in
    // MeshCache under the owner and are uploaded again only when dirty (or
    // when the origin moved); a null owner caches nothing. Vertices beyond
    // the normals face +Z, vertices beyond the colours take color.
    void DrawMesh(const void* owner, const TPoint3DArray& positions, const TPoint3DArray& normals,
                  const TInteger3Array& triangles, const TColorArray& vertexColors, TColor color, bool dirty);
    // Draws line segments between the points, streamed every call; points
    // beyond the colours take color.
    void DrawLines(const TPoint3DArray& points, const TInteger3Array& edges, const TColorArray& pointColors,
                   TColor color);
    // Lays the bitmap on the quad of corners 0..3 (its lower-left,
    // lower-right, upper-right and upper-left corner, world coordinates),
    // blended by its alpha. The texture is kept in TextureCache and made
    // again only when the bitmap's size changed or it was forgotten.
    void DrawTexturedQuad(const QImage* bitmap, const TPoint3DArray& corners);
    // Deletes the bitmap's texture so that the next draw uploads its pixels.
    void ForgetBitmapTexture(const QImage* bitmap);
    void Release();
    void ForgetGLHandles();
    void ClearMeshCache();
    void ResetGLState();
    void SetDepthMode(int32_t mode);
    void SetBlendMode(int32_t mode);
    void SetCullMode(int32_t mode);
    void SetDepthWrite(bool enabled);
    void EnsureOITTargets(int32_t width, int32_t height);
    void EnsureFullscreenQuad();
    void CompositeOIT();

    static std::string VisualStyleName(int32_t index);
    static void DefaultLights(TLightArray& lights);

private:
    std::unique_ptr<TGL3DContext> FOwnedContext;
    QOpenGLFunctions_3_3_Compatibility* GL() const;
    bool ContextReady() const;
    void CaptureDefaultFramebuffer();
    void DeletePrograms();
    void EnsureSharedVAO();
    // Points attributes 0, 1 and 2 at position, normal and colour of the
    // bound 40-byte interleaved vertex buffer.
    void SetMeshAttributePointers();
    // The matrices and light of a lit program that is in use.
    void SetLitUniforms(uint32_t program, const TMatrix& mvp, float ambient);
    // Fills both buffers (made when 0) with FVertexData and FIndexData as
    // static data and points the mesh attributes at the vertex buffer.
    void UploadMeshBuffers(uint32_t& vbo, uint32_t& ibo);
    // Streams FIndexData into EdgeIBO (made once) and draws it as lines.
    void DrawStreamedLines();
    void SetMVPUniform(uint32_t program, const TMatrix& mvp);
    // The bitmap's texture, made or remade as its size asks; 0 when none.
    uint32_t BitmapTexture(const QImage& bitmap);
    void EnsureQuadBuffers();

    // Reused between draws so that streaming allocates only when it grows.
    std::vector<float> FVertexData;
    std::vector<uint32_t> FIndexData;
};

} // namespace ordax
