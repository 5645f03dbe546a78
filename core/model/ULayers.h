#pragma once

#include "core/model/UGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TDrawObject;

// A drawing layer. It lists the entities on it without owning them; the
// entity keeps the list in step when its layer changes or it is destroyed.
class TLayer {
public:
    explicit TLayer(const std::string& name);
    ~TLayer();
    TLayer(const TLayer&) = delete;
    TLayer& operator=(const TLayer&) = delete;

    // The name is changed only through SetName, which tells the drawings'
    // layer indexes (through LayerGeneration) that they are out of date.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& newName);

    void SetVisible(bool value) { visible = value; }
    void SetFrozen(bool value) { frozen = value; }
    void SetLocked(bool value) { locked = value; }
    // Clamped to 0..90 percent.
    void SetTransparency(int32_t percent);
    bool IsDrawable() const { return visible && !frozen; }

    // An object is listed on one layer at a time, its own: SetLayer detaches
    // it from the old layer before attaching it to the new one. The object
    // keeps its place in the list, so listing and removal cost the same on a
    // layer of any size and no table beside the list is needed.
    // Null and objects already listed are ignored.
    void AttachObject(TDrawObject* object);
    // Null and objects not listed are ignored. The order of the remaining
    // objects is not kept.
    void DetachObject(TDrawObject* object);
    const std::vector<TDrawObject*>& Objects() const { return FObjects; }

    // A copy of the layer's properties under the name followed by " Copy";
    // custom linetype, reconciliation flag and objects are not copied.
    std::unique_ptr<TLayer> Clone() const;

    int32_t color = 0xFFFFFF; // RGB, red in the low byte
    TLineType lineType = ltSolid;
    int32_t lineWidth = -3; // hundredths of a millimetre; -3 the drawing's default
    bool visible = true;
    bool frozen = false;
    bool locked = false;
    bool printable = true;
    bool newVpFrozen = false;
    int32_t transparency = 0; // percent, 0 to 90
    std::string plotStyle = "Normal";
    std::string description;
    std::string customLt; // a linetype of the drawing's table; wins over lineType
    std::string material;
    bool unreconciled = false;

private:
    std::string FName;

    bool Lists(const TDrawObject* object) const;
    std::vector<TDrawObject*> FObjects;
};

// The drawing's layers in creation order; owns them.
using TLayerList = std::vector<std::unique_ptr<TLayer>>;

// Grows whenever any layer of any drawing is created, destroyed or renamed.
int32_t LayerGeneration();

// Layer transparency in percent to an alpha byte and back; percentages beyond
// 0..90 are clamped, so full transparency never makes a layer vanish.
uint8_t TransparencyToAlpha(int32_t percent);
int32_t AlphaToTransparency(int32_t alpha);

} // namespace ordax
