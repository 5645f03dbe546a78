#include "entities/basic/UCADPoint.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UBatchSegments.h"

#include <fmt/printf.h>

#include <sstream>

namespace ordax {

namespace {

constexpr int32_t SubclassGroup = 100;
constexpr int32_t PositionGroup = 10;
constexpr int32_t ThicknessGroup = 39;
constexpr int32_t XDataAppGroup = 1001;
constexpr int32_t XDataStringGroup = 1000;
// Every DXF file registers this application, and readers drop its data
// instead of keeping it as the entity's own.
constexpr const char* DisplayXDataApp = "ACAD";
// The smallest marker arm in pixels, whatever the drawing's point size.
constexpr int32_t MinMarkerPixels = 3;

const TEntityClassRegistration PointClass("Point", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADPoint>(canvas);
});

// One segment that starts and ends at the vertex.
bool PointSegments(const TCADPoint& point, TBatchSegmentArray& segments)
{
    if (point.Points.empty())
        return false;
    segments.push_back({point.Points[0], point.Points[0], point.GetEffectiveColor()});
    return true;
}

const TSegmentSourceRegistration PointSource(SegmentSourceFor<TCADPoint>(PointSegments));

} // namespace

TCADPoint::TCADPoint(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADPoint::TCADPoint(TCADCanvas* canvas, const TPoint3D& point) : TDrawObject(canvas)
{
    AddPoint(point);
}

void TCADPoint::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (Points.empty() || vp.PointStyle == psNone)
        return;
    const TScreenPointDepth at = WorldToScreenDepth(Points[0], vp);
    const TRenderDepthScope depth(rc, at.Depth);
    // The marker takes the entity's own colour even while it is highlighted.
    DrawPointMarker(&rc, at.X, at.Y, vp.PointStyle, PointMarkerPixelSize(vp.PointSize, vp, MinMarkerPixels),
                    GetEffectiveColor(), GetPenWidth(rc));
}

bool TCADPoint::GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const
{
    normal = Point3D(0, 0, 1);
    profile = Points;
    return true;
}

bool TCADPoint::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADPoint::Clone() const
{
    auto copy = Points.empty() ? std::make_unique<TCADPoint>(GetCanvas())
                               : std::make_unique<TCADPoint>(GetCanvas(), Points[0]);
    CopyPropertiesTo(*copy);
    copy->SetPointStyle(PointStyle, PointSize);
    return copy;
}

std::string TCADPoint::GetTypeName() const { return "Point"; }

void TCADPoint::WriteDXF(TDXFWriter& writer)
{
    WriteDxfEntityStart(writer, *this, "POINT");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbPoint");
    WriteDxfPoint(writer, PositionGroup, GetPoint(0));
    if (thickness != 0.0)
        writer.WriteDouble(ThicknessGroup, thickness);
    writer.WriteString(XDataAppGroup, DisplayXDataApp);
    writer.WriteString(XDataStringGroup, fmt::sprintf("PDMODE=%d PDSIZE=%.4f",
                                                      PointStyleToPdMode(PointStyleWithoutTriangle(PointStyle)),
                                                      PointSize));
}

void TCADPoint::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, PointSize);
    WriteStreamInt32(stream, PointStyle);
}

void TCADPoint::LoadState(std::istream& stream)
{
    // The base stores what it reads at once; a copy taken first puts the
    // point back when the own part turns out to be missing or wrong.
    std::stringstream before;
    SaveState(before);
    try {
        TDrawObject::LoadState(stream);
        const double size = ReadStreamDouble(stream);
        const int32_t style = ReadStreamInt32(stream);
        if (style < psDot || style > psTickTriangle)
            throw EReadError(fmt::format("The snapshot holds the unknown point style {}.", style));
        SetPointStyle(static_cast<TPointStyle>(style), size);
    } catch (...) {
        TDrawObject::LoadState(before);
        throw;
    }
}

} // namespace ordax
