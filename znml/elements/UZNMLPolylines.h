#pragma once

// Elements of the vertex-list entities: the 2D polyline (bulges, curve-fit
// tangents, widths, elevation and plane normal), the spline (with its degree,
// knots and weights when it is in control-point form) and the 3D polyline.
// Widths, degree, knots and weights are optional attributes: elements without
// them read as plain polylines and fit-point splines.

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ordax {

class TCAD3DPolyline;
class TCADCanvas;
class TCADPolyline;
class TCADSpline;
class TMLAttrSink;
class TMLAttrSource;

void WriteZNMLPolyline(pugi::xml_node element, const TCADPolyline& polyline);
void WriteZNMLSpline(pugi::xml_node element, const TCADSpline& spline);
void WriteZNML3DPolyline(pugi::xml_node element, const TCAD3DPolyline& polyline);

std::unique_ptr<TCADPolyline> ReadZNMLPolyline(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADSpline> ReadZNMLSpline(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCAD3DPolyline> ReadZNML3DPolyline(pugi::xml_node element, TCADCanvas* canvas);

// "index:angle;" for every vertex with a tangent ("0:1.5707963267949;3:0.25;").
std::string PolylineTangentsToText(const TCADPolyline& polyline);
// Sets the tangents the text names; malformed items are skipped. Result: how
// many items name a vertex the polyline does not have (left out).
int32_t TextToPolylineTangents(TCADPolyline& polyline, std::string_view text);
// "index:start,end;" for every vertex with a width.
std::string PolylineWidthsToText(const TCADPolyline& polyline);
// As TextToPolylineTangents, for the widths.
int32_t TextToPolylineWidths(TCADPolyline& polyline, std::string_view text);

// The kinds' own attributes, shared by the DOM and the streamed element.
// The readers run after the vertices are in place (elevation, tangents and
// widths refer to them) and report entries naming missing vertices.
void WritePolylineAttrs(TMLAttrSink& sink, const TCADPolyline& polyline);
void ReadPolylineAttrs(const TMLAttrSource& source, TCADPolyline& polyline);
void WriteSplineAttrs(TMLAttrSink& sink, const TCADSpline& spline);
void ReadSplineAttrs(const TMLAttrSource& source, TCADSpline& spline);
void Write3DPolylineAttrs(TMLAttrSink& sink, const TCAD3DPolyline& polyline);
void Read3DPolylineAttrs(const TMLAttrSource& source, TCAD3DPolyline& polyline);

} // namespace ordax
