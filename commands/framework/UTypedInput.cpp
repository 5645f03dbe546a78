#include "commands/framework/UTypedInput.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <string>

namespace ordax {

namespace {

std::string CommasToPoints(std::string_view text)
{
    std::string result(TrimBlanks(text));
    std::replace(result.begin(), result.end(), ',', '.');
    return result;
}

} // namespace

const std::array<TSnapWord, 26> SnapWords = {{
    {"ENDPOINT", 3, ostEndpoint, swkSnap, 0, "_endp of"},
    {"MIDPOINT", 3, ostMidpoint, swkSnap, 0, "_mid of"},
    {"INTERSECTION", 3, ostIntersection, swkSnap, 0, "_int of"},
    {"APPINT", 3, ostApparentInt, swkSnap, 0, "_appint of"},
    {"APPARENT", 4, ostApparentInt, swkSnap, 0, "_appint of"},
    {"EXTENSION", 3, ostExtension, swkSnap, 0, "_ext of"},
    {"CENTER", 3, ostCenter, swkSnap, 0, "_cen of"},
    {"GCENTER", 3, ostGeometricCenter, swkSnap, 0, "_gcen of"},
    {"QUADRANT", 3, ostQuadrant, swkSnap, 0, "_qua of"},
    {"TANGENT", 3, ostTangent, swkSnap, 0, "_tan to"},
    {"PERPENDICULAR", 3, ostPerpendicular, swkSnap, 0, "_per to"},
    {"PARALLEL", 3, ostParallel, swkSnap, 0, "_par to"},
    {"NODE", 3, ostNode, swkSnap, 0, "_nod of"},
    {"INSERTION", 3, ostInsertion, swkSnap, 0, "_ins of"},
    {"NEAREST", 3, ostNearest, swkSnap, 0, "_nea to"},
    {"NONE", 3, ostNone, swkNone, 0, "_non"},
    {"FROM", 4, ostNone, swkModifier, 2, ""},
    {"TT", 2, ostNone, swkModifier, 1, ""},
    {"M2P", 3, ostNone, swkModifier, 3, ""},
    {"MTP", 3, ostNone, swkModifier, 3, ""},
    {".X", 2, ostNone, swkModifier, 4, ""},
    {".Y", 2, ostNone, swkModifier, 5, ""},
    {".Z", 2, ostNone, swkModifier, 6, ""},
    {".XY", 3, ostNone, swkModifier, 7, ""},
    {".XZ", 3, ostNone, swkModifier, 8, ""},
    {".YZ", 3, ostNone, swkModifier, 9, ""},
}};

std::vector<std::string> SplitQuotedArgs(std::string_view line)
{
    std::vector<std::string> words;
    size_t i = 0;
    const auto blank = [&](size_t at) { return line[at] == ' ' || line[at] == '\t'; };
    while (i < line.size()) {
        if (blank(i)) {
            ++i;
        } else if (line[i] == '"') {
            const size_t close = std::min(line.find('"', i + 1), line.size());
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !blank(i) && line[i] != '"')
                ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

bool TryParseNumber(std::string_view text, double& value) { return TryReadNumber(CommasToPoints(text), value); }

bool ParseAngleInput(const TCADCanvas& canvas, std::string_view text, double& angle)
{
    if (!TryParseAngle(CommasToPoints(text), canvas.AUnits(), 0, angle))
        return false;
    angle = UserAngleToWorld(canvas, angle);
    return true;
}

bool ParseTurnInput(const TCADCanvas& canvas, std::string_view text, double& angle)
{
    if (!TryParseAngle(CommasToPoints(text), canvas.AUnits(), 0, angle))
        return false;
    if (canvas.AngDir() == 1)
        angle = -angle;
    return true;
}

double UserAngleToWorld(const TCADCanvas& canvas, double angle)
{
    if (canvas.AUnits() != aumSurveyor) {
        if (canvas.AngDir() == 1)
            angle = -angle;
        angle += canvas.AngBase() * RadiansPerDegree;
    }
    return angle + canvas.GetUcsRotation();
}

double WorldAngleToUser(const TCADCanvas& canvas, double angle)
{
    angle -= canvas.GetUcsRotation();
    if (canvas.AUnits() != aumSurveyor) {
        angle -= canvas.AngBase() * RadiansPerDegree;
        if (canvas.AngDir() == 1)
            angle = -angle;
    }
    return angle;
}

const TSnapWord* FindSnapWord(std::string_view word)
{
    std::string upper = UpperCaseAscii(TrimBlanks(word));
    if (!upper.empty() && upper.front() == '_')
        upper.erase(0, 1);
    if (upper.empty())
        return nullptr;
    for (const TSnapWord& row : SnapWords)
        if (int32_t(upper.size()) >= row.MinLength && row.Word.substr(0, upper.size()) == upper)
            return &row;
    return nullptr;
}

} // namespace ordax
