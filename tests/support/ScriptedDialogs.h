#pragma once

// Answers the program's dialogs in a test: message boxes, input boxes and
// file dialogs take the answers queued here in order and record what they
// were asked. Installed for the life of the object; a question without a
// queued answer fails the test and is cancelled.

#include "platform/UDialogService.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace ordax::test {

struct TAskedMessage {
    std::string Caption;
    std::string Text;
    TMsgDlgType Type;
    uint32_t Buttons;
};

class TScriptedDialogs {
public:
    // The answer of a file dialog: the file chosen with a filter, or none.
    static TFileDialogRequest Chosen(const std::string& fileName, int32_t filterIndex = 1)
    {
        TFileDialogRequest answer;
        answer.FileName = fileName;
        answer.FilterIndex = filterIndex;
        return answer;
    }
    static TFileDialogRequest Cancelled() { return {}; }

    TScriptedDialogs()
    {
        SetMessageQuestion([this](const std::string& caption, const std::string& text, TMsgDlgType type,
                                  uint32_t buttons) { return MessageBox(caption, text, type, buttons); });
        SetInputQuestion([this](const std::string& caption, const std::string& prompt, std::string& value) {
            return InputQuery(caption, prompt, value);
        });
        SetFileQuestion([this](TFileDialogRequest& request) { return FileDialog(request); });
    }
    ~TScriptedDialogs()
    {
        SetMessageQuestion({});
        SetInputQuestion({});
        SetFileQuestion({});
    }
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    std::deque<TModalResult> MessageAnswers;
    // Empty file name: the dialog is cancelled.
    std::deque<TFileDialogRequest> FileAnswers;
    std::deque<std::string> InputAnswers; // a lone "\x1b" cancels

    std::vector<TAskedMessage> Messages;
    std::vector<TFileDialogRequest> FileRequests;

    TModalResult MessageBox(const std::string& caption, const std::string& text, TMsgDlgType type,
                            uint32_t buttons)
    {
        Messages.push_back({caption, text, type, buttons});
        if (MessageAnswers.empty()) {
            if (buttons == mbOK)
                return mrOk;
            ADD_FAILURE() << "unanswered question: " << text;
            return mrCancel;
        }
        const TModalResult answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }

    bool InputQuery(const std::string&, const std::string& prompt, std::string& value)
    {
        if (InputAnswers.empty()) {
            ADD_FAILURE() << "unanswered input: " << prompt;
            return false;
        }
        const std::string answer = InputAnswers.front();
        InputAnswers.pop_front();
        if (answer == "\x1b")
            return false;
        value = answer;
        return true;
    }

    bool FileDialog(TFileDialogRequest& request)
    {
        FileRequests.push_back(request);
        if (FileAnswers.empty()) {
            ADD_FAILURE() << "unanswered file dialog: " << request.Title;
            return false;
        }
        const TFileDialogRequest answer = FileAnswers.front();
        FileAnswers.pop_front();
        if (answer.FileName.empty())
            return false;
        request.FileName = answer.FileName;
        request.FilterIndex = answer.FilterIndex;
        return true;
    }
};

} // namespace ordax::test
