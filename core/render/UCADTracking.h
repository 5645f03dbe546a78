#pragma once

// Geometry behind the canvas's drafting aids while a point is picked: polar,
// parallel, object-snap tracking and extension rays, the search for the
// tracked point on one ray or where two rays cross, and the tooltip that
// names the ray with its distance and angle. Also the point constraints the
// canvas applies in the current UCS (typed dynamic-input values, ortho, grid
// snap) and the reader of a typed dynamic-input number.
//
// Everything works in the XY plane of the coordinates it is given; angles
// of rays are degrees counter-clockwise from X. No routine keeps state.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

struct TUcsFrame;

// Values of TTrackRay::Kind.
enum TTrackRayKind : int32_t { trkPolar, trkParallel, trkObjectSnap, trkExtension };

// Ray names in the tooltip; object-snap tracking rays carry the name of the
// acquired point's snap instead (such as "Endpoint").
inline constexpr std::string_view TrackLabelPolar = "Polar";
inline constexpr std::string_view TrackLabelRelativePolar = "Relative Polar";
inline constexpr std::string_view TrackLabelParallel = "Parallel";
inline constexpr std::string_view TrackLabelExtension = "Extension";
// Appended to the tooltip by the canvas when the tracking path meets an object.
inline constexpr std::string_view TrackLabelIntersectionSuffix = ", Intersection";
inline constexpr std::string_view TrackLabelNearestSuffix = ", Nearest";

struct TTrackRay {
    int32_t Kind = trkPolar; // a TTrackRayKind value
    TPoint3D Origin;
    double Angle = 0.0; // degrees in [0, 360)
    std::string Label;
    // Relative polar tracking: the tooltip angle counts from BaseAngle
    // (degrees) instead of the caller's base angle.
    bool UseOwnBase = false;
    double BaseAngle = 0.0;
};

using TTrackRayArray = std::vector<TTrackRay>;

struct TTrackHit {
    bool Found = false;
    TPoint3D Point;        // the cursor when nothing was found
    int32_t RayCount = 0;  // how many rays define Point: 0, 1 or 2
    std::array<TTrackRay, 2> Rays; // the ray found, then the crossing ray
    std::string Label;
    bool ObjectHit = false; // set by the canvas, never here
};

// The drawing's unit modes and precisions for the tooltip; without UseUnits
// the tooltip uses four fixed decimals for the distance and degrees.
struct TTrackLabelFormat {
    bool UseUnits = false;
    int32_t LUnits = 0;
    int32_t LUPrec = 0;
    int32_t AUnits = 0;
    int32_t AUPrec = 0;
};

// Values of TDynInputLock::Mode.
enum TDynInputMode : int32_t { dimPolar, dimCartesian, dimAlongAcross };

// The typed dynamic-input values of the point being picked. Polar: distance
// and angle in degrees; Cartesian: X and Y (offsets from the base point when
// Relative); along/across: lengths along and across the direction Angle.
struct TDynInputLock {
    int32_t Mode = dimPolar; // a TDynInputMode value
    std::array<bool, 2> Locked{false, false};
    double Value1 = 0.0;
    double Value2 = 0.0;
    bool Relative = false;
    double Angle = 0.0; // radians
};

// A value in [0, 360); values a hair below 360 give 0.
double NormalizeTrackAngle(double degrees);
void InitTrackRay(TTrackRay& ray, int32_t kind, const TPoint3D& origin, double angle,
                  std::string_view label);
void InitTrackLabelFormat(TTrackLabelFormat& format, int32_t lUnits, int32_t luPrec, int32_t aUnits,
                          int32_t auPrec);

// The polar angle (degrees) nearest to the direction from origin to cursor:
// the multiples of the increment and the additional angles (a ";" list),
// all counted from the base angle. False, with 0, when the cursor is on the
// origin.
bool SnapPolarAngle(const TPoint3D& origin, const TPoint3D& cursor, double increment,
                    std::string_view additionalAngles, double baseAngle, double& angle);

// The tracked point for the cursor: on the nearest ray within `tolerance`,
// or where it crosses a second such ray near the cursor. Points along a
// polar ray step by `snapDistance` when it is positive.
TTrackHit FindTrackHit(const TTrackRayArray& rays, const TPoint3D& cursor, double tolerance,
                       double snapDistance, double baseAngle, const TTrackLabelFormat& format);
std::string TrackRayLabel(const TTrackRay& ray, const TPoint3D& point, double baseAngle,
                          const TTrackLabelFormat& format);

// Point constraints. The plane form works on the coordinates given; the
// UCS forms convert world points into the frame and the result back.
TPoint3D ApplyDynInputLock(const TDynInputLock& lock, const TPoint3D& basePoint, const TPoint3D& cursor);
TPoint3D ApplyDynInputLockInUcs(const TDynInputLock& lock, const TUcsFrame& frame,
                                const TPoint3D& basePoint, const TPoint3D& cursor);
// A horizontal or vertical move in the UCS, whichever is longer (ties are
// horizontal); the cursor's UCS elevation stays.
TPoint3D OrthoConstrainInUcs(const TUcsFrame& frame, const TPoint3D& basePoint, const TPoint3D& cursor);
// Rounds UCS X and Y to the spacings; a spacing of (nearly) zero leaves its
// coordinate as it is.
TPoint3D SnapToGridInUcs(const TUcsFrame& frame, const TPoint3D& point, double spacingX, double spacingY);

// A typed number, "." as decimal separator; with `commaAsDecimal` a "," is
// read as "." too. False, with 0, for an empty or unreadable text.
bool ParseTrackNumber(std::string_view text, bool commaAsDecimal, double& value);

} // namespace ordax
