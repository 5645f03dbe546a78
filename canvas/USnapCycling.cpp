#include "canvas/USnapCycling.h"

#include "canvas/USnapGeometry.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADSpline.h"

#include <cstdlib>

namespace ordax {

namespace {

constexpr int32_t HighestCollectedPriority = 7;

double ScreenDistanceSq(const TOsnapResult& r, const TPoint& cursor)
{
    const double dx = double(r.ScreenPos.X) - cursor.X, dy = double(r.ScreenPos.Y) - cursor.Y;
    return dx * dx + dy * dy;
}

bool HoldsScreenPoint(const TOsnapResultArray& list, const TOsnapResult& r)
{
    for (const TOsnapResult& other : list)
        if (std::abs(other.ScreenPos.X - r.ScreenPos.X) <= 1 && std::abs(other.ScreenPos.Y - r.ScreenPos.Y) <= 1)
            return true;
    return false;
}

} // namespace

int32_t OsnapPriority(TOsnapType mode)
{
    switch (mode) {
    case ostEndpoint:
    case ostNode:
    case ostInsertion:
    case ostGeometricCenter:
        return 1;
    case ostMidpoint:
    case ostQuadrant:
        return 2;
    case ostIntersection:
    case ostApparentInt:
        return 3;
    case ostPerpendicular:
        return 4;
    case ostTangent:
        return 5;
    case ostNearest:
        return 6;
    case ostCenter:
        return 7;
    default:
        return 8;
    }
}

void Find3DObjectSnap(TOsnapResult& result, const TPoint& cursorScreen, const TViewportParams& view,
                      double apertureSq, int32_t modes3D, const TDrawObjectRefList* candidates,
                      const TDrawObject* exclude)
{
    ResetOsnapResult(result);
    if (candidates == nullptr)
        return;
    double best = 1e300;
    auto offer = [&](const TPoint3D& p, TOsnapType kind) {
        TPoint s;
        double d2 = 0.0;
        if (SnapScreenDistanceSq(p, view, cursorScreen, s, d2) && d2 <= apertureSq && d2 < best) {
            best = d2;
            result = TOsnapResult{kind, p, s, true};
        }
    };
    for (const TDrawObject* obj : *candidates) {
        if (obj == exclude)
            continue;
        const int32_t n = obj->PointCount();
        if (dynamic_cast<const TCADFace*>(obj) != nullptr && n >= 3) {
            TPoint3D sum;
            for (int32_t i = 0; i < n; ++i) {
                const TPoint3D a = obj->GetPoint(i), b = obj->GetPoint((i + 1) % n);
                if ((modes3D & Osnap3DVertex) != 0)
                    offer(a, ost3DVertex);
                if ((modes3D & Osnap3DMidEdge) != 0)
                    offer(ScaleVector(AddPoints(a, b), 0.5), ost3DMidEdge);
                sum = AddPoints(sum, a);
            }
            if ((modes3D & Osnap3DFaceCenter) != 0)
                offer(ScaleVector(sum, 1.0 / n), ost3DFaceCenter);
        } else if (dynamic_cast<const TCADSpline*>(obj) != nullptr && (modes3D & Osnap3DKnot) != 0) {
            for (const TPoint3D& p : obj->Points)
                offer(p, ost3DKnot);
        }
    }
}

void CollectSnapCandidates(TOsnapResultArray& list, const TOsnapQuery& query)
{
    list.clear();
    if (query.Candidates == nullptr)
        return;
    const TDrawObjectRefList all = *query.Candidates;
    TDrawObjectRefList work;
    TOsnapQuery run = query;
    run.Candidates = &work;
    auto search = [&](TOsnapType mode, bool includeInProgress) {
        run.Modes = OsnapBit(mode);
        run.IncludeInProgress = includeInProgress;
        TOsnapResult r;
        FindObjectSnap(r, run);
        if (r.Valid && !HoldsScreenPoint(list, r))
            list.push_back(r);
    };
    for (int32_t priority = 1; priority <= HighestCollectedPriority; ++priority) {
        for (int32_t m = ostNone; m <= ost3DKnot; ++m) {
            const auto mode = static_cast<TOsnapType>(m);
            if (!HasOsnap(query.Modes, mode) || OsnapPriority(mode) != priority)
                continue;
            if (mode == ostIntersection || mode == ostApparentInt) {
                work = all;
                search(mode, query.IncludeInProgress);
                continue;
            }
            for (TDrawObject* obj : all) {
                work.assign(1, obj);
                search(mode, false);
            }
            if (query.IncludeInProgress) {
                work.clear();
                search(mode, true);
            }
        }
    }
    // Stable insertion sort: by priority, then nearest first.
    for (size_t i = 1; i < list.size(); ++i) {
        const TOsnapResult item = list[i];
        const int32_t p = OsnapPriority(item.SnapType);
        const double d = ScreenDistanceSq(item, query.CursorScreen);
        size_t j = i;
        while (j > 0) {
            const TOsnapResult& prev = list[j - 1];
            const int32_t pp = OsnapPriority(prev.SnapType);
            if (pp < p || (pp == p && ScreenDistanceSq(prev, query.CursorScreen) <= d))
                break;
            list[j] = prev;
            --j;
        }
        list[j] = item;
    }
}

} // namespace ordax
