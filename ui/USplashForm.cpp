#include "ui/USplashForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace ordax {

namespace {

constexpr int32_t SplashWidth = 520;
constexpr int32_t SplashHeight = 300;
// The bar closes a share of its distance to the target on every tick, at
// least one percent, so that it is full a moment after the target is.
constexpr int32_t AnimationTickMs = 15;
constexpr int32_t FullHoldMs = 400;
constexpr int32_t RunPassMs = 10;
constexpr int32_t HoldPassMs = 20;

struct TSplashScene {
    QColor Top;
    QColor Bottom;
    QColor Bar;
};

// Ten backdrops: dusk, sea, slate, forest, sand, night, rust, glacier, moss, ink.
const TSplashScene Scenes[10] = {
    {{28, 32, 38}, {52, 58, 70}, {245, 130, 32}},   {{14, 46, 74}, {30, 92, 128}, {255, 196, 64}},
    {{44, 48, 56}, {88, 96, 108}, {120, 200, 255}}, {{20, 48, 30}, {46, 92, 58}, {220, 230, 120}},
    {{92, 74, 48}, {170, 140, 96}, {40, 40, 40}},   {{8, 10, 22}, {28, 32, 64}, {160, 120, 255}},
    {{74, 30, 20}, {140, 70, 40}, {255, 220, 160}}, {{60, 100, 130}, {170, 210, 230}, {20, 60, 110}},
    {{40, 56, 30}, {90, 110, 60}, {250, 240, 200}}, {{16, 16, 20}, {44, 44, 52}, {245, 245, 245}},
};

} // namespace

int32_t SplashSceneOf(const char* value)
{
    if (value == nullptr || value[0] == '\0' || value[1] != '\0')
        return 0;
    const char letter = value[0] >= 'a' && value[0] <= 'z' ? char(value[0] - 32) : value[0];
    return letter >= 'A' && letter <= 'J' ? letter - 'A' : 0;
}

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      FScene(SplashSceneOf(std::getenv("ORDAX_SPLASH"))), FCreatedAt(TClock::now())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(SplashWidth, SplashHeight);
    setWindowTitle("Ordax");
    Terminating = [this] { return FClosed || QCoreApplication::closingDown(); };
    FAnimation = new QTimer(this);
    FAnimation->setInterval(AnimationTickMs);
    connect(FAnimation, &QTimer::timeout, this, [this] { Step(); });
    // Centred on the screen it appears on, whatever the window manager does.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSplashForm::~TSplashForm() = default;

void TSplashForm::SetStatus(const std::string& text, int32_t percent)
{
    if (text != "Ready")
        FStatusText = text;
    FTarget = std::clamp(percent, 0, 100);
    if (!FAnimation->isActive() && FShown != FTarget)
        FAnimation->start();
    repaint();
    // Typing and clicks wait for the finished window; paints and timers run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::Step()
{
    if (FShown < FTarget)
        FShown = std::min(FTarget, FShown + std::max(1, (FTarget - FShown) / 6));
    else if (FShown > FTarget)
        FShown = FTarget;
    if (FShown == 100 && FFullSince == TClock::time_point{})
        FFullSince = TClock::now();
    if (FShown == FTarget)
        FAnimation->stop();
    update();
}

void TSplashForm::WaitPass(int32_t sleepMs)
{
    QThread::msleep(static_cast<unsigned long>(sleepMs));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::FinishAndWait(int32_t minimumMs)
{
    FTarget = 100;
    if (!FAnimation->isActive() && FShown < 100)
        FAnimation->start();
    // Each pass steps the bar too, so that it fills in a bounded number of
    // passes even when the timer is starved.
    while (FShown < 100 && !Terminating()) {
        WaitPass(RunPassMs);
        Step();
    }
    if (FFullSince == TClock::time_point{})
        FFullSince = TClock::now();
    const auto minimum = std::chrono::milliseconds(std::max(0, minimumMs));
    const auto hold = std::chrono::milliseconds(FullHoldMs);
    while (!Terminating() && (TClock::now() - FFullSince < hold || TClock::now() - FCreatedAt < minimum))
        WaitPass(HoldPassMs);
}

void TSplashForm::closeEvent(QCloseEvent* event)
{
    FClosed = true;
    QWidget::closeEvent(event);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    const TSplashScene& scene = Scenes[FScene];
    QPainter painter(this);
    QLinearGradient backdrop(0, 0, 0, height());
    backdrop.setColorAt(0, scene.Top);
    backdrop.setColorAt(1, scene.Bottom);
    painter.fillRect(rect(), backdrop);

    QFont title = font();
    title.setPointSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(235, 238, 242));
    painter.drawText(QRect(32, 60, width() - 64, 60), Qt::AlignLeft | Qt::AlignVCenter, "Ordax");
    QFont line = font();
    line.setPointSize(10);
    painter.setFont(line);
    painter.setPen(QColor(197, 202, 209));
    painter.drawText(QRect(34, 120, width() - 64, 24), Qt::AlignLeft | Qt::AlignVCenter, "CAD & Civil Engineering");

    const QRect bar(32, height() - 56, width() - 64, 8);
    painter.fillRect(bar, QColor(255, 255, 255, 40));
    painter.fillRect(QRect(bar.left(), bar.top(), bar.width() * FShown / 100, bar.height()), scene.Bar);
    painter.setPen(QColor(220, 224, 230));
    painter.drawText(QRect(32, height() - 44, width() - 64, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(FStatusText));
}

} // namespace ordax
