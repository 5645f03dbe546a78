#pragma once

// The common attributes of an entity element in the streamed Entities
// section: written as one attribute text that follows the type attribute of
// the head line, and applied from the head line's attribute cache after the
// element reader has built the entity.

#include "core/model/UTextCompare.h"
#include "znml/elements/UZNMLStreamValues.h"

#include <map>
#include <string>
#include <string_view>

namespace ordax {

class TCADCanvas;
class TDrawObject;
class TLayer;

// Layer names resolved during one load (letter case ignored), so that each
// name is looked up in the drawing once.
class TStreamLayerCache {
public:
    void Build(const TCADCanvas& canvas);
    // The layer the cache holds under that name, without asking the drawing;
    // safe on several threads while nothing resolves names.
    TLayer* Find(std::string_view name) const;
    // The layer of that name, or none; layer "0" is created when it is asked
    // for and the drawing lacks it.
    TLayer* Resolve(const std::string& name, TCADCanvas& canvas);

private:
    std::map<std::string, TLayer*, TAsciiCaseLess> FLayers;
};

// Each attribute begins with a blank. The current representation is stored
// first, so the anno text matches what is drawn.
std::string StreamEntityBaseAttrs(TDrawObject& entity);
// `<Entity type="..."` and the common attributes: the start of every head
// line, to which the element adds its own attributes and ">" or "/>".
std::string StreamEntityHead(std::string_view type, TDrawObject& entity);
// Ends a head line after the element's own attributes, and the element.
inline constexpr std::string_view StreamHeadEnd = ">\r\n";
inline constexpr std::string_view StreamEntityEnd = "</Entity>\r\n";
inline constexpr std::string_view StreamSelfClosingEnd = "/>\r\n";

// The layer goes through the cache when one is given, else the drawing.
void StreamReadEntityBaseAttrs(const TAttrCache& cache, TDrawObject& entity, TCADCanvas& drawing,
                               TStreamLayerCache* layers);
// The common attributes but the layer, which alone touches the drawing; an
// entity may take them on any thread.
void StreamReadEntityOwnAttrs(const TAttrCache& cache, TDrawObject& entity);
// The name the layer attribute gives ("0" when missing).
std::string StreamLayerName(const TAttrCache& cache);
// The named layer, else layer "0" (created when missing).
void StreamPlaceOnLayer(const std::string& layerName, TDrawObject& entity, TCADCanvas& drawing,
                        TStreamLayerCache* layers);

} // namespace ordax
