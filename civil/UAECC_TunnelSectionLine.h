#pragma once

// A surveyed tunnel cross-section: a line through measured points (the
// vertices, with a bulge per vertex and an optional closing segment),
// compared with a theoretical profile, the section: any other drawing object
// whose outline is the design profile. The line draws as a polyline through
// its measured points; the deviation analysis against the section, the
// styles and the labels build on the attachment kept here.

#include "civil/UZNCustomObject.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADPolyline;

class TAECC_TunnelSectionLine : public TZNCustomObject {
public:
    explicit TAECC_TunnelSectionLine(TCADCanvas* canvas);
    ~TAECC_TunnelSectionLine() override;

    // The tunnel section line style; this object's own, not the base's
    // point-style name.
    std::string StyleName = "Standard";
    // The centre follows the mean of the measured points.
    bool AutoCenter = true;
    bool Closed = false;
    bool ShowPoints = false;
    // -1 the style's spline switch, 0 off, 1 on.
    int32_t SplineFlag = -1;
    // Deviation labels: 0 millimetres, 1 centimetres, 2 metres.
    int32_t DRUnit = 1;
    int32_t DRDecimals = 1;
    // 0 the style's mode.
    int32_t DRDisplayMode = 0;
    // Centimetres; 0 or less takes the style's.
    double DRThreshold = 0.0;
    // 0 or less takes the style's.
    int32_t DRInterval = 0;

    // Appends a measured point with bulge 0.
    void AddPoint(const TPoint3D& point);
    // Ignored outside the vertex list.
    void DeletePoint(int32_t index);
    // Ignored outside the vertex list.
    void SetBulge(int32_t index, double value);
    // 0 outside the bulges.
    double GetBulge(int32_t index) const;
    int32_t BulgeCount() const { return static_cast<int32_t>(FBulges.size()); }

    // Attaches the line to its theoretical profile (null detaches). The
    // section is linked as a source of this object, so that a section freed
    // with the drawing's objects is never reached afterwards.
    void SetSection(TDrawObject* section);
    // Null when none is attached or the attached one no longer exists.
    TDrawObject* GetSection() const;
    // The section's outline points; empty without a section.
    TPoint3DArray GetSectionOutline() const;

    void SetAutoCenter(bool value);
    // The mean x and y of the vertices, z 0; (0, 0, 0) without vertices.
    void RecomputeCenter();
    TPoint3D GetCenter();

    // The measured line, drawn with this object's pen and linetype.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The section is shared, the spline switch is not copied.
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override { return "TunnelSectionLine"; }
    std::string GetDisplayTypeName() const override { return "Tunnel Section"; }
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // The measured line's outline: arcs as points, a closed line ends with
    // its closing segment.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // The box of the outline, so that arcs count.
    void RecalcBounds() override;
    // A mirroring transform also turns the arcs the other way.
    void TransformBy(const TMatrix& matrix) override;
    // The measured line as an LWPOLYLINE of its outline points.
    void WriteDXF(TDXFWriter& writer) override;
    // The base snapshot, then the own fields and the bulges.
    void SaveState(std::ostream& stream) override;
    // A snapshot cut short raises EReadError and leaves the line as it was.
    void LoadState(std::istream& stream) override;

private:
    // The drawing copy of the measured points, rebuilt before each use.
    std::unique_ptr<TCADPolyline> FMeasuredLine;
    std::vector<double> FBulges;
    TDrawObject* FSection = nullptr;
    TPoint3D FCenter;

    void SyncMeasuredLine() const;
};

} // namespace ordax
