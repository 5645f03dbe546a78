#pragma once

// A shown ribbon in a theme, for tests of its popups, and helpers that read
// the pixels and the work area the popups are placed in.

#include "RibbonTestSupport.h"

#include "ui/zntheme.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ordax {

inline TColor PixelColor(const QImage& image, int32_t x, int32_t y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

inline int32_t CountPixels(const QImage& image, const TRect& r, const std::function<bool(TColor)>& test)
{
    int32_t n = 0;
    for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
        for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
            n += test(PixelColor(image, x, y)) ? 1 : 0;
    return n;
}

inline QPoint Centre(const TRect& r)
{
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

inline TRect ScreenWorkArea()
{
    const QRect g = QGuiApplication::primaryScreen()->availableGeometry();
    return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

inline const TZNThemeColors& LightColors()
{
    return TZNThemeService::FindTheme("Corporate Light")->Colors;
}

// Deferred deletions of closed popups run, so no window outlives its test.
inline void FlushReleasedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class RibbonPopupFixture : public ::testing::Test {
protected:
    RibbonPopupFixture()
    {
        Ribbon->SetThemeName("Corporate Light");
        Ribbon->move(0, 0);
        Ribbon->show();
    }
    ~RibbonPopupFixture() override
    {
        Ribbon.reset();
        FlushReleasedWindows();
    }

    std::unique_ptr<TZNRibbon> Ribbon = NewTestRibbon(700);
};

} // namespace ordax
