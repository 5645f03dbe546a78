#include "platform/UDialogService.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <vector>

namespace ordax {

namespace {

std::optional<int32_t> AskWithQt(int32_t initial, const std::string& title)
{
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor picked = QColorDialog::getColor(start, nullptr, QString::fromStdString(title));
    if (!picked.isValid())
        return std::nullopt;
    return picked.red() | (picked.green() << 8) | (picked.blue() << 16);
}

std::vector<std::string> SplitBars(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

QString Caption(const std::string& caption)
{
    return caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption);
}

TModalResult MessageWithQt(const std::string& caption, const std::string& text, TMsgDlgType type, uint32_t buttons)
{
    QMessageBox box(type == mtError         ? QMessageBox::Critical
                    : type == mtWarning      ? QMessageBox::Warning
                    : type == mtConfirmation ? QMessageBox::Question
                                             : QMessageBox::Information,
                    Caption(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (buttons & mbYes)
        box.addButton(QMessageBox::Yes);
    if (buttons & mbNo)
        box.addButton(QMessageBox::No);
    if (buttons & mbOK || buttons == 0)
        box.addButton(QMessageBox::Ok);
    if (buttons & mbCancel)
        box.addButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOk;
    default: return mrCancel;
    }
}

bool InputWithQt(const std::string& caption, const std::string& prompt, std::string& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), Caption(caption),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(value), &ok);
    if (ok)
        value = text.toStdString();
    return ok;
}

bool FileWithQt(TFileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title),
                       QString::fromStdString(request.FileName));
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.DefaultExt));
    const QStringList filters = QString::fromStdString(QtFileFilter(request.Filter)).split(";;");
    dialog.setNameFilters(filters);
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.FilterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.FileName = dialog.selectedFiles().front().toStdString();
    request.FilterIndex = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

// The answer a test installed for one kind of question; empty: Qt's.
template <typename TQuestion>
TQuestion& Installed()
{
    static TQuestion question;
    return question;
}

} // namespace

std::optional<int32_t> AskStandardColor(int32_t initial, const std::string& title)
{
    return Installed<TColorQuestion>() ? Installed<TColorQuestion>()(initial, title) : AskWithQt(initial, title);
}

int RunModal(QDialog& dialog)
{
    return Installed<TModalRunner>() ? Installed<TModalRunner>()(dialog) : dialog.exec();
}

void SetColorQuestion(TColorQuestion question)
{
    Installed<TColorQuestion>() = std::move(question);
}

void SetModalRunner(TModalRunner runner)
{
    Installed<TModalRunner>() = std::move(runner);
}

TModalResult AskMessage(const std::string& caption, const std::string& text, TMsgDlgType type, uint32_t buttons)
{
    return Installed<TMessageQuestion>() ? Installed<TMessageQuestion>()(caption, text, type, buttons)
                             : MessageWithQt(caption, text, type, buttons);
}

bool AskInput(const std::string& caption, const std::string& prompt, std::string& value)
{
    return Installed<TInputQuestion>() ? Installed<TInputQuestion>()(caption, prompt, value)
                                       : InputWithQt(caption, prompt, value);
}

bool AskFile(TFileDialogRequest& request)
{
    return Installed<TFileQuestion>() ? Installed<TFileQuestion>()(request) : FileWithQt(request);
}

void SetMessageQuestion(TMessageQuestion question)
{
    Installed<TMessageQuestion>() = std::move(question);
}

void SetInputQuestion(TInputQuestion question)
{
    Installed<TInputQuestion>() = std::move(question);
}

void SetFileQuestion(TFileQuestion question)
{
    Installed<TFileQuestion>() = std::move(question);
}

std::string QtFileFilter(const std::string& filter)
{
    const std::vector<std::string> parts = SplitBars(filter);
    std::string result;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        if (const size_t open = description.rfind(" ("); open != std::string::npos)
            description.erase(open);
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';
        if (!result.empty())
            result += ";;";
        result += description + " (" + patterns + ")";
    }
    return result;
}

void ShowInformation(const std::string& text, const std::string& caption)
{
    AskMessage(caption, text, mtInformation, mbOK);
}

void ShowError(const std::string& text, const std::string& caption)
{
    AskMessage(caption, text, mtError, mbOK);
}

} // namespace ordax
