#pragma once

// The multi-line formatted text entity: an MText string (UTF-8 with inline
// codes, paragraphs split by "\P", columns by "\N") laid out in a box that
// hangs from the insertion point by one of nine attachment points, wrapped at
// a reference width, optionally in static or dynamic columns and over a
// background mask. One vertex, the insertion point.
//
// Every draw (UCADMTextLayout) leaves the laid-out size on the entity, and,
// while the in-place editor asks for it, the line boxes and character
// positions; until the first draw the box is estimated from the contents.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// Row-major: column = attachment mod 3, row = attachment div 3.
enum TMTextAttachment : int32_t {
    maTopLeft, maTopCenter, maTopRight,
    maMiddleLeft, maMiddleCenter, maMiddleRight,
    maBottomLeft, maBottomCenter, maBottomRight
};

enum TMTextPropColumns : int32_t { mpcNone, mpcStatic, mpcDynamic };

// "TopLeft" .. "BottomRight", letter case ignored; any other name is
// maTopLeft.
TMTextAttachment AttachmentFromName(std::string_view name);
// The name AttachmentFromName reads back.
std::string AttachmentName(TMTextAttachment attachment);

// Where the last draw put a character: drawing units along the text from the
// box's left edge.
struct TMTextCharPos {
    int32_t CharIndex = 0;
    int32_t LineIndex = 0;
    double Left = 0.0;
    double Right = 0.0;
};

// A laid-out line: drawing units, y downwards from the box top, x from the
// box left.
struct TMTextLineBox {
    double Top = 0.0;
    double Baseline = 0.0;
    double Bottom = 0.0;
    double Left = 0.0;
    double Right = 0.0;
    int32_t FirstChar = 0;
    int32_t CharCount = 0;
};

// The font a draw uses, after the text style.
struct TMTextEffectiveFont {
    std::string FontName;
    bool Bold = false;
    bool Italic = false;
    double Height = 0.0;
    double WidthFactor = 1.0;
};

// Line spacing "at least" and "exactly" step by this many text heights.
inline constexpr double MTextLineStep = 1.6667;

class TCADMText : public TDrawObject {
public:
    // No vertex yet: the form the entity-class registry builds.
    explicit TCADMText(TCADCanvas* canvas);
    TCADMText(TCADCanvas* canvas, const TPoint3D& insertPoint, const std::string& text);

    std::string content;
    double textHeight = 0.5;  // <= 0 takes the style's height
    double width = 5.0;       // wrapping and box width; <= 0: no wrapping
    double rotation = 0.0;    // degrees
    TMTextAttachment attachment = maTopLeft;
    double lineSpacing = 1.0;
    int32_t lineSpacingStyle = 1; // 1 at least, 2 exactly
    std::string fontName = "Arial";
    bool bold = false;
    bool italic = false;
    std::string styleName = "Standard";
    double definedHeight = 0.0; // column height; the estimated box height before a draw
    // Transient results of the last draw.
    double contentHeight = 0.0;
    bool recordLayout = false;  // set by the in-place editor
    std::vector<TMTextCharPos> charPositions;
    std::vector<TMTextLineBox> lineBoxes;
    double layoutOffsetX = 0.0; // box corner from the insertion point, along the text
    double layoutOffsetY = 0.0; // and downwards, drawing units
    double layoutWidth = 0.0;   // 0 when the last layout had no line
    double layoutHeight = 0.0;
    // Background mask.
    bool bgFill = false;
    int32_t bgColor = 0x20000000; // the drawing's background: white
    double bgOffset = 1.5;        // margin in text heights
    // Columns.
    int32_t columnType = mpcNone;
    int32_t columnCount = 0;
    double columnWidth = 0.0;
    double columnGutter = 0.0;
    bool columnAutoHeight = false;
    bool columnFlowReversed = false;
    std::vector<double> columnHeights;
    std::vector<int32_t> columnCharCounts; // transient: per column of the last draw
    std::vector<std::string> pendingColumnTexts; // transient: WriteDXF to WriteDXFXData
    std::string fieldCode;

    // A different text drops the field code.
    void SetText(const std::string& value);
    void SetFieldAndText(const std::string& code, const std::string& value);
    bool HasColumns() const;
    TMTextEffectiveFont GetEffectiveFont(const TViewportParams& vp) const;
    // From the insertion point to that of column i of n, along the text.
    TPoint3D ColumnOffset(int32_t i, int32_t n) const;
    // Takes the insertion point of the first column, as files store it, to
    // that of the whole text, and the width to that of all columns.
    void ApplyColumnLayout();
    // Adds the text of a further column record.
    void AppendColumnText(const std::string& s);
    // One MText string per laid-out column; nothing without columns.
    std::vector<std::string> SplitIntoColumns();
    // The column data of one MTEXT record read from DXF; `handles` receives
    // the records holding the further columns.
    void ReadDXFColumns(const std::vector<int32_t>& codes, const std::vector<std::string>& values,
                        std::vector<std::string>& handles);
    TPoint3D LocalToWorld(double u, double v) const;
    TPoint2D WorldToLocal(const TPoint3D& point) const;
    // A copy of lineBoxes[index]; an index outside raises Exception.
    TMTextLineBox GetLineBox(int32_t index) const;
    std::string ColumnsToString() const;
    // Fewer than six parts change nothing.
    void ColumnsFromString(const std::string& value);
    // How far grip 1 lies from the insertion point along the text.
    double GripWidth() const;

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    double GetAnnoTextHeight() const override;
    void SetAnnoTextHeight(double value) override;
    void SaveAnnoRep(TAnnoRep& rep) const override;
    void ApplyAnnoRep(const TAnnoRep& rep) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    // The insertion point mapped, the rotation turned with the text, height
    // and width following the matrix's scales. A mirroring matrix keeps the
    // text readable: it runs along the mirrored direction or against it,
    // whichever is closer to how it ran (MirroredTextRotation).
    void TransformBy(const TMatrix& matrix) override;
    std::string GetTypeName() const override;
    void WriteDXF(TDXFWriter& writer) override;
    // The insertion point and the width grip.
    void GetGripPoints(TPoint3DArray& grips) const override;
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    void GetOutlinePoints(TPoint3DArray& points) const override;
    void WriteDXFXData(TDXFWriter& writer) override;
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    // A snapshot that ends early raises EReadError and leaves the text as it
    // was.
    void LoadState(std::istream& stream) override;

private:
    void WriteMTextRecord(TDXFWriter& writer, const std::string& recordHandle, const TPoint3D& position,
                          double recordWidth, const std::string& recordText);
    void WriteColumnInfoXData(TDXFWriter& writer, int32_t columns);
    void WriteEmbeddedColumns(TDXFWriter& writer);
};

} // namespace ordax
