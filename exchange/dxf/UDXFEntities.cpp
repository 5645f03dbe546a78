#include "exchange/dxf/UDXFEntities.h"

#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"

#include <utility>

namespace ordax {

namespace {

// Gives an entity another owner handle for its lifetime.
class TOwnerHandleScope {
public:
    TOwnerHandleScope(TDrawObject& entity, const std::string& owner)
        : FEntity(entity), FSaved(std::exchange(entity.ownerHandle, owner))
    {
    }
    ~TOwnerHandleScope() { FEntity.ownerHandle = std::move(FSaved); }
    TOwnerHandleScope(const TOwnerHandleScope&) = delete;
    TOwnerHandleScope& operator=(const TOwnerHandleScope&) = delete;

private:
    TDrawObject& FEntity;
    std::string FSaved;
};

// Extended data belongs to the record before it: an entity that wrote no
// record (degenerate, or without a DXF form) must not leave stray groups.
void WriteEntity(TDXFWriter& writer, TDrawObject& entity)
{
    const int64_t before = writer.GroupsWritten();
    entity.WriteDXF(writer);
    if (writer.GroupsWritten() != before)
        entity.WriteDXFXData(writer);
}

} // namespace

void WriteDXFEntities(TDXFWriter& writer, std::span<TDrawObject* const> entities,
                      const std::string& blockRecordHandle)
{
    for (TDrawObject* entity : entities) {
        if (entity == nullptr)
            continue;
        if (blockRecordHandle.empty()) {
            WriteEntity(writer, *entity);
            continue;
        }
        if (entity->handle.empty())
            entity->handle = writer.NextHandle();
        const TOwnerHandleScope owner(*entity, blockRecordHandle);
        WriteEntity(writer, *entity);
    }
}

} // namespace ordax
