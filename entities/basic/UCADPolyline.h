#pragma once

// The planar 2D polyline: a chain of vertices (world coordinates, in the
// plane of Normal) whose segments are straight or circular arcs, the bulge of
// segment i stored at vertex i, with optional start and end widths and
// curve-fit tangents per vertex. Segment i runs from vertex i to vertex i + 1;
// a closed polyline adds the segment from the last vertex back to vertex 0.
//
// Two smoothed forms share the class: a spline-fit polyline (SplineFlag) is
// drawn, measured and exploded as the B-spline of its vertices; a curve-fit
// polyline (CurveFit) holds the arc chain of a fit, the fitted vertices at
// the even indices and the junction points at the odd ones.
//
// The per-vertex arrays may be shorter than Points; they read as 0 (NaN for
// tangents) beyond their end, and the Ensure* calls grow them before writing.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADPolyline : public TDrawObject {
public:
    explicit TCADPolyline(TCADCanvas* canvas);

    bool Closed = false;
    bool SplineFlag = false;
    int32_t SplineSteps = 20;       // B-spline points per span
    int32_t SplineType = 6;         // 5 quadratic, anything else cubic
    bool ShowPoints = false;        // a marker at every vertex
    bool LinetypeGeneration = false; // one pattern run across the vertices
    double Elevation = 0.0;
    TPoint3D Normal{0.0, 0.0, 1.0};
    // tan(included angle / 4) per segment; positive counter-clockwise about
    // Normal.
    std::vector<double> Bulges;
    std::vector<double> StartWidths;
    std::vector<double> EndWidths;
    bool CurveFit = false;
    // Curve-fit tangent per vertex in radians, NaN when not set; empty, or as
    // long as Points once any tangent was set.
    std::vector<double> Tangents;
    // Written back as a POLYLINE record set rather than an LWPOLYLINE.
    bool Heavy = false;

    // ---- Vertices ------------------------------------------------------------
    // Appends a vertex with bulge 0, widths 0 and no tangent.
    void AddVertex(const TPoint3D& point);
    // Replaces every vertex: straight, no widths, no tangents, no curve fit.
    void SetVertices(const TPoint3DArray& points);
    // The point becomes vertex index + 1 (after the last vertex for an index
    // outside the list); the segment up to it is straight and the new vertex
    // carries on the old bulge of vertex index.
    void InsertVertex(int32_t index, const TPoint3D& point);
    // Keeps at least two vertices; ignored outside the list.
    void DeleteVertex(int32_t index);
    // Runs the other way round: segment bulges reversed and negated, widths
    // reversed and swapped, tangents reversed and turned by pi.
    void Reverse();
    // Opens a closed polyline by leaving out the part between vertices a and
    // b (a <= b): the result runs from vertex b round to vertex a.
    void BreakClosedBetween(int32_t a, int32_t b);
    // Also moves every vertex to that z.
    void SetElevation(double value);
    // Normalised; a vector shorter than 1e-12 gives (0, 0, 1).
    void SetNormal(const TPoint3D& value);

    void EnsureBulges();
    void EnsureWidths();
    void EnsureTangents();

    // 0 outside Bulges; SetBulge ignores indices outside the vertex list.
    double GetBulge(int32_t index) const;
    void SetBulge(int32_t index, double value);
    // Ignored outside the vertex list.
    void SetVertexWidths(int32_t index, double startWidth, double endWidth);
    // 0 outside the width arrays.
    double GetStartWidth(int32_t index) const;
    double GetEndWidth(int32_t index) const;
    void SetConstantWidth(double width);
    bool HasWidths() const;
    // True when every start and end width is the same (width 0 when there
    // are none); otherwise false with width 0.
    bool GetConstantWidth(double& width) const;
    bool HasBulges() const;
    // Closed with more than two vertices, or with two whose closing segment
    // is an arc.
    bool IsClosedCurve() const;
    bool HasTangent(int32_t index) const;
    // NaN when not set.
    double GetTangent(int32_t index) const;
    // Ignored outside the vertex list.
    void SetVertexTangent(int32_t index, double angle);
    // Reflects every set tangent about a line at the axis angle.
    void MirrorTangents(double axisAngle);

    // ---- Measures --------------------------------------------------------------
    // Arc segments count their arc length; a spline fit its curve in XY.
    double GetLength() const;
    // Absolute area in the world XY plane; an open polyline is closed by its
    // chord.
    double GetArea() const;

    // ---- Spline fit and curve fit -------------------------------------------------
    TPoint3DArray GetSplineFitPoints() const;
    // GetSplineFitPoints without the repeated end point of a closed curve.
    TPoint3DArray GetSplineFitVertices() const;
    static int32_t SplineStepsFromFitCount(int32_t fittedCount, int32_t vertexCount, bool closed,
                                           int32_t splineType, int32_t fallback);
    // Replaces the vertices by biarcs through them (a second fit starts from
    // the vertices that were fitted).
    void ApplyCurveFit();
    // Takes a curve fit back to the fitted vertices and straightens every
    // segment.
    void Decurve();

    // ---- Drawing -------------------------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    void DrawSplineFit(TCADRenderContext& rc, const TViewportParams& vp);
    // The filled outlines of the segments that have a width.
    void DrawWideSegments(TCADRenderContext& rc, const TViewportParams& vp);
    void DrawWideSegment(TCADRenderContext& rc, const TViewportParams& vp, const TPoint3D& a,
                         const TPoint3D& b, double startWidth, double endWidth, double bulge);

    // ---- Entity protocol -------------------------------------------------------------
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    // LinetypeGeneration is not carried over.
    std::unique_ptr<TDrawObject> Clone() const override;
    void Rotate(const TPoint3D& centre, double angle) override;
    // "Polygon" when closed, else "Polyline".
    std::string GetTypeName() const override;
    void WriteDXF(TDXFWriter& writer) override;
    // Arcs as points, in world coordinates; a closed polyline ends with its
    // closing segment.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // The vertices with their bulges, back to the first when closed; false
    // with fewer than two vertices. A curve-fit polyline chains its outline.
    bool AppendCurveSegments(std::vector<TCurveSeg>& segs) const override;
    bool IsChainClosed() const override;
    // Lines and arcs, or the lines of the spline fit.
    void Explode(TDrawObjectArray& parts) const override;
    void WriteDXFXData(TDXFWriter& writer) override;
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    void LoadState(std::istream& stream) override;

    // ---- DXF forms -------------------------------------------------------------------
    // POLYLINE, VERTEX ... SEQEND with bulges, widths and curve-fit tangents.
    void WriteDXFPolylineForm(TDXFWriter& writer);
    // POLYLINE with the frame vertices and the fitted vertices of the spline.
    void WriteDXFSplineFitForm(TDXFWriter& writer);

private:
    void DrawCentreLine(TCADRenderContext& rc, const TViewportParams& vp);
    void DrawVertexMarkers(TCADRenderContext& rc, const TViewportParams& vp);
    void AddToSetTangents(double angle);
    void WriteDXFLightweight(TDXFWriter& writer);
};

} // namespace ordax
