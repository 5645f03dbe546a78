#pragma once

// The drawing's drone survey records.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TDroneSurveyLibrary {
public:
    TDroneSurveyLibrary() = default;
    TDroneSurveyLibrary(const TDroneSurveyLibrary&) = delete;
    TDroneSurveyLibrary& operator=(const TDroneSurveyLibrary&) = delete;
};

} // namespace ordax
