// Start-up to a ready window: the main window built in its fixed order
// (settings read, system variables, chrome, theme, the first drawing with
// its command registry) until it is on screen and its first drawing can
// draw. The per-user folders point at a temporary folder.

#include "BenchCanvasApplication.h"

#include "ui/UDrawingFrame.h"
#include "ui/main/UMainForm.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace ordax;

namespace {

void BM_MainWindowStartupToReady(benchmark::State& state)
{
    bench::Application();
    QTemporaryDir folder;
    setenv("XDG_CONFIG_HOME", folder.path().toUtf8().constData(), 1);
    unsetenv("APPDATA");
    for (auto _ : state) {
        auto window = std::make_unique<TMainForm>();
        window->resize(1280, 800);
        window->show();
        TCADCanvas* canvas = window->ActiveCanvas();
        if (qEnvironmentVariableIsSet("DISPLAY") && !bench::ShowAndWait(*canvas)) {
            state.SkipWithError("the drawing's OpenGL context was not set up");
            break;
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        window->ActiveFrame()->Modified = false;
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowStartupToReady)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
