#pragma once

// An export's writer state over an ASCII stream, for the tests of the
// release writer's parts.

#include "exchange/dxf/UDXFWriter2018.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax {

using TPairs = std::vector<std::pair<int32_t, std::string>>;

struct DXFExporter2018State : ::testing::Test {
    std::ostringstream Stream;
    TDXFAsciiWriter Writer{Stream};
    TDXFExporter2018 Exporter;

    void SetUp() override { Exporter.Writer = &Writer; }

    // What the export does before the first section: the seed, the four
    // material handles, then the fixed objects.
    void ReserveAfter(int64_t highestHandle)
    {
        Writer.SetLastHandle(std::max<int64_t>(0x27, highestHandle));
        for (std::string* handle : {&Exporter.MaterialDictHandle, &Exporter.ByLayerMaterialHandle,
                                    &Exporter.ByBlockMaterialHandle, &Exporter.GlobalMaterialHandle})
            Exporter.NextHandle(*handle);
        Exporter.ReserveFixedObjectHandles();
    }

    std::string Mapped(std::string_view key) const
    {
        std::string handle;
        Exporter.MappedHandle(handle, key);
        return handle;
    }
};

} // namespace ordax
