#include "ui/UWhenOnScreen.h"

#include "platform/UAsyncCalls.h"

#include <QEvent>
#include <QWidget>

namespace ordax {

namespace {

// Watches one widget's show and resize events for one purpose.
class TOnScreenWatch : public QObject {
public:
    TOnScreenWatch(QWidget* widget, const std::string& purpose) : QObject(widget), FWidget(widget)
    {
        setObjectName(QString::fromStdString(purpose));
        widget->installEventFilter(this);
    }
    ~TOnScreenWatch() override { RemoveAsyncCalls(this); }

    std::function<void()> Action;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FWidget && (event->type() == QEvent::Show || event->type() == QEvent::Resize) &&
            PendingAsyncCalls(this) == 0) {
            // After the event the size has settled.
            QueueAsyncCall(this, [this] {
                if (!WidgetOnScreen(FWidget))
                    return;
                const std::function<void()> action = std::move(Action);
                deleteLater();
                if (action)
                    action();
            });
        }
        return false;
    }

private:
    QWidget* FWidget;
};

} // namespace

bool WidgetOnScreen(const QWidget* widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

bool RunWhenOnScreen(QWidget* widget, const std::string& purpose, std::function<void()> action)
{
    if (WidgetOnScreen(widget)) {
        action();
        return true;
    }
    auto* watch = widget->findChild<TOnScreenWatch*>(QString::fromStdString(purpose), Qt::FindDirectChildrenOnly);
    if (watch == nullptr)
        watch = new TOnScreenWatch(widget, purpose);
    watch->Action = std::move(action);
    return false;
}

} // namespace ordax
