#pragma once

// The COGO point: a civil object with one vertex at (Easting, Northing,
// Elevation), a number, a name and descriptions. Every point placed in a
// drawing is mirrored by the record of the same number in the drawing's
// survey database, which the point keeps in step with its coordinates. It
// draws as a marker with its label lines beside it.

#include "civil/UZNCustomObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TAECC_POINT : public TZNCustomObject {
public:
    // No vertex and the base's defaults: the form the entity-class registry
    // builds.
    explicit TAECC_POINT(TCADCanvas* canvas) : TZNCustomObject(canvas) {}
    // A point at P with the defaults of a new COGO point.
    static std::unique_ptr<TAECC_POINT> CreateAt(TCADCanvas* canvas, const TPoint3D& p);

    int32_t PointNumber = 0;
    std::string PointName;
    double Northing = 0.0;
    double Easting = 0.0;
    double Elevation = 0.0;
    std::string RawDescription;
    std::string FullDescription;
    // Carried with the point; membership itself lives in the database.
    std::string PointGroup;
    // Locked against moves and transforms.
    bool LockPoint = false;
    std::string LabelStyleName = "Point - Standard";
    // The point never reads or writes the survey database.
    bool NoDatabaseSync = false;
    // The point is represented by its database record.
    bool DbLinked = true;
    // The record was taken out when the point left the drawing; its lock
    // comes back with the point.
    bool HasStash = false;
    bool StashLocked = false;

    std::string GetName() const override { return PointName; }
    // The database record takes the name as well while the point is linked.
    void SetName(const std::string& value) override;

    // Vertex 0 := (Easting, Northing, Elevation); bounds; database record.
    void UpdateGeometry();
    // The coordinate fields from vertex 0; bounds; database record.
    void ReadBackPosition();
    // The record of PointNumber takes the coordinates, while linked.
    void SyncToDatabase();
    // The point enters the drawing: an unlinked point gets a record, under
    // its stashed number when that is still free, else the next number.
    void LinkToDatabase();
    // The point leaves the drawing: its record is taken out and stashed,
    // unless another linked point of the drawing shares the number.
    void UnlinkFromDatabase();
    // Another linked point of the drawing carries number N.
    bool IsNumberUsedByOtherPoint(int32_t number) const;
    // The standard label: the name, then "El: " and the elevation, each
    // only when it has something to show.
    std::vector<std::string> GetLabelLines() const;

    // The marker (a cross in a circle), then the label lines to its upper
    // right while LabelVisible.
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // Starts unlinked: the drawing gives it a number of its own.
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override { return "AECC_POINT"; }
    std::string GetDisplayTypeName() const override { return "Point"; }
    bool IsLocked() const override { return LockPoint; }
    // Locked: nothing moves and the drawing says why.
    void Move(const TPoint3D& delta) override;
    // Locked: nothing happens, silently.
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    void TransformBy(const TMatrix& matrix) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    // A grip drag moves the point in plan only: its elevation stays.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    void AfterPointsEdited() override;
    // POINT with the survey extended data, then one TEXT per label line.
    void WriteDXF(TDXFWriter& writer) override;

private:
    // False (after telling the user when asked) for a locked point.
    bool CanMove(bool tell) const;
};

} // namespace ordax
