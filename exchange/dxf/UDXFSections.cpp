// The BLOCKS and ENTITIES sections: every entity record goes into its block
// definition, into model space, or (paper space) waits for the layouts.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UTextCompare.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADText.h"

namespace ordax {

namespace {

constexpr std::string_view ModelSpaceBlock = "*Model_Space";
constexpr std::string_view PaperSpaceBlockPrefix = "*Paper_Space";
constexpr std::string_view HiddenExplodeBlockPrefix = "AecObjExplode_";

} // namespace

void TDXFReader2018::ReadInsertAttributes(TDrawObject& entity, TCADCanvas& canvas)
{
    if (GetInt(66, 0) != 1)
        return;
    auto* insert = dynamic_cast<TCADInsert*>(&entity);
    if (insert == nullptr)
        return;
    while (NextRecordName == "ATTRIB") {
        ReadEntityGroups();
        insert->Attributes.Add(ReadAttrib(canvas));
    }
    if (NextRecordName == "SEQEND")
        ReadEntityGroups();
}

void TDXFReader2018::AddPendingEntity(std::unique_ptr<TDrawObject> entity, const std::string& blockName,
                                      TCADCanvas& canvas)
{
    TDXFPendingEntity pending;
    // From the entity: a POLYLINE has read its vertices into the group list.
    pending.Handle = UpperCaseAscii(entity->handle);
    pending.OwnerHandle = entity->ownerHandle;
    pending.BlockName = blockName;
    ReadInsertAttributes(*entity, canvas);
    pending.Entity = std::move(entity);
    PendingEntities.push_back(std::move(pending));
    ++InsertedCount;
}

void TDXFReader2018::ReadBlocksSection(TCADCanvas& canvas)
{
    NextRecordName = SkipToNextRecord();

    TCADBlock* block = nullptr;
    while (!NextRecordName.empty() && NextRecordName != "ENDSEC") {
        const std::string record = NextRecordName;
        ReadEntityGroups();
        const bool inPaperSpace = CurrentPaperBlock.starts_with(PaperSpaceBlockPrefix);
        if (record == "BLOCK") {
            const std::string name = GetStr(2);
            block = nullptr;
            CurrentPaperBlock.clear();
            if (name.starts_with(PaperSpaceBlockPrefix)) {
                CurrentPaperBlock = name;
            } else if (!name.empty() && name != ModelSpaceBlock) {
                auto definition = std::make_unique<TCADBlock>(name, TPoint3D{GetDouble(10, 0), GetDouble(20, 0),
                                                                             GetDouble(30, 0)});
                definition->flags = GetInt(70, 0);
                definition->xrefPath = GetStr(1);
                definition->description = GetStr(4);
                definition->handle = GetOwnerHandle();
                block = definition.get();
                canvas.BlockList->Add(std::move(definition));
            }
        } else if (record == "ENDBLK") {
            CurrentPaperBlock.clear();
            block = nullptr;
        } else if (record == "SEQEND") {
            continue;
        } else if (record == "VIEWPORT" && inPaperSpace) {
            ReadPaperViewport();
        } else {
            std::unique_ptr<TDrawObject> entity = ReadEntity(record, canvas);
            if (!entity) {
                if (!Recognised)
                    CountSkipped(record);
            } else if (inPaperSpace) {
                AddPendingEntity(std::move(entity), CurrentPaperBlock, canvas);
            } else {
                ++InsertedCount;
                // The attributes are read also for a reference that is not
                // kept, so that its ATTRIB records are not taken for entities.
                ReadInsertAttributes(*entity, canvas);
                if (block != nullptr)
                    block->AddObject(std::move(entity));
            }
        }
    }
}

void TDXFReader2018::ReadEntitiesSection(TCADCanvas& canvas)
{
    NextRecordName = SkipToNextRecord();

    while (!NextRecordName.empty() && NextRecordName != "ENDSEC" && NextRecordName != "EOF") {
        const std::string record = NextRecordName;
        ReadEntityGroups();
        const bool inPaperSpace = GetInt(67, 0) == 1;
        if (inPaperSpace && record == "VIEWPORT") {
            ReadPaperViewport();
            continue;
        }
        std::unique_ptr<TDrawObject> entity = ReadEntity(record, canvas);
        if (!entity) {
            if (!Recognised)
                CountSkipped(record);
        } else if (inPaperSpace) {
            AddPendingEntity(std::move(entity), {}, canvas);
        } else {
            if (record == "INSERT")
                if (auto* insert = dynamic_cast<TCADInsert*>(entity.get());
                    insert != nullptr && insert->blockName.starts_with(HiddenExplodeBlockPrefix))
                    insert->Visible = false;
            ReadInsertAttributes(*entity, canvas);
            canvas.Objects->Add(std::move(entity));
            ++InsertedCount;
        }
    }
}

} // namespace ordax
