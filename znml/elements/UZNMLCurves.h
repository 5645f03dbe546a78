#pragma once

// Elements of the simple drafting entities: line, arc, circle, ellipse,
// construction line, arrow, rectangle, point and shape. Each writer sets
// "type" and the kind's own attributes and children on an existing `Entity`
// element; each reader builds a new entity (not yet in a drawing) that the
// caller completes with ReadZNMLEntityBase.

#include <pugixml.hpp>

#include <memory>

namespace ordax {

class TCADArc;
class TCADArrow;
class TCADCanvas;
class TCADCircle;
class TCADEllipse;
class TCADLine;
class TCADPoint;
class TCADRectangle;
class TCADShape;
class TCADXLine;
class TMLAttrSink;
class TMLAttrSource;
struct TPoint3D;

void WriteZNMLLine(pugi::xml_node element, const TCADLine& line);
void WriteZNMLArc(pugi::xml_node element, const TCADArc& arc);
void WriteZNMLCircle(pugi::xml_node element, const TCADCircle& circle);
void WriteZNMLEllipse(pugi::xml_node element, const TCADEllipse& ellipse);
// A ray carries ray="true"; elements without it read as lines.
void WriteZNMLXLine(pugi::xml_node element, const TCADXLine& xline);
void WriteZNMLArrow(pugi::xml_node element, const TCADArrow& arrow);
void WriteZNMLRectangle(pugi::xml_node element, const TCADRectangle& rectangle);
void WriteZNMLPoint(pugi::xml_node element, const TCADPoint& point);
void WriteZNMLShape(pugi::xml_node element, const TCADShape& shape);

std::unique_ptr<TCADLine> ReadZNMLLine(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADArc> ReadZNMLArc(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADCircle> ReadZNMLCircle(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADEllipse> ReadZNMLEllipse(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADXLine> ReadZNMLXLine(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADArrow> ReadZNMLArrow(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADRectangle> ReadZNMLRectangle(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADPoint> ReadZNMLPoint(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADShape> ReadZNMLShape(pugi::xml_node element, TCADCanvas* canvas);

// The attributes of shapes and ellipses, which the DOM and the streamed
// element share.
void WriteZNMLShapeAttrs(TMLAttrSink& sink, const TCADShape& shape);
void ReadZNMLShapeAttrs(const TMLAttrSource& source, TCADShape& shape);
void WriteZNMLEllipseAttrs(TMLAttrSink& sink, const TCADEllipse& ellipse);
std::unique_ptr<TCADEllipse> ReadZNMLEllipseAttrs(const TMLAttrSource& source, TCADCanvas* canvas,
                                                  const TPoint3D& center);

} // namespace ordax
