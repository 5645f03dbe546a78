#pragma once

// How the inspector tells properties apart by type and name, and the texts
// of colours and sets, shared by row building and the row editors.

#include "core/render/UGraphics.h"

#include <QMetaProperty>

#include <string>

class QObject;

namespace ordax {

// Named "Color", "CurrentColor", "HatchColor" and the other colour
// properties; colours are published as 32-bit integers.
bool IsColorProperty(const QMetaProperty& property);
bool IsLayerProperty(const std::string& name);
// A text property whose name ends in "Linetype", letter case ignored.
bool IsLinetypeProperty(const QMetaProperty& property);
bool IsLineweightProperty(const QMetaProperty& property);
// A name of at least 7 characters ending in "Action".
bool IsActionProperty(const std::string& name);

// "ByLayer", "ByBlock", a colour name, else "r,g,b".
std::string ColorToText(TColor color);
// The members in the set, without prefixes, joined with ", "; "(none)" for none.
std::string SetToText(const QObject& object, const QMetaProperty& property);

} // namespace ordax
