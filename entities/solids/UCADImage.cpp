// The raster image's placement geometry, grips, transforms, copy and undo
// snapshot. Loading is in UCADImageLoad.cpp, drawing in UCADImageDraw.cpp.

#include "entities/solids/UCADImage.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "entities/basic/UEntitySnapshot.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double FullTurn = 360.0;
constexpr double TurnTolerance = 1e-9;
// A grip drag shorter than this leaves the width as it was.
constexpr double MinGripWidth = 1e-6;
constexpr int32_t InsertionGrip = 0;
constexpr int32_t FarCornerGrip = 1;
constexpr double FullOpacity = 255.0;

const TEntityClassRegistration ImageClass("Image", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADImage>(canvas);
});

} // namespace

TCADImage::TCADImage(TCADCanvas* canvas) : TDrawObject(canvas)
{
    AddPoint(TPoint3D{});
}

void TCADImage::SetImagePath(const std::string& path)
{
    if (path == ImagePath)
        return;
    ImagePath = path;
    FSizeRead = false;
    DropBitmaps();
    ReadSizeOnce();
}

void TCADImage::SetWorldWidth(double width)
{
    WorldWidth = width;
    if (PixelWidth == 0) {
        FSizeRead = false;
        ReadSizeOnce();
    }
    if (PixelWidth > 0 && PixelHeight > 0)
        WorldHeight = width * PixelHeight / PixelWidth;
}

void TCADImage::ApplyAspectHeight()
{
    if (WorldHeight != 0.0 || WorldWidth <= 0.0 || PixelWidth <= 0 || PixelHeight <= 0)
        return;
    WorldHeight = WorldWidth * PixelHeight / PixelWidth;
    RecalcBounds();
}

void TCADImage::GetCorners(TPoint3DArray& corners) const
{
    const TPoint3D i = GetPoint(0);
    const double r = Rotation / DegreesPerRadian;
    const TPoint3D along{WorldWidth * std::cos(r), WorldWidth * std::sin(r), 0.0};
    const TPoint3D across{-WorldHeight * std::sin(r), WorldHeight * std::cos(r), 0.0};
    const TPoint3D c1 = AddPoints(i, along);
    corners = {i, c1, AddPoints(c1, across), AddPoints(i, across), i};
}

bool TCADImage::IsRotated() const
{
    const double a = Rotation - FullTurn * std::floor(Rotation / FullTurn);
    return a > TurnTolerance && a < FullTurn - TurnTolerance;
}

int32_t TCADImage::GetFade() const
{
    return int32_t(std::nearbyint((FullOpacity * 100.0 - 100.0 * Opacity) / FullOpacity));
}

void TCADImage::SetFade(int32_t fade)
{
    fade = std::clamp(fade, 0, 100);
    Opacity = uint8_t(std::nearbyint((FullOpacity * 100.0 - FullOpacity * fade) / 100.0));
}

void TCADImage::SetBrightness(int32_t value) { Brightness = std::clamp(value, 0, 100); }

void TCADImage::SetContrast(int32_t value) { Contrast = std::clamp(value, 0, 100); }

void TCADImage::SetClipFromPixels(int32_t clipType, const TPoint3DArray& pixels, int32_t pixelWidth,
                                  int32_t pixelHeight)
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixels.size() < 2)
        return;
    ClipType = clipType;
    ClipBoundary.clear();
    for (const TPoint3D& pixel : pixels)
        ClipBoundary.push_back(TPoint3D{(pixel.x + 0.5) / pixelWidth, 1.0 - (pixel.y + 0.5) / pixelHeight, 0.0});
}

bool TCADImage::IsClipValid() const
{
    return ClipType == 1 ? ClipBoundary.size() == 2 : ClipBoundary.size() > 2;
}

bool TCADImage::HitTestInterior(const TPoint3D&) { return false; }

bool TCADImage::IsPickableInside() const { return true; }

std::unique_ptr<TDrawObject> TCADImage::Clone() const
{
    // The picture itself is not copied: the copy loads it when first drawn.
    auto copy = std::make_unique<TCADImage>(GetCanvas());
    CopyPropertiesTo(*copy);
    copy->ImagePath = ImagePath;
    copy->EmbeddedPicture = EmbeddedPicture;
    copy->Format = Format;
    copy->OlePayload = OlePayload;
    copy->OleAttribute1 = OleAttribute1;
    copy->OleAttribute2 = OleAttribute2;
    copy->OleAttribute3 = OleAttribute3;
    copy->Points[0] = GetPoint(0);
    copy->WorldWidth = WorldWidth;
    copy->WorldHeight = WorldHeight;
    copy->Rotation = Rotation;
    copy->Opacity = Opacity;
    copy->Transparent = Transparent;
    copy->Brightness = Brightness;
    copy->Contrast = Contrast;
    copy->ClipType = ClipType;
    copy->ClipBoundary = ClipBoundary;
    copy->Clipping = Clipping;
    copy->ClipInside = ClipInside;
    copy->ShowImage = ShowImage;
    copy->PixelWidth = PixelWidth;
    copy->PixelHeight = PixelHeight;
    copy->RecalcBounds();
    return copy;
}

// The picture's own size and turn change first, so that the base's bounds
// and change notice see the finished placement.
void TCADImage::Rotate(const TPoint3D& centre, double angle)
{
    Rotation += angle * DegreesPerRadian;
    TDrawObject::Rotate(centre, angle);
}

void TCADImage::Scale(const TPoint3D& centre, double factor)
{
    WorldWidth *= std::fabs(factor);
    WorldHeight *= std::fabs(factor);
    TDrawObject::Scale(centre, factor);
}

void TCADImage::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    WorldWidth *= scaleFactor;
    WorldHeight *= scaleFactor;
    Rotation += angle * DegreesPerRadian;
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

std::string TCADImage::GetTypeName() const { return "Image"; }

void TCADImage::GetGripPoints(TPoint3DArray& grips) const
{
    TPoint3DArray corners;
    GetCorners(corners);
    grips = {corners[0], corners[2]};
}

void TCADImage::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index == InsertionGrip) {
        if (Points.empty())
            Points.push_back(point);
        else
            Points[0] = point;
    } else if (index == FarCornerGrip) {
        double d = Distance2D(GetPoint(0), point);
        // The grip is the far corner: its distance is the frame's diagonal.
        if (PixelWidth > 0 && PixelHeight > 0) {
            const double aspect = double(PixelHeight) / PixelWidth;
            d /= std::sqrt(aspect * aspect + 1.0);
        }
        if (d > MinGripWidth)
            SetWorldWidth(d);
    }
    RecalcBounds();
}

void TCADImage::GetOutlinePoints(TPoint3DArray& points) const { GetCorners(points); }

void TCADImage::RecalcBounds()
{
    TPoint3DArray corners;
    GetCorners(corners);
    const double z = GetPoint(0).z;
    ResetBox(Bounds);
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        ExpandBox(Bounds, TPoint3D{corners[i].x, corners[i].y, z});
}

void TCADImage::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, WorldWidth);
    WriteStreamDouble(stream, WorldHeight);
    WriteStreamDouble(stream, Rotation);
    WriteStreamByte(stream, Opacity);
    WriteStreamBool(stream, ShowImage);
    WriteStreamString(stream, ImagePath);
}

void TCADImage::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) {
        const double width = ReadStreamDouble(in);
        const double height = ReadStreamDouble(in);
        const double rotation = ReadStreamDouble(in);
        const uint8_t opacity = ReadStreamByte(in);
        const bool showImage = ReadStreamBool(in);
        const std::string path = ReadStreamString(in);
        WorldWidth = width;
        WorldHeight = height;
        Rotation = rotation;
        Opacity = opacity;
        ShowImage = showImage;
        SetImagePath(path);
    });
    RecalcBounds();
}

} // namespace ordax
