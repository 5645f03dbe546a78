// Feeds arbitrary bytes to the DXF reader as a file to open. The reader must
// neither crash nor hang on any input: a malformed file keeps what it could
// read and says where it ended.

#include "canvas/UCADCanvas.h"
#include "exchange/dxf/UDXFReader2018.h"

#include <QApplication>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

QApplication* Application()
{
    static int argc = 1;
    static char name[] = "ordax_dxf_fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's warnings on every run would bury the findings.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The reader opens files by name; each process keeps its own scratch file in
// memory-backed storage so that parallel fuzzing jobs do not share one.
const std::string& ScratchFile()
{
    static const std::string path = "/dev/shm/ordax_dxf_fuzz_" + std::to_string(getpid()) + ".dxf";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Application();
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ordax::TCADCanvas canvas;
    ordax::TDXFReader2018 reader;
    reader.ImportFile(ScratchFile(), canvas);
    return 0;
}
