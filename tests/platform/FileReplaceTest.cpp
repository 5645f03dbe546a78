// Whole-file writes through a temporary file renamed over the target.

#include "platform/FileReplace.h"

#include "platform/Exception.h"
#include "tests/support/FileSizeLimitScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace ordax;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileReplaceTest, CreatesMissingFoldersAndLeavesNoTemporaryFile)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string folder = temp.path().toStdString() + "/a/b";
    ReplaceFileContents(folder + "/out.json", "{}\n");
    EXPECT_EQ(ReadAll(folder + "/out.json"), "{}\n");
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden),
              QStringList{"out.json"});
}

// The old file is replaced by a rename, never overwritten in place: a second
// name for the old file still holds the old contents afterwards.
TEST(FileReplaceTest, RenamesTheNewFileOverTheOld)
{
    QTemporaryDir temp;
    const std::string path = temp.path().toStdString() + "/out.json";
    const std::string link = temp.path().toStdString() + "/old.json";
    WriteAll(path, "old contents");
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    ReplaceFileContents(path, "new contents");
    EXPECT_EQ(ReadAll(path), "new contents");
    EXPECT_EQ(ReadAll(link), "old contents");
}

TEST(FileReplaceTest, FailureNamesTheFileAndKeepsTheOld)
{
    QTemporaryDir temp;
    const std::string blocker = temp.path().toStdString() + "/plain";
    WriteAll(blocker, "a file, not a folder");
    try {
        ReplaceFileContents(blocker + "/sub/out.json", "x");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "The folder \"" + blocker + "/sub\" could not be created.");
    }
    const std::string folderTarget = temp.path().toStdString() + "/dir";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folderTarget)));
    try {
        ReplaceFileContents(folderTarget, "x");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("The file \"" + folderTarget + "\" could not be written: ", 0), 0u)
            << e.what();
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folderTarget)).isDir());
    EXPECT_EQ(ReadAll(blocker), "a file, not a folder");
}

// A write cut short (here by the file size limit, as on a full disk) must
// not be renamed over the old file as if it were complete.
TEST(FileReplaceTest, ShortWriteKeepsTheOldFile)
{
    QTemporaryDir temp;
    const std::string path = temp.path().toStdString() + "/out.json";
    WriteAll(path, "old contents");
    std::string message;
    try {
        const test::TFileSizeLimitScope limit(16);
        ReplaceFileContents(path, std::string(1000, 'x'));
    } catch (const Exception& e) {
        message = e.what();
    }
    EXPECT_EQ(message.rfind("The file \"" + path + "\" could not be written: ", 0), 0u) << message;
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.json"});
}

mode_t PermissionBits(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Shared files keep the usual permissions; owner-only ones are 0600 in a
// 0700 folder, whether the folder was there before or not.
TEST(FileReplaceTest, OwnerOnlyFilesArePrivateToTheUser)
{
    QTemporaryDir temp;
    const std::string shared = temp.path().toStdString() + "/shared/out.json";
    ReplaceFileContents(shared, "{}");
    EXPECT_NE(PermissionBits(shared) & 0044, mode_t(0));

    for (const bool folderExists : {false, true}) {
        SCOPED_TRACE(folderExists ? "existing folder" : "new folder");
        const std::string folder = temp.path().toStdString() + (folderExists ? "/shared" : "/private");
        ::chmod(folder.c_str(), 0755);
        ReplaceFileContents(folder + "/out.json", "{}", TFileAccess::OwnerOnly);
        EXPECT_EQ(PermissionBits(folder), mode_t(0700));
        EXPECT_EQ(PermissionBits(folder + "/out.json"), mode_t(0600));
    }
}

} // namespace
