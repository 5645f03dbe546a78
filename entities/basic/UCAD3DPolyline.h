#pragma once

// The 3D polyline: straight segments between vertices anywhere in space
// (survey lines, breaklines, 3D edges), segment i from vertex i to vertex
// i + 1, and for a closed polyline of more than two vertices one more from
// the last vertex back to vertex 0. No bulges, widths, elevation or normal.
// With SplineFlag it is drawn, measured, exploded and written as the uniform
// B-spline of its vertices (the spline fit that 2D polylines share). It
// hands the 3D view its raw vertices and straight edges.

#include "core/model/UDrawObject.h"
#include "core/render/UCAD3DTypes.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace ordax {

class TCAD3DPolyline : public TDrawObject, public IEdgeProvider {
public:
    explicit TCAD3DPolyline(TCADCanvas* canvas);

    bool Closed = false;
    bool SplineFlag = false;
    int32_t SplineSteps = 20; // B-spline points per span
    int32_t SplineType = 6;   // 5 quadratic, anything else cubic

    // Replaces every vertex.
    void SetVertices(const TPoint3DArray& points);
    // The point becomes vertex index + 1 (after the last vertex for an index
    // outside the list).
    void InsertVertex(int32_t index, const TPoint3D& point);
    void Reverse();
    // The B-spline points of the vertices; a closed curve ends at its start.
    TPoint3DArray GetSplineFitPoints() const;
    // The same without the repeated end point of a closed curve.
    TPoint3DArray GetSplineFitVertices() const;
    // In 3D along the outline, with the closing segment of a closed
    // polyline (a closed spline fit already ends at its start).
    double GetLength() const;

    // ---- IEdgeProvider -------------------------------------------------------
    // The vertices as they are (no spline fit) and the index pairs of the
    // straight segments; false with fewer than two vertices.
    bool GetEdges(TPoint3DArray& points, TInteger3Array& edges, TColorArray& colors) override;

    // ---- Entity protocol -----------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    // A POLYLINE record set with its extended data after the header, so that
    // the data belong to the POLYLINE record; nothing with fewer than two
    // vertices.
    void WriteDXF(TDXFWriter& writer) override;
    // The B-spline points with SplineFlag, else the vertices (no closing
    // point).
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // One line per segment of the outline.
    void Explode(TDrawObjectArray& parts) const override;
    // Written by WriteDXF itself.
    void WriteDXFXData(TDXFWriter& writer) override;
    // The base snapshot, then Closed, SplineFlag, SplineSteps and SplineType.
    void SaveState(std::ostream& stream) override;
    // A snapshot cut short raises EReadError and leaves the polyline as it
    // was.
    void LoadState(std::istream& stream) override;

private:
    bool HasClosingSegment() const;
};

} // namespace ordax
