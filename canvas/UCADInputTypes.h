#pragma once

// How the canvas hears the keyboard and Qt's mouse events: the virtual key
// codes of the keys it acts on, the mapping of Qt's buttons, modifiers and
// keys onto the drawing view's input vocabulary (in UCADInputTypes.cpp, so
// that this header needs no Qt header).

#include "core/render/UInputTypes.h"

#include <cstdint>

namespace ordax {

// Virtual key codes of the keys the canvas handles (the values of the
// platform's key codes; letters are their capitals).
inline constexpr uint16_t VK_BACK = 0x08;
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_SHIFT = 0x10;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
inline constexpr uint16_t VK_END = 0x23;
inline constexpr uint16_t VK_HOME = 0x24;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;
inline constexpr uint16_t VK_DELETE = 0x2E;
inline constexpr uint16_t VK_F2 = 0x71;
inline constexpr uint16_t VK_F5 = 0x74;
inline constexpr uint16_t VK_F7 = 0x76;
inline constexpr uint16_t VK_F8 = 0x77;
inline constexpr uint16_t VK_F9 = 0x78;
inline constexpr uint16_t VK_F10 = 0x79;

// Qt's values mapped; the Qt enumerations travel as plain integers.
// Buttons other than left, right and middle give false.
bool MouseButtonFromQt(int32_t qtButton, TMouseButton& button);
TShiftState ShiftStateFromQt(int32_t qtModifiers, int32_t qtButtons);
// 0 for keys the canvas has no code for.
uint16_t VirtualKeyFromQt(int32_t qtKey);

} // namespace ordax
