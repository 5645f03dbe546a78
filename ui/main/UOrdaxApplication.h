#pragma once

// The application object of the CAD program. An exception that would leave
// a Qt event handler or slot stops here, in one place, and is shown to the
// user in the error box instead of ending the program.

#include <QApplication>

#include <functional>

namespace ordax {

class TOrdaxApplication : public QApplication {
public:
    TOrdaxApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one delivery; an exception it raises is shown in the error box
// ("Error", its message) and the delivery counts as not handled.
bool DeliverGuarded(const std::function<bool()>& deliver);

} // namespace ordax
