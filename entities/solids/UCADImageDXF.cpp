// The raster image's DXF record. The picture file itself is named by the
// IMAGEDEF object that the writer's image-definition pass adds; the IMAGE
// record refers to it by handle and carries the placement as the picture's
// pixel vectors.

#include "entities/solids/UCADImage.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/ULayers.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t TypeGroup = 0;
constexpr int32_t HandleGroup = 5;
constexpr int32_t SubclassGroup = 100;
constexpr int32_t LayerGroup = 8;
constexpr int32_t InsertionXGroup = 10;
constexpr int32_t InsertionYGroup = 20;
constexpr int32_t InsertionZGroup = 30;
constexpr int32_t UVectorGroup = 11;
constexpr int32_t VVectorGroup = 12;
constexpr int32_t PixelWidthGroup = 13;
constexpr int32_t PixelHeightGroup = 23;
constexpr int32_t ImageDefGroup = 340;
constexpr int32_t ReactorGroup = 360;
constexpr int32_t DisplayFlagsGroup = 70;
constexpr int32_t ClippingGroup = 280;
constexpr int32_t BrightnessGroup = 281;
constexpr int32_t ContrastGroup = 282;
constexpr int32_t FadeGroup = 283;
// Show the image, and show it when not aligned with the screen.
constexpr int32_t ShownFlags = 3;
constexpr int32_t NeutralAdjustment = 50;
constexpr uint8_t Opaque = 255;

// A picture edge as the vector of one pixel along it: the unit direction
// when the pixel count is unknown.
TPoint3D PixelVector(double length, int32_t pixels, double dx, double dy)
{
    const double k = pixels < 1 ? 1.0 : length / pixels;
    return TPoint3D{k * dx, k * dy, 0.0};
}

} // namespace

void TCADImage::WriteDXF(TDXFWriter& writer)
{
    // The image record has no owner group: the IMAGEDEF reactor links it.
    writer.WriteString(TypeGroup, "IMAGE");
    writer.WriteString(HandleGroup, EntityRecordHandle(writer, *this));
    writer.WriteString(SubclassGroup, "AcDbEntity");
    writer.WriteString(LayerGroup, GetLayer() != nullptr ? GetLayer()->Name() : "0");
    WriteDxfLinetype(writer, *this);
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbRasterImage");
    const TPoint3D insertion = GetPoint(0);
    writer.WriteDouble(InsertionXGroup, insertion.x);
    writer.WriteDouble(InsertionYGroup, insertion.y);
    writer.WriteDouble(InsertionZGroup, 0.0);
    const double r = Rotation * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    WriteDxfPoint(writer, UVectorGroup, PixelVector(WorldWidth, PixelWidth, c, s));
    WriteDxfPoint(writer, VVectorGroup, PixelVector(WorldHeight, PixelHeight, -s, c));
    writer.WriteInteger(PixelWidthGroup, PixelWidth);
    writer.WriteInteger(PixelHeightGroup, PixelHeight);
    if (!ImageDefHandle.empty()) {
        writer.WriteString(ImageDefGroup, ImageDefHandle);
        writer.WriteString(ReactorGroup, ImageDefReactorHandle);
    } else {
        writer.WriteString(ImageDefGroup, "0");
    }
    writer.WriteInteger(DisplayFlagsGroup, ShownFlags);
    if (Opacity != Opaque) {
        writer.WriteInteger(ClippingGroup, 0);
        writer.WriteInteger(BrightnessGroup, NeutralAdjustment);
        writer.WriteInteger(ContrastGroup, NeutralAdjustment);
        writer.WriteInteger(FadeGroup, GetFade());
    }
}

} // namespace ordax
