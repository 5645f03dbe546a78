#pragma once

// A wait inside a nested message loop: a modal request (one point picked on
// the drawing) returns only when its answer came or the application quits,
// while the event loop keeps serving the window. Tests install a hook that
// answers the wait instead of entering the loop, so nothing blocks them.

#include <functional>

class QEventLoop;

namespace ordax {

class TModalWait {
public:
    TModalWait() = default;
    TModalWait(const TModalWait&) = delete;
    TModalWait& operator=(const TModalWait&) = delete;

    // Processes application messages until Finish or the application
    // quits; with a hook installed the hook runs once instead. Returns at
    // once when finished already.
    void Run();
    // Ends the wait; may be called from a handler the loop runs.
    void Finish();
    bool Finished() const { return FFinished; }

private:
    bool FFinished = false;
    QEventLoop* FLoop = nullptr; // while Run loops
};

// Answers a wait in place of the message loop (tests); empty to loop again.
using TModalWaitHook = std::function<void(TModalWait& wait)>;
void SetModalWaitHook(TModalWaitHook hook);

} // namespace ordax
