#pragma once

// Outlines the polygon benchmarks share, so that ours and the peers' are
// measured on the same data.

#include "core/model/UGeometry.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ordax::bench {

// A closed outline round (cx, cy) whose radius wobbles `waves` times, so two
// of them cross each other thousands of times.
inline TPoint3DArray WobblyCircle(int64_t count, double cx, double cy, double radius, double waves, double phase)
{
    TPoint3DArray points(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const double t = 2.0 * std::numbers::pi * double(i) / double(count);
        const double r = radius * (1.0 + 0.05 * std::sin(waves * t + phase));
        points[size_t(i)] = TPoint3D{cx + r * std::cos(t), cy + r * std::sin(t), 0.0};
    }
    return points;
}

// Two wobbly outlines of `count` points each that cross each other about
// `count` / 20 times.
struct TCrossingOutlines {
    TPoint3DArray a;
    TPoint3DArray b;
};

inline TCrossingOutlines CrossingOutlines(int64_t count)
{
    return {WobblyCircle(count, 0, 0, 1000, double(count) / 50, 0),
            WobblyCircle(count, 150, 80, 1000, double(count) / 40 + 0.5, 1.0)};
}

// Many small overlapping rings merged at once: a field of side x side unit
// squares, counter-clockwise, each overlapping its neighbours, with every
// fourth one (weight -1) taken away.
struct TWeightedSquares {
    std::vector<TPoint3DArray> rings;
    std::vector<int32_t> weights;
};

inline TWeightedSquares WeightedSquareField(int64_t side)
{
    TWeightedSquares field;
    for (int64_t i = 0; i < side; ++i)
        for (int64_t j = 0; j < side; ++j) {
            const double x = double(i) * 0.8 + 0.05 * double(j % 3), y = double(j) * 0.8 + 0.05 * double(i % 3);
            field.rings.push_back({{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}});
            field.weights.push_back((i * side + j) % 4 == 3 ? -1 : 1);
        }
    return field;
}

} // namespace ordax::bench
