#pragma once

// The list of matching commands that opens above the command line's input
// row while the user types at the idle prompt: each row shows the command's
// name in bold, its aliases and its description.

#include <QListWidget>

#include <string>
#include <vector>

namespace ordax {

class TCADCommandLine;

class TCADSuggestionPopup : public QListWidget {
public:
    TCADSuggestionPopup(TCADCommandLine& commandLine, QWidget* parent);

    // Fills the rows, places the list just above the input row and shows it.
    void ShowEntries(const std::vector<std::string>& entries);
    void Place();

private:
    TCADCommandLine& FCommandLine;
};

} // namespace ordax
