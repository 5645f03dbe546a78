#include "ui/main/UOrdaxApplication.h"

#include "core/model/UDebugLog.h"
#include "platform/UDialogService.h"

namespace ordax {

TOrdaxApplication::TOrdaxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TOrdaxApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool DeliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        DebugLog("Error", error.what());
        ShowError(error.what(), "Error");
    } catch (...) {
        DebugLog("Error", "an unknown error reached the event loop");
        ShowError("An unexpected error occurred.", "Error");
    }
    return false;
}

} // namespace ordax
