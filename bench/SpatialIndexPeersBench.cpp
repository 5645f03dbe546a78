// Window queries of the spatial index against two established peers on the
// same drawing (SpatialIndexDrawing.h): Boost.Geometry's R-tree built by
// packing and GEOS's STRtree. Each hands back the entities whose boxes meet
// the window, touching included, as a list of entity pointers. Before any
// timing, the first benchmark checks once that all three give the same
// entities for a sample of windows of every size and some beyond the drawing.
//
// One core:  taskset -c 2 ordax_bench --benchmark_filter=WindowAmongPeers
// All cores: ordax_bench --benchmark_filter=WindowAmongPeers

#include "SpatialIndexDrawing.h"
#include "core/model/USpatialIndex.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <geos_c.h>

#include <algorithm>
#include <vector>

using namespace ordax;
using namespace ordax::bench;

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// The sides of the windows timed and checked; the drawing's side is the
// whole drawing.
constexpr int64_t WindowSides[] = {100, 1000, 10000};
constexpr size_t CheckedCorners = 64;

class TOrdaxEngine {
public:
    using TWindow = TBoundingBox;

    TOrdaxEngine()
    {
        FIndex.SetObjects(&SpatialDrawing());
        FIndex.Build();
    }
    TWindow MakeWindow(const TBoundingBox& box) { return box; }
    void Query(const TWindow& window, TDrawObjectRefList& found) { FIndex.Query(window, found); }

private:
    TObjectSpatialIndex FIndex;
};

class TBoostEngine {
public:
    using TPoint = bg::model::point<double, 2, bg::cs::cartesian>;
    using TWindow = bg::model::box<TPoint>;
    using TValue = std::pair<TWindow, TDrawObject*>;

    TBoostEngine()
    {
        const TDrawObjectList& drawing = SpatialDrawing();
        std::vector<TValue> values;
        values.reserve(static_cast<size_t>(drawing.Count()));
        for (int32_t i = 0; i < drawing.Count(); ++i)
            values.emplace_back(MakeWindow(drawing.Get(i)->Bounds), drawing.Get(i));
        // The range constructor packs the tree.
        FTree = TTree(values.begin(), values.end());
    }
    TWindow MakeWindow(const TBoundingBox& box) { return TWindow{{box.Min.x, box.Min.y}, {box.Max.x, box.Max.y}}; }
    void Query(const TWindow& window, TDrawObjectRefList& found)
    {
        FTree.query(bgi::intersects(window),
                    boost::make_function_output_iterator([&](const TValue& value) { found.push_back(value.second); }));
    }

private:
    using TTree = bgi::rtree<TValue, bgi::quadratic<16>>;
    TTree FTree;
};

class TGeosEngine {
public:
    using TWindow = const GEOSGeometry*;

    TGeosEngine() : FContext(GEOS_init_r()), FTree(GEOSSTRtree_create_r(FContext, 10))
    {
        const TDrawObjectList& drawing = SpatialDrawing();
        for (int32_t i = 0; i < drawing.Count(); ++i)
            GEOSSTRtree_insert_r(FContext, FTree, MakeWindow(drawing.Get(i)->Bounds), drawing.Get(i));
        // The tree is built by its first query.
        TDrawObjectRefList found;
        Query(MakeWindow(TBoundingBox{{0, 0, 0}, {1, 1, 0}}), found);
    }
    ~TGeosEngine()
    {
        GEOSSTRtree_destroy_r(FContext, FTree);
        for (GEOSGeometry* shape : FShapes)
            GEOSGeom_destroy_r(FContext, shape);
        GEOS_finish_r(FContext);
    }
    TGeosEngine(const TGeosEngine&) = delete;
    TGeosEngine& operator=(const TGeosEngine&) = delete;

    // The tree keeps the shapes it indexes; all live as long as the engine.
    TWindow MakeWindow(const TBoundingBox& box)
    {
        FShapes.push_back(GEOSGeom_createRectangle_r(FContext, box.Min.x, box.Min.y, box.Max.x, box.Max.y));
        return FShapes.back();
    }
    void Query(TWindow window, TDrawObjectRefList& found)
    {
        GEOSSTRtree_query_r(
            FContext, FTree, window,
            [](void* item, void* list) { static_cast<TDrawObjectRefList*>(list)->push_back(static_cast<TDrawObject*>(item)); },
            &found);
    }

private:
    GEOSContextHandle_t FContext;
    GEOSSTRtree* FTree;
    std::vector<GEOSGeometry*> FShapes;
};

// One engine of each kind for all benchmarks: building them takes a while.
template <class TEngine>
TEngine& Engine()
{
    static TEngine engine;
    return engine;
}

template <class TEngine>
TDrawObjectRefList SortedAnswer(const TBoundingBox& box)
{
    TEngine& engine = Engine<TEngine>();
    TDrawObjectRefList found;
    engine.Query(engine.MakeWindow(box), found);
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<TBoundingBox> CheckedWindows()
{
    const std::vector<TPoint3D> corners = SpatialQueryCorners();
    std::vector<TBoundingBox> windows;
    for (int64_t side : WindowSides)
        for (size_t i = 0; i < CheckedCorners; ++i)
            windows.push_back(SpatialWindow(corners[i], static_cast<double>(side)));
    windows.push_back(TBoundingBox{{20000, 20000, 0}, {21000, 21000, 0}});
    windows.push_back(TBoundingBox{{-5000, 4000, 0}, {-10, 6000, 0}});
    return windows;
}

// Whether all three engines agree on every checked window, worked out once.
bool PeersAgree()
{
    static const bool agree = [] {
        for (const TBoundingBox& window : CheckedWindows()) {
            const TDrawObjectRefList ours = SortedAnswer<TOrdaxEngine>(window);
            if (ours != SortedAnswer<TBoostEngine>(window) || ours != SortedAnswer<TGeosEngine>(window))
                return false;
        }
        return true;
    }();
    return agree;
}

// Windows of side range(0) metres at random places; range 10000 is the whole
// drawing.
template <class TEngine>
void BM_WindowAmongPeers(benchmark::State& state)
{
    if (!PeersAgree()) {
        state.SkipWithError("The peers' answers differ from the spatial index's.");
        return;
    }
    TEngine& engine = Engine<TEngine>();
    const double side = static_cast<double>(state.range(0));
    std::vector<typename TEngine::TWindow> windows;
    for (const TPoint3D& corner : SpatialQueryCorners())
        windows.push_back(engine.MakeWindow(SpatialWindow(corner, side)));
    TDrawObjectRefList found;
    size_t foundCount = 0;
    size_t i = 0;
    for (auto _ : state) {
        found.clear();
        engine.Query(windows[i++ % windows.size()], found);
        foundCount += found.size();
    }
    state.counters["found"] = static_cast<double>(foundCount) / static_cast<double>(state.iterations());
}

void WindowSideArgs(benchmark::internal::Benchmark* bench)
{
    for (int64_t side : WindowSides)
        bench->Arg(side);
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(BM_WindowAmongPeers, TOrdaxEngine)->Apply(WindowSideArgs);
BENCHMARK_TEMPLATE(BM_WindowAmongPeers, TBoostEngine)->Apply(WindowSideArgs);
BENCHMARK_TEMPLATE(BM_WindowAmongPeers, TGeosEngine)->Apply(WindowSideArgs);

} // namespace
