#pragma once

// A one-row owner-drawn bar that follows the theme: opaque, in the theme's
// UI font, its height a number of design pixels scaled to the window, and
// restyled whenever the current theme changes.

#include <QWidget>

#include <cstdint>

namespace ordax {

class TZNThemedBar : public QWidget {
public:
    TZNThemedBar(QWidget* parent, int32_t designHeight);
    ~TZNThemedBar() override;

    // v design pixels at the window's pixel density.
    int32_t Scale(int32_t v) const;

private:
    void ApplyTheme();

    int32_t FDesignHeight;
};

} // namespace ordax
