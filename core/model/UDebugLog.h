#pragma once

#include <fmt/printf.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class QFile;

namespace ordax {

// The name of the debug log in the program's folder.
inline constexpr const char* DebugLogFileName = "ordax_debug.log";

// Switched on by the main window when the user keeps logging on; while false
// nothing is written and no file is created. Read without the log's lock.
extern std::atomic<bool> DebugLogEnabled;

// One debug log file in a folder: opened (appended or created) on the first
// line, flushed after every line, closed by Shutdown. Writers on any thread
// are serialised so that each line stays whole. Errors of the file system are
// swallowed: logging never disturbs the program.
class TDebugLog {
public:
    explicit TDebugLog(std::string folder);
    ~TDebugLog();
    TDebugLog(const TDebugLog&) = delete;
    TDebugLog& operator=(const TDebugLog&) = delete;

    // Writes "time stamp [category] message". A failed open is retried on
    // the next line.
    void Write(std::string_view category, std::string_view message);
    // Writes the session-end line and closes the file when it is open.
    void Shutdown();

    bool IsOpen() const;
    const std::string& FileName() const { return FFileName; }

private:
    bool OpenLocked();
    void WriteLineLocked(std::string_view line);

    mutable std::mutex FLock;
    std::string FFileName;
    std::unique_ptr<QFile> FFile;
};

// The local time as "yyyy-mm-dd hh:nn:ss.zzz", the time stamp of every line.
std::string DebugLogTimeStamp();

// The process-wide log in the program's folder.
TDebugLog& ProcessDebugLog();
// True while the process-wide log file is open.
bool DebugLogOpen();

// One line in the process-wide log when DebugLogEnabled.
void DebugLog(std::string_view category, std::string_view message);

// Formats with printf rules ("%d", "%s", "%.3f") and writes the line. A format
// error (fmt::format_error) reaches the caller. The format is skipped while
// logging is off: the log is called from drawing loops.
template <typename... Args>
void DebugLogFmt(std::string_view category, std::string_view format, const Args&... args)
{
    if (!DebugLogEnabled.load(std::memory_order_relaxed))
        return;
    DebugLog(category, fmt::sprintf(format, args...));
}

// Called once when the program ends: the session-end line, then the file is
// closed.
void DebugLogShutdown();

} // namespace ordax
