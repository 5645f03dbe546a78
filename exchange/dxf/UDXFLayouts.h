#pragma once

// The paper-space side of a DXF import, built after the last section: the
// layouts of the file in tab order with their sheets, plot settings,
// entities and viewports, the layer names of the viewports' frozen layers
// and their clip boundaries, and the UCS of model space, the layouts and
// paper space.

#include "exchange/dxf/UDXFReader2018.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax {

class TCADCanvas;

// The most layouts one import creates; the entities of further layouts go
// to the first layout, as those of layouts the file does not list.
inline constexpr size_t MaxImportedLayouts = 255;

using THandleNameMap = std::vector<std::pair<std::string, std::string>>;

// The value of the first entry whose key equals the key (ASCII case
// ignored); empty for an empty key or none.
std::string LookupHandleName(const THandleNameMap& map, std::string_view key);
// Stable, by ascending tab order.
void SortLayoutObjects(std::vector<TDXFLayoutObject>& layouts);
// The paper-space canvas of the first layout of that name; null when none.
TCADCanvas* FindLayoutCanvas(TCADCanvas* canvas, std::string_view name);

// Pending entities handed to a layout leave their record.
void ApplyDxfLayouts(const std::vector<TDXFBlockRecord>& blockRecords, std::vector<TDXFPendingEntity>& entities,
                     const std::vector<TDXFPendingViewport>& viewports,
                     const std::vector<TDXFLayoutObject>& layoutObjects, TCADCanvas* canvas);
// Frozen-layer handles become layer names (unknown handles are dropped);
// a viewport clipped by an entity finds its boundary object.
void ResolveViewportLayerHandles(TCADCanvas* canvas, const std::vector<TDXFLayerHandleEntry>& layerHandles);
void ApplyDxfUcs(const TDxfUcsRead& ucsRead, const std::vector<TDXFBlockRecord>& blockRecords,
                 const std::vector<TDXFLayoutObject>& layoutObjects, TCADCanvas* canvas);

} // namespace ordax
