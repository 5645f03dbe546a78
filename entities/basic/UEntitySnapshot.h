#pragma once

// Loading an entity's undo snapshot as a whole or not at all. The base part
// of a snapshot is stored as soon as it is read, so an entity whose own part
// turns out to be cut short or wrong would be left half loaded; these
// routines put the base part back in that case.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

namespace ordax {

class TDrawObject;

// The base part of the snapshot, then the entity's own part through readOwn,
// which must read every own field before it stores any. When either part
// fails the exception passes on and the entity is as it was.
void LoadEntityState(TDrawObject& entity, std::istream& stream, const std::function<void(std::istream&)>& readOwn);

// A count read from a snapshot; a negative one raises EReadError naming what
// it counts ("knot", "weight").
int32_t ReadStreamCount(std::istream& stream, const char* what);

// A number read from a snapshot that must lie in [low, high]; one outside
// raises EReadError naming what it is ("spline step count").
int32_t ReadStreamInt32InRange(std::istream& stream, const char* what, int32_t low, int32_t high);

// A list of doubles as its count, then the values.
void WriteStreamDoubles(std::ostream& stream, const std::vector<double>& values);
// The list grows with the values as they arrive, so that a corrupt count
// cannot ask for more memory than the stream holds.
std::vector<double> ReadStreamDoubles(std::istream& stream, const char* what);

} // namespace ordax
