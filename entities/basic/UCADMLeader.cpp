#include "entities/basic/UCADMLeader.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UEntitySnapshot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double AngleSnap = 1e-9;
constexpr double PlanarZero = 1e-12;

const TEntityClassRegistration MultileaderClass("Multileader", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADMultileader>(canvas, TPoint3D{}, TPoint3D{}, std::string());
});

double NormaliseDegrees(double a)
{
    a -= 360.0 * std::floor(a / 360.0);
    if (a > 180.0)
        a -= 360.0;
    return std::fabs(a) < AngleSnap ? 0.0 : a;
}

// Copies one property unless the entity overrides it.
template <typename T>
void TakeUnlessOverridden(uint32_t overrides, uint32_t bit, T& target, const T& source)
{
    if ((overrides & bit) == 0)
        target = source;
}

// Hands the style properties of the snapshot to the visitor, in snapshot
// order; one list serves both writing and reading.
template <typename Visitor>
void VisitStyleState(TMLeaderStyle& st, Visitor&& visit)
{
    visit(st.leaderType);
    visit(st.leaderColor);
    visit(st.leaderLinetype);
    visit(st.leaderLineweight);
    visit(st.arrowHead);
    visit(st.arrowBlock);
    visit(st.arrowSize);
    visit(st.landing);
    visit(st.dogleg);
    visit(st.doglegLength);
    visit(st.annotative);
    visit(st.scale);
    visit(st.contentType);
    visit(st.textStyle);
    visit(st.textAngle);
    visit(st.textColor);
    visit(st.textHeight);
    visit(st.leftJustify);
    visit(st.frameText);
    visit(st.vertical);
    visit(st.leftAttach);
    visit(st.rightAttach);
    visit(st.topAttach);
    visit(st.bottomAttach);
    visit(st.landingGap);
    visit(st.extendLeader);
    visit(st.block);
    visit(st.blockConnect);
    visit(st.blockColor);
    visit(st.blockScale);
    visit(st.blockScaleOn);
    visit(st.blockRotation);
    visit(st.blockRotationOn);
    visit(st.textAlignment);
}

// Enumerations travel as 32-bit integers, booleans as one byte.
struct TStyleStateWriter {
    std::ostream& Stream;
    void operator()(const std::string& v) const { WriteStreamString(Stream, v); }
    void operator()(double v) const { WriteStreamDouble(Stream, v); }
    void operator()(bool v) const { WriteStreamBool(Stream, v); }
    template <typename T>
    void operator()(T v) const { WriteStreamInt32(Stream, static_cast<int32_t>(v)); }
};

struct TStyleStateReader {
    std::istream& Stream;
    void operator()(std::string& v) const { v = ReadStreamString(Stream); }
    void operator()(double& v) const { v = ReadStreamDouble(Stream); }
    void operator()(bool& v) const { v = ReadStreamBool(Stream); }
    template <typename T>
    void operator()(T& v) const { v = static_cast<T>(ReadStreamInt32(Stream)); }
};

} // namespace

TCADMultileader::TCADMultileader(TCADCanvas* canvas, const TPoint3D& arrowPoint, const TPoint3D& landingPoint,
                                 const std::string& text)
    : TDrawObject(canvas), Text(text), Style(std::make_unique<TMLeaderStyle>("Standard"))
{
    AddPoint(arrowPoint);
    AddPoint(landingPoint);
}

TCADMultileader::~TCADMultileader() = default;

void TCADMultileader::ApplyStyle(const TMLeaderStyle* style)
{
    if (style == nullptr)
        return;
    TMLeaderStyle& st = *Style;
    // An annotative leader's overall scale is that of its current annotation
    // representation: the named style's would undo it before every draw.
    const uint32_t o = IsAnnotative() ? Overrides | mloScale : Overrides;
    TakeUnlessOverridden(o, mloLeaderType, st.leaderType, style->leaderType);
    TakeUnlessOverridden(o, mloLeaderColor, st.leaderColor, style->leaderColor);
    TakeUnlessOverridden(o, mloLeaderLinetype, st.leaderLinetype, style->leaderLinetype);
    TakeUnlessOverridden(o, mloLeaderLineweight, st.leaderLineweight, style->leaderLineweight);
    TakeUnlessOverridden(o, mloLanding, st.landing, style->landing);
    TakeUnlessOverridden(o, mloLandingGap, st.landingGap, style->landingGap);
    TakeUnlessOverridden(o, mloDogleg, st.dogleg, style->dogleg);
    TakeUnlessOverridden(o, mloDoglegLength, st.doglegLength, style->doglegLength);
    TakeUnlessOverridden(o, mloArrowHead, st.arrowHead, style->arrowHead);
    TakeUnlessOverridden(o, mloArrowHead, st.arrowBlock, style->arrowBlock);
    TakeUnlessOverridden(o, mloArrowSize, st.arrowSize, style->arrowSize);
    TakeUnlessOverridden(o, mloContentType, st.contentType, style->contentType);
    TakeUnlessOverridden(o, mloTextStyle, st.textStyle, style->textStyle);
    TakeUnlessOverridden(o, mloLeftAttach, st.leftAttach, style->leftAttach);
    TakeUnlessOverridden(o, mloTextAngle, st.textAngle, style->textAngle);
    TakeUnlessOverridden(o, mloTextAlignment, st.textAlignment, style->textAlignment);
    TakeUnlessOverridden(o, mloTextAlignment, st.leftJustify, style->leftJustify);
    TakeUnlessOverridden(o, mloTextColor, st.textColor, style->textColor);
    TakeUnlessOverridden(o, mloTextHeight, st.textHeight, style->textHeight);
    TakeUnlessOverridden(o, mloFrameText, st.frameText, style->frameText);
    TakeUnlessOverridden(o, mloBlock, st.block, style->block);
    TakeUnlessOverridden(o, mloBlockColor, st.blockColor, style->blockColor);
    TakeUnlessOverridden(o, mloBlockScale, st.blockScale, style->blockScale);
    TakeUnlessOverridden(o, mloBlockScale, st.blockScaleOn, style->blockScaleOn);
    TakeUnlessOverridden(o, mloBlockRotation, st.blockRotation, style->blockRotation);
    TakeUnlessOverridden(o, mloBlockRotation, st.blockRotationOn, style->blockRotationOn);
    TakeUnlessOverridden(o, mloBlockConnect, st.blockConnect, style->blockConnect);
    TakeUnlessOverridden(o, mloScale, st.scale, style->scale);
    TakeUnlessOverridden(o, mloScale, st.annotative, style->annotative);
    TakeUnlessOverridden(o, mloRightAttach, st.rightAttach, style->rightAttach);
    TakeUnlessOverridden(o, mloVertical, st.vertical, style->vertical);
    TakeUnlessOverridden(o, mloTopAttach, st.topAttach, style->topAttach);
    TakeUnlessOverridden(o, mloBottomAttach, st.bottomAttach, style->bottomAttach);
    TakeUnlessOverridden(o, mloExtendLeader, st.extendLeader, style->extendLeader);
    st.breakSize = style->breakSize;
    st.maxPoints = style->maxPoints;
    st.firstAngle = style->firstAngle;
    st.secondAngle = style->secondAngle;
    st.defaultText = style->defaultText;
}

void TCADMultileader::ApplyStyleByName(const TMLeaderStyleLibrary* library)
{
    if (library != nullptr)
        ApplyStyle(library->FindByName(StyleName));
}

void TCADMultileader::SetStyle(const TMLeaderStyle* style)
{
    if (style == nullptr)
        return;
    StyleName = style->name;
    Overrides = DefaultMLeaderOverrides;
    Style->Assign(style);
}

double TCADMultileader::GetArrowSize() const { return Style->arrowSize; }

void TCADMultileader::SetArrowSize(double value)
{
    Style->arrowSize = value;
    Overrides |= mloArrowSize;
}

int32_t TCADMultileader::GetArrowStyle() const
{
    switch (Style->arrowHead) {
    case ahOpen:
    case ahRightAngle:
    case ahOpen30:
        return 1;
    case ahNone:
        return 2;
    default:
        return 0;
    }
}

void TCADMultileader::SetArrowStyle(int32_t value)
{
    Style->arrowHead = value == 1 ? ahOpen : value == 2 ? ahNone : ahClosedFilled;
    Overrides |= mloArrowHead;
}

double TCADMultileader::GetDoglegLength() const { return Style->doglegLength; }

void TCADMultileader::SetDoglegLength(double value)
{
    Style->doglegLength = value;
    Overrides |= mloDoglegLength;
}

double TCADMultileader::GetTextHeight() const { return Style->textHeight; }

void TCADMultileader::SetTextHeight(double value)
{
    Style->textHeight = value;
    Overrides |= mloTextHeight;
}

double TCADMultileader::EffectiveScale() const { return Style->EffectiveScale(); }

double TCADMultileader::BlockScale() const
{
    return Style->blockScaleOn ? EffectiveScale() * Style->blockScale : EffectiveScale();
}

int32_t TCADMultileader::Justification() const
{
    if ((Overrides & mloTextAlignment) != 0 || Style->textAlignment != 0)
        return std::clamp(Style->textAlignment, 0, 2);
    return LeaderSide() == -1 && !Style->leftJustify ? 2 : 0;
}

void TCADMultileader::SetLandingAngle(double degrees) { LandingAngle = NormaliseDegrees(degrees); }

TPoint3D TCADMultileader::LandingDirection() const
{
    if (LandingAngle == 0.0)
        return TPoint3D{1.0, 0.0, 0.0};
    const double a = LandingAngle * std::numbers::pi / 180.0;
    return TPoint3D{std::cos(a), std::sin(a), 0.0};
}

void TCADMultileader::SetLandingAngleAndTextRotation(double degrees)
{
    SetLandingAngle(degrees);
    TextRotation = LandingAngle;
}

double TCADMultileader::AngleFromVector(const TPoint3D& vector, const TPoint3D& reference)
{
    if (std::hypot(vector.x, vector.y) < PlanarZero)
        return 0.0;
    double a = std::atan2(vector.y, vector.x) * 180.0 / std::numbers::pi;
    if (vector.x * reference.x + vector.y * reference.y < 0.0)
        a += 180.0;
    return NormaliseDegrees(a);
}

double TCADMultileader::GetAnnoTextHeight() const { return EffectiveScale(); }

void TCADMultileader::SetAnnoTextHeight(double value)
{
    if (value <= 0.0)
        return;
    Style->scale = value;
    LayoutKey.clear();
}

// The overall scale carries the annotative size; no per-scale value of its own.
void TCADMultileader::SaveAnnoRep(TAnnoRep&) const {}
void TCADMultileader::ApplyAnnoRep(const TAnnoRep&) {}

bool TCADMultileader::HitTestInterior(const TPoint3D&) { return false; }
bool TCADMultileader::IsPickableInside() const { return true; }

std::unique_ptr<TDrawObject> TCADMultileader::Clone() const
{
    auto copy = std::make_unique<TCADMultileader>(GetCanvas(), TPoint3D{}, TPoint3D{}, Text);
    CopyPropertiesTo(*copy);
    copy->Points = Points;
    copy->RecalcBounds();
    copy->StyleName = StyleName;
    copy->StyleReference = StyleReference;
    copy->Style->Assign(Style.get());
    copy->Overrides = Overrides;
    copy->TextWidth = TextWidth;
    copy->TextRotation = TextRotation;
    copy->LineSpaceFactor = LineSpaceFactor;
    copy->LineSpaceStyle = LineSpaceStyle;
    copy->BgFill = BgFill;
    copy->BgColor = BgColor;
    copy->BgScale = BgScale;
    copy->LayoutKey = LayoutKey;
    copy->MeasuredWidth = MeasuredWidth;
    copy->MeasuredHeight = MeasuredHeight;
    copy->LeaderLines = LeaderLines;
    copy->NoLeader = NoLeader;
    copy->LandingAngle = LandingAngle;
    return copy;
}

std::string TCADMultileader::GetTypeName() const { return "Multileader"; }

void TCADMultileader::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamInt32(stream, static_cast<int32_t>(Overrides));
    WriteStreamString(stream, Text);
    WriteStreamString(stream, StyleName);
    WriteStreamDouble(stream, TextWidth);
    WriteStreamDouble(stream, TextRotation);
    WriteStreamDouble(stream, LineSpaceFactor);
    WriteStreamInt32(stream, LineSpaceStyle);
    WriteStreamBool(stream, BgFill);
    WriteStreamInt32(stream, BgColor);
    WriteStreamDouble(stream, BgScale);
    VisitStyleState(*Style, TStyleStateWriter{stream});
    WriteStreamInt32(stream, static_cast<int32_t>(LeaderLines.size()));
    for (const TMLLineInfo& line : LeaderLines) {
        WriteStreamInt32(stream, line.Count);
        WriteStreamBool(stream, line.Floating);
    }
    WriteStreamBool(stream, NoLeader);
    WriteStreamDouble(stream, LandingAngle);
}

void TCADMultileader::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& s) {
        // Everything is read into locals first so that a cut-short snapshot
        // leaves the entity whole.
        const auto overrides = static_cast<uint32_t>(ReadStreamInt32(s));
        std::string text = ReadStreamString(s);
        std::string styleName = ReadStreamString(s);
        const double textWidth = ReadStreamDouble(s);
        const double textRotation = ReadStreamDouble(s);
        const double lineSpaceFactor = ReadStreamDouble(s);
        const int32_t lineSpaceStyle = ReadStreamInt32(s);
        const bool bgFill = ReadStreamBool(s);
        const int32_t bgColor = ReadStreamInt32(s);
        const double bgScale = ReadStreamDouble(s);
        TMLeaderStyle style(Style->name);
        style.Assign(Style.get());
        VisitStyleState(style, TStyleStateReader{s});
        const int32_t count = std::max(ReadStreamInt32(s), 0);
        TMLLineInfoArray lines;
        for (int32_t i = 0; i < count; ++i) {
            TMLLineInfo line;
            line.Count = ReadStreamInt32(s);
            line.Floating = ReadStreamBool(s);
            lines.push_back(line);
        }
        const bool noLeader = ReadStreamBool(s);
        const double landingAngle = ReadStreamDouble(s);
        Overrides = overrides;
        Text = std::move(text);
        StyleName = std::move(styleName);
        TextWidth = textWidth;
        TextRotation = textRotation;
        LineSpaceFactor = lineSpaceFactor;
        LineSpaceStyle = lineSpaceStyle;
        BgFill = bgFill;
        BgColor = bgColor;
        BgScale = bgScale;
        Style->Assign(&style);
        LeaderLines = std::move(lines);
        NoLeader = noLeader;
        LandingAngle = landingAngle;
    });
    RecalcBounds();
}

} // namespace ordax
