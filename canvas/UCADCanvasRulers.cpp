// The rulers along the left and bottom edges: drawn with a painter into
// RulerBitmap, made see-through outside the two bands and laid over the GL
// frame as one texture.

#include "canvas/UCADCanvas.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/URulerScale.h"
#include "canvas/UTickRange.h"
#include "core/render/UCADUcs.h"
#include "platform/opengl/GLFunctions.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr double RulerTargetPixels = 60.0;
constexpr int32_t MinorPerMajor = 5;
constexpr int64_t MaxRulerSteps = 200000;
constexpr TGraphicsColor SystemColorFlag = 0x80000000;

// System colours (the default ruler colour is the button face) follow the
// desktop's palette.
QColor RulerQColor(TGraphicsColor color)
{
    if ((color & SystemColorFlag) != 0)
        return QGuiApplication::palette().color(QPalette::Button);
    return ToQColor(TColor(color));
}

int32_t Round(double v) { return int32_t(std::nearbyint(v)); }

// Multiples of step from the first at or above lo to hi; false when there
// would be too many of them or they cannot be told apart.
template <typename F>
bool ForEachMultiple(double lo, double hi, double step, F visit)
{
    TTickRange ticks;
    if (!TickRange(lo, hi, step, MaxRulerSteps, tsAtOrAbove, ticks))
        return false;
    for (int64_t i = 0; i < ticks.Count; ++i)
        visit(ticks.Value(i));
    return true;
}

} // namespace

bool TCADCanvas::RulersShown() const
{
    return RulerVisible() && FViewTwist == 0.0 && !Is3DView && IsWorldUcsFrame(GetCurrentUcs());
}

void TCADCanvas::DrawRulers(QPainter& painter)
{
    painter.save();
    const int32_t r = RulerSize(), w = width(), h = height();
    QFont font = painter.font();
    font.setPointSize(7);
    font.setBold(false);
    font.setItalic(false);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int32_t th = metrics.height();

    painter.setPen(Qt::NoPen);
    painter.setBrush(RulerQColor(RulerColor));
    painter.drawRect(0, 0, r, h);
    painter.drawRect(r, h - r, w - r, r);
    painter.setPen(ToQColor(0x808080));
    painter.drawLine(r, 0, r, h);
    painter.drawLine(0, h - r, w, h - r);
    painter.setPen(RulerQColor(RulerTextColor));
    painter.setBrush(Qt::NoBrush);

    const double majorX = RulerStep(View.ScaleX, RulerTargetPixels);
    const auto columnOf = [&](double x) { return Round((x - View.Left) * View.ScaleX) + r; };
    if (ForEachMultiple(View.Left, View.Right, majorX / MinorPerMajor, [&](double x) {
            const int32_t px = columnOf(x);
            if (px >= r && px < w)
                painter.drawLine(px, h - r, px, h - r + 3);
        })) {
        ForEachMultiple(View.Left, View.Right, majorX, [&](double x) {
            const int32_t px = columnOf(x);
            if (px < r || px >= w)
                return;
            painter.drawLine(px, h - r, px, h - r + 8);
            const QString label = QString::fromStdString(FormatRulerValue(x, DrawingVars->LUnits, DrawingVars->LUprec));
            const int32_t tw = metrics.horizontalAdvance(label);
            if (px - tw / 2 >= r && px + tw / 2 < w)
                painter.drawText(px - tw / 2, h - r + 10 + metrics.ascent(), label);
        });
    }

    const double majorY = RulerStep(View.ScaleY, RulerTargetPixels);
    const auto rowOf = [&](double y) { return Round((View.Top - y) * View.ScaleY); };
    if (ForEachMultiple(View.Bottom, View.Top, majorY / MinorPerMajor, [&](double y) {
            const int32_t py = rowOf(y);
            if (py >= 0 && py < h - r)
                painter.drawLine(r - 3, py, r, py);
        })) {
        ForEachMultiple(View.Bottom, View.Top, majorY, [&](double y) {
            const int32_t py = rowOf(y);
            if (py < 0 || py >= h - r)
                return;
            painter.drawLine(r - 8, py, r, py);
            const QString label = QString::fromStdString(FormatRulerValue(y, DrawingVars->LUnits, DrawingVars->LUprec));
            const int32_t tw = metrics.horizontalAdvance(label);
            if (py >= tw / 2 && py + tw / 2 < h - r) {
                // Turned a quarter turn anticlockwise, reading upwards.
                painter.save();
                painter.translate(r - th - 10 + metrics.ascent(), py + tw / 2);
                painter.rotate(-90.0);
                painter.drawText(0, 0, label);
                painter.restore();
            }
        });
    }
    painter.restore();
}

void TCADCanvas::DrawRulerOverlay()
{
    QOpenGLFunctions_3_3_Compatibility* gl = CurrentCompatibilityFunctions();
    if (!gl || RulerBitmap->isNull())
        return;
    RulerBitmap->fill(ToQColor(BackgroundColor()));
    {
        QPainter painter(RulerBitmap.get());
        DrawRulers(painter);
    }
    const int32_t r = RulerSize(), w = RulerBitmap->width(), h = RulerBitmap->height();
    const uint32_t opacity = uint32_t(RulerOpacity()) << 24;
    for (int32_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(RulerBitmap->scanLine(y));
        for (int32_t x = 0; x < w; ++x)
            row[x] = (row[x] & 0x00FFFFFFu) | (x < r || y >= h - r ? opacity : 0u);
    }
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glBindTexture(GL_TEXTURE_2D, RulerTexture);
    UploadBitmapTexture(*RulerBitmap, w, h);
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawTextureOverView();
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_BLEND);
}

} // namespace ordax
