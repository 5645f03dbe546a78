#pragma once

// Switches the process-wide debug log on for its lifetime and reads back what
// was written to it since it was made. The log file beside the test programs
// is shared by every test process that CTest runs at once, so whoever writes
// or reads it holds TProcessLogLock, which serialises them across processes.

#include "core/model/UDebugLog.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QLockFile>
#include <QString>

#include <fstream>
#include <sstream>
#include <string>

namespace ordax::test {

class TProcessLogLock {
public:
    TProcessLogLock() : FLock(QString::fromStdString(ProgramFolder() + "/" + DebugLogFileName + ".testlock"))
    {
        FLock.setStaleLockTime(0);
        FLock.lock();
    }
    TProcessLogLock(const TProcessLogLock&) = delete;
    TProcessLogLock& operator=(const TProcessLogLock&) = delete;

private:
    QLockFile FLock;
};

class TDebugLogCapture {
public:
    TDebugLogCapture()
        : FPath(ProgramFolder() + "/" + DebugLogFileName), FStart(QFileInfo(QString::fromStdString(FPath)).size())
    {
        DebugLogEnabled = true;
    }
    // Closes the file again, so that the next test finds the log as the
    // program starts it.
    ~TDebugLogCapture()
    {
        DebugLogShutdown();
        DebugLogEnabled = false;
    }
    TDebugLogCapture(const TDebugLogCapture&) = delete;
    TDebugLogCapture& operator=(const TDebugLogCapture&) = delete;

    // The lines written since the capture began.
    std::string Text() const
    {
        std::ifstream in(FPath, std::ios::binary);
        in.seekg(FStart);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    TProcessLogLock FLock;
    std::string FPath;
    qint64 FStart;
};

} // namespace ordax::test
