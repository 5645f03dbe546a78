#pragma once

namespace ordax {

// Masks every floating-point exception of the processor for the calling
// thread, so that an invalid operation or a division by zero gives NaN or
// infinity instead of a trap. OpenGL drivers compute with values that would
// trap; the drawing view calls this before its first OpenGL call.
void MaskFloatingPointExceptions();

} // namespace ordax
