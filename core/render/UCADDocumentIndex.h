#pragma once

// Look-up structures over a drawing's object list, so that the rest of the
// program need not scan every object: objects by handle, one list per kind
// of object (surfaces, alignments, lines, mesh providers ...), civil objects
// and named objects by name, and the drawing extents with their size.
//
// Everything here is a cache that can be rebuilt from the object list at any
// time. The canvas marks what became stale (InvalidateKinds, InvalidateNames,
// InvalidateExtents, SetObjects) and the next query rebuilds it; only the
// handle map is kept current object by object (AddHandle, RemoveHandle).
//
// Handles and names compare ignoring the case of ASCII letters; a key is held
// once, and inserting it again makes it refer to the newer object. Look-ups
// by handle and name are hash look-ups; rebuilds are linear in the objects.
//
// AddObject and RemoveObject keep the kind lists (and, while they are
// current, the name maps) up to date one object at a time. AddObject appends
// to the kind lists, so an object inserted before others of its kind in the
// object list needs InvalidateKinds to keep the lists in drawing order.
//
// Main thread only.

#include "core/model/UDrawObject.h"
#include "core/model/UFlatHashMap.h"
#include "core/model/UGeometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace ordax {

// The kind lists. An object is in every list whose test it passes (the tests
// are independent; a class test includes derived classes).
enum TDocumentKind : int32_t {
    dkMeshProviders,      // offers IMeshProvider
    dkEdgeProviders,      // offers IEdgeProvider
    dkSectionPlanes,
    dkSurfaces,
    dkAlignments,
    dkCorridors,
    dkPointClouds,
    dkParcels,
    dkGradings,
    dkFeatureLines,
    dkSurveyPoints,       // COGO points and plain survey points
    dkCulverts,
    dkXLines,
    dkPoints,
    dkPolylines,          // 2D and 3D polylines
    dkProfileViews,
    dkSectionViews,
    dkSectionSheets,
    dkInserts,
    dkLines,
    dkCircles,
    dkArcs,
    dkTunnelSectionLines,
    dkPointCloudSections,
    dkViewports,
    dkTexts
};
inline constexpr int32_t DocumentKindCount = 26;

// The kinds of an object as a bit mask (bit n: kind n).
uint32_t DocumentKindsOf(const TDrawObject& obj);

// Whether an object belongs to a kind's list.
using TDocumentKindTest = bool (*)(const TDrawObject& obj);
// The name under which an object of a kind with a civil name map is found.
using TDocumentCivilName = const std::string& (*)(const TDrawObject& obj);

// The classes that make up the kinds register their tests from their own
// layer, so that the index needs none of their headers. An object is of a
// kind when any of the kind's tests passes; a kind with a civil name map
// also gives the name its objects are found by.
struct TDocumentKindRegistration {
    TDocumentKindRegistration(TDocumentKind kind, TDocumentKindTest test, TDocumentCivilName civilName = nullptr);
};

// The usual test: the object is of the class or of one derived from it.
template <class TClass>
bool IsObjectOf(const TDrawObject& obj)
{
    return dynamic_cast<const TClass*>(&obj) != nullptr;
}

class TDocumentIndex {
public:
    // Hash and equality of handles and names: the case of ASCII letters is
    // ignored.
    struct TKeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const;
    };
    struct TKeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    TDocumentIndex();
    TDocumentIndex(const TDocumentIndex&) = delete;
    TDocumentIndex& operator=(const TDocumentIndex&) = delete;
    ~TDocumentIndex();

    // The drawing's object list (not owned; null for none). Everything
    // becomes stale except the handle map.
    void SetObjects(const TDrawObjectList* objects);
    const TDrawObjectList* Objects() const { return FObjects; }
    // Empties the handle map, kind lists and name maps; MaxHandle stays.
    void Clear();

    // ---- Handles ---------------------------------------------------------
    // Nothing for an empty handle; otherwise the handle refers to the object
    // (taking it over from another object), and MaxHandle grows to its value.
    void AddHandle(TDrawObject* obj);
    // Removes the entry under the object's handle, whichever object it names.
    void RemoveHandle(const TDrawObject* obj);
    // Room for that many handles, so that a large load does not grow the
    // map step by step.
    void ReserveHandles(int32_t count);
    // The map from the object list in list order (a handle held twice names
    // the later object); MaxHandle restarts from 0.
    void RebuildHandles();
    // Null for a miss.
    TDrawObject* FindByHandle(std::string_view handle) const;
    // The largest handle value (hexadecimal; 0 when it does not parse) met
    // while adding handles.
    int64_t MaxHandle() const { return FMaxHandle; }

    // ---- Kind lists ------------------------------------------------------------
    // Appends the object to every kind list whose test it passes and that
    // does not hold it yet. Current name maps take its names as a rebuild
    // would; the extents become stale.
    void AddObject(TDrawObject* obj);
    // Takes the object out of every kind list; names and extents become stale.
    void RemoveObject(const TDrawObject* obj);
    void InvalidateKinds() { FKindsDirty = true; }
    bool KindsDirty() const { return FKindsDirty; }
    // Every kind list from the object list, in list order.
    void RebuildKinds();
    // The list of one kind, rebuilt first when stale; valid until the next
    // change of the index.
    const TDrawObjectRefList& KindList(TDocumentKind kind);

    // ---- Names -------------------------------------------------------------------
    void InvalidateNames() { FNamesDirty = true; }
    bool NamesDirty() const { return FNamesDirty; }
    // Only when stale: the name maps from the kind lists.
    void RebuildNames();
    // By civil name among the objects of a kind with a civil name map
    // (surfaces, alignments, corridors, gradings); null for another kind,
    // an empty name or a miss. Of two objects with one name the later in
    // drawing order is found. The civil layer offers it by class.
    TDrawObject* FindCivilByName(TDocumentKind kind, std::string_view name);
    // By object name over the civil objects, point clouds, survey points,
    // polylines, inserts, texts, lines, circles, arcs and points; of two objects with one name the one
    // whose kind comes later in that order (then the later in drawing order)
    // is found.
    TDrawObject* FindObjectByName(std::string_view name);
    // The first point cloud whose handle read as a 32-bit hexadecimal number
    // is the value; null for 0 or a miss.
    TDrawObject* FindPointCloudByHandleValue(int32_t value);

    // ---- Extents -------------------------------------------------------------------
    void InvalidateExtents() { FExtentsValid = false; }
    // Only when stale: the union of the bounds of the visible objects.
    void UpdateExtents();
    // The extents; false (and an empty box) when the drawing has none.
    bool GetExtents(TBoundingBox& extents);
    // Half the diagonal of the extents, at least 1; 100 without extents.
    double ExtentsSize();
    // Near and far clipping distances of the 3D camera at a distance from
    // its target.
    void GetDepthRange(double distance, double& nearDistance, double& farDistance);

private:
    // A name's object, and where its insertion comes in the order of the
    // name rebuild (a later rank wins).
    struct TNameEntry {
        TDrawObject* Object = nullptr;
        int32_t Rank = 0;
    };
    using TNameMap = std::unordered_map<std::string, TNameEntry, TKeyHash, TKeyEqual>;
    // Handles in their usual form (hexadecimal, no leading zero) are keyed by
    // their value: a slot a third the size of a text key's, and no text to
    // hash. Any other handle text keeps a key of its own.
    struct TValueHash {
        size_t operator()(uint64_t value) const { return static_cast<size_t>(value); }
    };
    using THandleValueMap = TFlatHashMap<uint64_t, TDrawObject*, TValueHash, std::equal_to<>>;
    using THandleTextMap = TFlatHashMap<std::string, TDrawObject*, TKeyHash, TKeyEqual>;

    // Entries of a kind list are stamped with the membership epoch of their
    // object; removal only drops the membership, and entries whose stamp no
    // longer matches are swept out before the list is read.
    struct TKindList {
        TDrawObjectRefList Items;
        std::vector<uint32_t> Epochs;
        int32_t Removed = 0;  // entries waiting to be swept
    };
    struct TMembership {
        uint32_t Mask = 0;
        uint32_t Epoch = 0;
    };
    struct TAddressHash {
        size_t operator()(const TDrawObject* obj) const { return reinterpret_cast<uintptr_t>(obj); }
    };
    // Memberships by object address, so that filling it for a whole drawing
    // allocates once.
    using TMemberTable = TFlatHashMap<const TDrawObject*, TMembership, TAddressHash, std::equal_to<>>;

    const TDrawObjectList* FObjects = nullptr;
    // Handles in their usual form wait here, in the order they were added,
    // until the map is asked or changed otherwise: loading a drawing adds
    // every object's handle one by one, and the map is then filled in one
    // go. Their values are kept, so that an object freed in the meantime is
    // never read.
    struct TPendingHandle {
        uint64_t Value = 0;
        TDrawObject* Object = nullptr;
    };
    mutable std::vector<TPendingHandle> FPendingHandles;
    mutable THandleValueMap FHandlesByValue;
    THandleTextMap FHandlesByText;
    std::array<TKindList, DocumentKindCount> FKinds;
    bool FKindsDirty = false;
    // Built on the first single-object edit after a rebuild, so that
    // rebuilds stay cheap.
    TMemberTable FMembers;
    bool FMembersBuilt = false;
    uint32_t FNextEpoch = 1;
    TNameMap FSurfaceNames;
    TNameMap FAlignmentNames;
    TNameMap FCorridorNames;
    TNameMap FGradingNames;
    TNameMap FObjectNames;
    bool FNamesDirty = true;
    bool FExtentsValid = false;
    double FExtentsSize = 100.0;
    TBoundingBox FExtents;
    int64_t FMaxHandle = 0;
    // Kinds by dynamic type: every object of a class passes the same tests.
    // Keyed by the type's identity object (a class may have two of them
    // across libraries; each entry then holds the same kinds).
    std::unordered_map<const std::type_info*, uint32_t> FKindCache;
    // The kinds of the types met last, by type address: a drawing mixes a
    // handful of classes, which then mostly skip the map.
    struct TRecentKinds {
        const std::type_info* Type = nullptr;
        uint32_t Kinds = 0;
    };
    std::array<TRecentKinds, 16> FRecentKinds{};

    // Carries the waiting handles into the map.
    void FlushPendingHandles() const;
    void ClearHandles();
    uint32_t KindsOf(const TDrawObject& obj);
    void AppendKinds(TDrawObject* obj, uint32_t kinds, uint32_t epoch);
    void ClearKinds();
    void EnsureMembers();
    const TDrawObjectRefList& Live(int32_t kind);
    void Sweep(int32_t kind);
    void ClearNames();
    TNameMap* CivilNameMap(int32_t kind);
    void InsertCivilName(TDrawObject* obj, int32_t kind);
    // A later rank, or the same rank inserted later, takes the name over.
    void InsertObjectName(TDrawObject* obj, const std::string& name, int32_t rank);
    // Inserts the names an object gives from the lists in `appended`, as the
    // name rebuild would for the object at the end of those lists.
    void InsertNames(TDrawObject* obj, uint32_t appended);
    TDrawObject* FindName(const TNameMap& map, std::string_view name);
};

} // namespace ordax
