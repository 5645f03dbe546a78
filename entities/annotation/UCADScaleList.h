#pragma once

// The drawing's list of named annotation scales ("1:50": one paper unit shows
// fifty drawing units), offered for annotative objects, viewports and
// plotting. The drawing installs two callbacks: whether a scale is in use,
// and the rename of a scale throughout the drawing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

struct TCADScale {
    std::string Name;
    double PaperUnits = 1.0;
    double DrawingUnits = 1.0;
};
using TCADScaleArray = std::vector<TCADScale>;

using TScaleInUseEvent = std::function<bool(const std::string& scaleName)>;
using TScaleRenameEvent = std::function<void(const std::string& oldName, const std::string& newName)>;

class TCADScaleList {
public:
    // Starts with the default scales.
    TCADScaleList();

    int32_t Count() const { return FCount; }
    // Storage slots; grows by 16 when full.
    int32_t Capacity() const { return static_cast<int32_t>(FItems.size()); }
    // Throws Exception for an index outside 0 .. Count-1.
    void GetItem(TCADScale& scale, int32_t index) const;
    TCADScale GetItem(int32_t index) const;
    // No check for an existing name or for the units.
    void Add(const std::string& name, double paperUnits, double drawingUnits);
    // Ignored outside the list.
    void Delete(int32_t index);
    void Clear() { FCount = 0; }
    // "1:1" .. "1:5000", thirteen scales.
    void ResetToDefaults();
    // First scale of that name, ASCII letter case ignored; -1 when none.
    int32_t IndexOfName(const std::string& name) const;
    // First scale whose paper/drawing ratio differs from `ratio` by less than
    // the tolerance (drawing units 0 count as ratio 0); -1 when none.
    int32_t IndexOfRatio(double ratio, double tolerance) const;
    // Drawing units / paper units; 1 outside the list or when either unit is
    // not above 0.
    double GetFactor(int32_t index) const;
    // False outside the list or without the in-use callback.
    bool IsInUse(int32_t index) const;

    TScaleInUseEvent OnIsScaleInUse;
    TScaleRenameEvent OnRenameScale;

private:
    TCADScaleArray FItems;
    int32_t FCount = 0;
};

} // namespace ordax
