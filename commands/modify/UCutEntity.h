#pragma once

// Cutting one object between the cutting edges around a pick (trim) and
// lengthening one object's picked end to the nearest boundary edge beyond
// it (extend), for every kind TRIM and EXTEND take. A refusal leaves the
// object as it was and says why in the job's message, or says nothing when
// simply no edge serves, which the command words itself.

#include "commands/modify/UTrimExtendPaths.h"

#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADArc;
class TCADCanvas;
class TCADEllipse;
class TCAD3DPolyline;
class TDrawObject;

// One trim or extend of one object.
struct TTEJob {
    TCADCanvas* Canvas = nullptr; // receives new pieces
    TUcsFrame Frame;
    // PROJMODE None: a crossing counts only where object and edge have the
    // same elevation in the frame.
    bool SameElevation = false;
    bool ViewFrame = false; // PROJMODE View: chooses the plane message
    TTEPrims Edges;
    std::vector<TDrawObject*> Created; // refers only
    bool Removed = false;              // the object was erased
    std::string Message;               // why it was refused; empty for no edge
};

// The pieces of every candidate edge other than the target.
void CollectEdgePrims(const std::vector<TDrawObject*>& candidates, const TDrawObject* target, const TUcsFrame& frame,
                      bool extendEdges, TTEPrims& edges);
// Cuts away the part between the cuts around the pick; with `testOnly`
// only says whether it could.
bool TrimEntity(TTEJob& job, TDrawObject* target, const TPoint3D& pick, bool testOnly);
// Lengthens the end nearer the pick to the nearest edge beyond it.
bool ExtendEntity(TTEJob& job, TDrawObject* target, const TPoint3D& pick);
// The path parameters where the edges cut the path.
TTEDoubles FindTrimParams(const TTEJob& job, const TTEPath& path);
// The cuts that enclose the pick's parameter x: Lo below it, Hi above it;
// a side without a cut goes to the path's end (open) or wraps (closed).
bool FindTrimBounds(const TTEPath& path, const TTEDoubles& params, double x, double& lo, double& hi, bool& hasLo,
                    bool& hasHi);
bool ApplyTrim(TTEJob& job, TDrawObject* target, const TTEPath& path, double lo, double hi, bool hasLo, bool hasHi);
// Where the fence segment first crosses the object, as a fraction of the
// segment; 2 when it does not.
double FenceCrossParam(const TUcsFrame& frame, const TPoint3D& f1, const TPoint3D& f2, const TDrawObject* object);
std::string NotPlanarMessage(const TTEJob& job, const TDrawObject* object, bool extend);
// Adds a new piece to the drawing with its add record and notes it.
void AddTEPiece(TTEJob& job, std::unique_ptr<TDrawObject> object);
// The arc's three points from the piece's parameters a, (a + b) / 2 and b.
void SetArcFromPrim(TCADArc& arc, const TTEPrim& prim, const TUcsFrame& frame, double a, double b);
// The ellipse's range from its path's parameters a and b, its start
// parameter and sweep being those its path was built from.
void SetEllipseRange(TCADEllipse& ellipse, double startParam, double sweep, double a, double b);
// The vertices of the part of a 3D polyline between two path parameters.
TPoint3DArray BuildPointsPiece(const TCAD3DPolyline& source, const TTEPath& path, const TUcsFrame& frame, double a,
                               double b);

} // namespace ordax
