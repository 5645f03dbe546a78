#pragma once

// The per-user application settings file, settings.json, in the per-user
// folder "Ordax". The main window keeps one record, reads it at start-up and
// writes the whole record back whenever the program changes its values.

#include "core/model/UCADDraftingVars.h"

#include <string>

namespace ordax {

struct TOrdaxSettings {
    TDraftingPreferences drafting; // the "drafting" object
};

// APPDATA (else XDG_CONFIG_HOME, else ~/.config), "Ordax", "settings.json".
std::string SettingsFilePath();

void DefaultSettings(TOrdaxSettings& settings);
// Defaults, then whatever the file holds over them. Never raises: a missing,
// unreadable or malformed file leaves the defaults, wrong types and values
// out of range are replaced.
void LoadSettings(TOrdaxSettings& settings);
// Writes the whole record; throws Exception when the file cannot be written
// (the per-user folder is not created here).
void SaveSettings(const TOrdaxSettings& settings);

// The main window's hold on the drafting preferences: Attach copies the
// settings' block into DraftingPreferences and from then on copies every
// change back into `settings` and saves the file at once; Detach stops that.
// `settings` must outlive the attachment.
void AttachDraftingPreferences(TOrdaxSettings& settings);
void DetachDraftingPreferences();

} // namespace ordax
