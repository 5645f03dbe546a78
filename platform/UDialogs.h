#pragma once

// Message boxes, input boxes and file dialogs go through one service, so
// that tests answer them without a window and nothing modal blocks a test.
// The program uses the Qt dialogs; a test installs its own answerer for the
// length of a test and the Qt one returns when it is removed.

#include <cstdint>
#include <string>

namespace ordax {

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

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Caption empty: the program's title.
    virtual TModalResult MessageBox(const std::string& caption, const std::string& text, TMsgDlgType type,
                                    uint32_t buttons) = 0;
    // False when the user cancelled; value holds the default on the way in.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // False when the user cancelled.
    virtual bool FileDialog(TFileDialogRequest& request) = 0;
};

// The service in force: the installed one, else the Qt dialogs.
IDialogService& Dialogs();
// Installs a service (not owned); null goes back to the Qt dialogs.
void SetDialogService(IDialogService* service);

// "Description|*.a;*.b|..." as Qt writes filters ("Description (*.a *.b);;...").
std::string QtFileFilter(const std::string& filter);

// Shorthands for the common boxes.
void ShowInformation(const std::string& text, const std::string& caption = {});
void ShowError(const std::string& text, const std::string& caption = {});

} // namespace ordax
