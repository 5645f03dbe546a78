// Opening a large native drawing through the main window, as the Open
// dialog does: the "Opening: " progress, the new tab, the loaded view. The
// argument is the number of entities (100,000 or 1,000,000). Counters: the
// paints of the drawing views and of the status bar while the file loads
// (few: the progress panel repaints only when its whole percentage changes,
// and nothing else paints until the loading is done), the entities loaded
// and the process's peak resident memory.

#include "BenchCanvasApplication.h"
#include "BenchMixedDrawing.h"

#include "ui/UDrawingFrame.h"
#include "ui/main/UMainForm.h"
#include "ui/znstatusbar.h"
#include "znml/document/UZNMLDocumentWriter.h"

#include <benchmark/benchmark.h>

#include <QEvent>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/resource.h>

using namespace ordax;

namespace {

// Counts the paint events of drawing views and of the status bar.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(const QWidget* statusBar) : FStatusBar(statusBar) { qApp->installEventFilter(this); }
    ~TPaintCounter() override { qApp->removeEventFilter(this); }
    int64_t CanvasPaints = 0;
    int64_t StatusBarPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (qobject_cast<TCADCanvas*>(watched) != nullptr)
                ++CanvasPaints;
            else if (watched == FStatusBar)
                ++StatusBarPaints;
        }
        return false;
    }

private:
    const QWidget* FStatusBar;
};

void BM_MainWindowOpensLargeDrawing(benchmark::State& state)
{
    bench::Application();
    QTemporaryDir folder;
    setenv("XDG_CONFIG_HOME", folder.path().toUtf8().constData(), 1);
    unsetenv("APPDATA");
    const std::string path = folder.path().toStdString() + "/large.znz";
    {
        const std::unique_ptr<TCADCanvas> drawing = bench::MakeMixedDrawing(int32_t(state.range(0)));
        WriteZNMLDocument(*drawing, path);
    }
    int64_t canvasPaints = 0;
    int64_t statusBarPaints = 0;
    int64_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TMainForm>();
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        {
            TPaintCounter counter(window->StatusBar);
            window->OpenInNewTab(path);
            canvasPaints += counter.CanvasPaints;
            statusBarPaints += counter.StatusBarPaints;
        }
        state.PauseTiming();
        loaded = window->ActiveFrame()->ModelCanvas()->Objects->Count();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["canvasPaintsWhileLoading"] = double(canvasPaints) / double(state.iterations());
    state.counters["statusBarPaintsWhileLoading"] = double(statusBarPaints) / double(state.iterations());
    state.counters["entities"] = double(loaded);
    state.counters["fileMiB"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["peakRssMiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_MainWindowOpensLargeDrawing)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
