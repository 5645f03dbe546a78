#include "exchange/dxf/UOleFrameImage.h"

#include "entities/solids/UCADImage.h"
#include "core/model/UGeometry.h"
#include "exchange/dxf/UOlePicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr size_t CornerBytes = 98;
constexpr double MaxSide = 1e12;
constexpr double SideTolerance = 1e-6;

TPoint3D PointAt(std::span<const uint8_t> data, size_t at)
{
    return TPoint3D{OleDouble(data, at), OleDouble(data, at + 8), OleDouble(data, at + 16)};
}

double Distance(const TPoint3D& a, const TPoint3D& b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

// Upper left, upper right, lower right, lower left.
struct TFrame {
    TPoint3D Corners[4];
};

bool ReadFrameCorners(std::span<const uint8_t> payload, TFrame& frame)
{
    if (payload.size() < CornerBytes)
        return false;
    for (size_t i = 0; i < 4; ++i)
        frame.Corners[i] = PointAt(payload, 2 + 24 * i);
    const TPoint3D* c = frame.Corners;
    if (!std::isfinite(c[0].x) || !std::isfinite(c[2].x))
        return false;
    const double bottom = Distance(c[3], c[2]);
    const double left = Distance(c[3], c[0]);
    const double top = Distance(c[0], c[1]);
    const double right = Distance(c[2], c[1]);
    const auto usable = [](double side) { return side > 0.0 && side < MaxSide; };
    return usable(bottom) && usable(left) && std::abs(top - bottom) <= SideTolerance * bottom
        && std::abs(right - left) <= SideTolerance * left;
}

} // namespace

std::unique_ptr<TCADImage> CreateOleFrameImage(TCADCanvas& canvas, std::span<const uint8_t> payload,
                                               bool useGivenCorners, double x1, double y1, double x2, double y2,
                                               uint16_t attribute1, uint16_t attribute2, uint8_t attribute3)
{
    TOlePicture picture;
    if (!ExtractOlePicture(payload, picture))
        return nullptr;
    TFrame frame;
    if (!ReadFrameCorners(payload, frame)) {
        if (!useGivenCorners)
            return nullptr;
        const double left = std::min(x1, x2);
        const double right = std::max(x1, x2);
        const double low = std::min(y1, y2);
        const double high = std::max(y1, y2);
        frame = TFrame{{{left, high, 0.0}, {right, high, 0.0}, {right, low, 0.0}, {left, low, 0.0}}};
    }
    const TPoint3D& lowerLeft = frame.Corners[3];
    const TPoint3D& lowerRight = frame.Corners[2];
    const double width = Distance(lowerLeft, lowerRight);
    const double height = Distance(lowerLeft, frame.Corners[0]);
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
        return nullptr;
    auto image = std::make_unique<TCADImage>(&canvas);
    image->EmbeddedPicture = std::move(picture.Bytes);
    image->Format = picture.Extension;
    image->SetPoint(0, lowerLeft);
    image->WorldWidth = width;
    image->WorldHeight = height;
    if (lowerRight.x != lowerLeft.x || lowerRight.y != lowerLeft.y || lowerRight.z != lowerLeft.z)
        image->Rotation = std::atan2(lowerRight.y - lowerLeft.y, lowerRight.x - lowerLeft.x) * 180.0 / std::numbers::pi;
    image->PixelWidth = picture.Width;
    image->PixelHeight = picture.Height;
    image->OlePayload.assign(payload.begin(), payload.end());
    image->OleAttribute1 = attribute1;
    image->OleAttribute2 = attribute2;
    image->OleAttribute3 = attribute3;
    return image;
}

} // namespace ordax
