#pragma once

// Geometry cases that run twice: near the origin and moved to survey
// coordinates, where a double keeps far fewer digits after the point. The
// parameter is a tuple of the case (with a Name) and the offset.

#include "core/model/UGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace ordax::test {

inline const TPoint3D SurveyOffset{2'500'000.25, 7'300'000.5, 0};

inline auto NearOriginAndAtSurveyCoordinates() { return testing::Values(TPoint3D{0, 0, 0}, SurveyOffset); }

template <class TParam>
std::string OffsetCaseName(const testing::TestParamInfo<TParam>& info)
{
    return std::string(std::get<0>(info.param).Name) +
           (std::get<1>(info.param).x == 0.0 ? "" : "AtSurveyCoordinates");
}

} // namespace ordax::test
