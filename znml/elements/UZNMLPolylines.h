#pragma once

// Elements of the vertex-list entities: the 2D polyline (bulges, curve-fit
// tangents, widths, elevation and plane normal), the spline (with its degree,
// knots and weights when it is in control-point form) and the 3D polyline.
// Widths, degree, knots and weights are optional attributes: elements without
// them read as plain polylines and fit-point splines.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace ordax {

class TCAD3DPolyline;
class TCADCanvas;
class TCADPolyline;
class TCADSpline;

void WriteZNMLPolyline(pugi::xml_node element, const TCADPolyline& polyline);
void WriteZNMLSpline(pugi::xml_node element, const TCADSpline& spline);
void WriteZNML3DPolyline(pugi::xml_node element, const TCAD3DPolyline& polyline);

std::unique_ptr<TCADPolyline> ReadZNMLPolyline(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCADSpline> ReadZNMLSpline(pugi::xml_node element, TCADCanvas* canvas);
std::unique_ptr<TCAD3DPolyline> ReadZNML3DPolyline(pugi::xml_node element, TCADCanvas* canvas);

// "index:angle;" for every vertex with a tangent ("0:1.5707963267949;3:0.25;").
std::string PolylineTangentsToText(const TCADPolyline& polyline);
// Sets the tangents the text names; malformed items and indices outside the
// vertices are skipped.
void TextToPolylineTangents(TCADPolyline& polyline, std::string_view text);
void WritePolylineTangents(pugi::xml_node element, const TCADPolyline& polyline);
void ReadPolylineTangents(pugi::xml_node element, TCADPolyline& polyline);

} // namespace ordax
