#pragma once

// What the last retained-geometry frame did, as the RETAINEDSTATS command
// shows it.

#include "core/model/UGeometry.h"

#include <cstdint>

namespace ordax {

struct TRetainedStats {
    int64_t PaintNumber = 0;
    int32_t TotalBuckets = 0;
    int32_t BucketsDrawn = 0;
    int32_t BucketsUploaded = 0;
    int64_t Vertices = 0;
    bool Rebuilt = false;
    int32_t LineBuckets = 0;
    int64_t LineVertices = 0;
    int32_t PointBuckets = 0;
    int64_t PointsDrawn = 0;
    int64_t PointsAvailable = 0;
    float SampleAvgFacePx = -1.0f;
    double ScaleX = 0.0;
    double ScaleY = 0.0;
    TPoint3D RenderOrigin;
    bool OriginValid = false;
    bool Is3DView = false;
    int32_t VisualStyle = 0;
    int64_t GPUBytes = 0;
    int64_t BudgetBytes = 0;
    bool OverBudget = false;
};

} // namespace ordax
