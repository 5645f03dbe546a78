#include "znml/document/UZNMLDocumentState.h"

#include <filesystem>

namespace ordax {

std::string ZNMLDocumentFolder;
std::function<void(int32_t, int32_t)> ZNMLProgressHook;
std::function<void(TCADCanvas&)> ZNMLSaveHook;
std::function<void(TCADCanvas&)> ZNMLLoadHook;
bool ZNMLRecoveryMode = false;
std::vector<std::string>* ZNMLRecoveryLog = nullptr;

std::string ZNMLFolderOf(const std::string& fileName)
{
    std::string folder = std::filesystem::absolute(std::filesystem::path(fileName)).parent_path().string();
    if (folder.empty() || folder.back() != std::filesystem::path::preferred_separator)
        folder += std::filesystem::path::preferred_separator;
    return folder;
}

void ReportRecoveryMessage(const std::string& message)
{
    if (ZNMLRecoveryLog != nullptr)
        ZNMLRecoveryLog->push_back(message);
}

} // namespace ordax
