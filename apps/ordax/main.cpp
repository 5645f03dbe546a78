// The CAD program. The main window grows with the program; for now it is a
// plain window whose view is the drawing canvas.
#include "canvas/UCADCanvas.h"
#include "platform/opengl/GLContextCheck.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QSurfaceFormat>

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(ordax::CanvasSurfaceFormat());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ordax");

    QMainWindow window;
    window.setWindowTitle("Ordax");
    window.resize(1280, 800);
    window.setCentralWidget(new ordax::TCADCanvas(&window));
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.statusBar()->showMessage(QString("Cannot open %1: this build does not read drawing files yet.").arg(args[1]));
    else
        window.statusBar()->showMessage("Ready");
    window.show();
    return app.exec();
}
