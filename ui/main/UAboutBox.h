#pragma once

// The about box: the program's name, version and build on a fixed layout,
// with a link to the maker's web site.

#include <QDialog>

#include <string>

namespace ordax {

// The program's version as the application states it, else "?".
std::string ProgramVersionText();

// The maker's web site, which the about box links to.
extern const char* const MakerWebSite;

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner);
};

} // namespace ordax
