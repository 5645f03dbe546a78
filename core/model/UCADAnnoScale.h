#pragma once

// Annotation-scale representations: an annotative entity keeps one record per
// annotation scale it supports (position, second position, rotation and size
// at that scale) so that it can show a different placement at 1:50 and 1:100.
// The entity owns its set; no set means the entity is not annotative.

#include "core/model/UGeometry.h"
#include "platform/Exception.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

// One representation; copied by value.
struct TAnnoRep {
    std::string Name;      // annotation scale name, as in the drawing's scale list ("1:50")
    double Scale = 0.0;    // the scale's factor (drawing units per paper unit)
    bool IsDefault = false; // the representation the entity was made annotative with
    TPoint3D Position;     // first point at this scale (the base entity keeps vertex 0 here)
    TPoint3D Position2;    // second point, transformed together with Position
    double Rotation = 0.0; // degrees
    double Size = 0.0;     // a size that grows with the scale (text height and the like)
    std::string Extra;     // free text (a dimension's block name at this scale)
};

using TAnnoRepArray = std::vector<TAnnoRep>;

class EAnnoScale : public Exception {
public:
    using Exception::Exception;
};

class TAnnoReps {
public:
    TAnnoRepArray Items;
    int32_t Current = 0;
    // The entity's text height divided by the current scale: the size on paper,
    // the same for every representation.
    double PaperHeight = 0.0;

    int32_t Count() const { return static_cast<int32_t>(Items.size()); }

    // Both raise EAnnoScale for an index outside the list.
    TAnnoRep GetRep(int32_t index) const;
    void SetRep(int32_t index, const TAnnoRep& rep);

    // Ignored outside 0 .. Count - 1.
    void SetCurrent(int32_t index);

    // The first representation whose name equals `name` ignoring ASCII case,
    // -1 when none.
    int32_t IndexOfScale(const std::string& name) const;

    // -1 for an empty list; Current for an empty name, or for a name that is
    // missing when fallBack is set; otherwise IndexOfScale.
    int32_t ResolveIndex(const std::string& name, bool fallBack) const;

    // The index of an existing representation of that name (nothing changes),
    // else appends a copy of the template under the new name and scale, its
    // Size carried over in proportion to the scales.
    int32_t AddRep(const std::string& name, double scale, const TAnnoRep& templ);

    // Ignored outside the list; Current keeps naming the same representation,
    // or 0 when that one was deleted.
    void Delete(int32_t index);

    // The last representation is never removed: true only when the name was
    // found and at least two were held.
    bool RemoveScale(const std::string& name);

    bool RenameScale(const std::string& oldName, const std::string& newName);

    // Moves every representation but the current one (whose state is the
    // entity's own); the angle in degrees is added to their rotation.
    void TransformOthers(const TMatrix& matrix, double angle);

    void SyncPositionsFrom(int32_t index);

    void Assign(const TAnnoReps* other);
    std::unique_ptr<TAnnoReps> Clone() const;

    // The one-line text form of the drawing file and the entity snapshot.
    std::string SaveToString() const;
    // Null for text that holds no representation.
    static std::unique_ptr<TAnnoReps> LoadFromString(const std::string& text);

    std::string ScaleNames() const;
};

TAnnoRep CopyRepWithScale(const TAnnoRep& rep, double scale);

// |a - b| <= max(|a|, |b|) x 1e-9.
bool SameScaleValue(double a, double b);

} // namespace ordax
