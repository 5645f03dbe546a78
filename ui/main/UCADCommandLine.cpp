#include "ui/main/UCADCommandLine.h"

#include "canvas/UCADInputTypes.h"
#include "core/model/UTextCompare.h"
#include "commands/framework/UCommandLogSettings.h"
#include "ui/main/UCADCommandLineHistoryForm.h"
#include "ui/main/UCADCommandLineLog.h"
#include "ui/main/UCADCommandLinePopup.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <exception>

namespace ordax {

namespace {

constexpr const char* IdlePrompt = "Command:";
constexpr int32_t ErrorColor = 0x0000FF;
constexpr int32_t SuccessColor = 0x008000;
constexpr int32_t NoteColor = 0x808080;
constexpr int32_t InputRowHeight = 25;

QColor QtColor(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void SetColors(QWidget* widget, QPalette::ColorRole backgroundRole, int32_t background, QPalette::ColorRole textRole,
               int32_t text)
{
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole, QtColor(background));
    palette.setColor(textRole, QtColor(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

QFont CommandLineFont()
{
    QFont font("Courier New", 9);
    font.setStyleHint(QFont::Monospace);
    return font;
}

TCADCommandLine::TCADCommandLine(QWidget* parent) : TCanvasCommandLine(parent)
{
    setFont(CommandLineFont());
    resize(400, 150);
    CreateControls();
    AddHistoryLine("CAD Command Line Ready", FTextColor);
}

TCADCommandLine::~TCADCommandLine()
{
    // The popup belongs to the window, which may outlive this command line.
    delete FPopup.data();
}

void TCADCommandLine::CreateControls()
{
    FHistoryList = new QListWidget(this);
    FHistoryList->setObjectName("CommandHistory");
    FHistoryList->setFrameShape(QFrame::NoFrame);
    FHistoryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FHistoryList->setUniformItemSizes(true);
    FHistoryList->setFocusPolicy(Qt::ClickFocus);
    FHistoryList->installEventFilter(this);

    FSeparator = new QFrame(this);
    FSeparator->setFixedHeight(1);
    SetColors(FSeparator, QPalette::Window, NoteColor, QPalette::WindowText, NoteColor);

    FInputRow = new QWidget(this);
    FInputRow->setFixedHeight(InputRowHeight);
    FPromptLabel = new QLabel(FInputRow);
    FPromptLabel->setObjectName("CommandPrompt");
    FPromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FInput = new QLineEdit(FInputRow);
    FInput->setObjectName("CommandInput");
    FInput->setFrame(false);
    FInput->setFixedHeight(InputRowHeight);
    FInput->setTextMargins(0, 4, 0, 2);
    FInput->installEventFilter(this);
    connect(FInput, &QLineEdit::textChanged, this, [this] { InputTextEdited(); });

    auto* rowLayout = new QHBoxLayout(FInputRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(FPromptLabel);
    rowLayout->addWidget(FInput, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHistoryList, 1);
    layout->addWidget(FSeparator);
    layout->addWidget(FInputRow);

    setFocusProxy(FInput);
    ApplyColors();
    FPromptLabel->setText(QString::fromStdString(FPromptText + " "));
}

void TCADCommandLine::ApplyColors()
{
    SetColors(this, QPalette::Window, FBackgroundColor, QPalette::WindowText, FTextColor);
    SetColors(FHistoryList, QPalette::Base, FBackgroundColor, QPalette::Text, FTextColor);
    SetColors(FInputRow, QPalette::Window, FInputBackColor, QPalette::WindowText, FPromptColor);
    SetColors(FPromptLabel, QPalette::Window, FInputBackColor, QPalette::WindowText, FPromptColor);
    SetColors(FInput, QPalette::Base, FInputBackColor, QPalette::Text, FInputTextColor);
    for (int32_t i = 0; i < FHistoryList->count(); ++i)
        FHistoryList->item(i)->setForeground(
            QtColor(ReadableLineColor(FHistory[size_t(i)].Color, FBackgroundColor, FTextColor)));
}

void TCADCommandLine::ChangeColor(int32_t& field, int32_t color)
{
    if (color == field)
        return;
    field = color;
    ApplyColors();
}

void TCADCommandLine::SetBackgroundColor(int32_t color) { ChangeColor(FBackgroundColor, color); }
void TCADCommandLine::SetTextColor(int32_t color) { ChangeColor(FTextColor, color); }
void TCADCommandLine::SetPromptColor(int32_t color) { ChangeColor(FPromptColor, color); }
void TCADCommandLine::SetInputBackColor(int32_t color) { ChangeColor(FInputBackColor, color); }
void TCADCommandLine::SetInputTextColor(int32_t color) { ChangeColor(FInputTextColor, color); }

// ---- Input text ----------------------------------------------------------------------

void TCADCommandLine::WriteInput(const std::string& text)
{
    FUpdating = true;
    FInput->setText(QString::fromStdString(text));
    FInput->end(false);
    FUpdating = false;
}

void TCADCommandLine::SetInputText(const std::string& text) { WriteInput(text); }

void TCADCommandLine::InputTextEdited()
{
    FInputText = FInput->text().toStdString();
    if (!FUpdating)
        UpdateSuggestions();
    if (OnInputChanged)
        OnInputChanged();
}

void TCADCommandLine::AppendInputChar(char32_t ch)
{
    if (ch >= U'a' && ch <= U'z')
        ch -= U'a' - U'A';
    FocusInput();
    FInput->end(false);
    FInput->insert(QString::fromUcs4(&ch, 1));
}

bool TCADCommandLine::SpaceSubmits() const { return !(OnQueryLiteralSpace && OnQueryLiteralSpace()); }

void TCADCommandLine::FocusInput()
{
    const QWidget* form = window();
    if (FInput->isEnabled() && FInput->focusPolicy() != Qt::NoFocus && form->isVisible() && form->isEnabled())
        FInput->setFocus(Qt::OtherFocusReason);
}

// ---- Prompt --------------------------------------------------------------------------

void TCADCommandLine::SetPromptText(const std::string& text)
{
    FPromptText = text;
    FAtCommandPrompt = SameTextAscii(TrimmedCommandText(text), IdlePrompt);
    if (!FAtCommandPrompt)
        HideSuggestions();
}

void TCADCommandLine::ShowPrompt(const std::string& text)
{
    SetPromptText(text);
    FPromptLabel->setText(QString::fromStdString(text + " "));
    FocusInput();
}

void TCADCommandLine::ShowMessage(const std::string& text, int32_t color, bool isPrompt)
{
    if (isPrompt)
        ShowPrompt(text);
    else
        AddHistoryLine(text, color);
}

// ---- History -------------------------------------------------------------------------

void TCADCommandLine::AddHistoryLine(const std::string& text, int32_t color)
{
    if (CaptureLines != nullptr)
        CaptureLines->push_back(text);
    if (CommandLogEnabled == 1)
        AppendToCommandLineLog(text);
    AppendDisplayLine(text, color);
}

void TCADCommandLine::AppendDisplayLine(const std::string& text, int32_t color)
{
    while (!FHistory.empty() && int64_t(FHistory.size()) >= int64_t(MaxHistoryLines)) {
        FHistory.erase(FHistory.begin());
        delete FHistoryList->takeItem(0);
    }
    FHistory.push_back(TCommandHistoryLine{text, color});
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    item->setForeground(QtColor(ReadableLineColor(color, FBackgroundColor, FTextColor)));
    FHistoryList->addItem(item);
    FHistoryList->scrollToBottom();
}

void TCADCommandLine::ShowHistoryWindow()
{
    // Modal to the user, but shown without a local event loop so that the
    // caller (and a test) goes on.
    auto* form = new TCADHistoryForm(*this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
}

void TCADCommandLine::ClearHistory()
{
    FCommandHistory.clear();
    FHistoryIndex = -1;
    FHistory.clear();
    FHistoryList->clear();
    AddHistoryLine("History cleared", SuccessColor);
    ShowPrompt(FPromptText);
}

void TCADCommandLine::SaveHistory(std::vector<std::string>* lines, std::vector<int32_t>* colors,
                                  std::vector<std::string>* commands) const
{
    if (lines != nullptr) {
        lines->clear();
        for (const TCommandHistoryLine& line : FHistory)
            lines->push_back(line.Text);
    }
    if (colors != nullptr) {
        colors->clear();
        for (const TCommandHistoryLine& line : FHistory)
            colors->push_back(line.Color);
    }
    if (commands != nullptr)
        *commands = FCommandHistory;
}

void TCADCommandLine::RestoreHistory(const std::vector<std::string>* lines, const std::vector<int32_t>* colors,
                                     const std::vector<std::string>* commands)
{
    if (lines != nullptr) {
        FHistory.clear();
        FHistoryList->clear();
        const bool colorsFit = colors != nullptr && colors->size() == lines->size();
        for (size_t i = 0; i < lines->size(); ++i)
            AppendDisplayLine((*lines)[i], colorsFit ? (*colors)[i] : FTextColor);
    }
    if (commands != nullptr) {
        FCommandHistory = *commands;
        FHistoryIndex = -1;
    }
}

// ---- Submitting ----------------------------------------------------------------------

void TCADCommandLine::Echo(const std::string& typed, const std::string& command)
{
    std::string echo = "> " + typed;
    if (command != UpperCaseAscii(typed))
        echo += " (" + command + ")";
    AddHistoryLine(echo, CommandLineDefaultColor);
}

void TCADCommandLine::SubmitInput()
{
    const std::string typed = TrimmedCommandText(FInputText);
    if (typed.empty()) {
        WriteInput(std::string());
        if (OnCommand)
            OnCommand(std::string());
        return;
    }
    const std::string command = FCommandActive ? UpperCaseAscii(typed) : ResolveAlias(FAliases, typed);
    Echo(typed, command);
    while (!FCommandHistory.empty() && int64_t(FCommandHistory.size()) >= int64_t(MaxHistoryCommands))
        FCommandHistory.erase(FCommandHistory.begin());
    FCommandHistory.push_back(typed);
    FHistoryIndex = -1;
    WriteInput(std::string());
    if (OnCommand)
        OnCommand(command);
    else
        ShowPrompt(FPromptText);
}

void TCADCommandLine::RunCommand(const std::string& text)
{
    const std::string typed = UpperCaseAscii(TrimmedCommandText(text));
    if (typed.empty())
        return;
    const std::string command = ResolveAlias(FAliases, typed);
    Echo(typed, command);
    WriteInput(std::string());
    HideSuggestions();
    if (OnCommand)
        OnCommand(command);
}

// ---- Keys ----------------------------------------------------------------------------

bool TCADCommandLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == FInput) {
        HideSuggestions();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return TCanvasCommandLine::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (watched == FHistoryList) {
        if (keyEvent->matches(QKeySequence::Copy)) {
            QStringList selected;
            for (int32_t i = 0; i < FHistoryList->count(); ++i)
                if (FHistoryList->item(i)->isSelected())
                    selected << FHistoryList->item(i)->text();
            if (!selected.isEmpty())
                QApplication::clipboard()->setText(selected.join("\r\n"));
            return true;
        }
        if (keyEvent->matches(QKeySequence::SelectAll)) {
            FHistoryList->selectAll();
            return true;
        }
        return false;
    }
    if (watched != FInput)
        return TCanvasCommandLine::eventFilter(watched, event);
    bool consumed = true;
    RunGuarded([&] {
        const TShiftState shift = ShiftStateFromQt(int32_t(keyEvent->modifiers()), 0);
        const uint16_t key = VirtualKeyFromQt(keyEvent->key());
        if (key != 0 && InputKeyDown(key, shift))
            return;
        const std::u32string typed = keyEvent->text().toStdU32String();
        if (typed.size() != 1 || typed[0] < U' ' || typed[0] == 0x7F) {
            consumed = false;
            return;
        }
        char32_t ch = typed[0];
        if (InputKeyPress(ch, HasShiftState(shift, ssShift)))
            FInput->insert(QString::fromUcs4(&ch, 1));
    });
    return consumed;
}

void TCADCommandLine::RunGuarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        AddHistoryLine(error.what(), ErrorColor);
    }
}

bool TCADCommandLine::InputKeyDown(uint16_t key, TShiftState shift)
{
    const bool popup = SuggestionsVisible();
    if (OnInputKeyDown && !popup) {
        uint16_t hooked = key;
        OnInputKeyDown(hooked, shift);
        if (hooked == 0)
            return true;
    }
    switch (key) {
    case VK_TAB:
        if (popup)
            AcceptSuggestion(false);
        else
            CompleteFromAliases();
        return true;
    case VK_RETURN:
        PerformEnter();
        return true;
    case VK_ESCAPE:
        if (popup)
            HideSuggestions();
        else
            CancelInput();
        return true;
    case VK_UP:
        if (popup)
            MoveHighlight(-1);
        else
            RecallOlder();
        return true;
    case VK_DOWN:
        if (popup)
            MoveHighlight(1);
        else
            RecallNewer();
        return true;
    case VK_F2:
        ShowHistoryWindow();
        return true;
    default:
        return false;
    }
}

bool TCADCommandLine::InputKeyPress(char32_t& key, bool shiftHeld)
{
    if (key == U' ' && shiftHeld && OnKeyPress) {
        OnKeyPress(key);
        if (key == 0)
            return false;
    }
    if (key == U' ' && SpaceSubmits()) {
        uint16_t enter = VK_RETURN;
        if (OnInputKeyDown && !SuggestionsVisible())
            OnInputKeyDown(enter, 0);
        if (enter != 0)
            PerformEnter();
        return false;
    }
    if (OnKeyPress) {
        OnKeyPress(key);
        if (key == 0)
            return false;
    }
    if (key >= U'a' && key <= U'z')
        key -= U'a' - U'A';
    return true;
}

void TCADCommandLine::PerformEnter()
{
    if (SuggestionsVisible() && FHighlighted >= 0) {
        AcceptSuggestion(true);
        return;
    }
    HideSuggestions();
    SubmitInput();
}

void TCADCommandLine::CancelInput()
{
    WriteInput(std::string());
    AddHistoryLine("*Cancelled*", ErrorColor);
    ShowPrompt(IdlePrompt);
    if (OnCancel)
        OnCancel();
}

void TCADCommandLine::RecallOlder()
{
    const int32_t count = int32_t(FCommandHistory.size());
    if (count == 0 || FHistoryIndex >= count - 1)
        return;
    ++FHistoryIndex;
    WriteInput(FCommandHistory[size_t(count - 1 - FHistoryIndex)]);
}

void TCADCommandLine::RecallNewer()
{
    if (FHistoryIndex > 0) {
        --FHistoryIndex;
        WriteInput(FCommandHistory[FCommandHistory.size() - 1 - size_t(FHistoryIndex)]);
    } else if (FHistoryIndex == 0) {
        FHistoryIndex = -1;
        WriteInput(std::string());
    }
}

void TCADCommandLine::CompleteFromAliases()
{
    const std::vector<std::string> candidates = AliasCandidates(FAliases, FInputText);
    if (candidates.empty())
        return;
    if (candidates.size() >= 2)
        AddHistoryLine("Suggestions: " + CommaText(candidates), NoteColor);
    WriteInput(candidates.front());
}

// ---- Suggestions ---------------------------------------------------------------------

bool TCADCommandLine::SuggestionsVisible() const { return FPopup != nullptr && !FPopup->isHidden(); }

void TCADCommandLine::UpdateSuggestions()
{
    const std::string partial = TrimmedCommandText(FInputText);
    if (!partial.empty() && !FCommandActive && FAtCommandPrompt && OnGetSuggestions) {
        FSuggestions.clear();
        OnGetSuggestions(partial, FSuggestions);
        if (!FSuggestions.empty() && window() != this) {
            FHighlighted = -1;
            if (FPopup == nullptr || FPopup->parentWidget() != window()) {
                delete FPopup.data();
                FPopup = new TCADSuggestionPopup(*this, window());
            }
            FPopup->ShowEntries(FSuggestions);
            return;
        }
    }
    HideSuggestions();
}

void TCADCommandLine::HideSuggestions()
{
    FHighlighted = -1;
    if (SuggestionsVisible())
        FPopup->hide();
}

void TCADCommandLine::MoveHighlight(int32_t step)
{
    const int32_t count = int32_t(FSuggestions.size());
    if (count == 0)
        return;
    if (step < 0)
        FHighlighted = FHighlighted <= 0 ? count - 1 : FHighlighted - 1;
    else
        FHighlighted = FHighlighted < 0 || FHighlighted >= count - 1 ? 0 : FHighlighted + 1;
    FPopup->scrollToItem(FPopup->item(FHighlighted));
    FPopup->viewport()->update();
}

void TCADCommandLine::AcceptSuggestion(bool submit)
{
    const int32_t index = FHighlighted >= 0 ? FHighlighted : (FSuggestions.empty() ? -1 : 0);
    const std::string name =
        index >= 0 && index < int32_t(FSuggestions.size()) ? SplitSuggestion(FSuggestions[size_t(index)]).Name : "";
    if (name.empty())
        return;
    HideSuggestions();
    WriteInput(name);
    if (submit)
        SubmitInput();
}

} // namespace ordax
