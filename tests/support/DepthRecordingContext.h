#pragma once

// A recording context that also notes the context's depth at every line
// drawn, for tests of entities that draw at the depth of what they emit.

#include "support/RecordingContext.h"

#include <cstdint>
#include <vector>

namespace ordax::test {

class TDepthRecordingContext : public TRecordingContext {
public:
    std::vector<float> LineDepths;

    void LineTo(int32_t x, int32_t y) override
    {
        LineDepths.push_back(Depth);
        TRecordingContext::LineTo(x, y);
    }
};

} // namespace ordax::test
