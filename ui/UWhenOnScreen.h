#pragma once

// Work that needs a window's real size (fitting a view, a first redraw)
// runs once the window is visible with a size: at once when it is, else
// after the show or resize event that gives it one. Nothing polls; the
// waiting work goes with the window.

#include <functional>
#include <string>

class QWidget;

namespace ordax {

bool WidgetOnScreen(const QWidget* widget);

// Runs the action now and returns true when the widget is on screen with a
// size; otherwise keeps it, under its purpose (a later action of the same
// purpose replaces a waiting one), and returns false.
bool RunWhenOnScreen(QWidget* widget, const std::string& purpose, std::function<void()> action);

} // namespace ordax
