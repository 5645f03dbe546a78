#pragma once

// The window system's mouse and keyboard vocabulary as the drawing view hands
// it to its overlays: which button went down, which modifier keys were held,
// and which cursor an overlay asks the view to show.

#include <cstdint>

namespace ordax {

enum TMouseButton : int32_t { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

enum TShiftStateFlag : int32_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// Set of TShiftStateFlag: bit n stands for ordinal n.
using TShiftState = uint32_t;
constexpr TShiftState ShiftStateBit(TShiftStateFlag flag) { return TShiftState(1) << flag; }
constexpr bool HasShiftState(TShiftState state, TShiftStateFlag flag)
{
    return (state & ShiftStateBit(flag)) != 0;
}

// Cursor shapes, with the GUI library's values.
enum TCursor : int32_t { crDefault = 0, crHandPoint = -21, crSizeAll = -22 };

} // namespace ordax
