#include "ui/main/UStartup.h"

#include "platform/DisplayCheck.h"
#include "platform/opengl/GLContextCheck.h"
#include "ui/main/UMainForm.h"
#include "ui/main/UOrdaxApplication.h"
#include "ui/USplashForm.h"

#include <QLocale>
#include <QSurfaceFormat>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <locale>
#include <memory>

namespace ordax {

namespace {

constexpr int32_t FullSplashMinimumMs = 3000;

} // namespace

void FixNumberFormat()
{
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale(std::locale(), "C", std::locale::numeric));
    QLocale::setDefault(QLocale::c());
}

int RunOrdax(int argc, char** argv)
{
    std::string why;
    if (!GraphicalDisplayAvailable(why)) {
        std::cerr << why << '\n';
        return 1;
    }
    QSurfaceFormat::setDefaultFormat(CanvasSurfaceFormat());
    TOrdaxApplication app(argc, argv);
    QApplication::setApplicationName("Ordax");
    QApplication::setApplicationVersion(ORDAX_VERSION);
    // The application object took the user's locale; numbers keep ".".
    FixNumberFormat();
    std::unique_ptr<TMainForm> window;
    {
        TSplashForm splash;
        splash.show();
        splash.SetStatus("Initializing...", 0);
        window = std::make_unique<TMainForm>(
            [&splash](const std::string& text, int32_t percent) { splash.SetStatus(text, percent); });
        splash.FinishAndWait(SplashMinimumMs());
    }
    if (argc > 1)
        window->CommandLineFile = argv[1];
    window->show();
    return app.exec();
}

int32_t SplashMinimumMs()
{
    const char* asked = std::getenv("ORDAX_SPLASH_MINIMUM_MS");
    if (asked == nullptr || *asked == '\0')
        return FullSplashMinimumMs;
    char* end = nullptr;
    const long value = std::strtol(asked, &end, 10);
    if (*end != '\0' || value < 0)
        return FullSplashMinimumMs;
    return static_cast<int32_t>(std::min<long>(value, FullSplashMinimumMs));
}

} // namespace ordax
