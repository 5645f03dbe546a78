#include "znml/elements/UZNMLStreamPolylines.h"

#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLPolylines.h"
#include "znml/elements/UZNMLStreamElement.h"
#include "znml/elements/UZNMLValues.h"

#include <ostream>

namespace ordax {

void StreamWritePointList(std::ostream& out, const TDrawObject& object, bool withBulges)
{
    out << "<Points>" << ZNMLStreamLineEnd;
    const TVertexBulges bulges(object);
    std::string line;
    for (int32_t i = 0; i < object.PointCount(); ++i) {
        const TPoint3D& p = object.GetPoint(i);
        line = "<P";
        AppendStreamReal(line, "x", p.x);
        AppendStreamReal(line, "y", p.y);
        AppendStreamReal(line, "z", p.z);
        if (withBulges)
            AppendStreamReal(line, "b", bulges.Get(i));
        line += "/>";
        out << line << ZNMLStreamLineEnd;
    }
    out << "</Points>" << ZNMLStreamLineEnd;
}

void StreamWritePolyline(std::ostream& out, TCADPolyline& polyline)
{
    StreamWriteEntity(
        out, "Polyline", polyline, [&](TMLAttrSink& sink) { WritePolylineAttrs(sink, polyline); },
        [&](std::ostream& o) { StreamWritePointList(o, polyline, true); });
}

void StreamWriteSpline(std::ostream& out, TCADSpline& spline)
{
    StreamWriteEntity(
        out, "Spline", spline, [&](TMLAttrSink& sink) { WriteSplineAttrs(sink, spline); },
        [&](std::ostream& o) { StreamWritePointList(o, spline, false); });
}

void StreamWrite3DPolyline(std::ostream& out, TCAD3DPolyline& polyline)
{
    StreamWriteEntity(
        out, "3DPolyline", polyline, [&](TMLAttrSink& sink) { Write3DPolylineAttrs(sink, polyline); },
        [&](std::ostream& o) { StreamWritePointList(o, polyline, false); });
}

std::unique_ptr<TCADPolyline> StreamReadPolyline(const TAttrCache& head, const std::vector<std::string>& lines,
                                                 TCADCanvas* canvas)
{
    auto polyline = std::make_unique<TCADPolyline>(canvas);
    StreamReadPointList(lines, *polyline, true);
    ReadPolylineAttrs(TMLAttrCacheSource(head), *polyline);
    return polyline;
}

std::unique_ptr<TCADSpline> StreamReadSpline(const TAttrCache& head, const std::vector<std::string>& lines,
                                             TCADCanvas* canvas)
{
    auto spline = std::make_unique<TCADSpline>(canvas);
    StreamReadPointList(lines, *spline, false);
    ReadSplineAttrs(TMLAttrCacheSource(head), *spline);
    return spline;
}

std::unique_ptr<TCAD3DPolyline> StreamRead3DPolyline(const TAttrCache& head, const std::vector<std::string>& lines,
                                                     TCADCanvas* canvas)
{
    auto polyline = std::make_unique<TCAD3DPolyline>(canvas);
    StreamReadPointList(lines, *polyline, false);
    Read3DPolylineAttrs(TMLAttrCacheSource(head), *polyline);
    return polyline;
}

} // namespace ordax
