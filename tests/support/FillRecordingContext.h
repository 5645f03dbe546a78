#pragma once

// A recording context that also keeps the filled shapes, with the brush
// colour each was filled in: polygons (field backgrounds, masks) and filled
// rectangles.

#include "support/RecordingContext.h"

#include <span>
#include <vector>

namespace ordax::test {

class TFillRecorder : public TRecordingContext {
public:
    std::vector<std::vector<TPoint>> Polygons;
    std::vector<TColor> PolygonColors;
    std::vector<TRect> Fills;
    std::vector<TColor> FillColors;

    void Polygon(std::span<const TPoint> points) override
    {
        Polygons.emplace_back(points.begin(), points.end());
        PolygonColors.push_back(Brush().Color);
    }
    void FillRect(const TRect& rect) override
    {
        Fills.push_back(rect);
        FillColors.push_back(Brush().Color);
    }
};

} // namespace ordax::test
