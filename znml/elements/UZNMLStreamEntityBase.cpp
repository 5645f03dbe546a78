#include "znml/elements/UZNMLStreamEntityBase.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLEntityBase.h"
#include "znml/elements/UZNMLNames.h"
#include "znml/elements/UZNMLValues.h"

namespace ordax {

void TStreamLayerCache::Build(const TCADCanvas& canvas)
{
    FLayers.clear();
    for (const auto& layer : canvas.GetLayers())
        FLayers.emplace(layer->Name(), layer.get());
}

TLayer* TStreamLayerCache::Find(std::string_view name) const
{
    const auto found = FLayers.find(name);
    return found != FLayers.end() ? found->second : nullptr;
}

TLayer* TStreamLayerCache::Resolve(const std::string& name, TCADCanvas& canvas)
{
    const auto found = FLayers.find(name);
    if (found != FLayers.end())
        return found->second;
    TLayer* layer = canvas.FindLayer(name);
    if (!layer && name == "0")
        layer = canvas.EnsureLayer(name);
    if (layer)
        FLayers.emplace(name, layer);
    return layer;
}

std::string StreamEntityHead(std::string_view type, TDrawObject& entity)
{
    std::string head = "<Entity";
    AppendStreamAttr(head, "type", type);
    head += StreamEntityBaseAttrs(entity);
    return head;
}

std::string StreamEntityBaseAttrs(TDrawObject& entity)
{
    std::string out;
    AppendStreamAttr(out, "handle", entity.handle);
    AppendStreamAttr(out, "name", entity.GetName());
    AppendStreamAttr(out, "tag", std::to_string(entity.tag));
    AppendStreamAttr(out, "layer", entity.GetLayer() ? entity.GetLayer()->Name() : std::string("0"));
    AppendStreamAttr(out, "color", ColorToZNML(entity.color));
    AppendStreamAttr(out, "lineWidth", std::to_string(entity.lineWidth));
    AppendStreamAttr(out, "lineType", ZNMLNameOf(ZNMLLineTypeNames, entity.lineType));
    AppendStreamAttr(out, "customLt", entity.customLt);
    AppendStreamReal(out, "ltScale", entity.ltScale);
    if (entity.thickness != 0.0 || std::isnan(entity.thickness))
        AppendStreamReal(out, "thickness", entity.thickness);
    TMLAttrSinkStream sink(out);
    WriteFillAttrs(sink, entity);
    if (!entity.provider.empty())
        AppendStreamAttr(out, "provider", entity.provider);
    if (!entity.providerArgs.empty())
        AppendStreamAttr(out, "providerArgs", entity.providerArgs);
    if (!entity.description.empty())
        AppendStreamAttr(out, "description", entity.description);
    if (!entity.ownerHandle.empty())
        AppendStreamAttr(out, "ownerHandle", entity.ownerHandle);
    if (!entity.xdata.empty())
        AppendStreamAttr(out, "xdata", JoinZNMLXData(entity));
    entity.SaveCurrentAnnoRep();
    if (entity.IsAnnotative())
        AppendStreamAttr(out, "anno", entity.GetAnnoReps()->SaveToString());
    return out;
}

void StreamReadEntityBaseAttrs(const TAttrCache& cache, TDrawObject& entity, TCADCanvas& drawing,
                               TStreamLayerCache* layers)
{
    StreamReadEntityOwnAttrs(cache, entity);
    StreamPlaceOnLayer(StreamLayerName(cache), entity, drawing, layers);
}

void StreamReadEntityOwnAttrs(const TAttrCache& cache, TDrawObject& entity)
{
    entity.SetHandle(CacheAttrStr(cache, "handle", ""));
    entity.ownerHandle = CacheAttrStr(cache, "ownerHandle", "");
    AppendZNMLXData(CacheAttrStr(cache, "xdata", ""), entity);
    const std::string name = CacheAttrStr(cache, "name", "");
    if (entity.GetName().empty() && !name.empty())
        entity.SetName(name);
    const std::string description = CacheAttrStr(cache, "description", "");
    if (!description.empty())
        entity.description = description;
    entity.tag = CacheAttrInt64(cache, "tag", 0);
    const std::string anno = CacheAttrStr(cache, "anno", "");
    if (!anno.empty())
        entity.SetAnnoReps(TAnnoReps::LoadFromString(anno));
    entity.provider = CacheAttrStr(cache, "provider", "");
    entity.providerArgs = CacheAttrStr(cache, "providerArgs", "");
    entity.color = ZNMLToColor(CacheAttrStr(cache, "color", "ByLayer"));
    entity.lineWidth = LineweightFromZNML(CacheAttrInt(cache, "lineWidth", 1));
    entity.lineType =
        static_cast<TLineType>(ZNMLValueOf(ZNMLLineTypeNames, CacheAttrStr(cache, "lineType", "ByLayer")));
    entity.customLt = CacheAttrStr(cache, "customLt", "");
    entity.SetLinetypeScale(CacheAttrFloat(cache, "ltScale", 1.0));
    entity.thickness = CacheAttrFloat(cache, "thickness", 0.0);
    entity.hatchVisible = CacheAttrBool(cache, "hatchVisible", false);
    ReadFillAttrs(TMLAttrCacheSource(cache), entity);
}

std::string StreamLayerName(const TAttrCache& cache) { return CacheAttrStr(cache, "layer", "0"); }

void StreamPlaceOnLayer(const std::string& layerName, TDrawObject& entity, TCADCanvas& drawing,
                        TStreamLayerCache* layers)
{
    TStreamLayerCache uncached;
    TStreamLayerCache& lookup = layers ? *layers : uncached;
    TLayer* layer = lookup.Resolve(layerName, drawing);
    if (!layer)
        layer = lookup.Resolve("0", drawing);
    entity.SetLayer(layer);
}

} // namespace ordax
