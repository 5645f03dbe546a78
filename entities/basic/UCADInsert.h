#pragma once

// The block reference: a block definition placed at an insertion point with
// scale factors and a rotation, optionally repeated as a rectangular array,
// with the attribute values that belong to this one reference. The block is
// looked up by name on every use and never copied into the drawing: the
// reference draws a private cache of transformed clones of the block's
// entities, thrown away on every change and rebuilt on the next draw.

#include "core/model/UDrawObject.h"
#include "core/render/UCAD3DTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADBlock;

// A linear 2x2 map: m00, m01, m10, m11 (row-major).
using TLinearMatrix2D = std::array<double, 4>;

// The most array cells one reference places. The drawing cache and Explode
// hold a clone of every block entity per cell, so counts typed by mistake or
// read from a broken file (20,000 x 20,000) would ask for hundreds of
// millions of objects; real arrays of symbols, piles or parking stalls stay
// far below this.
inline constexpr int32_t MaxInsertArrayCells = 100000;

struct TInsertArrayCounts {
    int32_t Columns;
    int32_t Rows;
};

class TCADInsert : public TDrawObject, public IMeshProvider, public IEdgeProvider {
public:
    // No insertion point yet: the bare form the readers fill in.
    explicit TCADInsert(TCADCanvas* canvas);
    TCADInsert(TCADCanvas* canvas, const TPoint3D& insertionPoint, const std::string& name);
    ~TCADInsert() override;

    std::string blockName;
    int32_t MeshRevision = -1;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scaleZ = 1.0;
    double rotation = 0.0; // degrees, counter-clockwise
    int32_t columnCount = 1;
    int32_t rowCount = 1;
    double columnSpacing = 0.0; // along the rotated X axis
    double rowSpacing = 0.0;    // along the rotated Y axis
    TLinearMatrix2D BlockMatrix{1.0, 0.0, 0.0, 1.0};
    bool HasBlockMatrix = false; // only on clones inside another reference's cache
    TDrawObjectList Attributes;  // TCADText values in world coordinates, owned
    TPoint3DArray xclip;         // clip boundary in block coordinates
    bool xclipOn = false;
    bool xclipInvert = false;
    TPoint3DArray WorldClipPolygon; // xclip in world coordinates, rebuilt with the cache

    // Own canvas first, then its master canvas; null without a canvas.
    TCADBlock* GetBlock() const;
    // The block for a walk that follows the references nested in it
    // (drawing, the 3D view, explode); null without a block. Raises an error
    // ending "cannot be <action>." when the block contains a reference to
    // itself, directly or through other blocks, or nests references more
    // than MaxBlockNesting levels deep: such a walk would never end or would
    // exhaust the stack.
    const TCADBlock* GetWalkableBlock(const std::string& action) const;
    // BlockMatrix when set, else scale and rotation.
    TLinearMatrix2D GetLinearMatrix() const;
    void SetBlockMatrix(const TLinearMatrix2D& matrix);
    // Block point to world, without the array offset; Z is moved, never scaled.
    TPoint3D BlockToWorld(const TPoint3D& blockPoint, const TPoint3D& basePoint) const;
    // The world XY offset of an array cell (ignores scale and BlockMatrix).
    TPoint3D CellOffset(int32_t column, int32_t row) const;
    // Columns x rows of GetArrayCounts, 1 when the product is below 1.
    int32_t EffectiveCellCount() const;
    // Stores the counts held to MaxInsertArrayCells (as GetArrayCounts
    // holds them), then InvalidateBlockGeometry.
    void SetArrayCounts(int32_t columns, int32_t rows);
    // The counts every cell loop uses, whoever set the fields: the columns
    // held to MaxInsertArrayCells, then the rows to the cells left for each
    // column. A count below 1 (no cell at all) is kept.
    TInsertArrayCounts GetArrayCounts() const;

    void ClearCache();
    // Raises an error when the block contains a reference to itself,
    // directly or through other blocks.
    void BuildCache();
    bool IsCacheValid() const { return CacheValid; }
    // The cached clones, built when out of date; still owned by the reference.
    TDrawObjectRefList GetCachedEntities();
    // After the block definition was edited.
    void InvalidateBlockGeometry();
    // Counts a geometry change and marks the cache out of date.
    void Changed();

    // Asks the attribute dialog for the values of the definitions (TCADText
    // objects) when ATTREQ and ATTDIA are on and the dialog is installed.
    // True when the dialog was shown; cancelled tells that the user refused.
    bool PromptAttributeValues(const std::string& text, const TDrawObjectList* definitions,
                               std::vector<std::string>& values, int32_t highIndex, bool& cancelled) const;

    // Clip boundary: at least 3 points of xclip; active when also switched on.
    bool HasClipBoundary() const;
    bool IsClipActive() const;
    void SetClipEnabled(bool value);
    void SetClipInverted(bool value);
    // False without a block, with fewer than 3 points, a point that cannot be
    // mapped back (a singular reference) or a polygon of zero area.
    bool SetClipBoundaryFromWorld(const TPoint3DArray& points, int32_t highIndex);
    void ClearClipBoundary();
    // "x,y;x,y;..." with 17 significant digits and "." whatever the locale.
    std::string ClipBoundaryToText() const;
    // Unreadable numbers read as 0; pieces without two fields are skipped.
    void ClipBoundaryFromText(const std::string& text);
    // xclip in world coordinates (no array offset); empty without a boundary or block.
    TPoint3DArray GetWorldClipBoundary() const;
    // The inverse of BlockToWorld in XY; false for a singular map.
    bool WorldToBlock(const TPoint3D& worldPoint, const TPoint3D& basePoint, TPoint3D& blockPoint) const;
    // Cuts the cache by the active boundary.
    void ApplyClipToCache();

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // The X scale stands for the text height of an annotative reference.
    double GetAnnoTextHeight() const override;
    void SetAnnoTextHeight(double value) override;
    // The rotation is kept per annotation scale as well as the position.
    void SaveAnnoRep(TAnnoRep& rep) const override;
    void ApplyAnnoRep(const TAnnoRep& rep) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    void Move(const TPoint3D& delta) override;
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    std::string GetTypeName() const override;
    // INSERT, then with attributes the extended data, ATTRIB records and SEQEND.
    void WriteDXF(TDXFWriter& writer) override;
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    // Copies of the block entities for every array cell, then copies of the
    // attributes in the reference's colour; the clip boundary is not applied.
    void Explode(TDrawObjectArray& parts) const override;
    // Nothing with attributes: WriteDXF has written the extended data already.
    void WriteDXFXData(TDXFWriter& writer) override;
    // From the block entities' stored bounds, without the cache.
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;

    // ---- 3D view (UCADInsertMesh.cpp) ---------------------------------------
    // Block point to world in 3D: base point to origin, scaled on all three
    // axes, turned by the rotation, moved to the insertion point (one cell;
    // BlockMatrix and the array are not used).
    TMatrix GetMeshMatrix() const;
    // The meshes of the block's mesh providers through GetMeshMatrix, one
    // after the other; colours only while every part brought its own.
    bool GetMesh(TPoint3DArray& positions, TPoint3DArray& normals, TInteger3Array& triangles, TColorArray& colors,
                 const TMeshOptions& options) override;
    // The reference changed since its last mesh, or a block entity did.
    bool MeshChanged() const override;
    void InvalidateMesh() override;
    // The edges of the block's edge providers through GetMeshMatrix.
    bool GetEdges(TPoint3DArray& points, TInteger3Array& edges, TColorArray& colors) override;
    // A snapshot that ends early leaves the reference as it was.
    void LoadState(std::istream& stream) override;

protected:
    // Scales, rotation, array, BlockMatrix, clip and attribute copies.
    void CopyTo(TCADInsert& target) const;

private:
    TDrawObjectArray CachedEntities;
    bool CacheValid = false;

    // Clones of the block's entities for every array cell, rows outer,
    // columns inner, block order within a cell.
    void AppendBlockClones(const TCADBlock& block, TDrawObjectArray& out) const;
    // A clone of a block entity placed into one array cell: vertices, sizes,
    // bulge signs, nested matrices and the ByBlock colour.
    void MapBlockClone(TDrawObject& clone, const TCADBlock& block, const TLinearMatrix2D& m,
                       const TPoint3D& offset) const;
    void ReadState(std::istream& stream);
    // The box of the first array cell from the block entities' stored
    // bounds; empty when none has bounds.
    TBoundingBox FirstCellBounds(const TCADBlock& block) const;
    int32_t GetAttMode() const;
    int32_t GetXClipFrame() const;
    void DrawClipFrame(TCADRenderContext& rc, const TViewportParams& vp, TColor color, int32_t width) const;
    // The active, not inverted boundary's XY extent limits the box.
    void LimitBoundsToClip();
    bool SkipCachedEntity(const TDrawObject& entity, int32_t attMode) const;
    bool HasAttributeTagged(const std::string& tag) const;
    void WriteAttribute(TDXFWriter& writer, const TDrawObject& attribute, int32_t position,
                        const std::string& ownHandle, const std::string& ownLayer) const;
};

} // namespace ordax
