#pragma once

// Turning loose line work into polylines: a line, an arc or a circle
// replaced by the same shape as a 2D polyline, and lines, arcs and polylines
// whose ends touch a polyline's ends appended to it. Neither opens an undo
// group nor prints: the caller's open group records what they add and remove.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <typeinfo>

namespace ordax {

class TCADCanvas;
class TCADPolyline;

// End points touch when their 3D distance is below this, in drawing units.
inline constexpr double JoinTolerance = 0.01;

bool EndsTouch(const TPoint3D& a, const TPoint3D& b);

// Of exactly this class: a kind derived from a polyline, a line or an arc
// carries more than its vertices, which joining would lose.
template <class T>
bool IsExactly(const TDrawObject* object)
{
    return object != nullptr && typeid(*object) == typeid(T);
}

// The polyline that took the line's, arc's or circle's place (with its
// common properties), or null and nothing changed for any other kind.
TCADPolyline* ConvertToPolyline(TCADCanvas& canvas, TDrawObject* source);

// One visit of the candidates in order: each that touches an end of the
// target and suits its kind is appended at the target's end (the target is
// reversed first for its start). Joined candidates leave the list and the
// drawing. The number joined; 0 for a target that is no polyline.
int32_t JoinToPolylinePass(TCADCanvas& canvas, TDrawObject* target, TDrawObjectRefList& candidates);
// Passes until one joins nothing, since a lengthened target may reach
// candidates it missed before: the total joined.
int32_t JoinObjectsToPolyline(TCADCanvas& canvas, TDrawObject* target, TDrawObjectRefList& candidates);

} // namespace ordax
