#include "core/render/UCAD3DRenderContext.h"

#include "core/render/UCAD3DTypes.h"
#include "support/GL3DTestFrame.h"

#include <QOpenGLFunctions_3_3_Compatibility>
#include <gtest/gtest.h>

namespace ordax {
namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;

// A square parallel to the XY plane, as a provider offers it: its corners
// lower-left, lower-right, upper-right, upper-left, two triangles and no
// normals. It reports a change when its revision moved since the last mesh
// was taken.
class TSquareMesh : public IMeshProvider {
public:
    TPoint3D Centre;
    double Half = 4.0;
    TColorArray Colors;
    int32_t Revision = 0;
    int32_t MeshRevision = -1;

    bool GetMesh(TPoint3DArray& positions, TPoint3DArray& normals, TInteger3Array& triangles, TColorArray& colors,
                 const TMeshOptions&) override
    {
        positions.clear();
        for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}})
            positions.push_back(AddPoints(Centre, {dx * Half, dy * Half, 0.0}));
        normals.clear();
        triangles = {{0, 1, 2}, {0, 2, 3}};
        colors = Colors;
        MeshRevision = Revision;
        return true;
    }
    bool MeshChanged() const override { return MeshRevision != Revision; }
    void InvalidateMesh() override { ++Revision; }
};

class UCAD3DRenderContextMeshGL : public test::GL3DFrameTest {
protected:
    // What the canvas does for each provider.
    void DrawProvider(TSquareMesh& provider, TColor color = Red)
    {
        const bool dirty = provider.MeshChanged();
        TPoint3DArray positions;
        TPoint3DArray normals;
        TInteger3Array triangles;
        TColorArray colors;
        if (provider.GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()))
            RC->DrawMesh(&provider, positions, normals, triangles, colors, color, dirty);
    }

    // Red shows at the square's centre, the background elsewhere.
    static bool ShowsAt(const QImage& image, const TPoint3D& centre)
    {
        const int32_t x = int32_t(32 + 4 * centre.x);
        const int32_t y = int32_t(32 - 4 * centre.y);
        return test::RedAt(image, x, y) > 200 && test::GreenAt(image, x, y) < 10;
    }
};

struct StyleCase {
    const char* Name;
    int32_t Style;
    int32_t Inside[3]; // inside a triangle
    int32_t Edge[3];   // on the square's left edge
};

class UCAD3DRenderContextMeshStyle : public UCAD3DRenderContextMeshGL,
                                     public testing::WithParamInterface<StyleCase> {};

// The square from (-3.875, -4.125) to (4.125, 3.875) in red, facing +Z: its
// left edge runs down column 16, its diagonal from (16.5, 48.5) to (48.5, 16.5).
TEST_P(UCAD3DRenderContextMeshStyle, DrawsFacesAndEdgesAsTheStyleSays)
{
    const StyleCase& c = GetParam();
    TSquareMesh square;
    square.Centre = {0.125, -0.125, 0.0};
    Begin(c.Style);
    DrawProvider(square);
    const QImage image = End();
    for (const auto& [x, y] : {std::pair{24, 24}, std::pair{40, 40}})
        EXPECT_TRUE(IsColor(image, x, y, c.Inside[0], c.Inside[1], c.Inside[2], 2)) << Describe(image, x, y);
    EXPECT_TRUE(IsColor(image, 16, 30, c.Edge[0], c.Edge[1], c.Edge[2], 2)) << Describe(image, 16, 30);
    EXPECT_TRUE(IsColor(image, 8, 30, 26, 51, 77)) << Describe(image, 8, 30);
}

// Lit = 0.32 + 0.68 x N.L with the light (0.3, 0.4, 1) normalised: 0.928210
// (237) facing +Z. X-ray: 0.4 of that over 0.6 of the background. Realistic:
// 0.15 + (1 - F) / pi x N.L = 0.423317 (108).
INSTANTIATE_TEST_SUITE_P(
    UCAD3DRenderContextMeshGL, UCAD3DRenderContextMeshStyle,
    testing::Values(StyleCase{"WireframeUnlitOutlines", vsWireframe, {26, 51, 77}, {255, 0, 0}},
                    StyleCase{"HiddenLineBackgroundFillVertexColourEdges", vsHiddenLine, {26, 51, 77}, {255, 0, 0}},
                    StyleCase{"FlatLit", vsFlat, {237, 0, 0}, {237, 0, 0}},
                    StyleCase{"GouraudLit", vsGouraud, {237, 0, 0}, {237, 0, 0}},
                    StyleCase{"ShadedWithEdgesLitFacesUnlitEdges", vsShadedWithEdges, {237, 0, 0}, {255, 0, 0}},
                    StyleCase{"XRayBlendsOverBackground", vsXRay, {110, 31, 46}, {110, 31, 46}},
                    StyleCase{"RealisticLit", vsRealistic, {108, 0, 0}, {108, 0, 0}}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.Name); });

TEST_F(UCAD3DRenderContextMeshGL, NormalsAndColoursFallBackToUpAndTheCallersColour)
{
    // Two triangles apart: the first holds vertices 0 to 2, the second 3 to 5.
    const TPoint3DArray positions = {{-6, -2, 0}, {-2, -2, 0}, {-4, 2, 0}, {2, -2, 0}, {6, -2, 0}, {4, 2, 0}};
    const TInteger3Array triangles = {{0, 1, 2}, {3, 4, 5}};
    struct Case {
        const char* Name;
        TPoint3DArray Normals;
        TColorArray Colors;
        int32_t Left[3];
        int32_t Right[3];
    };
    // Facing +X: 0.32 + 0.68 x 0.3 / 1.118034 = 0.502462 (128).
    const Case cases[] = {
        {"NoNormalsNoColours", {}, {}, {237, 0, 0}, {237, 0, 0}},
        {"NormalsForTheFirstOnly", TPoint3DArray(3, {1, 0, 0}), {}, {128, 0, 0}, {237, 0, 0}},
        {"ColoursForTheFirstOnly", {}, TColorArray(3, Green), {0, 237, 0}, {237, 0, 0}},
    };
    for (const Case& c : cases) {
        Begin(vsFlat);
        RC->DrawMesh(nullptr, positions, c.Normals, triangles, c.Colors, Red, true);
        const QImage image = End();
        // The centroids: (-4, -2/3) and (4, -2/3).
        EXPECT_TRUE(IsColor(image, 16, 34, c.Left[0], c.Left[1], c.Left[2])) << c.Name << ": " << Describe(image, 16, 34);
        EXPECT_TRUE(IsColor(image, 48, 34, c.Right[0], c.Right[1], c.Right[2])) << c.Name << ": "
                                                                                 << Describe(image, 48, 34);
    }
    EXPECT_TRUE(RC->MeshCache.empty()); // a draw without owner keeps nothing
}

TEST_F(UCAD3DRenderContextMeshGL, CacheKeepsTheUploadUntilTheProviderReportsAChange)
{
    TSquareMesh square;
    square.Half = 2.0;
    square.Centre = {-4.0, 4.0, 0.0};
    const TPoint3D first = square.Centre;
    const TPoint3D second{4.0, -4.0, 0.0};
    uint32_t vbo = 0;
    struct Step {
        const char* Name;
        bool MoveSilently;   // the geometry changes without telling
        bool Invalidate;     // the provider is told to rebuild
        TPoint3D ShowsAt;    // where the uploaded square lies
    };
    const Step steps[] = {
        {"FirstDrawUploads", false, false, first},
        {"UnchangedReusesUpload", true, false, first},
        {"ChangedUploadsIntoSameBuffers", false, true, second},
    };
    for (const Step& step : steps) {
        if (step.MoveSilently)
            square.Centre = second;
        if (step.Invalidate)
            square.InvalidateMesh();
        Begin(vsFlat);
        DrawProvider(square);
        DrawProvider(square); // twice in one frame, still one record
        const QImage image = End();
        ASSERT_EQ(RC->MeshCache.size(), 1u) << step.Name;
        const TMeshCacheRec& record = RC->MeshCache.at(&square);
        if (vbo == 0)
            vbo = record.VBO;
        EXPECT_EQ(record.VBO, vbo) << step.Name;
        EXPECT_EQ(record.IndexCount, 6) << step.Name;
        EXPECT_TRUE(ShowsAt(image, step.ShowsAt)) << step.Name;
        const TPoint3D other = step.ShowsAt.x < 0 ? second : first;
        EXPECT_FALSE(ShowsAt(image, other)) << step.Name;
    }
}

TEST_F(UCAD3DRenderContextMeshGL, MovingTheOriginUploadsEveryMeshAgain)
{
    TSquareMesh square;
    square.Half = 2.0;
    square.Centre = {-4.0, 4.0, 0.0};
    RC->SetOrigin({0.0, 0.0, 0.0});
    Begin(vsFlat);
    DrawProvider(square);
    End();
    const TMeshCacheRec before = RC->MeshCache.at(&square);
    EXPECT_TRUE(before.OriginActive);

    square.Centre = {4.0, -4.0, 0.0}; // unreported
    RC->SetOrigin({0.0005, 0.0, 0.0});
    Begin(vsFlat);
    DrawProvider(square);
    QImage image = End();
    EXPECT_TRUE(ShowsAt(image, {-4.0, 4.0, 0.0})) << "within 0.001 the upload stays";

    RC->SetOrigin({0.002, 0.0, 0.0});
    EXPECT_TRUE(RC->MeshCache.empty());
    Begin(vsFlat);
    DrawProvider(square);
    image = End();
    EXPECT_TRUE(ShowsAt(image, {4.0, -4.0, 0.0}));
    EXPECT_FALSE(ShowsAt(image, {-4.0, 4.0, 0.0}));
    EXPECT_DOUBLE_EQ(RC->MeshCache.at(&square).Origin.x, 0.002);
}

TEST_F(UCAD3DRenderContextMeshGL, MeshFarFromTheWorldOriginLandsWhereProjected)
{
    const TPoint3D target{2.0e6, -3.0e6, 150.0};
    TSquareMesh square;
    square.Half = 0.125;
    square.Centre = AddPoints(target, {3.125, -2.125, 0.0}); // pixel (44, 40)
    RC->SetOrigin(target);
    Begin(vsFlat, PlanCamera(target));
    DrawProvider(square);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 44, 40, 237, 0, 0)) << Describe(image, 44, 40);
    for (const auto& [x, y] : {std::pair{42, 40}, std::pair{46, 40}, std::pair{44, 38}, std::pair{44, 42}})
        EXPECT_TRUE(IsColor(image, x, y, 26, 51, 77)) << Describe(image, x, y);
}

TEST_F(UCAD3DRenderContextMeshGL, NothingToDrawLeavesNoTraceAndBadTrianglesAreLeftOut)
{
    const int owner = 0;
    const TPoint3DArray positions = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}};
    Begin(vsFlat);
    RC->DrawMesh(&owner, {}, {}, {{0, 1, 2}}, {}, Red, true);
    RC->DrawMesh(&owner, positions, {}, {}, {}, Red, true);
    EXPECT_TRUE(RC->MeshCache.empty());
    // Index 3 would read beyond the three vertices.
    RC->DrawMesh(&owner, positions, {}, {{0, 1, 3}, {0, 1, 2}}, {}, Red, true);
    const QImage image = End();
    EXPECT_EQ(RC->MeshCache.at(&owner).IndexCount, 3);
    EXPECT_TRUE(IsColor(image, 40, 40, 237, 0, 0)) << Describe(image, 40, 40);
}

TEST_F(UCAD3DRenderContextMeshGL, LinesTakeTheirPointColoursOrTheCallersColour)
{
    // Rows 24 and 40 (y = 1.875 and -2.125); the red one far from the origin.
    const TPoint3D target{-7.0e5, 4.0e5, 0.0};
    RC->SetOrigin(target);
    Begin(vsFlat, PlanCamera(target));
    const TPoint3DArray points = {AddPoints(target, {-6, 1.875, 0}), AddPoints(target, {6, 1.875, 0}),
                                  AddPoints(target, {-6, -2.125, 0}), AddPoints(target, {6, -2.125, 0})};
    // The third edge points beyond the points and is left out.
    RC->DrawLines(points, {{0, 1, 0}, {2, 3, 0}, {3, 4, 0}}, {Red, Red}, Green);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 30, 24, 255, 0, 0)) << Describe(image, 30, 24);
    EXPECT_TRUE(IsColor(image, 30, 40, 0, 255, 0)) << Describe(image, 30, 40);
    EXPECT_TRUE(IsColor(image, 30, 32, 26, 51, 77)) << Describe(image, 30, 32);
    // Lines stay out of the mesh cache.
    EXPECT_TRUE(RC->MeshCache.empty());
}

TEST_F(UCAD3DRenderContextMeshGL, HiddenLineHidesLinesBehindFaces)
{
    TSquareMesh square;
    square.Centre = {0.125, -0.125, 1.0};
    square.Colors = TColorArray(4, 0xFFFFFF);
    Begin(vsHiddenLine);
    DrawProvider(square);
    // Row 32 (y = -0.125), under the face and beyond it.
    RC->DrawLines({{-7, -0.125, 0}, {7, -0.125, 0}}, {{0, 1, 0}}, {}, Red);
    const QImage image = End();
    EXPECT_TRUE(IsColor(image, 30, 32, 26, 51, 77)) << Describe(image, 30, 32);
    EXPECT_TRUE(IsColor(image, 10, 32, 255, 0, 0)) << Describe(image, 10, 32);
    EXPECT_TRUE(IsColor(image, 16, 30, 255, 255, 255)) << Describe(image, 16, 30);
}

TEST_F(UCAD3DRenderContextMeshGL, ReleaseDeletesTheMeshBuffers)
{
    TSquareMesh square;
    Begin(vsGouraud);
    DrawProvider(square);
    End();
    const uint32_t vbo = RC->MeshCache.at(&square).VBO;
    ASSERT_TRUE(Context.Functions->glIsBuffer(vbo));
    RC->Release();
    EXPECT_TRUE(RC->MeshCache.empty());
    EXPECT_FALSE(Context.Functions->glIsBuffer(vbo));
}

} // namespace
} // namespace ordax
