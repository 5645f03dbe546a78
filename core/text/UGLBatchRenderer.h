#pragma once

// Retained geometry of large drawings, GPU side. Every bucket of the batch
// cache keeps two vertex buffers: the line segments of its objects (with the
// segments that start where they end, such as points, as dots after them)
// and one point per object. A frame culls buckets against the visible region,
// uploads only the dirty ones and draws each visible bucket with one call
// (two when it holds dots): as lines when its objects appear large enough on
// screen, else as an evenly spread sample of its points. Vertex data are
// single floats relative to a render origin near the drawing, so that
// drawings far from the world origin keep their precision. Uploads stop at a
// GPU-memory budget; the canvas then falls back to its standard renderer.
//
// Draws with the 3D renderer's Lines3D program, in plan and 3D views alike.

#include "core/model/UGeometry.h"
#include "core/render/UGraphics.h"
#include "core/text/UBatchSegments.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QOpenGLFunctions_3_3_Compatibility;

namespace ordax {

class TGLBatchCache;
class TGL3DRC;

// GPU buffers of one bucket (same index as the cache's bucket).
struct TBucketGL {
    uint32_t LinesVAO = 0;
    uint32_t LinesVBO = 0;
    int32_t LineVertexCount = 0;  // 2 × segment count
    int32_t DotCount = 0;         // one vertex each, after the line vertices
    uint32_t PointsVAO = 0;
    uint32_t PointsVBO = 0;
    int32_t PointCount = 0;       // in level-of-detail order
    int64_t Bytes = 0;            // of both buffers
};

// One vertex of either buffer: position minus the render origin, colour.
struct TRetainedVertex {
    float X, Y, Z;
    float R, G, B, A;
};
static_assert(sizeof(TRetainedVertex) == 28, "the vertex layout is 28 bytes");

// What the last frame did.
struct TBatchFrameStats {
    int32_t DrawCalls = 0;
    int32_t BucketsUploaded = 0;
    int64_t VerticesDrawn = 0;
    double ScaleX = 0.0;          // frame matrix [0,0]
    double ScaleY = 0.0;          // frame matrix [1,1]
    int32_t LineBuckets = 0;
    int32_t PointBuckets = 0;
    int64_t LineVertices = 0;
    int64_t PointsDrawn = 0;
    int64_t PointsAvailable = 0;
    float SampleAvgFacePx = -1.0f; // average object size of the first bucket measured
};

// The order in which a bucket's points are stored: k = 0 .. p - 1 for the
// smallest power of two p >= n, each with its lowest log2(p) bits reversed,
// keeping the results below n. Any prefix spreads evenly over the objects.
void BitReversalOrder(int32_t n, std::vector<int32_t>& order);

// The screen extent (pixels) of the box under the frame matrix; 1e30 both
// ways when a corner lies at or behind the eye.
void ProjectedBoxSize(const TMatrix& frame, const TBoundingBox& box, int32_t width, int32_t height,
                      double& sx, double& sy);

// How many points a bucket draws instead of its lines: 0 to draw lines.
// objects is the bucket's object count, points the points it holds.
int32_t PointPassCount(double sx, double sy, int32_t objects, int32_t points, int32_t width, int32_t height,
                       double edgeFacePx, double pointDensity, float& avgFacePx);

// Turns one bucket into vertex data, positions minus the origin: two line
// vertices per segment, then one vertex per segment that starts where it
// ends (a line of no length draws nothing), and one point per object (the mean of its segment
// ends, in the colour of its first segment) in bit-reversal order. Objects
// under interactive edit, objects not shown and objects without segments
// give nothing. The arrays are kept between buckets, so that building
// allocates only to grow.
class TBucketVertexBuilder {
public:
    std::vector<TRetainedVertex> Lines;
    int32_t DotCount = 0; // the last vertices of Lines
    std::vector<TRetainedVertex> Points;

    void Build(const TGLBatchCache& cache, int32_t index, const TPoint3D& origin);

private:
    TBatchSegmentArray FSegments;
    std::vector<TRetainedVertex> FDots;
    std::vector<TRetainedVertex> FUnordered;
    std::vector<int32_t> FOrder;
};

class TGLBatchRenderer {
public:
    TGLBatchRenderer(TGLBatchCache* cache, TGL3DRC* renderer3D);
    ~TGLBatchRenderer() = default;
    TGLBatchRenderer(const TGLBatchRenderer&) = delete;
    TGLBatchRenderer& operator=(const TGLBatchRenderer&) = delete;

    TGLBatchCache* Cache = nullptr;
    TGL3DRC* Renderer3D = nullptr;
    std::vector<TBucketGL> BucketGL;
    int64_t GPUBytes = 0;
    int64_t Budget = 1073741824;   // bytes; 0 or less: no budget
    bool OverBudget = false;
    TPoint3D RenderOrigin;
    bool OriginValid = false;
    float EdgeFacePx = 3.0f;       // below this average object size a bucket draws points
    float PointDensity = 1.0f;     // points per covered pixel in the point pass
    float PointSize = 2.0f;
    TBatchFrameStats Stats;
    // Armed, the first line draw of a frame stores whether vertex attribute 1
    // (colour) is enabled, 1 or 0, and disarms.
    int32_t ColorAttribProbe = -1;
    bool ColorAttribProbeArmed = false;

    // frame: projection × view; visible: world region to draw (touching
    // counts); width, height: viewport pixels.
    void Draw(const TMatrix& frame, const TBoundingBox& visible, int32_t width, int32_t height);
    // (Re)uploads one bucket; over the budget it uploads nothing, sets
    // OverBudget and leaves the bucket dirty.
    void BuildBucket(int32_t index);
    // Deletes every buffer (forgets them without a current context), and
    // lets the next draw fix a new render origin.
    void ReleaseGL();
    void GetRenderOrigin(TPoint3D& origin) const { origin = RenderOrigin; }
    bool IsOriginValid() const { return OriginValid; }
    // What the canvas tells the user when it falls back to its standard
    // renderer because OverBudget is set; names the budget in MB.
    std::string OverBudgetMessage() const;
    // The plan-view projection matching the 2D view's window.
    static void BuildOrtho2DMatrix(TMatrix& matrix, const TViewportParams& view, int32_t width, int32_t height);

private:
    // Dirty buckets of this many visible ones have their data made together.
    static constexpr size_t BuildStretch = 64;
    // Kept between frames so that drawing allocates only to grow.
    std::vector<TBucketVertexBuilder> FBuilders;
    std::vector<int32_t> FVisibleList;
    std::vector<int32_t> FBuildList;

    QOpenGLFunctions_3_3_Compatibility* GL() const;
    uint32_t LinesProgram() const;
    void GrowRecords();
    // The centre of the union of the buckets' bounds, (0, 0, 0) when empty.
    void FixRenderOrigin();
    // The vertex data of the buckets into FBuilders, in the same order.
    void BuildVertices(const std::vector<int32_t>& indices);
    // Within the budget: uploads the data and clears the bucket's dirty flag.
    void UploadBuilt(QOpenGLFunctions_3_3_Compatibility& gl, int32_t index, const TBucketVertexBuilder& built);
    void UploadVertices(QOpenGLFunctions_3_3_Compatibility& gl, uint32_t& vao, uint32_t& vbo,
                        const std::vector<TRetainedVertex>& data);
    void DrawBucket(QOpenGLFunctions_3_3_Compatibility& gl, int32_t index, const TMatrix& frame,
                    int32_t width, int32_t height);
};

} // namespace ordax
