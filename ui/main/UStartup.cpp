#include "ui/main/UStartup.h"

#include "platform/DisplayCheck.h"
#include "platform/opengl/GLContextCheck.h"
#include "ui/main/UMainForm.h"
#include "ui/main/UOrdaxApplication.h"

#include <QLocale>
#include <QSurfaceFormat>

#include <clocale>
#include <iostream>
#include <locale>

namespace ordax {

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
    // The application object took the user's locale; numbers keep ".".
    FixNumberFormat();
    // TODO: the splash screen shows these steps once it is built.
    TMainForm window;
    if (argc > 1)
        window.CommandLineFile = argv[1];
    window.show();
    return app.exec();
}

} // namespace ordax
