#pragma once

#include "core/text/USHXParser.h"

#include <cstdint>
#include <functional>
#include <span>

namespace ordax {

// Subshape references nest at most this deep; deeper ones are not followed,
// so a shape that refers to itself still ends.
inline constexpr int32_t SHXMaxSubshapeDepth = 8;

// What the byte code of one shape may reach while it is decoded: the byte
// code of the other shapes of its file, for subshape references (opcode 7).
struct TSHXDecodeContext {
    // Bytes of a subshape number: 1 in shape and font files, 2 (high byte
    // first) in unifont files.
    int32_t SubshapeNumberSize = 1;
    // The byte code (after the name) of the shape with that number, empty
    // when the file has none. Unset: references are skipped.
    std::function<std::span<const uint8_t>(int32_t number)> SubshapeCode;
    // Vertices that subshapes may still add, shared by all shapes of a file:
    // nested references could otherwise multiply a small file into a huge
    // vertex list. Once spent, references are skipped.
    int64_t SubshapeVertexBudget = 0;
    // Steps that subshapes may still run (every opcode, and every pair or
    // triple of opcodes 9 and 13), shared likewise: references that add no
    // vertices, a shape made of references to itself, would otherwise repeat
    // their work to the power of the nesting depth. Once spent, references are
    // skipped and running subshapes end.
    int64_t SubshapeStepBudget = 0;
};

// Runs one shape's byte code (the bytes after its name's zero byte) from the
// origin and returns its pen moves in shape units, the origin first. Cut-off
// operands and unknown content never raise.
TSHXVertexArray DecodeShapeCode(std::span<const uint8_t> code, TSHXDecodeContext& context);

} // namespace ordax
