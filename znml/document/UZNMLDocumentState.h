#pragma once

// The state one save or load of a native drawing shares with its element
// writers and readers and with the program around it: the document's folder
// (relative paths of linked files are made against it), the progress, save
// and load hooks, and the recovery mode with its message log.
//
// User-interface thread only; two saves or loads never run at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;

// The folder of the document saved or loaded last, with a trailing separator.
extern std::string ZNMLDocumentFolder;
// (position, total), every few thousand objects of a save or load.
extern std::function<void(int32_t, int32_t)> ZNMLProgressHook;
// Once per save, before the civil data of the head is written.
extern std::function<void(TCADCanvas&)> ZNMLSaveHook;
// Once per load, after the head's drone-survey data would have been read.
extern std::function<void(TCADCanvas&)> ZNMLLoadHook;
// Set by the recovery command for one load: damage is then repaired and
// reported to the log instead of failing the load.
extern bool ZNMLRecoveryMode;
extern std::vector<std::string>* ZNMLRecoveryLog;

// The folder of the file's absolute name, with a trailing separator.
std::string ZNMLFolderOf(const std::string& fileName);

// Adds the message to the recovery log when there is one.
void ReportRecoveryMessage(const std::string& message);

// Objects 0, 4096, 16384, 20480, 32768 ... report progress.
inline bool IsZNMLProgressStep(int32_t index) { return (index & 0x2FFF) == 0; }

} // namespace ordax
