#pragma once

// Round style sizes that make dimension layouts easy to work out by hand.

#include "core/model/UCADDimStyle.h"

namespace ordax::test {

// Text 1, arrows 1, gap 0.5, extension offset 0.5 and extension beyond 1;
// no centre mark.
inline void SetRoundDimSizes(TCADDimStyle& style)
{
    style.dimTxt = 1.0;
    style.dimAsz = 1.0;
    style.dimGap = 0.5;
    style.dimExo = 0.5;
    style.dimExe = 1.0;
    style.dimCen = 0.0;
}

} // namespace ordax::test
