// The real program started without a display says so in one sentence and
// ends with exit code 1 instead of aborting inside the GUI library.

#include "platform/ProgramFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>

namespace ordax {
namespace {

TEST(ProgramStart, WithoutADisplayItSaysSoAndEndsWithCodeOne)
{
    const std::string program = ProgramFolder() + "/ordax";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built beside the tests";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().trimmed().toStdString(),
              "Ordax needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set.");
}

} // namespace
} // namespace ordax
