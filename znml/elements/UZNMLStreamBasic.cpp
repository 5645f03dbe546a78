#include "znml/elements/UZNMLStreamBasic.h"

#include "core/text/UCADShape.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADXLine.h"
#include "entities/solids/UCADSectionPlane.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLCurves.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLStreamEntityBase.h"
#include "znml/elements/UZNMLStreamValues.h"

#include <ostream>

namespace ordax {

namespace {

const std::string& Head(const TStreamLines& lines)
{
    static const std::string none;
    return lines.empty() ? none : lines.front();
}

std::string_view BoolText(bool flag) { return flag ? "true" : "false"; }

// The head line is complete once the element's own attributes are in.
void WriteHead(std::ostream& out, const std::string& head) { out << head << StreamHeadEnd; }

void WriteNormalIfTilted(std::ostream& out, const TPoint3D& normal)
{
    if (!IsWorldNormal(normal))
        StreamWritePointChild(out, "Normal", normal);
}

// Line, rectangle, construction line and arrow: vertices 0 and 1 as two
// named point children after the head line.
void WriteTwoPointBody(std::ostream& out, const std::string& head, const TDrawObject& object, const char* first,
                       const char* second)
{
    WriteHead(out, head);
    StreamWritePointChild(out, first, object.GetPoint(0));
    StreamWritePointChild(out, second, object.GetPoint(1));
    out << StreamEntityEnd;
}

// Circle, point, shape and ellipse without a tilt: one point child.
void WriteOnePointBody(std::ostream& out, const std::string& head, const char* name, const TPoint3D& point)
{
    WriteHead(out, head);
    StreamWritePointChild(out, name, point);
    out << StreamEntityEnd;
}

} // namespace

void StreamWriteLine(std::ostream& out, TCADLine& line)
{
    WriteTwoPointBody(out, StreamEntityHead("Line", line), line, "Start", "End");
}

std::unique_ptr<TCADLine> StreamReadLine(const TStreamLines& lines, TCADCanvas& drawing)
{
    return std::make_unique<TCADLine>(&drawing, StreamReadPointChild(lines, "Start"), StreamReadPointChild(lines, "End"));
}

void StreamWriteArc(std::ostream& out, TCADArc& arc)
{
    WriteHead(out, StreamEntityHead("Arc", arc));
    StreamWritePointChild(out, "Start", arc.GetPoint(0));
    StreamWritePointChild(out, "Mid", arc.GetPoint(1));
    StreamWritePointChild(out, "End", arc.GetPoint(2));
    WriteNormalIfTilted(out, arc.Normal);
    out << StreamEntityEnd;
}

std::unique_ptr<TCADArc> StreamReadArc(const TStreamLines& lines, TCADCanvas& drawing)
{
    auto arc = std::make_unique<TCADArc>(&drawing);
    for (const char* name : {"Start", "Mid", "End"})
        arc->AddPoint(StreamReadPointChild(lines, name));
    if (StreamHasChild(lines, "Normal"))
        arc->SetNormal(StreamReadPointChild(lines, "Normal"));
    return arc;
}

void StreamWriteCircle(std::ostream& out, TCADCircle& circle)
{
    std::string head = StreamEntityHead("Circle", circle);
    AppendStreamReal(head, "radius", circle.Radius);
    WriteHead(out, head);
    StreamWritePointChild(out, "Center", circle.GetPoint(0));
    WriteNormalIfTilted(out, circle.Normal);
    out << StreamEntityEnd;
}

std::unique_ptr<TCADCircle> StreamReadCircle(const TStreamLines& lines, TCADCanvas& drawing)
{
    auto circle = std::make_unique<TCADCircle>(&drawing, StreamReadPointChild(lines, "Center"),
                                               LineAttrFloat(Head(lines), "radius", 1.0));
    if (StreamHasChild(lines, "Normal")) {
        const TPoint3D normal = StreamReadPointChild(lines, "Normal");
        circle->SetNormal(normal.x, normal.y, normal.z);
    }
    return circle;
}

void StreamWritePoint(std::ostream& out, TCADPoint& point)
{
    std::string head = StreamEntityHead("Point", point);
    AppendStreamAttr(head, "pointStyle", ZNMLNameOf(ZNMLPointStyleNames, point.PointStyle));
    AppendStreamReal(head, "pointSize", point.PointSize);
    WriteOnePointBody(out, head, "Position", point.GetPoint(0));
}

std::unique_ptr<TCADPoint> StreamReadPoint(const TStreamLines& lines, TCADCanvas& drawing)
{
    const TPoint3D position = StreamHasChild(lines, "Position") ? StreamReadPointChild(lines, "Position")
                                                                : StreamReadPointChild(lines, "Pt");
    auto point = std::make_unique<TCADPoint>(&drawing, position);
    const std::string& head = Head(lines);
    point->SetPointStyle(static_cast<TPointStyle>(ZNMLValueOf(ZNMLPointStyleNames, LineAttrStr(head, "pointStyle", "Dot"))),
                         LineAttrFloat(head, "pointSize", 0.0));
    return point;
}

void StreamWriteShape(std::ostream& out, TCADShape& shape)
{
    std::string head = StreamEntityHead("Shape", shape);
    TMLAttrSinkStream sink(head);
    WriteZNMLShapeAttrs(sink, shape);
    WriteOnePointBody(out, head, "Pt", shape.GetInsertPoint());
}

std::unique_ptr<TCADShape> StreamReadShape(const TStreamLines& lines, TCADCanvas& drawing)
{
    auto shape = std::make_unique<TCADShape>(&drawing, StreamReadPointChild(lines, "Pt"));
    ReadZNMLShapeAttrs(TMLAttrStream(Head(lines)), *shape);
    return shape;
}

void StreamWriteEllipse(std::ostream& out, TCADEllipse& ellipse)
{
    std::string head = StreamEntityHead("Ellipse", ellipse);
    TMLAttrSinkStream sink(head);
    WriteZNMLEllipseAttrs(sink, ellipse);
    WriteOnePointBody(out, head, "Center", ellipse.GetPoint(0));
}

std::unique_ptr<TCADEllipse> StreamReadEllipse(const TStreamLines& lines, TCADCanvas& drawing)
{
    return ReadZNMLEllipseAttrs(TMLAttrStream(Head(lines)), &drawing, StreamReadPointChild(lines, "Center"));
}

void StreamWriteRectangle(std::ostream& out, TCADRectangle& rectangle)
{
    WriteTwoPointBody(out, StreamEntityHead("Rectangle", rectangle), rectangle, "P1", "P2");
}

std::unique_ptr<TCADRectangle> StreamReadRectangle(const TStreamLines& lines, TCADCanvas& drawing)
{
    return std::make_unique<TCADRectangle>(&drawing, StreamReadPointChild(lines, "P1"),
                                           StreamReadPointChild(lines, "P2"));
}

void StreamWriteXLine(std::ostream& out, TCADXLine& xline)
{
    WriteTwoPointBody(out, StreamEntityHead("XLine", xline), xline, "PassPoint", "DirPoint");
}

std::unique_ptr<TCADXLine> StreamReadXLine(const TStreamLines& lines, TCADCanvas& drawing)
{
    TPoint3D dirPoint = StreamReadPointChild(lines, "DirPoint");
    if (dirPoint.x == 0.0 && dirPoint.y == 0.0 && dirPoint.z == 0.0)
        dirPoint = {1.0, 0.0, 0.0};
    return std::make_unique<TCADXLine>(&drawing, StreamReadPointChild(lines, "PassPoint"), dirPoint);
}

void StreamWriteArrow(std::ostream& out, TCADArrow& arrow)
{
    std::string head = StreamEntityHead("Arrow", arrow);
    AppendStreamAttr(head, "arrowStart", BoolText(arrow.HeadAtStart));
    AppendStreamAttr(head, "arrowEnd", BoolText(arrow.HeadAtEnd));
    AppendStreamReal(head, "arrowSize", arrow.HeadSize);
    AppendStreamAttr(head, "arrowStyle", ZNMLNameOf(ZNMLArrowStyleNames, arrow.Style));
    WriteTwoPointBody(out, head, arrow, "Start", "End");
}

std::unique_ptr<TCADArrow> StreamReadArrow(const TStreamLines& lines, TCADCanvas& drawing)
{
    auto arrow = std::make_unique<TCADArrow>(&drawing, StreamReadPointChild(lines, "Start"),
                                             StreamReadPointChild(lines, "End"));
    const std::string& head = Head(lines);
    arrow->HeadAtStart = LineAttrBool(head, "arrowStart", false);
    arrow->HeadAtEnd = LineAttrBool(head, "arrowEnd", true);
    arrow->HeadSize = LineAttrFloat(head, "arrowSize", 5.0);
    arrow->Style = static_cast<TArrowStyle>(ZNMLValueOf(ZNMLArrowStyleNames, LineAttrStr(head, "arrowStyle", "Open")));
    return arrow;
}

void StreamWriteSectionPlane(std::ostream& out, TCADSectionPlane& plane)
{
    std::string head = StreamEntityHead("SectionPlane", plane);
    AppendStreamAttr(head, "planeName", plane.PlaneName);
    AppendStreamReal(head, "normalX", plane.Normal.x);
    AppendStreamReal(head, "normalY", plane.Normal.y);
    AppendStreamReal(head, "normalZ", plane.Normal.z);
    AppendStreamReal(head, "offset", plane.Offset);
    AppendStreamAttr(head, "active", BoolText(plane.Active));
    out << head << StreamSelfClosingEnd;
}

std::unique_ptr<TCADSectionPlane> StreamReadSectionPlane(const TStreamLines& lines, TCADCanvas& drawing)
{
    auto plane = std::make_unique<TCADSectionPlane>(&drawing);
    const std::string& head = Head(lines);
    plane->SetName(LineAttrStr(head, "planeName", ""));
    plane->SetNormal({LineAttrFloat(head, "normalX", 0.0), LineAttrFloat(head, "normalY", 0.0),
                      LineAttrFloat(head, "normalZ", 1.0)});
    plane->Offset = LineAttrFloat(head, "offset", 0.0);
    plane->Active = LineAttrBool(head, "active", true);
    return plane;
}

} // namespace ordax
