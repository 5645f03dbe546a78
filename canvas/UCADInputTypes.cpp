#include "canvas/UCADInputTypes.h"

#include <Qt>

namespace ordax {

bool MouseButtonFromQt(int32_t qtButton, TMouseButton& button)
{
    switch (qtButton) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}

TShiftState ShiftStateFromQt(int32_t qtModifiers, int32_t qtButtons)
{
    TShiftState s = 0;
    if (qtModifiers & Qt::ShiftModifier)
        s |= ShiftStateBit(ssShift);
    if (qtModifiers & Qt::AltModifier)
        s |= ShiftStateBit(ssAlt);
    if (qtModifiers & Qt::ControlModifier)
        s |= ShiftStateBit(ssCtrl);
    if (qtButtons & Qt::LeftButton)
        s |= ShiftStateBit(ssLeft);
    if (qtButtons & Qt::RightButton)
        s |= ShiftStateBit(ssRight);
    if (qtButtons & Qt::MiddleButton)
        s |= ShiftStateBit(ssMiddle);
    return s;
}

uint16_t VirtualKeyFromQt(int32_t qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return uint16_t('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return uint16_t('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return uint16_t(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

} // namespace ordax
