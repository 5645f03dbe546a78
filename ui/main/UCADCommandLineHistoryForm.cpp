#include "ui/main/UCADCommandLineHistoryForm.h"

#include "ui/main/UCADCommandLine.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordax {

TCADHistoryForm::TCADHistoryForm(TCADCommandLine& commandLine)
{
    setObjectName("CommandHistoryWindow");
    setWindowTitle("Command History  [F2]");
    resize(560, 420);

    auto* heading = new QLabel("F2 \u2014 Prompt History   (F2 or Close to dismiss)", this);
    FLines = new QPlainTextEdit(this);
    FLines->setReadOnly(true);
    FLines->setFrameShape(QFrame::NoFrame);
    FLines->setFont(CommandLineFont());
    QStringList lines;
    for (const TCommandHistoryLine& line : commandLine.History())
        lines << QString::fromStdString(line.Text);
    FLines->setPlainText(lines.join('\n'));
    FLines->moveCursor(QTextCursor::End);

    auto* close = new QPushButton("Close", this);
    close->setFixedSize(80, 24);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* clear = new QPushButton("Clear History", this);
    clear->setObjectName("ClearHistory");
    clear->setFixedSize(100, 24);
    // The window may outlive the command line it shows.
    connect(clear, &QPushButton::clicked, this, [this, owner = QPointer<TCADCommandLine>(&commandLine)] {
        if (owner != nullptr)
            owner->ClearHistory();
        FLines->clear();
    });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addWidget(close);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(FLines, 1);
    layout->addLayout(buttons);
}

void TCADHistoryForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ordax
