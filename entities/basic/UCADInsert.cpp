#include "entities/basic/UCADInsert.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UEntityStream.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UAttributeRequest.h"
#include "entities/basic/UBlockClip.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <utility>

namespace ordax {

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;
constexpr double RadiansToDegrees = 180.0 / std::numbers::pi;
constexpr int32_t MissingBlockCrossHalf = 6;

TCADBlock* LookupBlock(const TDrawingHost* host, const std::string& name)
{
    if (host == nullptr)
        return nullptr;
    TCADBlock* block = host->FindBlock(name);
    if (block == nullptr && host->MasterHost() != nullptr)
        block = host->MasterHost()->FindBlock(name);
    return block;
}

TInsertArrayCounts LimitArrayCounts(int32_t columns, int32_t rows)
{
    if (columns < 1 || rows < 1)
        return {columns, rows};
    const int32_t heldColumns = std::min(columns, MaxInsertArrayCells);
    return {heldColumns, std::min(rows, MaxInsertArrayCells / heldColumns)};
}

TLinearMatrix2D Multiply(const TLinearMatrix2D& m, const TLinearMatrix2D& n)
{
    return {m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3], m[2] * n[0] + m[3] * n[2],
            m[2] * n[1] + m[3] * n[3]};
}

} // namespace

TCADInsert::TCADInsert(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADInsert::TCADInsert(TCADCanvas* canvas, const TPoint3D& insertionPoint, const std::string& name)
    : TDrawObject(canvas), blockName(name)
{
    AddPoint(insertionPoint);
}

TCADInsert::~TCADInsert()
{
    Attributes.Clear();
    ClearCache();
}

TCADBlock* TCADInsert::GetBlock() const { return LookupBlock(GetHost(), blockName); }

TLinearMatrix2D TCADInsert::GetLinearMatrix() const
{
    if (HasBlockMatrix)
        return BlockMatrix;
    const double r = rotation * DegreesToRadians;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {scaleX * c, -scaleY * s, scaleX * s, scaleY * c};
}

void TCADInsert::SetBlockMatrix(const TLinearMatrix2D& matrix)
{
    BlockMatrix = matrix;
    HasBlockMatrix = true;
    CacheValid = false;
}

TPoint3D TCADInsert::BlockToWorld(const TPoint3D& blockPoint, const TPoint3D& basePoint) const
{
    const TLinearMatrix2D m = GetLinearMatrix();
    const TPoint3D ins = GetPoint(0);
    const double dx = blockPoint.x - basePoint.x;
    const double dy = blockPoint.y - basePoint.y;
    return Point3D(m[0] * dx + m[1] * dy + ins.x, m[2] * dx + m[3] * dy + ins.y, blockPoint.z - basePoint.z + ins.z);
}

TPoint3D TCADInsert::CellOffset(int32_t column, int32_t row) const
{
    const double r = rotation * DegreesToRadians;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return Point3D(column * columnSpacing * c - row * rowSpacing * s, row * rowSpacing * c + column * columnSpacing * s,
                   0.0);
}

int32_t TCADInsert::EffectiveCellCount() const
{
    const TInsertArrayCounts counts = GetArrayCounts();
    const int64_t cells = int64_t(counts.Columns) * int64_t(counts.Rows);
    return cells < 1 ? 1 : int32_t(cells);
}

void TCADInsert::SetArrayCounts(int32_t columns, int32_t rows)
{
    const TInsertArrayCounts held = LimitArrayCounts(columns, rows);
    columnCount = held.Columns;
    rowCount = held.Rows;
    InvalidateBlockGeometry();
}

TInsertArrayCounts TCADInsert::GetArrayCounts() const { return LimitArrayCounts(columnCount, rowCount); }

void TCADInsert::ClearCache()
{
    CachedEntities.clear();
    CacheValid = false;
}

void TCADInsert::Changed()
{
    ++ChangeCount;
    CacheValid = false;
}

void TCADInsert::BuildCache()
{
    ClearCache();
    const TCADBlock* block = GetWalkableBlock("drawn");
    if (block == nullptr)
        return;
    AppendBlockClones(*block, CachedEntities);
    for (const auto& clone : CachedEntities)
        clone->ContainingInsert = this;
    ApplyClipToCache();
    CacheValid = true;
}

void TCADInsert::AppendBlockClones(const TCADBlock& block, TDrawObjectArray& out) const
{
    const TLinearMatrix2D m = GetLinearMatrix();
    const TInsertArrayCounts counts = GetArrayCounts();
    for (int32_t row = 0; row < counts.Rows; ++row)
        for (int32_t column = 0; column < counts.Columns; ++column) {
            const TPoint3D offset = CellOffset(column, row);
            for (int32_t i = 0; i < block.Entities.Count(); ++i) {
                std::unique_ptr<TDrawObject> clone = block.Entities.Get(i)->Clone();
                MapBlockClone(*clone, block, m, offset);
                out.push_back(std::move(clone));
            }
        }
}

void TCADInsert::MapBlockClone(TDrawObject& clone, const TCADBlock& block, const TLinearMatrix2D& m,
                                const TPoint3D& offset) const
{
    const auto toWorld = [&](const TPoint3D& p) { return AddPoints(BlockToWorld(p, block.origin), offset); };
    for (int32_t i = 0; i < clone.PointCount(); ++i)
        clone.SetPoint(i, toWorld(clone.Points[size_t(i)]));
    const double s = std::sqrt(m[0] * m[0] + m[2] * m[2]);
    const bool mirrored = m[0] * m[3] - m[1] * m[2] < 0.0;
    if (auto* polyline = dynamic_cast<TCADPolyline*>(&clone)) {
        if (polyline->HasWidths() && std::abs(s - 1.0) > 1e-12)
            for (int32_t i = 0; i < polyline->PointCount(); ++i)
                polyline->SetVertexWidths(i, polyline->GetStartWidth(i) * s, polyline->GetEndWidth(i) * s);
        if (mirrored)
            for (int32_t i = 0; i < polyline->PointCount(); ++i)
                if (polyline->GetBulge(i) != 0.0)
                    polyline->SetBulge(i, -polyline->GetBulge(i));
    }
    if (auto* circle = dynamic_cast<TCADCircle*>(&clone))
        circle->Radius *= s;
    else if (auto* ellipse = dynamic_cast<TCADEllipse*>(&clone)) {
        ellipse->RadiusX *= s;
        ellipse->RadiusY *= s;
    } else if (auto* text = dynamic_cast<TCADText*>(&clone)) {
        text->height *= s;
        text->AlignPt = toWorld(text->AlignPt);
    }
    if (auto* nested = dynamic_cast<TCADInsert*>(&clone))
        nested->SetBlockMatrix(Multiply(m, nested->GetLinearMatrix()));
    clone.RecalcBounds();
    if (clone.color == ColorByBlock)
        clone.color = color;
}

TDrawObjectRefList TCADInsert::GetCachedEntities()
{
    if (!CacheValid)
        BuildCache();
    TDrawObjectRefList refs;
    refs.reserve(CachedEntities.size());
    for (const auto& entity : CachedEntities)
        refs.push_back(entity.get());
    return refs;
}

void TCADInsert::InvalidateBlockGeometry()
{
    CacheValid = false;
    RecalcBounds();
}

bool TCADInsert::PromptAttributeValues(const std::string& text, const TDrawObjectList* definitions,
                                       std::vector<std::string>& values, int32_t highIndex, bool& cancelled) const
{
    cancelled = false;
    if (AttDia == 0 || AttReq == 0 || !AttributeDialogHook || definitions == nullptr || definitions->Count() == 0 ||
        definitions->Count() > highIndex + 1 || int64_t(values.size()) < int64_t(definitions->Count()))
        return false;
    std::vector<const TCADText*> defs;
    std::vector<std::string> prompts;
    std::vector<std::string> edited;
    for (int32_t i = 0; i < definitions->Count(); ++i) {
        const auto* def = dynamic_cast<const TCADText*>(definitions->Get(i));
        if (def == nullptr)
            throw Exception("An attribute definition of the block is not a text object.");
        defs.push_back(def);
        prompts.push_back(def->prompt.empty() ? def->attribTag : def->prompt);
        edited.push_back(def->text);
    }
    if (!AttributeDialogHook(text, prompts, edited)) {
        cancelled = true;
        return true;
    }
    for (size_t i = 0; i < defs.size(); ++i)
        values[i] = i < edited.size() ? edited[i] : defs[i]->text;
    return true;
}

int32_t TCADInsert::GetAttMode() const
{
    const TDrawingHost* host = GetHost();
    const TCADDrawingVars* vars = host != nullptr ? host->EffectiveDrawingVars() : nullptr;
    return vars != nullptr ? vars->AttMode : 1;
}

bool TCADInsert::HasAttributeTagged(const std::string& tag) const
{
    for (int32_t i = 0; i < Attributes.Count(); ++i) {
        const auto* attribute = dynamic_cast<const TCADText*>(Attributes.Get(i));
        if (attribute != nullptr && SameTextAscii(attribute->attribTag, tag))
            return true;
    }
    return false;
}

bool TCADInsert::SkipCachedEntity(const TDrawObject& entity, int32_t attMode) const
{
    const auto* definition = dynamic_cast<const TCADText*>(&entity);
    if (definition == nullptr || !definition->isAttribDef)
        return false;
    if (attMode == 0)
        return true;
    if (attMode == 1 && (definition->attribDefFlags & AttribInvisible) != 0)
        return true;
    if ((definition->attribDefFlags & AttribConstant) == 0)
        return true;
    return HasAttributeTagged(definition->attribTag);
}

void TCADInsert::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (PointCount() == 0)
        return;
    if (GetBlock() == nullptr) {
        const TPoint p = WorldToScreen(Points[0], vp);
        rc.Pen().Color = TColor(color);
        rc.Pen().Width = 1;
        rc.MoveTo(p.X - MissingBlockCrossHalf, p.Y);
        rc.LineTo(p.X + MissingBlockCrossHalf, p.Y);
        rc.MoveTo(p.X, p.Y - MissingBlockCrossHalf);
        rc.LineTo(p.X, p.Y + MissingBlockCrossHalf);
        return;
    }
    if (!CacheValid)
        BuildCache();
    const TColor penColor = rc.Pen().Color;
    const int32_t penWidth = rc.Pen().Width;
    const int32_t attMode = GetAttMode();
    for (const auto& entity : CachedEntities)
        if (!SkipCachedEntity(*entity, attMode))
            entity->DrawAnnotative(rc, vp);
    if (attMode != 0)
        for (int32_t i = 0; i < Attributes.Count(); ++i) {
            TDrawObject* attribute = Attributes.Get(i);
            const auto* text = dynamic_cast<const TCADText*>(attribute);
            if (attMode != 2 && text != nullptr && !text->visible)
                continue;
            if (WorldClipPolygon.empty() || ClassifyBoxInside(attribute->Bounds, WorldClipPolygon, xclipInvert))
                attribute->DrawAnnotative(rc, vp);
        }
    DrawClipFrame(rc, vp, penColor, penWidth);
}

double TCADInsert::GetAnnoTextHeight() const { return scaleX; }

void TCADInsert::SetAnnoTextHeight(double value)
{
    if (scaleX == 0.0 || value <= 0.0)
        return;
    const double f = value / std::abs(scaleX);
    scaleX *= f;
    scaleY *= f;
    scaleZ *= f;
    CacheValid = false;
}

void TCADInsert::SaveAnnoRep(TAnnoRep& rep) const
{
    TDrawObject::SaveAnnoRep(rep);
    rep.Rotation = rotation;
}

void TCADInsert::ApplyAnnoRep(const TAnnoRep& rep)
{
    TDrawObject::ApplyAnnoRep(rep);
    rotation = rep.Rotation;
    CacheValid = false;
}

bool TCADInsert::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADInsert::Clone() const
{
    auto copy = std::make_unique<TCADInsert>(GetCanvas(), GetPoint(0), blockName);
    if (PointCount() == 0)
        copy->ClearPoints();
    CopyTo(*copy);
    return copy;
}

void TCADInsert::CopyTo(TCADInsert& target) const
{
    CopyPropertiesTo(target);
    target.scaleX = scaleX;
    target.scaleY = scaleY;
    target.scaleZ = scaleZ;
    target.rotation = rotation;
    target.columnCount = columnCount;
    target.rowCount = rowCount;
    target.columnSpacing = columnSpacing;
    target.rowSpacing = rowSpacing;
    target.HasBlockMatrix = HasBlockMatrix;
    target.BlockMatrix = BlockMatrix;
    target.xclip = xclip;
    target.xclipOn = xclipOn;
    target.xclipInvert = xclipInvert;
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        target.Attributes.Add(Attributes.Get(i)->Clone());
    target.CacheValid = false;
    target.RecalcBounds();
}

void TCADInsert::Move(const TPoint3D& delta)
{
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        Attributes.Get(i)->Move(delta);
    ClearCache();
    TDrawObject::Move(delta);
}

void TCADInsert::Rotate(const TPoint3D& centre, double angle)
{
    rotation += angle * RadiansToDegrees;
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        Attributes.Get(i)->Rotate(centre, angle);
    ClearCache();
    TDrawObject::Rotate(centre, angle);
}

void TCADInsert::Scale(const TPoint3D& centre, double factor)
{
    const double size = std::abs(factor);
    scaleX *= size;
    scaleY *= size;
    scaleZ *= size;
    columnSpacing *= size;
    rowSpacing *= size;
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        Attributes.Get(i)->Scale(centre, factor);
    ClearCache();
    TDrawObject::Scale(centre, factor);
}

std::string TCADInsert::GetTypeName() const { return "Insert"; }

void TCADInsert::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (index == 0)
        TDrawObject::MoveGripPoint(index, point);
    CacheValid = false;
    RecalcBounds();
}

void TCADInsert::RecalcBounds()
{
    ++ChangeCount;
    ResetBox(Bounds);
    const TCADBlock* block = GetBlock();
    const TInsertArrayCounts counts = GetArrayCounts();
    if (block != nullptr && PointCount() > 0 && counts.Columns > 0 && counts.Rows > 0) {
        // Each cell is the first one moved by its offset, and the offset is
        // linear in column and row: together the cells reach as far as the
        // first cell moved by the extreme offsets of the lattice's corners.
        const TBoundingBox cell = FirstCellBounds(*block);
        if (!IsBoxEmpty(cell)) {
            TBoundingBox lattice;
            ResetBox(lattice);
            const int32_t lastColumn = counts.Columns - 1;
            const int32_t lastRow = counts.Rows - 1;
            for (const auto& [column, row] :
                 {std::pair{0, 0}, std::pair{lastColumn, 0}, std::pair{0, lastRow}, std::pair{lastColumn, lastRow}})
                ExpandBox(lattice, CellOffset(column, row));
            ExpandBox(Bounds, AddPoints(cell.Min, lattice.Min));
            ExpandBox(Bounds, AddPoints(cell.Max, lattice.Max));
        }
    }
    for (int32_t i = 0; i < Attributes.Count(); ++i) {
        TDrawObject* attribute = Attributes.Get(i);
        attribute->RecalcBounds();
        if (IsBoxEmpty(attribute->Bounds))
            continue;
        ExpandBox(Bounds, attribute->Bounds.Min);
        ExpandBox(Bounds, attribute->Bounds.Max);
    }
    LimitBoundsToClip();
}

TBoundingBox TCADInsert::FirstCellBounds(const TCADBlock& block) const
{
    TBoundingBox cell;
    ResetBox(cell);
    for (int32_t i = 0; i < block.Entities.Count(); ++i) {
        const TBoundingBox& box = block.Entities.Get(i)->Bounds;
        if (IsBoxEmpty(box))
            continue;
        for (const auto& [x, y] : {std::pair{box.Min.x, box.Min.y}, std::pair{box.Max.x, box.Min.y},
                                   std::pair{box.Max.x, box.Max.y}, std::pair{box.Min.x, box.Max.y}})
            ExpandBox(cell, BlockToWorld(Point3D(x, y, box.Min.z), block.origin));
    }
    return cell;
}

void TCADInsert::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    for (double value : {scaleX, scaleY, columnSpacing, rowSpacing, rotation})
        WriteStreamDouble(stream, value);
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        Attributes.Get(i)->SaveState(stream);
    WriteStreamPoints(stream, xclip);
    WriteStreamBool(stream, xclipOn);
    WriteStreamBool(stream, xclipInvert);
}

void TCADInsert::LoadState(std::istream& stream)
{
    // The attributes read their parts straight into themselves, so a snapshot
    // that ends early is undone from a copy of the state as it was.
    std::stringstream before;
    SaveState(before);
    try {
        ReadState(stream);
    } catch (const Exception&) {
        ReadState(before);
        throw;
    }
}

void TCADInsert::ReadState(std::istream& stream)
{
    TDrawObject::LoadState(stream);
    double* fields[] = {&scaleX, &scaleY, &columnSpacing, &rowSpacing, &rotation};
    for (double* field : fields)
        *field = ReadStreamDouble(stream);
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        Attributes.Get(i)->LoadState(stream);
    xclip = ReadStreamPoints(stream);
    xclipOn = ReadStreamBool(stream);
    xclipInvert = ReadStreamBool(stream);
    Changed();
    ClearCache();
    RecalcBounds();
}

void TCADInsert::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    scaleX *= scaleFactor;
    scaleY *= scaleFactor;
    columnSpacing *= scaleFactor;
    rowSpacing *= scaleFactor;
    rotation += angle * RadiansToDegrees;
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        Attributes.Get(i)->TransformPoints(mapping, scaleFactor, angle);
    ClearCache();
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

bool TCADInsert::IsPickableInside() const { return true; }

} // namespace ordax
