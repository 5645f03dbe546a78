#pragma once

// The platform's colour dialog and the running of modal forms go through
// here, so that tests answer them without a window and nothing modal blocks a
// test. The program uses the Qt dialog and QDialog::exec; a test installs its
// own answer for the length of a test, and an empty one restores Qt's.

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

} // namespace ordax
