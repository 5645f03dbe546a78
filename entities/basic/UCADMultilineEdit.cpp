// Multiline editing that keeps the breaks in step: inserting, deleting and
// trimming vertices, the runs the DXF and DWG readers give, the nearest
// element to a pick and the breaks' text form.

#include "entities/basic/UCADMultiline.h"

#include "core/model/UInvariantNumbers.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ordax {

namespace {

constexpr double Degenerate = 1e-12;
constexpr double Touch = 1e-9;
constexpr double SegmentStart = -1e12;
constexpr double SegmentEnd = 1e12;

int32_t IntegerOr(std::string_view text, int32_t fallback)
{
    const std::string_view item = TrimBlanks(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    return error == std::errc() && end == item.data() + item.size() && !item.empty() ? value : fallback;
}

double RealOrZero(std::string_view text)
{
    double value = 0.0;
    return TryStrToFloatInvariant(text, value) ? value : 0.0;
}

double PointSegmentDistance(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b)
{
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double squared = vx * vx + vy * vy;
    const double t = squared < 1e-24 ? 0.0 : std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / squared, 0.0, 1.0);
    return std::hypot(a.x + vx * t - p.x, a.y + vy * t - p.y);
}

} // namespace

void TCADMultiline::SetVisibleRuns(int32_t segment, int32_t element, double shift, const TMLRunArray& runs,
                                   int32_t highIndex)
{
    highIndex = std::min(highIndex, static_cast<int32_t>(runs.size()) - 1);
    if (segment < 0 || segment >= SegmentCount() || element < 0 || highIndex < 0)
        return;
    const auto addGap = [&](double c, double d, bool final) {
        if (!final && d - c < Degenerate)
            return;
        AddBreak(segment, element, c <= 0.0 ? SegmentStart : c + shift, final ? SegmentEnd : d + shift);
    };
    double c = 0.0;
    int32_t i = 0;
    while (i <= highIndex) {
        double d = std::max(c, runs[static_cast<size_t>(i)]);
        addGap(c, d, false);
        if (i == highIndex)
            return; // the last run reaches the segment's end
        d = std::max(d, runs[static_cast<size_t>(i + 1)]);
        c = d;
        i += 2;
    }
    addGap(c, SegmentEnd, true);
}

double TCADMultiline::DistanceToSegment(int32_t segment, double startValue) const
{
    const int32_t limit = std::min(segment, SegmentCount());
    for (int32_t s = 0; s < limit; ++s)
        startValue += SegmentLength(s);
    return startValue;
}

int32_t TCADMultiline::NearestElement(const TPoint3D& point) const
{
    int32_t segment = 0;
    double along = 0.0;
    if (!NearestSegment(point, segment, along))
        return 0;
    int32_t best = 0;
    double bestDistance = 0.0;
    bool found = false;
    for (int32_t k = 0; k < std::min(GetElementCount(), MultilineMaxElements); ++k) {
        const TPoint3DArray line = ElementLine(k);
        if (static_cast<int32_t>(line.size()) != PointCount())
            continue;
        const double distance = PointSegmentDistance(point, line[static_cast<size_t>(segment)],
                                                     line[static_cast<size_t>(NextVertex(segment))]);
        if (!found || distance < bestDistance) {
            found = true;
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

std::string TCADMultiline::BreaksToText() const
{
    std::string text;
    for (const TMLBreak& b : mlBreaks) {
        if (!text.empty())
            text += ';';
        text += fmt::format("{},{},{:.15g},{:.15g}", b.Segment, b.Element, b.StartDist, b.EndDist);
    }
    return text;
}

void TCADMultiline::BreaksFromText(const std::string& text)
{
    mlBreaks.clear();
    std::string items(TrimBlanks(text));
    if (items.empty())
        return;
    std::ranges::replace(items, ';', ',');
    std::vector<std::string_view> parts;
    std::string_view rest(items);
    for (;;) {
        const auto comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    for (size_t k = 0; k + 4 <= parts.size(); k += 4) {
        const TMLBreak b{IntegerOr(parts[k], -1), IntegerOr(parts[k + 1], -1), RealOrZero(parts[k + 2]),
                         RealOrZero(parts[k + 3])};
        if (b.Segment >= 0 && b.Element >= 0 && b.EndDist > b.StartDist)
            AddBreakRecord(b);
    }
}

void TCADMultiline::InsertVertex(int32_t segment, const TPoint3D& point)
{
    if (segment < 0 || segment >= SegmentCount())
        return;
    const TPoint3D& a = Points[static_cast<size_t>(segment)];
    const TPoint3D& b = Points[static_cast<size_t>(NextVertex(segment))];
    const double length = SegmentLength(segment);
    const double t = length < Degenerate ? 0.0 : ((point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y)) / length;
    Points.insert(Points.begin() + segment + 1, point);
    const TMLBreakArray old = std::move(mlBreaks);
    mlBreaks.clear();
    for (const TMLBreak& br : old) {
        if (br.Segment > segment) {
            mlBreaks.push_back({br.Segment + 1, br.Element, br.StartDist, br.EndDist});
        } else if (br.Segment < segment) {
            mlBreaks.push_back(br);
        } else {
            if (br.StartDist < t)
                AddBreak(segment, br.Element, br.StartDist, br.EndDist > t ? SegmentEnd : br.EndDist);
            if (br.EndDist > t)
                AddBreak(segment + 1, br.Element, br.StartDist < t ? SegmentStart : br.StartDist - t, br.EndDist - t);
        }
    }
    RecalcBounds();
}

void TCADMultiline::DeleteVertex(int32_t index)
{
    const int32_t n = PointCount();
    if (index < 0 || index >= n || n <= 2 || (mlClosed && n <= 3))
        return;
    const int32_t segments = SegmentCount();
    const bool hasPrevious = mlClosed || (index > 0 && index < n - 1);
    const int32_t previous = hasPrevious ? (index - 1 + n) % n : -1;
    const double previousLength = hasPrevious ? SegmentLength(previous) : 0.0;
    const int32_t merged = index > 0 ? index - 1 : segments - 2;
    // Without a segment before it, the vertex ends an open chain and its
    // own segment goes with it.
    const int32_t dropped = hasPrevious ? -1 : (index == 0 ? 0 : n - 2);
    Points.erase(Points.begin() + index);
    const TMLBreakArray old = std::move(mlBreaks);
    mlBreaks.clear();
    for (const TMLBreak& br : old) {
        if (br.Segment == dropped)
            continue;
        if (hasPrevious && br.Segment == previous)
            AddBreak(merged, br.Element, br.StartDist, std::min(br.EndDist, previousLength));
        else if (hasPrevious && br.Segment == index)
            AddBreak(merged, br.Element, std::max(br.StartDist, 0.0) + previousLength, br.EndDist + previousLength);
        else
            AddBreak(br.Segment > index ? br.Segment - 1 : br.Segment, br.Element, br.StartDist, br.EndDist);
    }
    if (index == 0)
        mlStartMiter = 0.0;
    if (index == n - 1)
        mlEndMiter = 0.0;
    RecalcBounds();
}

void TCADMultiline::TrimAtDistance(double distance, bool keepStart)
{
    if (mlClosed || PointCount() < 2)
        return;
    const int32_t segments = SegmentCount();
    int32_t i = 0;
    double walked = 0.0;
    while (i < segments - 1 && walked + SegmentLength(i) < distance) {
        walked += SegmentLength(i);
        ++i;
    }
    const double local = distance - walked;
    const double length = SegmentLength(i);
    if (length < Degenerate || (keepStart && i == 0 && local <= Touch) ||
        (!keepStart && i == segments - 1 && local >= length - Touch))
        return;
    const TPoint3D cut = PointAtSegmentDistance(i, local);
    TMLBreakArray kept;
    if (keepStart) {
        Points.resize(static_cast<size_t>(i + 1));
        if (local > Touch)
            Points.push_back(cut);
        const int32_t remaining = PointCount() - 1;
        for (const TMLBreak& br : mlBreaks)
            if (br.Segment < remaining)
                kept.push_back(br);
        mlEndMiter = 0.0;
    } else if (local < length - Touch) {
        Points.erase(Points.begin(), Points.begin() + i + 1);
        Points.insert(Points.begin(), cut);
        for (const TMLBreak& br : mlBreaks)
            if (br.Segment >= i) {
                const double move = br.Segment == i ? local : 0.0;
                kept.push_back({br.Segment - i, br.Element, br.StartDist - move, br.EndDist - move});
            }
        mlStartMiter = 0.0;
    } else {
        Points.erase(Points.begin(), Points.begin() + i + 1);
        for (const TMLBreak& br : mlBreaks)
            if (br.Segment > i)
                kept.push_back({br.Segment - i - 1, br.Element, br.StartDist, br.EndDist});
        mlStartMiter = 0.0;
    }
    mlBreaks = std::move(kept);
    RecalcBounds();
}

} // namespace ordax
