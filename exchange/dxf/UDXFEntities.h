#pragma once

// The entity loop of the DXF writers: every entity writes its own record,
// then its extended data.

#include <span>
#include <string>

namespace ordax {

class TDrawObject;
class TDXFWriter;

// Writes each entity in order (WriteDXF, then WriteDXFXData). With a block
// record handle the entities are a block definition's: an entity without a
// handle is given one from the writer (and keeps it), and its owner handle
// is the block record's while it writes, put back afterwards also when the
// writing fails.
void WriteDXFEntities(TDXFWriter& writer, std::span<TDrawObject* const> entities,
                      const std::string& blockRecordHandle = {});

} // namespace ordax
