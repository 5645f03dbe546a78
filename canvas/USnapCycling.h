#pragma once

// Two services on top of the object-snap search: the 3D object snap (vertices,
// edge midpoints and face centres of 3D faces, knots of splines, chosen by
// the drawing's 3D-snap word) and snap cycling, which gathers every distinct
// snap under the cursor, mode by mode and object by object, in the order the
// user steps through them. Nothing is kept between calls.

#include "canvas/UObjectSnap.h"

#include <cstdint>
#include <vector>

namespace ordax {

using TOsnapResultArray = std::vector<TOsnapResult>;

// Bits of the 3D-snap word; bit value 1 switches 3D snapping off.
inline constexpr int32_t Osnap3DOff = 1;
inline constexpr int32_t Osnap3DVertex = 2;
inline constexpr int32_t Osnap3DMidEdge = 4;
inline constexpr int32_t Osnap3DFaceCenter = 8;
inline constexpr int32_t Osnap3DKnot = 16;

// 1 (endpoint-like) .. 7 (centre); 8 for the modes never collected.
int32_t OsnapPriority(TOsnapType mode);

// The best 3D snap within the aperture, or the empty result.
void Find3DObjectSnap(TOsnapResult& result, const TPoint& cursorScreen, const TViewportParams& view,
                      double apertureSq, int32_t modes3D, const TDrawObjectRefList* candidates,
                      const TDrawObject* exclude);
// Every distinct snap of the query's modes under the cursor, by priority and
// then by screen distance. The query's candidate list is left as it is.
void CollectSnapCandidates(TOsnapResultArray& list, const TOsnapQuery& query);

} // namespace ordax
