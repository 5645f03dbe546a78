// The geometric edits of a dimension (its kind and angles follow the moved
// points) and its undo snapshot.

#include "entities/dimension/UCADDimension.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UEntityStream.h"
#include "entities/basic/UEntitySnapshot.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double RadiansToDegrees = 180.0 / std::numbers::pi;
constexpr double AxisTolerance = 1e-9;

bool IsRadialKind(int32_t kind) { return kind == dkRadius || kind == dkDiameter || kind == dkJoggedRadius; }

// The mapping turns the unit axes at the point into a clockwise pair.
bool MirrorsAt(const TPointMapping& mapping, const TPoint3D& p)
{
    const TPoint3D m0 = mapping(p);
    const TPoint3D m1 = mapping(TPoint3D{p.x + 1.0, p.y, p.z});
    const TPoint3D m2 = mapping(TPoint3D{p.x, p.y + 1.0, p.z});
    return (m1.x - m0.x) * (m2.y - m0.y) - (m2.x - m0.x) * (m1.y - m0.y) < 0.0;
}

// The override entries in map order: the count, then per entry its name, its
// kind as one byte and the value of that kind (64-bit integers, 32-bit
// colours).
void WriteOverrideEntries(std::ostream& stream, const TDimOverrideMap& map)
{
    WriteStreamInt32(stream, map.Count());
    for (int32_t i = 0; i < map.Count(); ++i) {
        const TDimOverrideEntry entry = map.GetEntry(i);
        WriteStreamString(stream, entry.Name);
        WriteStreamByte(stream, static_cast<uint8_t>(entry.Kind));
        switch (entry.Kind) {
        case dokFloat: WriteStreamDouble(stream, entry.FloatValue); break;
        case dokInt: WriteStreamBytes(stream, &entry.IntValue, sizeof(entry.IntValue)); break;
        case dokString: WriteStreamString(stream, entry.StrValue); break;
        case dokColor: WriteStreamInt32(stream, entry.ColorValue); break;
        }
    }
}

// The map grows entry by entry as the data arrives, so a corrupt count asks
// for no more than the stream holds.
void ReadOverrideEntries(std::istream& stream, TDimOverrideMap& map)
{
    map.Clear();
    const int32_t count = ReadStreamCount(stream, "dimension override");
    for (int32_t i = 0; i < count; ++i) {
        const std::string name = ReadStreamString(stream);
        const uint8_t kind = ReadStreamByte(stream);
        switch (kind) {
        case dokFloat: map.SetFloat(name, ReadStreamDouble(stream)); break;
        case dokInt: {
            int64_t value = 0;
            ReadStreamBytes(stream, &value, sizeof(value));
            map.SetInt(name, value);
            break;
        }
        case dokString: map.SetString(name, ReadStreamString(stream)); break;
        case dokColor: map.SetColor(name, ReadStreamInt32(stream)); break;
        default:
            throw EReadError(fmt::format("The snapshot holds a dimension override of unknown kind {}.", kind));
        }
    }
}

} // namespace

void TCADDimension::RotateAngles(double angle)
{
    if (angle == 0.0)
        return;
    if (dimType == dkLinearHorizontal) {
        dimType = dkLinearRotated;
        rotationAngle = 0.0;
    } else if (dimType == dkLinearVertical) {
        dimType = dkLinearRotated;
        rotationAngle = 90.0;
    }
    const double degrees = angle * RadiansToDegrees;
    rotationAngle += degrees;
    if (horizDir != 0.0)
        horizDir += degrees;
    if (textRot != 0.0)
        textRot += degrees;
    if (dimType == dkArcLength) {
        arcStart = NormalizeAngle(arcStart + angle);
        arcEnd = NormalizeAngle(arcEnd + angle);
    }
}

void TCADDimension::AdjustLinearKindForTransform(const TPointMapping& mapping, const TPoint3DArray& oldPoints)
{
    if (dimType < dkLinearHorizontal || dimType > dkLinearRotated || oldPoints.empty())
        return;
    const TPoint3D& p = oldPoints.front();
    const double phi = dimType == dkLinearHorizontal ? 0.0
                       : dimType == dkLinearVertical ? std::numbers::pi / 2.0
                                                     : rotationAngle / RadiansToDegrees;
    const TPoint3D a = mapping(p);
    const TPoint3D b = mapping(TPoint3D{p.x + std::cos(phi), p.y + std::sin(phi), p.z});
    const double alpha = std::atan2(b.y - a.y, b.x - a.x);
    if (dimType == dkLinearHorizontal && std::fabs(std::sin(alpha)) <= AxisTolerance)
        return;
    if (dimType == dkLinearVertical && std::fabs(std::cos(alpha)) <= AxisTolerance)
        return;
    dimType = dkLinearRotated;
    rotationAngle = alpha * RadiansToDegrees;
}

// A dimension that follows no block of its own is drawn from its own layout
// after any transform.
void TCADDimension::Move(const TPoint3D& delta)
{
    TDrawObject::Move(delta);
    Modified = true;
}

void TCADDimension::Rotate(const TPoint3D& centre, double angle)
{
    RotateAngles(angle);
    TDrawObject::Rotate(centre, angle);
    Modified = true;
}

void TCADDimension::Scale(const TPoint3D& centre, double factor)
{
    TDrawObject::Scale(centre, factor);
    if (IsRadialKind(dimType))
        leaderLen *= std::fabs(factor);
    Modified = true;
}

void TCADDimension::TransformBy(const TMatrix& matrix)
{
    const TPoint3DArray old = Points;
    const TMatrix copy = matrix;
    if (matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0] < 0.0)
        AdjustLinearKindForTransform([&copy](const TPoint3D& p) { return TransformPoint(copy, p); }, old);
    else
        RotateAngles(std::atan2(matrix.m[1][0], matrix.m[0][0]));
    TDrawObject::TransformBy(matrix);
    Modified = true;
}

void TCADDimension::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    const TPoint3DArray old = Points;
    RotateAngles(angle);
    if (!old.empty() && MirrorsAt(mapping, old.front()))
        AdjustLinearKindForTransform(mapping, old);
    if (IsRadialKind(dimType))
        leaderLen *= scaleFactor;
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
    Modified = true;
}

// ---- Grips ------------------------------------------------------------------------------------

std::vector<int32_t> TCADDimension::GripVertices() const
{
    std::vector<int32_t> vertices;
    for (int32_t i = 0; i < PointCount(); ++i) {
        if (dimType == dkOrdinate && i == DefPointIndex(10))
            continue;
        if (dimType == dkArcLength && (i == DefPointIndex(16) || i == DefPointIndex(17)))
            continue;
        vertices.push_back(i);
    }
    return vertices;
}

void TCADDimension::GetGripPoints(TPoint3DArray& grips) const
{
    grips.clear();
    const int32_t textVertex = DefPointIndex(11);
    TDimLayout layout;
    // The layout cache fills on demand, also for this const reader.
    const bool laidOut = const_cast<TCADDimension*>(this)->GetLayout(layout) && layout.HasTextBox;
    for (const int32_t vertex : GripVertices())
        grips.push_back(vertex == textVertex && laidOut ? layout.TextBoxCentre : Points[static_cast<size_t>(vertex)]);
}

void TCADDimension::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    const std::vector<int32_t> vertices = GripVertices();
    if (index < 0 || index >= static_cast<int32_t>(vertices.size()))
        return;
    const int32_t vertex = vertices[static_cast<size_t>(index)];
    TDrawObject::MoveGripPoint(vertex, point);
    if (vertex == DefPointIndex(11)) {
        userText = true;
        const TCADDimStyleLibrary* library = GetHost() != nullptr ? GetHost()->EffectiveDimStyles() : nullptr;
        const TCADDimStyle* style = library != nullptr ? library->FindByName(dimStyleName) : nullptr;
        TPoint3D origin1;
        TPoint3D origin2;
        TPoint3D location;
        if ((style == nullptr || style->dimTMove == 0) && GetLinearPoints(origin1, origin2, location)) {
            const double theta = GetDimLineAngle();
            const double nx = -std::sin(theta);
            const double ny = std::cos(theta);
            const double d = (point.x - origin2.x) * nx + (point.y - origin2.y) * ny;
            SetDefPoint(10, TPoint3D{origin2.x + d * nx, origin2.y + d * ny, origin2.z});
            // Centred text that moves without the line keeps the text where
            // it was dragged on later edits.
            TDimOverrides overrides;
            GetOverrides(overrides);
            overrides.ovrDimJust = true;
            overrides.dimJust = 0;
            overrides.ovrDimTMove = true;
            overrides.dimTMove = 2;
            SetOverrides(overrides);
            AfterPointsEdited();
        }
    }
    Modified = true;
}

// ---- Snapshot --------------------------------------------------------------------------------

void TCADDimension::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamInt32(stream, dimType);
    WriteStreamDouble(stream, rotationAngle);
    WriteStreamDouble(stream, horizDir);
    WriteStreamDouble(stream, textRot);
    WriteStreamDouble(stream, Measurement);
    WriteStreamString(stream, dimStyleName);
    WriteStreamString(stream, textOverride);
    WriteStreamString(stream, sourceBlock);
    WriteStreamString(stream, sourceHandle);
    WriteStreamDouble(stream, oblique);
    WriteStreamBool(stream, ordIsX);
    WriteStreamInt32(stream, attachment);
    WriteStreamInt32(stream, lineSpace);
    WriteStreamDouble(stream, lineFactor);
    WriteStreamBool(stream, ang2Line);
    WriteStreamBool(stream, userText);
    WriteStreamDouble(stream, leaderLen);
    WriteStreamDouble(stream, arcStart);
    WriteStreamDouble(stream, arcEnd);
    WriteStreamBool(stream, arcPartial);
    WriteStreamBool(stream, arcLeader);
    for (const double v : {srcXf.A, srcXf.B, srcXf.TX, srcXf.TY, srcXf.TZ})
        WriteStreamDouble(stream, v);
    WriteStreamPoints(stream, srcSnap);
    WriteStreamBool(stream, Modified);
    WriteOverrideEntries(stream, Overrides);
    // Jog, breaks and radial extension keep their places in the snapshot; a
    // dimension holds none of them yet.
    WriteStreamBool(stream, false);
    WriteStreamInt32(stream, 0);
    WriteStreamPoint(stream, ZeroPoint);
    WriteStreamInt32(stream, 0);
    const uint8_t radialExtension[24] = {};
    WriteStreamBytes(stream, radialExtension, sizeof(radialExtension));
    // The scales follow, so that undoing a change of annotation scale
    // restores the size the dimension is laid out at.
    WriteStreamDouble(stream, annoScale);
    WriteStreamDouble(stream, createdDimScale);
    WriteStreamInt32(stream, static_cast<int32_t>(annoCtx.size()));
    for (const TDimAnnoContext& context : annoCtx) {
        WriteStreamString(stream, context.ScaleName);
        WriteStreamDouble(stream, context.ScaleFactor);
        WriteStreamBool(stream, context.IsDefault);
        WriteStreamString(stream, context.BlockName);
        WriteStreamPoint(stream, context.Point);
    }
}

void TCADDimension::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& s) {
        TCADDimension read(nullptr);
        read.dimType = ReadStreamInt32(s);
        read.rotationAngle = ReadStreamDouble(s);
        read.horizDir = ReadStreamDouble(s);
        if (!std::isfinite(read.horizDir))
            throw EReadError("The dimension's undo snapshot holds a horizontal direction that is not a finite angle.");
        read.textRot = ReadStreamDouble(s);
        read.Measurement = ReadStreamDouble(s);
        read.dimStyleName = ReadStreamString(s);
        read.textOverride = ReadStreamString(s);
        read.sourceBlock = ReadStreamString(s);
        read.sourceHandle = ReadStreamString(s);
        read.oblique = ReadStreamDouble(s);
        read.ordIsX = ReadStreamBool(s);
        read.attachment = ReadStreamInt32(s);
        read.lineSpace = ReadStreamInt32(s);
        read.lineFactor = ReadStreamDouble(s);
        read.ang2Line = ReadStreamBool(s);
        read.userText = ReadStreamBool(s);
        read.leaderLen = ReadStreamDouble(s);
        read.arcStart = ReadStreamDouble(s);
        read.arcEnd = ReadStreamDouble(s);
        read.arcPartial = ReadStreamBool(s);
        read.arcLeader = ReadStreamBool(s);
        for (double* v : {&read.srcXf.A, &read.srcXf.B, &read.srcXf.TX, &read.srcXf.TY, &read.srcXf.TZ})
            *v = ReadStreamDouble(s);
        read.srcSnap = ReadStreamPoints(s);
        const bool modified = ReadStreamBool(s);
        ReadOverrideEntries(s, read.Overrides);
        ReadStreamBool(s);  // jog flag
        ReadStreamInt32(s); // jog state
        ReadStreamPoint(s); // jog point
        if (ReadStreamCount(s, "dimension break") != 0)
            throw EReadError("The snapshot holds dimension breaks, which this dimension cannot take.");
        uint8_t radialExtension[24];
        ReadStreamBytes(s, radialExtension, sizeof(radialExtension));
        read.annoScale = ReadStreamDouble(s);
        read.createdDimScale = ReadStreamDouble(s);
        const int32_t contexts = ReadStreamCount(s, "annotation context");
        for (int32_t i = 0; i < contexts; ++i) {
            TDimAnnoContext context;
            context.ScaleName = ReadStreamString(s);
            context.ScaleFactor = ReadStreamDouble(s);
            context.IsDefault = ReadStreamBool(s);
            context.BlockName = ReadStreamString(s);
            context.Point = ReadStreamPoint(s);
            read.annoCtx.push_back(std::move(context));
        }
        read.CopyFieldsTo(*this);
        Modified = modified;
    });
    RecalcBounds();
}

} // namespace ordax
