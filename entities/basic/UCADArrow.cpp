#include "entities/basic/UCADArrow.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UEntitySnapshot.h"
#include "entities/basic/UEntityStroke.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t SubclassGroup = 100;
constexpr int32_t FirstPointGroup = 10;
constexpr int32_t SecondPointGroup = 11;
constexpr int32_t ThirdPointGroup = 12;
constexpr int32_t FourthPointGroup = 13;
// Half the width of a head as a part of its length.
constexpr double HeadHalfWidth = 0.3;

const TEntityClassRegistration ArrowClass("Arrow", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADArrow>(canvas);
});

} // namespace

TCADArrow::TCADArrow(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADArrow::TCADArrow(TCADCanvas* canvas, const TPoint3D& tail, const TPoint3D& end) : TDrawObject(canvas)
{
    AddPoint(tail);
    AddPoint(end);
}

double TCADArrow::GetLength() const { return PointCount() < 2 ? 0.0 : Distance3D(Points[0], Points[1]); }

void TCADArrow::GetHeadPoints(const TPoint3D& tip, const TPoint3D& other, TPoint3D& firstBarb,
                              TPoint3D& secondBarb) const
{
    const double d = Distance2D(other, tip);
    if (d < GeomEpsilon) {
        firstBarb = tip;
        secondBarb = tip;
        return;
    }
    const double ux = (tip.x - other.x) / d;
    const double uy = (tip.y - other.y) / d;
    const double baseX = tip.x - HeadSize * ux;
    const double baseY = tip.y - HeadSize * uy;
    const double side = HeadHalfWidth * HeadSize;
    firstBarb = TPoint3D{baseX - side * uy, baseY + side * ux, tip.z};
    secondBarb = TPoint3D{baseX + side * uy, baseY - side * ux, tip.z};
}

void TCADArrow::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (PointCount() < 2)
        return;
    rc.Brush().Style = TBrushStyle::bsClear;
    TEntityStroke(*this, vp).Segment(rc, WorldToScreen(Points[0], vp), WorldToScreen(Points[1], vp));

    // Heads are solid in the arrow's colour whatever its linetype.
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Brush().Color = rc.Pen().Color;
    const auto drawHead = [&](const TPoint3D& tip, const TPoint3D& other) {
        TPoint3D first;
        TPoint3D second;
        GetHeadPoints(tip, other, first, second);
        const std::array<TPoint, 3> head{WorldToScreen(tip, vp), WorldToScreen(first, vp), WorldToScreen(second, vp)};
        if (Style == asFilled) {
            rc.Brush().Style = TBrushStyle::bsSolid;
            rc.Polygon(head);
            rc.Brush().Style = TBrushStyle::bsClear;
            return;
        }
        for (const TPoint& barb : {head[1], head[2]}) {
            rc.MoveTo(head[0].X, head[0].Y);
            rc.LineTo(barb.X, barb.Y);
        }
    };
    if (HeadAtEnd)
        drawHead(Points[1], Points[0]);
    if (HeadAtStart)
        drawHead(Points[0], Points[1]);
}

std::unique_ptr<TDrawObject> TCADArrow::Clone() const
{
    auto copy = PointCount() >= 2 ? std::make_unique<TCADArrow>(GetCanvas(), Points[0], Points[1])
                                  : std::make_unique<TCADArrow>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->HeadAtEnd = HeadAtEnd;
    copy->HeadAtStart = HeadAtStart;
    copy->HeadSize = HeadSize;
    copy->Style = Style;
    return copy;
}

void TCADArrow::Scale(const TPoint3D& centre, double factor)
{
    TDrawObject::Scale(centre, factor);
    HeadSize *= std::abs(factor);
}

std::string TCADArrow::GetTypeName() const { return "Arrow"; }

void TCADArrow::WriteDXF(TDXFWriter& writer)
{
    if (PointCount() < 2)
        return;
    WriteDxfEntityStart(writer, *this, "LINE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbLine");
    WriteDxfPoint(writer, FirstPointGroup, Points[0]);
    WriteDxfPoint(writer, SecondPointGroup, Points[1]);
    // The extended data belongs to the shaft's record, before the heads.
    TDrawObject::WriteDXFXData(writer);
    if (HeadAtEnd)
        WriteHeadRecords(writer, Points[1], Points[0]);
    if (HeadAtStart)
        WriteHeadRecords(writer, Points[0], Points[1]);
}

void TCADArrow::WriteDXFXData(TDXFWriter&) {}

void TCADArrow::WriteHeadRecords(TDXFWriter& writer, const TPoint3D& tip, const TPoint3D& other)
{
    TPoint3D first;
    TPoint3D second;
    GetHeadPoints(tip, other, first, second);
    const auto startRecord = [&](const char* typeName, const char* subclass) {
        WriteDxfEntityStart(writer, *this, typeName, writer.NextHandle());
        WriteDxfColor(&writer, color);
        WriteDXFLineweight(writer);
        writer.WriteString(SubclassGroup, subclass);
        WriteDxfPoint(writer, FirstPointGroup, tip);
    };
    if (Style == asFilled) {
        startRecord("SOLID", "AcDbTrace");
        WriteDxfPoint(writer, SecondPointGroup, first);
        WriteDxfPoint(writer, ThirdPointGroup, second);
        WriteDxfPoint(writer, FourthPointGroup, second);
        return;
    }
    for (const TPoint3D& barb : {first, second}) {
        startRecord("LINE", "AcDbLine");
        WriteDxfPoint(writer, SecondPointGroup, barb);
    }
}

void TCADArrow::GetGripPoints(TPoint3DArray& grips) const
{
    grips = PointCount() >= 2 ? TPoint3DArray{Points[0], Points[1]} : TPoint3DArray{ZeroPoint, ZeroPoint};
}

void TCADArrow::GetOutlinePoints(TPoint3DArray& points) const
{
    points = PointCount() >= 2 ? TPoint3DArray{Points[0], Points[1]} : TPoint3DArray{};
}

void TCADArrow::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, HeadSize);
    WriteStreamBool(stream, HeadAtEnd);
    WriteStreamBool(stream, HeadAtStart);
    WriteStreamInt32(stream, Style);
}

void TCADArrow::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    HeadSize *= std::abs(scaleFactor);
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

bool TCADArrow::IsPickableInside() const { return true; }

void TCADArrow::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) {
        const double headSize = ReadStreamDouble(in);
        const bool headAtEnd = ReadStreamBool(in);
        const bool headAtStart = ReadStreamBool(in);
        const int32_t style = ReadStreamInt32(in);
        if (style != asOpen && style != asFilled)
            throw EReadError(fmt::format("The snapshot holds the unknown arrow style {}.", style));
        HeadSize = headSize;
        HeadAtEnd = headAtEnd;
        HeadAtStart = headAtStart;
        Style = static_cast<TArrowStyle>(style);
    });
    RecalcBounds();
}

} // namespace ordax
