#include "core/text/UGLBatchRenderer.h"

#include "core/model/UDrawObject.h"
#include "core/model/UParallelFor.h"
#include "core/render/UCAD3DMeshData.h"
#include "core/render/UCAD3DProjection.h"
#include "core/render/UCAD3DRenderContext.h"
#include "core/render/UGL3DContext.h"
#include "core/text/UBatchSegments.h"
#include "core/text/UGLBatchCache.h"

#include <QOpenGLFunctions_3_3_Compatibility>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

// A corner with w at or below this lies at or behind the eye.
constexpr double MinCornerW = 1e-9;
// The size of a box that reaches behind the eye: always drawn as lines.
constexpr double UnboundedScreenSize = 1e30;
constexpr int64_t BytesPerMB = 1048576;
// The point pass never draws fewer points than this (unless it has fewer).
constexpr double MinPointPassCount = 64.0;

TRetainedVertex MakeVertex(const TPoint3D& position, const TPoint3D& origin, TColor color)
{
    // Subtracted in doubles first, so that far coordinates keep their precision.
    const TPoint3D relative = SubPoints(position, origin);
    const auto rgba = ColorToFloats(color);
    return TRetainedVertex{float(relative.x), float(relative.y), float(relative.z), rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Builds the vertex data of several buckets on the thread pool. Colours
// depend on the painting thread's drawing state, which each worker takes on
// for the time of its body.
struct TBucketBuildJob {
    const TGLBatchCache* Cache;
    const std::vector<int32_t>* Indices;
    std::vector<TBucketVertexBuilder>* Builders;
    TPoint3D Origin;
    bool Light;
    int32_t Fade;

    static void BuildOne(int32_t k, void* data)
    {
        const auto& job = *static_cast<TBucketBuildJob*>(data);
        const bool light = LightBackground;
        const int32_t fade = FadePercent;
        LightBackground = job.Light;
        FadePercent = job.Fade;
        (*job.Builders)[static_cast<size_t>(k)].Build(*job.Cache, (*job.Indices)[static_cast<size_t>(k)], job.Origin);
        LightBackground = light;
        FadePercent = fade;
    }
};

} // namespace

void BitReversalOrder(int32_t n, std::vector<int32_t>& order)
{
    order.clear();
    if (n <= 0)
        return;
    order.reserve(static_cast<size_t>(n));
    int32_t bits = 0;
    while ((int64_t(1) << bits) < n)
        ++bits;
    const int64_t p = int64_t(1) << bits;
    for (int64_t k = 0; k < p; ++k) {
        int64_t reversed = 0;
        for (int32_t b = 0; b < bits; ++b)
            if (k & (int64_t(1) << b))
                reversed |= int64_t(1) << (bits - 1 - b);
        if (reversed < n)
            order.push_back(static_cast<int32_t>(reversed));
    }
}

void ProjectedBoxSize(const TMatrix& frame, const TBoundingBox& box, int32_t width, int32_t height,
                      double& sx, double& sy)
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (int32_t corner = 0; corner < 8; ++corner) {
        const TPoint3D p{(corner & 1) ? box.Max.x : box.Min.x, (corner & 2) ? box.Max.y : box.Min.y,
                         (corner & 4) ? box.Max.z : box.Min.z};
        double w = 1.0;
        const TPoint3D ndc = TransformPointW(frame, p, w);
        if (!(w > MinCornerW)) {
            sx = UnboundedScreenSize;
            sy = UnboundedScreenSize;
            return;
        }
        const double x = width * (ndc.x * 0.5 + 0.5);
        const double y = height * (0.5 - ndc.y * 0.5);
        if (corner == 0) {
            minX = maxX = x;
            minY = maxY = y;
            continue;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    sx = maxX - minX;
    sy = maxY - minY;
}

int32_t PointPassCount(double sx, double sy, int32_t objects, int32_t points, int32_t width, int32_t height,
                       double edgeFacePx, double pointDensity, float& avgFacePx)
{
    const double extent = std::max(sx, sy);
    const double avg = objects > 1 ? extent / std::sqrt(double(objects)) : extent;
    avgFacePx = static_cast<float>(avg);
    // Without covered pixels there is nothing to spread points over.
    if (points <= 0 || !(avg < edgeFacePx) || width <= 0 || height <= 0 || !(sx > 0.0) || !(sy > 0.0))
        return 0;
    const double wanted = sx * sy * pointDensity;
    if (double(points) <= wanted)
        return points;
    const double rounded = std::max(std::nearbyint(wanted), 0.0);
    return static_cast<int32_t>(std::min(std::max(rounded, MinPointPassCount), double(points)));
}

void TBucketVertexBuilder::Build(const TGLBatchCache& cache, int32_t index, const TPoint3D& origin)
{
    Lines.clear();
    DotCount = 0;
    Points.clear();
    FDots.clear();
    FUnordered.clear();
    if (index < 0 || index >= cache.BucketCount())
        return;
    for (const TDrawObject* obj : cache.Bucket(index).Objects) {
        if (obj == nullptr || cache.IsObjectDirty(obj) || !IsObjectShown(obj))
            continue;
        if (!GetObjectSegments(obj, FSegments) || FSegments.empty())
            continue;
        TPoint3D sum;
        for (const TBatchSegment& segment : FSegments) {
            if (Distance3D(segment.P1, segment.P2) < GeomEpsilon) {
                FDots.push_back(MakeVertex(segment.P1, origin, segment.Color));
            } else {
                Lines.push_back(MakeVertex(segment.P1, origin, segment.Color));
                Lines.push_back(MakeVertex(segment.P2, origin, segment.Color));
            }
            sum = AddPoints(sum, AddPoints(segment.P1, segment.P2));
        }
        const TPoint3D mean = ScaleVector(sum, 1.0 / (2.0 * double(FSegments.size())));
        FUnordered.push_back(MakeVertex(mean, origin, FSegments.front().Color));
    }
    Lines.insert(Lines.end(), FDots.begin(), FDots.end());
    DotCount = static_cast<int32_t>(FDots.size());
    BitReversalOrder(static_cast<int32_t>(FUnordered.size()), FOrder);
    Points.reserve(FUnordered.size());
    for (const int32_t k : FOrder)
        Points.push_back(FUnordered[static_cast<size_t>(k)]);
}

TGLBatchRenderer::TGLBatchRenderer(TGLBatchCache* cache, TGL3DRC* renderer3D)
    : Cache(cache), Renderer3D(renderer3D)
{
}

QOpenGLFunctions_3_3_Compatibility* TGLBatchRenderer::GL() const
{
    if (Renderer3D == nullptr || Renderer3D->Context == nullptr || !Renderer3D->Context->Initialized)
        return nullptr;
    return Renderer3D->Context->Functions;
}

uint32_t TGLBatchRenderer::LinesProgram() const
{
    return Renderer3D != nullptr ? Renderer3D->GetProgram(gpLines3D) : 0;
}

void TGLBatchRenderer::GrowRecords()
{
    if (Cache != nullptr && BucketGL.size() < static_cast<size_t>(Cache->BucketCount()))
        BucketGL.resize(static_cast<size_t>(Cache->BucketCount()));
}

void TGLBatchRenderer::FixRenderOrigin()
{
    if (OriginValid || Cache == nullptr)
        return;
    const TBoundingBox all = Cache->BucketsExtent();
    RenderOrigin = IsBoxEmpty(all) ? ZeroPoint : ScaleVector(AddPoints(all.Min, all.Max), 0.5);
    OriginValid = true;
}

void TGLBatchRenderer::UploadVertices(QOpenGLFunctions_3_3_Compatibility& gl, uint32_t& vao, uint32_t& vbo,
                                      const std::vector<TRetainedVertex>& data)
{
    if (vao == 0)
        gl.glGenVertexArrays(1, &vao);
    if (vbo == 0)
        gl.glGenBuffers(1, &vbo);
    gl.glBindVertexArray(vao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(TRetainedVertex)),
                    data.empty() ? nullptr : data.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(TRetainedVertex);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(LineColorOffset));
    gl.glBindVertexArray(0);
}

void TGLBatchRenderer::BuildVertices(const std::vector<int32_t>& indices)
{
    FixRenderOrigin();
    if (FBuilders.size() < indices.size())
        FBuilders.resize(indices.size());
    TBucketBuildJob job{Cache, &indices, &FBuilders, RenderOrigin, LightBackground, FadePercent};
    ParallelFor(0, static_cast<int32_t>(indices.size()) - 1, TBucketBuildJob::BuildOne, &job);
}

void TGLBatchRenderer::UploadBuilt(QOpenGLFunctions_3_3_Compatibility& gl, int32_t index,
                                   const TBucketVertexBuilder& built)
{
    const std::vector<TRetainedVertex>& lines = built.Lines;
    const std::vector<TRetainedVertex>& points = built.Points;
    TBucketGL& record = BucketGL[static_cast<size_t>(index)];
    const int64_t bytes = int64_t(sizeof(TRetainedVertex)) * int64_t(lines.size() + points.size());
    GPUBytes -= record.Bytes;
    record.Bytes = 0;
    if (Budget > 0 && GPUBytes + bytes > Budget) {
        OverBudget = true;
        record.LineVertexCount = 0;
        record.DotCount = 0;
        record.PointCount = 0;
        return;
    }
    UploadVertices(gl, record.LinesVAO, record.LinesVBO, lines);
    UploadVertices(gl, record.PointsVAO, record.PointsVBO, points);
    record.LineVertexCount = static_cast<int32_t>(lines.size()) - built.DotCount;
    record.DotCount = built.DotCount;
    record.PointCount = static_cast<int32_t>(points.size());
    record.Bytes = bytes;
    GPUBytes += bytes;
    Cache->ClearBucketDirty(index);
}

void TGLBatchRenderer::BuildBucket(int32_t index)
{
    QOpenGLFunctions_3_3_Compatibility* gl = GL();
    if (Cache == nullptr || index < 0 || index >= Cache->BucketCount() || gl == nullptr)
        return;
    GrowRecords();
    FBuildList.assign(1, index);
    BuildVertices(FBuildList);
    UploadBuilt(*gl, index, FBuilders.front());
}

void TGLBatchRenderer::Draw(const TMatrix& frame, const TBoundingBox& visible, int32_t width, int32_t height)
{
    const uint32_t program = LinesProgram();
    QOpenGLFunctions_3_3_Compatibility* gl = GL();
    if (Cache == nullptr || program == 0 || gl == nullptr)
        return;
    FixRenderOrigin();
    gl->glUseProgram(program);
    // Retained geometry is never cut by section planes.
    Renderer3D->ClearSectionPlanes(program);
    const TMatrix mvp = MatrixMultiply(frame, TranslationMatrix(RenderOrigin));
    gl->glUniformMatrix4fv(gl->glGetUniformLocation(program, "uMVP"), 1, GL_FALSE,
                           MatrixToColumnFloats(mvp).data());
    Stats = TBatchFrameStats{};
    Stats.ScaleX = frame.m[0][0];
    Stats.ScaleY = frame.m[1][1];
    gl->glPointSize(PointSize);
    GrowRecords();
    FVisibleList.clear();
    for (int32_t i = 0; i < Cache->BucketCount(); ++i) {
        const TBatchBucket& bucket = Cache->Bucket(i);
        if (!IsBoxEmpty(bucket.Bounds) && BoxesIntersect(bucket.Bounds, visible))
            FVisibleList.push_back(i);
    }
    // Buckets are drawn in order; the dirty ones of each stretch have their
    // vertex data made together on all processors, then uploaded one by one.
    for (size_t start = 0; start < FVisibleList.size(); start += BuildStretch) {
        const size_t end = std::min(FVisibleList.size(), start + BuildStretch);
        FBuildList.clear();
        for (size_t k = start; k < end; ++k)
            if (Cache->Bucket(FVisibleList[k]).Dirty)
                FBuildList.push_back(FVisibleList[k]);
        BuildVertices(FBuildList);
        size_t built = 0;
        for (size_t k = start; k < end; ++k) {
            const int32_t index = FVisibleList[k];
            if (Cache->Bucket(index).Dirty) {
                UploadBuilt(*gl, index, FBuilders[built++]);
                ++Stats.BucketsUploaded;
            }
            DrawBucket(*gl, index, frame, width, height);
        }
    }
    gl->glBindVertexArray(0);
    gl->glUseProgram(0);
}

void TGLBatchRenderer::DrawBucket(QOpenGLFunctions_3_3_Compatibility& gl, int32_t index, const TMatrix& frame,
                                  int32_t width, int32_t height)
{
    const TBucketGL& record = BucketGL[static_cast<size_t>(index)];
    double sx = 0.0;
    double sy = 0.0;
    ProjectedBoxSize(frame, Cache->Bucket(index).Bounds, width, height, sx, sy);
    float avgFacePx = 0.0f;
    const int32_t points = PointPassCount(sx, sy, Cache->BucketObjectCount(index), record.PointCount, width,
                                          height, EdgeFacePx, PointDensity, avgFacePx);
    if (Stats.SampleAvgFacePx < 0.0f)
        Stats.SampleAvgFacePx = avgFacePx;
    Stats.PointsAvailable += record.PointCount;
    if (points > 0) {
        gl.glBindVertexArray(record.PointsVAO);
        gl.glDrawArrays(GL_POINTS, 0, points);
        ++Stats.DrawCalls;
        ++Stats.PointBuckets;
        Stats.PointsDrawn += points;
        Stats.VerticesDrawn += points;
        return;
    }
    if (record.LineVertexCount <= 0 && record.DotCount <= 0)
        return;
    gl.glBindVertexArray(record.LinesVAO);
    if (ColorAttribProbeArmed) {
        GLint enabled = 0;
        gl.glGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        ColorAttribProbe = enabled != 0 ? 1 : 0;
        ColorAttribProbeArmed = false;
    }
    if (record.LineVertexCount > 0) {
        gl.glDrawArrays(GL_LINES, 0, record.LineVertexCount);
        ++Stats.DrawCalls;
    }
    if (record.DotCount > 0) {
        gl.glDrawArrays(GL_POINTS, record.LineVertexCount, record.DotCount);
        ++Stats.DrawCalls;
    }
    ++Stats.LineBuckets;
    Stats.LineVertices += record.LineVertexCount;
    Stats.VerticesDrawn += record.LineVertexCount + record.DotCount;
}

void TGLBatchRenderer::ReleaseGL()
{
    QOpenGLFunctions_3_3_Compatibility* gl = GL();
    for (TBucketGL& record : BucketGL) {
        if (gl != nullptr) {
            for (uint32_t* buffer : {&record.LinesVBO, &record.PointsVBO})
                if (*buffer != 0)
                    gl->glDeleteBuffers(1, buffer);
            for (uint32_t* array : {&record.LinesVAO, &record.PointsVAO})
                if (*array != 0)
                    gl->glDeleteVertexArrays(1, array);
        }
        record = TBucketGL{};
    }
    GPUBytes = 0;
    OverBudget = false;
    OriginValid = false;
}

std::string TGLBatchRenderer::OverBudgetMessage() const
{
    return fmt::sprintf("Retained geometry disabled: drawing exceeds %d MB GPU budget \xE2\x80\x94 using standard "
                        "renderer. (raise with RETLOD BUDGET <MB>, then RETAINEDGEOMETRY ON to retry)",
                        static_cast<int32_t>(Budget / BytesPerMB));
}

void TGLBatchRenderer::BuildOrtho2DMatrix(TMatrix& matrix, const TViewportParams& view, int32_t width,
                                          int32_t height)
{
    matrix = OrthoMatrix(view.Left, view.Left + width / view.ScaleX, view.Top - height / view.ScaleY, view.Top,
                         -1e7, 1e7);
}

} // namespace ordax
