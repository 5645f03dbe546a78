// COGO points from the survey database: placing a point together with its
// record, bringing the drawing's points in line with the database, and
// styling points by the drawing's description keys.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "canvas/UCanvasUpdateScope.h"
#include "civil/UAECC_POINT.h"
#include "civil/UDescriptionKeys.h"
#include "civil/USurveyDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace ordax {

namespace {


// The numbers of the drawing's COGO points, sorted, each once.
std::vector<int32_t> CogoPointNumbers(const TDrawObjectList& objects)
{
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < objects.Count(); ++i)
        if (const auto* point = dynamic_cast<const TAECC_POINT*>(objects.Get(i)))
            numbers.push_back(point->PointNumber);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace

TAECC_POINT* TCADCanvas::AddCogoPointAt(const TPoint3D& p, int32_t number)
{
    const TCivilPoint* record = SurveyDatabase->AddPoint(p.y, p.x, p.z, std::string(), number);
    std::unique_ptr<TAECC_POINT> point = TAECC_POINT::CreateAt(this, p);
    point->PointNumber = record->Number;
    point->Northing = p.y;
    point->Easting = p.x;
    point->Elevation = p.z;
    point->UpdateGeometry();
    point->SetLayer(GetCurrentLayer());
    point->color = ColorByLayer;
    auto* added = static_cast<TAECC_POINT*>(AddObject(std::move(point)));
    ReportMessage(fmt::format("AEC SurveyPoint #{}: (N={}, E={})", added->PointNumber, FormatDistance(p.y),
                              FormatDistance(p.x)),
                  ColorPlain, false);
    return added;
}

void TCADCanvas::SyncPointsFromSurveyDatabase()
{
    const std::vector<int32_t> present = CogoPointNumbers(*Objects);
    const TCanvasUpdateScope update(*this);
    // The numbers are taken first: listeners of the added objects may change
    // the database while the loop runs.
    std::vector<int32_t> numbers;
    for (const auto& record : SurveyDatabase->Points)
        numbers.push_back(record->Number);
    for (const int32_t number : numbers) {
        if (std::binary_search(present.begin(), present.end(), number))
            continue;
        TCivilPoint* record = SurveyDatabase->FindPoint(number);
        if (record == nullptr)
            continue;
        std::unique_ptr<TAECC_POINT> point =
            TAECC_POINT::CreateAt(this, TPoint3D{record->Easting, record->Northing, record->Elevation});
        point->PointNumber = record->Number;
        point->Northing = record->Northing;
        point->Easting = record->Easting;
        point->Elevation = record->Elevation;
        point->RawDescription = record->RawDescription;
        point->FullDescription = record->FullDescription;
        point->PointName = record->Name;
        point->UpdateGeometry();
        point->SetLayer(GetCurrentLayer());
        point->color = ColorByLayer;
        auto* added = static_cast<TAECC_POINT*>(AddObject(std::move(point)));
        ApplyDescriptionKey(added, record);
    }
}

void TCADCanvas::ApplyDescriptionKey(TAECC_POINT* point, TCivilPoint* record)
{
    if (DescriptionKeySets == nullptr || point == nullptr)
        return;
    const std::string raw = record != nullptr ? record->RawDescription : point->RawDescription;
    const TDescriptionKey* key = DescriptionKeySets->FindMatch(raw);
    if (key == nullptr)
        return;
    if (!key->PointStyle.empty())
        point->StyleName = key->PointStyle;
    if (!key->Layer.empty())
        point->SetLayer(EnsureLayer(key->Layer));
    if (point->FullDescription.empty() || point->FullDescription == raw) {
        const std::string full = key->FormatDescription(raw);
        point->FullDescription = full;
        if (record != nullptr)
            record->FullDescription = full;
    }
}

} // namespace ordax
