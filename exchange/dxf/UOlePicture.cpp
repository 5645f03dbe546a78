#include "exchange/dxf/UOlePicture.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace ordax {

namespace {

constexpr uint32_t EmrHeader = 1;
constexpr uint32_t EmrEof = 14;
constexpr uint32_t EmrComment = 70;
constexpr uint32_t EmrBitBlt = 76;
constexpr uint32_t EmrStretchBlt = 77;
constexpr uint32_t EmrStretchDIBits = 81;
constexpr uint32_t EmfSignature = 0x464D4520;
constexpr uint32_t EmfPlusTag = 0x2B464D45;
constexpr uint16_t EmfPlusObject = 0x4008;
constexpr uint32_t EmfPlusImageObject = 5;
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr uint16_t MetaEscape = 0x0626;
constexpr uint16_t MetaDibBitBlt = 0x0940;
constexpr uint16_t MetaDibStretchBlt = 0x0B41;
constexpr uint16_t MetaStretchDib = 0x0F43;
constexpr uint32_t WmfCommentTag = 0x43464D57;
constexpr uint32_t SrcPaint = 0xEE0086;
constexpr uint32_t SrcAnd = 0x8800C6;
constexpr size_t MinPictureBytes = 17;

// One bitmap found in a metafile.
struct TDibRef {
    TOleBytes Header; // BITMAPINFOHEADER-type header with its colour table
    TOleBytes Bits;
    uint32_t RasterOp = 0;
};

uint32_t BigUInt32(std::span<const uint8_t> d, size_t at)
{
    if (at >= d.size() || d.size() - at < 4)
        return 0;
    return (static_cast<uint32_t>(d[at]) << 24) | (static_cast<uint32_t>(d[at + 1]) << 16)
        | (static_cast<uint32_t>(d[at + 2]) << 8) | d[at + 3];
}

uint16_t BigUInt16(std::span<const uint8_t> d, size_t at)
{
    if (at >= d.size() || d.size() - at < 2)
        return 0;
    return static_cast<uint16_t>((d[at] << 8) | d[at + 1]);
}

int32_t Int32At(std::span<const uint8_t> d, size_t at) { return static_cast<int32_t>(OleUInt32(d, at)); }

bool StartsWith(std::span<const uint8_t> d, std::initializer_list<uint8_t> bytes)
{
    return d.size() >= bytes.size() && std::equal(bytes.begin(), bytes.end(), d.begin());
}

void TakeWhole(std::span<const uint8_t> data, TOlePicture& picture, const char* extension, int32_t width,
               int32_t height)
{
    picture.Bytes.assign(data.begin(), data.end());
    picture.Extension = extension;
    picture.Width = width;
    picture.Height = height;
}

void SniffPng(std::span<const uint8_t> data, TOlePicture& picture)
{
    size_t end = data.size();
    for (size_t at = 8; at + 8 <= data.size();) {
        const uint64_t length = BigUInt32(data, at);
        if (std::equal(data.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       data.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND")) {
            end = std::min<size_t>(data.size(), at + 12);
            break;
        }
        const uint64_t next = at + 12 + length;
        if (next > data.size())
            break;
        at = static_cast<size_t>(next);
    }
    const bool sized = data.size() > 23;
    TakeWhole(data.first(end), picture, ".png", sized ? static_cast<int32_t>(BigUInt32(data, 16)) : 0,
              sized ? static_cast<int32_t>(BigUInt32(data, 20)) : 0);
}

bool IsStartOfFrame(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void SniffJpeg(std::span<const uint8_t> data, TOlePicture& picture)
{
    int32_t width = 0;
    int32_t height = 0;
    for (size_t at = 2; at + 9 < data.size();) {
        if (data[at] != 0xFF)
            break;
        if (IsStartOfFrame(data[at + 1])) {
            height = BigUInt16(data, at + 5);
            width = BigUInt16(data, at + 7);
            break;
        }
        at += BigUInt16(data, at + 2) + size_t{2};
    }
    TakeWhole(data, picture, ".jpg", width, height);
}

bool IsBmpHeaderSize(uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool IsEmf(std::span<const uint8_t> data)
{
    return OleUInt32(data, 0) == EmrHeader && OleUInt32(data, 40) == EmfSignature;
}

// Walks the EMF records; the visitor sees each record's bytes.
template <typename TVisit>
void WalkEmf(std::span<const uint8_t> data, TVisit&& visit)
{
    for (size_t at = 0; at + 8 <= data.size();) {
        const uint32_t type = OleUInt32(data, at);
        const uint32_t size = OleUInt32(data, at + 4);
        if (type == EmrEof || size < 8 || size > data.size() - at)
            return;
        visit(type, data.subspan(at, size));
        at += size;
    }
}

// The header and colour table size of a bitmap header; 0 drops the bitmap.
size_t DibHeaderBytes(std::span<const uint8_t> header)
{
    const uint32_t size = OleUInt32(header, 0);
    if (size != 40 && size != 52 && size != 56 && size != 108 && size != 124)
        return 0;
    const uint16_t bitCount = OleUInt16(header, 14);
    uint64_t colours = OleUInt32(header, 32);
    if (colours == 0 && bitCount < 9)
        colours = uint64_t{1} << bitCount;
    uint64_t bytes = size + 4 * colours;
    if (size == 40 && OleUInt32(header, 16) == 3)
        bytes += 12;
    return bytes > header.size() ? header.size() : static_cast<size_t>(bytes);
}

void AddDibRef(std::vector<TDibRef>& dibs, std::span<const uint8_t> header, std::span<const uint8_t> bits,
               uint32_t rasterOp)
{
    if (OleUInt32(header, 0) < 40 || bits.empty())
        return;
    const int32_t width = Int32At(header, 4);
    const int32_t height = Int32At(header, 8);
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return;
    dibs.push_back(TDibRef{TOleBytes(header.begin(), header.end()), TOleBytes(bits.begin(), bits.end()), rasterOp});
}

// A bitmap given by offsets and sizes inside its record.
void AddRecordDib(std::vector<TDibRef>& dibs, std::span<const uint8_t> record, uint32_t rasterOp, size_t fields)
{
    const uint32_t headerAt = OleUInt32(record, fields);
    const uint32_t headerSize = OleUInt32(record, fields + 4);
    const uint32_t bitsAt = OleUInt32(record, fields + 8);
    const uint32_t bitsSize = OleUInt32(record, fields + 12);
    if (headerSize < 40 || bitsSize == 0 || headerAt > record.size() || headerSize > record.size() - headerAt
        || bitsAt > record.size() || bitsSize > record.size() - bitsAt)
        return;
    AddDibRef(dibs, record.subspan(headerAt, headerSize), record.subspan(bitsAt, bitsSize), rasterOp);
}

std::vector<TDibRef> CollectEmfDibs(std::span<const uint8_t> emf)
{
    std::vector<TDibRef> dibs;
    WalkEmf(emf, [&](uint32_t type, std::span<const uint8_t> record) {
        if (type == EmrBitBlt || type == EmrStretchBlt)
            AddRecordDib(dibs, record, OleUInt32(record, 40), 84);
        else if (type == EmrStretchDIBits)
            AddRecordDib(dibs, record, OleUInt32(record, 68), 48);
    });
    return dibs;
}

bool ExtractEmfPlusImage(std::span<const uint8_t> emf, TOlePicture& picture)
{
    bool found = false;
    TOleBytes gathered;
    uint64_t total = 0;
    WalkEmf(emf, [&](uint32_t type, std::span<const uint8_t> record) {
        if (found || type != EmrComment || OleUInt32(record, 12) != EmfPlusTag)
            return;
        const size_t end = std::min<size_t>(record.size(), size_t{12} + OleUInt32(record, 8));
        for (size_t at = 16; at + 12 <= end;) {
            const uint16_t kind = OleUInt16(record, at);
            const uint16_t flags = OleUInt16(record, at + 2);
            const uint32_t size = OleUInt32(record, at + 4);
            const uint32_t dataSize = OleUInt32(record, at + 8);
            if (size < 12 || size > end - at)
                return;
            if (kind == EmfPlusObject && ((flags >> 8) & 0x7F) == EmfPlusImageObject) {
                const bool continued = (flags & 0x8000) != 0;
                if (continued && gathered.empty())
                    total = OleUInt32(record, at + 12);
                const std::span<const uint8_t> part =
                    OleBytesAt(record.first(at + size), at + (continued ? 16 : 12), continued ? dataSize - 4 : dataSize);
                gathered.insert(gathered.end(), part.begin(), part.end());
                if (!continued)
                    total = gathered.size();
                if (gathered.size() >= total) {
                    const std::span<const uint8_t> object(gathered);
                    if (OleUInt32(object, 4) == 1 && OleUInt32(object, 24) == 1)
                        found = SniffPicture(OleBytesAt(object, 28, object.size()), picture);
                    gathered.clear();
                    total = 0;
                }
            }
            at += size;
        }
    });
    return found;
}

TOleBytes DibToBmp(const TDibRef& dib)
{
    const uint32_t offset = 14 + static_cast<uint32_t>(dib.Header.size());
    const uint32_t fileSize = offset + static_cast<uint32_t>(dib.Bits.size());
    TOleBytes bmp{'B', 'M'};
    for (const uint32_t value : {fileSize, 0u, offset})
        for (int shift = 0; shift < 32; shift += 8)
            bmp.push_back(static_cast<uint8_t>(value >> shift));
    bmp.insert(bmp.end(), dib.Header.begin(), dib.Header.end());
    bmp.insert(bmp.end(), dib.Bits.begin(), dib.Bits.end());
    return bmp;
}

bool DecodeBmp(const TOleBytes& bmp, QImage& image)
{
    const std::span<const uint8_t> header = OleBytesAt(bmp, 14, bmp.size());
    const int64_t pixels = static_cast<int64_t>(std::abs(Int32At(header, 4))) * std::abs(static_cast<int64_t>(Int32At(header, 8)));
    if (pixels <= 0 || pixels > MaxOlePicturePixels)
        return false;
    image = QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
    return !image.isNull();
}

bool MaskedPng(const TDibRef& main, const TDibRef& mask, TOlePicture& picture)
{
    QImage image;
    QImage maskImage;
    if (!DecodeBmp(DibToBmp(main), image) || !DecodeBmp(DibToBmp(mask), maskImage))
        return false;
    image = image.convertToFormat(QImage::Format_ARGB32);
    maskImage = maskImage.convertToFormat(QImage::Format_RGB32);
    const bool opaqueOnSet = mask.RasterOp == SrcPaint;
    const int width = std::min(image.width(), maskImage.width());
    const int height = std::min(image.height(), maskImage.height());
    for (int y = 0; y < height; ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* maskPixels = reinterpret_cast<const QRgb*>(maskImage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool set = (qRed(maskPixels[x]) & 0x80) != 0;
            pixels[x] = qRgba(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]), set == opaqueOnSet ? 255 : 0);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    picture.Bytes.assign(png.begin(), png.end());
    picture.Extension = ".png";
    picture.Width = image.width();
    picture.Height = image.height();
    return true;
}

// The main bitmap, with its mask when one of its size goes with it.
bool PickDib(const std::vector<TDibRef>& dibs, TOlePicture& picture)
{
    const TDibRef* main = nullptr;
    const auto bits = [](const TDibRef& d) { return OleUInt16(d.Header, 14); };
    const auto area = [](const TDibRef& d) {
        return static_cast<int64_t>(Int32At(d.Header, 4)) * std::abs(static_cast<int64_t>(Int32At(d.Header, 8)));
    };
    for (const TDibRef& dib : dibs)
        if (main == nullptr || bits(dib) > bits(*main) || (bits(dib) == bits(*main) && area(dib) > area(*main)))
            main = &dib;
    if (main == nullptr)
        return false;
    const TDibRef* mask = nullptr;
    if (bits(*main) > 1)
        for (const TDibRef& dib : dibs)
            if (&dib != main && bits(dib) == 1 && Int32At(dib.Header, 4) == Int32At(main->Header, 4)
                && std::abs(static_cast<int64_t>(Int32At(dib.Header, 8))) == std::abs(static_cast<int64_t>(Int32At(main->Header, 8)))
                && (dib.RasterOp == SrcPaint || dib.RasterOp == SrcAnd))
                mask = &dib;
    if (mask != nullptr && MaskedPng(*main, *mask, picture))
        return true;
    return SniffPicture(DibToBmp(*main), picture);
}

bool EmfRoute(std::span<const uint8_t> emf, TOlePicture& picture)
{
    return ExtractEmfPlusImage(emf, picture) || PickDib(CollectEmfDibs(emf), picture);
}

bool WmfRoute(std::span<const uint8_t> data, TOlePicture& picture)
{
    size_t at = OleUInt32(data, 0) == PlaceableKey ? 22 : 0;
    at += 18;
    TOleBytes embedded;
    std::vector<TDibRef> dibs;
    while (at + 6 <= data.size()) {
        const uint64_t size = uint64_t{OleUInt32(data, at)} * 2;
        const uint16_t function = OleUInt16(data, at + 4);
        if (size < 6 || function == 0 || size > data.size() - at)
            break;
        const std::span<const uint8_t> record = data.subspan(at, static_cast<size_t>(size));
        const uint64_t words = size / 2;
        if (function == MetaEscape && OleUInt16(record, 6) == 15 && OleUInt32(record, 10) == WmfCommentTag) {
            const std::span<const uint8_t> piece = OleBytesAt(record, 44, OleUInt32(record, 32));
            embedded.insert(embedded.end(), piece.begin(), piece.end());
        } else if ((function == MetaDibBitBlt && words >= 13) || (function == MetaDibStretchBlt && words >= 15)
                   || function == MetaStretchDib) {
            const size_t bitmapAt = function == MetaDibBitBlt ? 22 : function == MetaDibStretchBlt ? 26 : 28;
            const std::span<const uint8_t> bitmap = OleBytesAt(record, bitmapAt, record.size());
            const size_t headerBytes = DibHeaderBytes(bitmap);
            if (headerBytes > 0)
                AddDibRef(dibs, bitmap.first(headerBytes), bitmap.subspan(headerBytes), OleUInt32(record, 6));
        }
        at += static_cast<size_t>(size);
    }
    if (IsEmf(embedded) && EmfRoute(embedded, picture))
        return true;
    return PickDib(dibs, picture);
}

bool IsWmf(std::span<const uint8_t> data)
{
    const uint16_t type = OleUInt16(data, 0);
    return OleUInt32(data, 0) == PlaceableKey || ((type == 1 || type == 2) && OleUInt16(data, 2) == 9);
}

// The presentation data of an OlePres stream.
std::span<const uint8_t> OlePresData(std::span<const uint8_t> stream)
{
    const uint32_t first = OleUInt32(stream, 0);
    uint64_t at = first == 0xFFFFFFFFu ? 8 : uint64_t{4} + first;
    const uint32_t deviceSize = std::max<uint32_t>(4, OleUInt32(stream, static_cast<size_t>(std::min<uint64_t>(at, SIZE_MAX))));
    at += uint64_t{deviceSize} + 24;
    if (at >= stream.size())
        return {};
    const uint32_t size = OleUInt32(stream, static_cast<size_t>(at));
    return OleBytesAt(stream, static_cast<size_t>(at) + 4, size);
}

} // namespace

bool SniffPicture(std::span<const uint8_t> data, TOlePicture& picture)
{
    if (data.size() < MinPictureBytes)
        return false;
    if (StartsWith(data, {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}))
        SniffPng(data, picture);
    else if (StartsWith(data, {0xFF, 0xD8, 0xFF}))
        SniffJpeg(data, picture);
    else if (StartsWith(data, {'G', 'I', 'F', '8'}))
        TakeWhole(data, picture, ".gif", OleUInt16(data, 6), OleUInt16(data, 8));
    else if (OleUInt16(data, 0) == 0x4D42 && IsBmpHeaderSize(OleUInt32(data, 14)))
        TakeWhole(data, picture, ".bmp", Int32At(data, 18), static_cast<int32_t>(std::abs(static_cast<int64_t>(Int32At(data, 22)))));
    else
        return false;
    return picture.Bytes.size() >= MinPictureBytes;
}

bool ClassifyPicture(std::span<const uint8_t> data, TOlePicture& picture)
{
    if (SniffPicture(data, picture))
        return true;
    if (IsEmf(data))
        return EmfRoute(data, picture);
    if (IsWmf(data))
        return WmfRoute(data, picture);
    std::vector<TDibRef> dibs;
    const size_t headerBytes = DibHeaderBytes(data);
    if (headerBytes > 0)
        AddDibRef(dibs, data.first(headerBytes), data.subspan(headerBytes), 0);
    return PickDib(dibs, picture);
}

bool ExtractOlePicture(std::span<const uint8_t> payload, TOlePicture& picture)
{
    const int64_t start = FindCompoundFileSignature(payload);
    if (start < 0)
        return false;
    const std::span<const uint8_t> file = payload.subspan(static_cast<size_t>(start));
    TOleBytes stream;
    if (ReadCompoundStream(file, u"CONTENTS", stream) && ClassifyPicture(stream, picture))
        return true;
    if (ReadCompoundStream(file, u"\u0001Ole10Native", stream)
        && ClassifyPicture(OleBytesAt(stream, 4, OleUInt32(stream, 0)), picture))
        return true;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        const std::u16string name = std::u16string(u"\u0002OlePres00") + digit;
        if (ReadCompoundStream(file, name, stream) && ClassifyPicture(OlePresData(stream), picture))
            return true;
    }
    return false;
}

} // namespace ordax
