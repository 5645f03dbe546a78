#pragma once

// The builder behind BuildDimLayout, shared by the engine's own files only:
// one builder lives for one layout, holds the derived sizes and the text
// block, and each kind's routine adds its strokes, arrowheads and text.

#include "core/model/UCADDimStyle.h"
#include "entities/dimension/UCADDimLayout.h"

#include <cmath>
#include <numbers>

namespace ordax::dimlayout {

inline constexpr double TwoPi = 2.0 * std::numbers::pi;
inline constexpr double DirectionTolerance = 1e-9;

inline TPoint3D Vec(double x, double y) { return TPoint3D{x, y, 0.0}; }
inline TPoint3D Add(const TPoint3D& a, const TPoint3D& b) { return AddPoints(a, b); }
inline TPoint3D Sub(const TPoint3D& a, const TPoint3D& b) { return SubPoints(a, b); }
inline TPoint3D Mul(const TPoint3D& v, double s) { return ScaleVector(v, s); }
inline double Dot2(const TPoint3D& a, const TPoint3D& b) { return a.x * b.x + a.y * b.y; }
inline double Cross2(const TPoint3D& a, const TPoint3D& b) { return a.x * b.y - a.y * b.x; }
inline double Len2(const TPoint3D& v) { return std::hypot(v.x, v.y); }
inline TPoint3D Perp(const TPoint3D& v) { return Vec(-v.y, v.x); }
inline TPoint3D UnitAt(double angle) { return Vec(std::cos(angle), std::sin(angle)); }
inline double AngleOf(const TPoint3D& v) { return std::atan2(v.y, v.x); }
inline TPoint3D Mid(const TPoint3D& a, const TPoint3D& b)
{
    return TPoint3D{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}
// The planar direction of v, or the fallback when v is shorter than 1e-9.
TPoint3D UnitOr(const TPoint3D& v, const TPoint3D& fallback);
// [0, 2pi).
double NormAngle(double a);
// Intersection of two lines given by point and direction; the first point
// when they are parallel (ok false).
TPoint3D IntersectDir(const TPoint3D& p1, const TPoint3D& d1, const TPoint3D& p2, const TPoint3D& d2, bool& ok);
// The arc between the rays at a1 and a2 that contains direction t: from a1
// (firstFirst) or from a2.
void ArcContaining(double a1, double a2, double t, double& start, double& end, bool& firstFirst);

struct TLinearGeometry {
    TPoint3D U, W, D1, D2;
};
bool LinearGeometry(const TDimLayoutInput& input, TLinearGeometry& geometry);

struct TTwoLineGeometry {
    TPoint3D C, D1, D2;
    double Start, End;
    bool FirstFirst;
};
bool TwoLineAngleGeometry(const TDimLayoutInput& input, TTwoLineGeometry& geometry);

struct TTxtItem {
    int32_t Kind = 0;
    std::string Text;
    std::string RawText;
    double Height = 0.0;
    double Width = 0.0;
    double LeadGap = 0.0;
    double X = 0.0;
    double Y = 0.0;
};

struct TTxtBlock {
    std::vector<TTxtItem> Items;
    double Width = 0.0;
    double Height = 0.0;
};

struct TClipRect {
    TPoint3D Centre, AxisU, AxisV;
    double HalfWidth, HalfHeight;
};

class TDimBuilder {
public:
    TDimBuilder(const TDimLayoutInput& input, const TDimMeasureFunc& measureWidth,
                const TDimMeasureFunc& measureDescent);
    bool Build();

    TDimLayout Layout;

private:
    TDimLayoutInput Input;
    const TCADDimStyle& Style;
    TDimMeasureFunc MeasureWidth;
    TDimMeasureFunc MeasureDescent;
    double BottomDescent = 0.0;
    double Scale;
    double TextHeight;
    double ArrowSize;
    double TickSize;
    double Gap;
    double ExtOffset;
    double ExtBeyond;
    double DimLineExt;
    double CentreMark;
    bool UseTicks;
    double HorizontalAngle;
    TTxtBlock MainBlock;
    bool HasText = false;
    std::vector<TClipRect> ClipRects;

    // ---- Shared rules ------------------------------------------------------------------
    double Readable(double angle) const;
    TDimArrowHead ArrowKind(int32_t role) const;
    double ArrowLength() const { return UseTicks ? 2.0 * TickSize : ArrowSize; }
    double ArrowClearance(TDimArrowHead kind) const;
    TPoint3D AddArrow(int32_t role, const TPoint3D& tip, const TPoint3D& direction);
    void AddLine(int32_t kind, int32_t side, const TPoint3D& p1, const TPoint3D& p2);
    void AddArc(int32_t kind, int32_t side, const TPoint3D& centre, double radius, double start, double end);
    void DecideFit(double space, double textNeed, double arrowsNeed, bool together);
    void AddCentreMark(const TPoint3D& centre, double radius);
    void AddArcExtension(const TPoint3D& centre, double radius, double angle);
    void Finish();
    void BreakLinesAtText();
    void TessellateArcs();

    // ---- Text --------------------------------------------------------------------------
    void BuildText(double value, bool isAngle);
    double TextWidth(const std::string& text, double height) const;
    double BlockWidth() const { return MainBlock.Width; }
    double BlockHeight() const { return MainBlock.Height; }
    double TextVerticalOffset(int32_t tad, double side) const;
    TPoint3D PlaceBlocks(const TPoint3D& anchor, double angle, int32_t tad, double side) const;
    TPoint3D TextClearOffset(const TPoint3D& base, double lineAngle, double textAngle) const;
    void PlaceText(const TPoint3D& centre, double angle);
    void AddTextLeader(const TPoint3D& target);

    // ---- Kinds -------------------------------------------------------------------------
    bool BuildLinear();
    bool BuildOrdinate();
    bool BuildArcDimLine(const TPoint3D& c, double r, double start, double end, bool firstFirst, bool arcSymbol);
    void AddRadialExtLine(int32_t kind, const TPoint3D& c, const TPoint3D& u, double nearDist, double farDist,
                          double r);
    bool BuildAngular();
    bool BuildArcLength();
    bool BuildRadial(bool isDiameter);
    bool BuildJoggedRadius();
};

} // namespace ordax::dimlayout
