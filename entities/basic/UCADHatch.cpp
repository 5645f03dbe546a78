#include "entities/basic/UCADHatch.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/UHatchPatterns.h"
#include "core/text/UResourceManager.h"
#include "core/text/UResourceRegistries.h"
#include "entities/basic/UCADPolyline.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace ordax {

namespace {

constexpr const char* SolidPatternName = "SOLID";
constexpr const char* DefaultPatternName = "ANSI31";
// Bulges at or below this count as straight edges in outlines and files.
constexpr double StraightBulge = 1e-10;
// Explode keeps only bulges above the degenerate tolerance.
constexpr double ExplodeBulge = 1e-12;
constexpr double MinScale = 1e-12;
constexpr int32_t PointsPerBulgedEdge = 16;
constexpr uint8_t OpaqueAlpha = 255;
constexpr int32_t TransparencyFlag = 0x2000000;

// HATCH record groups.
constexpr int32_t SubclassGroup = 100;
constexpr int32_t PatternNameGroup = 2;
constexpr int32_t ColorNumberGroup = 62;
constexpr int32_t TrueColorGroup = 420;
constexpr int32_t TransparencyGroup = 440;
constexpr int32_t ElevationGroup = 10;
constexpr int32_t ExtrusionGroup = 210;
constexpr int32_t SolidFlagGroup = 70;
constexpr int32_t AssociativeGroup = 71;
constexpr int32_t PathCountGroup = 91;
constexpr int32_t PathTypeGroup = 92;
constexpr int32_t HasBulgeGroup = 72;
constexpr int32_t ClosedGroup = 73;
constexpr int32_t VertexCountGroup = 93;
constexpr int32_t VertexXGroup = 10;
constexpr int32_t VertexYGroup = 20;
constexpr int32_t BulgeGroup = 42;
constexpr int32_t SourceCountGroup = 97;
constexpr int32_t StyleGroup = 75;
constexpr int32_t PatternTypeGroup = 76;
constexpr int32_t AngleGroup = 52;
constexpr int32_t ScaleGroup = 41;
constexpr int32_t DoubleGroup = 77;
constexpr int32_t LineCountGroup = 78;
constexpr int32_t LineAngleGroup = 53;
constexpr int32_t LineOriginXGroup = 43;
constexpr int32_t LineOriginYGroup = 44;
constexpr int32_t LineDeltaXGroup = 45;
constexpr int32_t LineDeltaYGroup = 46;
constexpr int32_t DashCountGroup = 79;
constexpr int32_t DashGroup = 49;
constexpr int32_t PixelSizeGroup = 47;
constexpr int32_t SeedCountGroup = 98;
constexpr int32_t GradientGroup = 450;
constexpr int32_t GradientReservedGroup = 451;
constexpr int32_t GradientAngleGroup = 460;
constexpr int32_t GradientShiftGroup = 461;
constexpr int32_t GradientOneColorGroup = 452;
constexpr int32_t GradientTintGroup = 462;
constexpr int32_t GradientColorCountGroup = 453;
constexpr int32_t GradientPositionGroup = 463;
constexpr int32_t GradientColorNumberGroup = 63;
constexpr int32_t GradientTrueColorGroup = 421;
constexpr int32_t GradientNameGroup = 470;
constexpr int32_t OuterPolylinePath = 3; // external | polyline
constexpr int32_t IslandPolylinePath = 2;
// Extended data of the pattern origin.
constexpr int32_t XDataAppGroup = 1001;
constexpr int32_t XDataPointXGroup = 1010;
constexpr int32_t XDataPointYGroup = 1020;
constexpr int32_t XDataPointZGroup = 1030;

const TEntityClassRegistration HatchClass("Hatch", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADHatch>(canvas);
});

// Gradients are painted as solid fills in the first colour.
const THatchPatternDef& GradientStandIn()
{
    static const THatchPatternDef solid{SolidPatternName, "", {}};
    return solid;
}

int32_t DrawingMeasurement(const TDrawingHost* host)
{
    return host != nullptr && host->OwnDrawingVars() != nullptr ? host->OwnDrawingVars()->Measurement : rmUnknown;
}

const THatchPatternDef* RegistryPattern(const std::string& name, int32_t measurement)
{
    const TResourceManager* resources = ResourceManager();
    return resources != nullptr ? resources->HatchPatterns.FindPatternAny(name, measurement) : nullptr;
}

// Only true colours carry an RGB value: ByLayer, ByBlock and the other
// flagged values have none, and a zero written for them would read back as
// black.
bool IsTrueColor(int32_t color)
{
    return (color & ~0xFFFFFF) == 0;
}

// The stored colour keeps red in the low byte; DXF wants 0xRRGGBB.
int32_t DxfRgb(int32_t color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

void WriteHatchColor(TDXFWriter& writer, int32_t numberGroup, int32_t rgbGroup, int32_t color)
{
    writer.WriteInteger(numberGroup, ColorToAci(color));
    if (IsTrueColor(color))
        writer.WriteInteger(rgbGroup, DxfRgb(color));
}

void WritePolylinePath(TDXFWriter& writer, int32_t pathType, const TPoint3DArray& points,
                       const THatchBulgeArray* bulges)
{
    writer.WriteInteger(PathTypeGroup, pathType);
    writer.WriteInteger(HasBulgeGroup, bulges != nullptr ? 1 : 0);
    writer.WriteInteger(ClosedGroup, 1);
    writer.WriteInteger(VertexCountGroup, static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        writer.WriteDouble(VertexXGroup, points[i].x);
        writer.WriteDouble(VertexYGroup, points[i].y);
        if (bulges != nullptr)
            writer.WriteDouble(BulgeGroup, i < bulges->size() ? (*bulges)[i] : 0.0);
    }
    writer.WriteInteger(SourceCountGroup, 0);
}

void WritePatternDefinition(TDXFWriter& writer, const THatchPatternDef* def, double scale, double angleDeg)
{
    if (def == nullptr || def->Lines.empty()) {
        writer.WriteInteger(LineCountGroup, 0);
        return;
    }
    writer.WriteInteger(LineCountGroup, def->Count());
    const double alpha = angleDeg * RadiansPerDegree;
    const double ca = std::cos(alpha);
    const double sa = std::sin(alpha);
    for (const THatchPatternLine& line : def->Lines) {
        const double theta = (line.Angle + angleDeg) * RadiansPerDegree;
        const double ct = std::cos(theta);
        const double st = std::sin(theta);
        writer.WriteDouble(LineAngleGroup, line.Angle + angleDeg);
        writer.WriteDouble(LineOriginXGroup, (line.OriginX * ca - line.OriginY * sa) * scale);
        writer.WriteDouble(LineOriginYGroup, (line.OriginX * sa + line.OriginY * ca) * scale);
        writer.WriteDouble(LineDeltaXGroup, (line.DeltaX * ct - line.DeltaY * st) * scale);
        writer.WriteDouble(LineDeltaYGroup, (line.DeltaX * st + line.DeltaY * ct) * scale);
        writer.WriteInteger(DashCountGroup, static_cast<int32_t>(line.Dashes.size()));
        for (const double dash : line.Dashes)
            writer.WriteDouble(DashGroup, dash * scale);
    }
}

void WriteStreamPattern(std::ostream& stream, const THatchPatternDef* def)
{
    WriteStreamByte(stream, def != nullptr ? 1 : 0);
    if (def == nullptr)
        return;
    WriteStreamString(stream, def->Name);
    WriteStreamString(stream, def->Description);
    WriteStreamInt32(stream, def->Count());
    for (const THatchPatternLine& line : def->Lines) {
        WriteStreamDouble(stream, line.Angle);
        WriteStreamDouble(stream, line.OriginX);
        WriteStreamDouble(stream, line.OriginY);
        WriteStreamDouble(stream, line.DeltaX);
        WriteStreamDouble(stream, line.DeltaY);
        WriteStreamInt32(stream, static_cast<int32_t>(line.Dashes.size()));
        for (const double dash : line.Dashes)
            WriteStreamDouble(stream, dash);
    }
}

// A count read from a snapshot; the items themselves are read one by one,
// so a corrupt count fails at the stream's end instead of allocating.
int32_t ReadStreamCount(std::istream& stream, const char* what)
{
    const int32_t count = ReadStreamInt32(stream);
    if (count < 0)
        throw EReadError(fmt::format("The hatch snapshot holds a negative {} count ({}).", what, count));
    return count;
}

std::unique_ptr<THatchPatternDef> ReadStreamPattern(std::istream& stream)
{
    if (ReadStreamByte(stream) == 0)
        return nullptr;
    auto def = std::make_unique<THatchPatternDef>();
    def->Name = ReadStreamString(stream);
    def->Description = ReadStreamString(stream);
    const int32_t lineCount = ReadStreamCount(stream, "pattern line");
    for (int32_t i = 0; i < lineCount; ++i) {
        THatchPatternLine line;
        line.Angle = ReadStreamDouble(stream);
        line.OriginX = ReadStreamDouble(stream);
        line.OriginY = ReadStreamDouble(stream);
        line.DeltaX = ReadStreamDouble(stream);
        line.DeltaY = ReadStreamDouble(stream);
        const int32_t dashCount = ReadStreamCount(stream, "dash");
        for (int32_t k = 0; k < dashCount; ++k)
            line.Dashes.push_back(ReadStreamDouble(stream));
        def->AddLine(line);
    }
    return def;
}

std::unique_ptr<TCADPolyline> ClosedPolyline(const TDrawObject& style, const TPoint3DArray& points)
{
    auto polyline = std::make_unique<TCADPolyline>(style.GetCanvas());
    polyline->Closed = true;
    for (const TPoint3D& p : points)
        polyline->AddVertex(p);
    polyline->SetLayer(style.GetLayer());
    polyline->color = style.color;
    polyline->lineWidth = style.lineWidth;
    polyline->SetLinetypeScale(style.ltScale);
    polyline->customLt = style.customLt;
    return polyline;
}

} // namespace

// ---- Construction ------------------------------------------------------------------------

TCADHatch::TCADHatch(TCADCanvas* canvas) : TDrawObject(canvas)
{
    hatchVisible = true;
    const TCADDrawingVars* vars = GetHost() != nullptr ? GetHost()->OwnDrawingVars() : nullptr;
    if (vars != nullptr) {
        hatchPatternName = vars->HPName;
        hatchScale = vars->HPScale;
        hatchAngle = vars->HPAng;
        hatchColor = vars->HPColor;
        Associative = vars->HPAssoc;
        hatchBgColor = vars->HPBackgroundColor;
        SetHatchTransparency(vars->HPTransparency);
    } else {
        hatchPatternName = DefaultPatternName;
        hatchAngle = 0.0;
        hatchScale = 1.0;
        hatchColor = 0;
        Associative = false;
        hatchBgColor = -1;
        SetHatchTransparency(OpaqueAlpha);
    }
}

TCADHatch::~TCADHatch() = default;

// ---- Pattern ------------------------------------------------------------------------------

void TCADHatch::SetPattern(std::unique_ptr<THatchPatternDef> def)
{
    FPatternDef = std::move(def);
    RecalcBounds();
}

int32_t TCADHatch::GetMeasurement() const { return DrawingMeasurement(GetHost()); }

void TCADHatch::OffsetPatternLines(THatchPatternDef* def, double dx, double dy)
{
    if (def == nullptr || (dx == 0.0 && dy == 0.0))
        return;
    for (THatchPatternLine& line : def->Lines) {
        line.OriginX += dx;
        line.OriginY += dy;
    }
}

void TCADHatch::SetPatternOrigin(const TPoint3D& origin)
{
    OffsetPatternLines(FPatternDef.get(), origin.x - FPatternOrigin.x, origin.y - FPatternOrigin.y);
    FPatternOrigin = origin;
    // The cached fill was laid from the lines where they were.
    InvalidateFill();
}

void TCADHatch::SetPatternOriginRaw(const TPoint3D& origin) { FPatternOrigin = origin; }

bool TCADHatch::LoadPattern(int32_t measurement)
{
    if (SameTextAscii(hatchPatternName, SolidPatternName) || hatchPatternName.empty() || !GradientName.empty()) {
        SetPattern(nullptr);
        return true;
    }
    const THatchPatternDef* found = RegistryPattern(hatchPatternName, measurement);
    if (found == nullptr) {
        SetPattern(nullptr);
        return false;
    }
    SetPattern(THatchPatternDef::Transformed(found, hatchScale, hatchAngle));
    OffsetPatternLines(FPatternDef.get(), FPatternOrigin.x, FPatternOrigin.y);
    return true;
}

bool TCADHatch::ReloadPattern() { return LoadPattern(GetMeasurement()); }

void TCADHatch::ApplyPatternTransformChange(double oldScale, double oldAngle)
{
    if (oldScale == hatchScale && oldAngle == hatchAngle)
        return;
    std::unique_ptr<THatchPatternDef> old = std::move(FPatternDef);
    if (ReloadPattern() || old == nullptr)
        return;
    // A definition no pattern file knows (read from a drawing) is worked
    // about the pattern origin instead.
    OffsetPatternLines(old.get(), -FPatternOrigin.x, -FPatternOrigin.y);
    const double factor = std::abs(oldScale) <= MinScale ? 1.0 : hatchScale / oldScale;
    SetPattern(THatchPatternDef::Transformed(old.get(), factor, hatchAngle - oldAngle));
    OffsetPatternLines(FPatternDef.get(), FPatternOrigin.x, FPatternOrigin.y);
}

// ---- Bulges and islands --------------------------------------------------------------------

void TCADHatch::SetBulgeCount(int32_t count) { FBulges.resize(static_cast<size_t>(std::max(count, 0)), 0.0); }

double TCADHatch::GetBulge(int32_t index) const
{
    return index >= 0 && index < GetBulgeCount() ? FBulges[static_cast<size_t>(index)] : 0.0;
}

void TCADHatch::SetBulge(int32_t index, double value)
{
    if (index >= 0 && index < GetBulgeCount())
        FBulges[static_cast<size_t>(index)] = value;
}

bool TCADHatch::HasBulges() const
{
    for (const double b : FBulges)
        if (std::abs(b) > StraightBulge)
            return true;
    return false;
}

TPoint3DArray TCADHatch::GetIsland(int32_t index) const
{
    return index >= 0 && index < GetIslandCount() ? FIslands[static_cast<size_t>(index)] : TPoint3DArray{};
}

void TCADHatch::AddIsland(const TPoint3DArray& island)
{
    FIslands.push_back(island);
    RecalcBounds();
}

void TCADHatch::SetIslands(const std::vector<TPoint3DArray>& islands)
{
    FIslands = islands;
    RecalcBounds();
}

// ---- Drawing -----------------------------------------------------------------------------------

void TCADHatch::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (PointCount() < 3)
        return;
    TPointArray screen(Points.size());
    double depthSum = 0.0;
    for (size_t i = 0; i < Points.size(); ++i) {
        const TScreenPointDepth p = WorldToScreenDepth(Points[i], vp);
        screen[i] = TPoint{p.X, p.Y};
        depthSum += p.Depth;
    }
    const TRenderDepthScope depth(rc, static_cast<float>(depthSum / static_cast<double>(Points.size())));
    rc.Brush().Style = TBrushStyle::bsClear;
    rc.Pen().Style = TPenStyle::psDot;
    rc.MoveTo(screen[0].X, screen[0].Y);
    for (size_t i = 1; i < screen.size(); ++i)
        rc.LineTo(screen[i].X, screen[i].Y);
    rc.LineTo(screen[0].X, screen[0].Y);
    rc.Pen().Style = TPenStyle::psSolid;
}

double TCADHatch::GetAnnoTextHeight() const { return hatchScale; }

void TCADHatch::SetAnnoTextHeight(double value)
{
    hatchScale = value;
    InvalidateFill();
}

void TCADHatch::SaveAnnoRep(TAnnoRep&) const {}
void TCADHatch::ApplyAnnoRep(const TAnnoRep&) {}
void TCADHatch::DrawHook(TCADRenderContext&, const TViewportParams&) {}
bool TCADHatch::HitTestInterior(const TPoint3D&) { return false; }
bool TCADHatch::IsPickableInside() const { return true; }
std::string TCADHatch::GetTypeName() const { return "Hatch"; }

// ---- Copies and snapshots ------------------------------------------------------------------------

std::unique_ptr<TDrawObject> TCADHatch::Clone() const
{
    auto copy = std::make_unique<TCADHatch>(GetCanvas());
    CopyPropertiesTo(*copy);
    for (const TPoint3D& p : Points)
        copy->AddPoint(p);
    copy->FBulges = FBulges;
    copy->Associative = Associative;
    copy->DoubleHatch = DoubleHatch;
    copy->HatchStyle = HatchStyle;
    copy->PatternType = PatternType;
    copy->GradientName = GradientName;
    copy->GradientAngle = GradientAngle;
    copy->GradientShift = GradientShift;
    copy->GradientSingleColor = GradientSingleColor;
    copy->GradientTint = GradientTint;
    copy->GradientColor2 = GradientColor2;
    copy->SourceHandles = SourceHandles;
    copy->FPatternDef = THatchPatternDef::Clone(FPatternDef.get());
    copy->FPatternOrigin = FPatternOrigin;
    copy->FIslands = FIslands;
    copy->IslandMode = IslandMode;
    copy->RecalcBounds();
    return copy;
}

void TCADHatch::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamInt32(stream, GetIslandCount());
    for (const TPoint3DArray& island : FIslands)
        WriteStreamPoints(stream, island);
    WriteStreamDouble(stream, GradientAngle);
    WriteStreamPattern(stream, FPatternDef.get());
    WriteStreamPoint(stream, FPatternOrigin);
}

void TCADHatch::LoadState(std::istream& stream)
{
    // The base stores what it reads at once; a copy taken first puts the
    // hatch back when its own part turns out to be missing or wrong.
    std::stringstream before;
    TDrawObject::SaveState(before);
    try {
        TDrawObject::LoadState(stream);
        std::vector<TPoint3DArray> islands;
        const int32_t islandCount = ReadStreamCount(stream, "island");
        for (int32_t i = 0; i < islandCount; ++i)
            islands.push_back(ReadStreamPoints(stream));
        const double gradientAngle = ReadStreamDouble(stream);
        std::unique_ptr<THatchPatternDef> def = ReadStreamPattern(stream);
        const TPoint3D origin = ReadStreamPoint(stream);
        FIslands = std::move(islands);
        GradientAngle = gradientAngle;
        FPatternDef = std::move(def);
        FPatternOrigin = origin;
    } catch (...) {
        TDrawObject::LoadState(before);
        throw;
    }
    RecalcBounds();
}

// ---- Geometry ---------------------------------------------------------------------------------------

void TCADHatch::GetOutlinePoints(TPoint3DArray& points) const
{
    if (!HasBulges()) {
        TDrawObject::GetOutlinePoints(points);
        return;
    }
    TPoint2DArray corners(Points.size());
    for (size_t i = 0; i < Points.size(); ++i)
        corners[i] = TPoint2D{Points[i].x, Points[i].y};
    TPoint2DArray flat;
    BulgePolygonToPoints(corners, FBulges, PointsPerBulgedEdge, flat);
    points.resize(flat.size());
    for (size_t i = 0; i < flat.size(); ++i)
        points[i] = Point3D(flat[i].x, flat[i].y, 0.0);
}

void TCADHatch::Explode(TDrawObjectArray& parts) const
{
    parts.clear();
    if (PointCount() < 3)
        return;
    auto boundary = ClosedPolyline(*this, Points);
    for (int32_t i = 0; i < GetBulgeCount(); ++i)
        if (std::abs(GetBulge(i)) > ExplodeBulge)
            boundary->SetBulge(i, GetBulge(i));
    parts.push_back(std::move(boundary));
    for (const TPoint3DArray& island : FIslands)
        if (island.size() > 2)
            parts.push_back(ClosedPolyline(*this, island));
}

void TCADHatch::GetHatchLoops(std::vector<TPoint3DArray>& loops) const { loops = FIslands; }

int32_t TCADHatch::GetHatchIslandStyle() const { return FIslands.empty() ? -1 : IslandMode; }

const THatchPatternDef* TCADHatch::GetHatchPatternDef() const
{
    if (!GradientName.empty())
        return &GradientStandIn();
    return FPatternDef.get();
}

void TCADHatch::RecalcBounds()
{
    TDrawObject::RecalcBounds();
    for (const TPoint3DArray& island : FIslands)
        for (const TPoint3D& p : island)
            ExpandBox(Bounds, p);
}

// ---- Transforms ------------------------------------------------------------------------------------

void TCADHatch::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    for (TPoint3DArray& island : FIslands)
        for (TPoint3D& p : island)
            p = mapping(p);
    const double angleDeg = angle * DegreesPerRadian;
    if (hatchVisible && FPatternDef != nullptr) {
        std::unique_ptr<THatchPatternDef> moved =
            THatchPatternDef::Transformed(FPatternDef.get(), std::abs(scaleFactor), angleDeg);
        for (size_t i = 0; i < moved->Lines.size(); ++i) {
            const THatchPatternLine& old = FPatternDef->Lines[i];
            const TPoint3D origin = mapping(Point3D(old.OriginX, old.OriginY, 0.0));
            moved->Lines[i].OriginX = origin.x;
            moved->Lines[i].OriginY = origin.y;
        }
        SetPattern(std::move(moved));
    }
    // The origin moves with the lines, so that a later reload or origin
    // change finds the pattern where it now is.
    FPatternOrigin = mapping(FPatternOrigin);
    GradientAngle += angleDeg;
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

void TCADHatch::Move(const TPoint3D& delta)
{
    TransformPoints([&delta](const TPoint3D& p) { return AddPoints(p, delta); }, 1.0, 0.0);
}

void TCADHatch::Rotate(const TPoint3D& centre, double angle)
{
    const TMatrix rotation = RotationZMatrix(angle);
    const auto turn = [&](const TPoint3D& p) {
        return AddPoints(centre, TransformPoint(rotation, SubPoints(p, centre)));
    };
    TransformPoints(turn, 1.0, angle);
}

void TCADHatch::Scale(const TPoint3D& centre, double factor)
{
    const auto grow = [&](const TPoint3D& p) { return AddPoints(centre, ScaleVector(SubPoints(p, centre), factor)); };
    // A negative factor is a half turn at the factor's size.
    TransformPoints(grow, std::abs(factor), factor < 0.0 ? std::numbers::pi : 0.0);
}

void TCADHatch::TransformBy(const TMatrix& matrix)
{
    const double det = matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0];
    TransformPoints([&matrix](const TPoint3D& p) { return TransformPoint(matrix, p); }, std::sqrt(std::abs(det)),
                    std::atan2(matrix.m[1][0], matrix.m[0][0]));
}

// ---- DXF -------------------------------------------------------------------------------------------------

void TCADHatch::WriteDXF(TDXFWriter& writer)
{
    if (PointCount() < 3)
        return;
    std::string patternName = hatchPatternName;
    if (patternName.empty() || !GradientName.empty())
        patternName = SolidPatternName;
    const bool solid = SameTextAscii(patternName, SolidPatternName);

    WriteDxfEntityStart(writer, *this, "HATCH");
    WriteHatchColor(writer, ColorNumberGroup, TrueColorGroup, hatchColor);
    if (!hatchTranspByLayer && hatchTransparency < OpaqueAlpha)
        writer.WriteInteger(TransparencyGroup, hatchTransparency | TransparencyFlag);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbHatch");
    WriteDxfPoint(writer, ElevationGroup, Point3D(0.0, 0.0, 0.0));
    WriteDxfPoint(writer, ExtrusionGroup, Point3D(0.0, 0.0, 1.0));
    writer.WriteString(PatternNameGroup, patternName);
    writer.WriteInteger(SolidFlagGroup, solid ? 1 : 0);
    writer.WriteInteger(AssociativeGroup, Associative ? 1 : 0);
    WriteBoundaryPaths(writer);
    writer.WriteInteger(StyleGroup, HatchStyle);
    writer.WriteInteger(PatternTypeGroup, PatternType);
    writer.WriteDouble(AngleGroup, hatchAngle);
    writer.WriteDouble(ScaleGroup, hatchScale);
    writer.WriteInteger(DoubleGroup, DoubleHatch ? 1 : 0);
    if (solid)
        writer.WriteInteger(LineCountGroup, 0);
    else
        WritePatternLines(writer);
    writer.WriteDouble(PixelSizeGroup, hatchScale);
    writer.WriteInteger(SeedCountGroup, 1);
    double sumX = 0.0;
    double sumY = 0.0;
    for (const TPoint3D& p : Points) {
        sumX += p.x;
        sumY += p.y;
    }
    writer.WriteDouble(VertexXGroup, sumX / PointCount());
    writer.WriteDouble(VertexYGroup, sumY / PointCount());
    if (!GradientName.empty())
        WriteGradient(writer);
}

void TCADHatch::WriteBoundaryPaths(TDXFWriter& writer) const
{
    int32_t pathCount = 1;
    for (const TPoint3DArray& island : FIslands)
        if (island.size() > 2)
            ++pathCount;
    writer.WriteInteger(PathCountGroup, pathCount);
    WritePolylinePath(writer, OuterPolylinePath, Points, HasBulges() ? &FBulges : nullptr);
    for (const TPoint3DArray& island : FIslands)
        if (island.size() > 2)
            WritePolylinePath(writer, IslandPolylinePath, island, nullptr);
}

void TCADHatch::WritePatternLines(TDXFWriter& writer) const
{
    // The own definition is already scaled, turned and shifted.
    if (FPatternDef != nullptr)
        WritePatternDefinition(writer, FPatternDef.get(), 1.0, 0.0);
    else
        WritePatternDefinition(writer, RegistryPattern(hatchPatternName, GetMeasurement()), hatchScale, hatchAngle);
}

void TCADHatch::WriteGradient(TDXFWriter& writer) const
{
    writer.WriteInteger(GradientGroup, 1);
    writer.WriteInteger(GradientReservedGroup, 0);
    writer.WriteDouble(GradientAngleGroup, GradientAngle * RadiansPerDegree);
    writer.WriteDouble(GradientShiftGroup, GradientShift);
    writer.WriteInteger(GradientOneColorGroup, GradientSingleColor ? 1 : 0);
    writer.WriteDouble(GradientTintGroup, GradientTint);
    writer.WriteInteger(GradientColorCountGroup, 2);
    writer.WriteDouble(GradientPositionGroup, 0.0);
    WriteHatchColor(writer, GradientColorNumberGroup, GradientTrueColorGroup, hatchColor);
    writer.WriteDouble(GradientPositionGroup, 1.0);
    WriteHatchColor(writer, GradientColorNumberGroup, GradientTrueColorGroup, GradientColor2);
    writer.WriteString(GradientNameGroup, GradientName);
}

void TCADHatch::WriteDXFXData(TDXFWriter& writer)
{
    TDrawObject::WriteDXFXData(writer);
    if (FPatternOrigin.x == 0.0 && FPatternOrigin.y == 0.0)
        return;
    writer.WriteString(XDataAppGroup, "ACAD");
    writer.WriteDouble(XDataPointXGroup, FPatternOrigin.x);
    writer.WriteDouble(XDataPointYGroup, FPatternOrigin.y);
    writer.WriteDouble(XDataPointZGroup, 0.0);
}

void WriteDXFFillAsHatch(TDXFWriter& writer, const TDrawObject& object)
{
    if (!object.hatchVisible || object.hatchPatternName.empty())
        return;
    TPoint3DArray outline;
    object.GetOutlinePoints(outline);
    if (outline.size() <= 2)
        return;
    TCADHatch hatch(nullptr);
    for (const TPoint3D& p : outline)
        hatch.AddPoint(p);
    hatch.SetLayer(object.GetLayer());
    hatch.hatchVisible = true;
    hatch.hatchPatternName = object.hatchPatternName;
    hatch.hatchAngle = object.hatchAngle;
    hatch.hatchScale = object.hatchScale;
    hatch.hatchColor = object.hatchColor;
    hatch.SetHatchTransparency(object.hatchTransparency);
    hatch.hatchTranspByLayer = object.hatchTranspByLayer;
    hatch.handle = writer.NextHandle();
    hatch.ownerHandle = object.ownerHandle;
    hatch.LoadPattern(DrawingMeasurement(object.GetHost()));
    hatch.WriteDXF(writer);
}

} // namespace ordax
