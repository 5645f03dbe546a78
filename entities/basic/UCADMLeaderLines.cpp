// The multileader's leader lines: one vertex list holding every line's own
// vertices in order, then the shared landing point, described by the
// LeaderLines table. A table that does not match the vertices is read as a
// single line.

#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double SamePointTolerance = 1e-9;
constexpr double PlanarZero = 1e-12;

bool SamePlanar(const TPoint3D& a, const TPoint3D& b)
{
    return std::fabs(a.x - b.x) <= SamePointTolerance && std::fabs(a.y - b.y) <= SamePointTolerance;
}

double SegmentDistance(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSq = dx * dx + dy * dy;
    if (lengthSq < PlanarZero * PlanarZero)
        return std::hypot(p.x - a.x, p.y - a.y);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The item's integer value, 0 when it is not a whole number.
int32_t ItemCount(std::string_view item)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    return error == std::errc() && end == item.data() + item.size() ? value : 0;
}

} // namespace

bool TCADMultileader::IsLineTableValid() const
{
    if (LeaderLines.empty() || PointCount() < 2)
        return false;
    int64_t sum = 0;
    for (const TMLLineInfo& line : LeaderLines) {
        if (line.Count <= 0)
            return false;
        sum += line.Count;
    }
    return sum + 1 == PointCount();
}

int32_t TCADMultileader::LeaderLineCount() const
{
    if (IsLineTableValid())
        return static_cast<int32_t>(LeaderLines.size());
    return PointCount() > 1 ? 1 : 0;
}

int32_t TCADMultileader::LineStart(int32_t line) const
{
    if (!IsLineTableValid())
        return 0;
    int32_t start = 0;
    for (int32_t i = 0; i < line && i < static_cast<int32_t>(LeaderLines.size()); ++i)
        start += LeaderLines[static_cast<size_t>(i)].Count;
    return start;
}

int32_t TCADMultileader::LinePointCount(int32_t line) const
{
    if (IsLineTableValid())
        return line >= 0 && line < static_cast<int32_t>(LeaderLines.size()) ? LeaderLines[static_cast<size_t>(line)].Count
                                                                              : 0;
    return line == 0 && PointCount() > 1 ? PointCount() - 1 : 0;
}

bool TCADMultileader::IsLineFloating(int32_t line) const
{
    return IsLineTableValid() && line >= 0 && line < static_cast<int32_t>(LeaderLines.size()) &&
           LeaderLines[static_cast<size_t>(line)].Floating;
}

TPoint3DArray TCADMultileader::GetLeaderLinePoints(int32_t line) const
{
    const int32_t count = LinePointCount(line);
    if (count <= 0)
        return {};
    const int32_t start = LineStart(line);
    TPoint3DArray points(Points.begin() + start, Points.begin() + start + count);
    if (!IsLineFloating(line))
        points.push_back(Points.back());
    return points;
}

int32_t TCADMultileader::LeaderSide() const
{
    const TPoint3DArray line = GetLeaderLinePoints(0);
    if (line.size() < 2)
        return 1;
    const TPoint3D& last = line[line.size() - 1];
    const TPoint3D& previous = line[line.size() - 2];
    if (LandingAngle == 0.0)
        return last.x < previous.x ? -1 : 1;
    const TPoint3D d = LandingDirection();
    return (last.x - previous.x) * d.x + (last.y - previous.y) * d.y < 0.0 ? -1 : 1;
}

int32_t TCADMultileader::FindNearestLeaderLine(const TPoint3D& point, double tolerance) const
{
    int32_t found = -1;
    double best = tolerance;
    for (int32_t line = 0; line < LeaderLineCount(); ++line) {
        const TPoint3DArray pts = GetLeaderLinePoints(line);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const double d = SegmentDistance(point, pts[i], pts[i + 1]);
            if (d < best || (d == best && found < 0)) {
                best = d;
                found = line;
            }
        }
    }
    return found;
}

std::string TCADMultileader::LeaderLinesText() const
{
    if (!IsLineTableValid() || (LeaderLines.size() == 1 && !LeaderLines[0].Floating))
        return {};
    std::string text;
    for (const TMLLineInfo& line : LeaderLines) {
        if (!text.empty())
            text += ',';
        text += std::to_string(line.Count);
        if (line.Floating)
            text += 'f';
    }
    return text;
}

void TCADMultileader::SetContentOnly(const TPoint3D& point)
{
    Points.assign({point, point});
    LeaderLines.clear();
    NoLeader = true;
    RecalcBounds();
}

void TCADMultileader::AddLeaderLine(const TPoint3DArray& points, bool floating)
{
    if (points.empty() || PointCount() < 2)
        return;
    if (NoLeader) {
        const TPoint3D content = Points.back();
        Points = points;
        Points.push_back(content);
        LeaderLines.clear();
        NoLeader = false;
        PlaceContentAt(content);
        return;
    }
    if (!IsLineTableValid())
        LeaderLines.assign({TMLLineInfo{PointCount() - 1, false}});
    Points.insert(Points.end() - 1, points.begin(), points.end());
    LeaderLines.push_back(TMLLineInfo{static_cast<int32_t>(points.size()), floating});
    RecalcBounds();
}

bool TCADMultileader::RemoveLeaderLine(int32_t line)
{
    if (LeaderLineCount() <= 1 || line < 0 || line >= static_cast<int32_t>(LeaderLines.size()))
        return false;
    const auto start = Points.begin() + LineStart(line);
    Points.erase(start, start + LeaderLines[static_cast<size_t>(line)].Count);
    LeaderLines.erase(LeaderLines.begin() + line);
    RecalcBounds();
    return true;
}

void TCADMultileader::SetLeaderLines(const std::vector<TPoint3DArray>& lines, const std::vector<bool>& floating,
                                     const TPoint3D& landing)
{
    ClearPoints();
    LeaderLines.clear();
    NoLeader = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        LeaderLines.push_back(TMLLineInfo{static_cast<int32_t>(lines[i].size()), i < floating.size() && floating[i]});
        for (const TPoint3D& p : lines[i])
            AddPoint(p);
    }
    AddPoint(landing);
}

void TCADMultileader::SetLeaderLinesText(const std::string& text)
{
    LeaderLines.clear();
    std::string_view rest = TrimBlanks(text);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view item = TrimBlanks(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        TMLLineInfo line;
        if (!item.empty() && (item.back() == 'f' || item.back() == 'F')) {
            line.Floating = true;
            item.remove_suffix(1);
        }
        line.Count = ItemCount(item);
        LeaderLines.push_back(line);
    }
    if (!IsLineTableValid())
        LeaderLines.clear();
}

void TCADMultileader::PlaceContentAt(const TPoint3D& point)
{
    if (PointCount() < 2)
        return;
    if (NoLeader) {
        SetContentOnly(point);
        return;
    }
    const TPoint3DArray line = GetLeaderLinePoints(0);
    const int32_t side = line.size() >= 2 && line[line.size() - 2].x > point.x ? -1 : 1;
    double offset = Style->landing && Style->dogleg && !Style->vertical ? EffectiveScale() * Style->doglegLength : 0.0;
    if (Style->blockConnect != mbcInsertionPoint)
        offset += BlockScale() / 2.0;
    Points.back() = TPoint3D{point.x - side * offset, point.y, point.z};
    RecalcBounds();
}

void TCADMultileader::RemoveLastPoint()
{
    if (!Points.empty())
        Points.pop_back();
}

TPoint3D TCADMultileader::ConstrainLeaderPoint(int32_t index, const TPoint3D& point) const
{
    if (index < 1 || index > PointCount() || index > 2)
        return point;
    const double step = index == 1 ? Style->firstAngle : Style->secondAngle;
    if (step <= 1e-9)
        return point;
    const TPoint3D& q = Points[static_cast<size_t>(index - 1)];
    const double r = std::hypot(point.x - q.x, point.y - q.y);
    if (r < PlanarZero)
        return point;
    const double a = std::atan2(point.y - q.y, point.x - q.x);
    const double base = LandingAngle * std::numbers::pi / 180.0;
    const double snapped = base + step * std::nearbyint((a - base) / step);
    return TPoint3D{q.x + r * std::cos(snapped), q.y + r * std::sin(snapped), point.z};
}

TPoint3DArray TCADMultileader::BuildLeaderPath(const TPoint3DArray& points, const TPoint3D& landing,
                                               const TPoint3D& doglegDirection, double doglegLength,
                                               bool withConnection)
{
    TPoint3DArray path = points;
    if (withConnection) {
        if (path.empty() || !SamePlanar(path.back(), landing))
            path.push_back(landing);
        const double length = std::hypot(doglegDirection.x, doglegDirection.y);
        if (doglegLength > 1e-9 && length > PlanarZero)
            path.push_back(TPoint3D{landing.x + doglegDirection.x / length * doglegLength,
                                    landing.y + doglegDirection.y / length * doglegLength, landing.z});
    } else {
        while (path.size() > 1 && SamePlanar(path.back(), landing))
            path.pop_back();
    }
    return path;
}

} // namespace ordax
