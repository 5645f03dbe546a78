#include "ui/main/UCADCommandLine.h"

#include "core/model/UTextCompare.h"

#include <string_view>

namespace ordax {

namespace {

constexpr std::string_view IdlePrompt = "Command:";

std::string_view TrimmedAscii(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

TCADCommandLine::TCADCommandLine(QWidget* parent) : TCanvasCommandLine(parent) {}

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

void TCADCommandLine::SetPromptText(const std::string& text)
{
    FPromptText = text;
    FAtCommandPrompt = SameTextAscii(TrimmedAscii(text), IdlePrompt);
}

void TCADCommandLine::ShowPrompt(const std::string& text) { SetPromptText(text); }

void TCADCommandLine::ShowMessage(const std::string& text, int32_t color, bool isPrompt)
{
    if (isPrompt)
        ShowPrompt(text);
    else
        AddHistoryLine(text, color);
}

} // namespace ordax
