#include "platform/UDialogService.h"

#include <QColor>
#include <QColorDialog>
#include <QDialog>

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

TColorQuestion& ColorQuestion()
{
    static TColorQuestion question;
    return question;
}

TModalRunner& ModalRunner()
{
    static TModalRunner runner;
    return runner;
}

} // namespace

std::optional<int32_t> AskStandardColor(int32_t initial, const std::string& title)
{
    return ColorQuestion() ? ColorQuestion()(initial, title) : AskWithQt(initial, title);
}

int RunModal(QDialog& dialog)
{
    return ModalRunner() ? ModalRunner()(dialog) : dialog.exec();
}

void SetColorQuestion(TColorQuestion question)
{
    ColorQuestion() = std::move(question);
}

void SetModalRunner(TModalRunner runner)
{
    ModalRunner() = std::move(runner);
}

} // namespace ordax
