#pragma once

// Damaged undo snapshots, as a fuzzer makes them: an entity's own snapshot
// with one 32-bit field overwritten.

#include "core/model/UDrawObject.h"
#include "core/model/UEntityStream.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace ordax::test {

// The entity's snapshot with the 32-bit field that starts offset bytes
// after the base part replaced by value.
inline std::string SnapshotWithOwnInt32(TDrawObject& entity, size_t offset, int32_t value)
{
    std::stringstream base;
    entity.TDrawObject::SaveState(base);
    std::stringstream whole;
    entity.SaveState(whole);
    std::ostringstream field;
    WriteStreamInt32(field, value);
    std::string bytes = whole.str();
    bytes.replace(base.str().size() + offset, field.str().size(), field.str());
    return bytes;
}

} // namespace ordax::test
