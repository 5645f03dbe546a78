#include "civil/UAECC_TunnelSectionLine.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UEntitySnapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace ordax {

namespace {

// Lineweight of a new tunnel section line: 0.50 mm.
constexpr int32_t DefaultLineWeight = 50;
// Spline points per span of the measured line while no style says otherwise.
constexpr int32_t DefaultSplineSteps = 20;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t CountGroup = 90;
constexpr int32_t FlagsGroup = 70;
constexpr int32_t ConstantWidthGroup = 43;
constexpr int32_t BulgeGroup = 42;

const TEntityClassRegistration TunnelSectionLineClass(
    "TunnelSectionLine",
    [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> { return std::make_unique<TAECC_TunnelSectionLine>(canvas); });

} // namespace

TAECC_TunnelSectionLine::TAECC_TunnelSectionLine(TCADCanvas* canvas)
    : TZNCustomObject(canvas), FMeasuredLine(std::make_unique<TCADPolyline>(nullptr))
{
    FMeasuredLine->LinetypeGeneration = true;
    lineWidth = DefaultLineWeight;
}

TAECC_TunnelSectionLine::~TAECC_TunnelSectionLine() = default;

// ---- Measured points -----------------------------------------------------------------

void TAECC_TunnelSectionLine::AddPoint(const TPoint3D& point)
{
    TZNCustomObject::AddPoint(point);
    FBulges.resize(Points.size(), 0.0);
    FBulges.back() = 0.0;
    ++ChangeCount;
    RecalcBounds();
}

void TAECC_TunnelSectionLine::DeletePoint(int32_t index)
{
    if (index < 0 || index >= PointCount())
        return;
    Points.erase(Points.begin() + index);
    if (index < BulgeCount())
        FBulges.erase(FBulges.begin() + index);
    ++ChangeCount;
    RecalcBounds();
}

void TAECC_TunnelSectionLine::SetBulge(int32_t index, double value)
{
    if (index < 0 || index >= PointCount())
        return;
    if (FBulges.size() < Points.size())
        FBulges.resize(Points.size(), 0.0);
    FBulges[static_cast<size_t>(index)] = value;
    ++ChangeCount;
    RecalcBounds();
}

double TAECC_TunnelSectionLine::GetBulge(int32_t index) const
{
    return index >= 0 && index < BulgeCount() ? FBulges[static_cast<size_t>(index)] : 0.0;
}

// ---- Section ---------------------------------------------------------------------------

void TAECC_TunnelSectionLine::SetSection(TDrawObject* section)
{
    if (section == this)
        section = nullptr;
    if (FSection != nullptr)
        RemoveDependency(FSection);
    FSection = section;
    if (section != nullptr)
        AddDependency(section);
}

TDrawObject* TAECC_TunnelSectionLine::GetSection() const
{
    // A freed section has left the source list (its destructor unlinks it).
    for (int32_t i = 0; i < SourceCount(); ++i)
        if (GetSource(i) == FSection)
            return FSection;
    return nullptr;
}

TPoint3DArray TAECC_TunnelSectionLine::GetSectionOutline() const
{
    TPoint3DArray outline;
    if (const TDrawObject* section = GetSection())
        section->GetOutlinePoints(outline);
    return outline;
}

// ---- Centre ------------------------------------------------------------------------------

void TAECC_TunnelSectionLine::SetAutoCenter(bool value)
{
    AutoCenter = value;
    if (value)
        RecomputeCenter();
}

void TAECC_TunnelSectionLine::RecomputeCenter()
{
    FCenter = TPoint3D{};
    if (Points.empty())
        return;
    for (const TPoint3D& p : Points) {
        FCenter.x += p.x;
        FCenter.y += p.y;
    }
    FCenter.x /= static_cast<double>(Points.size());
    FCenter.y /= static_cast<double>(Points.size());
}

TPoint3D TAECC_TunnelSectionLine::GetCenter()
{
    if (AutoCenter)
        RecomputeCenter();
    return FCenter;
}

// ---- Entity protocol ---------------------------------------------------------------------

void TAECC_TunnelSectionLine::SyncMeasuredLine() const
{
    TCADPolyline& line = *FMeasuredLine;
    line.SetVertices(Points);
    const size_t bulges = std::min(Points.size(), FBulges.size());
    for (size_t j = 0; j < bulges; ++j)
        line.Bulges[j] = FBulges[j];
    line.Closed = Closed;
    line.SplineFlag = SplineFlag == 1;
    line.SplineSteps = DefaultSplineSteps;
    line.ShowPoints = ShowPoints;
    line.lineType = GetEffectiveLineType();
    line.customLt = GetLinetypeName();
    line.ltScale = ltScale;
    line.RecalcBounds();
}

void TAECC_TunnelSectionLine::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (Points.empty() || rc.IsSuspended())
        return;
    SyncMeasuredLine();
    // The pen is this object's, as the drawing pipeline set it.
    FMeasuredLine->Draw(rc, vp);
}

std::unique_ptr<TDrawObject> TAECC_TunnelSectionLine::Clone() const
{
    auto copy = std::make_unique<TAECC_TunnelSectionLine>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->Closed = Closed;
    copy->ShowPoints = ShowPoints;
    copy->SetSection(GetSection());
    copy->StyleName = StyleName;
    copy->DRUnit = DRUnit;
    copy->DRDecimals = DRDecimals;
    copy->DRDisplayMode = DRDisplayMode;
    copy->DRThreshold = DRThreshold;
    copy->DRInterval = DRInterval;
    copy->FCenter = FCenter;
    copy->AutoCenter = AutoCenter;
    for (const TPoint3D& p : Points)
        copy->AddPoint(p);
    for (int32_t i = 0; i < BulgeCount(); ++i)
        copy->SetBulge(i, FBulges[static_cast<size_t>(i)]);
    return copy;
}

void TAECC_TunnelSectionLine::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index < 0 || index >= PointCount())
        return;
    Points[static_cast<size_t>(index)] = point;
    ++ChangeCount;
    RecalcBounds();
    NotifyChanged();
}

void TAECC_TunnelSectionLine::GetOutlinePoints(TPoint3DArray& points) const
{
    SyncMeasuredLine();
    FMeasuredLine->GetOutlinePoints(points);
}

void TAECC_TunnelSectionLine::RecalcBounds()
{
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    ResetBox(Bounds);
    for (const TPoint3D& p : outline)
        ExpandBox(Bounds, p);
}

void TAECC_TunnelSectionLine::TransformBy(const TMatrix& matrix)
{
    const double determinant = matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0];
    if (determinant < 0.0)
        for (double& bulge : FBulges)
            bulge = -bulge;
    ++ChangeCount;
    TZNCustomObject::TransformBy(matrix);
}

void TAECC_TunnelSectionLine::WriteDXF(TDXFWriter& writer)
{
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    if (PointCount() < 2 || outline.size() < 2)
        return;
    WriteDxfEntityStart(writer, *this, "LWPOLYLINE");
    writer.WriteString(SubclassGroup, "AcDbPolyline");
    writer.WriteInteger(CountGroup, static_cast<int32_t>(outline.size()));
    writer.WriteInteger(FlagsGroup, Closed ? 1 : 0);
    writer.WriteDouble(ConstantWidthGroup, 0.0);
    for (const TPoint3D& p : outline) {
        writer.WriteDouble(10, p.x);
        writer.WriteDouble(20, p.y);
        writer.WriteDouble(BulgeGroup, 0.0);
    }
}

void TAECC_TunnelSectionLine::SaveState(std::ostream& stream)
{
    TZNCustomObject::SaveState(stream);
    WriteStreamBool(stream, Closed);
    WriteStreamBool(stream, ShowPoints);
    WriteStreamString(stream, StyleName);
    WriteStreamBool(stream, AutoCenter);
    WriteStreamPoint(stream, FCenter);
    WriteStreamInt32(stream, SplineFlag);
    WriteStreamInt32(stream, DRUnit);
    WriteStreamInt32(stream, DRDecimals);
    WriteStreamInt32(stream, DRDisplayMode);
    WriteStreamDouble(stream, DRThreshold);
    WriteStreamInt32(stream, DRInterval);
    WriteStreamDoubles(stream, FBulges);
}

void TAECC_TunnelSectionLine::LoadState(std::istream& stream)
{
    // The base stores what it reads at once; a copy taken first puts the
    // line back when the own part turns out to be missing (the own fields
    // are stored only once all of them were read).
    std::stringstream before;
    SaveState(before);
    try {
        TZNCustomObject::LoadState(stream);
        const bool closed = ReadStreamBool(stream);
        const bool showPoints = ReadStreamBool(stream);
        std::string styleName = ReadStreamString(stream);
        const bool autoCenter = ReadStreamBool(stream);
        const TPoint3D center = ReadStreamPoint(stream);
        const int32_t splineFlag = ReadStreamInt32(stream);
        const int32_t drUnit = ReadStreamInt32(stream);
        const int32_t drDecimals = ReadStreamInt32(stream);
        const int32_t drDisplayMode = ReadStreamInt32(stream);
        const double drThreshold = ReadStreamDouble(stream);
        const int32_t drInterval = ReadStreamInt32(stream);
        std::vector<double> bulges = ReadStreamDoubles(stream, "bulge");
        Closed = closed;
        ShowPoints = showPoints;
        StyleName = std::move(styleName);
        AutoCenter = autoCenter;
        FCenter = center;
        SplineFlag = splineFlag;
        DRUnit = drUnit;
        DRDecimals = drDecimals;
        DRDisplayMode = drDisplayMode;
        DRThreshold = drThreshold;
        DRInterval = drInterval;
        FBulges = std::move(bulges);
        ++ChangeCount;
        RecalcBounds();
    } catch (...) {
        TZNCustomObject::LoadState(before);
        throw;
    }
}

} // namespace ordax
