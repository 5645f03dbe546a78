#pragma once

// The window that F2 opens over the command line: every display line as
// plain text to read and copy, with buttons to close it and to clear the
// command line's history.

#include <QDialog>

class QPlainTextEdit;

namespace ordax {

class TCADCommandLine;

class TCADHistoryForm : public QDialog {
public:
    explicit TCADHistoryForm(TCADCommandLine& commandLine);

    QPlainTextEdit* Lines() const { return FLines; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* FLines = nullptr;
};

} // namespace ordax
