#pragma once

// The value classes of DXF group codes. The binary form of DXF stores each
// value in the form its code's class names, so the writers and the readers
// must agree on them exactly.

#include <cstdint>
#include <string_view>

namespace ordax {

// 0-9, 100, 102, 105, 300-309, 1000-1009: text.
bool IsDxfStringCode(int32_t code);
// 5, 105, 320-339, 390-399: handles, text in hexadecimal.
bool IsDxfHandleCode(int32_t code);
// 10-59, 110-149, 210-239, 460-469, 1010-1059: 8-byte reals.
bool IsDxfDoubleCode(int32_t code);
// 60-79, 170-179, 270-289, 370-389, 400-409, 1060-1070, 1072-1079.
bool IsDxfInt16Code(int32_t code);
// 90-99, 420-429, 440-459, 1071.
bool IsDxfInt32Code(int32_t code);
// 160-169.
bool IsDxfInt64Code(int32_t code);
// 290-299: one byte.
bool IsDxfBoolCode(int32_t code);
// 310-319 and 1004: binary data; the binary form stores a length byte and
// the bytes, the text form hexadecimal digits.
bool IsDxfBinaryChunkCode(int32_t code);

// How the binary form stores the value of a code. The classes are tested in
// this order, so that 1004 is a chunk although it lies among the text codes
// and 1071 is 32 bits among the 16-bit extended-data integers.
enum TDxfValueKind : int32_t {
    dvkChunk,
    dvkText,
    dvkDouble,
    dvkInt16,
    dvkInt32,
    dvkInt64,
    dvkBool,
};

TDxfValueKind DxfValueKind(int32_t code);

// Whether the value of the code is text that may need a code-page
// conversion: everything but numbers and binary chunks.
inline bool IsDxfTextValueCode(int32_t code) { return DxfValueKind(code) == dvkText; }

// A value without the blanks and control characters around it.
std::string_view TrimmedDxfValue(std::string_view value);
// A value as a number, "." its decimal separator; `fallback` when the
// trimmed value is not wholly a number of that kind.
int64_t DxfInteger(std::string_view value, int64_t fallback = 0);
double DxfReal(std::string_view value, double fallback = 0.0);
// DxfInteger within 32 bits; the fallback for a value beyond them too.
int32_t DxfInt32(std::string_view value, int32_t fallback = 0);
// False, with `result` untouched, when the trimmed value is no real.
bool TryDxfReal(std::string_view value, double& result);

// "AutoCAD Binary DXF", CR, LF, SUB, NUL: the first 22 bytes of a binary file.
inline constexpr std::string_view DxfBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

} // namespace ordax
