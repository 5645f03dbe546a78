// Gaps in single multiline elements: the break records, how they turn into
// visible pieces and runs, and the picks that add or heal them.

#include "entities/basic/UCADMultiline.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr double Degenerate = 1e-12;
constexpr double Touch = 1e-9;
constexpr double SegmentStart = -1e12;
constexpr double SegmentEnd = 1e12;

} // namespace

int32_t TCADMultiline::SegmentCount() const
{
    const int32_t n = PointCount();
    if (n < 2)
        return 0;
    return mlClosed && n > 2 ? n : n - 1;
}

int32_t TCADMultiline::NextVertex(int32_t segment) const { return (segment + 1) % PointCount(); }

double TCADMultiline::SegmentLength(int32_t segment) const
{
    if (segment < 0 || segment >= SegmentCount())
        return 0.0;
    const TPoint3D& a = Points[static_cast<size_t>(segment)];
    const TPoint3D& b = Points[static_cast<size_t>(NextVertex(segment))];
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool TCADMultiline::HasBreaks(int32_t element) const
{
    return std::ranges::any_of(mlBreaks, [&](const TMLBreak& b) { return b.Element == element; });
}

bool TCADMultiline::HasBreak(int32_t segment, int32_t element) const
{
    return std::ranges::any_of(mlBreaks,
                               [&](const TMLBreak& b) { return b.Segment == segment && b.Element == element; });
}

double TCADMultiline::AddBreak(int32_t segment, int32_t element, double startDist, double endDist)
{
    double a = std::min(startDist, endDist);
    double b = std::max(startDist, endDist);
    if (b - a < Touch)
        return b - a;
    TMLBreakArray kept;
    for (const TMLBreak& existing : mlBreaks) {
        const bool merges = existing.Segment == segment && existing.Element == element &&
                            existing.StartDist <= b + Touch && existing.EndDist >= a - Touch;
        if (merges) {
            a = std::min(a, existing.StartDist);
            b = std::max(b, existing.EndDist);
        } else {
            kept.push_back(existing);
        }
    }
    kept.push_back({segment, element, a, b});
    mlBreaks = std::move(kept);
    return 0.0;
}

void TCADMultiline::RemoveBreakRange(int32_t segment, int32_t element, double startDist, double endDist)
{
    const double a = std::min(startDist, endDist);
    const double b = std::max(startDist, endDist);
    TMLBreakArray rebuilt;
    for (const TMLBreak& existing : mlBreaks) {
        const bool overlaps = existing.Segment == segment && existing.Element == element &&
                              existing.EndDist > a && b > existing.StartDist;
        if (!overlaps) {
            rebuilt.push_back(existing);
            continue;
        }
        if (existing.StartDist < a)
            rebuilt.push_back({segment, element, existing.StartDist, a});
        if (b < existing.EndDist)
            rebuilt.push_back({segment, element, b, existing.EndDist});
    }
    mlBreaks = std::move(rebuilt);
}

bool TCADMultiline::NearestSegment(const TPoint3D& point, int32_t& segment, double& along) const
{
    bool found = false;
    double best = 0.0;
    for (int32_t s = 0; s < SegmentCount(); ++s) {
        const TPoint3D& a = Points[static_cast<size_t>(s)];
        const TPoint3D& b = Points[static_cast<size_t>(NextVertex(s))];
        const double vx = b.x - a.x;
        const double vy = b.y - a.y;
        const double squared = vx * vx + vy * vy;
        if (squared < 1e-24)
            continue;
        const double t = std::clamp(((point.x - a.x) * vx + (point.y - a.y) * vy) / squared, 0.0, 1.0);
        const double ex = a.x + vx * t - point.x;
        const double ey = a.y + vy * t - point.y;
        const double distance = ex * ex + ey * ey;
        if (!found || distance < best) {
            found = true;
            best = distance;
            segment = s;
            along = std::sqrt(squared) * t;
        }
    }
    return found;
}

TPoint3D TCADMultiline::PointAtSegmentDistance(int32_t segment, double distance) const
{
    if (Points.empty())
        return {};
    if (segment < 0 || segment >= SegmentCount())
        return Points[0];
    const TPoint3D& a = Points[static_cast<size_t>(segment)];
    const TPoint3D& b = Points[static_cast<size_t>(NextVertex(segment))];
    const double length = SegmentLength(segment);
    if (length < Degenerate)
        return a;
    return {a.x + (b.x - a.x) / length * distance, a.y + (b.y - a.y) / length * distance, a.z};
}

namespace {

struct TChainPosition {
    int32_t Segment = 0;
    double Along = 0.0;
};

} // namespace

void TCADMultiline::BreakBetween(const TPoint3D& p1, const TPoint3D& p2, int32_t element)
{
    ChangeBreaksBetween(p1, p2, element, true);
}

void TCADMultiline::HealBetween(const TPoint3D& p1, const TPoint3D& p2) { ChangeBreaksBetween(p1, p2, -1, false); }

void TCADMultiline::ChangeBreaksBetween(const TPoint3D& p1, const TPoint3D& p2, int32_t element, bool add)
{
    TChainPosition first;
    TChainPosition second;
    if (!NearestSegment(p1, first.Segment, first.Along) || !NearestSegment(p2, second.Segment, second.Along))
        return;
    if (second.Segment < first.Segment || (second.Segment == first.Segment && second.Along < first.Along))
        std::swap(first, second);
    if (first.Segment == second.Segment && second.Along - first.Along < Touch)
        return;
    const bool all = element == -1;
    const int32_t low = all ? 0 : element;
    const int32_t high = all ? GetElementCount() - 1 : element;
    for (int32_t s = first.Segment; s <= second.Segment; ++s)
        for (int32_t e = low; e <= high; ++e) {
            const double a = s == first.Segment ? first.Along : SegmentStart;
            const double b = s == second.Segment ? second.Along : SegmentEnd;
            if (add)
                AddBreak(s, e, a, b);
            else
                RemoveBreakRange(s, e, a, b);
        }
}

bool TCADMultiline::ElementSegmentShift(int32_t segment, const TPoint3DArray& line, double& shift,
                                        double& length) const
{
    if (static_cast<int32_t>(line.size()) != PointCount() || segment < 0 || segment >= SegmentCount())
        return false;
    const double centre = SegmentLength(segment);
    const TPoint3D& ls = line[static_cast<size_t>(segment)];
    const TPoint3D& next = line[static_cast<size_t>(NextVertex(segment))];
    length = std::hypot(next.x - ls.x, next.y - ls.y);
    if (centre < Degenerate || length < Degenerate)
        return false;
    const TPoint3D& a = Points[static_cast<size_t>(segment)];
    const TPoint3D& b = Points[static_cast<size_t>(NextVertex(segment))];
    shift = ((ls.x - a.x) * (b.x - a.x) + (ls.y - a.y) * (b.y - a.y)) / centre;
    return true;
}

std::vector<std::pair<double, double>> TCADMultiline::CollectGaps(int32_t segment, int32_t element, double shift,
                                                                  double length) const
{
    std::vector<std::pair<double, double>> gaps;
    for (const TMLBreak& b : mlBreaks) {
        if (b.Segment != segment || b.Element != element)
            continue;
        const double g1 = std::clamp(b.StartDist - shift, 0.0, length);
        const double g2 = std::clamp(b.EndDist - shift, 0.0, length);
        if (g2 - g1 >= Degenerate)
            gaps.emplace_back(g1, g2);
    }
    std::ranges::stable_sort(gaps, {}, &std::pair<double, double>::first);
    return gaps;
}

std::vector<TPoint3DArray> TCADMultiline::GetVisiblePieces(int32_t element, const TPoint3DArray& line) const
{
    std::vector<TPoint3DArray> pieces;
    TPoint3DArray piece;
    const auto close = [&] {
        if (piece.size() >= 2)
            pieces.push_back(piece);
        piece.clear();
    };
    for (int32_t s = 0; s < SegmentCount(); ++s) {
        double shift = 0.0;
        double length = 0.0;
        if (!ElementSegmentShift(s, line, shift, length))
            continue;
        const TPoint3D& ls = line[static_cast<size_t>(s)];
        const TPoint3D& next = line[static_cast<size_t>(NextVertex(s))];
        const auto at = [&](double t) -> TPoint3D {
            return {ls.x + (next.x - ls.x) / length * t, ls.y + (next.y - ls.y) / length * t, ls.z};
        };
        double cursor = 0.0;
        for (const auto& [g1, g2] : CollectGaps(s, element, shift, length)) {
            if (g1 > cursor) {
                if (piece.empty())
                    piece.push_back(at(cursor));
                piece.push_back(at(g1));
            }
            // A gap right at the segment's start still ends the piece that
            // comes in from the previous segment.
            if (g2 > cursor)
                close();
            cursor = std::max(cursor, g2);
        }
        if (cursor < length) {
            if (piece.empty())
                piece.push_back(at(cursor));
            piece.push_back(next);
        }
    }
    close();
    return pieces;
}

TMLRunArray TCADMultiline::GetVisibleRuns(int32_t segment, int32_t element) const
{
    double shift = 0.0;
    double length = 0.0;
    if (!HasBreak(segment, element) || !ElementSegmentShift(segment, ElementLine(element), shift, length))
        return {0.0};
    TMLRunArray runs;
    double cursor = 0.0;
    for (const auto& [g1, g2] : CollectGaps(segment, element, shift, length)) {
        if (g1 > cursor) {
            runs.push_back(cursor);
            runs.push_back(g1);
        }
        cursor = std::max(cursor, g2);
    }
    if (cursor < length)
        runs.push_back(cursor);
    return runs;
}

} // namespace ordax
