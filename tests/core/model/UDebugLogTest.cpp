#include "core/model/UDebugLog.h"
#include "support/DebugLogCapture.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace ordax;

namespace {

const std::string Stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})";

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool Matches(const std::string& line, const std::string& pattern)
{
    return std::regex_match(line, std::regex(pattern));
}

TEST(DebugLog, FirstLineOfASessionFollowsHeader)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("ordax_debug.log").toStdString();
    {
        TDebugLog log(folder.path().toStdString());
        EXPECT_EQ(log.FileName(), path);
        EXPECT_FALSE(log.IsOpen());
        log.Write("Test", "first");
        EXPECT_TRUE(log.IsOpen());
        log.Write("Other", "second 100%s");
    }
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_TRUE(Matches(lines[1], "=== Ordax Debug Log Started " + Stamp + " ===")) << lines[1];
    EXPECT_TRUE(Matches(lines[2], Stamp + R"( \[Test\] first)")) << lines[2];
    EXPECT_TRUE(Matches(lines[3], Stamp + R"( \[Other\] second 100%s)")) << lines[3];
    EXPECT_TRUE(Matches(lines[4], Stamp + R"( \[DebugLog\] Session ended)")) << lines[4];
}

TEST(DebugLog, NextSessionAppends)
{
    QTemporaryDir folder;
    for (const char* message : {"run one", "run two"}) {
        TDebugLog log(folder.path().toStdString());
        log.Write("Run", message);
    }
    const std::vector<std::string> lines = ReadLines(folder.filePath("ordax_debug.log").toStdString());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(Matches(lines[2], Stamp + R"( \[Run\] run one)"));
    EXPECT_EQ(lines[4], "");
    EXPECT_TRUE(Matches(lines[6], Stamp + R"( \[Run\] run two)"));
}

TEST(DebugLog, FailedOpenIsRetriedOnNextLine)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath("later");
    TDebugLog log(folder.toStdString());
    log.Write("Test", "lost");
    EXPECT_FALSE(log.IsOpen());
    ASSERT_TRUE(QDir().mkpath(folder));
    log.Write("Test", "kept");
    EXPECT_TRUE(log.IsOpen());
    log.Shutdown();
    EXPECT_FALSE(log.IsOpen());
    const std::vector<std::string> lines = ReadLines(log.FileName());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(Matches(lines[2], Stamp + R"( \[Test\] kept)"));
}

// The process-wide log lives beside the test program: this one test owns that
// file and puts back what was there before.
TEST(DebugLog, ProcessLogWritesBesideProgramOnlyWhenEnabled)
{
    test::TProcessLogLock lock;
    // Tests run before this one in the same process may have left the log open.
    DebugLogShutdown();
    const std::string path = ProgramFolder() + "/ordax_debug.log";
    const QString name = QString::fromStdString(path);
    const bool existed = QFile::exists(name);
    const qint64 oldSize = existed ? QFile(name).size() : 0;

    DebugLogEnabled = false;
    DebugLog("Test", "not written");
    DebugLogFmt("Test", "%d", 1);
    EXPECT_FALSE(DebugLogOpen());
    EXPECT_EQ(QFile::exists(name), existed);

    DebugLogEnabled = true;
    DebugLogFmt("Test", "value=%d text=%s real=%.2f", 42, std::string("abc"), 2.5);
    EXPECT_TRUE(DebugLogOpen());
    EXPECT_THROW(DebugLogFmt("Test", "%d %d", 1), fmt::format_error);
    DebugLogShutdown();
    DebugLogEnabled = false;
    EXPECT_FALSE(DebugLogOpen());

    std::vector<std::string> lines = ReadLines(path);
    if (existed) {
        QFile::resize(name, oldSize);
    } else {
        QFile::remove(name);
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(Matches(lines[lines.size() - 2], Stamp + R"( \[Test\] value=42 text=abc real=2\.50)"));
    EXPECT_TRUE(Matches(lines.back(), Stamp + R"( \[DebugLog\] Session ended)"));
}

} // namespace
