// Turning a provider's mesh into GPU data: a TIN surface of a million
// vertices is converted on every change, and edge sets and line work are
// converted on every frame.

#include "core/render/UCAD3DMeshData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace ordax;

namespace {

// A grid of side x side vertices, two triangles per cell, far from the
// world origin as survey data are.
struct TGridMesh {
    TPoint3DArray Positions;
    TInteger3Array Triangles;
};

TGridMesh MakeGrid(int32_t side)
{
    TGridMesh mesh;
    mesh.Positions.reserve(size_t(side) * size_t(side));
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x)
            mesh.Positions.push_back({500000.0 + x, 4200000.0 + y, 100.0 + 0.01 * (x ^ y)});
    }
    for (int32_t y = 0; y + 1 < side; ++y) {
        for (int32_t x = 0; x + 1 < side; ++x) {
            const int32_t a = y * side + x;
            mesh.Triangles.push_back({a, a + 1, a + side + 1});
            mesh.Triangles.push_back({a, a + side + 1, a + side});
        }
    }
    return mesh;
}

const TPoint3D Origin{500500.0, 4200500.0, 100.0};

void BM_MeshUploadData(benchmark::State& state)
{
    const TGridMesh mesh = MakeGrid(int32_t(state.range(0)));
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        vertices.clear();
        indices.clear();
        AppendMeshVertices(vertices, mesh.Positions, {}, DefaultMeshNormal, {}, 0x808080, Origin);
        AppendTriangleIndices(indices, mesh.Triangles, mesh.Positions.size());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(mesh.Positions.size()));
}
BENCHMARK(BM_MeshUploadData)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MeshEdgeData(benchmark::State& state)
{
    const TGridMesh mesh = MakeGrid(int32_t(state.range(0)));
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        indices.clear();
        AppendTriangleEdgeIndices(indices, mesh.Triangles, mesh.Positions.size());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(mesh.Triangles.size()));
}
BENCHMARK(BM_MeshEdgeData)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
