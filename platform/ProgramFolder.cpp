#include "platform/ProgramFolder.h"

#include <QCoreApplication>

#include <filesystem>
#include <system_error>

namespace ordax {

std::string ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    // Code that runs before the application object exists (or in a tool that
    // never makes one) still needs the same folder: ask the system for the
    // running executable, and only when that fails fall back to the current
    // folder.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && exe.has_parent_path())
        return exe.parent_path().string();
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string(".") : current.string();
}

} // namespace ordax
