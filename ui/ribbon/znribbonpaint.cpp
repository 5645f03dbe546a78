// The ribbon's painting.

#include "ui/ribbon/znribbon.h"

#include <QPaintEvent>
#include <QPainter>

namespace ordax {

void TZNRibbon::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), palette().button());
}

} // namespace ordax
