#pragma once

// Calls queued to the GUI thread's event loop on behalf of a receiver, with
// removal per receiver: an object that queues work for later removes what is
// still waiting when it is destroyed, so no call ever reaches a dead object.

#include <cstdint>
#include <functional>

namespace ordax {

using TAsyncCall = std::function<void()>;

// Queues the call; it runs once, from the event loop of the application's
// thread, unless its receiver's calls are removed first. Without an
// application object the call waits until it is removed.
void QueueAsyncCall(const void* receiver, TAsyncCall call);
// Drops every call of the receiver that has not run yet.
void RemoveAsyncCalls(const void* receiver);
// How many calls of the receiver are waiting.
int32_t PendingAsyncCalls(const void* receiver);

} // namespace ordax
