#pragma once

// A drawing in use by one copy of the program is marked by a lock file
// beside it: the drawing's full path followed by ".lock", held open with an
// exclusive lock for as long as the drawing is in use, and naming who holds
// it. Another copy that asks for the same lock, on this machine or on one
// that reaches the same folder, is told in one sentence who has the drawing.
// The lock goes with its holder: the system drops it when the process ends,
// also when it crashes, and a lock file left behind is taken over.

#include <cstdint>
#include <ctime>
#include <string>

namespace ordax {

// The content of a lock file as read.
struct TLockInfo {
    std::string User = "Unknown";
    std::string Machine = "Unknown";
    int32_t Pid = 0;
    std::time_t Timestamp = 0; // 0 when missing or unreadable
    std::string App;
    std::string Version;
};

class TFileLock {
public:
    TFileLock() = default;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // True when the lock on the drawing is now held; otherwise message is a
    // whole sentence for the user and nothing is deleted.
    bool Acquire(const std::string& fileName, std::string& message);
    // Closes the lock file and deletes it; nothing when not locked.
    void Release();

    bool Locked() const { return FLocked; }
    const std::string& FileName() const { return FFileName; }
    const std::string& LockPath() const { return FLockPath; }

    // The lock file's six lines; fields it lacks keep their defaults.
    static TLockInfo ReadLockInfo(const std::string& lockPath);

private:
    void WriteLockInfo() const;
    void CloseHandle();

    int FHandle = -1;
    bool FLocked = false;
    std::string FFileName;
    std::string FLockPath;
};

// "The file "plan.znz" is currently locked." with the holder's details.
std::string FormatLockMessage(const std::string& fileName, const TLockInfo& info);
// Whether a process of that id runs on this machine.
bool IsProcessAlive(int32_t pid);
// Who and where, as written into lock files: USERNAME, else the login name;
// COMPUTERNAME, else the host name; "Unknown" when none is known.
std::string LockUserName();
std::string LockMachineName();

} // namespace ordax
