// The HATCH record: boundary loops flattened into the outer boundary and
// islands, the pattern with its own lines, the gradient and the origin.
// The counts the record states (loops, vertices, edges, pattern lines,
// dashes) are followed only as far as its pairs go.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UGeometry.h"
#include "core/model/UTextCompare.h"
#include "core/text/UHatchPatterns.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADHatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double Zero = 1e-12;
constexpr double AngleSlack = 1e-9;
constexpr double SegmentAngle = 0.17453292519943295; // 10 degrees
constexpr int32_t MinSegments = 2;
constexpr int32_t MaxSegments = 180;
constexpr int32_t PolylinePath = 2;
constexpr int32_t SolidFill = 1;
constexpr int32_t LineEdge = 1;
constexpr int32_t ArcEdge = 2;
constexpr int32_t EllipseEdge = 3;
constexpr int32_t SplineEdge = 4;
constexpr int32_t IslandIgnore = 2;

// The sweep from start to end (radians) in the edge's direction, and its
// segment count.
struct TSweep {
    double Start;
    double Span;
    int32_t Segments;
};

TSweep EdgeSweep(double startDegrees, double endDegrees, bool counterClockwise)
{
    const double start = startDegrees * RadiansPerDegree;
    double end = endDegrees * RadiansPerDegree;
    // Whole turns, counted rather than stepped: a huge or non-finite angle
    // must not keep a loop going.
    if (!std::isfinite(start) || !std::isfinite(end))
        return {0.0, 0.0, 0};
    const double turn = 2.0 * std::numbers::pi;
    if (counterClockwise && end <= start + AngleSlack)
        end += turn * (std::floor((start + AngleSlack - end) / turn) + 1.0);
    else if (!counterClockwise && end >= start - AngleSlack)
        end -= turn * (std::floor((end - start + AngleSlack) / turn) + 1.0);
    const double span = end - start;
    const auto segments =
        static_cast<int32_t>(std::clamp(std::nearbyint(std::abs(span) / SegmentAngle), double{MinSegments},
                                        double{MaxSegments}));
    return {start, span, segments};
}

} // namespace

void TDXFReader2018::AddHatchLoopPoint(const TPoint3D& point)
{
    if (FHatchLoop == 0)
        FHatch->AddPoint(point);
    else
        FHatchIsland.push_back(point);
}

void TDXFReader2018::AddHatchArcEdge(double cx, double cy, double radius, double start, double end,
                                     bool counterClockwise)
{
    if (!(radius > Zero))
        return;
    const TSweep sweep = EdgeSweep(start, end, counterClockwise);
    for (int32_t i = 0; i <= sweep.Segments && sweep.Segments > 0; ++i) {
        const double angle = sweep.Start + i * sweep.Span / sweep.Segments;
        AddHatchLoopPoint({cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0.0});
    }
}

void TDXFReader2018::AddHatchEllipseEdge(double cx, double cy, double majorX, double majorY, double ratio,
                                         double start, double end, bool counterClockwise)
{
    const double a = std::hypot(majorX, majorY);
    if (!(a > Zero))
        return;
    const double phi = std::atan2(majorY, majorX);
    const double b = a * ratio;
    const TSweep sweep = EdgeSweep(start, end, counterClockwise);
    for (int32_t i = 0; i <= sweep.Segments && sweep.Segments > 0; ++i) {
        const double t = sweep.Start + i * sweep.Span / sweep.Segments;
        AddHatchLoopPoint({cx + a * std::cos(t) * std::cos(phi) - b * std::sin(t) * std::sin(phi),
                           cy + a * std::cos(t) * std::sin(phi) + b * std::sin(t) * std::cos(phi), 0.0});
    }
}

int32_t TDXFReader2018::ReadHatchPolylinePath(int32_t at)
{
    const int32_t count = GroupCount();
    bool hasBulges = false;
    int32_t vertices = 0;
    for (; at < count && GroupCode(at) != 10; ++at) {
        if (GroupCode(at) == 72)
            hasBulges = DxfInt32(GroupValue(at), 0) != 0;
        if (GroupCode(at) == 93) {
            vertices = DxfInt32(GroupValue(at), 0);
            ++at;
            break;
        }
    }
    if (vertices < 1)
        return at;
    const bool outer = FHatchLoop == 0;
    if (outer) // never longer than the 10 pairs that can fill it
        FHatch->SetBulgeCount(std::min(vertices, CountCode(10)));
    for (; at < count && vertices > 0 && GroupCode(at) != 92; ++at) {
        if (GroupCode(at) != 10 || at + 1 >= count || GroupCode(at + 1) != 20)
            continue;
        AddHatchLoopPoint({DxfReal(GroupValue(at), 0.0), DxfReal(GroupValue(at + 1), 0.0), 0.0});
        --vertices;
        ++at;
        if (hasBulges && at + 1 < count && GroupCode(at + 1) == 42) {
            ++at;
            if (outer)
                FHatch->SetBulge(FHatch->PointCount() - 1, DxfReal(GroupValue(at), 0.0));
        }
    }
    if (outer)
        FHatch->SetBulgeCount(FHatch->PointCount());
    return at;
}

int32_t TDXFReader2018::ReadHatchEdgePath(int32_t at)
{
    const int32_t count = GroupCount();
    int32_t edges = 0;
    for (; at < count && GroupCode(at) != 72; ++at)
        if (GroupCode(at) == 93) {
            edges = DxfInt32(GroupValue(at), 0);
            ++at;
            break;
        }
    while (edges > 0 && at < count) {
        while (at < count && GroupCode(at) != 72 && GroupCode(at) != 92)
            ++at;
        if (at >= count || GroupCode(at) == 92)
            break;
        const int32_t type = DxfInt32(GroupValue(at), 1);
        double x = 0, y = 0, x1 = 0, y1 = 0, radius = 0, start = 0, end = 0;
        bool counterClockwise = true;
        TPoint3DArray control;
        for (++at; at < count; ++at) {
            const int32_t code = GroupCode(at);
            if (code == 72 || code == 92 || code == 97)
                break;
            const double value = DxfReal(GroupValue(at), 0.0);
            switch (code) {
            case 10:
                x = value;
                y = 0.0;
                if (at + 1 < count && GroupCode(at + 1) == 20)
                    y = DxfReal(GroupValue(++at), 0.0);
                if (type == SplineEdge)
                    control.push_back({x, y, 0.0});
                break;
            case 11: x1 = value; break;
            case 21: y1 = value; break;
            case 40: radius = value; break;
            case 50: start = value; break;
            case 51: end = value; break;
            case 73: counterClockwise = value != 0.0; break;
            default: break;
            }
        }
        if (type == LineEdge)
            AddHatchLoopPoint({x, y, 0.0});
        else if (type == ArcEdge)
            AddHatchArcEdge(x, y, radius, start, end, counterClockwise);
        else if (type == EllipseEdge)
            AddHatchEllipseEdge(x, y, x1, y1, radius, start, end, counterClockwise);
        else if (type == SplineEdge)
            for (const TPoint3D& point : control)
                AddHatchLoopPoint(point);
        --edges;
    }
    return at;
}

std::unique_ptr<THatchPatternDef> TDXFReader2018::ReadHatchPatternLines(const std::string& name) const
{
    const int32_t count = GroupCount();
    const int32_t first = FindCode(78);
    if (first < 0)
        return nullptr;
    const int32_t lineCount = DxfInt32(GroupValue(first), 0);
    auto pattern = std::make_unique<THatchPatternDef>();
    pattern->Name = name;
    int32_t at = first + 1;
    while (pattern->Count() < lineCount) {
        while (at < count && GroupCode(at) != 53 && GroupCode(at) != 47 && GroupCode(at) != 98)
            ++at;
        if (at >= count || GroupCode(at) != 53)
            break;
        THatchPatternLine line;
        line.Angle = DxfReal(GroupValue(at), 0.0);
        double offsetX = 0.0;
        double offsetY = 0.0;
        size_t dash = 0;
        for (++at; at < count; ++at) {
            const int32_t code = GroupCode(at);
            if (code == 47 || code == 53 || code == 98)
                break;
            const double value = DxfReal(GroupValue(at), 0.0);
            if (code == 43) {
                line.OriginX = value;
            } else if (code == 44) {
                line.OriginY = value;
            } else if (code == 45) {
                offsetX = value;
            } else if (code == 46) {
                offsetY = value;
            } else if (code == 79) {
                // The stated dash count holds only as far as 49 pairs follow.
                int32_t dashes = 0;
                for (int32_t next = at + 1; next < count && GroupCode(next) == 49; ++next)
                    ++dashes;
                line.Dashes.assign(static_cast<size_t>(std::clamp(DxfInt32(GroupValue(at), 0), 0, dashes)), 0.0);
                dash = 0;
            } else if (code == 49 && dash < line.Dashes.size()) {
                line.Dashes[dash++] = value;
            }
        }
        const double angle = line.Angle * RadiansPerDegree;
        line.DeltaX = offsetX * std::cos(angle) + offsetY * std::sin(angle);
        line.DeltaY = -offsetX * std::sin(angle) + offsetY * std::cos(angle);
        pattern->AddLine(line);
    }
    return pattern->Count() > 0 ? std::move(pattern) : nullptr;
}

void TDXFReader2018::ReadHatchGradient(TCADHatch& hatch) const
{
    if (GetInt(450, 0) == 0)
        return;
    hatch.GradientSingleColor = GetInt(452, 0) != 0;
    hatch.GradientAngle = GetDouble(460, 0.0) * DegreesPerRadian;
    hatch.GradientShift = GetDouble(461, 0.0);
    hatch.GradientTint = GetDouble(462, 0.0);
    const std::string name = GetStr(470);
    hatch.GradientName = name.empty() ? std::string("LINEAR") : name;
    hatch.hatchPatternName = "SOLID";
    int32_t entry = 0;
    const int32_t count = GroupCount();
    for (int32_t at = 0; at < count && entry < 2; ++at) {
        if (GroupCode(at) != 463)
            continue;
        int32_t index = 7;
        int32_t trueColor = -1;
        for (int32_t next = at + 1; next < count && GroupCode(next) != 463 && GroupCode(next) != 470; ++next) {
            if (GroupCode(next) == 63)
                index = DxfInt32(GroupValue(next), index);
            else if (GroupCode(next) == 421)
                trueColor = DxfInt32(GroupValue(next), trueColor);
        }
        const int32_t color = trueColor >= 0 ? DxfTrueColorToColor(trueColor) : AciToColor(index);
        if (entry++ == 0)
            hatch.hatchColor = color;
        else
            hatch.GradientColor2 = color;
    }
}

void TDXFReader2018::ReadHatchOrigin(TCADHatch& hatch) const
{
    bool inAcad = false;
    bool haveX = false;
    double x = 0.0;
    for (int32_t at = 0; at < GroupCount(); ++at) {
        const int32_t code = GroupCode(at);
        if (code == 1001) {
            inAcad = UpperCaseAscii(TrimmedDxfValue(GroupValue(at))) == "ACAD";
        } else if (inAcad && code == 1010 && !haveX) {
            x = DxfReal(GroupValue(at), 0.0);
            haveX = true;
        } else if (inAcad && code == 1020 && haveX) {
            hatch.SetPatternOriginRaw({x, DxfReal(GroupValue(at), 0.0), 0.0});
            return;
        }
    }
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadHatch(TCADCanvas& canvas)
{
    const std::string patternName = GetStr(2, "SOLID");
    const int32_t solid = GetInt(70, SolidFill);
    if (GetInt(91, 0) < 1)
        return nullptr;
    auto hatch = std::make_unique<TCADHatch>(&canvas);
    FHatch = hatch.get();
    FHatchLoop = 0;
    FHatchIsland.clear();
    const int32_t count = GroupCount();
    for (int32_t at = 0; at < count;) {
        if (GroupCode(at) != 92) {
            ++at;
            continue;
        }
        const int32_t flags = DxfInt32(GroupValue(at), 0);
        at = (flags & PolylinePath) != 0 ? ReadHatchPolylinePath(at + 1) : ReadHatchEdgePath(at + 1);
        if (FHatchLoop > 0 && FHatchIsland.size() >= 3)
            hatch->AddIsland(FHatchIsland);
        ++FHatchLoop;
        FHatchIsland.clear();
    }
    FHatch = nullptr;
    if (hatch->PointCount() < 3)
        return nullptr;

    hatch->hatchPatternName = solid == SolidFill ? std::string("SOLID") : patternName;
    hatch->hatchScale = GetDouble(41, 1.0);
    hatch->hatchAngle = GetDouble(52, 0.0);
    hatch->HatchStyle = GetInt(75, 1);
    hatch->IslandMode = std::clamp(hatch->HatchStyle, 0, IslandIgnore);
    hatch->PatternType = GetInt(76, 1);
    hatch->DoubleHatch = GetInt(77, 0) == 1;
    hatch->Associative = GetInt(71, 0) == 1;
    if (solid != SolidFill)
        if (auto pattern = ReadHatchPatternLines(hatch->hatchPatternName))
            hatch->SetPattern(std::move(pattern));
    ApplyCommonProperties(*hatch, canvas);
    hatch->hatchColor = hatch->color;
    ReadHatchGradient(*hatch);
    ReadHatchOrigin(*hatch);
    hatch->RecalcBounds();
    return hatch;
}

} // namespace ordax
