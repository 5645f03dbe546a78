#pragma once

// The drawing's survey database: the point records behind its COGO points.
// TODO: its contents arrive with its own subsystem; the drawing only creates
// and frees it so far.

namespace ordax {

class TSurveyDatabase {
public:
    TSurveyDatabase() = default;
    TSurveyDatabase(const TSurveyDatabase&) = delete;
    TSurveyDatabase& operator=(const TSurveyDatabase&) = delete;
};

} // namespace ordax
