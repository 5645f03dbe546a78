#include "core/render/UCADUcs.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <fmt/format.h>

namespace ordax {

namespace {

// Tolerances of the frame tests.
constexpr double FrameEqualTolerance = 1e-12;
constexpr double PlanTolerance = 1e-9;
// Shorter input vectors give no direction.
constexpr double MinDirectionLength = 1e-10;
// Relative length below which the Y direction counts as parallel to X.
constexpr double ParallelRatio = 1e-9;
// Below this the projection direction counts as lying in the plane.
constexpr double MinPlaneCosine = 0.001;
constexpr size_t MaxUcsNameBytes = 255;
constexpr std::string_view ForbiddenNameChars = "<>/\\\":;?*|,=`";
constexpr std::string_view WorldUcsName = "WORLD";

bool NearlyEqual(const TPoint3D& a, const TPoint3D& b, double tolerance)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

TPoint3D Combine(const TPoint3D& a, double fa, const TPoint3D& b, double fb)
{
    return AddPoints(ScaleVector(a, fa), ScaleVector(b, fb));
}

} // namespace

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

void InitWorldUcsFrame(TUcsFrame& frame)
{
    frame = TUcsFrame{};
}

bool IsWorldUcsFrame(const TUcsFrame& frame)
{
    return UcsFramesEqual(frame, TUcsFrame{});
}

bool IsUcsFramePlan(const TUcsFrame& frame)
{
    return NearlyEqual(frame.ZAxis, TPoint3D{0.0, 0.0, 1.0}, PlanTolerance);
}

bool UcsFramesEqual(const TUcsFrame& a, const TUcsFrame& b)
{
    return NearlyEqual(a.Origin, b.Origin, FrameEqualTolerance) &&
           NearlyEqual(a.XAxis, b.XAxis, FrameEqualTolerance) &&
           NearlyEqual(a.YAxis, b.YAxis, FrameEqualTolerance) &&
           NearlyEqual(a.ZAxis, b.ZAxis, FrameEqualTolerance);
}

TPoint3D UcsDirToWcs(const TUcsFrame& frame, const TPoint3D& v)
{
    return AddPoints(Combine(frame.XAxis, v.x, frame.YAxis, v.y), ScaleVector(frame.ZAxis, v.z));
}

TPoint3D WcsDirToUcs(const TUcsFrame& frame, const TPoint3D& v)
{
    return TPoint3D{DotProduct(v, frame.XAxis), DotProduct(v, frame.YAxis), DotProduct(v, frame.ZAxis)};
}

TPoint3D UcsToWcs(const TUcsFrame& frame, const TPoint3D& p)
{
    return AddPoints(frame.Origin, UcsDirToWcs(frame, p));
}

TPoint3D WcsToUcs(const TUcsFrame& frame, const TPoint3D& p)
{
    return WcsDirToUcs(frame, SubPoints(p, frame.Origin));
}

double UcsFrameRotation(const TUcsFrame& frame)
{
    return std::atan2(frame.XAxis.y, frame.XAxis.x);
}

double UcsFrameInverseRotationDegrees(const TUcsFrame& frame)
{
    const double r = UcsFrameRotation(frame) * 180.0 / std::numbers::pi;
    if (std::abs(r) < 1e-12)
        return 0.0;
    return r < 0.0 ? -r : 360.0 - r;
}

TUcsFrame MakePlanUcsFrame(const TPoint3D& origin, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    TUcsFrame frame;
    frame.Origin = origin;
    frame.XAxis = TPoint3D{c, s, 0.0};
    frame.YAxis = TPoint3D{-s, c, 0.0};
    return frame;
}

bool MakeUcsFrame(const TPoint3D& origin, const TPoint3D& xDir, const TPoint3D& yDir, TUcsFrame& frame)
{
    frame = TUcsFrame{};
    const double lenX = VectorLength(xDir);
    const double lenY = VectorLength(yDir);
    if (!(lenX > MinDirectionLength) || !(lenY > MinDirectionLength))
        return false;
    const TPoint3D x = ScaleVector(xDir, 1.0 / lenX);
    // The part of the Y direction square to X.
    const TPoint3D w = SubPoints(yDir, ScaleVector(x, DotProduct(yDir, x)));
    const double lenW = VectorLength(w);
    if (!(lenW > ParallelRatio * lenY))
        return false;
    frame.Origin = origin;
    frame.XAxis = x;
    frame.YAxis = ScaleVector(w, 1.0 / lenW);
    frame.ZAxis = NormalizeVector(CrossProduct(x, frame.YAxis));
    return true;
}

bool MakeUcsFrameFrom3Points(const TPoint3D& origin, const TPoint3D& xPoint, const TPoint3D& planePoint,
                             TUcsFrame& frame)
{
    return MakeUcsFrame(origin, SubPoints(xPoint, origin), SubPoints(planePoint, origin), frame);
}

bool MakeUcsFrameFromZAxis(const TUcsFrame& base, const TPoint3D& zDir, TUcsFrame& frame)
{
    frame = TUcsFrame{};
    if (!(VectorLength(zDir) > MinDirectionLength))
        return false;
    ArbitraryAxes(NormalizeVector(zDir), frame.XAxis, frame.YAxis, frame.ZAxis);
    frame.Origin = base.Origin;
    return true;
}

bool MakeUcsFrameXPoint(const TUcsFrame& base, const TPoint3D& origin, const TPoint3D& point,
                        TUcsFrame& frame)
{
    frame = base;
    const TPoint3D v = SubPoints(point, origin);
    const TPoint3D flat = SubPoints(v, ScaleVector(base.ZAxis, DotProduct(v, base.ZAxis)));
    const double len = VectorLength(flat);
    if (!(len > MinDirectionLength))
        return false;
    frame.Origin = origin;
    frame.XAxis = ScaleVector(flat, 1.0 / len);
    frame.YAxis = NormalizeVector(CrossProduct(base.ZAxis, frame.XAxis));
    frame.Name.clear();
    frame.OrthoType = uotNone;
    return true;
}

TUcsFrame RotateUcsFrameAboutZ(const TUcsFrame& base, double angle)
{
    TUcsFrame frame = base;
    frame.XAxis = NormalizeVector(Combine(base.XAxis, std::cos(angle), base.YAxis, std::sin(angle)));
    frame.YAxis = NormalizeVector(CrossProduct(base.ZAxis, frame.XAxis));
    frame.Name.clear();
    return frame;
}

TUcsFrame RotateUcsFrameAboutZAt(const TUcsFrame& base, double angle, const TPoint2D& at)
{
    TUcsFrame frame = RotateUcsFrameAboutZ(base, angle);
    frame.Origin = UcsToWcs(base, TPoint3D{at.x, at.y, 0.0});
    frame.Name = base.Name;
    return frame;
}

TUcsFrame RotateUcsFrameAboutXY(const TUcsFrame& base, bool aboutY, double angle)
{
    TUcsFrame frame = base;
    frame.Name.clear();
    frame.OrthoType = uotNone;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    if (aboutY) {
        frame.ZAxis = NormalizeVector(Combine(base.ZAxis, c, base.XAxis, s));
        frame.XAxis = NormalizeVector(CrossProduct(base.YAxis, frame.ZAxis));
    } else {
        frame.YAxis = NormalizeVector(Combine(base.YAxis, c, base.ZAxis, s));
        frame.ZAxis = NormalizeVector(CrossProduct(base.XAxis, frame.YAxis));
    }
    return frame;
}

TUcsFrame MakeOrthoUcsFrame(const TUcsFrame& base, int32_t orthoType, double offset)
{
    struct TOrthoAxes {
        TPoint3D X, Y;
    };
    // Local X and Y of each view in base-frame axes, indexed by type - 1.
    static constexpr TOrthoAxes Views[] = {
        {{1, 0, 0}, {0, 1, 0}},   // top
        {{1, 0, 0}, {0, -1, 0}},  // bottom
        {{1, 0, 0}, {0, 0, 1}},   // front
        {{-1, 0, 0}, {0, 0, 1}},  // back
        {{0, -1, 0}, {0, 0, 1}},  // left
        {{0, 1, 0}, {0, 0, 1}},   // right
    };
    const int32_t type = (orthoType >= uotTop && orthoType <= uotRight) ? orthoType : int32_t(uotTop);
    const TOrthoAxes& view = Views[type - 1];
    TUcsFrame frame = base;
    frame.Name.clear();
    frame.XAxis = NormalizeVector(UcsDirToWcs(base, view.X));
    frame.YAxis = NormalizeVector(UcsDirToWcs(base, view.Y));
    frame.ZAxis = NormalizeVector(CrossProduct(frame.XAxis, frame.YAxis));
    frame.Origin = AddPoints(base.Origin, ScaleVector(frame.ZAxis, offset));
    frame.OrthoType = type;
    return frame;
}

TPoint3D ProjectToUcsPlane(const TUcsFrame& frame, double elevation, const TPoint3D& p,
                           const TPoint3D& direction)
{
    const TPoint3D q = AddPoints(frame.Origin, ScaleVector(frame.ZAxis, elevation));
    const double along = DotProduct(direction, frame.ZAxis);
    if (std::abs(along) >= MinPlaneCosine)
        return AddPoints(p, ScaleVector(direction, DotProduct(SubPoints(q, p), frame.ZAxis) / along));
    return SubPoints(p, ScaleVector(frame.ZAxis, DotProduct(SubPoints(p, q), frame.ZAxis)));
}

void InitCoordInputContext(TCoordInputContext& context)
{
    context = TCoordInputContext{};
}

// ---------------------------------------------------------------------------
// TUcsState
// ---------------------------------------------------------------------------

void TUcsState::SetCurrent(const TUcsFrame& frame, bool push)
{
    if (push) {
        if (HistoryCount >= UcsHistoryCapacity) {
            std::move(History.begin() + 1, History.end(), History.begin());
            HistoryCount = UcsHistoryCapacity - 1;
        }
        History[HistoryCount] = Current;
        ++HistoryCount;
    }
    Current = frame;
    if (OnChange)
        OnChange(*this);
}

bool TUcsState::Previous()
{
    if (HistoryCount <= 0)
        return false;
    --HistoryCount;
    Current = History[HistoryCount];
    if (OnChange)
        OnChange(*this);
    return true;
}

TUcsFrame TUcsState::GetHistory(int32_t index) const
{
    if (index < 0 || index >= HistoryCount)
        return TUcsFrame{};
    return History[HistoryCount - 1 - index];
}

void TUcsState::ClearHistory()
{
    HistoryCount = 0;
}

void TUcsState::Assign(const TUcsState& source)
{
    if (&source == this)
        return;
    Current = source.Current;
    HistoryCount = source.HistoryCount;
    std::copy_n(source.History.begin(), HistoryCount, History.begin());
}

// ---------------------------------------------------------------------------
// TUcsTable
// ---------------------------------------------------------------------------

TUcsTableEntry& TUcsTable::GetEntry(int32_t index)
{
    return const_cast<TUcsTableEntry&>(std::as_const(*this).GetEntry(index));
}

const TUcsTableEntry& TUcsTable::GetEntry(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw Exception(fmt::format("The UCS table has no entry at position {}.", index));
    return *FEntries[static_cast<size_t>(index)];
}

bool TUcsTable::IsValidName(std::string_view name)
{
    const std::string_view trimmed = TrimBlanks(name);
    return !trimmed.empty() && trimmed.size() <= MaxUcsNameBytes && !SameTextAscii(trimmed, WorldUcsName) &&
           trimmed.find_first_of(ForbiddenNameChars) == std::string_view::npos;
}

int32_t TUcsTable::IndexOf(std::string_view name) const
{
    const std::string_view trimmed = TrimBlanks(name);
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (SameTextAscii(FEntries[i]->Frame.Name, trimmed))
            return static_cast<int32_t>(i);
    return -1;
}

bool TUcsTable::TryGetFrame(std::string_view name, TUcsFrame& frame) const
{
    const int32_t index = IndexOf(name);
    if (index < 0) {
        frame = TUcsFrame{};
        return false;
    }
    frame = FEntries[static_cast<size_t>(index)]->Frame;
    return true;
}

bool TUcsTable::SetFrame(std::string_view name, const TUcsFrame& frame)
{
    if (!IsValidName(name))
        return false;
    TUcsTableEntry* entry = nullptr;
    if (const int32_t index = IndexOf(name); index >= 0) {
        entry = FEntries[static_cast<size_t>(index)].get();
    } else {
        entry = FEntries.emplace_back(std::make_unique<TUcsTableEntry>()).get();
        entry->Frame.Name = std::string(TrimBlanks(name));
    }
    entry->Frame.Origin = frame.Origin;
    entry->Frame.XAxis = frame.XAxis;
    entry->Frame.YAxis = frame.YAxis;
    entry->Frame.ZAxis = frame.ZAxis;
    entry->Frame.OrthoType = frame.OrthoType;
    return true;
}

bool TUcsTable::Delete(std::string_view name)
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        return false;
    FEntries.erase(FEntries.begin() + index);
    return true;
}

bool TUcsTable::Rename(std::string_view oldName, std::string_view newName)
{
    const int32_t index = IndexOf(oldName);
    if (index < 0 || !IsValidName(newName))
        return false;
    const int32_t holder = IndexOf(newName);
    if (holder >= 0 && holder != index)
        return false;
    FEntries[static_cast<size_t>(index)]->Frame.Name = std::string(TrimBlanks(newName));
    return true;
}

void TUcsTable::Clear()
{
    FEntries.clear();
}

void TUcsTable::Assign(const TUcsTable& source)
{
    // Clearing first would lose the entries when a table is assigned to itself.
    if (&source == this)
        return;
    Clear();
    FEntries.reserve(source.FEntries.size());
    for (const auto& entry : source.FEntries)
        FEntries.push_back(std::make_unique<TUcsTableEntry>(*entry));
}

} // namespace ordax
