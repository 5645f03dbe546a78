#include "commands/framework/UCADCommand.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"
#include "commands/framework/UCommandLineInterface.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

#include <array>

namespace ordax {

namespace {

// Lower-case fragments that mark a prompt asking for free text.
constexpr std::array<std::string_view, 7> FreeTextMarkers = {
    "text content", "enter text", "text string", "filename", "file name", "enter description", "new description"};

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

std::string WithoutBlanks(std::string_view text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ')
            kept += c;
    return kept;
}

bool OptionMatches(std::string_view listed, const std::string& typed, bool ignoreBlanks)
{
    const std::string option = ignoreBlanks ? WithoutBlanks(listed) : std::string(listed);
    std::string capitals;
    size_t lastCapital = 0; // 1-based position of the last capital, 0 for none
    for (size_t i = 0; i < option.size(); ++i)
        if (IsCapital(option[i])) {
            capitals += option[i];
            lastCapital = i + 1;
        }
    if (typed == capitals)
        return true;
    return typed.size() >= std::max<size_t>(lastCapital, 1) && typed.size() <= option.size() &&
           UpperCaseAscii(std::string_view(option).substr(0, typed.size())) == typed;
}

} // namespace

TCADCommand::TCADCommand(TCommandContext& context) : Context(&context) {}

void TCADCommand::OnPoint(const TPoint3D& p, bool, TShiftState shift, int32_t screenX, int32_t screenY)
{
    OnMouseDown(p, cmbLeft, shift, screenX, screenY);
}

void TCADCommand::OnInput(const std::string&) {}

void TCADCommand::OnMouseDown(const TPoint3D&, int32_t, TShiftState, int32_t, int32_t) {}

void TCADCommand::OnMouseMove(const TPoint3D&, TShiftState) {}

void TCADCommand::Cancel() { Finish(); }

bool TCADCommand::ClaimsKeyword(const std::string&) { return false; }

void TCADCommand::SetPrompt(const std::string& text)
{
    BasePointPrompt = false;
    HasReference = false;
    ValuePrompt = false;
    FreeTextPrompt = IsFreeTextPrompt(text);
    Prompt = text;
    if (Context->CommandLine != nullptr)
        Context->CommandLine->SetPrompt(text);
}

void TCADCommand::PromptPoint(const std::string& text, bool basePoint)
{
    SetPrompt(text);
    InputMode = cimPoint;
    BasePointPrompt = basePoint;
}

void TCADCommand::PromptText(const std::string& text)
{
    SetPrompt(text);
    InputMode = cimPoint;
    ValuePrompt = true;
}

void TCADCommand::SetReference(const TPoint3D& p, double value)
{
    HasReference = true;
    ReferencePoint = p;
    ReferenceValue = value;
}

void TCADCommand::PrintMessage(const std::string& text, int32_t color) const
{
    if (Context->CommandLine != nullptr)
        Context->CommandLine->AddHistoryLine(text, color);
}

void TCADCommand::Finish() { Finished = true; }

void TCADCommand::FinishWithoutPrompt()
{
    Finished = true;
    KeepPromptOnEnd = true;
}

void TCADCommand::SkipLockedObjects()
{
    if (Context->Canvas == nullptr)
        return;
    const int32_t count = Context->Canvas->DeselectLockedObjects();
    if (count > 0)
        PrintMessage(fmt::format("{} locked object(s) left unchanged - unlock in Properties to edit.", count),
                     ColorError);
}

std::string TCADCommand::FormatDistance(double value) const
{
    if (Context->Canvas == nullptr)
        return ordax::FormatDistance(value, lumDecimal, 4);
    return Context->Canvas->FormatDistance(value);
}

std::string TCADCommand::FormatPoint(const TPoint3D& p) const
{
    const int32_t precision = Context->Canvas != nullptr ? Context->Canvas->LUprec() : 4;
    return "(" + FormatDistance(p.x) + ", " + FormatDistance(p.y) + ", " + fmt::format("{:.{}f}", p.z, precision) +
           ")";
}

std::string TCADCommand::FormatPoint2D(const TPoint3D& p) const
{
    return "(" + FormatDistance(p.x) + ", " + FormatDistance(p.y) + ")";
}

std::string TCADCommand::FormatUcsPoint(const TPoint3D& p) const
{
    TPoint3D ucs = p;
    if (Context->Canvas != nullptr)
        Context->Canvas->WorldToUcs(ucs, p);
    return FormatPoint(ucs);
}

std::string TCADCommand::FormatUcsPoint2D(const TPoint3D& p) const
{
    TPoint3D ucs = p;
    if (Context->Canvas != nullptr)
        Context->Canvas->WorldToUcs(ucs, p);
    return FormatPoint2D(ucs);
}

std::string TCADCommand::MatchKeyword(std::string_view input, std::string_view options, bool ignoreBlanks)
{
    const std::string typed = UpperCaseAscii(ignoreBlanks ? WithoutBlanks(input) : std::string(TrimBlanks(input)));
    if (typed.empty())
        return std::string();
    size_t start = 0;
    while (start <= options.size()) {
        const size_t slash = std::min(options.find('/', start), options.size());
        const std::string_view option = options.substr(start, slash - start);
        if (!option.empty() && OptionMatches(option, typed, ignoreBlanks))
            return std::string(option);
        start = slash + 1;
    }
    return std::string();
}

bool IsFreeTextPrompt(std::string_view prompt)
{
    std::string lower(prompt);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    for (std::string_view marker : FreeTextMarkers)
        if (lower.find(marker) != std::string::npos)
            return true;
    return false;
}

std::string_view PromptOptions(std::string_view prompt)
{
    const size_t open = prompt.find('[');
    const size_t close = open == std::string_view::npos ? open : prompt.find(']', open + 1);
    if (close == std::string_view::npos)
        return std::string_view();
    return prompt.substr(open + 1, close - open - 1);
}

} // namespace ordax
