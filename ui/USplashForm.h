#pragma once

// The splash screen shown while the main window builds itself: the
// program's name, the step under way and a bar that runs toward the
// step's percentage. Start-up keeps it on screen for a minimum time, and
// for a moment after its bar has become full, so that it never flashes.

#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class QTimer;

namespace ordax {

class TSplashForm : public QWidget {
public:
    using TClock = std::chrono::steady_clock;

    // Without an owner; the minimum time counts from here.
    TSplashForm();
    ~TSplashForm() override;

    // The step's text (kept as it was for "Ready") and the bar's target,
    // clamped to 0..100; the splash is repainted and pending events run,
    // so that it keeps answering while the caller works.
    void SetStatus(const std::string& text, int32_t percent);
    // The bar runs to full; returns once it has been full for a moment and
    // minimumMs have passed since the splash was made, or at once when the
    // program is ending.
    void FinishAndWait(int32_t minimumMs);

    const std::string& StatusText() const { return FStatusText; }
    int32_t TargetPercent() const { return FTarget; }
    // The share the bar shows now.
    int32_t ShownPercent() const { return FShown; }
    // When the bar became full; the clock's epoch while it is not.
    TClock::time_point FullSince() const { return FFullSince; }
    TClock::time_point CreatedAt() const { return FCreatedAt; }
    // The scene: 0..9, picked by the letter A..J in ORDAX_SPLASH.
    int32_t Scene() const { return FScene; }

    // True once the program is ending: the waits stop at once. By default
    // the application going down, or the splash closed by the user.
    std::function<bool()> Terminating;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Step();
    // Sleeps the pass's time and runs pending events.
    void WaitPass(int32_t sleepMs);

    QTimer* FAnimation = nullptr;
    std::string FStatusText = "Initializing...";
    int32_t FTarget = 0;
    int32_t FShown = 0;
    int32_t FScene = 0;
    bool FClosed = false;
    TClock::time_point FCreatedAt;
    TClock::time_point FFullSince{};
};

// The scene an ORDAX_SPLASH value picks: "A".."J" (either case) give 0..9,
// anything else 0.
int32_t SplashSceneOf(const char* value);

} // namespace ordax
