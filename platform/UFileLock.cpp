#include "platform/UFileLock.h"

#include "platform/SystemFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ordax {

namespace {

constexpr std::streamsize MaxLockFileBytes = 4096;

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

std::string FormatLocalTime(std::time_t time, const char* format)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// "yyyy-mm-dd hh:nn:ss" in local time; 0 when the text is anything else.
std::time_t ParseLockTime(std::string text)
{
    if (const size_t t = text.find('T'); t != std::string::npos)
        text[t] = ' ';
    std::tm local{};
    char rest = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &rest) != 6)
        return 0;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 59 || local.tm_hour < 0 || local.tm_min < 0 || local.tm_sec < 0)
        return 0;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    return time > 0 ? time : 0;
}

int32_t ParsePid(const std::string& text)
{
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const long long value = std::stoll(text);
    return value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
}

// An exclusive lock on the whole file that belongs to this open file, not
// to the process: another open of the same file, in this process too, is
// refused, and closing some other descriptor of the file keeps it.
bool LockWholeFile(int handle)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return fcntl(handle, F_OFD_SETLK, &whole) == 0;
}

// A holder that released deleted the file it held; a lock taken on that
// file in the meantime holds nothing.
bool StillAtPath(int handle, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(handle, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

std::string LockUserName()
{
    if (std::string name = EnvironmentValue("USERNAME"); !name.empty())
        return name;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_name != nullptr &&
                                                    account->pw_name[0] != '\0')
        return account->pw_name;
    if (std::string name = EnvironmentValue("USER"); !name.empty())
        return name;
    return "Unknown";
}

std::string LockMachineName()
{
    if (std::string name = EnvironmentValue("COMPUTERNAME"); !name.empty())
        return name;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0')
        return host;
    return "Unknown";
}

bool IsProcessAlive(int32_t pid)
{
    if (pid <= 0)
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string FormatLockMessage(const std::string& fileName, const TLockInfo& info)
{
    const std::string since = info.Timestamp > 0 ? FormatLocalTime(info.Timestamp, "%Y-%m-%d %H:%M:%S") : "Unknown";
    return "The file \"" + std::filesystem::path(fileName).filename().string() + "\" is currently locked.\n\n" +
           "Locked by: " + info.User + "\nMachine: " + info.Machine + "\nSince: " + since +
           "\nApplication: " + info.App + " " + info.Version;
}

TLockInfo TFileLock::ReadLockInfo(const std::string& lockPath)
{
    TLockInfo info;
    std::ifstream in(lockPath, std::ios::binary);
    if (!in)
        return info;
    std::string text(static_cast<size_t>(MaxLockFileBytes), '\0');
    in.read(text.data(), MaxLockFileBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.empty())
        return info;
    std::string values[6];
    const char* const keys[6] = {"user", "machine", "pid", "timestamp", "app", "version"};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        for (size_t k = 0; k < 6; ++k)
            if (line.compare(0, equals, keys[k]) == 0 && values[k].empty())
                values[k] = line.substr(equals + 1);
    }
    info.User = values[0];
    info.Machine = values[1];
    info.Pid = ParsePid(values[2]);
    info.Timestamp = values[3].empty() ? 0 : ParseLockTime(values[3]);
    info.App = values[4];
    info.Version = values[5];
    return info;
}

TFileLock::~TFileLock() { Release(); }

void TFileLock::CloseHandle()
{
    if (FHandle >= 0)
        close(FHandle);
    FHandle = -1;
}

bool TFileLock::Acquire(const std::string& fileName, std::string& message)
{
    Release();
    message.clear();
    FFileName = fileName;
    FLockPath = fileName + ".lock";
    std::error_code error;
    const bool existed = std::filesystem::exists(FLockPath, error);
    // The lock file itself is what is held: it is opened in place, never
    // written beside and renamed, so that every copy meets the same file.
    FHandle = open(FLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (FHandle < 0) {
        if (existed) {
            message = FormatLockMessage(FFileName, ReadLockInfo(FLockPath));
            return false;
        }
        message = "Cannot create lock file: " + FLockPath;
        return false;
    }
    if (!LockWholeFile(FHandle) || !StillAtPath(FHandle, FLockPath)) {
        CloseHandle();
        message = FormatLockMessage(FFileName, ReadLockInfo(FLockPath));
        return false;
    }
    if (existed) {
        // A holder on this machine that still runs keeps the drawing, also
        // when it holds no lock on the file (a copy that never took one).
        // This process's own id in a file left behind is an old run's.
        const TLockInfo info = ReadLockInfo(FLockPath);
        if (SameTextIgnoringCase(info.Machine, LockMachineName()) && info.Pid > 0 && info.Pid != getpid() &&
            IsProcessAlive(info.Pid)) {
            CloseHandle();
            message = FormatLockMessage(FFileName, info);
            return false;
        }
    }
    WriteLockInfo();
    FLocked = true;
    return true;
}

void TFileLock::WriteLockInfo() const
{
    if (FHandle < 0)
        return;
    const std::string lines = "user=" + LockUserName() + "\r\nmachine=" + LockMachineName() +
                              "\r\npid=" + std::to_string(getpid()) +
                              "\r\ntimestamp=" + FormatLocalTime(std::time(nullptr), "%Y-%m-%dT%H:%M:%S") +
                              "\r\napp=Ordax\r\nversion=1.0\r\n";
    // A lock whose lines could not be written still holds; others then read
    // "Unknown" for its holder.
    if (ftruncate(FHandle, 0) != 0)
        return;
    if (pwrite(FHandle, lines.data(), lines.size(), 0) < 0)
        return;
}

void TFileLock::Release()
{
    if (!FLocked) {
        CloseHandle();
        return;
    }
    // Deleted while still held, so that no other copy takes the file in
    // between and loses it.
    unlink(FLockPath.c_str());
    CloseHandle();
    FLocked = false;
    FFileName.clear();
    FLockPath.clear();
}

} // namespace ordax
