#include "entities/basic/UCADText.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UPlotRendering.h"
#include "core/text/UGLGlyphAtlas.h"
#include "core/text/USHXFont.h"
#include "core/text/USHXText.h"
#include "core/text/UTextFonts.h"
#include "entities/basic/UEntitySnapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180.0;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t ThicknessGroup = 39;
constexpr int32_t InsertGroup = 10;
constexpr int32_t AlignGroup = 11;
constexpr int32_t HeightGroup = 40;
constexpr int32_t TextGroup = 1;
constexpr int32_t RotationGroup = 50;
constexpr int32_t WidthFactorGroup = 41;
constexpr int32_t ObliqueGroup = 51;
constexpr int32_t StyleGroup = 7;
constexpr int32_t GenerationGroup = 71;
constexpr int32_t HAlignGroup = 72;
constexpr int32_t TextVAlignGroup = 73;
constexpr int32_t PromptGroup = 3;
constexpr int32_t TagGroup = 2;
constexpr int32_t AttribFlagsGroup = 70;
constexpr int32_t AttDefVAlignGroup = 74;

// Quiet differences of width factor and oblique angle are not written.
constexpr double DxfDefaultTolerance = 1e-6;
// Room below the base line for descenders, in text heights.
constexpr double DescenderRoom = 0.25;
// Width of one character of a text that was never measured, in heights.
constexpr double EstimatedCharWidth = 0.9;
// A TrueType ascent the context cannot tell, in font heights.
constexpr double FallbackAscent = 0.8;
// Smallest text drawn into an OpenGL view, in pixels.
constexpr int32_t MinGLPixelHeight = 8;
constexpr double MinGLHeight = 0.01;
// A TrueType text height is 0.72 of the font's em height.
constexpr double TextHeightPerEm = 0.72;
constexpr int32_t FieldBackgroundMinPoints = 3;

const TEntityClassRegistration TextClass("Text", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADText>(canvas);
});

int32_t Utf8CharCount(std::string_view s)
{
    int32_t count = 0;
    for (const char c : s)
        count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The effective font of one draw: the entity's, replaced by its style's.
struct TTextFont {
    std::string Name;
    bool Bold = false;
    bool Italic = false;
    double Height = 0.0;
    const TCADTextStyle* Style = nullptr;
    bool MirrorX = false;
    bool MirrorY = false;
};

std::vector<TPoint> ProjectedOutline(const TDrawObject& entity, const TViewportParams& vp)
{
    TPoint3DArray outline;
    entity.GetOutlinePoints(outline);
    std::vector<TPoint> screen;
    screen.reserve(outline.size());
    for (const TPoint3D& p : outline)
        screen.push_back(WorldToScreen(p, vp));
    return screen;
}

// The angle in degrees of a world direction as it appears on the screen.
double ScreenAngle(const TPoint3D& from, double rotationDegrees, const TViewportParams& vp)
{
    const double r = rotationDegrees * RadPerDeg;
    const TPoint2D d =
        ScreenDirection(from, TPoint3D{from.x + std::cos(r), from.y + std::sin(r), from.z}, vp);
    return std::atan2(-d.y, d.x) * DegreesPerRadian;
}

} // namespace

void DrawTextOutlineBox(TCADRenderContext& rc, const TDrawObject& entity, const TViewportParams& vp,
                        int32_t color)
{
    const std::vector<TPoint> screen = ProjectedOutline(entity, vp);
    if (screen.size() <= 1)
        return;
    rc.Pen().Style = TPenStyle::psSolid;
    rc.Pen().Width = 1;
    rc.Pen().Color = color;
    rc.Polyline(screen);
}

void DrawTextFieldBackground(TCADRenderContext& rc, const TDrawObject& entity, const TViewportParams& vp)
{
    if (!FieldDisplayEnabled || PlotRenderingFlag)
        return;
    const std::vector<TPoint> screen = ProjectedOutline(entity, vp);
    if (static_cast<int32_t>(screen.size()) >= FieldBackgroundMinPoints)
        DrawFieldBackground(rc, screen);
}

double MirroredTextRotation(double oldRotation, double mirrored, bool& opposite)
{
    const auto normalised = [](double a) {
        const double r = std::remainder(a, 360.0);
        return r <= -180.0 ? r + 360.0 : r;
    };
    const double turned = normalised(mirrored + 180.0);
    const double straight = normalised(mirrored);
    opposite = std::abs(normalised(turned - oldRotation)) <= std::abs(normalised(straight - oldRotation));
    return opposite ? turned : straight;
}

// ---- Control codes ----------------------------------------------------------------

std::string DecodeControlCodes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%' || i + 2 >= text.size() || text[i + 1] != '%') {
            out += text[i++];
            continue;
        }
        const char code = text[i + 2];
        switch (code) {
        case 'd':
        case 'D':
            out += "\xC2\xB0";
            i += 3;
            continue;
        case 'p':
        case 'P':
            out += "\xC2\xB1";
            i += 3;
            continue;
        case 'c':
        case 'C':
            out += "\xC3\x98";
            i += 3;
            continue;
        case '%':
            out += '%';
            i += 3;
            continue;
        case 'o':
        case 'O':
        case 'u':
        case 'U':
            i += 3;
            continue;
        default:
            break;
        }
        if (IsDigit(code)) {
            size_t end = i + 2;
            int32_t value = 0;
            while (end < text.size() && end < i + 5 && IsDigit(text[end]))
                value = value * 10 + (text[end++] - '0');
            if (value >= 1 && value <= 255) {
                out += static_cast<char>(value);
                i = end;
                continue;
            }
            // No code: the first percent sign is text, decoding goes on.
            out += text[i++];
            continue;
        }
        out += "%%";
        i += 2;
    }
    return out;
}

// ---- Construction and own operations -------------------------------------------------

TCADText::TCADText(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADText::TCADText(TCADCanvas* canvas, const TPoint3D& insertPoint, const std::string& value)
    : TDrawObject(canvas), text(value)
{
    AddPoint(insertPoint);
}

void TCADText::SetText(const std::string& value)
{
    if (value != text)
        fieldCode.clear();
    text = value;
}

void TCADText::SetFieldAndText(const std::string& code, const std::string& value)
{
    fieldCode = code;
    text = value;
}

std::string TCADText::GetDisplayText() const { return DecodeControlCodes(text); }

std::string TCADText::GetWidthKey() const
{
    return text + "|" + FormatFixed6(height) + "|" + FormatFixed6(widthFactor) + "|" + styleName;
}

void TCADText::SetMeasuredWidth(double value)
{
    measuredWidth = value;
    measuredWidthKey = GetWidthKey();
}

bool TCADText::IsMultilineAttribute() const
{
    return attribMultiline && text.find("\\P") != std::string::npos;
}

std::vector<std::string> TCADText::SplitLines() const
{
    if (!attribMultiline)
        return {text};
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find("\\P", start);
        if (at == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    return lines;
}

double TCADText::LineShiftFactor(int32_t n) const
{
    if (vAlign == tvaMiddle || hAlign == thaMiddle)
        return (n - 1) / 2.0;
    if (vAlign == tvaBottom)
        return n - 1;
    return 0.0;
}

void TCADText::FitToAlignPt(const TViewportParams& vp, double widthPx, TTextFit& fit) const
{
    if (Points.empty())
        return;
    const TPoint a = WorldToScreen(Points[0], vp);
    const TPoint b = WorldToScreen(AlignPt, vp);
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double d = std::hypot(dx, dy);
    if (d < 1.0 || widthPx < 1.0)
        return;
    fit.Angle = std::atan2(-dy, dx) * DegreesPerRadian;
    const double s = d / widthPx;
    if (hAlign == thaAligned)
        fit.AlignedScale = s;
    else
        fit.FitScale = s;
}

void TCADText::DrawLines(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (Points.empty())
        return;
    const std::vector<std::string> lines = SplitLines();
    const int32_t n = static_cast<int32_t>(lines.size());
    const double step = height * TextLineStep;
    const double e = LineShiftFactor(n);
    const double r = rotation * RadPerDeg;
    const std::string savedText = text;
    const TPoint3D savedInsert = Points[0];
    const TPoint3D savedAlign = AlignPt;
    struct TRestore {
        TCADText& Self;
        const std::string& Text;
        const TPoint3D& Insert;
        const TPoint3D& Align;
        ~TRestore()
        {
            Self.text = Text;
            Self.Points[0] = Insert;
            Self.AlignPt = Align;
            Self.drawingLines = false;
        }
    } restore{*this, savedText, savedInsert, savedAlign};
    drawingLines = true;
    for (int32_t i = 0; i < n; ++i) {
        const double o = (i - e) * step;
        const TPoint3D shift{o * std::sin(r), -o * std::cos(r), 0.0};
        text = lines[static_cast<size_t>(i)];
        Points[0] = AddPoints(savedInsert, shift);
        AlignPt = AddPoints(savedAlign, shift);
        Draw(rc, vp);
    }
}

// ---- Drawing -----------------------------------------------------------------------

void TCADText::Draw(TCADRenderContext& rc, const TViewportParams& vp)
{
    if (!drawingLines && IsMultilineAttribute()) {
        DrawLines(rc, vp);
        return;
    }
    DrawSingleLine(rc, vp);
}

void TCADText::DrawSingleLine(TCADRenderContext& rc, const TViewportParams& vp)
{
    const bool openGL = rc.IsOpenGL();
    if ((openGL && rc.IsSuspended()) || Points.empty())
        return;
    const TScreenPointDepth at = WorldToScreenDepth(Points[0], vp);
    const TRenderDepthScope depth(rc, at.Depth);
    const TColor color = GetEffectiveColor();

    if (vp.QTextMode) {
        DrawTextOutlineBox(rc, *this, vp, color);
        return;
    }
    if (!fieldCode.empty())
        DrawTextFieldBackground(rc, *this, vp);

    TTextFont font{fontName, bold, italic, height};
    if (vp.TextStyleLibrary != nullptr)
        font.Style = vp.TextStyleLibrary->FindByName(styleName);
    if (font.Style != nullptr) {
        font.Name = font.Style->fontName;
        font.Bold = font.Style->bold;
        font.Italic = font.Style->italic;
        if (font.Style->height > 0.0)
            font.Height = font.Style->height;
    }
    const double factor = widthFactor <= 0.0 ? 1.0 : widthFactor;
    font.MirrorX = (textGenFlags & TextGenBackwards) != 0 || (font.Style && font.Style->backwards);
    font.MirrorY = (textGenFlags & TextGenUpsideDown) != 0 || (font.Style && font.Style->upsideDown);

    double h = font.Height * (vp.ScaleX + vp.ScaleY) / 2.0;
    int32_t pixelHeight = std::max(1, RoundToPixel(h));
    if (openGL)
        pixelHeight = std::max(pixelHeight, MinGLPixelHeight);
    if (!openGL && h < 1.0)
        h = 1.0;
    if (openGL && h <= MinGLHeight)
        h = MinGLHeight;

    const bool fitted = hAlign == thaAligned || hAlign == thaFit;
    const bool onInsert = (hAlign == thaLeft && vAlign == tvaBaseline) || fitted;
    const TPoint anchor = WorldToScreen(onInsert ? Points[0] : AlignPt, vp);
    TTextFit fit;
    fit.Angle = vp.Use3DCamera ? rotation : ScreenAngle(Points[0], rotation, vp);
    const std::string display = GetDisplayText();

    const TSHXFont* shx = nullptr;
    if (font.Style != nullptr && font.Style->isSHX && ShxFontCache() != nullptr)
        shx = ShxFontCache()->GetFont(font.Name);
    if (shx != nullptr) {
        const double w = ShxTextWidth(shx, display, h, factor);
        if (h > 0.0 && !drawingLines)
            SetMeasuredWidth(w * height / h);
        const double descent = shx->Ascent() > 0.0 ? -shx->Descent() * h / shx->Ascent() : 0.0;
        TPoint2D offset{};
        if (fitted)
            FitToAlignPt(vp, w, fit);
        else
            offset = TextAlignOffset(hAlign, vAlign, w, h, descent, 1.0, font.MirrorX, font.MirrorY);
        const TAffineMatrix2D place = MakeTextMatrix2D(anchor.X, anchor.Y, fit.Angle, 1.0, 0.0, false,
                                                       false, 0.0, offset.x, offset.y);
        const TPoint2D origin = TransformPoint2D(place, 0.0, 0.0);
        DrawShxText(rc, origin.x, origin.y, display, shx, h * fit.AlignedScale, fit.Angle, color,
                    factor * fit.FitScale, obliqueAngle, font.MirrorX, font.MirrorY);
        return;
    }

    TFont& rcFont = rc.Font();
    rcFont.Name = ResolveFontName(font.Name);
    rcFont.Style = (font.Bold ? FontStyleBit(TFontStyle::fsBold) : 0) |
                   (font.Italic ? FontStyleBit(TFontStyle::fsItalic) : 0);
    rcFont.Color = color;
    rcFont.Height = FontHeightForSize(pixelHeight);
    rcFont.Orientation = 0;
    const double w = rc.TextWidth(display);
    const int32_t th = rc.TextHeight(display);
    int32_t ascent = rc.GetTextAscent();
    if (ascent < 1 || ascent > th)
        ascent = RoundToPixel(FallbackAscent * std::abs(rcFont.Height));
    const double descent = std::max(0, th - ascent);
    if (!drawingLines)
        SetMeasuredWidth(w * factor * height / pixelHeight);
    TPoint2D offset{};
    if (fitted)
        FitToAlignPt(vp, w * factor, fit);
    else
        offset = TextAlignOffset(hAlign, vAlign, w, pixelHeight, descent, factor, font.MirrorX,
                                 font.MirrorY);
    TAffineMatrix2D m = MakeTextMatrix2D(anchor.X, anchor.Y, fit.Angle, factor * fit.FitScale,
                                         obliqueAngle, font.MirrorX, font.MirrorY,
                                         ascent * fit.AlignedScale, offset.x, offset.y);
    const auto scaleLinear = [&m](double s) {
        m.M11 *= s;
        m.M12 *= s;
        m.M21 *= s;
        m.M22 *= s;
    };
    if (fit.AlignedScale != 1.0)
        scaleLinear(fit.AlignedScale);
    if (openGL) {
        // The GL font is made at a whole pixel height; the matrix makes up
        // the rest.
        const double k = h / (std::abs(FontHeightForSize(pixelHeight)) * TextHeightPerEm);
        scaleLinear(k);
        m.TX = anchor.X + (m.TX - anchor.X) * k;
        m.TY = anchor.Y + (m.TY - anchor.Y) * k;
    }
    rc.Brush().Style = TBrushStyle::bsClear;
    rc.DrawScaledText(display, m);
}

// ---- Overrides --------------------------------------------------------------------------

bool TCADText::GetExtrusionProfile(TPoint3D& normal, TPoint3DArray& profile) const
{
    normal = Point3D(0, 0, 1);
    profile.clear();
    return true;
}

double TCADText::GetAnnoTextHeight() const { return height; }
void TCADText::SetAnnoTextHeight(double value) { height = value; }

void TCADText::SaveAnnoRep(TAnnoRep& rep) const
{
    TDrawObject::SaveAnnoRep(rep);
    rep.Position2 = AlignPt;
    rep.Rotation = rotation;
}

void TCADText::ApplyAnnoRep(const TAnnoRep& rep)
{
    TDrawObject::ApplyAnnoRep(rep);
    AlignPt = rep.Position2;
    rotation = rep.Rotation;
}

bool TCADText::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADText::Clone() const
{
    auto copy = Points.empty() ? std::make_unique<TCADText>(GetCanvas())
                               : std::make_unique<TCADText>(GetCanvas(), Points[0], text);
    copy->text = text;
    CopyPropertiesTo(*copy);
    copy->fontName = fontName;
    copy->fontSize = fontSize;
    copy->height = height;
    copy->rotation = rotation;
    copy->bold = bold;
    copy->italic = italic;
    copy->styleName = styleName;
    copy->hAlign = hAlign;
    copy->vAlign = vAlign;
    copy->AlignPt = AlignPt;
    copy->widthFactor = widthFactor;
    copy->obliqueAngle = obliqueAngle;
    copy->visible = visible;
    copy->attribTag = attribTag;
    copy->prompt = prompt;
    copy->textGenFlags = textGenFlags;
    copy->attribDefFlags = attribDefFlags;
    copy->isAttribDef = isAttribDef;
    copy->fieldCode = fieldCode;
    copy->attribMultiline = attribMultiline;
    copy->RecalcBounds();
    return copy;
}

void TCADText::Move(const TPoint3D& delta)
{
    AlignPt = AddPoints(AlignPt, delta);
    TDrawObject::Move(delta);
}

void TCADText::Rotate(const TPoint3D& centre, double angle)
{
    rotation += angle * DegreesPerRadian;
    AlignPt = AddPoints(centre, TransformPoint(RotationZMatrix(angle), SubPoints(AlignPt, centre)));
    TDrawObject::Rotate(centre, angle);
}

void TCADText::Scale(const TPoint3D& centre, double factor)
{
    height *= std::abs(factor);
    AlignPt = AddPoints(centre, ScaleVector(SubPoints(AlignPt, centre), factor));
    TDrawObject::Scale(centre, factor);
}

void TCADText::TransformBy(const TMatrix& matrix)
{
    const double r = rotation * RadPerDeg;
    const TPoint2D u{matrix.m[0][0] * std::cos(r) + matrix.m[0][1] * std::sin(r),
                     matrix.m[1][0] * std::cos(r) + matrix.m[1][1] * std::sin(r)};
    const double det = matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0];
    const double uLength = std::hypot(u.x, u.y);
    if (uLength > GeomEpsilon && std::abs(det) > GeomEpsilon) {
        // Height across the new direction, width along it.
        const double across = std::abs(det) / uLength;
        const double direction = std::atan2(u.y, u.x) * DegreesPerRadian;
        if (det < 0.0) {
            bool opposite = false;
            rotation = MirroredTextRotation(rotation, direction, opposite);
            textGenFlags ^= opposite ? TextGenBackwards : TextGenUpsideDown;
        } else {
            rotation = direction;
        }
        height *= across;
        if (widthFactor > 0.0)
            widthFactor *= uLength / across;
    }
    AlignPt = TransformPoint(matrix, AlignPt);
    TDrawObject::TransformBy(matrix);
}

std::string TCADText::GetTypeName() const { return "Text"; }

void TCADText::WriteDXF(TDXFWriter& writer)
{
    WriteDxfEntityStart(writer, *this, isAttribDef ? "ATTDEF" : "TEXT");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbText");
    if (thickness != 0.0)
        writer.WriteDouble(ThicknessGroup, thickness);
    WriteDxfPoint(writer, InsertGroup, GetPoint(0));
    writer.WriteDouble(HeightGroup, height);
    writer.WriteString(TextGroup, text);
    writer.WriteDouble(RotationGroup, rotation);
    if (std::abs(widthFactor - 1.0) > DxfDefaultTolerance)
        writer.WriteDouble(WidthFactorGroup, widthFactor);
    if (std::abs(obliqueAngle) > DxfDefaultTolerance)
        writer.WriteDouble(ObliqueGroup, obliqueAngle);
    writer.WriteString(StyleGroup, styleName.empty() ? "Standard" : styleName);
    if (textGenFlags != 0)
        writer.WriteInteger(GenerationGroup, textGenFlags);
    if (hAlign != thaLeft)
        writer.WriteInteger(HAlignGroup, hAlign);
    if (hAlign != thaLeft || vAlign != tvaBaseline)
        WriteDxfPoint(writer, AlignGroup, AlignPt);
    if (!isAttribDef) {
        writer.WriteString(SubclassGroup, "AcDbText");
        if (vAlign != tvaBaseline)
            writer.WriteInteger(TextVAlignGroup, vAlign);
        return;
    }
    writer.WriteString(SubclassGroup, "AcDbAttributeDefinition");
    writer.WriteString(PromptGroup, prompt);
    writer.WriteString(TagGroup, attribTag);
    writer.WriteInteger(AttribFlagsGroup, attribDefFlags);
    if (vAlign != tvaBaseline)
        writer.WriteInteger(AttDefVAlignGroup, vAlign);
}

void TCADText::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    if (Points.empty())
        return;
    const double h = height;
    const bool fitted = hAlign == thaAligned || hAlign == thaFit;
    const TPoint3D anchor =
        (hAlign != thaLeft || vAlign != tvaBaseline) && !fitted ? AlignPt : Points[0];

    int32_t chars = std::max(1, Utf8CharCount(GetDisplayText()));
    double v = 0.0;
    double box = h;
    if (IsMultilineAttribute()) {
        const std::vector<std::string> lines = SplitLines();
        const int32_t n = static_cast<int32_t>(lines.size());
        chars = 1;
        for (const std::string& line : lines)
            chars = std::max(chars, Utf8CharCount(DecodeControlCodes(line)));
        v = LineShiftFactor(n) * h * TextLineStep;
        box = (n - 1) * h * TextLineStep + h;
    }
    double w;
    if (measuredWidth > 0.0 && v == 0.0 && box == h && measuredWidthKey == GetWidthKey()) {
        w = measuredWidth;
    } else {
        w = chars * EstimatedCharWidth * h;
        if (widthFactor > 0.0)
            w *= widthFactor;
    }
    box += DescenderRoom * h;

    double along = 0.0;
    if (hAlign == thaCenter || hAlign == thaMiddle)
        along = -w / 2.0;
    else if (hAlign == thaRight)
        along = -w;
    double top;
    switch (vAlign) {
    case tvaBottom:
        top = (1.0 + DescenderRoom) * h;
        break;
    case tvaMiddle:
        top = h / 2.0;
        break;
    case tvaTop:
        top = 0.0;
        break;
    default:
        top = h;
        break;
    }
    if (hAlign == thaMiddle)
        top = h / 2.0;
    top += v;

    const double r = rotation * RadPerDeg;
    const TPoint3D u{std::cos(r), std::sin(r), 0.0};
    const TPoint3D down{std::sin(r), -std::cos(r), 0.0};
    TPoint3D p0 = AddPoints(anchor, AddPoints(ScaleVector(u, along), ScaleVector(down, -top)));
    p0.z = anchor.z;
    TPoint3D p1 = AddPoints(p0, ScaleVector(u, w));
    TPoint3D p2 = AddPoints(p1, ScaleVector(down, box));
    TPoint3D p3 = AddPoints(p0, ScaleVector(down, box));
    p1.z = p2.z = p3.z = anchor.z;
    points = {p0, p1, p2, p3, p0};
}

void TCADText::RecalcBounds()
{
    ResetBox(Bounds);
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    for (const TPoint3D& p : outline)
        ExpandBox(Bounds, p);
}

void TCADText::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamString(stream, text);
    WriteStreamString(stream, fontName);
    WriteStreamInt32(stream, fontSize);
    WriteStreamDouble(stream, height);
    WriteStreamDouble(stream, rotation);
    WriteStreamBool(stream, bold);
    WriteStreamBool(stream, italic);
    WriteStreamString(stream, styleName);
    WriteStreamInt32(stream, hAlign);
    WriteStreamInt32(stream, vAlign);
    WriteStreamDouble(stream, AlignPt.x);
    WriteStreamDouble(stream, AlignPt.y);
    WriteStreamDouble(stream, AlignPt.z);
    WriteStreamDouble(stream, widthFactor);
    WriteStreamDouble(stream, obliqueAngle);
    WriteStreamString(stream, attribTag);
    WriteStreamString(stream, fieldCode);
    WriteStreamBool(stream, attribMultiline);
}

void TCADText::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    // A negative factor (a mirror) must not give a negative height.
    height *= std::abs(scaleFactor);
    rotation += angle * DegreesPerRadian;
    AlignPt = mapping(AlignPt);
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

bool TCADText::IsPickableInside() const { return true; }

void TCADText::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) {
        std::string newText = ReadStreamString(in);
        std::string newFont = ReadStreamString(in);
        const int32_t newFontSize = ReadStreamInt32(in);
        const double newHeight = ReadStreamDouble(in);
        const double newRotation = ReadStreamDouble(in);
        const bool newBold = ReadStreamBool(in);
        const bool newItalic = ReadStreamBool(in);
        std::string newStyle = ReadStreamString(in);
        const int32_t newH = ReadStreamInt32(in);
        const int32_t newV = ReadStreamInt32(in);
        TPoint3D newAlign;
        newAlign.x = ReadStreamDouble(in);
        newAlign.y = ReadStreamDouble(in);
        newAlign.z = ReadStreamDouble(in);
        const double newWidthFactor = ReadStreamDouble(in);
        const double newOblique = ReadStreamDouble(in);
        std::string newTag = ReadStreamString(in);
        std::string newField = ReadStreamString(in);
        const bool newMultiline = ReadStreamBool(in);
        if (newH < thaLeft || newH > thaFit || newV < tvaBaseline || newV > tvaTop)
            throw EReadError(
                fmt::format("The snapshot holds the unknown text justification {}/{}.", newH, newV));
        text = std::move(newText);
        fontName = std::move(newFont);
        fontSize = newFontSize;
        height = newHeight;
        rotation = newRotation;
        bold = newBold;
        italic = newItalic;
        styleName = std::move(newStyle);
        hAlign = static_cast<TTextHAlign>(newH);
        vAlign = static_cast<TTextVAlign>(newV);
        AlignPt = newAlign;
        widthFactor = newWidthFactor;
        obliqueAngle = newOblique;
        attribTag = std::move(newTag);
        fieldCode = std::move(newField);
        attribMultiline = newMultiline;
    });
    RecalcBounds();
}

} // namespace ordax
