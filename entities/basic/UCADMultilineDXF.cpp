// The MLINE record of a multiline: the header, then per vertex its segment
// and miter directions and per element the offset along the miter and the
// visible runs.

#include "entities/basic/UCADMultiline.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

struct TDirection {
    double x = 1.0;
    double y = 0.0;
};

TDirection UnitFrom(const TPoint3D& a, const TPoint3D& b)
{
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < 1e-12)
        return {};
    return {(b.x - a.x) / len, (b.y - a.y) / len};
}

TDirection Turned(const TDirection& u, double angleDegrees)
{
    const double a = std::clamp(angleDegrees, 1.0, 179.0) * std::numbers::pi / 180.0;
    return {std::cos(a) * u.x - std::sin(a) * u.y, std::cos(a) * u.y + std::sin(a) * u.x};
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

void TCADMultiline::WriteDXF(TDXFWriter& writer)
{
    const int32_t n = PointCount();
    if (n < 2)
        return;
    if (Elements.empty())
        SetDefaultElements();
    const double reference = MultilineReferenceOffset(Elements, justification);
    const bool closed = mlClosed && n > 2;

    WriteDxfEntityStart(writer, *this, "MLINE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(100, "AcDbMline");
    writer.WriteString(2, UpperCase(SanitizeStyleName(styleName)));
    writer.WriteString(340, StyleHandle(styleName));
    writer.WriteDouble(40, mlScale);
    writer.WriteInteger(70, justification);
    writer.WriteInteger(71, 1 + (mlClosed ? 2 : 0) + (noStartCaps ? 4 : 0) + (noEndCaps ? 8 : 0));
    writer.WriteInteger(72, n);
    writer.WriteInteger(73, GetElementCount());
    WriteDxfPoint(writer, 10, Points[0]);
    WriteDxfPoint(writer, 210, {0.0, 0.0, 1.0});

    const auto vertex = [&](int32_t k) -> const TPoint3D& { return Points[static_cast<size_t>((k + n) % n)]; };
    for (int32_t j = 0; j < n; ++j) {
        TDirection u;
        if (j < n - 1)
            u = UnitFrom(vertex(j), vertex(j + 1));
        else if (closed)
            u = UnitFrom(vertex(n - 1), vertex(0));
        else
            u = UnitFrom(vertex(n - 2), vertex(n - 1));
        const TDirection normal{-u.y, u.x};
        TDirection miter;
        if (!closed && j == 0) {
            miter = Turned(u, OwnStartAngle());
        } else if (!closed && j == n - 1) {
            miter = Turned(u, OwnEndAngle());
        } else {
            const TDirection previous = UnitFrom(vertex(j - 1), vertex(j));
            const double sx = normal.x - previous.y;
            const double sy = normal.y + previous.x;
            const double len = std::hypot(sx, sy);
            miter = len < 1e-9 ? normal : TDirection{sx / len, sy / len};
        }
        double q = miter.x * normal.x + miter.y * normal.y;
        if (std::fabs(q) < 1e-9)
            q = 1e-9;
        WriteDxfPoint(writer, 11, vertex(j));
        WriteDxfPoint(writer, 12, {u.x, u.y, 0.0});
        WriteDxfPoint(writer, 13, {miter.x, miter.y, 0.0});
        for (int32_t i = 0; i < GetElementCount(); ++i) {
            const TMLRunArray runs = GetVisibleRuns(j, MultilineSortedPosition(Elements, i));
            writer.WriteInteger(74, static_cast<int32_t>(runs.size()) + 1);
            writer.WriteDouble(41, (Elements[static_cast<size_t>(i)].offset - reference) * mlScale / q);
            for (double run : runs)
                writer.WriteDouble(41, run);
            writer.WriteInteger(75, 0);
        }
    }
}

} // namespace ordax
