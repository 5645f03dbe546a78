#pragma once

// What benchmarks of a shown drawing canvas need of Qt: the application
// object, and a canvas whose OpenGL context is set up.

#include "canvas/UCADCanvas.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>

namespace ordax::bench {

// Made once: on the X display when there is one, else offscreen, where
// only work without OpenGL runs. Kept to the end of the process: destroying
// it among the static objects at exit would pull Qt down under objects
// still using it.
inline QApplication* Application()
{
    static int argc = 1;
    static char name[] = "ordax_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Shows the canvas and lets the event loop run until its OpenGL context is
// set up; false when that does not happen within a few seconds.
inline bool ShowAndWait(TCADCanvas& canvas)
{
    canvas.show();
    QElapsedTimer clock;
    clock.start();
    while (!canvas.isValid() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return canvas.isValid();
}

} // namespace ordax::bench
