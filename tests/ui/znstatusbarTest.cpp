// The status bar: panel geometry, stored widths, simple mode and the
// owner-drawn panels, checked on what it paints.

#include "ui/znstatusbar.h"

#include "core/render/UGraphics.h"
#include "ui/zntheme.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ordax {
namespace {

class StatusBar : public ::testing::Test {
protected:
    StatusBar() { bar.resize(800, 24); }
    QImage Painted()
    {
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        bar.render(&image);
        return image;
    }
    TZNStatusBar bar;
};

TEST_F(StatusBar, LastPanelTakesTheRest)
{
    for (int i = 0; i < 3; ++i)
        bar.AddPanel()->SetWidth(100);
    EXPECT_EQ(bar.GetPanelRect(0), QRect(0, 0, 100, 24));
    EXPECT_EQ(bar.GetPanelRect(2).left(), 200);
    EXPECT_EQ(bar.GetPanelRect(2).right() + 1, 800);
    EXPECT_TRUE(bar.GetPanelRect(3).isNull());
    EXPECT_TRUE(bar.GetPanelRect(-1).isNull());
}

TEST_F(StatusBar, NegativeWidthIsStoredAsZeroAndTakesNoRoom)
{
    TZNStatusPanel* first = bar.AddPanel();
    first->SetWidth(-5);
    bar.AddPanel()->SetWidth(100);
    EXPECT_EQ(first->Width(), 0);
    EXPECT_TRUE(bar.GetPanelRect(0).isEmpty());
    EXPECT_EQ(bar.GetPanelRect(1).left(), 0);
}

TEST_F(StatusBar, DividersGoInSimpleModeAndComeBack)
{
    bar.AddPanel()->SetWidth(100);
    bar.AddPanel()->SetWidth(100);
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    ASSERT_NE(theme, nullptr);
    const QColor separator = ToQColor(theme->Colors.Separator);
    EXPECT_EQ(Painted().pixelColor(99, 12), separator);
    bar.SetSimplePanel(true);
    EXPECT_NE(Painted().pixelColor(99, 12), separator);
    bar.SetSimplePanel(false);
    EXPECT_EQ(Painted().pixelColor(99, 12), separator);
}

TEST_F(StatusBar, OwnerDrawnPanelIsHandedItsInnerRectangle)
{
    bar.AddPanel()->SetWidth(200);
    TZNStatusPanel* drawn = bar.AddPanel();
    drawn->SetWidth(100);
    drawn->SetStyle(psOwnerDraw);
    bar.AddPanel();
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    EXPECT_EQ(Painted().pixelColor(250, 12), ToQColor(theme->Colors.HeaderBackground)) << "no handler: background";
    QRect given;
    bar.OnDrawPanel = [&](TZNStatusBar&, TZNStatusPanel& panel, QPainter& painter, const QRect& rect) {
        EXPECT_EQ(&panel, drawn);
        given = rect;
        painter.fillRect(rect, Qt::green);
    };
    const QImage image = Painted();
    EXPECT_EQ(given, QRect(QPoint(201, 2), QPoint(298, 22)));
    EXPECT_EQ(image.pixelColor(250, 12), QColor(Qt::green));
}

TEST_F(StatusBar, LongTextStaysInsideItsPanel)
{
    TZNStatusPanel* first = bar.AddPanel();
    first->SetWidth(60);
    first->SetText(std::string(200, 'W'));
    bar.AddPanel();
    const QImage image = Painted();
    const QColor background = ToQColor(TZNThemeService::CurrentTheme()->Colors.HeaderBackground);
    for (int x = 60; x < 120; ++x)
        for (int y = 2; y < 22; ++y)
            ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
}

} // namespace
} // namespace ordax
