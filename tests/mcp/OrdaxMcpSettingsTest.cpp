// The MCP bridge program looks for the CAD program's settings where the CAD
// program writes them, and says on its error stream where that is.

#include "platform/ProgramFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ordax {
namespace {

TEST(OrdaxMcp, FindsTheSettingsFileInTheCadProgramsFolder)
{
    const std::string program = ProgramFolder() + "/ordax-mcp";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the bridge is not built beside the tests";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string settings = folder.path().toStdString() + "/config/Ordax/settings.json";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("APPDATA");
    environment.insert("XDG_CONFIG_HOME", folder.path() + "/config");
    const auto run = [&] {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program), {});
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.readAllStandardError().trimmed().toStdString();
    };
    EXPECT_EQ(run(), "ordax-mcp: no settings file at " + settings);
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    std::ofstream(settings) << R"({"version": 1, "mcp": {"enabled": true, "port": 47800}})";
    EXPECT_EQ(run(), "ordax-mcp: settings file: " + settings);
}

} // namespace
} // namespace ordax
