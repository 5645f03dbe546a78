// The raster image on the screen: a placeholder until the picture is there,
// the picture stretched into its frame (or resampled when rotated), and the
// frame as the drawing's IMAGEFRAME setting asks. The image lies in the XY
// plane and is mapped without the view's 3D projection.

#include "entities/solids/UCADImage.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawingHost.h"
#include "core/render/UCADRenderContext.h"

#include <QImage>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr TColor PlaceholderGrey = 0x808080;
constexpr int32_t LabelFontSize = 8;
constexpr double DegenerateDeterminant = 1e-9;
// A rotated picture covering more screen pixels than this is not resampled.
constexpr int64_t MaxRotatedPixels = 40000000;
constexpr int32_t FrameAlways = 1;
constexpr int32_t FrameNotPlotted = 2;
// Pixels of an unrotated picture that may lie off the window, or by which
// its on-screen size may move, before its source is scaled again.
constexpr int32_t PixelSlack = 2;
// Screen positions handed on are kept within this, so that widths taken
// from them cannot overflow however far the view is zoomed in.
constexpr int32_t MaxTargetOffset = 1 << 29;

// Pen, brush and font as the image found them, put back when it is done.
class TStyleRestore {
public:
    explicit TStyleRestore(TCADRenderContext& rc)
        : FContext(rc), FPen(rc.Pen()), FBrush(rc.Brush()), FFont(rc.Font())
    {
    }
    ~TStyleRestore()
    {
        FContext.Pen() = FPen;
        FContext.Brush() = FBrush;
        FContext.Font() = FFont;
    }
    TStyleRestore(const TStyleRestore&) = delete;
    TStyleRestore& operator=(const TStyleRestore&) = delete;

private:
    TCADRenderContext& FContext;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};

TPoint2D ScreenF(const TPoint3D& p, const TViewportParams& vp)
{
    return TPoint2D{(p.x - vp.Left) * vp.ScaleX, (vp.Top - p.y) * vp.ScaleY};
}

TPoint Screen(const TPoint3D& p, const TViewportParams& vp)
{
    const TPoint2D s = ScreenF(p, vp);
    return TPoint{RoundToPixel(s.x), RoundToPixel(s.y)};
}

// The view's own pixels: what can be seen of anything drawn.
TRect ViewBox(const TViewportParams& vp)
{
    return TRect{0, 0, RoundToPixel((vp.Right - vp.Left) * vp.ScaleX), RoundToPixel((vp.Top - vp.Bottom) * vp.ScaleY)};
}

TRect Intersect(const TRect& a, const TRect& b)
{
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

// The file name of a path written with either kind of separator.
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A layout shows its images as its model drawing is set.
const TCADDrawingVars* ImageVars(const TDrawingHost* host)
{
    return host != nullptr ? host->EffectiveDrawingVars() : nullptr;
}

int32_t GetImageFrameMode(const TDrawingHost* host)
{
    const TCADDrawingVars* vars = ImageVars(host);
    return vars != nullptr ? vars->ImageFrame : FrameAlways;
}

bool IsImageQualityHigh(const TDrawingHost* host, const TViewportParams& vp)
{
    const TCADDrawingVars* vars = ImageVars(host);
    return vars == nullptr || vp.Plotting || vars->ImageQuality != 0;
}

// One colour byte of the source at (fx, fy), bilinear between the four
// nearest pixels.
uint8_t SampleByte(const QImage& source, double fx, double fy, int32_t byte)
{
    const int32_t lastX = source.width() - 1;
    const int32_t lastY = source.height() - 1;
    int32_t ix = int32_t(std::floor(fx));
    int32_t iy = int32_t(std::floor(fy));
    const double ax = fx - ix;
    const double ay = fy - iy;
    const int32_t ix1 = std::min(ix + 1, lastX);
    const int32_t iy1 = std::min(iy + 1, lastY);
    ix = std::clamp(ix, 0, lastX);
    iy = std::clamp(iy, 0, lastY);
    const uchar* row0 = source.constScanLine(iy);
    const uchar* row1 = source.constScanLine(iy1);
    const auto at = [byte](const uchar* row, int32_t x) { return double(row[x * 4 + byte]); };
    const double top = at(row0, ix1) * ax + (1.0 - ax) * at(row0, ix);
    const double bottom = at(row1, ix1) * ax + (1.0 - ax) * at(row1, ix);
    return uint8_t(std::clamp(std::nearbyint(bottom * ay + (1.0 - ay) * top), 0.0, 255.0));
}

} // namespace

void TCADImage::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (!FBitmap && !FPending && !FLoadFailed)
        StartLoad();
    ApplyAspectHeight();
    TPoint3DArray corners;
    GetCorners(corners);
    TPoint s[4];
    for (size_t i = 0; i < 4; ++i)
        s[i] = Screen(corners[i], vp);
    const TStyleRestore restore(rc);
    if (!ShowImage) {
        DrawPlaceholder(rc, s, false, FileNameOf(ImagePath));
        return;
    }
    if (!FBitmap) {
        std::string label = FileNameOf(ImagePath);
        if (label.empty())
            label = "(no image)";
        if (PixelWidth > 0 && PixelHeight > 0)
            label += fmt::format(" ({}x{})", PixelWidth, PixelHeight);
        DrawPlaceholder(rc, s, true, label);
        return;
    }
    // The OpenGL view shows pictures its own way.
    if (rc.IsOpenGL() && !rc.IsSuspended())
        return;
    DrawPicture(rc, vp, s);
    const int32_t frameMode = GetImageFrameMode(GetHost());
    if (frameMode != FrameAlways && (frameMode != FrameNotPlotted || vp.Plotting))
        return;
    rc.Pen().Color = GetEffectiveColor();
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Pen().Width = GetPenWidth(rc);
    rc.Brush().Style = TBrushStyle::bsClear;
    const TPoint frame[5] = {s[0], s[1], s[2], s[3], s[0]};
    rc.Polyline(frame);
}

// The grey dashed frame of a picture that is hidden or not there; the label
// centred on it.
void TCADImage::DrawPlaceholder(TCADRenderContext& rc, const TPoint (&s)[4], bool withCross,
                                const std::string& label)
{
    rc.Pen().Color = PlaceholderGrey;
    rc.Pen().Style = TPenStyle::psDash;
    rc.Pen().Width = 1;
    rc.Brush().Style = TBrushStyle::bsClear;
    const TPoint frame[5] = {s[0], s[1], s[2], s[3], s[0]};
    rc.Polyline(frame);
    if (withCross) {
        rc.MoveTo(s[0].X, s[0].Y);
        rc.LineTo(s[2].X, s[2].Y);
        rc.MoveTo(s[1].X, s[1].Y);
        rc.LineTo(s[3].X, s[3].Y);
    }
    if (label.empty())
        return;
    rc.Font().Color = PlaceholderGrey;
    rc.Font().SetSize(LabelFontSize);
    const int32_t w = rc.TextWidth(label);
    const int32_t sumX = s[0].X + s[2].X;
    const int32_t x = withCross ? sumX / 2 - w / 2 : (sumX - w) / 2;
    rc.TextOut(x, (s[0].Y + s[2].Y) / 2, label);
}

void TCADImage::DrawPicture(TCADRenderContext& rc, const TViewportParams& vp, const TPoint (&s)[4])
{
    const bool high = IsImageQualityHigh(GetHost(), vp);
    if (high != FLastQuality) {
        DropDisplayCaches();
        FLastQuality = high;
    }
    if (IsRotated()) {
        DrawRotatedImage(rc, vp, high);
        return;
    }
    const QImage& source = *FBitmap;
    TRect box{s[0].X, s[0].Y, s[0].X, s[0].Y};
    for (const TPoint& p : s) {
        box.Left = std::min(box.Left, p.X);
        box.Top = std::min(box.Top, p.Y);
        box.Right = std::max(box.Right, p.X);
        box.Bottom = std::max(box.Bottom, p.Y);
    }
    // Far outside the view the corners sit at the ends of the pixel range:
    // sizes and offsets are taken in wider types.
    const int64_t w = int64_t(box.Right) - box.Left;
    const int64_t h = int64_t(box.Bottom) - box.Top;
    if (w <= 0 || h <= 0)
        return;
    const TRect visible = Intersect(box, ViewBox(vp));
    if (visible.Width() <= 0 || visible.Height() <= 0)
        return;
    if (w - PixelSlack > visible.Width() || h - PixelSlack > visible.Height()) {
        // Zoomed far in: only the source pixels that show are scaled, never
        // the whole picture at its on-screen size. The part is taken in whole
        // source pixels and drawn where those pixels lie, so that a view
        // inside a single source pixel still shows it, in its place.
        const double sx = double(source.width()) / double(w);
        const double sy = double(source.height()) / double(h);
        const double left = box.Left;
        const double top = box.Top;
        const TRect part{std::max(0, RoundToPixel(std::floor(sx * (visible.Left - left)))),
                         std::max(0, RoundToPixel(std::floor(sy * (visible.Top - top)))),
                         std::min(source.width(), RoundToPixel(std::ceil(sx * (visible.Right - left)))),
                         std::min(source.height(), RoundToPixel(std::ceil(sy * (visible.Bottom - top))))};
        if (part.Left >= part.Right || part.Top >= part.Bottom)
            return;
        const auto place = [](double pixel) {
            return std::clamp(RoundToPixel(pixel), -MaxTargetOffset, MaxTargetOffset);
        };
        const TRect target{place(left + part.Left / sx), place(top + part.Top / sy), place(left + part.Right / sx),
                           place(top + part.Bottom / sy)};
        rc.DrawBitmapAlpha(target, source, part, Opacity);
        return;
    }
    // Repaints at the same view only copy the fitted picture; a size that
    // moves by a pixel or two keeps it.
    if (!FScaled || std::abs(FScaled->width() - w) > PixelSlack ||
        std::abs(FScaled->height() - h) > PixelSlack)
        FScaled = std::make_unique<QImage>(source.scaled(int(w), int(h), Qt::IgnoreAspectRatio,
                                                         high ? Qt::SmoothTransformation : Qt::FastTransformation));
    rc.DrawGraphic(box, *FScaled, Opacity);
}

// The picture resampled onto the screen pixels its rotated frame covers.
// Pixels outside the frame stay fully transparent, so the render context
// leaves what lies under them as it was.
void TCADImage::DrawRotatedImage(TCADRenderContext& rc, const TViewportParams& vp, bool high)
{
    TPoint3DArray corners;
    GetCorners(corners);
    // Origin at the top-left corner C3; U runs along the top edge, V down the
    // left edge.
    const TPoint2D p = ScreenF(corners[3], vp);
    const TPoint2D c2 = ScreenF(corners[2], vp);
    const TPoint2D c0 = ScreenF(corners[0], vp);
    const TPoint2D u{c2.x - p.x, c2.y - p.y};
    const TPoint2D v{c0.x - p.x, c0.y - p.y};
    const double det = u.x * v.y - u.y * v.x;
    if (!(std::fabs(det) >= DegenerateDeterminant))
        return;
    const double xs[4] = {p.x, p.x + u.x, p.x + v.x, p.x + u.x + v.x};
    const double ys[4] = {p.y, p.y + u.y, p.y + v.y, p.y + u.y + v.y};
    const TRect full{RoundToPixel(std::floor(*std::min_element(xs, xs + 4))),
                     RoundToPixel(std::floor(*std::min_element(ys, ys + 4))),
                     RoundToPixel(std::ceil(*std::max_element(xs, xs + 4))),
                     RoundToPixel(std::ceil(*std::max_element(ys, ys + 4)))};
    const TRect box = Intersect(full, ViewBox(vp));
    const int64_t bw = int64_t(box.Right) - box.Left;
    const int64_t bh = int64_t(box.Bottom) - box.Top;
    if (bw <= 0 || bh <= 0 || bw * bh > MaxRotatedPixels)
        return;

    // The source reduced to the on-screen edge lengths, so that each output
    // pixel reads only nearby source pixels.
    const int32_t sw = std::min(FBitmap->width(), std::max(1, RoundToPixel(std::hypot(u.x, u.y))));
    const int32_t sh = std::min(FBitmap->height(), std::max(1, RoundToPixel(std::hypot(v.x, v.y))));
    const auto sixteenths = [](double value) { return int64_t(RoundToPixel(value * 16.0)); };
    const std::array<int64_t, 13> key{box.Left, box.Top, bw, bh, sixteenths(p.x), sixteenths(p.y), sixteenths(u.x),
                                      sixteenths(u.y), sixteenths(v.x), sixteenths(v.y), sw, sh, high ? 1 : 0};
    if (FRotated && key == FRotatedKey) {
        rc.DrawGraphic(box, *FRotated, Opacity);
        return;
    }
    QImage source = FBitmap->size() == QSize(sw, sh)
                        ? *FBitmap
                        : FBitmap->scaled(sw, sh, Qt::IgnoreAspectRatio,
                                          high ? Qt::SmoothTransformation : Qt::FastTransformation);
    source = source.convertToFormat(QImage::Format_RGB32);

    QImage out(int(bw), int(bh), QImage::Format_ARGB32);
    if (out.isNull() || source.isNull())
        return;
    out.fill(Qt::transparent);
    const double du = v.y / det;
    const double dt = -u.y / det;
    for (int32_t j = 0; j < bh; ++j) {
        const double px = box.Left + 0.5 - p.x;
        const double py = box.Top + j + 0.5 - p.y;
        double pu = (px * v.y - py * v.x) / det;
        double pt = (u.x * py - u.y * px) / det;
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (int32_t i = 0; i < bw; ++i, pu += du, pt += dt) {
            if (pu < 0.0 || pu > 1.0 || pt < 0.0 || pt > 1.0)
                continue;
            double fx = sw * pu - 0.5;
            double fy = sh * pt - 0.5;
            if (!high) {
                fx = std::nearbyint(fx);
                fy = std::nearbyint(fy);
            }
            // Format_RGB32 keeps blue, green, red in bytes 0, 1, 2.
            row[i] = qRgb(SampleByte(source, fx, fy, 2), SampleByte(source, fx, fy, 1), SampleByte(source, fx, fy, 0));
        }
    }
    FRotated = std::make_unique<QImage>(std::move(out));
    FRotatedKey = key;
    rc.DrawGraphic(box, *FRotated, Opacity);
}

} // namespace ordax
