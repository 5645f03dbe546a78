#include "znml/elements/UZNMLCurves.h"

#include "core/text/UCADShape.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADXLine.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLValues.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double ShortestNormal = 1e-12;
constexpr TPoint3D WorldZ{0.0, 0.0, 1.0};

void WriteNormalIfTilted(pugi::xml_node element, const TPoint3D& normal)
{
    if (!IsWorldNormal(normal))
        WritePointChild(element, "Normal", normal);
}

// The plane normal of the Normal child, unit length; (0, 0, 1) when the
// child is missing or too short to give a direction.
TPoint3D ReadNormalChild(pugi::xml_node element)
{
    const pugi::xml_node child = FindChildElement(element, "Normal");
    if (!child)
        return WorldZ;
    const TPoint3D n = ReadPointAttrs(child);
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length >= ShortestNormal) || !std::isfinite(length))
        return WorldZ;
    return {n.x / length, n.y / length, n.z / length};
}

// Line, rectangle, construction line and arrow: the type and vertices 0
// and 1 as two named point children.
void WriteTwoPointElement(pugi::xml_node element, const char* type, const TDrawObject& object, const char* first,
                          const char* second)
{
    WriteAttr(element, "type", type);
    WritePointChild(element, first, object.GetPoint(0));
    WritePointChild(element, second, object.GetPoint(1));
}

template <typename TKind>
std::unique_ptr<TKind> ReadTwoPointElement(pugi::xml_node element, TCADCanvas* canvas, const char* first,
                                           const char* second)
{
    return std::make_unique<TKind>(canvas, ReadPointChild(element, first), ReadPointChild(element, second));
}

} // namespace

void WriteZNMLLine(pugi::xml_node element, const TCADLine& line)
{
    WriteTwoPointElement(element, "Line", line, "Start", "End");
}

std::unique_ptr<TCADLine> ReadZNMLLine(pugi::xml_node element, TCADCanvas* canvas)
{
    return ReadTwoPointElement<TCADLine>(element, canvas, "Start", "End");
}

void WriteZNMLArc(pugi::xml_node element, const TCADArc& arc)
{
    WriteAttr(element, "type", "Arc");
    WritePointChild(element, "Start", arc.GetPoint(0));
    WritePointChild(element, "Mid", arc.GetPoint(1));
    WritePointChild(element, "End", arc.GetPoint(2));
    WriteNormalIfTilted(element, arc.Normal);
}

std::unique_ptr<TCADArc> ReadZNMLArc(pugi::xml_node element, TCADCanvas* canvas)
{
    auto arc = std::make_unique<TCADArc>(canvas);
    for (const char* name : {"Start", "Mid", "End"})
        arc->AddPoint(ReadPointChild(element, name));
    arc->SetNormal(ReadNormalChild(element));
    arc->RecalcBounds();
    return arc;
}

void WriteZNMLCircle(pugi::xml_node element, const TCADCircle& circle)
{
    WriteAttr(element, "type", "Circle");
    WritePointChild(element, "Center", circle.GetPoint(0));
    WriteFloatAttr(element, "radius", circle.Radius);
    WriteNormalIfTilted(element, circle.Normal);
}

std::unique_ptr<TCADCircle> ReadZNMLCircle(pugi::xml_node element, TCADCanvas* canvas)
{
    auto circle = std::make_unique<TCADCircle>(canvas, ReadPointChild(element, "Center"),
                                               ReadFloatAttr(element, "radius", 1.0));
    const TPoint3D normal = ReadNormalChild(element);
    circle->SetNormal(normal.x, normal.y, normal.z);
    return circle;
}

void WriteZNMLEllipseAttrs(TMLAttrSink& sink, const TCADEllipse& ellipse)
{
    sink.Real("radiusX", ellipse.RadiusX);
    sink.Real("radiusY", ellipse.RadiusY);
    sink.Real("rotation", ellipse.Rotation);
    sink.Real("startParam", ellipse.StartParam);
    sink.Real("endParam", ellipse.EndParam);
}

std::unique_ptr<TCADEllipse> ReadZNMLEllipseAttrs(const TMLAttrSource& source, TCADCanvas* canvas,
                                                  const TPoint3D& center)
{
    auto ellipse = std::make_unique<TCADEllipse>(canvas, center, ReadSourceFloat(source, "radiusX", 1.0),
                                                 ReadSourceFloat(source, "radiusY", 0.5),
                                                 ReadSourceFloat(source, "rotation", 0.0));
    ellipse->SetParameterRange(ReadSourceFloat(source, "startParam", 0.0),
                               ReadSourceFloat(source, "endParam", 2.0 * std::numbers::pi));
    return ellipse;
}

void WriteZNMLEllipse(pugi::xml_node element, const TCADEllipse& ellipse)
{
    WriteAttr(element, "type", "Ellipse");
    WritePointChild(element, "Center", ellipse.GetPoint(0));
    TMLAttrSinkDOM sink(element);
    WriteZNMLEllipseAttrs(sink, ellipse);
}

std::unique_ptr<TCADEllipse> ReadZNMLEllipse(pugi::xml_node element, TCADCanvas* canvas)
{
    return ReadZNMLEllipseAttrs(TMLAttrDOM(element), canvas, ReadPointChild(element, "Center"));
}

void WriteZNMLXLine(pugi::xml_node element, const TCADXLine& xline)
{
    WriteTwoPointElement(element, "XLine", xline, "PassPoint", "DirPoint");
    if (xline.IsRay)
        WriteBoolAttr(element, "ray", true);
}

std::unique_ptr<TCADXLine> ReadZNMLXLine(pugi::xml_node element, TCADCanvas* canvas)
{
    TPoint3D dirPoint = ReadPointChild(element, "DirPoint");
    if (dirPoint.x == 0.0 && dirPoint.y == 0.0 && dirPoint.z == 0.0)
        dirPoint = {1.0, 0.0, 0.0};
    auto xline = std::make_unique<TCADXLine>(canvas, ReadPointChild(element, "PassPoint"), dirPoint);
    xline->IsRay = ReadBoolAttr(element, "ray", false);
    return xline;
}

void WriteZNMLArrow(pugi::xml_node element, const TCADArrow& arrow)
{
    WriteTwoPointElement(element, "Arrow", arrow, "Start", "End");
    WriteBoolAttr(element, "arrowStart", arrow.HeadAtStart);
    WriteBoolAttr(element, "arrowEnd", arrow.HeadAtEnd);
    WriteFloatAttr(element, "arrowSize", arrow.HeadSize);
    WriteAttr(element, "arrowStyle", ZNMLNameOf(ZNMLArrowStyleNames, arrow.Style));
}

std::unique_ptr<TCADArrow> ReadZNMLArrow(pugi::xml_node element, TCADCanvas* canvas)
{
    auto arrow = ReadTwoPointElement<TCADArrow>(element, canvas, "Start", "End");
    arrow->HeadAtStart = ReadBoolAttr(element, "arrowStart", false);
    arrow->HeadAtEnd = ReadBoolAttr(element, "arrowEnd", true);
    arrow->HeadSize = ReadFloatAttr(element, "arrowSize", 5.0);
    arrow->Style = static_cast<TArrowStyle>(ZNMLValueOf(ZNMLArrowStyleNames, ReadAttr(element, "arrowStyle", "Open")));
    return arrow;
}

void WriteZNMLRectangle(pugi::xml_node element, const TCADRectangle& rectangle)
{
    WriteTwoPointElement(element, "Rectangle", rectangle, "P1", "P2");
}

std::unique_ptr<TCADRectangle> ReadZNMLRectangle(pugi::xml_node element, TCADCanvas* canvas)
{
    return ReadTwoPointElement<TCADRectangle>(element, canvas, "P1", "P2");
}

void WriteZNMLPoint(pugi::xml_node element, const TCADPoint& point)
{
    WriteAttr(element, "type", "Point");
    WritePointChild(element, "Pt", point.GetPoint(0));
    WriteAttr(element, "pointStyle", ZNMLNameOf(ZNMLPointStyleNames, point.PointStyle));
    WriteFloatAttr(element, "pointSize", point.PointSize);
}

std::unique_ptr<TCADPoint> ReadZNMLPoint(pugi::xml_node element, TCADCanvas* canvas)
{
    auto point = std::make_unique<TCADPoint>(canvas, ReadPointChild(element, "Pt"));
    point->SetPointStyle(static_cast<TPointStyle>(ZNMLValueOf(ZNMLPointStyleNames, ReadAttr(element, "pointStyle", "Dot"))),
                         ReadFloatAttr(element, "pointSize", 0.0));
    return point;
}

void WriteZNMLShapeAttrs(TMLAttrSink& sink, const TCADShape& shape)
{
    sink.Real("size", shape.Size);
    sink.Real("rotation", shape.Rotation);
    sink.Real("widthFactor", shape.WidthFactor);
    sink.Real("oblique", shape.Oblique);
    sink.Text("shapeIndex", std::to_string(shape.ShapeNumber));
    sink.Text("shapeName", shape.ShapeName);
    sink.Text("shapeFile", shape.ShapeFile);
}

void ReadZNMLShapeAttrs(const TMLAttrSource& source, TCADShape& shape)
{
    shape.Size = ReadSourceFloat(source, "size", 1.0);
    shape.Rotation = ReadSourceFloat(source, "rotation", 0.0);
    shape.WidthFactor = ReadSourceFloat(source, "widthFactor", 1.0);
    shape.Oblique = ReadSourceFloat(source, "oblique", 0.0);
    shape.ShapeNumber = ReadSourceInt(source, "shapeIndex", 0);
    shape.ShapeName = source.GetAttr("shapeName", "");
    shape.ShapeFile = source.GetAttr("shapeFile", "");
    shape.RecalcBounds();
}

void WriteZNMLShape(pugi::xml_node element, const TCADShape& shape)
{
    WriteAttr(element, "type", "Shape");
    WritePointChild(element, "Pt", shape.GetInsertPoint());
    TMLAttrSinkDOM sink(element);
    WriteZNMLShapeAttrs(sink, shape);
}

std::unique_ptr<TCADShape> ReadZNMLShape(pugi::xml_node element, TCADCanvas* canvas)
{
    auto shape = std::make_unique<TCADShape>(canvas, ReadPointChild(element, "Pt"));
    ReadZNMLShapeAttrs(TMLAttrDOM(element), *shape);
    return shape;
}

} // namespace ordax
