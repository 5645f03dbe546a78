// The CAD program. The main window grows with the program; for now it is a
// plain window whose view is the drawing canvas, with the command line docked
// under it.
#include "canvas/UCADCanvas.h"
#include "platform/opengl/GLContextCheck.h"
#include "ui/main/UCADCommandLine.h"

#include <QApplication>
#include <QDockWidget>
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
    auto* canvas = new ordax::TCADCanvas(&window);
    window.setCentralWidget(canvas);
    auto* commandDock = new QDockWidget("Command Line", &window);
    commandDock->setObjectName("CommandLineDock");
    commandDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* commandLine = new ordax::TCADCommandLine(commandDock);
    commandDock->setWidget(commandLine);
    window.addDockWidget(Qt::BottomDockWidgetArea, commandDock);
    window.resizeDocks({commandDock}, {160}, Qt::Vertical);
    canvas->SetCommandLine(commandLine);
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.statusBar()->showMessage(QString("Cannot open %1: this build does not read drawing files yet.").arg(args[1]));
    else
        window.statusBar()->showMessage("Ready");
    window.show();
    commandLine->FocusInput();
    return app.exec();
}
