#pragma once

// The multiline: a band of parallel lines (elements) along one chain of
// vertices, with mitred joints, angled or rounded ends, an optional fill and
// gaps cut into single elements. It names a multiline style and keeps its own
// copy of the style's data for drawings that lack the style.

#include "core/model/UDrawObject.h"
#include "entities/basic/UCADMultilineStyle.h"

#include <memory>
#include <string>
#include <vector>

namespace ordax {

// A gap in one element along one segment, measured from the segment's start
// vertex along its centre line; -1e12 and 1e12 stand for the segment's ends.
struct TMLBreak {
    int32_t Segment = 0;
    int32_t Element = 0;       // sorted position: largest offset first
    double StartDist = 0.0;
    double EndDist = 0.0;
};
using TMLBreakArray = std::vector<TMLBreak>;
using TMLRunArray = std::vector<double>;

inline constexpr int32_t MultilineMaxElements = 64;

class TCADMultiline : public TDrawObject {
public:
    explicit TCADMultiline(TCADCanvas* canvas);

    std::vector<TMultilineElement> Elements;
    std::string styleName = "Standard";
    bool showJoints = false;
    int32_t fillColor = MultilineNoFill;
    TMultilineCap StartCap;
    TMultilineCap EndCap;
    double mlScale = 1.0;
    uint8_t justification = 1; // 0 top, 1 zero, 2 bottom
    bool mlClosed = false;
    bool noStartCaps = false;
    bool noEndCaps = false;
    TMLBreakArray mlBreaks;
    double mlStartMiter = 0.0; // degrees; replaces the cap angle when positive
    double mlEndMiter = 0.0;

    void SetDefaultElements();
    int32_t GetElementCount() const { return static_cast<int32_t>(Elements.size()); }
    void AddElement(const TMultilineElement& element) { Elements.push_back(element); }
    void SetElement(int32_t index, const TMultilineElement& element);
    TMultilineElement GetElement(int32_t index) const;
    void ClearElements() { Elements.clear(); }
    // Nothing for a null style.
    void ApplyStyle(const TMultilineStyle* style);
    std::unique_ptr<TMultilineStyle> MakeStyle() const;
    // The style's elements when the library holds the named style, else the
    // own ones; at most highIndex + 1 of them, in list order.
    int32_t GetEffectiveElements(const TMultilineStyleLibrary* library, TMultilineElement* elements,
                                 int32_t highIndex) const;
    void GetEffectiveCaps(const TMultilineStyleLibrary* library, TMultilineCap& startCap, TMultilineCap& endCap,
                          bool& joints, int32_t& fill) const;
    // The unit direction pointing out of the band at that end.
    bool GetEndDirection(bool atStart, double& dx, double& dy) const;
    int32_t ResolveColor(int32_t value) const;
    double GetLength() const;
    bool GetArea(double& area) const;
    // The world line of own element index (sorted order).
    TPoint3DArray ElementLine(int32_t index) const;

    // ---- Breaks and vertex editing ---------------------------------------------
    int32_t SegmentCount() const;
    double SegmentLength(int32_t segment) const;
    int32_t GetBreakCount() const { return static_cast<int32_t>(mlBreaks.size()); }
    bool HasBreaks(int32_t element) const;
    bool HasBreak(int32_t segment, int32_t element) const;
    void AddBreakRecord(const TMLBreak& record) { mlBreaks.push_back(record); }
    // Merges with the breaks it overlaps or touches; returns the range's
    // length when it is too short to store, else 0.
    double AddBreak(int32_t segment, int32_t element, double startDist, double endDist);
    void RemoveBreakRange(int32_t segment, int32_t element, double startDist, double endDist);
    bool NearestSegment(const TPoint3D& point, int32_t& segment, double& along) const;
    TPoint3D PointAtSegmentDistance(int32_t segment, double distance) const;
    // element -1: all elements.
    void BreakBetween(const TPoint3D& p1, const TPoint3D& p2, int32_t element);
    void HealBetween(const TPoint3D& p1, const TPoint3D& p2);
    std::vector<TPoint3DArray> GetVisiblePieces(int32_t element, const TPoint3DArray& line) const;
    // Distances along the element segment: visible from, to, from, ...; an odd
    // count ends with a run that reaches the segment's end.
    TMLRunArray GetVisibleRuns(int32_t segment, int32_t element) const;
    // The inverse of GetVisibleRuns, for readers: turns the runs of
    // runs[0 .. highIndex] into breaks, the distances moved by shift.
    void SetVisibleRuns(int32_t segment, int32_t element, double shift, const TMLRunArray& runs, int32_t highIndex);
    double DistanceToSegment(int32_t segment, double startValue) const;
    int32_t NearestElement(const TPoint3D& point) const;
    // "segment,element,start,end" per break, joined by ";", locale-free.
    std::string BreaksToText() const;
    // Bad groups are skipped; reading stops at an incomplete group.
    void BreaksFromText(const std::string& text);
    void InsertVertex(int32_t segment, const TPoint3D& point);
    void DeleteVertex(int32_t index);
    void TrimAtDistance(double distance, bool keepStart);

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    void WriteDXF(TDXFWriter& writer) override;
    void GetOutlinePoints(TPoint3DArray& points) const override;
    void Explode(TDrawObjectArray& parts) const override;
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    void LoadState(std::istream& stream) override;

private:
    // Own elements (at most 64) in sorted order.
    std::vector<TMultilineElement> SortedOwnElements() const;
    TPoint3DArray LineOf(const std::vector<TMultilineElement>& sorted, int32_t index, double startAngle,
                         double endAngle) const;
    double OwnStartAngle() const;
    double OwnEndAngle() const;
    bool IsClosedChain() const { return mlClosed && PointCount() >= 3; }
    int32_t NextVertex(int32_t segment) const;
    void ChangeBreaksBetween(const TPoint3D& p1, const TPoint3D& p2, int32_t element, bool add);
    bool ElementSegmentShift(int32_t segment, const TPoint3DArray& line, double& shift, double& length) const;
    std::vector<std::pair<double, double>> CollectGaps(int32_t segment, int32_t element, double shift,
                                                       double length) const;
};

// The sorted position of element index in elements: those with a larger
// offset plus the equal ones earlier in the list.
int32_t MultilineSortedPosition(const std::vector<TMultilineElement>& elements, int32_t index);
// The reference offset for a justification: 0 the largest, 2 the smallest, else 0.
double MultilineReferenceOffset(const std::vector<TMultilineElement>& elements, int32_t justification);

} // namespace ordax
