#include "ui/main/UCADCommandLine.h"

namespace ordax {

TCADCommandLine::TCADCommandLine(QWidget* parent) : QWidget(parent) {}

void TCADCommandLine::SetInputText(const std::string& text)
{
    if (text == FInputText)
        return;
    FInputText = text;
    if (OnInputChanged)
        OnInputChanged();
}

void TCADCommandLine::AddHistoryLine(const std::string& text, int32_t color)
{
    FHistory.push_back(TCommandHistoryLine{text, color});
}

} // namespace ordax
