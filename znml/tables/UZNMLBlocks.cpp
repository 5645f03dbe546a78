#include "znml/tables/UZNMLBlocks.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "entities/basic/UCADInsert.h"
#include "platform/Exception.h"
#include "znml/elements/UZNMLEntityElements.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/elements/UZNMLWarnings.h"

#include <fmt/format.h>

#include <cstring>

namespace ordax {

namespace {

bool Named(pugi::xml_node node, const char* name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

void WriteBlock(pugi::xml_node blocks, const TCADBlock& block)
{
    pugi::xml_node element = blocks.append_child("Block");
    WriteAttr(element, "name", block.name);
    WriteFloatAttr(element, "originX", block.origin.x);
    WriteFloatAttr(element, "originY", block.origin.y);
    WriteFloatAttr(element, "originZ", block.origin.z);
    if (block.flags != 0)
        WriteIntAttr(element, "flags", block.flags);
    if (!block.xrefPath.empty())
        WriteAttr(element, "xrefPath", block.xrefPath);
    if (block.annotative)
        WriteBoolAttr(element, "annotative", true);
    if (block.matchOrientation)
        WriteBoolAttr(element, "matchOrientation", true);
    if (!block.description.empty())
        WriteAttr(element, "description", block.description);
    if (!block.handle.empty())
        WriteAttr(element, "handle", block.handle);
    pugi::xml_node entities = element.append_child("Entities");
    for (int32_t i = 0; i < block.Entities.Count(); ++i)
        WriteEntityElement(entities, *block.Entities.Get(i));
}

void ReadBlock(pugi::xml_node element, TCADCanvas& canvas)
{
    const TPoint3D origin{ReadFloatAttr(element, "originX", 0.0), ReadFloatAttr(element, "originY", 0.0),
                          ReadFloatAttr(element, "originZ", 0.0)};
    auto owned = std::make_unique<TCADBlock>(ReadAttr(element, "name", ""), origin);
    TCADBlock& block = *owned;
    canvas.BlockList->Add(std::move(owned));
    canvas.BlockNameIndexDirty = true;
    block.flags = ReadIntAttr(element, "flags", 0);
    block.xrefPath = ReadAttr(element, "xrefPath", "");
    block.annotative = ReadBoolAttr(element, "annotative", false);
    block.matchOrientation = ReadBoolAttr(element, "matchOrientation", false);
    block.description = ReadAttr(element, "description", "");
    block.handle = ReadAttr(element, "handle", "");
    for (pugi::xml_node entities = element.first_child(); entities; entities = entities.next_sibling()) {
        if (!Named(entities, "Entities"))
            continue;
        for (pugi::xml_node entity = entities.first_child(); entity; entity = entity.next_sibling())
            if (Named(entity, "Entity"))
                if (std::unique_ptr<TDrawObject> object = ReadCompleteEntityElement(entity, &canvas))
                    block.AddObject(std::move(object));
    }
}

// True when the reference was refused and left out.
bool RefuseUnwalkableReference(TCADBlock& block, int32_t index)
{
    const auto* insert = dynamic_cast<const TCADInsert*>(block.Entities.Get(index));
    if (insert == nullptr)
        return false;
    try {
        insert->GetWalkableBlock("read");
        return false;
    } catch (const Exception& error) {
        ZNMLWarning(fmt::format("{} Its reference inside the block \"{}\" was left out.", error.what(), block.name));
        block.DeleteObject(index);
        return true;
    }
}

} // namespace

void WriteBlocksElement(pugi::xml_node root, TCADCanvas& canvas)
{
    if (canvas.BlockList == nullptr || canvas.BlockList->Count() == 0)
        return;
    pugi::xml_node blocks = root.append_child("Blocks");
    for (int32_t i = 0; i < canvas.BlockList->Count(); ++i)
        WriteBlock(blocks, *canvas.BlockList->Get(i));
}

void ReadBlocksElement(pugi::xml_node blocks, TCADCanvas& canvas)
{
    for (pugi::xml_node element = blocks.first_child(); element; element = element.next_sibling())
        if (Named(element, "Block"))
            ReadBlock(element, canvas);
    RefuseSelfNestedBlocks(canvas);
}

void RefuseSelfNestedBlocks(TCADCanvas& canvas)
{
    for (int32_t b = 0; b < canvas.BlockList->Count(); ++b) {
        TCADBlock& block = *canvas.BlockList->Get(b);
        for (int32_t i = 0; i < block.Entities.Count();)
            if (!RefuseUnwalkableReference(block, i))
                ++i;
    }
}

} // namespace ordax
