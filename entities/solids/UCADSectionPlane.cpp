#include "entities/solids/UCADSectionPlane.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCADRenderContext.h"

#include <cmath>
#include <sstream>

namespace ordax {

namespace {

const TEntityClassRegistration SectionPlaneClass(
    "SectionPlane", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
        return std::make_unique<TCADSectionPlane>(canvas);
    });

constexpr int32_t SubclassGroup = 100;
constexpr int32_t NameGroup = 1;
constexpr int32_t NormalGroup = 10;
constexpr int32_t OffsetGroup = 40;
constexpr int32_t ActiveGroup = 70;
constexpr TColor SymbolColor = 0x00FFFF; // yellow
constexpr double SymbolHalfSide = 0.5;   // drawing units
constexpr int32_t CrossHalfPixels = 5;
// Beyond this X share of the normal the square is built from the Y axis,
// which then cannot be parallel to it.
constexpr double AuxiliaryAxisLimit = 0.9;

TPoint3D UnitOrZero(const TPoint3D& v)
{
    return VectorLength(v) < GeomEpsilon ? ZeroPoint : NormalizeVector(v);
}

} // namespace

TCADSectionPlane::TCADSectionPlane(TCADCanvas* canvas) : TDrawObject(canvas)
{
    RecalcBounds();
}

TCADSectionPlane::TCADSectionPlane(TCADCanvas* canvas, const TPoint3D& origin, const TPoint3D& normal,
                                   const std::string& name)
    : TDrawObject(canvas), Normal(UnitOrZero(normal)), PlaneName(name)
{
    Offset = -DotProduct(Normal, origin);
    RecalcBounds();
}

void TCADSectionPlane::SetNormal(const TPoint3D& normal)
{
    Normal = UnitOrZero(normal);
    RecalcBounds();
}

TPoint3D TCADSectionPlane::PlanePoint() const { return ScaleVector(Normal, -Offset); }

std::array<TPoint3D, 4> TCADSectionPlane::SymbolCorners() const
{
    const TPoint3D p = PlanePoint();
    const TPoint3D auxiliary =
        std::fabs(Normal.x) < AuxiliaryAxisLimit ? Point3D(1.0, 0.0, 0.0) : Point3D(0.0, 1.0, 0.0);
    const TPoint3D u = UnitOrZero(CrossProduct(auxiliary, Normal));
    const TPoint3D w = CrossProduct(Normal, u);
    auto corner = [&](double su, double sw) {
        return AddPoints(p, AddPoints(ScaleVector(u, su * SymbolHalfSide), ScaleVector(w, sw * SymbolHalfSide)));
    };
    return {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
}

void TCADSectionPlane::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    const std::array<TPoint3D, 4> corners = SymbolCorners();
    rc.Pen().Style = TPenStyle::psDash;
    rc.Pen().Color = SymbolColor;
    rc.Pen().Width = 1;
    rc.Brush().Style = TBrushStyle::bsClear;
    const TPoint first = WorldToScreen(corners[0], vp);
    rc.MoveTo(first.X, first.Y);
    for (int32_t i = 1; i <= 4; ++i) {
        const TPoint next = WorldToScreen(corners[i % 4], vp);
        rc.LineTo(next.X, next.Y);
    }
    const TPoint at = WorldToScreen(PlanePoint(), vp);
    rc.Pen().Style = TPenStyle::psSolid;
    rc.MoveTo(at.X - CrossHalfPixels, at.Y);
    rc.LineTo(at.X + CrossHalfPixels, at.Y);
    rc.MoveTo(at.X, at.Y - CrossHalfPixels);
    rc.LineTo(at.X, at.Y + CrossHalfPixels);
}

bool TCADSectionPlane::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADSectionPlane::Clone() const
{
    auto copy = std::make_unique<TCADSectionPlane>(GetCanvas());
    copy->Normal = Normal;
    copy->Offset = Offset;
    copy->PlaneName = PlaneName;
    copy->Active = Active;
    CopyPropertiesTo(*copy);
    copy->RecalcBounds();
    return copy;
}

std::string TCADSectionPlane::GetTypeName() const { return "SectionPlane"; }

void TCADSectionPlane::WriteDXF(TDXFWriter& writer)
{
    WriteDxfEntityStart(writer, *this, "SECTIONPLANE");
    writer.WriteString(SubclassGroup, "AcDbSectionPlane");
    writer.WriteString(NameGroup, PlaneName);
    WriteDxfPoint(writer, NormalGroup, Normal);
    writer.WriteDouble(OffsetGroup, Offset);
    writer.WriteInteger(ActiveGroup, Active ? 1 : 0);
}

void TCADSectionPlane::GetGripPoints(TPoint3DArray& grips) const { grips.assign(1, PlanePoint()); }

void TCADSectionPlane::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index != 0)
        return;
    Offset = -DotProduct(Normal, point);
    ++ChangeCount;
    RecalcBounds();
}

void TCADSectionPlane::RecalcBounds()
{
    ++ChangeCount;
    const TPoint3D p = PlanePoint();
    const TPoint3D half{SymbolHalfSide, SymbolHalfSide, SymbolHalfSide};
    Bounds.Min = SubPoints(p, half);
    Bounds.Max = AddPoints(p, half);
}

bool TCADSectionPlane::IsCustomObject() const { return true; }

bool TCADSectionPlane::AllowsTransform() const { return false; }

void TCADSectionPlane::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamPoint(stream, Normal);
    WriteStreamDouble(stream, Offset);
    WriteStreamString(stream, PlaneName);
    WriteStreamBool(stream, Active);
}

void TCADSectionPlane::LoadState(std::istream& stream)
{
    // The base stores what it reads at once; a copy taken first puts the
    // plane back when its own part turns out to be missing.
    std::stringstream before;
    SaveState(before);
    try {
        TDrawObject::LoadState(stream);
        const TPoint3D normal = ReadStreamPoint(stream);
        const double offset = ReadStreamDouble(stream);
        std::string planeName = ReadStreamString(stream);
        const bool active = ReadStreamBool(stream);
        Normal = normal;
        Offset = offset;
        PlaneName = std::move(planeName);
        Active = active;
        RecalcBounds();
    } catch (...) {
        // The plane's own fields are stored only once all of them were read.
        TDrawObject::LoadState(before);
        throw;
    }
}

bool TCADSectionPlane::GetEdges(TPoint3DArray& points, TInteger3Array& edges, TColorArray& colors)
{
    points.clear();
    edges.clear();
    colors.clear();
    if (!Active)
        return false;
    const std::array<TPoint3D, 4> corners = SymbolCorners();
    points.assign(corners.begin(), corners.end());
    edges = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 0, 0}};
    return true;
}

} // namespace ordax
