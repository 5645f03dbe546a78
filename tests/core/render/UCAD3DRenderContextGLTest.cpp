#include "core/render/UCAD3DRenderContext.h"

#include "core/render/UCAD3DProjection.h"
#include "core/render/UGL3DContext.h"
#include "support/GLTestDisplay.h"

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <gtest/gtest.h>

#include <vector>

namespace ordax {
namespace {

// 64 x 64 pixels at 4 pixels per unit: the plan view shows 8 units either
// side of the target, and world (x, y) about the target lands in pixel
// column floor(32 + 4x), row floor(32 - 4y) from the top.
constexpr int Size = 64;
constexpr double Scale = 4.0;

struct Vertex {
    float Pos[3];
    float Normal[3];
    float Color[4];
};

struct RGB {
    double R = 1.0;
    double G = 1.0;
    double B = 1.0;
};

TCADCamera PlanCamera(const TPoint3D& target = ZeroPoint)
{
    TCADCamera camera;
    camera.Target = target;
    return camera;
}

class UCAD3DRenderContextGL : public test::OpenGLTest {
protected:
    void SetUp() override
    {
        OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Surface = test::MakeOffscreenSurface();
        ASSERT_TRUE(Context.Initialize(Surface.get())) << Context.LastError;
        RC = std::make_unique<TGL3DRC>(&Context);
        std::string error;
        ASSERT_TRUE(RC->Initialize(nullptr, Size, Size, error)) << error;
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        Fbo = std::make_unique<QOpenGLFramebufferObject>(Size, Size, format);
        ASSERT_TRUE(Fbo->bind());
        GL = Context.Functions;
    }

    void TearDown() override
    {
        RC.reset();
        Fbo.reset();
    }

    void Begin(int32_t style, const TSectionPlaneVec4Array& planes = {}, const TCADCamera& camera = PlanCamera(),
               TProjectionMode mode = pmOrthographic, RGB background = {0.0, 0.0, 0.0})
    {
        TLightArray lights;
        TGL3DRC::DefaultLights(lights);
        RC->BeginFrame(camera, lights, style, background.R, background.G, background.B, 60.0, planes, 0.0, 0.0,
                       mode, Scale, Scale);
    }

    QImage End()
    {
        RC->EndFrame();
        return Fbo->toImage();
    }

    // A square of two triangles about centre, spanned by right and up.
    std::vector<Vertex> Quad(const TPoint3D& centre, double half, RGB color, TPoint3D normal = {0.0, 0.0, 1.0},
                             TPoint3D right = {1.0, 0.0, 0.0}, TPoint3D up = {0.0, 1.0, 0.0}) const
    {
        const double corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        std::vector<Vertex> vertices;
        for (const auto& c : corners) {
            const TPoint3D world =
                AddPoints(centre, AddPoints(ScaleVector(right, c[0] * half), ScaleVector(up, c[1] * half)));
            vertices.push_back(At(world, normal, color));
        }
        return vertices;
    }

    // A vertex as the mesh drawing uploads it: relative to the origin while
    // the shift is on.
    Vertex At(const TPoint3D& world, const TPoint3D& normal, RGB color) const
    {
        const TPoint3D p = RC->OriginActive ? SubPoints(world, RC->Origin) : world;
        return Vertex{{float(p.x), float(p.y), float(p.z)},
                      {float(normal.x), float(normal.y), float(normal.z)},
                      {float(color.R), float(color.G), float(color.B), 1.0f}};
    }

    // Draws with a program and the uniform values the renderer gives its draws.
    void Draw(int32_t programIndex, const std::vector<Vertex>& vertices, GLenum primitive = GL_TRIANGLES,
              TPoint3D light = ViewLightDirection, float ambient = 0.32f)
    {
        const uint32_t program = RC->GetProgram(programIndex);
        ASSERT_NE(program, 0u);
        GLuint vao = 0;
        GLuint vbo = 0;
        GL->glGenVertexArrays(1, &vao);
        GL->glBindVertexArray(vao);
        GL->glGenBuffers(1, &vbo);
        GL->glBindBuffer(GL_ARRAY_BUFFER, vbo);
        GL->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                         GL_STREAM_DRAW);
        const auto attribute = [&](GLuint index, GLint count, size_t offset) {
            GL->glEnableVertexAttribArray(index);
            GL->glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset));
        };
        attribute(0, 3, offsetof(Vertex, Pos));
        if (programIndex == gpLines3D) {
            attribute(1, 4, offsetof(Vertex, Color));
        } else {
            attribute(1, 3, offsetof(Vertex, Normal));
            attribute(2, 4, offsetof(Vertex, Color));
        }
        GL->glUseProgram(program);
        if (PassAllPlanes)
            RC->ClearSectionPlanes(program);
        else
            RC->ApplySectionPlanes(program, true);
        const auto location = [&](const char* name) { return GL->glGetUniformLocation(program, name); };
        GL->glUniformMatrix4fv(location("uMVP"), 1, GL_FALSE, MatrixToColumnFloats(RC->OriginMVP()).data());
        GL->glUniformMatrix3fv(location("uNormalMatrix"), 1, GL_FALSE, RC->NormalMatrix.data());
        GL->glUniform3f(location("uLightDirView"), float(light.x), float(light.y), float(light.z));
        GL->glUniform1f(location("uAmbient"), ambient);
        GL->glUniform4f(location("uFillColor"), RC->ClearColor[0], RC->ClearColor[1], RC->ClearColor[2], 1.0f);
        GL->glUniform1f(location("uXRayAlpha"), 0.4f);
        GL->glDrawArrays(primitive, 0, GLsizei(vertices.size()));
        GL->glBindVertexArray(0);
        GL->glUseProgram(0);
        GL->glDeleteBuffers(1, &vbo);
        GL->glDeleteVertexArrays(1, &vao);
    }

    // The colour channels as the framebuffer holds them (a blended frame may
    // leave alpha below 1, which reading through QColor would divide out).
    static bool IsColor(const QImage& image, int x, int y, int r, int g, int b, int tolerance = 1)
    {
        const QRgb c = image.pixel(x, y);
        return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance
            && std::abs(qBlue(c) - b) <= tolerance;
    }

    static std::string Describe(const QImage& image, int x, int y)
    {
        const QRgb c = image.pixel(x, y);
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(qRed(c)) + ", "
            + std::to_string(qGreen(c)) + ", " + std::to_string(qBlue(c));
    }

    // A white cap in the plane z = 0 between x = left and x = right, |y| <= 4,
    // in world coordinates.
    void Cap(const void* owner, int32_t planeIndex, double left, double right, int32_t changeCount = 1,
             double planeOffset = 0.0, const TPoint3D& at = ZeroPoint)
    {
        const TPoint3DArray positions = {AddPoints(at, {left, -4, 0}), AddPoints(at, {right, -4, 0}),
                                         AddPoints(at, {right, 4, 0}), AddPoints(at, {left, 4, 0})};
        RC->DrawSectionCap(owner, planeIndex, positions, {{0, 1, 2}, {0, 2, 3}}, TPoint3DArray(4, {0, 0, 1}),
                           changeCount, {0, 0, 1}, planeOffset, 0xFFFFFF);
    }

    bool PassAllPlanes = false;
    std::unique_ptr<QOffscreenSurface> Surface;
    TGL3DContext Context;
    std::unique_ptr<TGL3DRC> RC;
    std::unique_ptr<QOpenGLFramebufferObject> Fbo;
    QOpenGLFunctions_3_3_Compatibility* GL = nullptr;
};

TEST_F(UCAD3DRenderContextGL, BuildsEveryProgramAndLeavesStateNeutral)
{
    for (int32_t i = 0; i < GL3DProgramCount; ++i) {
        EXPECT_NE(RC->GetProgram(i), 0u) << i;
        EXPECT_TRUE(GL->glIsProgram(RC->GetProgram(i))) << i;
    }
    EXPECT_FALSE(GL->glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(GL->glIsEnabled(GL_BLEND));
    GLint program = -1;
    GL->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
}

TEST_F(UCAD3DRenderContextGL, FailedProgramStopsInitialisationWithItsPrefix)
{
    struct Case {
        int32_t Index;
        const char* Expected;
    };
    for (const Case c : {Case{gpMeshFlat, "MeshFlat shader: FS compile error:\n"}, Case{gpPBR, "PBR: FS compile error:\n"}}) {
        auto surface = test::MakeOffscreenSurface();
        TGL3DContext context;
        ASSERT_TRUE(context.Initialize(surface.get())) << context.LastError;
        TGL3DRC rc(&context);
        rc.ProgramSources[c.Index].FragmentSource = "#version 330 core\nvoid main() { broken }\n";
        std::string error;
        EXPECT_FALSE(rc.Initialize(nullptr, Size, Size, error));
        EXPECT_TRUE(error.starts_with(c.Expected)) << error;
        EXPECT_FALSE(context.Initialized);
        for (int32_t i = 0; i < GL3DProgramCount; ++i)
            EXPECT_EQ(rc.GetProgram(i), 0u) << i;
    }
}

struct PlacementCase {
    const char* Name;
    TProjectionMode Mode;
    TCADCamera Camera;
    TPoint3D Offset; // of the point from the target
    TPoint3D Right;
    TPoint3D Up;
    bool ShiftOrigin;
};

class UCAD3DRenderContextPlacement : public UCAD3DRenderContextGL,
                                     public testing::WithParamInterface<PlacementCase> {};

// 3.125 right and 2.125 below the target is pixel (44.5, 40.5): column 44, row 40.
TEST_P(UCAD3DRenderContextPlacement, PutsKnownPointAtExpectedPixel)
{
    const PlacementCase& c = GetParam();
    if (c.ShiftOrigin)
        RC->SetOrigin(c.Camera.Target);
    Begin(vsFlat, {}, c.Camera, c.Mode);
    const TPoint3D point = AddPoints(c.Camera.Target, c.Offset);
    const TPoint3D towardsViewer = CrossProduct(c.Right, c.Up);
    Draw(gpMeshFlat, Quad(point, 0.125, {}, towardsViewer, c.Right, c.Up), GL_TRIANGLES, ViewLightDirection, 1.0f);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 44, 40, 255, 255, 255)) << Describe(image, 44, 40);
    for (const auto& [x, y] : {std::pair{42, 40}, std::pair{46, 40}, std::pair{44, 38}, std::pair{44, 42}})
        EXPECT_TRUE(IsColor(image, x, y, 0, 0, 0)) << Describe(image, x, y);
}

TCADCamera SideCamera()
{
    TCADCamera camera;
    camera.Elevation = 0.0; // eye on +X: screen right is +Y, up is +Z
    camera.Distance = 30.0;
    return camera;
}

INSTANTIATE_TEST_SUITE_P(
    UCAD3DRenderContextGL, UCAD3DRenderContextPlacement,
    testing::Values(
        PlacementCase{"Orthographic", pmOrthographic, PlanCamera(), {3.125, -2.125, 0.0}, {1, 0, 0}, {0, 1, 0}, false},
        PlacementCase{"OrthographicFarFromOriginShifted", pmOrthographic, PlanCamera({1.0e6, -2.0e6, 50.0}),
                      {3.125, -2.125, 0.0}, {1, 0, 0}, {0, 1, 0}, true},
        PlacementCase{"PerspectiveTargetPlane", pmPerspective, SideCamera(), {0.0, 3.125, -2.125}, {0, 1, 0},
                      {0, 0, 1}, false}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

struct ShadingCase {
    const char* Name;
    int32_t Style;
    TPoint3D Normal;
    TPoint3D Light;
    float Ambient;
    int Expected; // 8-bit level of a white face
};

class UCAD3DRenderContextShading : public UCAD3DRenderContextGL,
                                   public testing::WithParamInterface<ShadingCase> {};

TEST_P(UCAD3DRenderContextShading, LightsFaceByNormalAndLightDirection)
{
    const ShadingCase& c = GetParam();
    Begin(c.Style);
    Draw(VisualStyleParams(c.Style).ProgramIndex, Quad({0, 0, 0}, 4.0, {}, c.Normal), GL_TRIANGLES, c.Light,
         c.Ambient);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 34, 30, c.Expected, c.Expected, c.Expected)) << Describe(image, 34, 30);
    EXPECT_TRUE(IsColor(image, 5, 5, 0, 0, 0)) << Describe(image, 5, 5);
}

// Lit = ambient + (1 - ambient) x max(N . L, 0) with L normalised: facing the
// default light (0.3, 0.4, 1) gives 0.32 + 0.68 x 0.894427 = 0.928210 (237).
INSTANTIATE_TEST_SUITE_P(
    UCAD3DRenderContextGL, UCAD3DRenderContextShading,
    testing::Values(ShadingCase{"FlatFacingDefaultLight", vsFlat, {0, 0, 1}, ViewLightDirection, 0.32f, 237},
                    ShadingCase{"FlatLightAlongFace", vsFlat, {0, 0, 1}, {1, 0, 0}, 0.32f, 82},
                    ShadingCase{"GouraudHeadOn", vsGouraud, {0, 0, 1}, {0, 0, 1}, 0.32f, 255},
                    ShadingCase{"GouraudBackFaceLitLikeFront", vsGouraud, {0, 0, -1}, ViewLightDirection, 0.32f, 237},
                    ShadingCase{"FullAmbientIgnoresNormal", vsFlat, {1, 0, 0}, ViewLightDirection, 1.0f, 255},
                    // 0.15 + (1 - F) / pi x N.L with F = 0.04 + 0.96 (1 - H.V)^5, H.V = 0.973249: 0.423317.
                    ShadingCase{"RealisticWhite", vsRealistic, {0, 0, 1}, ViewLightDirection, 0.32f, 108}),
    [](const testing::TestParamInfo<ShadingCase>& info) { return std::string(info.param.Name); });

TEST_F(UCAD3DRenderContextGL, HiddenLineFillHidesWhatLiesBehindButNotEdgesOnIt)
{
    const RGB background{0.1, 0.2, 0.3};
    Begin(vsHiddenLine, {}, PlanCamera(), pmOrthographic, background);
    Draw(gpMeshHiddenFill, Quad({0, 0, 1}, 4.0, {1, 1, 1}));
    const RGB red{1, 0, 0};
    // Behind the face, along row 32 (y = -0.125).
    Draw(gpLines3D, {At({-6, -0.125, 0}, {}, red), At({6, -0.125, 0}, {}, red)}, GL_LINES);
    // On the face, along row 24, with the edge pass's depth mode.
    RC->SetDepthMode(VisualStyleParams(vsHiddenLine).EdgeDepthMode);
    Draw(gpLines3D, {At({-6, 1.875, 1}, {}, red), At({6, 1.875, 1}, {}, red)}, GL_LINES);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 10, 32, 255, 0, 0)) << Describe(image, 10, 32);
    EXPECT_TRUE(IsColor(image, 30, 32, 26, 51, 77)) << Describe(image, 30, 32);
    EXPECT_TRUE(IsColor(image, 30, 24, 255, 0, 0)) << Describe(image, 30, 24);
    EXPECT_TRUE(IsColor(image, 30, 28, 26, 51, 77)) << Describe(image, 30, 28);
}

TEST_F(UCAD3DRenderContextGL, WireframeShowsOnlyTriangleEdgesInUnlitColour)
{
    Begin(vsWireframe);
    GL->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    Draw(gpMeshFlat, Quad({0.125, -0.125, 0}, 4.0, {1.0, 0.5, 0.0}, {1, 0, 0}), GL_TRIANGLES, ViewLightDirection,
         1.0f);
    GL->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const QImage image = End();
    // The left edge runs down column 16, the bottom edge along row 48.
    EXPECT_TRUE(IsColor(image, 16, 30, 255, 128, 0)) << Describe(image, 16, 30);
    EXPECT_TRUE(IsColor(image, 40, 48, 255, 128, 0)) << Describe(image, 40, 48);
    EXPECT_TRUE(IsColor(image, 40, 30, 0, 0, 0)) << Describe(image, 40, 30);
    EXPECT_TRUE(IsColor(image, 24, 36, 0, 0, 0)) << Describe(image, 24, 36);
}

TEST_F(UCAD3DRenderContextGL, XRayBlendsShellsWhateverTheirOrder)
{
    const auto frame = [&](bool redFirst) {
        Begin(vsXRay);
        const auto red = Quad({-2, 0, 0}, 4.0, {1, 0, 0});
        const auto blue = Quad({2, 0, 0}, 4.0, {0, 0, 1});
        Draw(gpOITAccum, redFirst ? red : blue);
        Draw(gpOITAccum, redFirst ? blue : red);
        return End();
    };
    const QImage forward = frame(true);
    const QImage backward = frame(false);
    ASSERT_TRUE(RC->OIT.Valid);
    // Lit 0.928210 at opacity 0.4: 0.371 alone (95); where both overlap the
    // average (0.464, 0, 0.464) at coverage 1 - 0.6 x 0.6 = 0.64 (76).
    for (const QImage* image : {&forward, &backward}) {
        EXPECT_TRUE(IsColor(*image, 12, 30, 95, 0, 0, 2)) << Describe(*image, 12, 30);
        EXPECT_TRUE(IsColor(*image, 52, 30, 0, 0, 95, 2)) << Describe(*image, 52, 30);
        EXPECT_TRUE(IsColor(*image, 32, 30, 76, 0, 76, 2)) << Describe(*image, 32, 30);
        // Nothing drawn: the background stays exactly.
        EXPECT_TRUE(IsColor(*image, 32, 5, 0, 0, 0, 0)) << Describe(*image, 32, 5);
    }
    EXPECT_EQ(forward.pixel(32, 30), backward.pixel(32, 30));

    // A new size remakes the targets.
    RC->SetViewportSize(32, 16);
    Begin(vsXRay);
    End();
    EXPECT_EQ(RC->OIT.Width, 32);
    EXPECT_EQ(RC->OIT.Height, 16);
}

struct SectionCase {
    const char* Name;
    int32_t Style;
    TPoint3D Target;
    bool ShiftOrigin;
};

class UCAD3DRenderContextSection : public UCAD3DRenderContextGL,
                                   public testing::WithParamInterface<SectionCase> {};

TEST_P(UCAD3DRenderContextSection, PlaneCutsAtTheSameWorldPositionWithOrWithoutShift)
{
    const SectionCase& c = GetParam();
    if (c.ShiftOrigin)
        RC->SetOrigin(c.Target);
    // Keeps x >= target.x + 1.
    const TSectionPlaneVec4Array planes = {{1.0, 0.0, 0.0, -(c.Target.x + 1.0)}};
    Begin(c.Style, planes, PlanCamera(c.Target));
    Draw(VisualStyleParams(c.Style).ProgramIndex, Quad(c.Target, 4.0, {}), GL_TRIANGLES, {0, 0, 1});
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 24, 30, 0, 0, 0)) << Describe(image, 24, 30); // x = -2: cut away
    EXPECT_TRUE(IsColor(image, 35, 30, 0, 0, 0)) << Describe(image, 35, 30); // x = 0.875
    EXPECT_GT(qRed(image.pixel(37, 30)), 100) << Describe(image, 37, 30);    // x = 1.375
    EXPECT_GT(qRed(image.pixel(44, 30)), 100) << Describe(image, 44, 30);
}

INSTANTIATE_TEST_SUITE_P(
    UCAD3DRenderContextGL, UCAD3DRenderContextSection,
    testing::Values(SectionCase{"World", vsGouraud, {0, 0, 0}, false},
                    SectionCase{"ShiftedOrigin", vsGouraud, {5000.0, -300.0, 20.0}, true},
                    SectionCase{"RealisticClipsToo", vsRealistic, {0, 0, 0}, false}),
    [](const testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.Name); });

TEST_F(UCAD3DRenderContextGL, KeepsFourSectionPlanesAndEnablesTheirClipDistances)
{
    const TSectionPlaneVec4 pass{0, 0, 1, 100};
    Begin(vsFlat, {pass, pass, pass, pass, {0, 0, 1, -1000}});
    EXPECT_EQ(RC->SectionPlaneCount, 4);
    EXPECT_EQ(RC->SectionPlanes.size(), 4u);
    EXPECT_TRUE(GL->glIsEnabled(GL_CLIP_DISTANCE3));
    // The fifth plane would cut everything away; it is not used.
    Draw(gpMeshFlat, Quad({0, 0, 0}, 4.0, {}), GL_TRIANGLES, {0, 0, 1});
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 32, 30, 255, 255, 255)) << Describe(image, 32, 30);

    Begin(vsFlat, {pass});
    EXPECT_TRUE(GL->glIsEnabled(GL_CLIP_DISTANCE0));
    EXPECT_FALSE(GL->glIsEnabled(GL_CLIP_DISTANCE1));
    End();
}

TEST_F(UCAD3DRenderContextGL, FrameStateAndItsReset)
{
    Begin(vsShadedWithEdges, {}, PlanCamera({7, 8, 9}));
    EXPECT_TRUE(GL->glIsEnabled(GL_DEPTH_TEST));
    GLint depthFunction = 0;
    GL->glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_EQ(depthFunction, GL_LESS);
    GLboolean depthWrites = GL_FALSE;
    GL->glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_DOUBLE_EQ(RC->MVP.m[0][0], 2.0 * Scale / Size);
    EXPECT_DOUBLE_EQ(RC->View.m[0][3], -7.0);
    EXPECT_DOUBLE_EQ(RC->NearPlane, 0.01);
    TMatrix computed;
    RC->ComputeViewProjection(computed, PlanCamera({7, 8, 9}), 60.0, 0.0, 0.0, pmOrthographic, Scale, Scale);
    EXPECT_DOUBLE_EQ(computed.m[1][3], RC->MVP.m[1][3]);
    RC->EndFrame();

    EXPECT_FALSE(GL->glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(GL->glIsEnabled(GL_BLEND));
    EXPECT_FALSE(GL->glIsEnabled(GL_CULL_FACE));
    GL->glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_EQ(depthFunction, GL_LEQUAL);
    GLint framebuffer = 0;
    GL->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(GLuint(framebuffer), Fbo->handle());
    GLfloat color[4] = {};
    GL->glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[1], 1.0f);

    // A frame without a viewport height draws with the identity.
    RC->Height = 0;
    Begin(vsFlat, {}, PlanCamera({7, 8, 9}));
    EXPECT_DOUBLE_EQ(RC->MVP.m[0][3], 0.0);
    EXPECT_DOUBLE_EQ(RC->MVP.m[0][0], 1.0);
    RC->EndFrame();
}

// Flat-lit white facing the default light: 237.
TEST_F(UCAD3DRenderContextGL, CapIsCutByTheOtherPlanesButNotItsOwn)
{
    const TSectionPlaneVec4 pass{0, 0, 1, 100};
    // Plane 2 keeps z >= 1, which the cap at z = 0 would not survive; plane 3 keeps x >= 1.
    const TSectionPlaneVec4Array planes = {pass, pass, {0, 0, 1, -1}, {1, 0, 0, -1}};
    const int owner = 0;
    Begin(vsGouraud, planes);
    Cap(&owner, 2, -4, 4);
    EXPECT_TRUE(GL->glIsEnabled(GL_CLIP_DISTANCE2));
    QImage image = End();
    EXPECT_TRUE(IsColor(image, 24, 30, 0, 0, 0)) << Describe(image, 24, 30);       // x = -1.875
    EXPECT_TRUE(IsColor(image, 41, 30, 237, 237, 237)) << Describe(image, 41, 30); // x = 2.375

    Begin(vsWireframe, planes); // caps are filled and lit in every style
    Cap(&owner, 0, -4, 4);
    image = End();
    EXPECT_TRUE(IsColor(image, 41, 30, 0, 0, 0)) << Describe(image, 41, 30);
    ASSERT_EQ(RC->CapCache.size(), 2u);
    EXPECT_EQ(RC->CapCache[1].Key.PlaneIndex, 0);
}

TEST_F(UCAD3DRenderContextGL, CapUploadsAgainOnlyWhenOwnerChangesOrPlaneMoves)
{
    const int owner = 0;
    struct Step {
        const char* Name;
        double Left;
        int32_t ChangeCount;
        double Offset;
        bool ShowsLeft; // where the cap was last uploaded
    };
    const Step steps[] = {
        {"FirstUpload", -6, 1, 0.0, true},
        {"PlaneMovedWithinTolerance", 2, 1, 1e-10, true},
        {"PlaneMovedBeyondTolerance", 2, 1, 1e-8, false},
        {"OwnerChanged", -6, 2, 1e-8, true},
    };
    uint32_t vbo = 0;
    for (const Step& step : steps) {
        Begin(vsFlat);
        Cap(&owner, 0, step.Left, step.Left + 4, step.ChangeCount, step.Offset);
        const QImage image = End();
        ASSERT_EQ(RC->CapCache.size(), 1u) << step.Name;
        if (vbo == 0)
            vbo = RC->CapCache[0].Rec.VBO;
        EXPECT_EQ(RC->CapCache[0].Rec.VBO, vbo) << step.Name << ": buffer names are kept";
        EXPECT_EQ(qRed(image.pixel(16, 30)) > 0, step.ShowsLeft) << step.Name << ": " << Describe(image, 16, 30);
        EXPECT_EQ(qRed(image.pixel(48, 30)) > 0, !step.ShowsLeft) << step.Name << ": " << Describe(image, 48, 30);
    }

    Begin(vsFlat);
    RC->DrawSectionCap(&steps, 0, {}, {{0, 1, 2}}, {}, 1, {0, 0, 1}, 0.0, 0xFFFFFF);
    End();
    EXPECT_EQ(RC->CapCache.size(), 1u); // nothing to draw, nothing cached
}

TEST_F(UCAD3DRenderContextGL, OriginShiftCutsMeshesAndCapsAtTheSameWorldPosition)
{
    const TPoint3D target{500.0, 500.0, 0.0};
    RC->SetOrigin(target);
    // Keeps world x >= 501, the pixel boundary between columns 35 and 36.
    Begin(vsGouraud, {{1, 0, 0, -501}}, PlanCamera(target));
    const int owner = 0;
    Cap(&owner, 3, -4, 4, 1, 0.0, {target.x, target.y - 4.5, 0}); // upper half of the view
    Draw(gpMeshGouraud, Quad({target.x, target.y + 4.5, 0}, 4.0, {}), GL_TRIANGLES, {0, 0, 1});
    const QImage image = End();
    for (const int row : {50, 14}) {
        EXPECT_TRUE(IsColor(image, 35, row, 0, 0, 0)) << Describe(image, 35, row);
        EXPECT_GT(qRed(image.pixel(36, row)), 200) << Describe(image, 36, row);
    }
}

TEST_F(UCAD3DRenderContextGL, ClearedPlanesLetEverythingThrough)
{
    Begin(vsWireframe, {{0, 0, 1, -1000}});
    const RGB green{0, 1, 0};
    PassAllPlanes = true;
    Draw(gpLines3D, {At({-6, -0.125, 0}, {}, green), At({6, -0.125, 0}, {}, green)}, GL_LINES);
    PassAllPlanes = false;
    Draw(gpLines3D, {At({-6, 1.875, 0}, {}, green), At({6, 1.875, 0}, {}, green)}, GL_LINES);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 30, 32, 0, 255, 0)) << Describe(image, 30, 32);
    EXPECT_TRUE(IsColor(image, 30, 24, 0, 0, 0)) << Describe(image, 30, 24);
}

TEST_F(UCAD3DRenderContextGL, ReleaseDeletesProgramsAndTargets)
{
    Begin(vsXRay);
    End();
    const uint32_t program = RC->GetProgram(gpPBR);
    const uint32_t framebuffer = RC->OIT.Framebuffer;
    ASSERT_NE(framebuffer, 0u);
    const int owner = 0;
    Begin(vsFlat);
    Cap(&owner, 0, -4, 4);
    End();
    const uint32_t capBuffer = RC->CapCache.at(0).Rec.VBO;
    RC->Release();
    EXPECT_TRUE(RC->CapCache.empty());
    EXPECT_FALSE(GL->glIsBuffer(capBuffer));
    EXPECT_EQ(RC->GetProgram(gpPBR), 0u);
    EXPECT_FALSE(GL->glIsProgram(program));
    EXPECT_FALSE(GL->glIsFramebuffer(framebuffer));
    EXPECT_FALSE(RC->OIT.Valid);
}

} // namespace
} // namespace ordax
