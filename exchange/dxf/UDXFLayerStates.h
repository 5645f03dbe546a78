#pragma once

// Layer states and layer filters outside the drawing: the one pair form of
// a layer state, the XRECORD objects under the LAYER table's extension
// dictionary that carry states and filters through DXF (written and read),
// and the layer-state files of the layer manager.

#include "exchange/dxf/UDXFPairs.h"

#include <map>
#include <string>
#include <string_view>

namespace ordax {

class TCADDrawingVars;
class TCADLayerState;
class TCADLayerStateList;
class TDXFWriter;
class TLayerFilter;
class TLayerFilterList;
class TNameHandleList;
struct TCADLayerStateLayer;

// Handles of the objects, the same in every export of the drawing.
std::string LayerXDictHandle();
std::string LayerStatesDictHandle();
std::string LayerStateHandle(std::string_view stateName);
std::string LayerFilterDictHandle();
std::string LayerFilterHandle(std::string_view filterName);

// Whether the LAYER table needs its extension dictionary.
bool HasLayerStatesOrFilters(const TCADDrawingVars* vars);

// The linetype an entry names: its own, a built-in one's DXF name, or
// "Continuous".
std::string LayerStateLinetypeName(const TCADLayerStateLayer& layer);
// The pair form: mask, description, current layer, then per layer its name,
// flags, colour, lineweight, linetype, plot style and transparency.
TTsPairs LayerStateToPairs(const TCADLayerState& state);
// Fills the state (its layers replaced) from the pair form.
void ReadLayerStatePairs(TCADLayerState& state, const TTsPairs& pairs);

// The tables map upper-case layer and linetype names to their handles.
TTsPairs LayerStateToXRecordPairs(const TCADLayerState& state, const TNameHandleList& layerHandles,
                                  const TNameHandleList& linetypeHandles);
TTsPairs LayerFilterToPairs(const TLayerFilter& filter, const TNameHandleList& layerHandles);
// The extension dictionary, ACAD_LAYERSTATES and ACLYDICTIONARY with their
// XRECORDs; nothing without states and filters.
void WriteLayerStateObjects(TDXFWriter& writer, const TCADLayerStateList& states,
                            const TNameHandleList& layerHandles, const TNameHandleList& linetypeHandles,
                            const TLayerFilterList& filters);

// References map "Y:" and a layer handle to the layer's name and "L:" and
// a linetype handle to the linetype's (handles trimmed, upper case).
using TDxfReferenceMap = std::map<std::string, std::string, std::less<>>;
void ReadLayerStateXRecord(TCADLayerState& state, const TTsPairs& pairs, const TDxfReferenceMap& references);
bool IsLayerFilterXRecord(const TTsPairs& pairs);
// Adds the filter an XRECORD holds unless it has no name or its name is taken.
void ReadLayerFilterXRecord(TLayerFilterList* filters, const TTsPairs& pairs, const TDxfReferenceMap& references);

// Adds every state of the file whose name the list does not hold yet. False,
// with the reason in `message`, when the file cannot be read.
bool ReadLayerStateFile(const std::string& fileName, TCADLayerStateList& states, std::string& message);
// False, with the reason in `message`, when the file cannot be written.
bool WriteLayerStateFile(const std::string& fileName, const TCADLayerState& state, std::string& message);

} // namespace ordax
