#include "core/model/UDebugLog.h"

#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QFile>
#include <QString>

namespace ordax {

std::atomic<bool> DebugLogEnabled{false};

std::string DebugLogTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}

TDebugLog::TDebugLog(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    FFileName = folder + DebugLogFileName;
}

TDebugLog::~TDebugLog()
{
    Shutdown();
}

bool TDebugLog::IsOpen() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FFile != nullptr;
}

// A log is appended line by line and must keep every line that reached it,
// so it is not written through a temporary copy: each line is flushed instead.
bool TDebugLog::OpenLocked()
{
    auto file = std::make_unique<QFile>(QString::fromStdString(FFileName));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    FFile = std::move(file);
    WriteLineLocked("");
    WriteLineLocked("=== Ordax Debug Log Started " + DebugLogTimeStamp() + " ===");
    return true;
}

void TDebugLog::WriteLineLocked(std::string_view line)
{
    std::string text(line);
    text += '\n';
    FFile->write(text.data(), static_cast<qint64>(text.size()));
    FFile->flush();
}

void TDebugLog::Write(std::string_view category, std::string_view message)
{
    std::lock_guard<std::mutex> guard(FLock);
    try {
        if (!FFile && !OpenLocked())
            return;
        std::string line = DebugLogTimeStamp();
        line += " [";
        line += category;
        line += "] ";
        line += message;
        WriteLineLocked(line);
    } catch (...) {
        // Logging must never take the program down (out of memory while
        // building the line, a file system fault inside Qt).
    }
}

void TDebugLog::Shutdown()
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FFile)
        return;
    try {
        WriteLineLocked(DebugLogTimeStamp() + " [DebugLog] Session ended");
        FFile->close();
    } catch (...) {
    }
    FFile.reset();
}

TDebugLog& ProcessDebugLog()
{
    static TDebugLog log(ProgramFolder());
    return log;
}

bool DebugLogOpen()
{
    return ProcessDebugLog().IsOpen();
}

void DebugLog(std::string_view category, std::string_view message)
{
    if (!DebugLogEnabled.load(std::memory_order_relaxed))
        return;
    ProcessDebugLog().Write(category, message);
}

void DebugLogShutdown()
{
    ProcessDebugLog().Shutdown();
}

} // namespace ordax
