#pragma once

// The single-line text entity, also serving as attribute definition (ATTDEF)
// and as attribute value of a block reference. One vertex, the insertion
// point; the text is placed on it, or on the alignment point, by one of six
// horizontal and four vertical justifications. It draws with a TrueType face
// through the render context or, when its style is an SHX style whose font
// can be loaded, as SHX strokes.
//
// `text` keeps its "%%" control codes; measuring and drawing use the decoded
// display text, DXF output the stored text.

#include "core/model/UDrawObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// Horizontal justification, in the values of DXF group 72.
enum TTextHAlign : int32_t { thaLeft, thaCenter, thaRight, thaAligned, thaMiddle, thaFit };
// Vertical justification, in the values of DXF groups 73 and 74.
enum TTextVAlign : int32_t { tvaBaseline, tvaBottom, tvaMiddle, tvaTop };

// Text generation flags (DXF group 71).
inline constexpr int32_t TextGenBackwards = 2;  // mirrored in X
inline constexpr int32_t TextGenUpsideDown = 4; // mirrored in Y

// Attribute flags (DXF group 70).
inline constexpr int32_t AttribInvisible = 1;
inline constexpr int32_t AttribConstant = 2;
inline constexpr int32_t AttribVerify = 4;
inline constexpr int32_t AttribPreset = 8;

// Lines of a multi-line attribute lie this many text heights apart.
inline constexpr double TextLineStep = 1.6666666666666667;

// The text with its "%%" codes decoded: d, p and c (either case) give the
// degree, plus-minus and diameter signs, a third "%" one percent sign, o and
// u (overline, underline) are dropped, and one to three digits of a value
// 1..255 give that byte. Anything else stays as typed.
std::string DecodeControlCodes(std::string_view text);

// What both text entities draw instead of, or under, their text: the
// outline as a solid 1-pixel polyline in the colour (quick-text mode), and
// the grey field backdrop (nothing while a plot is rendered). Both take the
// entity's outline and skip outlines with too few points.
void DrawTextOutlineBox(TCADRenderContext& rc, const TDrawObject& entity, const TViewportParams& vp,
                        int32_t color);
void DrawTextFieldBackground(TCADRenderContext& rc, const TDrawObject& entity, const TViewportParams& vp);

// The rotation of a mirrored text: of the mirrored direction (degrees) and
// its opposite, the one closer to the old rotation (the opposite on a tie),
// in (-180, 180]. `opposite` tells whether the opposite was taken.
double MirroredTextRotation(double oldRotation, double mirrored, bool& opposite);

// How a text is drawn on the screen after justification and fitting: the
// angle in degrees and the two fitting scales (1 when not fitted).
struct TTextFit {
    double Angle = 0.0;
    double AlignedScale = 1.0; // thaAligned: height and width
    double FitScale = 1.0;     // thaFit: width only
};

class TCADText : public TDrawObject {
public:
    // No vertex yet: the form the entity-class registry builds.
    explicit TCADText(TCADCanvas* canvas);
    TCADText(TCADCanvas* canvas, const TPoint3D& insertPoint, const std::string& text);

    std::string text;
    std::string fontName = "Arial"; // when the style gives none
    int32_t fontSize = 12;          // kept for the files; drawing does not use it
    double height = 20.0;           // cap height in drawing units
    double rotation = 0.0;          // degrees, counter-clockwise
    bool bold = false;
    bool italic = false;
    std::string styleName = "Standard";
    TTextHAlign hAlign = thaLeft;
    TTextVAlign vAlign = tvaBaseline;
    TPoint3D AlignPt{};          // used when hAlign or vAlign is not 0
    double widthFactor = 1.0;    // values <= 0 count as 1
    double obliqueAngle = 0.0;   // degrees
    bool visible = true;         // attribute value shown
    std::string attribTag;
    std::string prompt;
    int32_t textGenFlags = 0;    // TextGenBackwards, TextGenUpsideDown
    int32_t attribDefFlags = 0;  // AttribInvisible ...
    bool isAttribDef = false;
    std::string fieldCode;       // the text holds its last value
    bool attribMultiline = false; // "\P" in the text breaks it into lines
    // Transient drawing state.
    bool drawingLines = false;
    double measuredWidth = 0.0;  // world width of the last draw
    std::string measuredWidthKey;

    // A different text drops the field code.
    void SetText(const std::string& value);
    void SetFieldAndText(const std::string& code, const std::string& value);
    std::string GetDisplayText() const;
    // text|height|widthFactor|styleName, the numbers with six decimals: the
    // measured width belongs to this key.
    std::string GetWidthKey() const;
    void SetMeasuredWidth(double value);
    // The text split at every "\P" (empty pieces kept) when attribMultiline
    // is set; otherwise the whole text.
    std::vector<std::string> SplitLines() const;
    // How many line steps the first of n lines lies above the anchor.
    double LineShiftFactor(int32_t n) const;
    // Fits thaAligned and thaFit text between the screen points of the
    // insertion and the alignment point for a text `widthPx` pixels wide;
    // `fit` keeps its angle and scales of 1 when the points or the text are
    // under a pixel.
    void FitToAlignPt(const TViewportParams& vp, double widthPx, TTextFit& fit) const;
    // Draws a multi-line attribute line by line.
    void DrawLines(TCADRenderContext& rc, const TViewportParams& vp);

    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    // Extruded along world Z, without a profile of its own.
    bool GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const override;
    double GetAnnoTextHeight() const override;
    void SetAnnoTextHeight(double value) override;
    void SaveAnnoRep(TAnnoRep& rep) const override;
    void ApplyAnnoRep(const TAnnoRep& rep) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    void Move(const TPoint3D& delta) override;
    void Rotate(const TPoint3D& centre, double angle) override;
    void Scale(const TPoint3D& centre, double factor) override;
    // The insertion and alignment points mapped, the rotation turned with
    // the text's direction, the height and width factor following the
    // matrix's scales. A mirroring matrix gives the mirror image: the text
    // runs the mirrored way, or the opposite way when that is closer to its
    // old rotation, flagged upside down or backwards to match.
    void TransformBy(const TMatrix& matrix) override;
    std::string GetTypeName() const override;
    // A TEXT record, or ATTDEF for an attribute definition.
    void WriteDXF(TDXFWriter& writer) override;
    // The text box, five points (the first repeated); none without a vertex.
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // The box of the outline; the change counter stays.
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;
    // A snapshot that ends early or holds an unknown justification raises
    // EReadError and leaves the text as it was.
    void LoadState(std::istream& stream) override;

private:
    bool IsMultilineAttribute() const;
    void DrawSingleLine(TCADRenderContext& rc, const TViewportParams& vp);
};

} // namespace ordax
