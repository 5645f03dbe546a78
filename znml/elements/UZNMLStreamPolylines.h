#pragma once

// The streamed elements of the vertex-list entities (polyline, spline, 3D
// polyline) and the `Points` child list many streamed elements share. They
// carry the same attributes as the DOM elements, widths, degree, knots and
// weights included, so no form loses what the other keeps.

#include "znml/elements/UZNMLStreamValues.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCAD3DPolyline;
class TCADCanvas;
class TCADPolyline;
class TCADSpline;
class TDrawObject;

// "<Points>", one "<P x y z [b]/>" line per vertex, "</Points>"; both list
// lines are written also for an object without vertices.
void StreamWritePointList(std::ostream& out, const TDrawObject& object, bool withBulges);

void StreamWritePolyline(std::ostream& out, TCADPolyline& polyline);
void StreamWriteSpline(std::ostream& out, TCADSpline& spline);
void StreamWrite3DPolyline(std::ostream& out, TCAD3DPolyline& polyline);

// From the head line's cache and the element's lines (head line first); the
// new entity is not yet in the drawing and has no common attributes.
std::unique_ptr<TCADPolyline> StreamReadPolyline(const TAttrCache& head, const std::vector<std::string>& lines,
                                                 TCADCanvas* canvas);
std::unique_ptr<TCADSpline> StreamReadSpline(const TAttrCache& head, const std::vector<std::string>& lines,
                                             TCADCanvas* canvas);
std::unique_ptr<TCAD3DPolyline> StreamRead3DPolyline(const TAttrCache& head, const std::vector<std::string>& lines,
                                                     TCADCanvas* canvas);

} // namespace ordax
