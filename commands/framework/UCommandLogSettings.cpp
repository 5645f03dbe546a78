#include "commands/framework/UCommandLogSettings.h"

#include "platform/SystemFolders.h"

namespace ordax {

int32_t CommandLogEnabled = 0;
std::string CommandLogFolder;

std::string EffectiveCommandLogFolder()
{
    std::string folder = CommandLogFolder.empty() ? UserConfigFolder() : CommandLogFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace ordax
