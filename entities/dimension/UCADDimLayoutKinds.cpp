// The layout routines of the dimension kinds: the straight ones (rotated
// linear, aligned, ordinate) and the curved ones (angular, arc length,
// radius, diameter, jogged radius).

#include "entities/dimension/UDimBuilder.h"

#include <algorithm>
#include <cmath>

namespace ordax::dimlayout {

namespace {

constexpr double HalfPi = std::numbers::pi / 2.0;

TPoint3D Rotated(const TPoint3D& v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Vec(v.x * c - v.y * s, v.x * s + v.y * c);
}

TPoint3D ArcPointAt(const TPoint3D& c, double r, double angle) { return Add(c, Mul(UnitAt(angle), r)); }

// +1 when the text's upward direction at the angle agrees with the vector.
double SideOf(double textAngle, const TPoint3D& outward)
{
    return Dot2(UnitAt(textAngle + HalfPi), outward) >= 0.0 ? 1.0 : -1.0;
}

} // namespace

bool LinearGeometry(const TDimLayoutInput& input, TLinearGeometry& g)
{
    const TPoint3D& p13 = input.Point(13);
    const TPoint3D& p14 = input.Point(14);
    const TPoint3D& p10 = input.Point(10);
    g.U = input.Kind == dlkAligned ? UnitOr(Sub(p14, p13), Vec(1.0, 0.0))
                                   : UnitAt(input.Rotation * std::numbers::pi / 180.0);
    g.W = Perp(g.U);
    if (std::fabs(input.Oblique) > 1e-9) {
        const TPoint3D oblique = UnitAt(input.Oblique * std::numbers::pi / 180.0);
        if (std::fabs(Cross2(g.U, oblique)) >= 1e-6)
            g.W = oblique;
    }
    bool ok1 = false;
    bool ok2 = false;
    g.D1 = IntersectDir(p10, g.U, p13, g.W, ok1);
    g.D2 = IntersectDir(p10, g.U, p14, g.W, ok2);
    return ok1 && ok2;
}

bool TwoLineAngleGeometry(const TDimLayoutInput& input, TTwoLineGeometry& g)
{
    TPoint3D d1 = Sub(input.Point(14), input.Point(13));
    TPoint3D d2 = Sub(input.Point(10), input.Point(15));
    if (Len2(d1) < DirectionTolerance || Len2(d2) < DirectionTolerance)
        return false;
    d1 = UnitOr(d1, d1);
    d2 = UnitOr(d2, d2);
    bool ok = false;
    g.C = IntersectDir(input.Point(13), d1, input.Point(15), d2, ok);
    if (!ok)
        return false;
    const double target = AngleOf(Sub(input.Point(16), g.C));
    const TPoint3D pairs[4][2] = {{d1, d2}, {d1, Mul(d2, -1.0)}, {Mul(d1, -1.0), d2}, {Mul(d1, -1.0), Mul(d2, -1.0)}};
    for (const auto& pair : pairs) {
        const double ao = AngleOf(pair[0]);
        const double at = AngleOf(pair[1]);
        double s = NormAngle(at - ao);
        if (s < std::numbers::pi && NormAngle(target - ao) <= s + 1e-12) {
            g.Start = ao;
            g.End = ao + s;
            g.FirstFirst = true;
        } else {
            s = NormAngle(ao - at);
            if (!(s < std::numbers::pi && NormAngle(target - at) <= s + 1e-12))
                continue;
            g.Start = at;
            g.End = at + s;
            g.FirstFirst = false;
        }
        g.D1 = pair[0];
        g.D2 = pair[1];
        return true;
    }
    return false;
}

// ---- Linear and aligned ----------------------------------------------------------------------

bool TDimBuilder::BuildLinear()
{
    TLinearGeometry g;
    if (!Input.HasPoint(10) || !Input.HasPoint(13) || !Input.HasPoint(14) || !LinearGeometry(Input, g))
        return false;
    const TPoint3D& p13 = Input.Point(13);
    const TPoint3D& p14 = Input.Point(14);
    const double length = Len2(Sub(g.D2, g.D1));
    const double value = Input.HasMeasurementOverride ? Input.MeasurementOverride : length;
    Layout.Measurement = value;
    BuildText(value, false);

    const TPoint3D dl = UnitOr(Sub(g.D2, g.D1), g.U);
    const TPoint3D e1 = UnitOr(Sub(g.D1, p13), g.W);
    const TPoint3D e2 = UnitOr(Sub(g.D2, p14), g.W);
    TPoint3D n = Perp(dl);
    if (Dot2(e1, n) + Dot2(e2, n) < 0.0)
        n = Mul(n, -1.0);
    const TPoint3D mid = Mid(g.D1, g.D2);
    const double lineDir = AngleOf(dl);
    const double lineAngle = Readable(lineDir);
    const int32_t just = std::clamp(Style.dimJust, 0, 4);
    const TDimArrowHead k1 = ArrowKind(1);
    const TDimArrowHead k2 = ArrowKind(2);
    const double arrowsNeed = ArrowClearance(k1) + ArrowClearance(k2);
    const bool userPlaced = Input.UserTextPosition && Input.HasPoint(11) && HasText;
    const double w = BlockWidth();
    const double h = BlockHeight();
    const auto extentAlong = [&](double textAngle) {
        const double delta = textAngle - lineDir;
        return std::fabs(std::cos(delta)) * w + std::fabs(std::sin(delta)) * h;
    };

    const double fitAngle = Style.dimTih ? HorizontalAngle : lineAngle;
    double extent = extentAlong(fitAngle);
    double textNeed = extent + 2.0 * Gap;
    const bool notParallel = std::fabs(std::sin(fitAngle - lineDir)) > 1e-6;
    int32_t tad = Style.dimTad;
    if (notParallel && Style.dimTad != 3)
        tad = 0;
    bool together = tad == 0 && std::fabs(Style.dimTvp) < 0.7;
    if (!HasText) {
        textNeed = 0.0;
        together = false;
    }

    bool onLine = true;
    bool beside = false;
    double t = 0.0;
    if (userPlaced) {
        const TPoint3D rel = Sub(Input.Point(11), g.D1);
        t = Dot2(rel, dl);
        const double d = std::fabs(Dot2(rel, Perp(dl)));
        const double reach = h / 2.0 + Gap + (tad != 0 ? h / 2.0 + Gap : 0.0);
        onLine = t >= 0.0 && t <= length && d < reach;
        beside = (t < 0.0 || t > length) && d < reach;
    }
    if (onLine) {
        if (just >= 3) {
            Layout.TextInside = true;
            Layout.ArrowsInside = arrowsNeed <= length + 1e-9;
        } else {
            DecideFit(length, textNeed, arrowsNeed, together);
        }
        if (userPlaced)
            Layout.TextInside = true;
    } else {
        Layout.TextInside = false;
        Layout.ArrowsInside = arrowsNeed <= length + 1e-9;
    }
    const bool arrowsInside = Layout.ArrowsInside;
    const bool textInside = Layout.TextInside;
    const bool suppressArrows = Style.dimSoxd && !arrowsInside;

    // Extension lines.
    const double fixedLength = Style.dimFxl * Scale;
    const auto extension = [&](int32_t kind, const TPoint3D& origin, const TPoint3D& foot, const TPoint3D& e,
                               bool grow) {
        TPoint3D end = Add(foot, Mul(e, ExtBeyond));
        if (grow)
            end = Add(end, Mul(e, w));
        TPoint3D start = Add(origin, Mul(e, ExtOffset));
        if (Style.dimFxlOn && Len2(Sub(foot, origin)) - ExtOffset > fixedLength)
            start = Sub(foot, Mul(e, fixedLength));
        AddLine(kind, 0, start, end);
    };
    if (!Style.dimSe1)
        extension(1, p13, g.D1, e1, just == 3);
    if (!Style.dimSe2)
        extension(2, p14, g.D2, e2, just == 4);

    // Text.
    bool leaderWanted = false;
    const auto sideSuppressed = [&](int32_t side) { return side == 1 ? Style.dimSd1 : Style.dimSd2; };
    const auto clearanceOf = [&](int32_t side) { return ArrowClearance(side == 1 ? k1 : k2); };
    if (HasText) {
        TPoint3D centre;
        double angle = lineAngle;
        if (userPlaced) {
            angle = (textInside && Style.dimTih) || (!textInside && Style.dimToh) ? HorizontalAngle : lineAngle;
            centre = Input.Point(11);
            leaderWanted = !onLine;
            if (beside && Style.dimTMove == 0) {
                leaderWanted = false;
                const int32_t side = t < 0.0 ? 1 : 2;
                const double sigma = side == 1 ? -1.0 : 1.0;
                const TPoint3D end = side == 1 ? g.D1 : g.D2;
                const double c = arrowsInside || suppressArrows ? 0.0 : clearanceOf(side);
                extent = extentAlong(angle);
                const double reachT = tad != 0 ? t + sigma * extent / 2.0 : t - sigma * (extent / 2.0 + Gap);
                if (!sideSuppressed(side))
                    AddLine(0, side, Add(end, Mul(dl, sigma * c)), Add(g.D1, Mul(dl, reachT)));
            }
        } else if (just <= 2 && textInside) {
            angle = Style.dimTih ? HorizontalAngle : lineAngle;
            const double shift = w / 2.0 + ArrowSize + Gap;
            const TPoint3D anchor = just == 1 ? Add(g.D1, Mul(dl, shift))
                                  : just == 2 ? Sub(g.D2, Mul(dl, shift))
                                              : mid;
            const double side = SideOf(angle, n);
            centre = tad == 3 && notParallel ? TextClearOffset(anchor, lineAngle, angle)
                                             : PlaceBlocks(anchor, angle, tad, side);
        } else if (just <= 2) {
            angle = Style.dimToh ? HorizontalAngle : lineAngle;
            extent = extentAlong(angle);
            const int32_t tad2 = std::fabs(std::sin(angle - lineDir)) > 1e-6 ? 0 : Style.dimTad;
            if (Style.dimTMove != 0) {
                centre = Add(mid, Mul(n, h / 2.0 + ExtBeyond + Gap));
                if (Style.dimTMove == 1)
                    centre = Add(centre, Mul(dl, w / 2.0 + ArrowSize));
                leaderWanted = true;
            } else {
                const int32_t side = just == 1 ? 1 : 2;
                const double sigma = side == 1 ? -1.0 : 1.0;
                const TPoint3D end = side == 1 ? g.D1 : g.D2;
                double c = arrowsInside || suppressArrows ? clearanceOf(side) : 2.0 * clearanceOf(side);
                c = std::max(c, ArrowSize);
                const TPoint3D anchor = Add(end, Mul(dl, sigma * (extent / 2.0 + c + Gap)));
                centre = PlaceBlocks(anchor, angle, tad2, SideOf(angle, n));
                const TPoint3D lineEnd = tad2 != 0 ? Add(anchor, Mul(dl, sigma * extent / 2.0))
                                                   : Sub(anchor, Mul(dl, sigma * (extent / 2.0 + Gap)));
                if (!sideSuppressed(side))
                    AddLine(0, side, Add(end, Mul(dl, sigma * c)), lineEnd);
            }
        } else {
            const bool first = just == 3;
            const TPoint3D& foot = first ? g.D1 : g.D2;
            const TPoint3D& e = first ? e1 : e2;
            const double sigma = first ? -1.0 : 1.0;
            angle = Style.dimTih ? HorizontalAngle : Readable(AngleOf(e));
            const TPoint3D anchor = Add(foot, Mul(e, w / 2.0 + ExtBeyond));
            centre = PlaceBlocks(anchor, angle, Style.dimTad, SideOf(angle, Mul(dl, sigma)));
        }
        PlaceText(centre, angle);
        if (leaderWanted && Style.dimTMove == 1)
            AddTextLeader(mid);
    }

    // Arrowheads.
    bool out1 = !arrowsInside != Input.FlipArrow1;
    bool out2 = !arrowsInside != Input.FlipArrow2;
    if (UseTicks)
        out1 = out2 = false;
    TPoint3D end1 = g.D1;
    TPoint3D end2 = g.D2;
    const double arrowLength = ArrowLength();
    if (!suppressArrows && !Style.dimSd1) {
        if (out1) {
            AddArrow(1, g.D1, dl);
            if (ArrowClearance(k1) > 0.0)
                AddLine(0, 1, Sub(g.D1, Mul(dl, arrowLength)), Sub(g.D1, Mul(dl, 2.0 * arrowLength)));
        } else {
            end1 = AddArrow(1, g.D1, Mul(dl, -1.0));
        }
    }
    if (!suppressArrows && !Style.dimSd2) {
        if (out2) {
            AddArrow(2, g.D2, Mul(dl, -1.0));
            if (ArrowClearance(k2) > 0.0)
                AddLine(0, 2, Add(g.D2, Mul(dl, arrowLength)), Add(g.D2, Mul(dl, 2.0 * arrowLength)));
        } else {
            end2 = AddArrow(2, g.D2, dl);
        }
    }
    if (DimLineExt > 0.0) {
        if ((UseTicks || ArrowClearance(k1) == 0.0) && !out1)
            end1 = Sub(end1, Mul(dl, DimLineExt));
        if ((UseTicks || ArrowClearance(k2) == 0.0) && !out2)
            end2 = Add(end2, Mul(dl, DimLineExt));
    }

    // The dimension line between the extension lines.
    if (arrowsInside || textInside || Style.dimTofl) {
        if (Style.dimSd1 || Style.dimSd2) {
            TPoint3D split = mid;
            if (textInside && Layout.HasTextBox && !leaderWanted)
                split = Add(g.D1, Mul(dl, std::clamp(Dot2(Sub(Layout.TextBoxCentre, g.D1), dl), 0.0, length)));
            if (!Style.dimSd1)
                AddLine(0, 1, end1, split);
            if (!Style.dimSd2)
                AddLine(0, 2, split, end2);
        } else {
            AddLine(0, 0, end1, end2);
        }
    }
    Layout.DefPoints = {p13, p14, Input.Point(10)};
    return true;
}

// ---- Ordinate --------------------------------------------------------------------------------

bool TDimBuilder::BuildOrdinate()
{
    if (!Input.HasPoint(13) || !Input.HasPoint(14))
        return false;
    const TPoint3D& feature = Input.Point(13);
    const TPoint3D& leaderEnd = Input.Point(14);
    const double value = Input.HasMeasurementOverride ? Input.MeasurementOverride : DimMeasurement(Input);
    Layout.Measurement = value;
    BuildText(value, false);

    const TPoint3D localX = UnitAt(HorizontalAngle);
    TPoint3D a = Input.OrdinateIsX ? Perp(localX) : localX;
    const TPoint3D offset = Sub(leaderEnd, feature);
    if (Dot2(offset, a) < 0.0)
        a = Mul(a, -1.0);
    const TPoint3D b = Perp(a);
    const double along = Dot2(offset, a);
    const double across = Dot2(offset, b);
    const double jog = 2.0 * ArrowSize;
    const double angle = Readable(AngleOf(a));
    const double delta = angle - AngleOf(a);
    const double extent = std::fabs(std::cos(delta)) * BlockWidth() + std::fabs(std::sin(delta)) * BlockHeight();
    const int32_t tad = std::fabs(std::sin(delta)) > 1e-6 ? 0 : Style.dimTad;

    TPoint3D end = leaderEnd;
    if (HasText) {
        const TPoint3D anchor = Add(leaderEnd, Mul(a, extent / 2.0 + Gap));
        if (tad != 0)
            end = Add(leaderEnd, Mul(a, Gap + extent));
        PlaceText(PlaceBlocks(anchor, angle, tad, SideOf(angle, b)), angle);
    }
    const TPoint3D start = Add(feature, Mul(a, ExtOffset));
    if (std::fabs(across) < std::max(std::fabs(along), 1.0) * 1e-9) {
        AddLine(4, 0, start, end);
    } else {
        const TPoint3D j1 = Add(feature, Mul(a, std::max(jog, along - 2.0 * jog)));
        const TPoint3D j2 = Sub(leaderEnd, Mul(a, jog));
        AddLine(4, 0, start, j1);
        AddLine(4, 0, j1, j2);
        AddLine(4, 0, j2, end);
    }
    Layout.DefPoints = {feature, leaderEnd};
    if (Input.HasPoint(10))
        Layout.DefPoints.push_back(Input.Point(10));
    Layout.TextInside = false;
    return true;
}

// ---- Dimension arc ---------------------------------------------------------------------------

bool TDimBuilder::BuildArcDimLine(const TPoint3D& c, double r, double start, double end, bool firstFirst,
                                  bool arcSymbol)
{
    if (r < 1e-9 || end - start < 1e-12)
        return false;
    const int32_t startRole = firstFirst ? 1 : 2;
    const int32_t endRole = firstFirst ? 2 : 1;
    const auto suppressed = [&](int32_t role) { return role == 1 ? Style.dimSd1 : Style.dimSd2; };
    const auto flipped = [&](int32_t role) { return role == 1 ? Input.FlipArrow1 : Input.FlipArrow2; };
    const TDimArrowHead kStart = ArrowKind(startRole);
    const TDimArrowHead kEnd = ArrowKind(endRole);

    const double room = (end - start) * r;
    const double midAngle = (start + end) / 2.0;
    const double tangent = Readable(midAngle + HalfPi);
    const double arrowsNeed = ArrowClearance(kStart) + ArrowClearance(kEnd);
    const double symbolWidth = arcSymbol && Style.GetDimArcSym() == 0 ? 1.8 * TextHeight : 0.0;
    const double w = BlockWidth();
    const double h = BlockHeight();
    const double fitAngle = Style.dimTih ? HorizontalAngle : tangent;
    const double delta = fitAngle - tangent;
    const double extent = std::fabs(std::sin(delta)) * h + std::fabs(std::cos(delta)) * (w + symbolWidth);
    double textNeed = extent + 2.0 * Gap;
    const int32_t tad = std::fabs(std::sin(delta)) > 1e-6 ? 0 : Style.dimTad;
    bool together = tad == 0 && std::fabs(Style.dimTvp) < 0.7;
    if (!HasText) {
        textNeed = 0.0;
        together = false;
    }
    const bool userPlaced = Input.UserTextPosition && Input.HasPoint(11) && HasText;
    DecideFit(room, textNeed, arrowsNeed, together);
    double theta = 0.0;
    if (userPlaced) {
        const TPoint3D rel = Sub(Input.Point(11), c);
        theta = AngleOf(rel);
        Layout.TextInside = NormAngle(theta - start) <= end - start &&
                            std::fabs(Len2(rel) - r) < 2.0 * Gap + h / 2.0 + TextHeight;
    }
    const bool arrowsInside = Layout.ArrowsInside;
    const bool textInside = Layout.TextInside;
    const bool suppressArrows = Style.dimSoxd && !arrowsInside;

    bool leaderWanted = false;
    if (HasText) {
        double angle = tangent;
        TPoint3D centre;
        if (userPlaced) {
            angle = (textInside && Style.dimTih) || (!textInside && Style.dimToh) ? HorizontalAngle
                                                                                 : Readable(theta + HalfPi);
            centre = Input.Point(11);
            leaderWanted = !textInside;
        } else if (textInside) {
            if (Style.dimTih)
                angle = HorizontalAngle;
            centre = PlaceBlocks(ArcPointAt(c, r, midAngle), angle, tad, SideOf(angle, UnitAt(midAngle)));
        } else if (Style.dimTMove != 0) {
            if (Style.dimToh)
                angle = HorizontalAngle;
            centre = ArcPointAt(c, h / 2.0 + r + ExtBeyond + Gap, midAngle);
            leaderWanted = true;
        } else {
            const double clear = arrowsInside || suppressArrows ? ArrowSize : 2.0 * ArrowSize;
            const double at = end + (extent / 2.0 + clear + Gap) / r;
            const double readable = Readable(at + HalfPi);
            angle = Style.dimToh ? HorizontalAngle : readable;
            const int32_t tad2 = std::fabs(std::sin(angle - readable)) > 1e-6 ? 0 : Style.dimTad;
            centre = PlaceBlocks(ArcPointAt(c, r, at), angle, tad2, SideOf(angle, UnitAt(at)));
            if (!suppressed(endRole))
                AddArc(0, endRole, c, r, end + clear / r,
                       tad2 != 0 ? at + (extent / 2.0) / r : at - (extent / 2.0 + Gap) / r);
        }
        PlaceText(centre, angle);
        if (leaderWanted && Style.dimTMove == 1)
            AddTextLeader(ArcPointAt(c, r, midAngle));
    }

    const int32_t arcSym = Style.GetDimArcSym();
    if (arcSymbol && Layout.HasTextBox && (arcSym == 0 || arcSym == 1)) {
        const TPoint3D along = UnitAt(Layout.TextAngle);
        const TPoint3D up = Perp(along);
        const TPoint3D& box = Layout.TextBoxCentre;
        const TPoint3D centre =
            arcSym == 1 ? Add(box, Mul(up, 0.2 * TextHeight + Layout.TextBoxHeight / 2.0))
                        : Sub(Sub(box, Mul(along, TextHeight + Layout.TextBoxWidth / 2.0)), Mul(up, 0.4 * TextHeight));
        AddArc(9, 0, centre, 0.8 * TextHeight, Layout.TextAngle, Layout.TextAngle + std::numbers::pi);
    }

    bool outStart = !arrowsInside != flipped(startRole);
    bool outEnd = !arrowsInside != flipped(endRole);
    if (UseTicks)
        outStart = outEnd = false;
    const double a = ArrowLength() / r;
    double arcStart = start;
    double arcEnd = end;
    if (!suppressArrows && !suppressed(startRole)) {
        const TPoint3D tip = ArcPointAt(c, r, start);
        const TPoint3D base = ArcPointAt(c, r, outStart ? start - a : start + a);
        AddArrow(startRole, tip, UnitOr(Sub(tip, base), UnitAt(start - HalfPi)));
        if (ArrowClearance(kStart) > 0.0) {
            if (outStart)
                AddArc(0, startRole, c, r, start - 2.0 * a, start - a);
            else
                arcStart = start + a;
        }
    }
    if (!suppressArrows && !suppressed(endRole)) {
        const TPoint3D tip = ArcPointAt(c, r, end);
        const TPoint3D base = ArcPointAt(c, r, outEnd ? end + a : end - a);
        AddArrow(endRole, tip, UnitOr(Sub(tip, base), UnitAt(end + HalfPi)));
        if (ArrowClearance(kEnd) > 0.0) {
            if (outEnd)
                AddArc(0, endRole, c, r, end + a, end + 2.0 * a);
            else
                arcEnd = end - a;
        }
    }
    if (DimLineExt > 0.0) {
        if ((UseTicks || ArrowClearance(kStart) == 0.0) && !outStart)
            arcStart -= DimLineExt / r;
        if ((UseTicks || ArrowClearance(kEnd) == 0.0) && !outEnd)
            arcEnd += DimLineExt / r;
    }
    if (arrowsInside || textInside || Style.dimTofl) {
        if (Style.dimSd1 || Style.dimSd2) {
            double split = midAngle;
            if (textInside && Layout.HasTextBox && !leaderWanted)
                split = std::clamp(start + NormAngle(AngleOf(Sub(Layout.TextBoxCentre, c)) - start), start, end);
            if (!suppressed(startRole))
                AddArc(0, startRole, c, r, arcStart, split);
            if (!suppressed(endRole))
                AddArc(0, endRole, c, r, split, arcEnd);
        } else {
            AddArc(0, 0, c, r, arcStart, arcEnd);
        }
    }
    return true;
}

void TDimBuilder::AddRadialExtLine(int32_t kind, const TPoint3D& c, const TPoint3D& u, double nearDist,
                                   double farDist, double r)
{
    if (r > farDist + 1e-9)
        AddLine(kind, 0, Add(c, Mul(u, farDist + ExtOffset)), Add(c, Mul(u, r + ExtBeyond)));
    else if (r < nearDist - 1e-9)
        AddLine(kind, 0, Add(c, Mul(u, nearDist - ExtOffset)), Add(c, Mul(u, std::max(0.0, r - ExtBeyond))));
}

// ---- Angular ---------------------------------------------------------------------------------

bool TDimBuilder::BuildAngular()
{
    if (Input.Kind == dlkAngular2Line) {
        for (int32_t role : {10, 13, 14, 15, 16})
            if (!Input.HasPoint(role))
                return false;
        TTwoLineGeometry g;
        if (!TwoLineAngleGeometry(Input, g))
            return false;
        const double r = Len2(Sub(Input.Point(16), g.C));
        const double value = Input.HasMeasurementOverride ? Input.MeasurementOverride : g.End - g.Start;
        Layout.Measurement = value;
        BuildText(value, true);
        const auto extension = [&](int32_t kind, const TPoint3D& d, int32_t roleA, int32_t roleB) {
            const double p = Dot2(Sub(Input.Point(roleA), g.C), d);
            const double q = Dot2(Sub(Input.Point(roleB), g.C), d);
            AddRadialExtLine(kind, g.C, d, std::min(p, q), std::max(p, q), r);
        };
        if (!Style.dimSe1)
            extension(1, g.D1, 13, 14);
        if (!Style.dimSe2)
            extension(2, g.D2, 15, 10);
        if (!BuildArcDimLine(g.C, r, g.Start, g.End, g.FirstFirst, false))
            return false;
        Layout.DefPoints = {Input.Point(13), Input.Point(14), Input.Point(15), Input.Point(10), Input.Point(16)};
        return true;
    }
    for (int32_t role : {10, 13, 14, 15})
        if (!Input.HasPoint(role))
            return false;
    const TPoint3D& c = Input.Point(15);
    const TPoint3D ray1 = Sub(Input.Point(13), c);
    const TPoint3D ray2 = Sub(Input.Point(14), c);
    if (Len2(ray1) < 1e-9 || Len2(ray2) < 1e-9)
        return false;
    double start = 0.0;
    double end = 0.0;
    bool firstFirst = true;
    ArcContaining(AngleOf(ray1), AngleOf(ray2), AngleOf(Sub(Input.Point(10), c)), start, end, firstFirst);
    const double r = Len2(Sub(Input.Point(10), c));
    const double value = Input.HasMeasurementOverride ? Input.MeasurementOverride : end - start;
    Layout.Measurement = value;
    BuildText(value, true);
    if (!Style.dimSe1)
        AddRadialExtLine(1, c, UnitOr(ray1, ray1), Len2(ray1), Len2(ray1), r);
    if (!Style.dimSe2)
        AddRadialExtLine(2, c, UnitOr(ray2, ray2), Len2(ray2), Len2(ray2), r);
    if (!BuildArcDimLine(c, r, start, end, firstFirst, false))
        return false;
    Layout.DefPoints = {c, Input.Point(13), Input.Point(14), Input.Point(10)};
    return true;
}

// ---- Arc length ------------------------------------------------------------------------------

bool TDimBuilder::BuildArcLength()
{
    for (int32_t role : {10, 13, 14, 15})
        if (!Input.HasPoint(role))
            return false;
    const TPoint3D& c = Input.Point(15);
    const TPoint3D& p13 = Input.Point(13);
    const TPoint3D& p14 = Input.Point(14);
    const double radius = Len2(Sub(p13, c));
    const double arcRadius = Len2(Sub(Input.Point(10), c));
    if (radius < 1e-9 || arcRadius < 1e-9)
        return false;
    double start = 0.0;
    double end = 0.0;
    bool firstFirst = true;
    ArcContaining(AngleOf(Sub(p13, c)), AngleOf(Sub(p14, c)), AngleOf(Sub(Input.Point(10), c)), start, end,
                  firstFirst);
    const double value = Input.HasMeasurementOverride ? Input.MeasurementOverride : (end - start) * radius;
    Layout.Measurement = value;
    BuildText(value, false);
    const double sigma = arcRadius >= radius ? 1.0 : -1.0;
    if (end - start > HalfPi) {
        const auto radial = [&](int32_t kind, const TPoint3D& p) {
            const TPoint3D r = UnitOr(Sub(p, c), Vec(1.0, 0.0));
            AddLine(kind, 0, Add(c, Mul(r, radius + sigma * ExtOffset)), Add(c, Mul(r, arcRadius + sigma * ExtBeyond)));
        };
        if (!Style.dimSe1)
            radial(1, p13);
        if (!Style.dimSe2)
            radial(2, p14);
    } else {
        const TPoint3D bisector = UnitAt((start + end) / 2.0);
        const auto foot = [&](const TPoint3D& p) {
            const TPoint3D rel = Sub(p, c);
            const double q = Dot2(rel, bisector);
            const double d = std::max(0.0, arcRadius * arcRadius + q * q - Dot2(rel, rel));
            const double t = arcRadius >= radius ? std::sqrt(d) - q : -q - std::sqrt(d);
            return Add(p, Mul(bisector, t));
        };
        const TPoint3D towards = Mul(bisector, sigma);
        if (!Style.dimSe1)
            AddLine(1, 0, Add(p13, Mul(towards, ExtOffset)), Add(foot(p13), Mul(towards, ExtBeyond)));
        if (!Style.dimSe2)
            AddLine(2, 0, Add(p14, Mul(towards, ExtOffset)), Add(foot(p14), Mul(towards, ExtBeyond)));
        const TPoint3D& startPoint = firstFirst ? p13 : p14;
        const TPoint3D& otherPoint = firstFirst ? p14 : p13;
        start = AngleOf(Sub(foot(startPoint), c));
        end = start + NormAngle(AngleOf(Sub(foot(otherPoint), c)) - start);
    }
    if (!BuildArcDimLine(c, arcRadius, start, end, firstFirst, true))
        return false;
    if (Input.ArcLeader && Layout.HasTextBox) {
        const TPoint3D r = UnitOr(Sub(Layout.TextBoxCentre, c), UnitAt((start + end) / 2.0));
        const TPoint3D tip = Add(c, Mul(r, radius));
        AddLine(3, 0, Sub(Layout.TextBoxCentre, Mul(r, sigma * (Layout.TextBoxHeight / 2.0 + Gap))), tip);
        AddArrow(3, tip, Mul(r, -sigma));
    }
    Layout.DefPoints = {c, p13, p14, Input.Point(10)};
    return true;
}

// ---- Radius and diameter ---------------------------------------------------------------------

bool TDimBuilder::BuildRadial(bool isDiameter)
{
    if (!Input.HasPoint(10) || !Input.HasPoint(15))
        return false;
    const TPoint3D& p10 = Input.Point(10);
    const TPoint3D& p15 = Input.Point(15);
    TPoint3D c = p10;
    TPoint3D nearPoint = p15;
    TPoint3D farPoint = p10;
    double r = Len2(Sub(p15, p10));
    double value = r;
    if (isDiameter) {
        c = Mid(p10, p15);
        r /= 2.0;
        value = 2.0 * r;
        if (Input.HasPoint(11) && Len2(Sub(Input.Point(11), p10)) < Len2(Sub(Input.Point(11), p15)))
            std::swap(nearPoint, farPoint);
    }
    if (r < 1e-9)
        return false;
    if (Input.HasMeasurementOverride)
        value = Input.MeasurementOverride;
    Layout.Measurement = value;
    BuildText(value, false);
    const double w = BlockWidth();

    const TPoint3D u = UnitOr(Sub(nearPoint, c), Vec(1.0, 0.0));
    TPoint3D anchor;
    if (Input.HasPoint(11))
        anchor = Input.Point(11);
    else if (Style.dimTix)
        anchor = Add(c, Mul(u, (r - ArrowSize) / 2.0));
    else
        anchor = Add(c, Mul(u, w / 2.0 + 2.0 * ArrowSize + r + Gap));
    const bool outside = Len2(Sub(anchor, c)) > r + 1e-9;
    Layout.TextInside = !outside;
    Layout.ArrowsInside = !outside;
    double angle = Readable(AngleOf(u));
    const bool horizontal = (outside && Style.dimToh) || (!outside && Style.dimTih);
    if (horizontal)
        angle = HorizontalAngle;

    const TPoint3D trimmed = AddArrow(1, nearPoint, Input.FlipArrow1 != outside ? Mul(u, -1.0) : u);
    const TPoint3D end1 = Input.FlipArrow1 ? nearPoint : trimmed;
    TPoint3D landing = end1;
    if (HasText) {
        TPoint3D centre = anchor;
        if (horizontal) {
            const TPoint3D x = Vec(1.0, 0.0);
            const TPoint3D y = Vec(0.0, 1.0);
            const double sigma = anchor.x >= nearPoint.x ? 1.0 : -1.0;
            const double v = Style.dimTad != 0 ? TextVerticalOffset(Style.dimTad, 1.0) : Style.dimTvp * TextHeight;
            if (outside) {
                double along = sigma * w;
                if (Style.dimTad != 0) {
                    centre = Add(anchor, Add(Mul(x, sigma * w / 2.0), Mul(y, v)));
                } else {
                    centre = Add(anchor, Add(Mul(x, sigma * (w / 2.0 + ArrowSize + Gap)), Mul(y, v)));
                    along = sigma * ArrowSize;
                }
                landing = Add(anchor, Mul(x, along));
            }
        } else {
            const TPoint3D foot = Add(c, Mul(u, Dot2(Sub(anchor, c), u)));
            centre = PlaceBlocks(foot, angle, Style.dimTad, SideOf(angle, u));
            landing = Style.dimTad != 0 ? Add(foot, Mul(u, w / 2.0 + Gap)) : Sub(foot, Mul(u, w / 2.0 + Gap));
        }
        PlaceText(centre, angle);
    }
    if (outside) {
        if (horizontal && HasText) {
            AddLine(0, 0, end1, anchor);
            AddLine(0, 0, anchor, landing);
        } else {
            AddLine(0, 0, end1, landing);
        }
        if (Style.dimTofl) {
            if (isDiameter)
                AddLine(0, 0, AddArrow(2, farPoint, Mul(u, -1.0)), nearPoint);
            else
                AddLine(0, 0, c, nearPoint);
        } else {
            AddCentreMark(c, r);
        }
    } else if (isDiameter) {
        AddLine(0, 0, AddArrow(2, farPoint, Mul(u, -1.0)), end1);
    } else {
        AddLine(0, 0, c, end1);
    }
    AddArcExtension(c, r, AngleOf(u));
    Layout.DefPoints = {p15, p10};
    return true;
}

// ---- Jogged radius ---------------------------------------------------------------------------

bool TDimBuilder::BuildJoggedRadius()
{
    for (int32_t role : {10, 13, 14, 15})
        if (!Input.HasPoint(role))
            return false;
    const TPoint3D& c = Input.Point(10);
    const TPoint3D& onCurve = Input.Point(15);
    const TPoint3D& shownCentre = Input.Point(13);
    const TPoint3D& jogPoint = Input.Point(14);
    const double r = Len2(Sub(onCurve, c));
    if (r < 1e-9)
        return false;
    const double value = Input.HasMeasurementOverride ? Input.MeasurementOverride : r;
    Layout.Measurement = value;
    BuildText(value, false);

    const TPoint3D u = UnitOr(Sub(onCurve, c), Vec(1.0, 0.0));
    const TPoint3D n = Perp(u);
    double jogAngle = Style.dimJogAng;
    if (jogAngle <= 1e-6 || jogAngle >= std::numbers::pi - 1e-6)
        jogAngle = std::numbers::pi / 4.0;
    const double o13 = Dot2(Sub(shownCentre, c), n);
    const double o14 = Dot2(Sub(jogPoint, c), n);
    TPoint3D f = Rotated(u, std::numbers::pi - jogAngle);
    if (Dot2(f, n) * o13 > 0.0)
        f = Rotated(u, -(std::numbers::pi - jogAngle));
    const double fn = Dot2(f, n);

    const TPoint3D textPoint = Input.HasPoint(11) ? Input.Point(11) : Add(c, Mul(Sub(onCurve, c), 0.75));
    const bool outside = Len2(Sub(textPoint, c)) > r + 1e-9;
    Layout.TextInside = !outside;

    TPoint3D end1 = onCurve;
    if (Input.FlipArrow1 == outside)
        end1 = AddArrow(1, onCurve, u);
    else
        AddArrow(1, onCurve, Mul(u, -1.0));

    if (std::fabs(o13) >= 1e-9 && std::fabs(fn) >= 1e-9) {
        const TPoint3D v = Sub(jogPoint, Mul(f, o14 / fn));
        const TPoint3D wj = Add(jogPoint, Mul(f, (o13 - o14) / fn));
        AddLine(0, 0, shownCentre, wj);
        AddLine(7, 0, wj, v);
        AddLine(0, 0, v, end1);
    } else {
        AddLine(0, 0, shownCentre, end1);
    }

    if (HasText) {
        double angle = Readable(AngleOf(u));
        if ((outside && Style.dimToh) || (!outside && Style.dimTih))
            angle = HorizontalAngle;
        const TPoint3D foot = Add(c, Mul(u, Dot2(Sub(textPoint, c), u)));
        const TPoint3D centre = std::fabs(std::sin(angle - HorizontalAngle)) > 1e-9
                                    ? PlaceBlocks(foot, angle, Style.dimTad, SideOf(angle, u))
                                    : textPoint;
        PlaceText(centre, angle);
        if (outside)
            AddLine(0, 0, Add(onCurve, Mul(u, ArrowLength())), Add(foot, Mul(u, BlockWidth() / 2.0 + Gap)));
    }
    AddArcExtension(c, r, AngleOf(u));
    Layout.DefPoints = {onCurve, shownCentre, jogPoint};
    return true;
}

} // namespace ordax::dimlayout
