// Records whose content is not plain geometry: ACIS bodies with the binary
// data of the ACDSDATA section, raster IMAGE references and WIPEOUT masks.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "entities/solids/UCADAcisEntity.h"
#include "entities/solids/UCADImage.h"
#include "entities/solids/UCADWipeout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double AxisTolerance = 1e-12;
constexpr int32_t TransparentFlag = 8;
constexpr double MaxPixels = 1e9;

// A pixel count of the file, rounded; 1 for a value that is no number.
int32_t PixelCount(double value)
{
    return std::isfinite(value) ? static_cast<int32_t>(std::lround(std::clamp(value, -MaxPixels, MaxPixels))) : 1;
}

} // namespace

std::vector<uint8_t> DxfHexBytes(std::string_view hex, size_t limit)
{
    std::vector<uint8_t> bytes(std::min(hex.size() / 2, limit));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int32_t high = HexDigitValue(hex[2 * i]);
        const int32_t low = HexDigitValue(hex[2 * i + 1]);
        bytes[i] = high < 0 || low < 0 ? 0 : static_cast<uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadAcisEntity(TCADCanvas& canvas, std::string_view typeName)
{
    auto body = std::make_unique<TCADAcisEntity>(&canvas);
    ApplyCommonProperties(*body, canvas);
    body->DxfTypeName = std::string(typeName);
    body->ModelerVersion = GetInt(70, 1);
    const std::string handle = UpperCaseAscii(GetStr(5));
    if (!handle.empty())
        AcisEntities[handle] = body.get();
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        if (code == 1 || code == 3)
            body->SatLines.emplace_back(GroupValue(i));
        else if (code == 100)
            body->SubclassMarkers.emplace_back(TrimmedDxfValue(GroupValue(i)));
        else if (code == 350)
            body->HistoryHandle = std::string(TrimmedDxfValue(GroupValue(i)));
    }
    double x = 0.0;
    const int32_t at = FindCode(10);
    const bool placed = at >= 0 && TryDxfReal(GroupValue(at), x);
    const TPoint3D centre = placed ? GetPoint(10) : TPoint3D{};
    body->AddPoint(TPoint3D{centre.x - 1.0, centre.y - 1.0, centre.z - 1.0});
    body->AddPoint(TPoint3D{centre.x + 1.0, centre.y + 1.0, centre.z + 1.0});
    body->RecalcBounds();
    return body;
}

void TDXFReader2018::ReadAcdsData()
{
    bool asm_ = false;
    int64_t size = 0;
    std::string hex;
    std::string handle;
    const auto attach = [&] {
        const auto body = AcisEntities.find(handle);
        if (asm_ && !handle.empty() && !hex.empty() && body != AcisEntities.end())
            body->second->SabData = DxfHexBytes(hex, size > 0 ? static_cast<size_t>(size) : SIZE_MAX);
        asm_ = false;
        size = 0;
        hex.clear();
        handle.clear();
    };
    int32_t code = 0;
    std::string_view value;
    while (NextPair(code, value)) {
        switch (code) {
        case 0:
            attach();
            if (UpperCaseAscii(TrimmedDxfValue(value)) == "ENDSEC")
                return;
            break;
        case 2: asm_ = asm_ || TrimmedDxfValue(value) == "ASM_Data"; break;
        case 94: size = DxfInteger(value, 0); break;
        case 310: hex += TrimmedDxfValue(value); break;
        case 320: handle = UpperCaseAscii(TrimmedDxfValue(value)); break;
        default: break;
        }
    }
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadImage(TCADCanvas& canvas)
{
    const TPoint3D insertion = GetPoint(10);
    const double ux = GetDouble(11, 1.0);
    const double uy = GetDouble(21, 0.0);
    const double vx = GetDouble(12, 0.0);
    const double vy = GetDouble(22, 1.0);
    const int32_t pixelWidth = PixelCount(GetDouble(13, 1.0));
    const int32_t pixelHeight = PixelCount(GetDouble(23, 1.0));
    auto image = std::make_unique<TCADImage>(&canvas);
    image->SetPoint(0, insertion);
    image->WorldWidth = std::hypot(ux, uy) * pixelWidth;
    image->WorldHeight = std::hypot(vx, vy) * pixelHeight;
    image->PixelWidth = pixelWidth;
    image->PixelHeight = pixelHeight;
    if (std::abs(ux) > AxisTolerance || std::abs(uy) > AxisTolerance)
        image->Rotation = std::atan2(uy, ux) * 180.0 / std::numbers::pi;

    const TPoint3DArray pixels = CodePoints(14);
    const int32_t count = StatedCount(91, pixels.size(), 2);
    if (count > 1) {
        image->SetClipFromPixels(GetInt(71, 1), TPoint3DArray(pixels.begin(), pixels.begin() + count), pixelWidth,
                                 pixelHeight);
        image->Clipping = GetInt(280, 0) != 0 && image->IsClipValid();
        image->ClipInside = GetInt(290, 0) != 0;
    }
    image->Transparent = (GetInt(70, 0) & TransparentFlag) != 0;
    image->SetBrightness(GetInt(281, 50));
    image->SetContrast(GetInt(282, 50));
    image->SetFade(GetInt(283, 0));
    image->RecalcBounds();
    ApplyCommonProperties(*image, canvas);
    PendingImages.push_back({image.get(), UpperCaseAscii(GetStr(340))});
    return image;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadWipeout(TCADCanvas& canvas)
{
    const TPoint3DArray clip = CodePoints(14);
    const int32_t count = StatedCount(91, clip.size(), 2);
    if (count < 2)
        return nullptr;
    const double ox = GetDouble(10, 0.0);
    const double oy = GetDouble(20, 0.0);
    const double ux = GetDouble(11, 1.0);
    const double uy = GetDouble(21, 0.0);
    const double vx = GetDouble(12, 0.0);
    const double vy = GetDouble(22, 1.0);
    // The boundary runs in the pixel coordinates of the mask image: x to
    // the right from -0.5 at its left edge, y downwards from -0.5 at its top.
    const double pixelsHigh = GetDouble(23, 1.0);
    auto wipeout = std::make_unique<TCADWipeout>(&canvas);
    for (int32_t i = 0; i < count; ++i) {
        const TPoint3D& p = clip[static_cast<size_t>(i)];
        const double u = p.x + 0.5;
        const double v = pixelsHigh - 0.5 - p.y;
        wipeout->AddPoint(TPoint3D{ox + u * ux + v * vx, oy + u * uy + v * vy, 0.0});
    }
    if (wipeout->PointCount() <= 2)
        return nullptr;
    ApplyCommonProperties(*wipeout, canvas);
    return wipeout;
}

} // namespace ordax
