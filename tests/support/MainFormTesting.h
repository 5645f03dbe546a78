#pragma once

// The real main window for a test: the per-user folders point at a fresh
// temporary folder (settings.json and systemvars.json land there), the
// dialogs are answered by the test, and the window is made on first use.

#include "core/model/UCADDraftingVars.h"
#include "support/EnvironmentScope.h"
#include "support/ScriptedDialogs.h"
#include "ui/main/UMainForm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace ordax::test {

class TMainFormFolders {
public:
    // The window attaches the process-wide drafting preferences to its
    // settings; they are put back as they were afterwards.
    TMainFormFolders() : FSavedPreferences(DraftingPreferences), FSavedListener(DraftingPreferencesChanged)
    {
        environment.Set("APPDATA", std::nullopt);
        environment.Set("XDG_CONFIG_HOME", Path("config"));
        environment.Set("XDG_DATA_HOME", Path("data"));
        environment.Set("HOME", Path(""));
    }
    ~TMainFormFolders()
    {
        DraftingPreferences = FSavedPreferences;
        DraftingPreferencesChanged = FSavedListener;
    }
    TMainFormFolders(const TMainFormFolders&) = delete;
    TMainFormFolders& operator=(const TMainFormFolders&) = delete;

    bool Valid() const { return temp.isValid(); }
    std::string Path(const std::string& name) const { return temp.path().toStdString() + "/" + name; }
    std::string ConfigFile(const std::string& name) const { return Path("config/Ordax/" + name); }

private:
    QTemporaryDir temp;
    TEnvironmentScope environment;
    TDraftingPreferences FSavedPreferences;
    std::function<void()> FSavedListener;
};

} // namespace ordax::test
