#pragma once

// The multileader: leader lines with arrowheads run to a shared landing
// point, from which a dogleg leads to text or block content. The entity
// keeps a private copy of its multileader style plus a mask of the style
// properties it overrides; the named style is re-applied to the rest.

#include "core/model/UDrawObject.h"
#include "entities/basic/UMLLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADMText;
class TMLeaderStyle;
class TMLeaderStyleLibrary;

struct TMLLineInfo {
    int32_t Count = 0;     // the line's own vertices, without the landing point
    bool Floating = false; // ends at its own last vertex
};
using TMLLineInfoArray = std::vector<TMLLineInfo>;

// Override bits: a set bit keeps the entity's value when a style is applied.
enum TMLeaderOverride : uint32_t {
    mloLeaderType = 0x1,
    mloLeaderColor = 0x2,
    mloLeaderLinetype = 0x4,
    mloLeaderLineweight = 0x8,
    mloLanding = 0x10,
    mloLandingGap = 0x20,
    mloDogleg = 0x40,
    mloDoglegLength = 0x80,
    mloArrowHead = 0x100,
    mloArrowSize = 0x200,
    mloContentType = 0x400,
    mloTextStyle = 0x800,
    mloLeftAttach = 0x1000,
    mloTextAngle = 0x2000,
    mloTextAlignment = 0x4000,
    mloTextColor = 0x8000,
    mloTextHeight = 0x10000,
    mloFrameText = 0x20000,
    mloDefaultMarker = 0x40000,
    mloBlock = 0x80000,
    mloBlockColor = 0x100000,
    mloBlockScale = 0x200000,
    mloBlockRotation = 0x400000,
    mloBlockConnect = 0x800000,
    mloScale = 0x1000000,
    mloRightAttach = 0x2000000,
    mloVertical = 0x8000000,
    mloTopAttach = 0x10000000,
    mloBottomAttach = 0x20000000,
    mloExtendLeader = 0x40000000,
};
constexpr uint32_t DefaultMLeaderOverrides = 0x40400;

// Text width in drawing units of a text at a height.
using TMLTextMeasurer = std::function<double(const std::string& text, double height)>;

class TCADMultileader : public TDrawObject {
public:
    // Two vertices: the arrow point and the landing point.
    TCADMultileader(TCADCanvas* canvas, const TPoint3D& arrowPoint, const TPoint3D& landingPoint,
                    const std::string& text);
    ~TCADMultileader() override;

    std::string Text; // MText notation
    std::string StyleName = "Standard";
    // The handle of its style in the file it was read from, until the style
    // is found.
    std::string StyleReference;
    std::unique_ptr<TMLeaderStyle> Style; // never null
    uint32_t Overrides = DefaultMLeaderOverrides;
    double TextWidth = 0.0; // 0: no defined column width
    double TextRotation = 0.0; // degrees
    double LineSpaceFactor = 1.0;
    int32_t LineSpaceStyle = 1; // 1 at least, 2 exactly
    bool BgFill = false;
    int32_t BgColor = 0x20000000; // the drawing background
    double BgScale = 1.5;
    std::string LayoutKey; // text properties the measured size was taken for
    double MeasuredWidth = 0.0;
    double MeasuredHeight = 0.0;
    TMLLineInfoArray LeaderLines;
    bool NoLeader = false;
    double LandingAngle = 0.0; // degrees, in (-180, 180]
    std::unique_ptr<TCADMText> TextEntity; // draws the content text; made on first use, never saved or cloned

    // ---- Style ----------------------------------------------------------
    // Properties whose override bit is clear, plus those without a bit.
    void ApplyStyle(const TMLeaderStyle* style);
    void ApplyStyleByName(const TMLeaderStyleLibrary* library);
    // The whole style; the overrides back to the default mask.
    void SetStyle(const TMLeaderStyle* style);

    double GetArrowSize() const;
    void SetArrowSize(double value);
    // 0 closed, 1 open, 2 none.
    int32_t GetArrowStyle() const;
    void SetArrowStyle(int32_t value);
    double GetDoglegLength() const;
    void SetDoglegLength(double value);
    double GetTextHeight() const;
    void SetTextHeight(double value);
    double EffectiveScale() const;
    double BlockScale() const;
    // 0 left, 1 centre, 2 right.
    int32_t Justification() const;
    void SetLandingAngle(double degrees);
    TPoint3D LandingDirection() const;
    void SetLandingAngleAndTextRotation(double degrees);
    // Degrees; turned half a circle when the vector opposes the reference.
    static double AngleFromVector(const TPoint3D& vector, const TPoint3D& reference);

    // ---- Leader lines ---------------------------------------------------
    bool HasLeader() const { return !NoLeader; }
    bool IsLineTableValid() const;
    int32_t LeaderLineCount() const;
    int32_t LineStart(int32_t line) const;
    int32_t LinePointCount(int32_t line) const;
    bool IsLineFloating(int32_t line) const;
    TPoint3DArray GetLeaderLinePoints(int32_t line) const;
    // +1: the content lies where the landing direction points.
    int32_t LeaderSide() const;
    int32_t FindNearestLeaderLine(const TPoint3D& point, double tolerance) const;
    std::string LeaderLinesText() const;
    void SetContentOnly(const TPoint3D& point);
    void AddLeaderLine(const TPoint3DArray& points, bool floating);
    bool RemoveLeaderLine(int32_t line);
    void SetLeaderLines(const std::vector<TPoint3DArray>& lines, const std::vector<bool>& floating,
                        const TPoint3D& landing);
    void SetLeaderLinesText(const std::string& text);
    void PlaceContentAt(const TPoint3D& point);
    void RemoveLastPoint();
    TPoint3D ConstrainLeaderPoint(int32_t index, const TPoint3D& point) const;
    static TPoint3DArray BuildLeaderPath(const TPoint3DArray& points, const TPoint3D& landing,
                                         const TPoint3D& doglegDirection, double doglegLength, bool withConnection);

    // ---- Layout ---------------------------------------------------------
    // Without a measurer text widths are estimated from the byte count.
    TMLLayout ComputeLayout(const TMLTextMeasurer& measurer = {}) const;
    std::string LayoutKeyFor(double textHeight) const;
    bool GetBlockContentPoint(TPoint3D& point) const;

    // ---- Drawing and editing --------------------------------------------
    // Null without content text; otherwise brought up to date first.
    TCADMText* GetTextEntity();
    void UpdateTextEntity(const TMLLayout& layout, int32_t textColor);
    // Inside the text block, bounds included.
    bool TextHitTest(const TPoint3D& point) const;

    // ---- Entity protocol ------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    double GetAnnoTextHeight() const override;
    void SetAnnoTextHeight(double value) override;
    void SaveAnnoRep(TAnnoRep& rep) const override;
    void ApplyAnnoRep(const TAnnoRep& rep) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    std::string GetTypeName() const override;
    void GetGripPoints(TPoint3DArray& grips) const override;
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // Polylines, solids, circles and a text entity drawing the same picture.
    void Explode(TDrawObjectArray& parts) const override;
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    // The MULTILEADER record, or the plain primitives when the writer asks
    // for them.
    void WriteDXF(TDXFWriter& writer) override;
    // LWPOLYLINE, SOLID, CIRCLE and MTEXT records drawing the same picture.
    void WriteDXFPrimitives(TDXFWriter& writer);
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    void LoadState(std::istream& stream) override;

private:
    void ScaleLengths(double factor);
    void ConfigureText(TCADMText& text, const TMLLayout& layout, int32_t textColor) const;
    // The colour of an exploded or plainly written piece: ByLayer stays,
    // ByBlock takes the multileader's own colour.
    int32_t PartColor(int32_t pieceColor) const;
};

} // namespace ordax
