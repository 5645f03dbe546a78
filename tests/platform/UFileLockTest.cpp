// The lock file beside a drawing: who holds it, refused while another holder
// has it open or still runs on this machine, taken over when its holder is
// gone, deleted on release.

#include "platform/UFileLock.h"

#include "support/TempFolderTesting.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ordax {
namespace {

class FileLock : public test::TempFolderTest {
protected:
    std::string Drawing() const { return PathOf("plan.znz"); }
    std::string LockFile() const { return Drawing() + ".lock"; }
    void WriteLockFile(const std::string& text) const { std::ofstream(LockFile(), std::ios::binary) << text; }
};

// A process id that certainly ran and has ended.
int32_t EndedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<int32_t>(child);
}

TEST_F(FileLock, HolderWritesSixLinesAndReleaseDeletesTheFileOnce)
{
    TFileLock lock;
    std::string message;
    ASSERT_TRUE(lock.Acquire(Drawing(), message)) << message;
    EXPECT_TRUE(message.empty());
    EXPECT_TRUE(lock.Locked());
    EXPECT_EQ(lock.LockPath(), LockFile());
    const std::string text = ReadBytes(LockFile());
    EXPECT_EQ(text.rfind("user=" + LockUserName() + "\r\nmachine=" + LockMachineName() + "\r\npid=" +
                             std::to_string(getpid()) + "\r\ntimestamp=",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\r\napp=Ordax\r\nversion=1.0\r\n"), std::string::npos) << text;
    const TLockInfo info = TFileLock::ReadLockInfo(LockFile());
    EXPECT_EQ(info.Pid, getpid());
    EXPECT_GT(info.Timestamp, 0);

    lock.Release();
    EXPECT_FALSE(lock.Locked());
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
    EXPECT_TRUE(lock.LockPath().empty());
    lock.Release();
    EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

TEST_F(FileLock, AHeldLockIsRefusedWithASentenceNamingTheHolder)
{
    TFileLock holder;
    std::string message;
    ASSERT_TRUE(holder.Acquire(Drawing(), message));
    TFileLock second;
    EXPECT_FALSE(second.Acquire(Drawing(), message));
    EXPECT_FALSE(second.Locked());
    EXPECT_EQ(message.rfind("The file \"plan.znz\" is currently locked.\n\nLocked by: " + LockUserName() +
                                "\nMachine: " + LockMachineName() + "\nSince: ",
                            0),
              0u)
        << message;
    EXPECT_NE(message.find("\nApplication: Ordax 1.0"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::exists(LockFile())) << "a refused lock deletes nothing";
    second.Release();
    EXPECT_TRUE(std::filesystem::exists(LockFile())) << "releasing a lock never held deletes nothing";
}

TEST_F(FileLock, ALockLeftBehindIsTakenOverUnlessItsHolderStillRuns)
{
    const struct {
        const char* Name;
        std::string Machine;
        int32_t Pid;
        bool Taken;
    } cases[] = {
        {"a holder on this machine that has ended", LockMachineName(), EndedProcessId(), true},
        {"a holder on another machine", "FAR-AWAY-HOST", getppid(), true},
        {"a holder on this machine that still runs", LockMachineName(), getppid(), false},
        {"this very process id in an old file", LockMachineName(), getpid(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteLockFile("user=someone\r\nmachine=" + c.Machine + "\r\npid=" + std::to_string(c.Pid) +
                      "\r\ntimestamp=2024-03-05T14:07:09\r\napp=Ordax\r\nversion=1.0\r\n");
        TFileLock lock;
        std::string message;
        EXPECT_EQ(lock.Acquire(Drawing(), message), c.Taken) << message;
        if (c.Taken) {
            EXPECT_EQ(TFileLock::ReadLockInfo(LockFile()).Pid, getpid()) << "rewritten for the new holder";
        } else {
            EXPECT_NE(message.find("Locked by: someone\n"), std::string::npos) << message;
            EXPECT_NE(message.find("Since: 2024-03-05 14:07:09\n"), std::string::npos) << message;
            EXPECT_EQ(TFileLock::ReadLockInfo(LockFile()).User, "someone") << "left as it was";
        }
        lock.Release();
        std::filesystem::remove(LockFile());
    }
}

TEST_F(FileLock, DamagedLockFilesStillGiveASentence)
{
    const struct {
        const char* Name;
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"a timestamp that is no date", "user=ann\r\nmachine=m1\r\ntimestamp=yesterday\r\n", "Since: Unknown\n"},
        {"no user line", "machine=m1\r\ntimestamp=2024-03-05T14:07:09\r\n", "Locked by: \nMachine: m1\n"},
        {"an empty file", "", "Locked by: Unknown\nMachine: Unknown\nSince: Unknown\n"},
        {"a pid that is no number", "user=ann\r\npid=12ab\r\n", "Locked by: ann\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteLockFile(c.Text);
        const TLockInfo info = TFileLock::ReadLockInfo(LockFile());
        EXPECT_EQ(info.Pid, 0);
        const std::string message = FormatLockMessage(Drawing(), info);
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
}

TEST_F(FileLock, AFolderThatCannotHoldTheLockFileIsNamed)
{
    TFileLock lock;
    std::string message;
    EXPECT_FALSE(lock.Acquire(PathOf("missing/plan.znz"), message));
    EXPECT_EQ(message, "Cannot create lock file: " + PathOf("missing/plan.znz") + ".lock");
}

} // namespace
} // namespace ordax
