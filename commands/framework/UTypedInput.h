#pragma once

// Typed numbers and angles, and the words that change how the next point is
// taken: object-snap overrides, tracking, "from", mid-between-two-points and
// point filters.

#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;

// The words of a typed line: blanks and tabs separate them; a word in double
// quotes may hold blanks (the quotes are dropped, a missing closing quote
// takes the rest of the line); a double quote also ends an unquoted word.
std::vector<std::string> SplitQuotedArgs(std::string_view line);

// "." and "," both serve as the decimal separator; no grouping.
bool TryParseNumber(std::string_view text, double& value);
// An angle typed in the drawing's angle units, as a world direction in
// radians.
bool ParseAngleInput(const TCADCanvas& canvas, std::string_view text, double& angle);
// An amount of turning typed in the drawing's angle units, in radians
// counter-clockwise: no direction, so neither ANGBASE nor the UCS shifts it;
// only its sign follows ANGDIR.
bool ParseTurnInput(const TCADCanvas& canvas, std::string_view text, double& angle);
// ANGDIR, ANGBASE (not for bearings, which are absolute) and the UCS
// rotation applied to a user angle, and taken off again.
double UserAngleToWorld(const TCADCanvas& canvas, double angle);
double WorldAngleToUser(const TCADCanvas& canvas, double angle);

enum TSnapWordKind : int32_t { swkSnap, swkNone, swkModifier };

struct TSnapWord {
    std::string_view Word;
    int32_t MinLength;
    TOsnapType SnapKind;
    TSnapWordKind Kind;
    int32_t Modifier; // 1 tracking, 2 from, 3 mid between two points, 4..9 filters
    std::string_view Message;
};

// Searched in order: the first row whose word the typed word starts, with at
// least its minimum length, wins.
extern const std::array<TSnapWord, 26> SnapWords;

// The row the word selects (upper case, one leading "_" removed); null for
// none.
const TSnapWord* FindSnapWord(std::string_view word);

} // namespace ordax
