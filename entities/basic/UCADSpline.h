#pragma once

// The spline: a smooth free-form curve over the inherited vertex list, in one
// of two forms. In the fit-point form the curve passes through every vertex,
// each span a Catmull-Rom curve (tension 0.5) between two vertices shaped by
// their neighbours; an open curve's missing outer neighbours are its end
// vertices mirrored (in XY, at z 0). In the control-point form the vertices
// are the control points of a rational B-spline with its own degree, knots
// and weights (splines read from files, pieces cut from other splines); it
// is in force only while HasValidKnots holds, the vertices otherwise being
// taken as fit points.
//
// The curve is evaluated into a cached display polyline, CurvePoints, that
// drawing, measuring, exploding and the outline use; every change of the
// vertices, of Closed or of Steps marks it out of date (CurveDirty), and
// EnsureCurve rebuilds it on the next use.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

struct TSplineNurbs;

// The Catmull-Rom span from q1 (t = 0) to q2 (t = 1) in all three
// coordinates, q0 and q3 its outer neighbours.
TPoint3D CatmullRomPoint(const TPoint3D& q0, const TPoint3D& q1, const TPoint3D& q2, const TPoint3D& q3,
                         double t);

class TCADSpline : public TDrawObject {
public:
    // No vertices: the form the entity-class registry builds.
    explicit TCADSpline(TCADCanvas* canvas);

    // Fields; write them through the setters, which mark the curve out of date.
    bool Closed = false;
    // Stored and shown; the curve always takes the fixed coefficients of 0.5.
    double Tension = 0.5;
    // Display points per span; evaluated as at least 1.
    int32_t Steps = 20;
    bool ShowPoints = false;     // a marker at every vertex
    bool HasControlData = false; // set by SetControlData
    int32_t Degree = 3;
    std::vector<double> Knots;
    // One per vertex; a missing one counts as 1.
    std::vector<double> Weights;
    // The display polyline and whether it must be rebuilt before use.
    mutable TPoint3DArray CurvePoints;
    mutable bool CurveDirty = true;

    // Appends a vertex (a fit point or a control point, as the form is).
    void AddFitPoint(const TPoint3D& point);
    void SetClosed(bool value);
    void SetTension(double value);
    void SetSteps(int32_t value);
    // Makes the vertices control points of the given degree (1 when not
    // positive), knots and weights.
    void SetControlData(int32_t degree, const std::vector<double>& knots, const std::vector<double>& weights);

    int32_t KnotCount() const;
    // 0 outside the knots.
    double GetKnot(int32_t index) const;
    int32_t WeightCount() const;
    // 1 outside the weights.
    double GetWeight(int32_t index) const;
    // Some weight differs from 1 by more than 1e-9.
    bool IsRational() const;
    // The control-point form is in force: control data are set, 0 < Degree <
    // vertex count and there are vertex count + Degree + 1 knots.
    bool HasValidKnots() const;

    // The curve's parameters: Knots[Degree] .. Knots[n] in the control-point
    // form; in the fit-point form 0 .. 1 for two vertices, 0 .. n (closed) or
    // 0 .. n - 1 (open) for more, 0 .. 0 otherwise.
    void GetParameterRange(double& t0, double& t1) const;
    // The curve point at a parameter held inside the range; in the fit-point
    // form the origin without vertices and the vertex with one.
    TPoint3D PointAt(double t) const;
    // The parameter at which display point i lies.
    double ParameterOfCurvePoint(int32_t index) const;
    // Knot span of t for n control points (control-point form only).
    int32_t FindSpan(double t, int32_t n) const;
    // The rational B-spline point at t (control-point form only).
    TPoint3D EvaluateNurbs(double t) const;

    // Rebuilds CurvePoints when it is out of date or not as long as the
    // current form makes it.
    void EnsureCurve() const;
    // Along the display polyline in XY; z is ignored.
    double GetLength() const;
    // The area in XY of the display polyline closed by its chord.
    double GetArea() const;
    // A new open spline that follows this one exactly from parameter u1 to
    // u2 (a closed curve's piece may run across its start); null when there
    // is no such piece.
    std::unique_ptr<TCADSpline> ExtractPiece(double u1, double u2) const;

    // ---- Entity protocol -----------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // "Closed Spline" or "Spline".
    std::string GetTypeName() const override;
    // A SPLINE record; nothing with fewer than two vertices.
    void WriteDXF(TDXFWriter& writer) override;
    // The display polyline.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    bool IsChainClosed() const override;
    // One polyline through the display points.
    void Explode(TDrawObjectArray& parts) const override;
    // Every geometry change runs it: the curve is out of date too.
    void RecalcBounds() override;
    // The base snapshot, then Closed, Tension, Steps, HasControlData, Degree,
    // the knots and the weights; ShowPoints is a display choice and not part
    // of it.
    void SaveState(std::ostream& stream) override;
    // A pick inside the area enclosed by the curve selects it.
    bool IsPickableInside() const override;
    // A snapshot cut short raises EReadError and leaves the spline as it was.
    void LoadState(std::istream& stream) override;

private:
    int32_t EffectiveSteps() const;
    // Display point count of the current form.
    int32_t CurvePointCount() const;
    int32_t FitSpanCount() const;
    // The fit-point span's Catmull-Rom points Q0 .. Q3.
    void GetFitSpan(int32_t span, TPoint3D& q0, TPoint3D& q1, TPoint3D& q2, TPoint3D& q3) const;
    void BuildCurve(TPoint3DArray& points) const;
    // The whole curve as an exact B-spline: the control-point form as it is,
    // the fit-point form as its Catmull-Rom spans in Bezier form.
    TSplineNurbs AsNurbs() const;
};

} // namespace ordax
