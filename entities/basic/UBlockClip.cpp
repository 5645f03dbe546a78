#include "entities/basic/UBlockClip.h"

#include "core/model/UPolygonClip.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADSpline.h"

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr double Negligible = 1e-12;

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

TPoint3D Lerp(const TPoint3D& a, const TPoint3D& b, double t)
{
    return Point3D(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

double PiecesLength2D(const TClipPieces& pieces)
{
    double length = 0.0;
    for (const TPoint3DArray& piece : pieces)
        for (size_t i = 1; i < piece.size(); ++i)
            length += std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y);
    return length;
}

} // namespace

bool IsInsideClip(const TPoint3DArray& polygon, bool invert, double x, double y)
{
    return PointInPolygonWinding(x, y, polygon) != invert;
}

int32_t ClassifyBox(const TBoundingBox& box, const TPoint3DArray& polygon, bool invert)
{
    if (IsBoxEmpty(box))
        return ClipInside;
    for (const TPoint3D& v : polygon)
        if (box.Min.x < v.x && v.x < box.Max.x && box.Min.y < v.y && v.y < box.Max.y)
            return ClipCrossing;
    const double perimeter = 2.0 * ((box.Max.y - box.Min.y) + (box.Max.x - box.Min.x));
    if (perimeter < Negligible)
        return IsInsideClip(polygon, invert, box.Min.x, box.Min.y) ? ClipInside : ClipOutside;
    const TPoint3DArray outline = {{box.Min.x, box.Min.y, 0}, {box.Max.x, box.Min.y, 0}, {box.Max.x, box.Max.y, 0},
                                   {box.Min.x, box.Max.y, 0}, {box.Min.x, box.Min.y, 0}};
    const double inside = PiecesLength2D(ClipPolyline(outline, polygon, invert));
    if (inside <= perimeter * 1e-9)
        return ClipOutside;
    return inside >= perimeter * 0.999999999 ? ClipInside : ClipCrossing;
}

bool ClassifyBoxInside(const TBoundingBox& box, const TPoint3DArray& polygon, bool invert)
{
    const int32_t kind = ClassifyBox(box, polygon, invert);
    if (kind != ClipCrossing)
        return kind == ClipInside;
    return IsInsideClip(polygon, invert, (box.Min.x + box.Max.x) / 2, (box.Min.y + box.Max.y) / 2);
}

bool IsClippable(const TDrawObject& object)
{
    if (object.hatchVisible)
        return false;
    if (const auto* polyline = dynamic_cast<const TCADPolyline*>(&object))
        return !polyline->HasWidths();
    return dynamic_cast<const TCADLine*>(&object) != nullptr || dynamic_cast<const TCADArc*>(&object) != nullptr ||
           dynamic_cast<const TCADCircle*>(&object) != nullptr ||
           dynamic_cast<const TCADEllipse*>(&object) != nullptr || dynamic_cast<const TCADSpline*>(&object) != nullptr;
}

TPoint3DArray GetClipOutline(const TDrawObject& object)
{
    TPoint3DArray points;
    object.GetOutlinePoints(points);
    const auto* polyline = dynamic_cast<const TCADPolyline*>(&object);
    const bool ring = dynamic_cast<const TCADCircle*>(&object) != nullptr || (polyline != nullptr && polyline->Closed);
    if (ring && points.size() > 1 &&
        std::hypot(points.front().x - points.back().x, points.front().y - points.back().y) > Negligible)
        points.push_back(points.front());
    return points;
}

TClipPieces ClipPolyline(const TPoint3DArray& points, const TPoint3DArray& polygon, bool invert)
{
    TClipPieces pieces;
    if (points.size() < 2 || polygon.size() < 3)
        return pieces;
    TPoint3DArray current;
    const auto closePiece = [&] {
        if (current.size() >= 2)
            pieces.push_back(std::move(current));
        current.clear();
    };
    const size_t n = polygon.size();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const TPoint3D& a = points[i];
        const TPoint3D& b = points[i + 1];
        std::vector<double> params{0.0};
        const double rx = b.x - a.x;
        const double ry = b.y - a.y;
        for (size_t j = 0; j < n; ++j) {
            const TPoint3D& c = polygon[j];
            const TPoint3D& d = polygon[(j + 1) % n];
            const double ex = d.x - c.x;
            const double ey = d.y - c.y;
            const double den = Cross(rx, ry, ex, ey);
            if (std::abs(den) < 1e-300)
                continue;
            const double qx = c.x - a.x;
            const double qy = c.y - a.y;
            const double u = Cross(qx, qy, ex, ey) / den;
            const double v = Cross(qx, qy, rx, ry) / den;
            if (u > 0.0 && u < 1.0 && v >= 0.0 && v <= 1.0)
                params.push_back(u);
        }
        params.push_back(1.0);
        std::stable_sort(params.begin(), params.end());
        for (size_t k = 0; k + 1 < params.size(); ++k) {
            const double p = params[k];
            const double q = params[k + 1];
            if (q - p < Negligible)
                continue;
            const TPoint3D mid = Lerp(a, b, (p + q) / 2);
            if (IsInsideClip(polygon, invert, mid.x, mid.y)) {
                if (current.empty())
                    current.push_back(Lerp(a, b, p));
                current.push_back(Lerp(a, b, q));
            } else
                closePiece();
        }
    }
    closePiece();
    return pieces;
}

void ClipObjectArray(TDrawObjectArray& objects, const TPoint3DArray& polygon, bool invert, TCADCanvas* canvas,
                     TDrawObject* link)
{
    TDrawObjectArray kept;
    for (auto& object : objects) {
        const int32_t kind = ClassifyBox(object->Bounds, polygon, invert);
        if (kind == ClipInside)
            kept.push_back(std::move(object));
        else if (kind == ClipCrossing && IsClippable(*object)) {
            for (const TPoint3DArray& piece : ClipPolyline(GetClipOutline(*object), polygon, invert)) {
                auto polyline = std::make_unique<TCADPolyline>(canvas);
                object->CopyPropertiesTo(*polyline);
                for (const TPoint3D& p : piece)
                    polyline->AddPoint(p);
                polyline->ContainingInsert = link;
                polyline->RecalcBounds();
                kept.push_back(std::move(polyline));
            }
        } else if (kind == ClipCrossing && ClassifyBoxInside(object->Bounds, polygon, invert))
            kept.push_back(std::move(object));
    }
    objects = std::move(kept);
}

void ClipObjectList(TDrawObjectList* list, const TPoint3DArray& polygon, bool invert, TCADCanvas* canvas)
{
    if (list == nullptr || polygon.size() < 3)
        return;
    TDrawObjectArray objects;
    while (list->Count() > 0)
        objects.push_back(list->Extract(0));
    ClipObjectArray(objects, polygon, invert, canvas, nullptr);
    for (auto& object : objects)
        list->Add(std::move(object));
}

} // namespace ordax
