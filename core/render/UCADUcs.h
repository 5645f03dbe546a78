#pragma once

// The user coordinate system of a drawing: the frame record with its
// construction and conversion routines, the current UCS with a short history
// of previous ones, and the table of named UCSs.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// Origin and axes in world coordinates; the routines below keep the axes
// orthonormal and right-handed. The default is the world frame.
struct TUcsFrame {
    TPoint3D Origin;
    TPoint3D XAxis{1.0, 0.0, 0.0};
    TPoint3D YAxis{0.0, 1.0, 0.0};
    TPoint3D ZAxis{0.0, 0.0, 1.0};
    std::string Name;     // empty for an unnamed frame
    int32_t OrthoType = 0; // as in the DXF UCS table: 0 none, 1 top .. 6 right
};

// Orthographic types of TUcsFrame::OrthoType.
enum TUcsOrthoType : int32_t {
    uotNone, uotTop, uotBottom, uotFront, uotBack, uotLeft, uotRight
};

// The context in which typed coordinates are read.
struct TCoordInputContext {
    TUcsFrame Ucs;
    double AngBase = 0.0;  // degrees
    int32_t AngDir = 0;    // 1 = clockwise
    int32_t AUnits = 0;    // angle unit code
};

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

void InitWorldUcsFrame(TUcsFrame& frame);
bool IsWorldUcsFrame(const TUcsFrame& frame);
// The XY plane is the world's (Z axis straight up).
bool IsUcsFramePlan(const TUcsFrame& frame);
// Compares origin and axes only, not Name or OrthoType.
bool UcsFramesEqual(const TUcsFrame& a, const TUcsFrame& b);

TPoint3D UcsToWcs(const TUcsFrame& frame, const TPoint3D& p);
TPoint3D WcsToUcs(const TUcsFrame& frame, const TPoint3D& p);
TPoint3D UcsDirToWcs(const TUcsFrame& frame, const TPoint3D& v);
TPoint3D WcsDirToUcs(const TUcsFrame& frame, const TPoint3D& v);

// Angle of the X axis in the world XY plane, radians.
double UcsFrameRotation(const TUcsFrame& frame);
// The angle in [0, 360) that turns the UCS X direction back onto world X.
double UcsFrameInverseRotationDegrees(const TUcsFrame& frame);

TUcsFrame MakePlanUcsFrame(const TPoint3D& origin, double angle);
// Each returns False, leaving the world frame (MakeUcsFrameXPoint: the base
// frame) in `frame`, when the input gives no frame.
bool MakeUcsFrame(const TPoint3D& origin, const TPoint3D& xDir, const TPoint3D& yDir, TUcsFrame& frame);
bool MakeUcsFrameFrom3Points(const TPoint3D& origin, const TPoint3D& xPoint, const TPoint3D& planePoint,
                             TUcsFrame& frame);
bool MakeUcsFrameFromZAxis(const TUcsFrame& base, const TPoint3D& zDir, TUcsFrame& frame);
bool MakeUcsFrameXPoint(const TUcsFrame& base, const TPoint3D& origin, const TPoint3D& point,
                        TUcsFrame& frame);

TUcsFrame RotateUcsFrameAboutZ(const TUcsFrame& base, double angle);
// Rotated about Z, with the origin moved to `at` (base-frame XY coordinates).
TUcsFrame RotateUcsFrameAboutZAt(const TUcsFrame& base, double angle, const TPoint2D& at);
TUcsFrame RotateUcsFrameAboutXY(const TUcsFrame& base, bool aboutY, double angle);
// A view of the base frame from top, bottom, front, back, left or right,
// with the origin moved `offset` along the new Z axis.
TUcsFrame MakeOrthoUcsFrame(const TUcsFrame& base, int32_t orthoType, double offset);
// The point moved along `direction` onto the plane at `elevation` above the
// frame's XY plane; straight down onto it when the direction nearly lies in it.
TPoint3D ProjectToUcsPlane(const TUcsFrame& frame, double elevation, const TPoint3D& p,
                           const TPoint3D& direction);

void InitCoordInputContext(TCoordInputContext& context);

// ---------------------------------------------------------------------------
// The current UCS and its history
// ---------------------------------------------------------------------------

inline constexpr int32_t UcsHistoryCapacity = 10;

class TUcsState {
public:
    TUcsState() = default;

    // Pushes the previous UCS when `push` is set (dropping the oldest when
    // full), then makes `frame` current and notifies.
    void SetCurrent(const TUcsFrame& frame, bool push);
    // Steps back to the most recent history entry; False when there is none.
    bool Previous();
    // Index 0 is the most recent entry; out of range gives the world frame.
    TUcsFrame GetHistory(int32_t index) const;
    void ClearHistory();
    // Copies the current UCS and the history, not OnChange.
    void Assign(const TUcsState& source);

    TUcsFrame Current;
    std::array<TUcsFrame, UcsHistoryCapacity> History; // oldest first
    int32_t HistoryCount = 0;
    std::function<void(TUcsState& sender)> OnChange;
};

// ---------------------------------------------------------------------------
// Named UCSs
// ---------------------------------------------------------------------------

struct TUcsTableEntry {
    TUcsFrame Frame; // Name is the entry's name
    // Carried for the drawing file and the exporters only.
    double Elevation = 0.0;
    int32_t Flags = 0;
    std::string Handle;
};

// Names are trimmed and compared without regard to the case of A to Z.
// "WORLD" is implicit: it is never stored and names not stored give the world
// frame.
class TUcsTable {
public:
    TUcsTable() = default;
    TUcsTable(const TUcsTable&) = delete;
    TUcsTable& operator=(const TUcsTable&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    // Throws Exception for a position outside 0..Count-1.
    TUcsTableEntry& GetEntry(int32_t index);
    const TUcsTableEntry& GetEntry(int32_t index) const;

    static bool IsValidName(std::string_view name);
    int32_t IndexOf(std::string_view name) const;
    // False with the world frame when the name is not stored.
    bool TryGetFrame(std::string_view name, TUcsFrame& frame) const;
    // Stores origin, axes and orthographic type under the name; the entry
    // keeps its own name, elevation, flags and handle.
    bool SetFrame(std::string_view name, const TUcsFrame& frame);
    bool Delete(std::string_view name);
    bool Rename(std::string_view oldName, std::string_view newName);
    void Clear();
    void Assign(const TUcsTable& source);

private:
    std::vector<std::unique_ptr<TUcsTableEntry>> FEntries; // insertion order
};

} // namespace ordax
