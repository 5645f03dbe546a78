#pragma once

// A stack of pages whose tabs an owner-drawn strip shows: the native tab row
// stays hidden, the pages keep their captions and order here. The owner
// learns of a page switch through OnChange and of a click on a page's close
// button (drawn by the strip) through OnCloseTabClicked; the page control
// closes nothing by itself.

#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace ordax {

class TZNPageControl : public QTabWidget {
public:
    explicit TZNPageControl(QWidget* parent = nullptr) : QTabWidget(parent)
    {
        tabBar()->hide();
        setDocumentMode(true);
        connect(this, &QTabWidget::currentChanged, this, [this](int) {
            if (OnChange)
                OnChange();
        });
    }

    // Whether the strip draws close buttons (it also needs OnCloseTabClicked).
    bool ShowCloseButtons = false;
    std::function<void()> OnChange;
    std::function<void(QWidget* page)> OnCloseTabClicked;
};

} // namespace ordax
