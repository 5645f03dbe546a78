#include "civil/USurveyDatabase.h"

#include <limits>

namespace ordax {

void TSurveyDatabase::Clear()
{
    Points.clear();
    NextNumber = 1;
}

TCivilPoint* TSurveyDatabase::GetPoint(int32_t index) const
{
    if (index < 0 || index >= PointCount())
        return nullptr;
    return Points[static_cast<size_t>(index)].get();
}

int32_t TSurveyDatabase::MaxPointNumber() const
{
    return Points.empty() ? 0 : Points.back()->Number;
}

int32_t TSurveyDatabase::IndexOfNumber(int32_t number) const
{
    int32_t lo = 0;
    int32_t hi = PointCount() - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int32_t key = Points[static_cast<size_t>(mid)]->Number;
        if (key < number)
            lo = mid + 1;
        else if (key > number)
            hi = mid - 1;
        else
            return mid;
    }
    return -(lo + 1);
}

int32_t TSurveyDatabase::InsertionIndex(int32_t number) const
{
    const int32_t index = IndexOfNumber(number);
    return index >= 0 ? index : -(index + 1);
}

TCivilPoint* TSurveyDatabase::FindPoint(int32_t number) const
{
    const int32_t index = IndexOfNumber(number);
    return index >= 0 ? Points[static_cast<size_t>(index)].get() : nullptr;
}

TCivilPoint* TSurveyDatabase::AddPoint(double northing, double easting, double elevation,
                                       const std::string& rawDescription, int32_t number)
{
    // The counter stops at the largest number rather than wrapping round.
    if (number <= 0) {
        number = NextNumber;
        if (NextNumber < std::numeric_limits<int32_t>::max())
            ++NextNumber;
    } else if (number >= NextNumber) {
        NextNumber = number < std::numeric_limits<int32_t>::max() ? number + 1 : number;
    }
    auto record = std::make_unique<TCivilPoint>();
    record->Number = number;
    record->Northing = northing;
    record->Easting = easting;
    record->Elevation = elevation;
    record->RawDescription = rawDescription;
    record->FullDescription = rawDescription;
    TCivilPoint* result = record.get();
    const int32_t index = IndexOfNumber(number);
    if (index >= 0)
        Points[static_cast<size_t>(index)] = std::move(record);
    else
        Points.insert(Points.begin() + (-(index + 1)), std::move(record));
    return result;
}

void TSurveyDatabase::DeletePoint(int32_t number)
{
    const int32_t index = IndexOfNumber(number);
    if (index >= 0)
        Points.erase(Points.begin() + index);
}

} // namespace ordax
