#pragma once

// The platform's dialogs go through here: message boxes, input boxes, file
// dialogs, the colour dialog and the running of modal forms, so that tests
// answer them without a window and nothing modal blocks a test. The program
// uses the Qt dialogs and QDialog::exec; a test installs its own answer for
// the length of a test, and an empty one restores Qt's.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QDialog;

namespace ordax {

// The standard colour dialog on an RGB colour (red in the low byte): the
// chosen colour, or nothing when the user cancelled.
using TColorQuestion = std::function<std::optional<int32_t>(int32_t initial, const std::string& title)>;
// Shows a modal form and answers its result (QDialog::Accepted or Rejected).
using TModalRunner = std::function<int(QDialog& dialog)>;

std::optional<int32_t> AskStandardColor(int32_t initial, const std::string& title);
int RunModal(QDialog& dialog);

void SetColorQuestion(TColorQuestion question);
void SetModalRunner(TModalRunner runner);

enum TMsgDlgType : int32_t { mtInformation, mtWarning, mtError, mtConfirmation };

// Buttons of a message box, as a bit mask.
enum TMsgDlgButton : uint32_t { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };
inline constexpr uint32_t mbYesNo = mbYes | mbNo;
inline constexpr uint32_t mbYesNoCancel = mbYes | mbNo | mbCancel;

enum TModalResult : int32_t { mrNone, mrOk, mrCancel, mrYes, mrNo };

// A file dialog: Filter in the "Description|*.a;*.b|Description|*.c" form,
// FilterIndex counting from 1. The answer comes back in FileName and
// FilterIndex.
struct TFileDialogRequest {
    bool Save = false;
    std::string Title;
    std::string Filter;
    int32_t FilterIndex = 1;
    std::string FileName;
    std::string DefaultExt; // without the dot
};

// A message box (caption empty: the program's title) and its answer.
using TMessageQuestion =
    std::function<TModalResult(const std::string& caption, const std::string& text, TMsgDlgType type, uint32_t buttons)>;
// An input box; false when cancelled. The value holds the default on the way in.
using TInputQuestion = std::function<bool(const std::string& caption, const std::string& prompt, std::string& value)>;
// A file dialog; false when cancelled.
using TFileQuestion = std::function<bool(TFileDialogRequest& request)>;

TModalResult AskMessage(const std::string& caption, const std::string& text, TMsgDlgType type, uint32_t buttons);
bool AskInput(const std::string& caption, const std::string& prompt, std::string& value);
bool AskFile(TFileDialogRequest& request);

void SetMessageQuestion(TMessageQuestion question);
void SetInputQuestion(TInputQuestion question);
void SetFileQuestion(TFileQuestion question);

// Shorthands for the common boxes.
void ShowInformation(const std::string& text, const std::string& caption = {});
void ShowError(const std::string& text, const std::string& caption = {});

// "Description|*.a;*.b|..." as Qt writes filters ("Description (*.a *.b);;...").
std::string QtFileFilter(const std::string& filter);

} // namespace ordax
