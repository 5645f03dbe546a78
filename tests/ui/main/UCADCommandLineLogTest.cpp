// The command-line log takes every history line while logging is on and
// switches itself off when it cannot write.

#include "ui/main/UCADCommandLineLog.h"

#include "commands/framework/UCommandLogSettings.h"
#include "ui/main/UCADCommandLine.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ordax {
namespace {

struct CADCommandLineLog : ::testing::Test {
    QTemporaryDir Folder;
    const int32_t SavedEnabled = CommandLogEnabled;
    const std::string SavedFolder = CommandLogFolder;
    ~CADCommandLineLog() override
    {
        CommandLogEnabled = SavedEnabled;
        CommandLogFolder = SavedFolder;
    }
    std::string Logged() const
    {
        std::ifstream file(CommandLineLogPath(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(CADCommandLineLog, EveryHistoryLineGoesToTheLogInANewFolderWhileLoggingIsOn)
{
    CommandLogFolder = Folder.path().toStdString() + "/new/logs";
    EXPECT_EQ(CommandLineLogPath(), CommandLogFolder + "/ordax.log");
    CommandLogEnabled = 0;
    TCADCommandLine commandLine;
    CommandLogEnabled = 1;
    commandLine.RunCommand("line");
    commandLine.AddHistoryLine("Unknown command: ZOOM", 0x0000FF);
    CommandLogEnabled = 0;
    commandLine.AddHistoryLine("not logged", 0);
    EXPECT_EQ(Logged(), "> LINE\r\nUnknown command: ZOOM\r\n");
}

TEST_F(CADCommandLineLog, AFolderThatCannotBeMadeTurnsLoggingOffQuietly)
{
    const std::string blocker = Folder.path().toStdString() + "/file";
    std::ofstream(blocker) << "a file, not a folder";
    CommandLogFolder = blocker + "/logs";
    TCADCommandLine commandLine;
    CommandLogEnabled = 1;
    commandLine.AddHistoryLine("first", 0);
    EXPECT_EQ(CommandLogEnabled, 0);
    EXPECT_EQ(commandLine.History().back().Text, "first") << "the command line goes on";
}

} // namespace
} // namespace ordax
