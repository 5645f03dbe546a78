// The real program on a display: it starts through its splash, opens the
// drawing named on its command line and holds that drawing's lock; when
// it is killed the lock file stays behind and is taken over.

#include "canvas/UCADCanvas.h"
#include "platform/ProgramFolder.h"
#include "platform/UFileLock.h"
#include "ui/main/UDrawingFiles.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ordax {
namespace {

TEST(ProgramOnScreen, GLTheDrawingNamedAtStartIsHeldUntilTheProgramEnds)
{
    const std::string program = ProgramFolder() + "/ordax";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built beside the tests";
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        GTEST_SKIP() << "no display to start the program on";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string drawing = folder.path().toStdString() + "/held.znz";
    {
        TCADCanvas canvas;
        canvas.AddLine(0, 0, 10, 10, TCADCanvas::NoColorPassed);
        SaveDrawingFile(canvas, drawing);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("APPDATA");
    environment.insert("XDG_CONFIG_HOME", folder.path() + "/config");
    environment.insert("XDG_DATA_HOME", folder.path() + "/data");
    environment.insert("HOME", folder.path());
    environment.insert("ORDAX_SPLASH_MINIMUM_MS", "0");
    environment.remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), {QString::fromStdString(drawing), "ignored-second-argument"});
    ASSERT_TRUE(process.waitForStarted(30000));
    const std::string lockFile = drawing + ".lock";
    // The lock file appears before its lines are written: wait for the lines.
    const auto pid = static_cast<int32_t>(process.processId());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::filesystem::exists(lockFile) && TFileLock::ReadLockInfo(lockFile).Pid == pid; }, 60000))
        << process.readAllStandardError().toStdString();

    TFileLock here;
    std::string message;
    EXPECT_FALSE(here.Acquire(drawing, message)) << "the running program has the drawing";
    EXPECT_EQ(message.rfind("The file \"held.znz\" is currently locked.", 0), 0u) << message;

    process.kill();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_TRUE(std::filesystem::exists(lockFile)) << "a killed program leaves its lock file";
    EXPECT_TRUE(here.Acquire(drawing, message)) << message;
}

} // namespace
} // namespace ordax
