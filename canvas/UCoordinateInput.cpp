#include "canvas/UCoordinateInput.h"

#include "canvas/UCADCanvas.h"
#include "civil/USurveyDatabase.h"
#include "core/model/UUnitFormat.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace ordax {

namespace {

TPoint3D Along(const TUcsFrame& frame, double dx, double dy, double dz)
{
    return TPoint3D{frame.XAxis.x * dx + frame.YAxis.x * dy + frame.ZAxis.x * dz,
                    frame.XAxis.y * dx + frame.YAxis.y * dy + frame.ZAxis.y * dz,
                    frame.XAxis.z * dx + frame.YAxis.z * dy + frame.ZAxis.z * dz};
}

bool SurveyPointPosition(std::string_view number, const TCADCanvas* canvas, TPoint3D& p)
{
    number = TrimBlanks(number);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || canvas == nullptr ||
        canvas->SurveyDatabase == nullptr)
        return false;
    const TCivilPoint* point = canvas->SurveyDatabase->FindPoint(value);
    if (point == nullptr)
        return false;
    p = TPoint3D{point->Easting, point->Northing, point->Elevation};
    return true;
}

// The polar angle in the frame's plane: plain degrees when AUNITS is 0,
// measured from ANGBASE in the ANGDIR sense except for bearings.
bool ReadPolarAngle(std::string_view text, const TCoordInputContext& frame, double& angle)
{
    if (!TryParseAngle(text, frame.AUnits, 0, angle))
        return false;
    if (frame.AUnits == aumSurveyor)
        return true;
    if (frame.AngDir == 1)
        angle = -angle;
    angle += frame.AngBase * std::numbers::pi / 180.0;
    return true;
}

// The local offset that the text after the prefixes denotes.
bool ReadLocal(std::string_view text, const TCoordInputContext& frame, TPoint3D& local, bool& is3D)
{
    const size_t less = text.find('<');
    if (less != std::string_view::npos) {
        double distance = 0.0, angle = 0.0;
        if (!TryReadNumber(TrimBlanks(text.substr(0, less)), distance) ||
            !ReadPolarAngle(text.substr(less + 1), frame, angle))
            return false;
        local = TPoint3D{distance * std::cos(angle), distance * std::sin(angle), 0.0};
        is3D = false;
        return true;
    }
    std::vector<double> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        double value = 0.0;
        if (values.size() == 3 || !TryReadNumber(TrimBlanks(text.substr(start, comma - start)), value))
            return false;
        values.push_back(value);
        start = comma + 1;
    }
    if (values.size() < 2)
        return false;
    is3D = values.size() == 3;
    local = TPoint3D{values[0], values[1], is3D ? values[2] : 0.0};
    return true;
}

} // namespace

bool ParseCoordinate(std::string_view text, const TPoint3D& lastPoint, bool hasLastPoint, const TCADCanvas* canvas,
                     const TCoordInputContext& frame, TPoint3D& p)
{
    text = TrimBlanks(text);
    bool relative = false;
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.find(',') == std::string_view::npos && text.find('<') == std::string_view::npos)
            return SurveyPointPosition(text, canvas, p);
    } else if (!text.empty() && text.front() == '@') {
        if (!hasLastPoint)
            return false;
        relative = true;
        text.remove_prefix(1);
    }
    TUcsFrame axes = frame.Ucs;
    if (!text.empty() && text.front() == '*') {
        axes = TUcsFrame{};
        text.remove_prefix(1);
    }
    TPoint3D local;
    bool is3D = false;
    if (!ReadLocal(TrimBlanks(text), frame, local, is3D))
        return false;
    if (relative) {
        const TPoint3D offset = Along(axes, local.x, local.y, local.z);
        p = TPoint3D{lastPoint.x + offset.x, lastPoint.y + offset.y, lastPoint.z + offset.z};
    } else {
        if (!is3D && hasLastPoint)
            local.z = WcsToUcs(axes, lastPoint).z;
        p = UcsToWcs(axes, local);
    }
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace ordax
