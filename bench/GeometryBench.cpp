// The geometry kernel's hot paths: every entity converts its vertices to
// pixels on every redraw, and culling tests boxes against the view, so these
// run millions of times per frame on large drawings.

#include "core/model/UGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

using namespace ordax;

namespace {

constexpr size_t BatchSize = 4096;

TPoint3DArray MakePoints(size_t count)
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
    TPoint3DArray points(count);
    for (TPoint3D& p : points)
        p = TPoint3D{coord(rng), coord(rng), coord(rng) * 0.01};
    return points;
}

std::vector<TBoundingBox> MakeBoxes(size_t count)
{
    std::vector<TBoundingBox> boxes;
    boxes.reserve(count);
    for (const TPoint3D& p : MakePoints(count))
        boxes.push_back(TBoundingBox{p, AddPoints(p, TPoint3D{25.0, 10.0, 1.0})});
    return boxes;
}

// The 3D view's home camera.
TCADCamera HomeCamera()
{
    TCADCamera camera;
    camera.Azimuth = 315;
    camera.Elevation = 35.264;
    UpdateCameraMatrix(camera);
    return camera;
}

// Projection · view of the perspective home view.
TMatrix HomeProjectionView()
{
    TMatrix view;
    OrbitViewMatrix(view, HomeCamera(), 3000);
    return MatrixMultiply(PerspectiveMatrix(45, 16.0 / 9.0, 1, 10000), view);
}

TViewportParams MakeView(double twist, bool camera)
{
    TViewportParams vp;
    vp.Left = -1200;
    vp.Right = 1200;
    vp.Bottom = -700;
    vp.Top = 700;
    FitViewToRect(vp, 1920, 1080);
    vp.ViewTwist = twist;
    if (camera) {
        vp.Use3DCamera = true;
        vp.Camera = HomeCamera();
    }
    return vp;
}

// Maps every input through `fn` into a reused output array.
template <class TOut, class TIn, class TFn>
void RunMap(benchmark::State& state, const std::vector<TIn>& input, TFn fn)
{
    std::vector<TOut> output(input.size());
    for (auto _ : state) {
        for (size_t i = 0; i < input.size(); ++i)
            output[i] = fn(input[i]);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

// Counts the inputs that pass `test`.
template <class TIn, class TFn>
void RunCount(benchmark::State& state, const std::vector<TIn>& input, TFn test)
{
    for (auto _ : state) {
        int64_t passed = 0;
        for (const TIn& item : input)
            passed += test(item) ? 1 : 0;
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

void RunWorldToScreen(benchmark::State& state, const TViewportParams& vp)
{
    RunMap<TPoint>(state, MakePoints(BatchSize), [&vp](const TPoint3D& p) { return WorldToScreen(p, vp); });
}

void BM_WorldToScreenPlain(benchmark::State& state)
{
    RunWorldToScreen(state, MakeView(0.0, false));
}
BENCHMARK(BM_WorldToScreenPlain);

void BM_WorldToScreenTwisted(benchmark::State& state)
{
    RunWorldToScreen(state, MakeView(0.3, false));
}
BENCHMARK(BM_WorldToScreenTwisted);

void BM_WorldToScreenCamera(benchmark::State& state)
{
    RunWorldToScreen(state, MakeView(0.0, true));
}
BENCHMARK(BM_WorldToScreenCamera);

void BM_WorldToScreenDepthCamera(benchmark::State& state)
{
    const TViewportParams vp = MakeView(0.0, true);
    RunMap<TScreenPointDepth>(state, MakePoints(BatchSize),
                              [&vp](const TPoint3D& p) { return WorldToScreenDepth(p, vp); });
}
BENCHMARK(BM_WorldToScreenDepthCamera);

void BM_ScreenToWorldTwisted(benchmark::State& state)
{
    const TViewportParams vp = MakeView(0.3, false);
    TPointArray screen(BatchSize);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = TPoint{int32_t(i % 1920), int32_t(i / 1920 * 7 % 1080)};
    RunMap<TPoint3D>(state, screen, [&vp](const TPoint& pt) { return ScreenToWorld(pt, vp); });
}
BENCHMARK(BM_ScreenToWorldTwisted);

void RunTransform(benchmark::State& state, const TMatrix& m)
{
    RunMap<TPoint3D>(state, MakePoints(BatchSize), [&m](const TPoint3D& p) { return TransformPoint(m, p); });
}

// A block insert's placement: scale, rotation and move (w stays 1).
void BM_TransformPointAffine(benchmark::State& state)
{
    const TMatrix m = MatrixMultiply(TranslationMatrix({100, 50, 0}),
                                     MatrixMultiply(RotationZMatrix(0.7), ScaleMatrix({2, 2, 1})));
    RunTransform(state, m);
}
BENCHMARK(BM_TransformPointAffine);

// The 3D view's projection · view: every point divides by w.
void BM_TransformPointProjective(benchmark::State& state)
{
    RunTransform(state, HomeProjectionView());
}
BENCHMARK(BM_TransformPointProjective);

void BM_MatrixMultiplyAndInvert(benchmark::State& state)
{
    TMatrix m = MatrixMultiply(TranslationMatrix({3, 4, 5}), RotationZMatrix(0.25));
    for (auto _ : state) {
        const TMatrix inverse = InvertMatrix(m);
        m = MatrixMultiply(m, MatrixMultiply(inverse, m));
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_MatrixMultiplyAndInvert);

void BM_BoxesIntersect(benchmark::State& state)
{
    const TBoundingBox view{{-300, -200, -1e9}, {300, 200, 1e9}};
    RunCount(state, MakeBoxes(BatchSize), [&view](const TBoundingBox& b) { return BoxesIntersect2D(b, view); });
}
BENCHMARK(BM_BoxesIntersect);

void BM_BoxInFrustum(benchmark::State& state)
{
    TPlane planes[6];
    ExtractFrustumPlanes(HomeProjectionView(), planes);
    RunCount(state, MakeBoxes(BatchSize), [&planes](const TBoundingBox& b) { return BoxInFrustum(planes, b); });
}
BENCHMARK(BM_BoxInFrustum);

void BM_ExpandBox(benchmark::State& state)
{
    const TPoint3DArray points = MakePoints(BatchSize);
    for (auto _ : state) {
        TBoundingBox box;
        ResetBox(box);
        for (const TPoint3D& p : points)
            ExpandBox(box, p);
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points.size()));
}
BENCHMARK(BM_ExpandBox);

void BM_PointInPolygon(benchmark::State& state)
{
    // A wavy 256-gon around the screen centre, tested against a grid of pixels.
    TPointArray polygon;
    for (int i = 0; i < 256; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 256.0;
        const double r = 300.0 + 60.0 * std::sin(7.0 * a);
        polygon.push_back(TPoint{int32_t(960 + r * std::cos(a)), int32_t(540 + r * std::sin(a))});
    }
    TPointArray pixels;
    for (int32_t y = 140; y < 940; y += 25)
        for (int32_t x = 560; x < 1360; x += 25)
            pixels.push_back(TPoint{x, y});
    RunCount(state, pixels, [&polygon](const TPoint& pt) { return PointInPolygon(pt, polygon); });
}
BENCHMARK(BM_PointInPolygon);

} // namespace
