#include "znml/elements/UZNMLPolylines.h"

#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "znml/elements/UZNMLValues.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace ordax {

namespace {

constexpr double SmallestElevation = 1e-12;
constexpr char ItemEnd = ';';
constexpr char IndexEnd = ':';
constexpr char PairSeparator = ',';

using TIndexedItemReader = std::function<void(int32_t index, std::string_view value)>;

// Items "index:value;": each item whose index is an integer is handed on;
// the reader checks the value and the index range.
void ForEachIndexedItem(std::string_view text, const TIndexedItemReader& read)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(ItemEnd, start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view item = text.substr(start, end - start);
        const size_t colon = item.find(IndexEnd);
        int32_t index = 0;
        if (colon != std::string_view::npos && colon > 0 && TryParseZNMLInt(item.substr(0, colon), index))
            read(index, item.substr(colon + 1));
        start = end + 1;
    }
}

std::string JoinReals(const std::vector<double>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ItemEnd;
        text += FormatZNMLFloat(values[i]);
    }
    return text;
}

// The list grows only by the items the text holds; one bad item drops the
// whole list, so a damaged list never passes for a shorter valid one.
bool SplitReals(std::string_view text, std::vector<double>& values)
{
    values.clear();
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(ItemEnd, start);
        if (end == std::string_view::npos)
            end = text.size();
        double value = 0.0;
        if (!TryParseZNMLFloat(text.substr(start, end - start), value)) {
            values.clear();
            return false;
        }
        values.push_back(value);
        start = end + 1;
    }
    return true;
}

bool InVertexRange(const TCADPolyline& polyline, int32_t index)
{
    return index >= 0 && index < polyline.PointCount();
}

std::string PolylineWidthsToText(const TCADPolyline& polyline)
{
    std::string text;
    for (int32_t i = 0; i < polyline.PointCount(); ++i) {
        const double start = polyline.GetStartWidth(i);
        const double end = polyline.GetEndWidth(i);
        if (start == 0.0 && end == 0.0)
            continue;
        text += std::to_string(i) + IndexEnd + FormatZNMLFloat(start) + PairSeparator + FormatZNMLFloat(end) + ItemEnd;
    }
    return text;
}

void TextToPolylineWidths(TCADPolyline& polyline, std::string_view text)
{
    ForEachIndexedItem(text, [&](int32_t index, std::string_view value) {
        const size_t comma = value.find(PairSeparator);
        double start = 0.0;
        double end = 0.0;
        if (!InVertexRange(polyline, index) || comma == std::string_view::npos ||
            !TryParseZNMLFloat(value.substr(0, comma), start) || !TryParseZNMLFloat(value.substr(comma + 1), end))
            return;
        polyline.SetVertexWidths(index, start, end);
    });
}

void WriteSplineFitFlags(pugi::xml_node element, bool closed, bool splineFlag, int32_t splineSteps, int32_t splineType)
{
    WriteBoolAttr(element, "closed", closed);
    WriteBoolAttr(element, "splineFlag", splineFlag);
    WriteIntAttr(element, "splineSteps", splineSteps);
    if (splineFlag)
        WriteIntAttr(element, "splineType", splineType);
}

template <typename TPolylineKind>
void ReadSplineFitFlags(pugi::xml_node element, TPolylineKind& polyline)
{
    polyline.Closed = ReadBoolAttr(element, "closed", false);
    polyline.SplineFlag = ReadBoolAttr(element, "splineFlag", false);
    polyline.SplineSteps = ReadIntAttr(element, "splineSteps", 20);
    polyline.SplineType = ReadIntAttr(element, "splineType", 6);
}

} // namespace

std::string PolylineTangentsToText(const TCADPolyline& polyline)
{
    std::string text;
    for (int32_t i = 0; i < polyline.PointCount(); ++i)
        if (polyline.HasTangent(i))
            text += std::to_string(i) + IndexEnd + FormatZNMLFloat(polyline.GetTangent(i)) + ItemEnd;
    return text;
}

void TextToPolylineTangents(TCADPolyline& polyline, std::string_view text)
{
    ForEachIndexedItem(text, [&](int32_t index, std::string_view value) {
        double angle = 0.0;
        if (InVertexRange(polyline, index) && TryParseZNMLFloat(value, angle))
            polyline.SetVertexTangent(index, angle);
    });
}

void WritePolylineTangents(pugi::xml_node element, const TCADPolyline& polyline)
{
    const std::string text = PolylineTangentsToText(polyline);
    if (!text.empty())
        WriteAttr(element, "tangents", text);
}

void ReadPolylineTangents(pugi::xml_node element, TCADPolyline& polyline)
{
    TextToPolylineTangents(polyline, ReadAttr(element, "tangents", ""));
}

void WriteZNMLPolyline(pugi::xml_node element, const TCADPolyline& polyline)
{
    WriteAttr(element, "type", "Polyline");
    WriteSplineFitFlags(element, polyline.Closed, polyline.SplineFlag, polyline.SplineSteps, polyline.SplineType);
    WriteBoolAttr(element, "showPoints", polyline.ShowPoints);
    if (std::fabs(polyline.Elevation) > SmallestElevation)
        WriteFloatAttr(element, "elevation", polyline.Elevation);
    if (polyline.CurveFit)
        WriteBoolAttr(element, "curveFit", true);
    if (polyline.Heavy)
        WriteBoolAttr(element, "heavy", true);
    if (!IsWorldNormal(polyline.Normal)) {
        WriteFloatAttr(element, "normalX", polyline.Normal.x);
        WriteFloatAttr(element, "normalY", polyline.Normal.y);
        WriteFloatAttr(element, "normalZ", polyline.Normal.z);
    }
    WritePolylineTangents(element, polyline);
    if (polyline.HasWidths())
        WriteAttr(element, "widths", PolylineWidthsToText(polyline));
    WriteZNMLPoints(element, polyline, true);
}

std::unique_ptr<TCADPolyline> ReadZNMLPolyline(pugi::xml_node element, TCADCanvas* canvas)
{
    auto polyline = std::make_unique<TCADPolyline>(canvas);
    ReadSplineFitFlags(element, *polyline);
    polyline->ShowPoints = ReadBoolAttr(element, "showPoints", false);
    ReadZNMLPoints(element, *polyline, true);
    // The setter skips a value equal to the one held, but the vertices read
    // must come to the elevation even when it is the new polyline's 0.
    polyline->Elevation = std::numeric_limits<double>::quiet_NaN();
    polyline->SetElevation(ReadFloatAttr(element, "elevation", 0.0));
    ReadPolylineTangents(element, *polyline);
    TextToPolylineWidths(*polyline, ReadAttr(element, "widths", ""));
    polyline->CurveFit = ReadBoolAttr(element, "curveFit", false);
    polyline->Heavy = ReadBoolAttr(element, "heavy", false);
    if (HasAttr(element, "normalZ"))
        polyline->SetNormal({ReadFloatAttr(element, "normalX", 0.0), ReadFloatAttr(element, "normalY", 0.0),
                             ReadFloatAttr(element, "normalZ", 1.0)});
    polyline->RecalcBounds();
    return polyline;
}

void WriteZNMLSpline(pugi::xml_node element, const TCADSpline& spline)
{
    WriteAttr(element, "type", "Spline");
    WriteBoolAttr(element, "closed", spline.Closed);
    WriteFloatAttr(element, "tension", spline.Tension);
    WriteIntAttr(element, "steps", spline.Steps);
    WriteBoolAttr(element, "showPoints", spline.ShowPoints);
    if (spline.HasControlData) {
        WriteIntAttr(element, "degree", spline.Degree);
        WriteAttr(element, "knots", JoinReals(spline.Knots));
        if (!spline.Weights.empty())
            WriteAttr(element, "weights", JoinReals(spline.Weights));
    }
    WriteZNMLPoints(element, spline, false);
}

std::unique_ptr<TCADSpline> ReadZNMLSpline(pugi::xml_node element, TCADCanvas* canvas)
{
    auto spline = std::make_unique<TCADSpline>(canvas);
    spline->SetClosed(ReadBoolAttr(element, "closed", false));
    spline->SetTension(ReadFloatAttr(element, "tension", 0.5));
    spline->SetSteps(ReadIntAttr(element, "steps", 20));
    spline->ShowPoints = ReadBoolAttr(element, "showPoints", false);
    ReadZNMLPoints(element, *spline, false);
    std::vector<double> knots;
    std::vector<double> weights;
    if (HasAttr(element, "degree") && SplitReals(ReadAttr(element, "knots", ""), knots) && !knots.empty() &&
        SplitReals(ReadAttr(element, "weights", ""), weights))
        spline->SetControlData(ReadIntAttr(element, "degree", 3), knots, weights);
    spline->RecalcBounds();
    return spline;
}

void WriteZNML3DPolyline(pugi::xml_node element, const TCAD3DPolyline& polyline)
{
    WriteAttr(element, "type", "3DPolyline");
    WriteSplineFitFlags(element, polyline.Closed, polyline.SplineFlag, polyline.SplineSteps, polyline.SplineType);
    WriteZNMLPoints(element, polyline, false);
}

std::unique_ptr<TCAD3DPolyline> ReadZNML3DPolyline(pugi::xml_node element, TCADCanvas* canvas)
{
    auto polyline = std::make_unique<TCAD3DPolyline>(canvas);
    ReadSplineFitFlags(element, *polyline);
    ReadZNMLPoints(element, *polyline, false);
    polyline->RecalcBounds();
    return polyline;
}

} // namespace ordax
