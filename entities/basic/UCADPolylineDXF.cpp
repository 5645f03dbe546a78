// DXF output of the 2D polyline: the LWPOLYLINE record for ordinary
// polylines, and the POLYLINE ... VERTEX ... SEQEND record set for curve-fit,
// spline-fit and heavy polylines. The POLYLINE forms write their extended
// data right after the header, so that it belongs to the POLYLINE record.

#include "entities/basic/UCADPolyline.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UPolylineFit.h"
#include "entities/basic/UPolylineRecords.h"

#include <cmath>
#include <string>

namespace ordax {

namespace {

constexpr double Negligible = 1e-12;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t ElevationGroup = 38;
constexpr int32_t ThicknessGroup = 39;
constexpr int32_t VertexCountGroup = 90;
constexpr int32_t FlagsGroup = 70;
constexpr int32_t ConstantWidthGroup = 43;
constexpr int32_t XGroup = 10;
constexpr int32_t YGroup = 20;
constexpr int32_t StartWidthGroup = 40;
constexpr int32_t EndWidthGroup = 41;
constexpr int32_t BulgeGroup = 42;
constexpr int32_t TangentGroup = 50;
constexpr int32_t FollowFlagGroup = 66;
constexpr int32_t SurfaceTypeGroup = 75;
constexpr int32_t NormalGroup = 210;

// POLYLINE header flags.
constexpr int32_t PolylineClosed = 1;
constexpr int32_t PolylineCurveFit = 2;
constexpr int32_t PolylineSplineFit = 4;
// VERTEX flags.
constexpr int32_t VertexCurveFitExtra = 1;
constexpr int32_t VertexTangent = 2;
constexpr int32_t VertexSplineFit = 8;
constexpr int32_t VertexSplineFrame = 16;

// The POLYLINE header up to its flags: 0 .. 370, the 2D-polyline marker,
// the follow flag, the elevation point.
void WritePolylineHeader(TDXFWriter& writer, TCADPolyline& polyline, const std::string& handle, int32_t flags)
{
    WriteDxfEntityStart(writer, polyline, "POLYLINE", handle);
    WriteDxfColor(&writer, polyline.color);
    polyline.WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDb2dPolyline");
    writer.WriteInteger(FollowFlagGroup, 1);
    WriteDxfPoint(writer, XGroup, {0.0, 0.0, polyline.Elevation});
    writer.WriteInteger(FlagsGroup, flags);
}

// A VERTEX record up to its point; the caller adds the rest. The vertices
// are written at the z of the polyline's plane, which the header holds.
void WriteVertexStart(TDXFWriter& writer, const TDrawObject& object, const std::string& owner, const TPoint3D& p)
{
    WriteDxfVertexStart(writer, object, owner, "AcDb2dVertex", {p.x, p.y, 0.0});
}

void WriteFrameVertex(TDXFWriter& writer, const TDrawObject& object, const std::string& owner, const TPoint3D& p,
                      int32_t flags)
{
    WriteVertexStart(writer, object, owner, p);
    writer.WriteInteger(FlagsGroup, flags);
}


} // namespace

void TCADPolyline::WriteDXF(TDXFWriter& writer)
{
    if (CurveFit || (Heavy && (!SplineFlag || PointCount() < 2)))
        WriteDXFPolylineForm(writer);
    else if (SplineFlag && PointCount() >= 2)
        WriteDXFSplineFitForm(writer);
    else
        WriteDXFLightweight(writer);
}

void TCADPolyline::WriteDXFLightweight(TDXFWriter& writer)
{
    EnsureBulges();
    EnsureWidths();
    const bool world = IsWorldNormal(Normal);
    WriteDxfEntityStart(writer, *this, "LWPOLYLINE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbPolyline");
    const double elevation = world || Points.empty() ? Elevation : WcsToOcs(Points[0], Normal).z;
    if (std::abs(elevation) > Negligible)
        writer.WriteDouble(ElevationGroup, elevation);
    if (thickness != 0.0)
        writer.WriteDouble(ThicknessGroup, thickness);
    writer.WriteInteger(VertexCountGroup, PointCount());
    writer.WriteInteger(FlagsGroup, Closed ? 1 : 0);
    double constantWidth = 0.0;
    const bool wide = HasWidths();
    const bool constant = GetConstantWidth(constantWidth);
    if (wide && constant)
        writer.WriteDouble(ConstantWidthGroup, constantWidth);
    for (int32_t i = 0; i < PointCount(); ++i) {
        const TPoint3D p = world ? Points[static_cast<size_t>(i)] : WcsToOcs(Points[static_cast<size_t>(i)], Normal);
        writer.WriteDouble(XGroup, p.x);
        writer.WriteDouble(YGroup, p.y);
        if (wide && !constant) {
            writer.WriteDouble(StartWidthGroup, GetStartWidth(i));
            writer.WriteDouble(EndWidthGroup, GetEndWidth(i));
        }
        const double bulge = GetBulge(i);
        writer.WriteDouble(BulgeGroup, std::abs(bulge) > Negligible ? bulge : 0.0);
    }
    if (!world)
        WriteDxfPoint(writer, NormalGroup, Normal);
    WriteDXFFillAsHatch(writer, *this);
}

void TCADPolyline::WriteDXFPolylineForm(TDXFWriter& writer)
{
    EnsureBulges();
    EnsureWidths();
    const std::string handle = EntityRecordHandle(writer, *this);
    WritePolylineHeader(writer, *this, handle, (CurveFit ? PolylineCurveFit : 0) + (Closed ? PolylineClosed : 0));
    TDrawObject::WriteDXFXData(writer);
    for (int32_t i = 0; i < PointCount(); ++i) {
        const bool inserted = CurveFit && i % 2 == 1;
        // A tangent that is not a finite angle has no direction to write:
        // the vertex goes out as one without a tangent. A junction point of
        // a curve fit takes the tangent of the vertex it follows.
        const bool ownTangent = std::isfinite(GetTangent(i));
        const int32_t flags = (inserted ? VertexCurveFitExtra : 0) + (ownTangent ? VertexTangent : 0);
        const double tangent = ownTangent ? GetTangent(i) : (i % 2 == 1 ? GetTangent(i - 1) : std::nan(""));
        WriteVertexStart(writer, *this, handle, Points[static_cast<size_t>(i)]);
        const double w0 = GetStartWidth(i);
        const double w1 = GetEndWidth(i);
        if (std::abs(w0) > Negligible || std::abs(w1) > Negligible) {
            writer.WriteDouble(StartWidthGroup, w0);
            writer.WriteDouble(EndWidthGroup, w1);
        }
        if (std::abs(GetBulge(i)) > Negligible)
            writer.WriteDouble(BulgeGroup, GetBulge(i));
        writer.WriteInteger(FlagsGroup, flags);
        if (std::isfinite(tangent))
            writer.WriteDouble(TangentGroup, WrapAngle(tangent * DegreesPerRadian, 360.0));
    }
    WriteDxfSetEnd(writer, *this, handle);
}

void TCADPolyline::WriteDXFSplineFitForm(TDXFWriter& writer)
{
    const std::string handle = EntityRecordHandle(writer, *this);
    WritePolylineHeader(writer, *this, handle, PolylineSplineFit + (Closed ? PolylineClosed : 0));
    writer.WriteInteger(SurfaceTypeGroup, SplineType == QuadraticSplineType ? QuadraticSplineType : CubicSplineType);
    TDrawObject::WriteDXFXData(writer);
    WriteFrameVertex(writer, *this, handle, Points[0], VertexSplineFrame);
    for (const TPoint3D& p : GetSplineFitVertices())
        WriteFrameVertex(writer, *this, handle, p, VertexSplineFit);
    for (size_t i = 1; i < Points.size(); ++i)
        WriteFrameVertex(writer, *this, handle, Points[i], VertexSplineFrame);
    WriteDxfSetEnd(writer, *this, handle);
}

void TCADPolyline::WriteDXFXData(TDXFWriter& writer)
{
    // The POLYLINE forms carry theirs after the header.
    if (CurveFit || Heavy || (SplineFlag && PointCount() >= 2))
        return;
    TDrawObject::WriteDXFXData(writer);
}

} // namespace ordax
