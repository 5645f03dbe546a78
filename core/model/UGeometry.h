#pragma once

// The geometric vocabulary of the whole program: points, vectors, 4x4
// matrices, boxes, planes, the view parameter block handed to every entity
// when it draws, the 3D camera, the enumerations many modules share, and the
// pure functions over them. Also the value vocabulary of lineweights, point
// display styles and object-snap masks.
//
// Conventions: coordinates and lengths are doubles in drawing units; angles
// are radians unless a field says degrees; screen positions are 32-bit
// integer pixels with x to the right and y downwards; tolerances compare
// absolute values against GeomEpsilon.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TLinetypeList;
class TAECPointStyleLibrary;
class TCADTextStyleLibrary;
class TMultilineStyleLibrary;
class TCADDimStyleLibrary;
class TTableStyleLibrary;
class TMLeaderStyleLibrary;
class TSurfaceStyleLibrary;
class TAlignmentStyleLibrary;
class TCivilLabelStyleLibrary;
class TSurveyDatabase;
class TTunnelSectionLineStyleLibrary;
class TAECCPCSectionSheetStyleLibrary;
class TCorridorSectionStyleLibrary;
class TParcelStyleLibrary;

// ---------------------------------------------------------------------------
// Enumerations shared by many modules (stored as 32-bit values in records)
// ---------------------------------------------------------------------------

enum TDrawTool : int32_t {
    dtNone, dtPoint, dtLine, dtArc, dtCircle, dtEllipse, dtRectangle, dtPolyline, dtPolygon,
    dtBezier, dtSpline, dtText, dtMText, dtHatch, dt3DFace, dtSolid, dtArrow, dtXLine, dtTSLine,
    dtSurveyPoint, dtInsert, dtMultiline, dtMultileader, dt3DPolyline, dtDimLinear, dtDimAligned,
    dtDimAngular, dtDimRadius, dtDimDiameter, dtDimOrdinate, dtDimArcLength, dtDimBaseline,
    dtDimContinue, dtDimJogged, dtImage, dtPickSectionLine, dtViewport, dtBoundaryPick, dtWipeout,
    dtTable, dtOrbit, dtSectionPlane, dtSectionPlane3Pt, dtPickPoint
};

enum TLineType : int32_t {
    ltByLayer, ltSolid, ltDashed, ltDotted, ltDashDot, ltDashDotDot, ltCenter, ltPhantom, ltHidden
};

enum TCanvasState : int32_t {
    cstNone, cstDrawing, cstPointAdding, cstSelecting, cstMoving, cstPanning, cstZooming,
    cstRotating, cstScaling, cstSkewing
};

enum TViewPlane : int32_t { vpXY, vpXZ, vpYZ, vpCustom };

enum TPointStyle : int32_t {
    psDot, psNone, psCross, psX, psTick, psDotCircle, psCrossCircle, psXCircle, psTickCircle,
    psDotSquare, psCrossSquare, psXSquare, psTickSquare, psCircleSquare, psCrossCircleSquare,
    psXCircleSquare, psTickCircleSquare, psDotTriangle, psCrossTriangle, psXTriangle,
    psTickTriangle
};

enum TGridStyle : int32_t { gsLines, gsDashed, gsDots, gsCrosses };

enum TVPClipMode : int32_t { vcmRectangle, vcmCircle, vcmPolygon, vcmEntity };

enum TVPBorderStyle : int32_t { vbsNone, vbsTicks, vbsCrosses, vbsLadder };

enum TGridLineStyle : int32_t { glsSolid, glsDash, glsDot, glsCross };

enum TVPCoordMode : int32_t { vcWorld, vcLocal };

enum TVPLabelPos : int32_t { vlpBelow, vlpAbove };

enum TVPBorderSide : int32_t { bsTop, bsBottom, bsLeft, bsRight };

// Set of TVPBorderSide: bit n stands for ordinal n.
using TVPBorderSides = uint32_t;
constexpr TVPBorderSides BorderSideBit(TVPBorderSide side) { return TVPBorderSides(1) << side; }
constexpr bool HasBorderSide(TVPBorderSides sides, TVPBorderSide side)
{
    return (sides & BorderSideBit(side)) != 0;
}

enum TProjectionMode : int32_t { pmOrthographic, pmPerspective };

enum TCameraMode : int32_t { cmOrbit, cmFly };

enum TOsnapType : int32_t {
    ostNone, ostEndpoint, ostMidpoint, ostCenter, ostNode, ostQuadrant, ostIntersection,
    ostNearest, ostPerpendicular, ostTangent, ostInsertion, ostGeometricCenter, ostApparentInt,
    ostExtension, ostParallel, ost3DVertex, ost3DMidEdge, ost3DFaceCenter, ost3DKnot
};

// Set of TOsnapType: bit n stands for ordinal n.
using TOsnapTypes = uint32_t;
constexpr TOsnapTypes OsnapBit(TOsnapType type) { return TOsnapTypes(1) << type; }
constexpr bool HasOsnap(TOsnapTypes types, TOsnapType type)
{
    return (types & OsnapBit(type)) != 0;
}

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// The point and vector record of the whole program.
struct TPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct TPoint2D {
    double x = 0.0;
    double y = 0.0;
};

using TPoint3DArray = std::vector<TPoint3D>;
using TPoint2DArray = std::vector<TPoint2D>;

// A screen point in integer pixels.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

// Screen points handed to the render context's polygon and polyline calls.
using TPointArray = std::vector<TPoint>;

// m[row][column]; points are column vectors (p' = m · p), the translation sits
// in column 3 and row 3 is the projective row that yields w.
struct TMatrix {
    double m[4][4] = {};
};

// Tolerance of normalisation, homogeneous division, inversion and degenerate
// segments.
inline constexpr double GeomEpsilon = 1e-12;
// Entities keep angles in degrees, transforms take radians. The values of
// 180 / pi and pi / 180 as written: Qt's moc cannot read <numbers>, and
// headers of widgets include this one.
inline constexpr double DegreesPerRadian = 57.29577951308232;
inline constexpr double RadiansPerDegree = 0.017453292519943295;
inline constexpr TPoint3D ZeroPoint{0.0, 0.0, 0.0};
inline constexpr TMatrix IdentityMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Empty when Max < Min on any axis (see ResetBox).
struct TBoundingBox {
    TPoint3D Min;
    TPoint3D Max;
};

// a·x + b·y + c·z + d = 0; frustum planes are normalised with the normal
// pointing into the frustum.
struct TPlane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

// A light of the 3D view. The flag's meaning is left to the renderer.
struct TLight {
    TPoint3D Direction;
    double Color[3] = {1.0, 1.0, 1.0}; // red, green, blue in 0..1
    float Intensity = 1.0f;
    bool Flag = false;
};
using TLightArray = std::vector<TLight>;

// One face of a polyface mesh.
struct TPolyfaceFaceRec {
    int32_t Indices[4] = {};      // 1-based vertex indices; the fourth is 0 for a triangle
    bool EdgeVisible[4] = {};     // edge k runs from corner k to corner k+1
    int32_t Color = 0x20000000;   // the face's own colour, 0x20000000 for none
};
using TPolyfaceFaceArray = std::vector<TPolyfaceFaceRec>;

// The camera of the 3D view. Angles in degrees. The default is the drawing
// view's plan camera, whose ViewMatrix is the identity.
struct TCADCamera {
    TPoint3D Target;                 // orbit centre
    double Azimuth = 0.0;            // orbit angle about world Z
    double Elevation = 90.0;         // 90 = looking straight down
    double Distance = 1.0;
    double Roll = 0.0;               // view twist about the view direction
    TMatrix ViewMatrix = IdentityMatrix; // rows: screen right, screen up, towards viewer
    TCameraMode Mode = cmOrbit;
    TPoint3D Eye;                    // fly mode
    TPoint3D Direction;              // fly mode
    TPoint3D Up{0.0, 0.0, 1.0};      // fly mode
    double Reserved1 = 0.0;
    double Reserved2 = 0.0;
};

struct TScreenPointDepth {
    int32_t X = 0;
    int32_t Y = 0;
    float Depth = 0.0f; // 0..1
};

struct TOsnapResult {
    TOsnapType SnapType = ostNone;
    TPoint3D Point;    // world
    TPoint ScreenPos;
    bool Valid = false;
};

// A view of a dash pattern: lengths in drawing units, positive a dash,
// negative a gap, 0 a dot. Solid when empty or a single 0.
struct TDashView {
    const double* Data = nullptr;
    int32_t Count = 0;
};

// The view parameter block: filled fresh by the drawing view before each
// drawing pass (plot and PDF output build their own) and handed to every
// entity's Draw. Library references are not owned.
struct TViewportParams {
    double Left = 0.0;      // world X at the left edge
    double Right = 0.0;     // world X at the right edge
    double Bottom = 0.0;    // world Y at the bottom edge
    double Top = 0.0;       // world Y at the top edge
    double ScaleX = 1.0;    // pixels per drawing unit
    double ScaleY = 1.0;
    double CenterX = 0.0;   // view centre, pivot of ViewTwist
    double CenterY = 0.0;
    double LtScale = 1.0;
    TLinetypeList* LinetypeList = nullptr;
    TAECPointStyleLibrary* PointStyleLibrary = nullptr;
    TPointStyle PointStyle = psDot;   // PDMODE
    double PointSize = 0.0;           // PDSIZE
    bool WipeoutFrame = false;
    bool QTextMode = false;
    bool HideCivilLabels = false;
    TCADTextStyleLibrary* TextStyleLibrary = nullptr;
    TMultilineStyleLibrary* MultilineStyleLibrary = nullptr;
    void* Reserved = nullptr;
    TCADDimStyleLibrary* DimStyleLibrary = nullptr;
    TTableStyleLibrary* TableStyleLibrary = nullptr;
    TMLeaderStyleLibrary* MLeaderStyleLibrary = nullptr;
    TSurfaceStyleLibrary* SurfaceStyleLibrary = nullptr;
    TAlignmentStyleLibrary* AlignmentStyleLibrary = nullptr;
    TAlignmentStyleLibrary* AlignmentLabelStyleLibrary = nullptr;
    TCivilLabelStyleLibrary* CivilLabelStyleLibrary = nullptr;
    TSurveyDatabase* SurveyDatabase = nullptr;
    TTunnelSectionLineStyleLibrary* TunnelSectionLineStyleLibrary = nullptr;
    TAECCPCSectionSheetStyleLibrary* PCSectionSheetStyleLibrary = nullptr;
    TCorridorSectionStyleLibrary* CorridorSectionStyleLibrary = nullptr;
    TParcelStyleLibrary* ParcelStyleLibrary = nullptr;
    bool Use3DCamera = false;         // world-to-screen goes through Camera
    TCADCamera Camera;
    int32_t Measurement = 1;          // 0 imperial, 1 metric
    bool Plotting = false;
    double PlotAnnoScale = 0.0;
    void* PlotObject = nullptr;
    double CivilDrawingScale = 1000.0;
    double ViewTwist = 0.0;           // radians
    int32_t StationIncrement = 1000;
    int32_t StationPrecision = 3;
    double NearDepth = -1.0;
    double FarDepth = 1.0;
    double ZRangeMin = 0.0;
    double ZRangeMax = 0.0;
    int32_t BackgroundColor = 0;      // 24-bit RGB, red in the low byte
    std::string AnnoScaleName;        // the whole name, as annotative objects hold it
    bool AnnoAllVisible = true;
    double AnnoLtFactor = 0.0;
    bool IsLayoutSheet = false;
};

// Decimal separator and grouping of numbers written for files and fields
// whatever the user's locale: "." and no thousands separator.
struct TNumberFormat {
    char DecimalSeparator = '.';
    char ThousandSeparator = '\0'; // '\0': no grouping
};

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

inline constexpr TNumberFormat InvariantFormat{'.', '\0'};

// ---------------------------------------------------------------------------
// Vectors and points
// ---------------------------------------------------------------------------

constexpr TPoint3D Point3D(double x, double y, double z) { return TPoint3D{x, y, z}; }
constexpr TPoint3D AddPoints(const TPoint3D& a, const TPoint3D& b)
{
    return TPoint3D{a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr TPoint3D SubPoints(const TPoint3D& a, const TPoint3D& b)
{
    return TPoint3D{a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr TPoint3D ScaleVector(const TPoint3D& v, double s) { return TPoint3D{v.x * s, v.y * s, v.z * s}; }
constexpr double DotProduct(const TPoint3D& a, const TPoint3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr TPoint3D CrossProduct(const TPoint3D& a, const TPoint3D& b)
{
    return TPoint3D{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double VectorLength(const TPoint3D& v);
// ZeroPoint when the vector is shorter than GeomEpsilon.
TPoint3D NormalizeVector(const TPoint3D& v);
double Distance3D(const TPoint3D& a, const TPoint3D& b);
double DistanceSquared3D(const TPoint3D& a, const TPoint3D& b);
// Distance in the XY plane; z is ignored.
double Distance2D(const TPoint3D& a, const TPoint3D& b);
bool SameValueEps(double a, double b);
// The angle brought into [0, period) (period 360 for degrees, 2 pi for
// radians) in one exact step, however many turns away it lies; a remainder
// so small below 0 that adding the period rounds to the period gives 0.
// Not-a-number for a non-finite angle.
double WrapAngle(double angle, double period);

// ---------------------------------------------------------------------------
// Boxes
// ---------------------------------------------------------------------------

void ResetBox(TBoundingBox& box);
bool IsBoxEmpty(const TBoundingBox& box);
void ExpandBox(TBoundingBox& box, const TPoint3D& p);
bool BoxContainsPoint(const TBoundingBox& box, const TPoint3D& p);
bool BoxContainsPoint2D(const TBoundingBox& box, const TPoint3D& p);
// Touching boxes intersect.
bool BoxesIntersect(const TBoundingBox& a, const TBoundingBox& b);
bool BoxesIntersect2D(const TBoundingBox& a, const TBoundingBox& b);

// ---------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------

TMatrix TranslationMatrix(const TPoint3D& t);
// Counter-clockwise about Z.
TMatrix RotationZMatrix(double angle);
TMatrix ScaleMatrix(const TPoint3D& s);
TMatrix UniformScaleMatrix(double k);
// The matrix that applies b first, then a.
TMatrix MatrixMultiply(const TMatrix& a, const TMatrix& b);
TPoint3D TransformPoint(const TMatrix& m, const TPoint3D& p);
TPoint3D TransformPointW(const TMatrix& m, const TPoint3D& p, double& w);
// IdentityMatrix when the matrix is singular.
TMatrix InvertMatrix(const TMatrix& m);
TMatrix PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar);
TMatrix OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar);
TMatrix LookAtMatrix(const TPoint3D& eye, const TPoint3D& target, const TPoint3D& up);
// Writes the six planes left, right, bottom, top, near, far of a
// projection·view matrix; writes nothing when planes has room for fewer.
void ExtractFrustumPlanes(const TMatrix& m, std::span<TPlane> planes);
void NormalizePlane(TPlane& plane);
// False when the box lies wholly on the negative side of any plane.
bool BoxInFrustum(std::span<const TPlane> planes, const TBoundingBox& box);

// ---------------------------------------------------------------------------
// Object coordinate system (the arbitrary-axis rule of DXF)
// ---------------------------------------------------------------------------

bool IsWorldNormal(const TPoint3D& n);
void ArbitraryAxes(const TPoint3D& n, TPoint3D& ax, TPoint3D& ay, TPoint3D& az);
TPoint3D OcsToWcs(const TPoint3D& p, const TPoint3D& n);
TPoint3D WcsToOcs(const TPoint3D& p, const TPoint3D& n);

// ---------------------------------------------------------------------------
// Camera
// ---------------------------------------------------------------------------

void UpdateCameraMatrix(TCADCamera& camera);
void OrbitViewMatrix(TMatrix& m, const TCADCamera& camera, double distance);
void ApplyViewRoll(TMatrix& m, double rollDegrees);

// ---------------------------------------------------------------------------
// View and screen
// ---------------------------------------------------------------------------

// Rounds a computed screen coordinate to the nearest pixel, ties to even;
// values beyond the 32-bit range are held at its ends and NaN becomes 0.
int32_t RoundToPixel(double v);
TPoint2D WorldToScreenF(const TPoint3D& p, const TViewportParams& vp, TViewPlane plane);
TPoint WorldToScreen(const TPoint3D& p, const TViewportParams& vp);
TPoint WorldToScreenPlane(const TPoint3D& p, const TViewportParams& vp, TViewPlane plane);
TScreenPointDepth WorldToScreenDepth(const TPoint3D& p, const TViewportParams& vp);
// Unit direction from a's to b's screen position; (1, 0) when they coincide.
TPoint2D ScreenDirection(const TPoint3D& a, const TPoint3D& b, const TViewportParams& vp);
// `third` is the coordinate the plane does not show.
TPoint3D ScreenToWorld(const TPoint& pt, const TViewportParams& vp, TViewPlane plane = vpXY,
                       double third = 0.0);
// The same for a sub-pixel screen position.
TPoint3D ScreenToWorldF(const TPoint2D& pt, const TViewportParams& vp, TViewPlane plane = vpXY,
                        double third = 0.0);
void FitViewToRect(TViewportParams& vp, int32_t widthPx, int32_t heightPx);
bool IsSafeStepRange(double lo, double hi, double step, int32_t maxCount);
// Even-odd rule.
bool PointInPolygon(const TPoint& pt, std::span<const TPoint> pts);
void ResetOsnapResult(TOsnapResult& r);
TDashView GetBuiltinDashPattern(TLineType lineType);
bool IsSolidDashView(const TDashView& dashes);

// ---------------------------------------------------------------------------
// Bulge arcs and curve sampling
//
// A bulge is tan(included angle / 4) of the arc from a segment's start to its
// end: positive counter-clockwise, negative clockwise, 0 straight, 1 a half
// circle. Sampled points lie in the XY plane at the centre's z unless a
// normal says otherwise.
// ---------------------------------------------------------------------------

// The arc of a bulged segment. The radius carries the bulge's sign, and going
// from startAngle to endAngle in the arc's own direction covers the arc. A
// bulge below GeomEpsilon gives the zero centre and radius; a chord below
// GeomEpsilon gives the centre p1 and radius 0; the angles are 0 in both.
void BulgeToArc(const TPoint3D& p1, const TPoint3D& p2, double bulge, TPoint3D& centre,
                double& radius, double& startAngle, double& endAngle);
// Signed; 0 for a bulge below GeomEpsilon.
double BulgeRadius(const TPoint3D& p1, const TPoint3D& p2, double bulge);
// segments + 1 points from startAngle to endAngle in the given direction; a
// count of 0 or less takes one chord per 0.02 drawing units of arc (4 to
// 10000). A radius below 1e-12 gives the centre alone.
void ArcToPoints(TPoint3DArray& points, const TPoint3D& centre, double radius, double startAngle,
                 double endAngle, bool counterClockwise, int32_t segments);
// The same in the plane of the normal (its arbitrary axes), the centre being
// a world point.
void ArcToPointsOcs(TPoint3DArray& points, const TPoint3D& centre, double radius, double startAngle,
                    double endAngle, bool counterClockwise, int32_t segments, const TPoint3D& normal);
// The bulged segment as points; a bulge below 1e-9 gives the two ends.
void BulgeSegmentToPoints(TPoint3DArray& points, const TPoint3D& p1, const TPoint3D& p2, double bulge,
                          int32_t segments);
// count + 1 points over the parameter range t0 .. t1 (radians, a full turn at
// most); count 0 or less means 72 per full turn, scaled down for a part.
void EllipseArcToPoints(TPoint3DArray& points, const TPoint3D& centre, double radiusX, double radiusY,
                        double rotationDegrees, double startParam, double endParam, int32_t count);
// The full ellipse; its last point repeats the first.
void EllipseToPoints(TPoint3DArray& points, const TPoint3D& centre, double radiusX, double radiusY,
                     double rotationDegrees, int32_t count);
// The move (source 1 onto target 1), the rotation about it that turns the
// source direction into the target direction, and the scale between the two
// pairs' distances. Angle 0 without rotate; scale 1 unless both flags are set.
void AlignTransform(const TPoint3D& source1, const TPoint3D& target1, const TPoint3D& source2,
                    const TPoint3D& target2, bool rotate, bool scale, TPoint3D& translation,
                    double& angle, double& scaleFactor);

// ---------------------------------------------------------------------------
// 2D intersections and nearest points on infinite lines (x and y only; the
// points returned have z = 0 unless stated)
// ---------------------------------------------------------------------------

// False for parallel lines. t and u are the parameters of the point on p1p2
// and on p3p4, not limited to 0 .. 1.
bool LineLineIntersection2D(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3,
                            const TPoint3D& p4, TPoint3D& point, double& t, double& u);
// 0, 1 (tangent) or 2 points of the infinite line p1p2 on the circle.
int32_t LineCircleIntersection2D(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& centre,
                                 double radius, TPoint3D& point1, TPoint3D& point2, double& t1,
                                 double& t2);
// 0, 1 (touching within GeomEpsilon) or 2 points; concentric circles give 0.
int32_t CircleCircleIntersection2D(const TPoint3D& centre1, double radius1, const TPoint3D& centre2,
                                   double radius2, TPoint3D& point1, TPoint3D& point2);
// t in 0 .. 1. A segment shorter than about 1e-6 gives a itself (its z too).
TPoint3D ClosestPointOnSegment(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b, double& t);
TPoint3D ClosestPointOnSegmentXY(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b);
// Squared pixel distance from p to the segment ab, rounded (held at the
// 32-bit range for far points): the view's pick test.
int32_t PointSegmentDistanceSqPx(const TPoint& p, const TPoint& a, const TPoint& b);

// ---------------------------------------------------------------------------
// Number text ("." as decimal separator, no grouping, whatever the locale)
// ---------------------------------------------------------------------------

std::string FormatFloatInvariant(double value, int32_t digits);
std::string FormatFixed6(double value);

// ---------------------------------------------------------------------------
// Lineweights: hundredths of a millimetre from 0 up; negatives are special.
// ---------------------------------------------------------------------------

inline constexpr int32_t LineweightByLayer = -1;
inline constexpr int32_t LineweightByBlock = -2;
inline constexpr int32_t LineweightDefault = -3;

inline constexpr std::array<int32_t, 24> StandardLineweights{
    0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Process-wide: stands in for a negative lineweight in pixel conversions.
// 25 at start; the LWDEFAULT system variable writes it.
extern int32_t DefaultLineweight;

int32_t NearestStandardLineweight(int32_t lineweight);
double LineweightToMillimetres(int32_t lineweight);
std::string LineweightToText(int32_t lineweight);
// False, with lineweight untouched, when the text is not understood.
bool TextToLineweight(std::string_view text, int32_t& lineweight);
int32_t LineweightToPixels(int32_t lineweight, bool displayOn);
int32_t LineweightToPixelsScaled(int32_t lineweight, double pixelsPerMm);
int32_t PixelsToLineweight(int32_t px);

// ---------------------------------------------------------------------------
// Point display styles against PDMODE (0-4 symbol, +32 circle, +64 square,
// +128 triangle) and snap modes against the OSMODE bit mask
// ---------------------------------------------------------------------------

TPointStyle PdModeToPointStyle(int32_t pdMode);
int32_t PointStyleToPdMode(TPointStyle style);
TPointStyle PointStyleWithoutTriangle(TPointStyle style);
int32_t OsnapTypesToMask(TOsnapTypes types);
TOsnapTypes MaskToOsnapTypes(int32_t mask);

} // namespace ordax
