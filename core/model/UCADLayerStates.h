#pragma once

#include "core/model/UGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

// The recorded properties of one layer in a saved layer state.
struct TCADLayerStateLayer {
    std::string name;
    std::string customLt; // empty = none
    std::string plotStyle;
    int32_t color = 0;
    TLineType lineType = ltByLayer;
    int32_t lineWidth = 0; // hundredths of a millimetre
    int32_t transparency = 0; // percent
    bool visible = false;
    bool frozen = false;
    bool locked = false;
    bool printable = false;
    bool newVpFrozen = false;
};

using TCADLayerStateLayers = std::vector<TCADLayerStateLayer>;

// A saved set of layer settings that the layer state commands restore.
class TCADLayerState {
public:
    explicit TCADLayerState(const std::string& stateName);

    void Assign(const TCADLayerState& other);
    // First layer record of that name (ASCII case-insensitive), -1 when none.
    int32_t IndexOfLayer(const std::string& layerName) const;

    std::string name;
    std::string description;
    std::string currentLayer; // empty = not recorded
    // Which layer properties the state restores, one bit each; the layer
    // state commands give the bits their meaning.
    int32_t mask = 0xFFFF;
    TCADLayerStateLayers layers;
};

// The saved layer states of a drawing in creation order.
class TCADLayerStateList {
public:
    TCADLayerStateList() = default;
    TCADLayerStateList(const TCADLayerStateList&) = delete;
    TCADLayerStateList& operator=(const TCADLayerStateList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FStates.size()); }
    // The index must lie in 0..Count-1.
    TCADLayerState* GetState(int32_t index) const { return FStates.at(static_cast<size_t>(index)).get(); }
    // Appends a new state; names are not checked for duplicates.
    TCADLayerState* Add(const std::string& name);
    // An index outside the list is ignored.
    void Delete(int32_t index);
    void Clear() { FStates.clear(); }
    void Assign(const TCADLayerStateList& other);
    // First state of that name (ASCII case-insensitive), -1 or null when none.
    int32_t IndexOfName(const std::string& name) const;
    TCADLayerState* FindByName(const std::string& name) const;

private:
    std::vector<std::unique_ptr<TCADLayerState>> FStates;
};

} // namespace ordax
