#pragma once

// The 2D polyline entity: a chain of vertices whose segments are straight or
// circular arcs, the bulge of segment i stored at vertex i. Drawing, fitting,
// editing and file output come with the drawing entities proper; what is
// here is what the curve helpers read.

#include "core/model/UDrawObject.h"

#include <vector>

namespace ordax {

class TCADPolyline : public TDrawObject {
public:
    explicit TCADPolyline(TCADCanvas* canvas) : TDrawObject(canvas) {}

    bool Closed = false;
    // tan(included angle / 4) per segment; may be shorter than Points.
    std::vector<double> Bulges;
    // The vertices are a curve fit's arc chain; the outline stands for them.
    bool CurveFit = false;

    // 0 outside Bulges.
    double GetBulge(int32_t index) const
    {
        return index >= 0 && index < static_cast<int32_t>(Bulges.size()) ? Bulges[index] : 0.0;
    }
};

} // namespace ordax
