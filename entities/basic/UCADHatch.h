#pragma once

// The hatch entity: an area filled with a line pattern, a solid colour or a
// gradient. The outer boundary is the vertex list (closed implicitly, with a
// bulge per edge); islands are further closed loops of straight edges. The
// fill settings themselves are the fill fields every entity carries, so the
// base drawing sequence paints the fill; the hatch keeps its own pattern
// definition, already scaled, turned and shifted to the pattern origin, so
// that a pattern read from a file survives even when no pattern file knows it.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class THatchPatternDef;

using THatchBulgeArray = std::vector<double>;

class TCADHatch : public TDrawObject {
public:
    // Takes the drawing's current hatch settings; without a canvas ANSI31 at
    // scale 1 and angle 0. The pattern definition is not loaded yet.
    explicit TCADHatch(TCADCanvas* canvas);
    ~TCADHatch() override;

    bool Associative = false;                // follows its source objects
    std::vector<std::string> SourceHandles;  // the objects the boundary came from
    bool DoubleHatch = false;                // DXF group 77
    int32_t HatchStyle = 1;                  // DXF group 75
    int32_t PatternType = 1;                 // DXF group 76: 0 user-defined, 1 predefined, 2 custom
    int32_t IslandMode = 0;                  // HatchIslandNormal, HatchIslandOuter or HatchIslandIgnore
    std::string GradientName;                // not empty: a gradient fill
    double GradientAngle = 0.0;              // degrees
    double GradientShift = 0.0;
    bool GradientSingleColor = false;
    double GradientTint = 0.0;
    int32_t GradientColor2 = 0;              // the first colour is hatchColor

    // ---- Pattern ---------------------------------------------------------------
    // Null for solid fills, gradients and patterns that were not found.
    const THatchPatternDef* GetPatternDef() const { return FPatternDef.get(); }
    // Takes ownership of the definition (null drops the current one).
    void SetPattern(std::unique_ptr<THatchPatternDef> def);
    // The drawing's measurement system; -1 without a canvas.
    int32_t GetMeasurement() const;
    // Adds (dx, dy) to the origin of every line; nothing for null or a zero shift.
    static void OffsetPatternLines(THatchPatternDef* def, double dx, double dy);
    const TPoint3D& GetPatternOrigin() const { return FPatternOrigin; }
    // Moves the pattern lines with the origin.
    void SetPatternOrigin(const TPoint3D& origin);
    // For readers whose definition is already shifted to the origin.
    void SetPatternOriginRaw(const TPoint3D& origin);
    // Looks the pattern up by name for the measurement system (0 imperial,
    // 1 metric, -1 unknown) and installs it transformed for this hatch. True
    // for solid fills and gradients (no definition) and for a pattern found;
    // false when no pattern file defines the name.
    bool LoadPattern(int32_t measurement);
    bool ReloadPattern();
    // After a command stored a new hatchScale or hatchAngle: the definition
    // follows, reloaded by name or, when the registry does not know it,
    // rescaled and turned about the pattern origin.
    void ApplyPatternTransformChange(double oldScale, double oldAngle);

    // ---- Boundary bulges ---------------------------------------------------------
    // New entries are 0.
    void SetBulgeCount(int32_t count);
    int32_t GetBulgeCount() const { return static_cast<int32_t>(FBulges.size()); }
    // 0 outside the bulge list.
    double GetBulge(int32_t index) const;
    // Ignored outside the bulge list.
    void SetBulge(int32_t index, double value);
    THatchBulgeArray GetBulges() const { return FBulges; }

    // ---- Islands ---------------------------------------------------------------------
    int32_t GetIslandCount() const { return static_cast<int32_t>(FIslands.size()); }
    // Empty outside the island list.
    TPoint3DArray GetIsland(int32_t index) const;
    void AddIsland(const TPoint3DArray& island);
    void SetIslands(const std::vector<TPoint3DArray>& islands);

    // ---- Overrides ---------------------------------------------------------------------
    // The boundary as a dotted outline of straight edges; the fill is the base's.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    double GetAnnoTextHeight() const override;
    void SetAnnoTextHeight(double value) override;
    // The boundary is not kept per annotation scale.
    void SaveAnnoRep(TAnnoRep& rep) const override;
    void ApplyAnnoRep(const TAnnoRep& rep) override;
    void DrawHook(TCADRenderContext& rc, const TViewportParams& vp) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // The geometric edits take the islands, the pattern and the gradient
    // along (through TransformPoints).
    void Move(const TPoint3D& delta) override;
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    void TransformBy(const TMatrix& matrix) override;
    std::string GetTypeName() const override;
    // The HATCH record; nothing with fewer than three vertices.
    void WriteDXF(TDXFWriter& writer) override;
    // The boundary with each bulged edge flattened to 16 points, at z 0.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // A closed polyline for the boundary, then one per island of three or
    // more points.
    void Explode(TDrawObjectArray& parts) const override;
    void GetHatchLoops(std::vector<TPoint3DArray>& loops) const override;
    // IslandMode with islands, else -1.
    int32_t GetHatchIslandStyle() const override;
    // The own definition; a gradient gives a definition without lines, so
    // that it is painted as a solid fill whatever pattern name it carries.
    const THatchPatternDef* GetHatchPatternDef() const override;
    // The base extended data, then the pattern origin under "ACAD".
    void WriteDXFXData(TDXFWriter& writer) override;
    // The boundary's box grown by every island point.
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    void LoadState(std::istream& stream) override;

private:
    THatchBulgeArray FBulges;          // edge from vertex i; may be shorter than Points
    std::unique_ptr<THatchPatternDef> FPatternDef;
    std::vector<TPoint3DArray> FIslands;
    TPoint3D FPatternOrigin;

    bool HasBulges() const;
    void WriteBoundaryPaths(TDXFWriter& writer) const;
    void WritePatternLines(TDXFWriter& writer) const;
    void WriteGradient(TDXFWriter& writer) const;
};

// Writes the visible fill of a closed entity (circle, ellipse, polyline, ...)
// as a HATCH record of its outline; nothing when the fill is hidden, has no
// pattern name or the outline has fewer than three points.
void WriteDXFFillAsHatch(TDXFWriter& writer, const TDrawObject& object);

} // namespace ordax
