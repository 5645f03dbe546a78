#include "core/render/UCADDocumentIndex.h"

#include "core/model/UParallelFor.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCAD3DTypes.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ordax {

namespace {

constexpr double NoExtentsSize = 100.0;
constexpr double MinExtentsSize = 1.0;

// The order in which the name rebuild inserts object names; of two objects
// with one name, the one inserted last is found.
constexpr std::array<TDocumentKind, 21> ObjectNameOrder{
    dkSurfaces,     dkAlignments,  dkCorridors,          dkGradings,           dkFeatureLines, dkParcels,
    dkCulverts,     dkPointClouds, dkSurveyPoints,       dkPolylines,          dkProfileViews, dkSectionViews,
    dkSectionSheets, dkTunnelSectionLines, dkPointCloudSections, dkInserts,   dkTexts,        dkLines,
    dkCircles,      dkArcs,        dkPoints};

// The kinds with a name map of their own, by civil name.
constexpr std::array<TDocumentKind, 4> CivilNamedKinds{dkSurfaces, dkAlignments, dkCorridors, dkGradings};

constexpr uint32_t KindBit(int32_t kind) { return uint32_t{1} << kind; }

struct TKindEntry {
    TDocumentKind Kind;
    TDocumentKindTest Test;
};

// Filled by the registration objects while the library loads; read only
// afterwards.
std::vector<TKindEntry>& KindTests()
{
    static std::vector<TKindEntry> tests;
    return tests;
}

std::array<TDocumentCivilName, DocumentKindCount>& CivilNames()
{
    static std::array<TDocumentCivilName, DocumentKindCount> names{};
    return names;
}

// The mesh and edge providers are known here: their interfaces are the
// render layer's own.
const TDocumentKindRegistration MeshProviderKind(dkMeshProviders, IsObjectOf<IMeshProvider>);
const TDocumentKindRegistration EdgeProviderKind(dkEdgeProviders, IsObjectOf<IEdgeProvider>);

// Hexadecimal text whose value does not exceed limit; false for an empty
// text, a character that is no hexadecimal digit, or a larger value.
bool ParseHex(std::string_view text, uint64_t limit, uint64_t& value)
{
    value = 0;
    if (text.empty())
        return false;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || value > (limit - static_cast<uint64_t>(digit)) / 16)
            return false;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return true;
}

// A handle's value as a 64-bit number (all 16 digits wrap to negative
// values); 0 when it does not parse.
int64_t HandleValue64(std::string_view handle)
{
    uint64_t value = 0;
    return ParseHex(handle, UINT64_MAX, value) ? static_cast<int64_t>(value) : 0;
}

// A handle in its usual form, hexadecimal digits without a leading zero, is
// one key with every other spelling of its value (the case of its letters
// aside), so it can stand for that value; false for any other text.
bool CanonicalHandleValue(std::string_view handle, uint64_t& value)
{
    return !handle.empty() && handle.front() != '0' && ParseHex(handle, UINT64_MAX, value);
}

bool HandleValue32(std::string_view handle, int32_t& value)
{
    uint64_t parsed = 0;
    if (!ParseHex(handle, UINT32_MAX, parsed))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(parsed));
    return true;
}

bool IsFiniteBox(const TBoundingBox& box)
{
    return std::isfinite(box.Min.x) && std::isfinite(box.Min.y) && std::isfinite(box.Min.z) &&
           std::isfinite(box.Max.x) && std::isfinite(box.Max.y) && std::isfinite(box.Max.z);
}

const TDrawObjectRefList EmptyKindList;

// The objects of a large drawing lie apart in memory, so a pass over all of
// them would wait on every one in turn: each is asked for a few objects
// before the pass reaches it.
constexpr int32_t ObjectPrefetchAhead = 8;

void PrefetchAhead(const TDrawObjectList& objects, int32_t index)
{
    if (index + ObjectPrefetchAhead < objects.Count())
        if (const TDrawObject* ahead = objects.Get(index + ObjectPrefetchAhead))
            __builtin_prefetch(ahead);
}

// Drawings from this size on have their extents summed up in parallel.
constexpr int32_t ParallelExtentsMinimum = 32768;
constexpr int32_t ExtentsChunk = 16384;

// Widens box by the bounds of the visible objects first .. last - 1 that
// count towards the extents.
void UniteBounds(const TDrawObjectList& objects, int32_t first, int32_t last, TBoundingBox& box)
{
    for (int32_t i = first; i < last; ++i) {
        const TDrawObject* obj = objects.Get(i);
        // Bounds gone to infinity or NaN would poison the extents and with
        // them the clipping range of the 3D view.
        if (obj == nullptr || !obj->Visible || !obj->IncludeInExtents || IsBoxEmpty(obj->Bounds) ||
            !IsFiniteBox(obj->Bounds))
            continue;
        ExpandBox(box, obj->Bounds.Min);
        ExpandBox(box, obj->Bounds.Max);
    }
}

struct TExtentsJob {
    const TDrawObjectList* Objects;
    std::vector<TBoundingBox> Boxes;
};

void UniteChunk(int32_t index, void* data)
{
    auto& job = *static_cast<TExtentsJob*>(data);
    TBoundingBox& box = job.Boxes[static_cast<size_t>(index)];
    ResetBox(box);
    const int32_t first = index * ExtentsChunk;
    UniteBounds(*job.Objects, first, std::min(first + ExtentsChunk, job.Objects->Count()), box);
}

} // namespace

TDocumentKindRegistration::TDocumentKindRegistration(TDocumentKind kind, TDocumentKindTest test,
                                                     TDocumentCivilName civilName)
{
    // A kind outside the enumeration would shift a bit out of the mask.
    if (kind < 0 || kind >= DocumentKindCount || test == nullptr)
        return;
    KindTests().push_back({kind, test});
    if (civilName != nullptr)
        CivilNames()[kind] = civilName;
}

uint32_t DocumentKindsOf(const TDrawObject& obj)
{
    uint32_t kinds = 0;
    for (const TKindEntry& entry : KindTests())
        if ((kinds & KindBit(entry.Kind)) == 0 && entry.Test(obj))
            kinds |= KindBit(entry.Kind);
    return kinds;
}

// ---- Keys --------------------------------------------------------------------

size_t TDocumentIndex::TKeyHash::operator()(std::string_view key) const
{
    // FNV-1a over the upper-cased bytes.
    uint64_t hash = 14695981039346656037ull;
    for (char c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool TDocumentIndex::TKeyEqual::operator()(std::string_view a, std::string_view b) const
{
    return SameTextAscii(a, b);
}

// ---- Life --------------------------------------------------------------------

TDocumentIndex::TDocumentIndex() { ResetBox(FExtents); }

TDocumentIndex::~TDocumentIndex() = default;

void TDocumentIndex::SetObjects(const TDrawObjectList* objects)
{
    FObjects = objects;
    FKindsDirty = true;
    FNamesDirty = true;
    FExtentsValid = false;
}

void TDocumentIndex::Clear()
{
    ClearHandles();
    ClearKinds();
    ClearNames();
    FKindsDirty = false;
    FNamesDirty = true;
    FExtentsValid = false;
}

// ---- Handles -------------------------------------------------------------------

void TDocumentIndex::AddHandle(TDrawObject* obj)
{
    if (obj == nullptr || obj->handle.empty())
        return;
    uint64_t value = 0;
    if (CanonicalHandleValue(obj->handle, value)) {
        FPendingHandles.push_back({value, obj});
        FMaxHandle = std::max(FMaxHandle, static_cast<int64_t>(value));
    } else {
        bool added = false;
        FHandlesByText.FindOrAdd(std::string_view(obj->handle), added) = obj;
        FMaxHandle = std::max(FMaxHandle, HandleValue64(obj->handle));
    }
}

void TDocumentIndex::FlushPendingHandles() const
{
    if (FPendingHandles.empty())
        return;
    FHandlesByValue.Reserve(FHandlesByValue.Count() + FPendingHandles.size());
    // The slots of a large drawing's handles lie all over the map: each is
    // fetched a few handles ahead of its insertion.
    constexpr size_t SlotPrefetchAhead = 16;
    for (size_t i = 0; i < FPendingHandles.size(); ++i) {
        if (i + SlotPrefetchAhead < FPendingHandles.size())
            FHandlesByValue.Prefetch(FPendingHandles[i + SlotPrefetchAhead].Value);
        bool added = false;
        FHandlesByValue.FindOrAdd(FPendingHandles[i].Value, added) = FPendingHandles[i].Object;
    }
    std::vector<TPendingHandle>().swap(FPendingHandles);
}

void TDocumentIndex::RemoveHandle(const TDrawObject* obj)
{
    if (obj == nullptr || obj->handle.empty())
        return;
    uint64_t value = 0;
    if (CanonicalHandleValue(obj->handle, value)) {
        FlushPendingHandles();
        FHandlesByValue.Erase(value);
    } else {
        FHandlesByText.Erase(std::string_view(obj->handle));
    }
}

void TDocumentIndex::ReserveHandles(int32_t count)
{
    if (count <= 0)
        return;
    FPendingHandles.reserve(FPendingHandles.size() + static_cast<size_t>(count));
    FHandlesByValue.Reserve(FHandlesByValue.Count() + FPendingHandles.size() + static_cast<size_t>(count));
}

void TDocumentIndex::RebuildHandles()
{
    ClearHandles();
    FMaxHandle = 0;
    if (FObjects == nullptr)
        return;
    const int32_t count = FObjects->Count();
    FPendingHandles.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        PrefetchAhead(*FObjects, i);
        AddHandle(FObjects->Get(i));
    }
    FlushPendingHandles();
}

void TDocumentIndex::ClearHandles()
{
    std::vector<TPendingHandle>().swap(FPendingHandles);
    FHandlesByValue.Clear();
    FHandlesByText.Clear();
}

TDrawObject* TDocumentIndex::FindByHandle(std::string_view handle) const
{
    uint64_t value = 0;
    if (!CanonicalHandleValue(handle, value)) {
        TDrawObject* const* found = FHandlesByText.Find(handle);
        return found != nullptr ? *found : nullptr;
    }
    FlushPendingHandles();
    TDrawObject* const* found = FHandlesByValue.Find(value);
    return found != nullptr ? *found : nullptr;
}

// ---- Kind lists --------------------------------------------------------------------

uint32_t TDocumentIndex::KindsOf(const TDrawObject& obj)
{
    const std::type_info& type = typeid(obj);
    TRecentKinds& recent = FRecentKinds[(reinterpret_cast<uintptr_t>(&type) >> 4) % FRecentKinds.size()];
    if (recent.Type == &type)
        return recent.Kinds;
    const auto [entry, added] = FKindCache.try_emplace(&type, 0);
    if (added)
        entry->second = DocumentKindsOf(obj);
    recent = TRecentKinds{&type, entry->second};
    return recent.Kinds;
}

void TDocumentIndex::AppendKinds(TDrawObject* obj, uint32_t kinds, uint32_t epoch)
{
    while (kinds != 0) {
        TKindList& list = FKinds[std::countr_zero(kinds)];
        list.Items.push_back(obj);
        list.Epochs.push_back(epoch);
        kinds &= kinds - 1;
    }
}

void TDocumentIndex::AddObject(TDrawObject* obj)
{
    if (obj == nullptr)
        return;
    EnsureMembers();
    bool added = false;
    TMembership& member = FMembers.FindOrAdd(obj, added);
    if (added)
        member.Epoch = FNextEpoch++;
    const uint32_t appended = KindsOf(*obj) & ~member.Mask;
    member.Mask |= appended;
    AppendKinds(obj, appended, member.Epoch);
    // While the names are current, the new object's names go in as the
    // rebuild would insert them; otherwise the next query rebuilds.
    if (!FNamesDirty && !FKindsDirty)
        InsertNames(obj, appended);
    else
        FNamesDirty = true;
    FExtentsValid = false;
}

void TDocumentIndex::RemoveObject(const TDrawObject* obj)
{
    if (obj == nullptr)
        return;
    EnsureMembers();
    if (const TMembership* member = FMembers.Find(obj)) {
        uint32_t kinds = member->Mask;
        FMembers.Erase(obj);
        while (kinds != 0) {
            const int32_t kind = std::countr_zero(kinds);
            TKindList& list = FKinds[kind];
            ++list.Removed;
            // Lists that shrink a lot are swept at once, so that removals
            // without reads cannot let them grow without bound.
            if (list.Removed > 64 && static_cast<size_t>(list.Removed) * 2 > list.Items.size())
                Sweep(kind);
            kinds &= kinds - 1;
        }
    }
    FNamesDirty = true;
    FExtentsValid = false;
}

void TDocumentIndex::RebuildKinds()
{
    // Straight into the lists: the object list holds each object once, so
    // the membership test of AddObject is not needed.
    ClearKinds();
    const int32_t count = FObjects != nullptr ? FObjects->Count() : 0;
    for (int32_t i = 0; i < count; ++i) {
        PrefetchAhead(*FObjects, i);
        TDrawObject* obj = FObjects->Get(i);
        if (obj != nullptr)
            AppendKinds(obj, KindsOf(*obj), 0);
    }
    if (count > 0) {
        FNamesDirty = true;
        FExtentsValid = false;
    }
    FKindsDirty = false;
}

const TDrawObjectRefList& TDocumentIndex::KindList(TDocumentKind kind)
{
    if (kind < 0 || kind >= DocumentKindCount)
        return EmptyKindList;
    if (FKindsDirty)
        RebuildKinds();
    return Live(kind);
}

void TDocumentIndex::ClearKinds()
{
    for (TKindList& list : FKinds) {
        list.Items.clear();
        list.Epochs.clear();
        list.Removed = 0;
    }
    FMembers.Clear();
    FMembersBuilt = false;
}

void TDocumentIndex::EnsureMembers()
{
    if (FMembersBuilt)
        return;
    FMembers.Clear();
    size_t entries = 0;
    for (const TKindList& list : FKinds)
        entries += list.Items.size();
    FMembers.Reserve(entries);
    for (int32_t kind = 0; kind < DocumentKindCount; ++kind) {
        const TKindList& list = FKinds[kind];
        for (size_t i = 0; i < list.Items.size(); ++i) {
            bool added = false;
            TMembership& member = FMembers.FindOrAdd(list.Items[i], added);
            member.Mask |= KindBit(kind);
            member.Epoch = list.Epochs[i];
        }
    }
    FMembersBuilt = true;
}

const TDrawObjectRefList& TDocumentIndex::Live(int32_t kind)
{
    Sweep(kind);
    return FKinds[kind].Items;
}

void TDocumentIndex::Sweep(int32_t kind)
{
    TKindList& list = FKinds[kind];
    if (list.Removed == 0)
        return;
    size_t kept = 0;
    for (size_t i = 0; i < list.Items.size(); ++i) {
        const TMembership* member = FMembers.Find(list.Items[i]);
        if (member == nullptr || member->Epoch != list.Epochs[i] || (member->Mask & KindBit(kind)) == 0)
            continue;
        list.Items[kept] = list.Items[i];
        list.Epochs[kept] = list.Epochs[i];
        ++kept;
    }
    list.Items.resize(kept);
    list.Epochs.resize(kept);
    list.Removed = 0;
}

// ---- Names -------------------------------------------------------------------------

void TDocumentIndex::ClearNames()
{
    FSurfaceNames.clear();
    FAlignmentNames.clear();
    FCorridorNames.clear();
    FGradingNames.clear();
    FObjectNames.clear();
}

TDocumentIndex::TNameMap* TDocumentIndex::CivilNameMap(int32_t kind)
{
    switch (kind) {
    case dkSurfaces:
        return &FSurfaceNames;
    case dkAlignments:
        return &FAlignmentNames;
    case dkCorridors:
        return &FCorridorNames;
    case dkGradings:
        return &FGradingNames;
    default:
        return nullptr;
    }
}

void TDocumentIndex::InsertCivilName(TDrawObject* obj, int32_t kind)
{
    TNameMap* map = CivilNameMap(kind);
    const TDocumentCivilName nameOf = CivilNames()[kind];
    if (map == nullptr || nameOf == nullptr)
        return;
    const std::string& name = nameOf(*obj);
    if (!name.empty())
        map->insert_or_assign(name, TNameEntry{obj, 0});
}

void TDocumentIndex::InsertObjectName(TDrawObject* obj, const std::string& name, int32_t rank)
{
    auto [entry, added] = FObjectNames.try_emplace(name, TNameEntry{obj, rank});
    if (!added && entry->second.Rank <= rank)
        entry->second = TNameEntry{obj, rank};
}

void TDocumentIndex::InsertNames(TDrawObject* obj, uint32_t appended)
{
    for (const TDocumentKind kind : CivilNamedKinds)
        if (appended & KindBit(kind))
            InsertCivilName(obj, kind);
    std::string name;
    bool haveName = false;
    for (int32_t rank = 0; rank < static_cast<int32_t>(ObjectNameOrder.size()); ++rank) {
        if ((appended & KindBit(ObjectNameOrder[rank])) == 0)
            continue;
        if (!haveName) {
            name = obj->GetName();
            haveName = true;
        }
        if (name.empty())
            return;
        // The object ends its list: it follows every object of this and the
        // earlier kinds of the order and precedes those of the later kinds.
        InsertObjectName(obj, name, rank);
    }
}

void TDocumentIndex::RebuildNames()
{
    if (!FNamesDirty)
        return;
    if (FKindsDirty)
        RebuildKinds();
    ClearNames();
    for (const TDocumentKind kind : CivilNamedKinds)
        for (TDrawObject* obj : Live(kind))
            InsertCivilName(obj, kind);
    for (int32_t rank = 0; rank < static_cast<int32_t>(ObjectNameOrder.size()); ++rank) {
        for (TDrawObject* obj : Live(ObjectNameOrder[rank])) {
            const std::string name = obj->GetName();
            if (!name.empty())
                InsertObjectName(obj, name, rank);
        }
    }
    FNamesDirty = false;
}

TDrawObject* TDocumentIndex::FindName(const TNameMap& map, std::string_view name)
{
    if (name.empty())
        return nullptr;
    RebuildNames();
    const auto found = map.find(name);
    return found != map.end() ? found->second.Object : nullptr;
}

TDrawObject* TDocumentIndex::FindCivilByName(TDocumentKind kind, std::string_view name)
{
    const TNameMap* map = CivilNameMap(kind);
    return map != nullptr ? FindName(*map, name) : nullptr;
}

TDrawObject* TDocumentIndex::FindObjectByName(std::string_view name) { return FindName(FObjectNames, name); }

TDrawObject* TDocumentIndex::FindPointCloudByHandleValue(int32_t value)
{
    if (value == 0)
        return nullptr;
    for (TDrawObject* obj : KindList(dkPointClouds)) {
        int32_t handleValue = 0;
        if (HandleValue32(obj->handle, handleValue) && handleValue == value)
            return obj;
    }
    return nullptr;
}

// ---- Extents -------------------------------------------------------------------------

void TDocumentIndex::UpdateExtents()
{
    if (FExtentsValid)
        return;
    ResetBox(FExtents);
    const int32_t count = FObjects != nullptr ? FObjects->Count() : 0;
    if (count < ParallelExtentsMinimum) {
        if (FObjects != nullptr)
            UniteBounds(*FObjects, 0, count, FExtents);
    } else {
        // Reading every object's bounds is bound by memory; the pool's
        // threads share the list out in chunks, one box each.
        TExtentsJob job{FObjects, {}};
        job.Boxes.resize(static_cast<size_t>((count + ExtentsChunk - 1) / ExtentsChunk));
        ParallelFor(0, static_cast<int32_t>(job.Boxes.size()) - 1, UniteChunk, &job);
        for (const TBoundingBox& box : job.Boxes) {
            if (!IsBoxEmpty(box)) {
                ExpandBox(FExtents, box.Min);
                ExpandBox(FExtents, box.Max);
            }
        }
    }
    if (IsBoxEmpty(FExtents)) {
        FExtentsSize = NoExtentsSize;
    } else {
        const TPoint3D centre = ScaleVector(AddPoints(FExtents.Min, FExtents.Max), 0.5);
        FExtentsSize = std::max(Distance3D(FExtents.Max, centre), MinExtentsSize);
    }
    FExtentsValid = true;
}

bool TDocumentIndex::GetExtents(TBoundingBox& extents)
{
    UpdateExtents();
    extents = FExtents;
    return !IsBoxEmpty(FExtents);
}

double TDocumentIndex::ExtentsSize()
{
    UpdateExtents();
    return FExtentsSize;
}

void TDocumentIndex::GetDepthRange(double distance, double& nearDistance, double& farDistance)
{
    const double size = ExtentsSize();
    if (distance < size * 0.5)
        distance = size * 2.5;
    if (distance < 1.0)
        distance = 1.0;
    nearDistance = std::max(distance * 0.01, 0.01);
    farDistance = std::max(size * 2.0 + distance, nearDistance * 100.0);
}

} // namespace ordax
