#pragma once

// The real main window for a test: the per-user folders point at a fresh
// temporary folder (settings.json and systemvars.json land there), the
// dialogs are answered by the test, and the window is made on first use.

#include "support/EnvironmentScope.h"
#include "support/ScriptedDialogs.h"
#include "ui/main/UMainForm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax::test {

class TMainFormFolders {
public:
    TMainFormFolders()
    {
        environment.Set("APPDATA", std::nullopt);
        environment.Set("XDG_CONFIG_HOME", Path("config"));
        environment.Set("XDG_DATA_HOME", Path("data"));
        environment.Set("HOME", Path(""));
    }
    bool Valid() const { return temp.isValid(); }
    std::string Path(const std::string& name) const { return temp.path().toStdString() + "/" + name; }
    std::string ConfigFile(const std::string& name) const { return Path("config/Ordax/" + name); }

private:
    QTemporaryDir temp;
    TEnvironmentScope environment;
};

} // namespace ordax::test
