#include "core/text/UCADShape.h"

#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/USHXShapeRegistry.h"
#include "core/model/UDXFHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double MinExtent = 1e-9;
constexpr double MinShapeScale = 1e-12;
constexpr double MinWidthFactorDeviation = 1e-9;
constexpr double MinObliqueAngle = 1e-9;
// Complex linetypes keep their symbols here; a SHAPE without a file looks
// there by number.
constexpr const char* LinetypeShapeFile = "ltypeshp.shx";

const TEntityClassRegistration ShapeClass("Shape", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADShape>(canvas);
});

const TSHXShape* FindShapeOf(const TCADShape& shape)
{
    TSHXShapeRegistry* registry = ShapeRegistry();
    if (registry == nullptr)
        return nullptr;
    const TSHXShape* found = nullptr;
    if (!shape.ShapeName.empty())
        found = registry->FindShape(shape.ShapeName, shape.ShapeFile);
    if (found == nullptr)
        found = registry->FindShapeByNumber(shape.ShapeNumber, shape.ShapeFile);
    if (found == nullptr && shape.ShapeFile.empty())
        found = registry->FindShapeByNumber(shape.ShapeNumber, LinetypeShapeFile);
    return found;
}

// The height of the vertices' extent, else its width, else 1.
double ShapeExtent(const TSHXVertexArray& vertices)
{
    double minX = vertices.front().X, maxX = minX;
    double minY = vertices.front().Y, maxY = minY;
    for (const TSHXVertex& v : vertices) {
        minX = std::min(minX, v.X);
        maxX = std::max(maxX, v.X);
        minY = std::min(minY, v.Y);
        maxY = std::max(maxY, v.Y);
    }
    if (maxY - minY >= MinExtent)
        return maxY - minY;
    if (maxX - minX >= MinExtent)
        return maxX - minX;
    return 1.0;
}

} // namespace

TCADShape::TCADShape(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADShape::TCADShape(TCADCanvas* canvas, const TPoint3D& insertPoint) : TDrawObject(canvas)
{
    Points.push_back(insertPoint);
    // The index and picking see the symbol's box from the start.
    RecalcBounds();
}

TPoint3D TCADShape::GetInsertPoint() const
{
    return Points.empty() ? ZeroPoint : Points[0];
}

void TCADShape::SetInsertPoint(const TPoint3D& point)
{
    if (Points.empty())
        Points.push_back(point);
    else
        Points[0] = point;
    RecalcBounds();
}

TPoint3D TCADShape::LocalToWorld(double x, double y) const
{
    const TPoint3D p = GetInsertPoint();
    const double r = Rotation * RadiansPerDegree;
    const double c = std::cos(r), s = std::sin(r);
    return TPoint3D{p.x + x * c - y * s, p.y + x * s + y * c, p.z};
}

void TCADShape::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    rc.Pen() = TPen{GetEffectiveColor(), 1, TPenStyle::psSolid};
    const TSHXShape* shape = FindShapeOf(*this);
    if (shape == nullptr || shape->Vertices.size() < 2) {
        DrawMarker(rc, vp);
        return;
    }
    // The shape's own extent, not the file's above value, becomes Size.
    double s = Size / ShapeExtent(shape->Vertices);
    if (s < MinShapeScale)
        s = 1.0;
    const double w = WidthFactor > 0.0 ? WidthFactor : 1.0;
    const double t = std::tan(Oblique * RadiansPerDegree);
    bool first = true;
    for (const TSHXVertex& v : shape->Vertices) {
        const TPoint at = WorldToScreen(LocalToWorld((v.Y * t + v.X * w) * s, v.Y * s), vp);
        if (first || !v.PenDown)
            rc.MoveTo(at.X, at.Y);
        else
            rc.LineTo(at.X, at.Y);
        first = false;
    }
}

void TCADShape::DrawMarker(TCADRenderContext& rc, const TViewportParams& vp)
{
    double d = Size / 2.0;
    if (d < MinExtent)
        d = 0.5;
    const std::array<TPoint, 4> corners{WorldToScreen(LocalToWorld(d * WidthFactor, 0.0), vp),
                                        WorldToScreen(LocalToWorld(0.0, d), vp),
                                        WorldToScreen(LocalToWorld(-d * WidthFactor, 0.0), vp),
                                        WorldToScreen(LocalToWorld(0.0, -d), vp)};
    rc.Brush().Style = TBrushStyle::bsClear;
    rc.Polygon(corners);
    rc.MoveTo(corners[0].X, corners[0].Y);
    rc.LineTo(corners[2].X, corners[2].Y);
    rc.MoveTo(corners[1].X, corners[1].Y);
    rc.LineTo(corners[3].X, corners[3].Y);
}

bool TCADShape::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADShape::Clone() const
{
    auto copy = std::make_unique<TCADShape>(GetCanvas(), GetInsertPoint());
    copy->Size = Size;
    copy->Rotation = Rotation;
    copy->WidthFactor = WidthFactor;
    copy->Oblique = Oblique;
    copy->ShapeNumber = ShapeNumber;
    copy->ShapeName = ShapeName;
    copy->ShapeFile = ShapeFile;
    CopyPropertiesTo(*copy);
    copy->RecalcBounds();
    return copy;
}

void TCADShape::Rotate(const TPoint3D& centre, double angle)
{
    Rotation += angle * DegreesPerRadian;
    TDrawObject::Rotate(centre, angle);
}

void TCADShape::Scale(const TPoint3D& centre, double factor)
{
    // A negative factor turns the symbol half round instead of shrinking it
    // below nothing.
    Size *= std::abs(factor);
    if (factor < 0.0)
        Rotation += 180.0;
    TDrawObject::Scale(centre, factor);
}

void TCADShape::TransformBy(const TMatrix& matrix)
{
    // The symbol's base line follows the image of its direction; its size
    // follows the change of area.
    const double r = Rotation * RadiansPerDegree;
    const double dx = matrix.m[0][0] * std::cos(r) + matrix.m[0][1] * std::sin(r);
    const double dy = matrix.m[1][0] * std::cos(r) + matrix.m[1][1] * std::sin(r);
    if (std::hypot(dx, dy) > MinExtent)
        Rotation = std::atan2(dy, dx) * DegreesPerRadian;
    Size *= std::sqrt(std::abs(matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0]));
    TDrawObject::TransformBy(matrix);
}

std::string TCADShape::GetTypeName() const { return "SHAPE"; }

void TCADShape::WriteDXF(TDXFWriter& writer)
{
    WriteDxfEntityStart(writer, *this, "SHAPE");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(100, "AcDbShape");
    const TPoint3D p = GetInsertPoint();
    writer.WriteDouble(10, p.x);
    writer.WriteDouble(20, p.y);
    writer.WriteDouble(30, p.z);
    writer.WriteDouble(40, Size);
    writer.WriteString(2, ShapeName.empty() ? std::to_string(ShapeNumber) : ShapeName);
    writer.WriteDouble(50, Rotation);
    if (std::abs(WidthFactor - 1.0) > MinWidthFactorDeviation)
        writer.WriteDouble(41, WidthFactor);
    if (std::abs(Oblique) > MinObliqueAngle)
        writer.WriteDouble(51, Oblique);
}

void TCADShape::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    const double r = Size < MinExtent ? 1.0 : Size;
    const TPoint3D p = GetInsertPoint();
    ExpandBox(Bounds, TPoint3D{p.x - r, p.y - r, p.z});
    ExpandBox(Bounds, TPoint3D{p.x + r, p.y + r, p.z});
}

void TCADShape::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, Size);
    WriteStreamDouble(stream, Rotation);
    // The rest of the symbol's own state, so that undoing an edit of it
    // restores it as well.
    WriteStreamDouble(stream, WidthFactor);
    WriteStreamDouble(stream, Oblique);
    WriteStreamInt32(stream, ShapeNumber);
    WriteStreamString(stream, ShapeName);
    WriteStreamString(stream, ShapeFile);
}

void TCADShape::LoadState(std::istream& stream)
{
    TDrawObject::LoadState(stream);
    const double size = ReadStreamDouble(stream);
    const double rotation = ReadStreamDouble(stream);
    const double widthFactor = ReadStreamDouble(stream);
    const double oblique = ReadStreamDouble(stream);
    const int32_t number = ReadStreamInt32(stream);
    std::string name = ReadStreamString(stream);
    std::string file = ReadStreamString(stream);
    Size = size;
    Rotation = rotation;
    WidthFactor = widthFactor;
    Oblique = oblique;
    ShapeNumber = number;
    ShapeName = std::move(name);
    ShapeFile = std::move(file);
    RecalcBounds();
}

void TCADShape::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    Size *= scaleFactor;
    Rotation += angle * DegreesPerRadian;
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

bool TCADShape::IsPickableInside() const { return true; }

} // namespace ordax
