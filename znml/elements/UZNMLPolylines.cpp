#include "znml/elements/UZNMLPolylines.h"

#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/elements/UZNMLWarnings.h"

#include <fmt/format.h>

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

void WriteSplineFitFlags(TMLAttrSink& sink, bool closed, bool splineFlag, int32_t splineSteps)
{
    WriteSinkBool(sink, "closed", closed);
    WriteSinkBool(sink, "splineFlag", splineFlag);
    WriteSinkInt(sink, "splineSteps", splineSteps);
}

template <typename TPolylineKind>
void ReadSplineFitFlags(const TMLAttrSource& source, TPolylineKind& polyline)
{
    polyline.Closed = ReadSourceBool(source, "closed", false);
    polyline.SplineFlag = ReadSourceBool(source, "splineFlag", false);
    polyline.SplineSteps = ReadSourceInt(source, "splineSteps", 20);
    polyline.SplineType = ReadSourceInt(source, "splineType", 6);
}

void WriteRealList(TMLAttrSink& sink, std::string_view name, const std::vector<double>& values)
{
    sink.Text(name, JoinReals(values));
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

int32_t TextToPolylineTangents(TCADPolyline& polyline, std::string_view text)
{
    int32_t outside = 0;
    ForEachIndexedItem(text, [&](int32_t index, std::string_view value) {
        double angle = 0.0;
        if (!TryParseZNMLFloat(value, angle))
            return;
        if (InVertexRange(polyline, index))
            polyline.SetVertexTangent(index, angle);
        else
            ++outside;
    });
    return outside;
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

int32_t TextToPolylineWidths(TCADPolyline& polyline, std::string_view text)
{
    int32_t outside = 0;
    ForEachIndexedItem(text, [&](int32_t index, std::string_view value) {
        const size_t comma = value.find(PairSeparator);
        double start = 0.0;
        double end = 0.0;
        if (comma == std::string_view::npos || !TryParseZNMLFloat(value.substr(0, comma), start) ||
            !TryParseZNMLFloat(value.substr(comma + 1), end))
            return;
        if (InVertexRange(polyline, index))
            polyline.SetVertexWidths(index, start, end);
        else
            ++outside;
    });
    return outside;
}

void WritePolylineAttrs(TMLAttrSink& sink, const TCADPolyline& polyline)
{
    WriteSplineFitFlags(sink, polyline.Closed, polyline.SplineFlag, polyline.SplineSteps);
    WriteSinkBool(sink, "showPoints", polyline.ShowPoints);
    if (std::fabs(polyline.Elevation) > SmallestElevation)
        sink.Real("elevation", polyline.Elevation);
    if (polyline.SplineFlag)
        WriteSinkInt(sink, "splineType", polyline.SplineType);
    if (polyline.CurveFit)
        WriteSinkBool(sink, "curveFit", true);
    if (polyline.Heavy)
        WriteSinkBool(sink, "heavy", true);
    const std::string tangents = PolylineTangentsToText(polyline);
    if (!tangents.empty())
        sink.Text("tangents", tangents);
    if (!IsWorldNormal(polyline.Normal)) {
        sink.Real("normalX", polyline.Normal.x);
        sink.Real("normalY", polyline.Normal.y);
        sink.Real("normalZ", polyline.Normal.z);
    }
    if (polyline.HasWidths())
        sink.Text("widths", PolylineWidthsToText(polyline));
}

void ReadPolylineAttrs(const TMLAttrSource& source, TCADPolyline& polyline)
{
    ReadSplineFitFlags(source, polyline);
    polyline.ShowPoints = ReadSourceBool(source, "showPoints", false);
    // Unless the caller says otherwise (by an elevation the setter cannot
    // skip), an elevation of 0 keeps the z values the vertices were
    // written with.
    polyline.SetElevation(ReadSourceFloat(source, "elevation", 0.0));
    polyline.Heavy = ReadSourceBool(source, "heavy", false);
    const int32_t outside = TextToPolylineTangents(polyline, source.GetAttr("tangents", "")) +
                            TextToPolylineWidths(polyline, source.GetAttr("widths", ""));
    if (outside > 0)
        ZNMLWarning(fmt::format("A polyline of {} vertices names {} vertices it does not have in its tangents or "
                                "widths; those entries were left out.",
                                polyline.PointCount(), outside));
    polyline.CurveFit = ReadSourceBool(source, "curveFit", false);
    if (!source.GetAttr("normalZ", "").empty())
        polyline.SetNormal({ReadSourceFloat(source, "normalX", 0.0), ReadSourceFloat(source, "normalY", 0.0),
                            ReadSourceFloat(source, "normalZ", 1.0)});
    polyline.RecalcBounds();
}

void WriteSplineAttrs(TMLAttrSink& sink, const TCADSpline& spline)
{
    WriteSinkBool(sink, "closed", spline.Closed);
    sink.Real("tension", spline.Tension);
    WriteSinkInt(sink, "steps", spline.Steps);
    WriteSinkBool(sink, "showPoints", spline.ShowPoints);
    if (spline.HasControlData) {
        WriteSinkInt(sink, "degree", spline.Degree);
        WriteRealList(sink, "knots", spline.Knots);
        if (!spline.Weights.empty())
            WriteRealList(sink, "weights", spline.Weights);
    }
}

void ReadSplineAttrs(const TMLAttrSource& source, TCADSpline& spline)
{
    spline.SetClosed(ReadSourceBool(source, "closed", false));
    spline.SetTension(ReadSourceFloat(source, "tension", 0.5));
    spline.SetSteps(ReadSourceInt(source, "steps", 20));
    spline.ShowPoints = ReadSourceBool(source, "showPoints", false);
    if (source.HasAttr("degree")) {
        std::vector<double> knots;
        std::vector<double> weights;
        if (SplitReals(source.GetAttr("knots", ""), knots) && !knots.empty() &&
            SplitReals(source.GetAttr("weights", ""), weights))
            spline.SetControlData(ReadSourceInt(source, "degree", 3), knots, weights);
        else
            ZNMLWarning("The knots or weights of a spline could not be read; its vertices were taken as fit points.");
    }
    spline.RecalcBounds();
}

void Write3DPolylineAttrs(TMLAttrSink& sink, const TCAD3DPolyline& polyline)
{
    WriteSplineFitFlags(sink, polyline.Closed, polyline.SplineFlag, polyline.SplineSteps);
    if (polyline.SplineFlag)
        WriteSinkInt(sink, "splineType", polyline.SplineType);
}

void Read3DPolylineAttrs(const TMLAttrSource& source, TCAD3DPolyline& polyline)
{
    ReadSplineFitFlags(source, polyline);
    polyline.RecalcBounds();
}

void WriteZNMLPolyline(pugi::xml_node element, const TCADPolyline& polyline)
{
    WriteAttr(element, "type", "Polyline");
    TMLAttrSinkDOM sink(element);
    WritePolylineAttrs(sink, polyline);
    WriteZNMLPoints(element, polyline, true);
}

std::unique_ptr<TCADPolyline> ReadZNMLPolyline(pugi::xml_node element, TCADCanvas* canvas)
{
    auto polyline = std::make_unique<TCADPolyline>(canvas);
    ReadZNMLPoints(element, *polyline, true);
    // The setter skips a value equal to the one held; in this form the
    // vertices come to the elevation even when it is the new polyline's 0.
    polyline->Elevation = std::numeric_limits<double>::quiet_NaN();
    ReadPolylineAttrs(TMLAttrDOM(element), *polyline);
    return polyline;
}

void WriteZNMLSpline(pugi::xml_node element, const TCADSpline& spline)
{
    WriteAttr(element, "type", "Spline");
    TMLAttrSinkDOM sink(element);
    WriteSplineAttrs(sink, spline);
    WriteZNMLPoints(element, spline, false);
}

std::unique_ptr<TCADSpline> ReadZNMLSpline(pugi::xml_node element, TCADCanvas* canvas)
{
    auto spline = std::make_unique<TCADSpline>(canvas);
    ReadZNMLPoints(element, *spline, false);
    ReadSplineAttrs(TMLAttrDOM(element), *spline);
    return spline;
}

void WriteZNML3DPolyline(pugi::xml_node element, const TCAD3DPolyline& polyline)
{
    WriteAttr(element, "type", "3DPolyline");
    TMLAttrSinkDOM sink(element);
    Write3DPolylineAttrs(sink, polyline);
    WriteZNMLPoints(element, polyline, false);
}

std::unique_ptr<TCAD3DPolyline> ReadZNML3DPolyline(pugi::xml_node element, TCADCanvas* canvas)
{
    auto polyline = std::make_unique<TCAD3DPolyline>(canvas);
    ReadZNMLPoints(element, *polyline, false);
    Read3DPolylineAttrs(TMLAttrDOM(element), *polyline);
    return polyline;
}

} // namespace ordax
