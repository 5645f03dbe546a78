#pragma once

// Block definitions: named groups of entities with a base point that block
// references place into the drawing. A definition owns its entities; the
// drawing's block list owns the definitions.

#include "core/model/UDrawObject.h"
#include "core/model/UGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

inline constexpr int32_t BlockFlagAnonymous = 1;
inline constexpr int32_t BlockFlagXref = 4;

// How many levels block references may nest in one another. Every walk that
// follows a reference into its block (drawing, the 3D view, the ByBlock
// style chain) goes one level deeper per nested reference; real drawings nest
// a handful of levels, so anything deeper is a broken file and is refused
// before it can exhaust the stack.
inline constexpr int32_t MaxBlockNesting = 64;

class TCADBlock {
public:
    TCADBlock(const std::string& blockName, const TPoint3D& basePoint);
    TCADBlock(const TCADBlock&) = delete;
    TCADBlock& operator=(const TCADBlock&) = delete;

    // Named as the drawing file's block attributes.
    std::string name;
    std::string handle;
    TPoint3D origin;             // base point
    int32_t flags = 0;           // 1 anonymous, 4 external reference; other bits kept
    std::string xrefPath;
    std::string description;
    TDrawObjectList Entities;
    bool annotative = false;
    bool matchOrientation = false; // references follow the layout orientation

    // The definition takes ownership; result: the entity's position.
    int32_t AddObject(std::unique_ptr<TDrawObject> obj);
    // Removes and frees the entity; ignored outside the list.
    void DeleteObject(int32_t index);
    void ClearObjects();
    int32_t GetObjectCount() const { return Entities.Count(); }
    bool IsAnonymous() const { return (flags & BlockFlagAnonymous) != 0; }
    bool IsXref() const { return (flags & BlockFlagXref) != 0; }
};

// The drawing's block definitions, owned.
class TCADBlockList {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside the list.
    TCADBlock* Get(int32_t index) const;
    int32_t Add(std::unique_ptr<TCADBlock> block);
    int32_t IndexOf(const TCADBlock* block) const;
    // Removes and frees the definition and its entities.
    void Delete(int32_t index);
    std::unique_ptr<TCADBlock> Extract(int32_t index);
    void Clear();

    // Block names are compared ignoring ASCII letter case; the first match wins.
    int32_t IndexOfName(const std::string& blockName) const;
    TCADBlock* FindByName(const std::string& blockName) const;

private:
    std::vector<std::unique_ptr<TCADBlock>> FItems;
};

} // namespace ordax
