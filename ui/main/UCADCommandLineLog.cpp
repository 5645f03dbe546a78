#include "ui/main/UCADCommandLineLog.h"

#include "commands/framework/UCommandLogSettings.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace ordax {

std::string CommandLineLogFolder()
{
    std::string folder = EffectiveCommandLogFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string CommandLineLogPath() { return CommandLineLogFolder() + "ordax.log"; }

void AppendToCommandLineLog(const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(CommandLineLogFolder(), error);
    std::ofstream log(CommandLineLogPath(), std::ios::binary | std::ios::app);
    if (!error && log)
        log << text << "\r\n";
    if (error || !log.flush())
        CommandLogEnabled = 0;
}

} // namespace ordax
