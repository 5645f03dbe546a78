// How a raster image gets its picture: the header read for the pixel size,
// the load queued by the first draw, and the decode itself. Picture files
// come from outside, so a decode never trusts them: the file size, the
// decoded size and the memory a full-size decode would take are bounded, and
// a file that fails to decode leaves the image in its failed state, shown as
// a placeholder, until its path changes or it is dropped.

#include "entities/solids/UCADImage.h"

#include "core/model/UDrawingHost.h"
#include "platform/UAsyncCalls.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace ordax {

namespace {

// Longest side of a picture kept by an image.
constexpr int32_t DecodeLimit = 4096;
// Larger files are not loaded at all.
constexpr qint64 MaxPictureFileBytes = 524288000;
// A reader that cannot decode at a reduced size decodes the whole picture
// first; pictures that would take more memory than this are refused.
constexpr int64_t MaxFullDecodeBytes = int64_t(256) * 1024 * 1024;
constexpr int64_t BytesPerDecodedPixel = 4;

QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

bool FileExists(const std::string& path)
{
    return !path.empty() && QFileInfo(ToQString(path)).isFile();
}

// The size within the limit with the same aspect; the size itself when it
// fits.
QSize FitWithin(const QSize& size, int32_t limit)
{
    if (size.width() <= limit && size.height() <= limit)
        return size;
    const double s = std::min(double(limit) / size.height(), double(limit) / size.width());
    return QSize(std::max(1, int(std::nearbyint(s * size.width()))),
                 std::max(1, int(std::nearbyint(s * size.height()))));
}

// The picture at most DecodeLimit on its longer side; null when the file
// cannot be decoded within the bounds. fullSize receives the picture's own
// size.
QImage DecodePicture(QImageReader& reader, QSize& fullSize)
{
    fullSize = reader.size();
    if (fullSize.isValid() && (fullSize.width() > DecodeLimit || fullSize.height() > DecodeLimit)) {
        const int64_t fullBytes = int64_t(fullSize.width()) * fullSize.height() * BytesPerDecodedPixel;
        if (!reader.supportsOption(QImageIOHandler::ScaledSize) && fullBytes > MaxFullDecodeBytes)
            return QImage();
        reader.setScaledSize(FitWithin(fullSize, DecodeLimit));
    }
    QImage picture;
    if (!reader.read(&picture) || picture.width() < 1 || picture.height() < 1)
        return QImage();
    if (!fullSize.isValid() || fullSize.width() < 1 || fullSize.height() < 1)
        fullSize = picture.size();
    return picture;
}

} // namespace

void ReadImagePixelSize(const std::string& path, int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    if (!FileExists(path))
        return;
    const QSize size = QImageReader(ToQString(path)).size();
    if (size.isValid() && size.width() > 0 && size.height() > 0) {
        width = size.width();
        height = size.height();
    }
}

TCADImage::~TCADImage()
{
    RemoveAsyncCalls(this);
}

bool TCADImage::HasLoadablePicture() const
{
    if (!EmbeddedPicture.empty())
        return EmbeddedPicture.size() <= static_cast<size_t>(MaxPictureFileBytes);
    return FileExists(ImagePath) && QFileInfo(ToQString(ImagePath)).size() <= MaxPictureFileBytes;
}

void TCADImage::ReadSizeOnce()
{
    if (FSizeRead || !EmbeddedPicture.empty() || !FileExists(ImagePath))
        return;
    FSizeRead = true;
    ReadImagePixelSize(ImagePath, PixelWidth, PixelHeight);
}

void TCADImage::StartLoad()
{
    ReadSizeOnce();
    // A missing or oversized file marks nothing: the next draw tries again.
    if (!HasLoadablePicture())
        return;
    FPending = true;
    QueueAsyncCall(this, [this] { LoadPending(); });
}

void TCADImage::LoadPending()
{
    FPending = false;
    EnsureBitmap();
    // Drawing must not start the same failing load again.
    if (!FBitmap)
        FLoadFailed = true;
    RequestCanvasRepaint();
}

void TCADImage::EnsureBitmap()
{
    if (!FBitmap)
        LoadBitmapNow();
}

void TCADImage::LoadBitmapNow()
{
    ReadSizeOnce();
    if (!HasLoadablePicture())
        return;
    try {
        QSize fullSize;
        const QByteArray embedded = QByteArray::fromRawData(reinterpret_cast<const char*>(EmbeddedPicture.data()),
                                                            qsizetype(EmbeddedPicture.size()));
        QBuffer buffer;
        buffer.setData(embedded);
        QImageReader reader;
        if (EmbeddedPicture.empty())
            reader.setFileName(ToQString(ImagePath));
        else
            reader.setDevice(&buffer);
        const QImage picture = DecodePicture(reader, fullSize);
        if (picture.isNull())
            return;
        PixelWidth = fullSize.width();
        PixelHeight = fullSize.height();
        // Transparency ends up on white, as on paper.
        const QSize target = FitWithin(picture.size(), DecodeLimit);
        auto bitmap = std::make_unique<QImage>(target, QImage::Format_RGB32);
        if (bitmap->isNull())
            return;
        bitmap->fill(Qt::white);
        {
            QPainter painter(bitmap.get());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), target), picture);
        }
        FBitmap = std::move(bitmap);
        DropDisplayCaches();
        ApplyAspectHeight();
    } catch (const std::exception&) {
        FBitmap.reset();
    }
}

void TCADImage::DropBitmaps()
{
    FBitmap.reset();
    DropDisplayCaches();
    FLoadFailed = false;
}

void TCADImage::DropDisplayCaches()
{
    FScaled.reset();
    FRotated.reset();
    FRotatedKey = {};
}

void TCADImage::RequestCanvasRepaint() const
{
    if (TDrawingHost* host = GetHost())
        host->InvalidateView();
}

} // namespace ordax
