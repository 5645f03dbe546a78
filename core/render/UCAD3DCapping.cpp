#include "core/render/UCAD3DCapping.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace ordax {

namespace {

QOpenGLFunctions* CurrentFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->functions() : nullptr;
}

// The info log of a shader or program, of the length the driver reports.
template <typename GetLength, typename GetLog>
std::string InfoLog(GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(&length);
    if (length <= 0)
        return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    getLog(length, &written, log.data());
    log.resize(static_cast<size_t>(std::clamp<GLsizei>(written, 0, length)));
    return log;
}

} // namespace

uint32_t CompileShaderStage(TShaderStageKind kind, std::string_view source, std::string& log)
{
    log.clear();
    QOpenGLFunctions* gl = CurrentFunctions();
    if (!gl) {
        log = "no OpenGL context is current";
        return 0;
    }
    const GLuint shader = gl->glCreateShader(kind == sskVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    gl->glShaderSource(shader, 1, &text, &length);
    gl->glCompileShader(shader);
    GLint status = GL_FALSE;
    gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return shader;
    log = InfoLog([&](GLint* n) { gl->glGetShaderiv(shader, GL_INFO_LOG_LENGTH, n); },
                  [&](GLsizei n, GLsizei* w, char* s) { gl->glGetShaderInfoLog(shader, n, w, s); });
    gl->glDeleteShader(shader);
    return 0;
}

uint32_t BuildShaderProgram(std::string_view vertexSource, std::string_view fragmentSource,
                            std::string& error)
{
    error.clear();
    std::string log;
    const GLuint vertex = CompileShaderStage(sskVertex, vertexSource, log);
    if (vertex == 0) {
        error = "VS compile error:\n" + log;
        return 0;
    }
    QOpenGLFunctions* gl = CurrentFunctions();
    const GLuint fragment = CompileShaderStage(sskFragment, fragmentSource, log);
    if (fragment == 0) {
        gl->glDeleteShader(vertex);
        error = "FS compile error:\n" + log;
        return 0;
    }
    GLuint program = gl->glCreateProgram();
    gl->glAttachShader(program, vertex);
    gl->glAttachShader(program, fragment);
    gl->glLinkProgram(program);
    GLint status = GL_FALSE;
    gl->glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        log = InfoLog([&](GLint* n) { gl->glGetProgramiv(program, GL_INFO_LOG_LENGTH, n); },
                      [&](GLsizei n, GLsizei* w, char* s) { gl->glGetProgramInfoLog(program, n, w, s); });
        gl->glDeleteProgram(program);
        program = 0;
        error = "Link error:\n" + log;
    }
    gl->glDeleteShader(vertex);
    gl->glDeleteShader(fragment);
    return program;
}

// ---------------------------------------------------------------------------
// Shader sources. Pieces shared by several programs are macros so that every
// source stays one constant text.
// ---------------------------------------------------------------------------

#define ORDAX_GLSL_VERSION "#version 330 core\n"

// Keeps a vertex where every plane function N . P + D is not negative; a
// slot of (0, 0, 0, 1e10) lets everything through.
#define ORDAX_GLSL_CLIP_DECL "uniform vec4 uSectionPlanes[4];\n"
#define ORDAX_GLSL_CLIP_WRITE                                                   \
    "    gl_ClipDistance[0] = dot(uSectionPlanes[0].xyz, aPos) + uSectionPlanes[0].w;\n" \
    "    gl_ClipDistance[1] = dot(uSectionPlanes[1].xyz, aPos) + uSectionPlanes[1].w;\n" \
    "    gl_ClipDistance[2] = dot(uSectionPlanes[2].xyz, aPos) + uSectionPlanes[2].w;\n" \
    "    gl_ClipDistance[3] = dot(uSectionPlanes[3].xyz, aPos) + uSectionPlanes[3].w;\n"

#define ORDAX_GLSL_MESH_INPUTS                                                  \
    "layout(location = 0) in vec3 aPos;\n"                                      \
    "layout(location = 1) in vec3 aNormal;\n"                                   \
    "layout(location = 2) in vec4 aColor;\n"

// Two-sided Lambert with an ambient floor; the normal is in view space.
#define ORDAX_GLSL_LIGHTING                                                     \
    "uniform vec3 uLightDirView;\n"                                             \
    "uniform float uAmbient;\n"                                                 \
    "float Lit(vec3 normalView) {\n"                                            \
    "    vec3 n = normalize(normalView);\n"                                     \
    "    if (n.z < 0.0) n = -n;\n"                                              \
    "    float lambert = max(dot(n, normalize(uLightDirView)), 0.0);\n"         \
    "    return uAmbient + (1.0 - uAmbient) * lambert;\n"                       \
    "}\n"

#define ORDAX_GLSL_FULLSCREEN_VERTEX                                            \
    ORDAX_GLSL_VERSION                                                          \
    "layout(location = 0) in vec2 aPos;\n"                                      \
    "out vec2 vUV;\n"                                                           \
    "void main() {\n"                                                           \
    "    vUV = aPos * 0.5 + 0.5;\n"                                             \
    "    gl_Position = vec4(aPos, 0.0, 1.0);\n"                                 \
    "}\n"

const std::string_view Lines3DVertexShader =
    ORDAX_GLSL_VERSION
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "uniform mat4 uMVP;\n"
    ORDAX_GLSL_CLIP_DECL
    "out vec4 vColor;\n"
    "void main() {\n"
    "    gl_Position = uMVP * vec4(aPos, 1.0);\n"
    ORDAX_GLSL_CLIP_WRITE
    "    vColor = aColor;\n"
    "}\n";

// Shared by the programs whose fragment colour is the interpolated colour.
#define ORDAX_GLSL_COLOR_FRAGMENT                                               \
    ORDAX_GLSL_VERSION                                                          \
    "in vec4 vColor;\n"                                                         \
    "out vec4 FragColor;\n"                                                     \
    "void main() {\n"                                                           \
    "    FragColor = vColor;\n"                                                 \
    "}\n"

const std::string_view Lines3DFragmentShader = ORDAX_GLSL_COLOR_FRAGMENT;

const std::string_view MeshFlatVertexShader =
    ORDAX_GLSL_VERSION
    ORDAX_GLSL_MESH_INPUTS
    "uniform mat4 uMVP;\n"
    "uniform mat3 uNormalMatrix;\n"
    ORDAX_GLSL_LIGHTING
    ORDAX_GLSL_CLIP_DECL
    "out vec4 vColor;\n"
    "void main() {\n"
    "    gl_Position = uMVP * vec4(aPos, 1.0);\n"
    ORDAX_GLSL_CLIP_WRITE
    "    vColor = vec4(aColor.rgb * Lit(uNormalMatrix * aNormal), aColor.a);\n"
    "}\n";

const std::string_view MeshFlatFragmentShader = ORDAX_GLSL_COLOR_FRAGMENT;

// Passes the view-space normal on; lighting happens per fragment.
#define ORDAX_GLSL_NORMAL_VERTEX                                                \
    ORDAX_GLSL_VERSION                                                          \
    ORDAX_GLSL_MESH_INPUTS                                                      \
    "uniform mat4 uMVP;\n"                                                      \
    "uniform mat3 uNormalMatrix;\n"                                             \
    ORDAX_GLSL_CLIP_DECL                                                        \
    "out vec3 vNormalView;\n"                                                   \
    "out vec4 vColor;\n"                                                        \
    "void main() {\n"                                                           \
    "    gl_Position = uMVP * vec4(aPos, 1.0);\n"                               \
    ORDAX_GLSL_CLIP_WRITE                                                       \
    "    vNormalView = uNormalMatrix * aNormal;\n"                              \
    "    vColor = aColor;\n"                                                    \
    "}\n"

const std::string_view MeshGouraudVertexShader = ORDAX_GLSL_NORMAL_VERTEX;

const std::string_view MeshGouraudFragmentShader =
    ORDAX_GLSL_VERSION
    ORDAX_GLSL_LIGHTING
    "in vec3 vNormalView;\n"
    "in vec4 vColor;\n"
    "out vec4 FragColor;\n"
    "void main() {\n"
    "    FragColor = vec4(vColor.rgb * Lit(vNormalView), vColor.a);\n"
    "}\n";

const std::string_view MeshHiddenFillVertexShader =
    ORDAX_GLSL_VERSION
    "layout(location = 0) in vec3 aPos;\n"
    "uniform mat4 uMVP;\n"
    ORDAX_GLSL_CLIP_DECL
    "void main() {\n"
    "    gl_Position = uMVP * vec4(aPos, 1.0);\n"
    ORDAX_GLSL_CLIP_WRITE
    "}\n";

const std::string_view MeshHiddenFillFragmentShader =
    ORDAX_GLSL_VERSION
    "uniform vec4 uFillColor;\n"
    "out vec4 FragColor;\n"
    "void main() {\n"
    "    FragColor = uFillColor;\n"
    "}\n";

const std::string_view MeshTexturedVertexShader =
    ORDAX_GLSL_VERSION
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec2 aUV;\n"
    "uniform mat4 uMVP;\n"
    ORDAX_GLSL_CLIP_DECL
    "out vec2 vUV;\n"
    "void main() {\n"
    "    gl_Position = uMVP * vec4(aPos, 1.0);\n"
    ORDAX_GLSL_CLIP_WRITE
    "    vUV = aUV;\n"
    "}\n";

const std::string_view MeshTexturedFragmentShader =
    ORDAX_GLSL_VERSION
    "uniform sampler2D uTex;\n"
    "in vec2 vUV;\n"
    "out vec4 FragColor;\n"
    "void main() {\n"
    "    FragColor = texture(uTex, vUV);\n"
    "}\n";

const std::string_view OITAccumVertexShader = ORDAX_GLSL_NORMAL_VERTEX;

// Weighted blended transparency: near fragments weigh more, so the composite
// looks right whatever order the shells were drawn in.
const std::string_view OITAccumFragmentShader =
    ORDAX_GLSL_VERSION
    ORDAX_GLSL_LIGHTING
    "uniform float uXRayAlpha;\n"
    "in vec3 vNormalView;\n"
    "in vec4 vColor;\n"
    "layout(location = 0) out vec4 oAccum;\n"
    "layout(location = 1) out float oReveal;\n"
    "void main() {\n"
    "    vec3 base = vColor.rgb * Lit(vNormalView);\n"
    "    float alpha = uXRayAlpha;\n"
    "    float z = gl_FragCoord.z;\n"
    "    float w = clamp(0.03 / (1e-5 + z * z * z * z), 0.01, 3000.0);\n"
    "    oAccum = vec4(base * alpha * w, alpha * w);\n"
    "    oReveal = alpha;\n"
    "}\n";

const std::string_view OITCompositeVertexShader = ORDAX_GLSL_FULLSCREEN_VERTEX;

const std::string_view OITCompositeFragmentShader =
    ORDAX_GLSL_VERSION
    "uniform sampler2D uAccum;\n"
    "uniform sampler2D uReveal;\n"
    "in vec2 vUV;\n"
    "out vec4 FragColor;\n"
    "void main() {\n"
    "    float reveal = texture(uReveal, vUV).r;\n"
    "    if (reveal >= 0.999) discard;\n"
    "    vec4 accum = texture(uAccum, vUV);\n"
    "    vec3 colour = accum.rgb / max(accum.a, 1e-5);\n"
    "    FragColor = vec4(colour, 1.0 - reveal);\n"
    "}\n";

// Clips like the other programs, so that section planes cut the realistic
// style too (a stage that leaves enabled clip distances unwritten clips at
// random).
const std::string_view PBRVertexShader =
    ORDAX_GLSL_VERSION
    ORDAX_GLSL_MESH_INPUTS
    "uniform mat4 uMVP;\n"
    "uniform mat3 uNormalMatrix;\n"
    ORDAX_GLSL_CLIP_DECL
    "out vec3 vN;\n"
    "out vec3 vColor;\n"
    "void main() {\n"
    "    vN = normalize(uNormalMatrix * aNormal);\n"
    "    vColor = aColor.rgb;\n"
    "    gl_Position = uMVP * vec4(aPos, 1.0);\n"
    ORDAX_GLSL_CLIP_WRITE
    "}\n";

// Cook-Torrance with a GGX distribution, Smith geometry and Schlick's
// Fresnel. The distribution's denominator is kept above zero: with roughness
// 0 it would be 0 / 0 where the half vector meets the normal.
const std::string_view PBRFragmentShader =
    ORDAX_GLSL_VERSION
    "uniform vec3 uLightDirView;\n"
    "uniform float uMetallic;\n"
    "uniform float uRoughness;\n"
    "in vec3 vN;\n"
    "in vec3 vColor;\n"
    "out vec4 FragColor;\n"
    "const float PI = 3.14159265;\n"
    "void main() {\n"
    "    vec3 albedo = vColor;\n"
    "    vec3 N = normalize(vN);\n"
    "    if (N.z < 0.0) N = -N;\n"
    "    vec3 V = vec3(0.0, 0.0, 1.0);\n"
    "    vec3 L = normalize(uLightDirView);\n"
    "    vec3 H = normalize(L + V);\n"
    "    float NoL = max(dot(N, L), 0.0);\n"
    "    float NoV = max(dot(N, V), 0.001);\n"
    "    float NoH = max(dot(N, H), 0.0);\n"
    "    float HoV = max(dot(H, V), 0.0);\n"
    "    vec3 F0 = mix(vec3(0.04), albedo, uMetallic);\n"
    "    float a = uRoughness * uRoughness;\n"
    "    float a2 = a * a;\n"
    "    float d = NoH * NoH * (a2 - 1.0) + 1.0;\n"
    "    float D = a2 / max(PI * d * d, 1e-7);\n"
    "    float k = (a + 1.0) * (a + 1.0) / 8.0;\n"
    "    float G = (NoV / (NoV * (1.0 - k) + k)) * (NoL / (NoL * (1.0 - k) + k));\n"
    "    vec3 F = F0 + (1.0 - F0) * pow(clamp(1.0 - HoV, 0.0, 1.0), 5.0);\n"
    "    vec3 specular = D * G * F / max(4.0 * NoV * NoL, 0.001);\n"
    "    vec3 kD = (1.0 - F) * (1.0 - uMetallic);\n"
    "    vec3 colour = 0.15 * albedo + (kD * albedo / PI + specular) * NoL;\n"
    "    FragColor = vec4(colour, 1.0);\n"
    "}\n";

// ---- Section caps ------------------------------------------------------------

namespace {

struct TCapSegment {
    TPoint3D A;
    TPoint3D B;
};
using TCapSegmentArray = std::vector<TCapSegment>;
using TCapPolygonArray = std::vector<TPoint3DArray>;

// Corners closer to the plane than this lie on it.
constexpr double CapSideTolerance = 1e-6;
// Loop ends closer than this (per coordinate) are the same point.
constexpr double CapJoinTolerance = 1e-6;

bool SameCapPoint(const TPoint3D& a, const TPoint3D& b)
{
    return std::fabs(a.x - b.x) <= CapJoinTolerance && std::fabs(a.y - b.y) <= CapJoinTolerance &&
           std::fabs(a.z - b.z) <= CapJoinTolerance;
}

TPoint3D Crossing(const TPoint3D& a, double da, const TPoint3D& b, double db)
{
    return AddPoints(a, ScaleVector(SubPoints(b, a), da / (da - db)));
}

// The segment the plane cuts from one triangle; false when it only touches
// or misses it. A corner on the plane between one corner on each side is the
// segment's second end.
bool SliceTriangle(const std::array<TPoint3D, 3>& v, const std::array<double, 3>& d, TCapSegment& segment)
{
    std::array<int32_t, 3> side{};
    int32_t positives = 0;
    int32_t negatives = 0;
    for (int32_t i = 0; i < 3; ++i) {
        side[i] = d[i] > CapSideTolerance ? 1 : d[i] < -CapSideTolerance ? -1 : 0;
        positives += side[i] > 0;
        negatives += side[i] < 0;
    }
    if (positives == 0 || negatives == 0)
        return false;
    if (positives + negatives == 2) {
        int32_t on = 0;
        while (side[on] != 0)
            ++on;
        const int32_t p = (on + 1) % 3;
        const int32_t q = (on + 2) % 3;
        segment = {Crossing(v[p], d[p], v[q], d[q]), v[on]};
        return true;
    }
    const int32_t lone = positives == 1 ? (side[0] > 0 ? 0 : side[1] > 0 ? 1 : 2)
                                        : (side[0] < 0 ? 0 : side[1] < 0 ? 1 : 2);
    const int32_t o1 = lone == 0 ? 1 : 0;
    const int32_t o2 = lone == 2 ? 1 : 2;
    if (std::fabs(d[lone] - d[o1]) < GeomEpsilon || std::fabs(d[lone] - d[o2]) < GeomEpsilon)
        return false;
    segment = {Crossing(v[lone], d[lone], v[o1], d[o1]), Crossing(v[lone], d[lone], v[o2], d[o2])};
    return true;
}

// Joins the segments end to end; only closed loops of three or more points
// are kept (without repeating the first point).
TCapPolygonArray ChainSegments(const TCapSegmentArray& segments)
{
    TCapPolygonArray loops;
    std::vector<bool> used(segments.size(), false);
    for (size_t start = 0; start < segments.size(); ++start) {
        if (used[start])
            continue;
        used[start] = true;
        TPoint3DArray loop{segments[start].A, segments[start].B};
        bool closed = false;
        for (;;) {
            const TPoint3D last = loop.back();
            size_t match = segments.size();
            TPoint3D next;
            for (size_t k = 0; k < segments.size() && match == segments.size(); ++k) {
                if (used[k])
                    continue;
                if (SameCapPoint(segments[k].A, last)) {
                    match = k;
                    next = segments[k].B;
                } else if (SameCapPoint(segments[k].B, last)) {
                    match = k;
                    next = segments[k].A;
                }
            }
            if (match == segments.size())
                break;
            used[match] = true;
            if (SameCapPoint(next, loop.front())) {
                closed = true;
                break;
            }
            loop.push_back(next);
        }
        if (closed && loop.size() > 2)
            loops.push_back(std::move(loop));
    }
    return loops;
}

double Cross2D(const TPoint2D& o, const TPoint2D& a, const TPoint2D& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InsideTriangle2D(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b, const TPoint2D& c)
{
    return Cross2D(a, b, p) >= 0.0 && Cross2D(b, c, p) >= 0.0 && Cross2D(c, a, p) >= 0.0;
}

// Ear clipping of a simple polygon given in plane coordinates; the indices
// refer to the polygon's points. Stops where no ear is left (a polygon that
// crosses itself), keeping the triangles found so far.
TInteger3Array EarClip(const std::vector<TPoint2D>& polygon)
{
    std::vector<int32_t> ring(polygon.size());
    double area = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        ring[i] = static_cast<int32_t>(i);
        const TPoint2D& a = polygon[i];
        const TPoint2D& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0)
        std::reverse(ring.begin(), ring.end());
    TInteger3Array triangles;
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            const int32_t ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const TPoint2D &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (Cross2D(a, b, c) <= 0.0)
                continue;
            bool blocked = false;
            for (const int32_t other : ring)
                if (other != ia && other != ib && other != ic && InsideTriangle2D(polygon[other], a, b, c)) {
                    blocked = true;
                    break;
                }
            if (blocked)
                continue;
            triangles.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped)
            return triangles;
    }
    if (ring.size() == 3 && Cross2D(polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]) > 0.0)
        triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

} // namespace

bool BuildSectionCap(const TPoint3DArray& vertices, const TInteger3Array& triangles, const TPoint3D& normal,
                     double offset, TPoint3DArray& capVertices, TInteger3Array& capTriangles,
                     TPoint3DArray& capNormals)
{
    capVertices.clear();
    capTriangles.clear();
    capNormals.clear();
    const int32_t vertexCount = static_cast<int32_t>(vertices.size());
    TCapSegmentArray segments;
    for (const TInteger3& t : triangles) {
        if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount)
            continue;
        const std::array<TPoint3D, 3> v{vertices[t[0]], vertices[t[1]], vertices[t[2]]};
        const std::array<double, 3> d{DotProduct(normal, v[0]) + offset, DotProduct(normal, v[1]) + offset,
                                      DotProduct(normal, v[2]) + offset};
        TCapSegment segment;
        if (SliceTriangle(v, d, segment))
            segments.push_back(segment);
    }
    const TCapPolygonArray loops = ChainSegments(segments);
    if (loops.empty())
        return false;

    // The loops lie in the plane; they are triangulated in its own axes so
    // that planes at any angle (vertical ones too) get their cap.
    const TPoint3D auxiliary = std::fabs(normal.x) < 0.9 ? Point3D(1.0, 0.0, 0.0) : Point3D(0.0, 1.0, 0.0);
    const TPoint3D u = NormalizeVector(CrossProduct(auxiliary, normal));
    const TPoint3D w = CrossProduct(normal, u);
    for (const TPoint3DArray& loop : loops) {
        std::vector<TPoint2D> flat;
        flat.reserve(loop.size());
        for (const TPoint3D& p : loop)
            flat.push_back(TPoint2D{DotProduct(p, u), DotProduct(p, w)});
        const TInteger3Array loopTriangles = EarClip(flat);
        if (loopTriangles.empty())
            continue;
        const int32_t base = static_cast<int32_t>(capVertices.size());
        capVertices.insert(capVertices.end(), loop.begin(), loop.end());
        for (const TInteger3& t : loopTriangles)
            capTriangles.push_back({t[0] + base, t[1] + base, t[2] + base});
    }
    if (capTriangles.empty()) {
        capVertices.clear();
        return false;
    }
    capNormals.assign(capVertices.size(), normal);
    return true;
}

} // namespace ordax
