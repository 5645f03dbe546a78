#pragma once

// The editing commands' registration and the toolkit they share: system
// variable access, the texts of prompt defaults, typed displacements,
// transformed copies with their undo records, and unique names for copied
// civil objects.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADCommandRegistry;
class TCommandContext;
class TCompositeCommand;
class TDrawObject;

// Enters the editing commands built so far into the registry, in their order.
void RegisterEditCommands(TCADCommandRegistry& registry);

// System variables by name; the default when the context has no table or
// the table no such variable. Setting without a table does nothing.
double GetSysVarReal(const TCommandContext& context, std::string_view name, double fallback);
bool GetSysVarBool(const TCommandContext& context, std::string_view name, bool fallback);
void SetSysVarValue(const TCommandContext& context, std::string_view name, double value);

std::string YesNoText(bool flag);
// At most eight decimals, trailing zeros dropped.
std::string FormatPlainNumber(double value);
// An angle (radians) as a prompt default, in the drawing's angle units and
// precision. With `normalise` whole turns go; unless `absolute`, a
// normalised angle reads clockwise when the drawing measures clockwise.
std::string FormatPromptAngle(const TCADCanvas& canvas, double radians, bool normalise, bool absolute);
// "x, y, z" in the drawing's length units.
std::string FormatPromptPoint(const TCADCanvas& canvas, const TPoint3D& p);
// A length with the drawing's number of decimals.
std::string FormatPromptLinear(const TCADCanvas& canvas, double value);

// "x,y" or "x,y,z", with one leading "@" allowed; false (and the origin)
// for anything else.
bool ParseDisplacementText(std::string_view text, TPoint3D& p);
// "O", "MO", "MOD" or "MODE" in any case: COPY's mOde rather than Multiple.
bool IsModeKeyword(std::string_view text);

// A copied alignment or surface whose name another of its kind has takes the
// first free "name (n)"; other objects keep their names.
void MakeCivilNameUnique(TCADCanvas& canvas, TDrawObject& object);

// Puts a copy that is not yet in the drawing in its place. A copy is a new
// object: it keeps its source's lock against editing, but only once placed.
void PlaceCopy(TDrawObject& copy, const std::function<void(TDrawObject&)>& place);

// Adds the object to the drawing and moves the add record that adding it
// pushed, and only that one, into `composite`. Inside an open undo group the
// group keeps the record and the composite gets none.
TDrawObject* AddObjectInto(TCADCanvas& canvas, TCompositeCommand& composite, std::unique_ptr<TDrawObject> object);

enum TCopyTransform : int32_t { ctMove, ctRotate, ctScale };

// Copies each object, moved by `vectorOrCentre` (ctMove), rotated about it
// by `value` radians (ctRotate) or scaled about it by `value` (ctScale), adds
// the copies to the drawing and moves their add records into `composite`.
// Objects that give no copy are skipped. The number of copies made.
int32_t AddTransformedCopies(TCADCanvas& canvas, TCompositeCommand& composite,
                             const std::vector<TDrawObject*>& objects, TCopyTransform kind,
                             const TPoint3D& vectorOrCentre, double value);
// With copies made, records the composite as one undo step, marks the drawing
// modified and repaints: the push serial of the step. Without copies, or with
// their records held by an open undo group, drops it: 0.
int64_t RecordOrDiscard(TCADCanvas& canvas, std::unique_ptr<TCompositeCommand> composite, int32_t count);
// Erases the object as the user would (locked objects stay): true when an
// erase record was made.
bool EraseOneObject(TCADCanvas& canvas, TDrawObject* object);

} // namespace ordax
