// Typed points read in the input frame. Polar angles follow the drawing's
// angle units, base and direction; quadrant bearings are absolute and take
// neither.

#include "core/model/UCoordinateInput.h"

#include "core/model/UUnitFormat.h"

#include <cmath>
#include <numbers>
#include <string>

namespace ordax {

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;

bool IsBearingText(std::string_view text, int32_t aunits)
{
    return aunits == aumSurveyor && !text.empty() &&
           (text.front() == 'N' || text.front() == 'n' || text.front() == 'S' || text.front() == 's');
}

// The polar form "dist<angle" as a vector in the frame's XY plane.
bool ReadPolar(std::string_view text, size_t at, const TCoordInputContext& frame, TPoint3D& v)
{
    double distance = 0.0;
    if (!TryReadNumber(TrimBlanks(text.substr(0, at)), distance))
        return false;
    const std::string_view angleText = TrimBlanks(text.substr(at + 1));
    double angle = 0.0;
    if (IsBearingText(angleText, frame.AUnits)) {
        if (!TryParseAngle(angleText, frame.AUnits, 0, angle))
            return false;
    } else {
        if (!TryParseAngle(angleText, frame.AUnits, frame.AngDir, angle))
            return false;
        angle += frame.AngBase * RadiansPerDegree;
    }
    v = TPoint3D{distance * std::cos(angle), distance * std::sin(angle), 0.0};
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// "x,y" or "x,y,z"; hasZ tells which.
bool ReadCartesian(std::string_view text, TPoint3D& v, bool& hasZ)
{
    double values[3] = {0.0, 0.0, 0.0};
    int32_t count = 0;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (count == 3 || !TryReadNumber(TrimBlanks(part), values[count]))
            return false;
        ++count;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (count < 2)
        return false;
    v = TPoint3D{values[0], values[1], values[2]};
    hasZ = count == 3;
    return true;
}

bool ReadSurveyNumber(std::string_view text, const TSurveyPointLookup& surveyPoint, TPoint3D& p)
{
    double number = 0.0;
    if (!surveyPoint || !TryReadNumber(text, number) || number != std::trunc(number) || number < 0.0 ||
        number > 2147483647.0)
        return false;
    return surveyPoint(static_cast<int32_t>(number), p);
}

} // namespace

bool ParseCoordinate(std::string_view text, const TPoint3D& lastPoint, bool hasLastPoint,
                     const TCoordInputContext& frame, const TSurveyPointLookup& surveyPoint, TPoint3D& p)
{
    std::string_view rest = TrimBlanks(text);
    bool relative = false;
    if (!rest.empty() && rest.front() == '#') {
        rest = TrimBlanks(rest.substr(1));
        if (rest.find_first_of(",<") == std::string_view::npos)
            return ReadSurveyNumber(rest, surveyPoint, p);
    } else if (!rest.empty() && rest.front() == '@') {
        if (!hasLastPoint)
            return false;
        relative = true;
        rest = TrimBlanks(rest.substr(1));
    }
    TUcsFrame axes = frame.Ucs;
    if (!rest.empty() && rest.front() == '*') {
        InitWorldUcsFrame(axes);
        rest = TrimBlanks(rest.substr(1));
    }
    if (rest.empty())
        return false;

    TPoint3D v;
    bool hasZ = false;
    const size_t polarAt = rest.find('<');
    if (polarAt != std::string_view::npos) {
        if (!ReadPolar(rest, polarAt, frame, v))
            return false;
    } else if (!ReadCartesian(rest, v, hasZ)) {
        return false;
    }

    if (relative) {
        const TPoint3D d = UcsDirToWcs(axes, v);
        p = TPoint3D{lastPoint.x + d.x, lastPoint.y + d.y, lastPoint.z + d.z};
    } else {
        if (!hasZ)
            v.z = hasLastPoint ? WcsToUcs(axes, lastPoint).z : 0.0;
        p = UcsToWcs(axes, v);
    }
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace ordax
