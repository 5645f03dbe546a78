#include "platform/UModalWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <utility>

namespace ordax {

namespace {

TModalWaitHook& Hook()
{
    static TModalWaitHook hook;
    return hook;
}

} // namespace

void SetModalWaitHook(TModalWaitHook hook) { Hook() = std::move(hook); }

void TModalWait::Run()
{
    if (FFinished)
        return;
    if (Hook()) {
        // A copy: the hook may replace itself while it answers.
        const TModalWaitHook hook = Hook();
        hook(*this);
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QCoreApplication::closingDown())
        return;
    QEventLoop loop;
    const QMetaObject::Connection quitting =
        QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    FLoop = &loop;
    loop.exec();
    FLoop = nullptr;
    QObject::disconnect(quitting);
}

void TModalWait::Finish()
{
    FFinished = true;
    if (FLoop != nullptr)
        FLoop->quit();
}

} // namespace ordax
