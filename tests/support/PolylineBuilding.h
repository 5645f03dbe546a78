#pragma once

// A 2D polyline from its vertices, bulges and closed flag.

#include "entities/basic/UCADPolyline.h"

#include <memory>
#include <vector>

namespace ordax::test {

inline std::unique_ptr<TCADPolyline> MakePolyline(const TPoint3DArray& points, const std::vector<double>& bulges = {},
                                                  bool closed = false, TCADCanvas* canvas = nullptr)
{
    auto polyline = std::make_unique<TCADPolyline>(canvas);
    for (const TPoint3D& p : points)
        polyline->AddVertex(p);
    for (size_t i = 0; i < bulges.size(); ++i)
        polyline->SetBulge(static_cast<int32_t>(i), bulges[i]);
    polyline->Closed = closed;
    polyline->RecalcBounds();
    return polyline;
}

} // namespace ordax::test
