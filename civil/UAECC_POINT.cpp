#include "civil/UAECC_POINT.h"

#include "civil/USurveyDatabase.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/ULayers.h"
#include "core/model/UScreenDrawing.h"
#include "core/render/UCADRenderContext.h"

#include <fmt/printf.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr TColor ColorError = 0xFF;
constexpr const char* LockedMessage = "Point is locked \u2014 unlock in Properties or Point Manager";

// The standard marker and label of a point.
constexpr int32_t MarkerPixels = 6;
constexpr const char* LabelFontName = "Arial";
constexpr int32_t LabelFontSize = 9;
constexpr int32_t LabelOffsetX = 4;
constexpr int32_t LabelOffsetY = 4;
constexpr const char* ElevationPrefix = "El: ";
// DXF label rows: the font size in points to drawing units.
constexpr double DxfLabelHeightPerPoint = 0.35;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t LayerGroup = 8;
constexpr int32_t PositionGroup = 10;
constexpr int32_t XDataAppGroup = 1001;
constexpr int32_t XDataStringGroup = 1000;
constexpr int32_t XDataPointGroup = 1011;

const TEntityClassRegistration PointClass("AECC_POINT", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TAECC_POINT>(canvas);
});

TSurveyDatabase* DatabaseOf(const TAECC_POINT& point)
{
    const TDrawingHost* host = point.GetHost();
    return host != nullptr ? host->GetSurveyDatabase() : nullptr;
}

} // namespace

std::unique_ptr<TAECC_POINT> TAECC_POINT::CreateAt(TCADCanvas* canvas, const TPoint3D& p)
{
    auto point = std::make_unique<TAECC_POINT>(canvas);
    point->AddPoint(p);
    point->Easting = p.x;
    point->Northing = p.y;
    point->Elevation = p.z;
    point->StyleName = "Standard";
    point->RecalcBounds();
    return point;
}

void TAECC_POINT::SetName(const std::string& value)
{
    PointName = value;
    if (NoDatabaseSync || !DbLinked)
        return;
    if (TSurveyDatabase* database = DatabaseOf(*this))
        if (TCivilPoint* record = database->FindPoint(PointNumber))
            record->Name = value;
}

void TAECC_POINT::UpdateGeometry()
{
    if (!Points.empty()) {
        Points[0] = TPoint3D{Easting, Northing, Elevation};
        ++ChangeCount;
    }
    RecalcBounds();
    SyncToDatabase();
}

void TAECC_POINT::ReadBackPosition()
{
    if (Points.empty())
        return;
    Easting = Points[0].x;
    Northing = Points[0].y;
    Elevation = Points[0].z;
    RecalcBounds();
    SyncToDatabase();
}

void TAECC_POINT::SyncToDatabase()
{
    if (NoDatabaseSync || !DbLinked)
        return;
    TSurveyDatabase* database = DatabaseOf(*this);
    TCivilPoint* record = database != nullptr ? database->FindPoint(PointNumber) : nullptr;
    if (record == nullptr)
        return;
    record->Northing = Northing;
    record->Easting = Easting;
    record->Elevation = Elevation;
}

void TAECC_POINT::LinkToDatabase()
{
    TSurveyDatabase* database = DatabaseOf(*this);
    if (NoDatabaseSync || database == nullptr)
        return;
    if (!Points.empty()) {
        Easting = Points[0].x;
        Northing = Points[0].y;
        Elevation = Points[0].z;
    }
    if (DbLinked)
        return;
    const bool restore = HasStash && PointNumber >= 1 && database->FindPoint(PointNumber) == nullptr &&
                         !IsNumberUsedByOtherPoint(PointNumber);
    if (!restore)
        PointNumber = database->NextPointNumber();
    TCivilPoint* record = database->AddPoint(Northing, Easting, Elevation, RawDescription, PointNumber);
    record->FullDescription = FullDescription;
    record->Locked = restore ? StashLocked : LockPoint;
    HasStash = false;
    DbLinked = true;
}

void TAECC_POINT::UnlinkFromDatabase()
{
    if (NoDatabaseSync || !DbLinked || GetHost() == nullptr)
        return;
    DbLinked = false;
    HasStash = false;
    TSurveyDatabase* database = DatabaseOf(*this);
    const TCivilPoint* record = database != nullptr ? database->FindPoint(PointNumber) : nullptr;
    if (record == nullptr || IsNumberUsedByOtherPoint(PointNumber))
        return;
    HasStash = true;
    StashLocked = record->Locked;
    database->DeletePoint(PointNumber);
}

bool TAECC_POINT::IsNumberUsedByOtherPoint(int32_t number) const
{
    TDrawingHost* host = GetHost();
    if (host == nullptr)
        return false;
    for (const TDrawObject* object : host->GetCogoPoints()) {
        const auto* other = dynamic_cast<const TAECC_POINT*>(object);
        if (other != nullptr && other != this && other->PointNumber == number && other->DbLinked)
            return true;
    }
    return false;
}

std::vector<std::string> TAECC_POINT::GetLabelLines() const
{
    std::vector<std::string> lines;
    if (!PointName.empty())
        lines.push_back(PointName);
    lines.push_back(ElevationPrefix + fmt::sprintf("%.3f", Elevation));
    return lines;
}

void TAECC_POINT::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (Points.empty() || rc.IsSuspended())
        return;
    const TScreenPointDepth at = WorldToScreenDepth(Points[0], vp);
    const TRenderDepthScope depth(rc, at.Depth);
    const int32_t half = MarkerPixels / 2;
    const TColor colour = rc.Pen().Color;
    DrawPointMarker(&rc, at.X, at.Y, psCrossCircle, half, colour, rc.Pen().Width);
    if (!LabelVisible)
        return;
    const std::vector<std::string> lines = GetLabelLines();
    TFont& font = rc.Font();
    font.Name = LabelFontName;
    font.SetSize(LabelFontSize);
    font.Style = 0;
    font.Orientation = 0;
    font.Color = colour;
    // The label's lower left corner sits up and to the right of the marker.
    const int32_t lineHeight = std::max(1, rc.TextHeight("Ag"));
    const int32_t left = at.X + half + LabelOffsetX;
    int32_t top = at.Y - half - LabelOffsetY - lineHeight * static_cast<int32_t>(lines.size());
    for (const std::string& line : lines) {
        rc.TextOut(left, top, line);
        top += lineHeight;
    }
}

std::unique_ptr<TDrawObject> TAECC_POINT::Clone() const
{
    std::unique_ptr<TAECC_POINT> copy = Points.empty() ? std::make_unique<TAECC_POINT>(GetCanvas())
                                                       : CreateAt(GetCanvas(), Points[0]);
    CopyPropertiesTo(*copy);
    copy->StyleName = StyleName;
    copy->LabelVisible = LabelVisible;
    copy->PointNumber = PointNumber;
    copy->PointName = PointName;
    copy->Northing = Northing;
    copy->Easting = Easting;
    copy->Elevation = Elevation;
    copy->RawDescription = RawDescription;
    copy->FullDescription = FullDescription;
    copy->PointGroup = PointGroup;
    copy->LockPoint = LockPoint;
    copy->LabelStyleName = LabelStyleName;
    copy->NoDatabaseSync = NoDatabaseSync;
    copy->DbLinked = false;
    return copy;
}

bool TAECC_POINT::CanMove(bool tell) const
{
    if (!LockPoint)
        return true;
    if (tell && GetHost() != nullptr)
        GetHost()->ReportMessage(LockedMessage, ColorError, false);
    return false;
}

void TAECC_POINT::Move(const TPoint3D& delta)
{
    if (!CanMove(!NoDatabaseSync))
        return;
    TZNCustomObject::Move(delta);
    ReadBackPosition();
}

void TAECC_POINT::Rotate(const TPoint3D& centre, double angle)
{
    if (!CanMove(false))
        return;
    TZNCustomObject::Rotate(centre, angle);
    ReadBackPosition();
}

void TAECC_POINT::Scale(const TPoint3D& centre, double factor)
{
    if (!CanMove(false))
        return;
    TZNCustomObject::Scale(centre, factor);
    ReadBackPosition();
}

void TAECC_POINT::TransformBy(const TMatrix& matrix)
{
    if (!CanMove(false))
        return;
    TZNCustomObject::TransformBy(matrix);
    ReadBackPosition();
}

void TAECC_POINT::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    if (!CanMove(false))
        return;
    TZNCustomObject::TransformPoints(mapping, scaleFactor, angle);
    ReadBackPosition();
}

void TAECC_POINT::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (!CanMove(true))
        return;
    const double elevation = Elevation;
    TZNCustomObject::MoveGripPoint(index, point);
    if (Points.empty())
        return;
    Easting = Points[0].x;
    Northing = Points[0].y;
    Elevation = elevation;
    Points[0].z = elevation;
    RecalcBounds();
    SyncToDatabase();
}

void TAECC_POINT::AfterPointsEdited()
{
    TZNCustomObject::AfterPointsEdited();
    ReadBackPosition();
}

void TAECC_POINT::WriteDXF(TDXFWriter& writer)
{
    const std::string layer = GetLayer() != nullptr ? GetLayer()->Name() : std::string("0");
    WriteDxfEntityStart(writer, *this, "POINT");
    writer.WriteString(SubclassGroup, "AcDbPoint");
    const TPoint3D position{Easting, Northing, Elevation};
    WriteDxfPoint(writer, PositionGroup, position);
    writer.WriteString(XDataAppGroup, "ORDAX_SURVEY");
    writer.WriteString(XDataStringGroup, fmt::sprintf("PTNO=%d", PointNumber));
    writer.WriteString(XDataStringGroup, "PTNAME=" + PointName);
    writer.WriteString(XDataStringGroup, "GROUP=" + PointGroup);
    writer.WriteString(XDataStringGroup, "RDESC=" + RawDescription);
    writer.WriteString(XDataStringGroup, "FDESC=" + FullDescription);
    WriteDxfPoint(writer, XDataPointGroup, position);
    if (!LabelVisible)
        return;
    const double height = LabelFontSize * DxfLabelHeightPerPoint;
    const std::vector<std::string> lines = GetLabelLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        writer.WriteString(0, "TEXT");
        writer.WriteString(LayerGroup, layer);
        writer.WriteDouble(10, Easting);
        writer.WriteDouble(20, Northing - static_cast<double>(i) * height);
        writer.WriteString(30, "0");
        writer.WriteDouble(40, height);
        writer.WriteString(1, lines[i]);
    }
}

} // namespace ordax
