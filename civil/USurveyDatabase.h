#pragma once

// The drawing's survey database: the survey point records behind its COGO
// points, kept in ascending order of their numbers, with the next free point
// number and the style given to all points. Records live independently of
// the COGO point entities; the entities create, refresh and remove them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

// One survey point record; Number is its unique key.
class TCivilPoint {
public:
    int32_t Number = 0;
    double Northing = 0.0;
    double Easting = 0.0;
    double Elevation = 0.0;
    std::string RawDescription;
    std::string FullDescription;
    bool Locked = false;
    std::string Name;
};

class TSurveyDatabase {
public:
    TSurveyDatabase() = default;
    TSurveyDatabase(const TSurveyDatabase&) = delete;
    TSurveyDatabase& operator=(const TSurveyDatabase&) = delete;

    // Ascending by Number.
    std::vector<std::unique_ptr<TCivilPoint>> Points;
    int32_t NextNumber = 1;
    std::string AllPointsStyle = "Standard";

    // Frees every record; NextNumber goes back to 1, AllPointsStyle stays.
    void Clear();
    int32_t PointCount() const { return static_cast<int32_t>(Points.size()); }
    // Null outside the list.
    TCivilPoint* GetPoint(int32_t index) const;
    int32_t NextPointNumber() const { return NextNumber; }
    // 0 when empty.
    int32_t MaxPointNumber() const;
    // The index of record N, or -(insertion index + 1) when there is none.
    int32_t IndexOfNumber(int32_t number) const;
    // The index of record N, else where N would be inserted.
    int32_t InsertionIndex(int32_t number) const;
    TCivilPoint* FindPoint(int32_t number) const;

    // A number of 0 or less takes NextNumber; NextNumber never decreases and
    // always stays above every number given. A record of the same number is
    // replaced. Both descriptions are RawDescription; callers set the full
    // description, lock and name afterwards.
    TCivilPoint* AddPoint(double northing, double easting, double elevation, const std::string& rawDescription,
                          int32_t number);
    // Nothing when there is no record N.
    void DeletePoint(int32_t number);
};

} // namespace ordax
