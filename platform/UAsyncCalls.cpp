#include "platform/UAsyncCalls.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <map>
#include <mutex>
#include <utility>

namespace ordax {

namespace {

struct TQueuedCall {
    const void* Receiver = nullptr;
    TAsyncCall Call;
};

std::mutex QueueLock;
std::map<uint64_t, TQueuedCall> Queue;
uint64_t NextCallId = 1;

void RunQueuedCall(uint64_t id)
{
    TAsyncCall call;
    {
        std::lock_guard<std::mutex> guard(QueueLock);
        auto it = Queue.find(id);
        if (it == Queue.end())
            return; // removed meanwhile
        call = std::move(it->second.Call);
        Queue.erase(it);
    }
    if (call)
        call();
}

} // namespace

void QueueAsyncCall(const void* receiver, TAsyncCall call)
{
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> guard(QueueLock);
        id = NextCallId++;
        Queue.emplace(id, TQueuedCall{receiver, std::move(call)});
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [id] { RunQueuedCall(id); }, Qt::QueuedConnection);
}

void RemoveAsyncCalls(const void* receiver)
{
    std::lock_guard<std::mutex> guard(QueueLock);
    for (auto it = Queue.begin(); it != Queue.end();) {
        if (it->second.Receiver == receiver)
            it = Queue.erase(it);
        else
            ++it;
    }
}

int32_t PendingAsyncCalls(const void* receiver)
{
    std::lock_guard<std::mutex> guard(QueueLock);
    int32_t count = 0;
    for (const auto& entry : Queue)
        if (entry.second.Receiver == receiver)
            ++count;
    return count;
}

} // namespace ordax
