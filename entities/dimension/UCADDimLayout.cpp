#include "entities/dimension/UCADDimLayout.h"

#include "core/model/UDrawObject.h"
#include "entities/dimension/UDimArrowShape.h"
#include "entities/dimension/UDimBuilder.h"

#include <algorithm>
#include <cmath>

namespace ordax {

using namespace dimlayout;

namespace dimlayout {

namespace {

constexpr double FitTolerance = 1e-9;
// Text turned this little past the vertical still reads from the left.
constexpr double ReadableTolerance = 1e-9;
constexpr double ArcSweepTolerance = 1e-12;
constexpr double TessellationStep = 0.03490658503988659; // 2 degrees
constexpr int32_t ArcSamples = 96;
constexpr int32_t BisectionSteps = 40;
constexpr double RadiansToDegrees = 57.29577951308232;
// Arrowheads that sit on the line without shortening it (a mask over the
// TDimArrowHead ordinals).
constexpr uint32_t FlushArrowKinds = 0x80D18;

bool IsFlush(TDimArrowHead kind) { return (FlushArrowKinds & (1u << static_cast<uint32_t>(kind))) != 0; }

// Where the extra segment that closes the gap between a trimmed line and its
// head ends, in arrow units; 1 means no segment.
double ArrowGapEnd(TDimArrowHead kind)
{
    switch (kind) {
    case ahOpen:
    case ahRightAngle:
    case ahOrigin:
    case ahOpen30: return 0.0;
    case ahDot:
    case ahDotBlank:
    case ahOrigin2:
    case ahBoxBlank:
    case ahBoxFilled: return -0.5;
    default: return 1.0;
    }
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

TPoint3D UnitOr(const TPoint3D& v, const TPoint3D& fallback)
{
    const double length = Len2(v);
    return length < DirectionTolerance ? fallback : Vec(v.x / length, v.y / length);
}

double NormAngle(double a) { return WrapAngle(a, TwoPi); }

TPoint3D IntersectDir(const TPoint3D& p1, const TPoint3D& d1, const TPoint3D& p2, const TPoint3D& d2, bool& ok)
{
    const double cross = Cross2(d1, d2);
    ok = std::fabs(cross) > 1e-12;
    if (!ok)
        return p1;
    const double t = Cross2(Sub(p2, p1), d2) / cross;
    return TPoint3D{p1.x + d1.x * t, p1.y + d1.y * t, p1.z};
}

void ArcContaining(double a1, double a2, double t, double& start, double& end, bool& firstFirst)
{
    const double d = NormAngle(a2 - a1);
    const double e = NormAngle(t - a1);
    firstFirst = e <= d + 1e-12;
    if (firstFirst) {
        start = a1;
        end = a1 + d;
    } else {
        start = a2;
        end = a2 + TwoPi - d;
    }
}

// ---- Builder core ----------------------------------------------------------------------------

TDimBuilder::TDimBuilder(const TDimLayoutInput& input, const TDimMeasureFunc& measureWidth,
                         const TDimMeasureFunc& measureDescent)
    : Input(input), Style(*input.Style), MeasureWidth(measureWidth), MeasureDescent(measureDescent)
{
    Scale = Input.Scale > 0.0 ? Input.Scale : 1.0;
    TextHeight = Style.dimTxt * Scale;
    ArrowSize = Style.dimAsz * Scale;
    TickSize = Style.dimTsz * Scale;
    UseTicks = TickSize > 0.0;
    Gap = std::fabs(Style.dimGap) * Scale;
    ExtOffset = Style.dimExo * Scale;
    ExtBeyond = Style.dimExe * Scale;
    DimLineExt = Style.dimDle * Scale;
    CentreMark = Style.dimCen * Scale;
    // Reduced in degrees first, where any finite direction stays finite.
    HorizontalAngle = NormAngle(WrapAngle(-Input.HorizontalDirection, 360.0) * RadiansPerDegree);
    Layout.TextHeight = TextHeight;
    Layout.TextStyleName = Style.dimTxSty;
    Layout.Kind = Input.Kind;
}

bool TDimBuilder::Build()
{
    bool built = false;
    switch (Input.Kind) {
    case dlkRotated:
    case dlkAligned: built = BuildLinear(); break;
    case dlkAngular2Line:
    case dlkAngular3Point: built = BuildAngular(); break;
    case dlkRadius: built = BuildRadial(false); break;
    case dlkDiameter: built = BuildRadial(true); break;
    case dlkOrdinate: built = BuildOrdinate(); break;
    case dlkArcLength: built = BuildArcLength(); break;
    case dlkJoggedRadius: built = BuildJoggedRadius(); break;
    default: break;
    }
    if (built)
        Finish();
    return built;
}

double TDimBuilder::Readable(double angle) const
{
    // Within half a turn of the horizontal first, so that one half-turn
    // step at most brings any angle into reading direction.
    double d = WrapAngle(angle - HorizontalAngle + std::numbers::pi, TwoPi) - std::numbers::pi;
    if (d > std::numbers::pi / 2.0 + ReadableTolerance)
        d -= std::numbers::pi;
    else if (d <= -std::numbers::pi / 2.0 + ReadableTolerance)
        d += std::numbers::pi;
    return HorizontalAngle + d;
}

TDimArrowHead TDimBuilder::ArrowKind(int32_t role) const
{
    if (role == 3)
        return Style.dimLdrBlk;
    if (UseTicks)
        return ahOblique;
    return role == 1 ? Style.dimBlk1 : Style.dimBlk2;
}

double TDimBuilder::ArrowClearance(TDimArrowHead kind) const { return IsFlush(kind) ? 0.0 : ArrowSize; }

TPoint3D TDimBuilder::AddArrow(int32_t role, const TPoint3D& tip, const TPoint3D& direction)
{
    const TDimArrowHead kind = ArrowKind(role);
    const double length = ArrowLength();
    const TPoint3D trimmed = IsFlush(kind) ? tip : Sub(tip, Mul(direction, length));
    if (kind == ahNone || length < DirectionTolerance)
        return trimmed;
    TDimLayoutArrow arrow;
    arrow.Role = role;
    arrow.Head = kind;
    arrow.Tip = tip;
    arrow.Direction = direction;
    arrow.Size = length;
    const TPoint3D across = Perp(direction);
    const auto map = [&](double x, double y) {
        return Add(tip, Add(Mul(direction, x * length), Mul(across, y * length)));
    };
    for (const TDimArrowShape& shape : BuildDimArrowShape(kind)) {
        TDimLayoutArrowPrim prim;
        prim.Kind = shape.Kind;
        for (const TPoint2D& p : shape.Points)
            prim.Points.push_back(map(p.x, p.y));
        if (shape.Kind == askCircle || shape.Kind == askFilledCircle) {
            prim.Centre = map(shape.Centre.x, shape.Centre.y);
            prim.Radius = shape.Radius * length;
        }
        arrow.Prims.push_back(std::move(prim));
    }
    const double gapEnd = ArrowGapEnd(kind);
    if (gapEnd < 1.0) {
        TDimLayoutArrowPrim gap;
        gap.Kind = askOpenPolyline;
        gap.Points = {map(-1.0, 0.0), map(gapEnd, 0.0)};
        arrow.Prims.push_back(std::move(gap));
    }
    Layout.Arrows.push_back(std::move(arrow));
    return trimmed;
}

void TDimBuilder::AddLine(int32_t kind, int32_t side, const TPoint3D& p1, const TPoint3D& p2)
{
    if (Len2(Sub(p2, p1)) < std::max(TextHeight, 1.0) * 1e-9)
        return;
    TDimLayoutLine line;
    line.Kind = kind;
    line.Side = side;
    line.Points = {p1, p2};
    Layout.Lines.push_back(std::move(line));
}

void TDimBuilder::AddArc(int32_t kind, int32_t side, const TPoint3D& centre, double radius, double start, double end)
{
    if (!std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(end) || radius < DirectionTolerance ||
        end - start < ArcSweepTolerance)
        return;
    // Lengths laid along a tiny radius can ask for many turns; one turn
    // draws the same and keeps the tessellation small.
    end = std::min(end, start + TwoPi);
    TDimLayoutLine line;
    line.Kind = kind;
    line.Side = side;
    line.IsArc = true;
    line.Centre = centre;
    line.Radius = radius;
    line.StartAngle = start;
    line.EndAngle = end;
    Layout.Lines.push_back(std::move(line));
}

void TDimBuilder::DecideFit(double space, double textNeed, double arrowsNeed, bool together)
{
    const double t = std::max(space, 1.0) * FitTolerance;
    const bool textFits = space + t >= textNeed;
    const bool arrowsFit = space + t >= arrowsNeed;
    const bool allFit = together ? space + t >= textNeed + arrowsNeed : textFits && arrowsFit;
    bool arrowsInside = true;
    bool textInside = true;
    if (!allFit) {
        switch (Style.dimAtFit) {
        case 0:
            arrowsInside = false;
            textInside = false;
            break;
        case 1:
            arrowsInside = false;
            textInside = textFits;
            break;
        case 2:
            textInside = false;
            arrowsInside = arrowsFit;
            break;
        default:
            textInside = textFits;
            arrowsInside = textFits ? false : arrowsFit;
            break;
        }
    }
    if (Style.dimTix)
        textInside = true;
    Layout.ArrowsInside = arrowsInside;
    Layout.TextInside = textInside;
}

void TDimBuilder::AddCentreMark(const TPoint3D& centre, double radius)
{
    const double m = std::fabs(CentreMark);
    if (m < DirectionTolerance)
        return;
    const TPoint3D x = Vec(1.0, 0.0);
    const TPoint3D y = Vec(0.0, 1.0);
    AddLine(5, 0, Sub(centre, Mul(x, m)), Add(centre, Mul(x, m)));
    AddLine(5, 0, Sub(centre, Mul(y, m)), Add(centre, Mul(y, m)));
    if (CentreMark < 0.0 && m <= radius)
        for (const TPoint3D& axis : {x, Mul(x, -1.0), y, Mul(y, -1.0)})
            AddLine(6, 0, Add(centre, Mul(axis, 2.0 * m)), Add(centre, Mul(axis, radius + m)));
}

void TDimBuilder::AddArcExtension(const TPoint3D& centre, double radius, double angle)
{
    if (!Input.HasArcRange || radius < DirectionTolerance)
        return;
    const double range = NormAngle(Input.ArcEndAngle - Input.ArcStartAngle);
    if (range < ArcSweepTolerance)
        return;
    const double s = NormAngle(Input.ArcStartAngle);
    const double e = s + range;
    double f = NormAngle(angle);
    if (f < s)
        f += TwoPi;
    if (f <= e + 1e-12)
        return;
    if (f - e > s + TwoPi - f)
        AddArc(1, 0, centre, radius, f - TwoPi - ExtBeyond / radius, s - ExtOffset / radius);
    else
        AddArc(1, 0, centre, radius, e + ExtOffset / radius, f + ExtBeyond / radius);
}

void TDimBuilder::Finish()
{
    if (!ClipRects.empty())
        BreakLinesAtText();
    TessellateArcs();
    Layout.Valid = true;
}

namespace {

bool InsideClip(const TClipRect& box, const TPoint3D& p)
{
    const TPoint3D d = Sub(p, box.Centre);
    return std::fabs(Dot2(d, box.AxisU)) < box.HalfWidth && std::fabs(Dot2(d, box.AxisV)) < box.HalfHeight;
}

// Slab clipping of P1 + t (P2 - P1) against the box; false without overlap.
bool ClipSegment(const TClipRect& box, const TPoint3D& p1, const TPoint3D& p2, double& t0, double& t1)
{
    t0 = 0.0;
    t1 = 1.0;
    const TPoint3D d = Sub(p2, p1);
    const TPoint3D rel = Sub(p1, box.Centre);
    for (int32_t axis = 0; axis < 2; ++axis) {
        const TPoint3D& a = axis == 0 ? box.AxisU : box.AxisV;
        const double half = axis == 0 ? box.HalfWidth : box.HalfHeight;
        const double origin = Dot2(rel, a);
        const double dir = Dot2(d, a);
        if (std::fabs(dir) < 1e-15) {
            if (std::fabs(origin) > half)
                return false;
            continue;
        }
        double ta = (-half - origin) / dir;
        double tb = (half - origin) / dir;
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    return t1 - 1e-12 > t0;
}

TPoint3D ArcPoint(const TDimLayoutLine& arc, double angle)
{
    return TPoint3D{arc.Centre.x + std::cos(angle) * arc.Radius, arc.Centre.y + std::sin(angle) * arc.Radius,
                    arc.Centre.z};
}

TDimLayoutLine ArcPiece(const TDimLayoutLine& arc, double start, double end)
{
    TDimLayoutLine piece = arc;
    piece.StartAngle = start;
    piece.EndAngle = end;
    return piece;
}

// The angle between an outside and an inside sample where the arc crosses
// the box edge.
double BisectEdge(const TClipRect& box, const TDimLayoutLine& arc, double outside, double inside)
{
    for (int32_t i = 0; i < BisectionSteps; ++i) {
        const double mid = (outside + inside) / 2.0;
        if (InsideClip(box, ArcPoint(arc, mid)))
            inside = mid;
        else
            outside = mid;
    }
    return inside;
}

void ClipArc(const TClipRect& box, const TDimLayoutLine& arc, std::vector<TDimLayoutLine>& out)
{
    const double sweep = arc.EndAngle - arc.StartAngle;
    const auto angleAt = [&](int32_t i) { return arc.StartAngle + i * sweep / ArcSamples; };
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t i = 0; i <= ArcSamples; ++i)
        if (InsideClip(box, ArcPoint(arc, angleAt(i)))) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0) {
        out.push_back(arc);
        return;
    }
    const double entry = first == 0 ? arc.StartAngle : BisectEdge(box, arc, angleAt(first - 1), angleAt(first));
    const double exit = last == ArcSamples ? arc.EndAngle : BisectEdge(box, arc, angleAt(last + 1), angleAt(last));
    if (entry > arc.StartAngle + 1e-12)
        out.push_back(ArcPiece(arc, arc.StartAngle, entry));
    if (exit < arc.EndAngle - 1e-12)
        out.push_back(ArcPiece(arc, exit, arc.EndAngle));
}

void ClipPiece(const TClipRect& box, const TDimLayoutLine& piece, std::vector<TDimLayoutLine>& out)
{
    if (piece.IsArc) {
        ClipArc(box, piece, out);
        return;
    }
    double t0 = 0.0;
    double t1 = 1.0;
    if (piece.Points.size() != 2 || !ClipSegment(box, piece.Points[0], piece.Points[1], t0, t1)) {
        out.push_back(piece);
        return;
    }
    const TPoint3D& a = piece.Points[0];
    const TPoint3D d = Sub(piece.Points[1], a);
    if (t0 > 1e-12) {
        TDimLayoutLine before = piece;
        before.Points = {a, Add(a, Mul(d, t0))};
        out.push_back(std::move(before));
    }
    if (t1 < 0.999999999999) {
        TDimLayoutLine after = piece;
        after.Points = {Add(a, Mul(d, t1)), piece.Points[1]};
        out.push_back(std::move(after));
    }
}

} // namespace

void TDimBuilder::BreakLinesAtText()
{
    std::vector<TDimLayoutLine> result;
    for (const TDimLayoutLine& line : Layout.Lines) {
        if (line.Kind != 0) {
            result.push_back(line);
            continue;
        }
        std::vector<TDimLayoutLine> pieces{line};
        for (const TClipRect& box : ClipRects) {
            std::vector<TDimLayoutLine> next;
            for (const TDimLayoutLine& piece : pieces)
                ClipPiece(box, piece, next);
            pieces = std::move(next);
        }
        result.insert(result.end(), pieces.begin(), pieces.end());
    }
    Layout.Lines = std::move(result);
}

void TDimBuilder::TessellateArcs()
{
    for (TDimLayoutLine& line : Layout.Lines) {
        if (!line.IsArc)
            continue;
        const double sweep = line.EndAngle - line.StartAngle;
        const auto n = std::max<int32_t>(2, static_cast<int32_t>(std::ceil(sweep / TessellationStep)));
        line.Points.clear();
        for (int32_t j = 0; j <= n; ++j)
            line.Points.push_back(ArcPoint(line, line.StartAngle + j * sweep / n));
    }
}

// ---- Text ------------------------------------------------------------------------------------

double TDimBuilder::TextWidth(const std::string& text, double height) const
{
    if (text.empty())
        return 0.0;
    if (MeasureWidth)
        return MeasureWidth(text, height, Style.dimTxSty);
    double width = 0.0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte of a UTF-8 character
        if (std::string_view(".,:;'!|il").find(static_cast<char>(c)) != std::string_view::npos)
            width += height * 0.4;
        else if (c == ' ')
            width += height * 0.5;
        else
            width += height * 0.85;
    }
    return width;
}

void TDimBuilder::BuildText(double value, bool isAngle)
{
    HasText = false;
    MainBlock = {};
    if (Input.TextOverride == " ")
        return;
    std::string kindPrefix;
    if (Style.prefix.empty()) {
        if (Input.Kind == dlkRadius || Input.Kind == dlkJoggedRadius)
            kindPrefix = "R";
        else if (Input.Kind == dlkDiameter)
            kindPrefix = "\xC3\x98"; // the diameter sign
    }
    std::string valueText = isAngle ? Style.FormatAngle(value * RadiansToDegrees)
                                    : kindPrefix + Style.FormatMeasurement(value);
    if (Input.UseValueText)
        valueText = Input.ValueText;
    std::string text = valueText;
    if (!Input.TextOverride.empty() && Input.TextOverride != "<>") {
        text = Input.TextOverride;
        const size_t marker = text.find("<>");
        if (marker != std::string::npos)
            text.replace(marker, 2, valueText);
    }
    Layout.DisplayText = text;
    TTxtItem item;
    item.Text = text;
    item.Height = TextHeight;
    item.Width = TextWidth(text, TextHeight);
    MainBlock.Items.push_back(item);
    MainBlock.Width = item.Width;
    MainBlock.Height = TextHeight;
    if (MeasureDescent)
        BottomDescent = MeasureDescent(text, TextHeight, Style.dimTxSty);
    HasText = !IsBlank(text);
}

double TDimBuilder::TextVerticalOffset(int32_t tad, double side) const
{
    const double above = BlockHeight() / 2.0 + Gap;
    switch (tad) {
    case 1:
    case 3: return above + BottomDescent;
    case 2: return side > 0.0 ? above + BottomDescent : -above;
    case 4: return -above;
    default: return Style.dimTvp * TextHeight;
    }
}

TPoint3D TDimBuilder::PlaceBlocks(const TPoint3D& anchor, double angle, int32_t tad, double side) const
{
    return Add(anchor, Mul(UnitAt(angle + std::numbers::pi / 2.0), TextVerticalOffset(tad, side)));
}

TPoint3D TDimBuilder::TextClearOffset(const TPoint3D& base, double lineAngle, double textAngle) const
{
    const double delta = textAngle - lineAngle;
    const double offset =
        (std::fabs(std::cos(delta)) * BlockHeight() + std::fabs(std::sin(delta)) * BlockWidth()) / 2.0 + Gap;
    return Add(base, Mul(UnitAt(lineAngle + std::numbers::pi / 2.0), offset));
}

void TDimBuilder::PlaceText(const TPoint3D& centre, double angle)
{
    if (!HasText)
        return;
    if (std::fabs(Input.TextRotation) > 1e-9)
        angle = Input.TextRotation * std::numbers::pi / 180.0;
    const TPoint3D u = UnitAt(angle);
    const TPoint3D v = Perp(u);
    for (const TTxtItem& item : MainBlock.Items) {
        TDimTextCell cell;
        cell.Kind = item.Kind;
        cell.Text = item.Text;
        cell.RawText = item.RawText;
        cell.Height = item.Height;
        cell.Width = item.Width;
        cell.Position = Add(centre, Add(Mul(u, item.X), Mul(v, item.Y)));
        cell.Angle = angle;
        Layout.Texts.push_back(std::move(cell));
    }
    const double w = BlockWidth() / 2.0;
    const double h = BlockHeight() / 2.0;
    const double eps = std::max(TextHeight, 1e-6) * 1e-6;
    ClipRects.push_back(TClipRect{centre, u, v, w + Gap - eps, h + Gap - eps});
    Layout.HasTextBox = true;
    Layout.TextAngle = angle;
    Layout.TextBoxWidth = 2.0 * w;
    Layout.TextBoxHeight = 2.0 * h;
    Layout.TextBoxCentre = centre;
    const auto corner = [&](double x, double y) { return Add(centre, Add(Mul(u, x), Mul(v, y))); };
    Layout.TextBoxCorners = {corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)};
    const double gw = w + Gap;
    const double gh = h + Gap;
    if (Style.dimGap < 0.0) {
        TDimLayoutLine frame;
        frame.Kind = 8;
        frame.Closed = true;
        frame.Points = {corner(-gw, -gh), corner(gw, -gh), corner(gw, gh), corner(-gw, gh), corner(-gw, -gh)};
        Layout.Lines.push_back(std::move(frame));
    }
    if (Style.dimTFill == 1 || Style.dimTFill == 2) {
        Layout.HasFill = true;
        Layout.FillMode = Style.dimTFill;
        Layout.FillColor = Style.dimTFillClr;
        Layout.FillCorners = {corner(-gw, -gh), corner(gw, -gh), corner(gw, gh), corner(-gw, gh)};
    }
}

void TDimBuilder::AddTextLeader(const TPoint3D& target)
{
    if (!Layout.HasTextBox)
        return;
    const TPoint3D u = UnitAt(Layout.TextAngle);
    const TPoint3D v = Perp(u);
    const TPoint3D& c = Layout.TextBoxCentre;
    const double bx = Layout.TextBoxWidth / 2.0 + Gap;
    const double by = Layout.TextBoxHeight / 2.0 + Gap;
    if (Style.dimTad != 0) {
        TPoint3D a = Sub(Sub(c, Mul(u, bx)), Mul(v, by));
        TPoint3D b = Sub(Add(c, Mul(u, bx)), Mul(v, by));
        if (Len2(Sub(a, target)) > Len2(Sub(b, target)))
            std::swap(a, b);
        AddLine(3, 0, target, a);
        AddLine(3, 0, a, b);
        return;
    }
    const TPoint3D left = Sub(c, Mul(u, bx));
    const TPoint3D right = Add(c, Mul(u, bx));
    const bool useLeft = Len2(Sub(left, target)) <= Len2(Sub(right, target));
    const TPoint3D side = useLeft ? left : right;
    const TPoint3D landing = Add(side, Mul(u, useLeft ? -ArrowSize : ArrowSize));
    AddLine(3, 0, target, landing);
    AddLine(3, 0, landing, side);
}

} // namespace dimlayout

// ---- Entry points ----------------------------------------------------------------------------

void InitDimLayoutInput(TDimLayoutInput& input)
{
    input = TDimLayoutInput{};
    input.Kind = 0;
    input.Points.fill(ZeroPoint);
    input.PointMask = 0;
    input.Rotation = 0.0;
    input.Oblique = 0.0;
    input.OrdinateIsX = false;
    input.HorizontalDirection = 0.0;
    input.UserTextPosition = false;
    input.ArcLeader = false;
    input.TextRotation = 0.0;
    input.HasMeasurementOverride = false;
    input.MeasurementOverride = 0.0;
    input.UseValueText = false;
    input.Style = nullptr;
    input.Scale = 1.0;
    input.FlipArrow1 = false;
    input.FlipArrow2 = false;
    input.HasArcRange = false;
    input.ArcStartAngle = 0.0;
    input.ArcEndAngle = 0.0;
}

bool BuildDimLayout(const TDimLayoutInput& input, TDimLayout& layout, const TDimMeasureFunc& measureWidth,
                    const TDimMeasureFunc& measureDescent)
{
    layout = TDimLayout{};
    layout.Kind = input.Kind;
    if (input.Style == nullptr)
        return false;
    TDimBuilder builder(input, measureWidth, measureDescent);
    if (!builder.Build())
        return false;
    layout = std::move(builder.Layout);
    return true;
}

namespace {

// The factor by which the mapping stretches a length s laid from p at angle a,
// with the mapped direction.
double MappedFactor(const TDimPointMap& t, const TPoint3D& p, const TPoint3D& mapped, double angle, double s,
                    double& newAngle)
{
    const TPoint3D q = t(Add(p, Mul(UnitAt(angle), s)));
    newAngle = AngleOf(Sub(q, mapped));
    return Len2(Sub(q, mapped)) / s;
}

void TransformArc(TDimLayoutLine& line, const TDimPointMap& t)
{
    const double oldSweep = line.EndAngle - line.StartAngle;
    const TPoint3D c = t(line.Centre);
    const TPoint3D s = Sub(t(ArcPoint(line, line.StartAngle)), c);
    const TPoint3D m = Sub(t(ArcPoint(line, (line.StartAngle + line.EndAngle) / 2.0)), c);
    const TPoint3D e = Sub(t(ArcPoint(line, line.EndAngle)), c);
    double start = AngleOf(s);
    double end = AngleOf(e);
    if (Cross2(s, m) < 0.0)
        std::swap(start, end);
    double sweep = NormAngle(end - start);
    if (sweep < 1e-12 && oldSweep > std::numbers::pi)
        sweep = TwoPi;
    line.Centre = c;
    line.StartAngle = start;
    line.EndAngle = start + sweep;
    line.Radius = Len2(s);
}

} // namespace

void TransformDimLayout(TDimLayout& layout, const TDimPointMap& transform)
{
    if (!transform)
        return;
    for (TDimLayoutLine& line : layout.Lines) {
        if (line.IsArc)
            TransformArc(line, transform);
        for (TPoint3D& p : line.Points)
            p = transform(p);
    }
    for (TDimLayoutArrow& arrow : layout.Arrows) {
        const double s = std::max(arrow.Size, 1e-9);
        const TPoint3D tip = transform(arrow.Tip);
        const TPoint3D ahead = transform(Add(arrow.Tip, Mul(arrow.Direction, s)));
        const double f = Len2(Sub(ahead, tip)) / s;
        arrow.Size *= f;
        arrow.Direction = UnitOr(Sub(ahead, tip), arrow.Direction);
        arrow.Tip = tip;
        for (TDimLayoutArrowPrim& prim : arrow.Prims) {
            for (TPoint3D& p : prim.Points)
                p = transform(p);
            prim.Centre = transform(prim.Centre);
            prim.Radius *= f;
        }
    }
    for (TDimTextCell& cell : layout.Texts) {
        const double s = std::max(cell.Height, 1e-9);
        const TPoint3D p = transform(cell.Position);
        double along = 0.0;
        double across = 0.0;
        cell.Width *= MappedFactor(transform, cell.Position, p, cell.Angle, s, along);
        cell.Height *= MappedFactor(transform, cell.Position, p, cell.Angle + std::numbers::pi / 2.0, s, across);
        cell.Angle = along;
        cell.Position = p;
    }
    if (layout.HasTextBox) {
        const TPoint3D c = transform(layout.TextBoxCentre);
        double along = 0.0;
        double across = 0.0;
        const double fu = MappedFactor(transform, layout.TextBoxCentre, c, layout.TextAngle, 1.0, along);
        const double fv =
            MappedFactor(transform, layout.TextBoxCentre, c, layout.TextAngle + std::numbers::pi / 2.0, 1.0, across);
        layout.TextBoxWidth *= fu;
        layout.TextBoxHeight *= fv;
        layout.TextHeight *= fv;
        layout.TextAngle = along;
        layout.TextBoxCentre = c;
    }
    for (TPoint3D& p : layout.TextBoxCorners)
        p = transform(p);
    for (TPoint3D& p : layout.FillCorners)
        p = transform(p);
    for (TPoint3D& p : layout.DefPoints)
        p = transform(p);
}

double DimMeasurement(const TDimLayoutInput& input)
{
    const auto has = [&](std::initializer_list<int32_t> roles) {
        return std::all_of(roles.begin(), roles.end(), [&](int32_t r) { return input.HasPoint(r); });
    };
    switch (input.Kind) {
    case dlkRotated:
    case dlkAligned: {
        TLinearGeometry g;
        return has({10, 13, 14}) && LinearGeometry(input, g) ? Len2(Sub(g.D2, g.D1)) : 0.0;
    }
    case dlkAngular2Line: {
        TTwoLineGeometry g;
        return has({10, 13, 14, 15, 16}) && TwoLineAngleGeometry(input, g) ? g.End - g.Start : 0.0;
    }
    case dlkAngular3Point:
    case dlkArcLength: {
        if (!has({10, 13, 14, 15}))
            return 0.0;
        const TPoint3D& c = input.Point(15);
        const TPoint3D r1 = Sub(input.Point(13), c);
        const TPoint3D r2 = Sub(input.Point(14), c);
        if (Len2(r1) < DirectionTolerance || Len2(r2) < DirectionTolerance)
            return 0.0;
        double start = 0.0;
        double end = 0.0;
        bool firstFirst = true;
        ArcContaining(AngleOf(r1), AngleOf(r2), AngleOf(Sub(input.Point(10), c)), start, end, firstFirst);
        return input.Kind == dlkArcLength ? (end - start) * Len2(r1) : end - start;
    }
    case dlkRadius:
    case dlkDiameter:
    case dlkJoggedRadius:
        return has({10, 15}) ? Len2(Sub(input.Point(15), input.Point(10))) : 0.0;
    case dlkOrdinate: {
        if (!input.HasPoint(13))
            return 0.0;
        const TPoint3D origin = input.HasPoint(10) ? input.Point(10) : ZeroPoint;
        const TPoint3D d = Sub(input.Point(13), origin);
        const double phi = WrapAngle(input.HorizontalDirection, 360.0) * RadiansPerDegree;
        return input.OrdinateIsX ? std::fabs(d.x * std::cos(phi) - d.y * std::sin(phi))
                                 : std::fabs(d.y * std::cos(phi) + d.x * std::sin(phi));
    }
    default: return 0.0;
    }
}

int32_t DimLineColor(const TCADDimStyle* style, int32_t lineKind)
{
    if (style == nullptr)
        return ColorByBlock;
    switch (lineKind) {
    case 1:
    case 2:
    case 4: return style->dimClrE;
    case 11: return style->dimClrT;
    case 12: return style->dimTFillClr;
    default: return style->dimClrD;
    }
}

int32_t DimLineWeight(const TCADDimStyle* style, int32_t lineKind)
{
    if (style == nullptr)
        return LineweightByBlock;
    return lineKind == 1 || lineKind == 2 || lineKind == 4 ? style->dimLwe : style->dimLwd;
}

std::string DimLineLinetype(const TCADDimStyle* style, int32_t lineKind)
{
    if (style == nullptr)
        return {};
    switch (lineKind) {
    case 0:
    case 7: return style->dimLtype;
    case 1:
    case 4: return style->dimLtex1;
    case 2: return style->dimLtex2;
    default: return "Continuous";
    }
}

} // namespace ordax
