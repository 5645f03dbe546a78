#include "core/render/UCADDocumentIndex.h"

#include "civil/UAECC_CULVERT.h"
#include "civil/UAECC_FEATURELINE.h"
#include "civil/UAECC_PARCEL.h"
#include "civil/UAECC_POINT.h"
#include "civil/UAECC_SURFACE.h"
#include "civil/UAECC_TunnelSectionLine.h"
#include "civil/UCivilDocumentKinds.h"
#include "civil/UCADSurveyPoint.h"
#include "civil/alignments/UAECC_ALIGNMENT.h"
#include "civil/corridors/UAECC_CORRIDOR.h"
#include "civil/grading/UAECC_GRADING.h"
#include "civil/views/UAECC_PROFILEVIEW.h"
#include "civil/views/UAECC_PointCloudSection.h"
#include "civil/views/UAECC_SECTIONSHEET.h"
#include "civil/views/UAECC_SECTIONVIEW.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCAD3DTypes.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADFace.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UCADXLine.h"
#include "entities/paper/UCADViewport.h"
#include "entities/solids/UCADPOINTCLOUD.h"
#include "entities/solids/UCADSectionPlane.h"
#include "support/ConcreteEntity.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace ordax;
using test::TConcrete;

namespace {

// A concrete entity class that tests can still derive from.
template <class TEntity>
class TOpenEntity : public TEntity {
public:
    TOpenEntity() : TEntity(nullptr) {}
    void Draw(TCADRenderContext&, const TViewportParams&) override {}
    std::unique_ptr<TDrawObject> Clone() const override { return nullptr; }
    std::string GetTypeName() const override { return "Open"; }
};

// A block reference hands the 3D view its block's meshes and edges.
using TMeshInsert = TOpenEntity<TCADInsert>;

// A class derived from a tested class passes its test.
class TDerivedLine final : public TOpenEntity<TCADLine> {};

template <class T>
std::unique_ptr<TDrawObject> Make()
{
    return std::make_unique<TConcrete<T>>(nullptr);
}

uint32_t Bits(std::initializer_list<TDocumentKind> kinds)
{
    uint32_t mask = 0;
    for (const TDocumentKind kind : kinds)
        mask |= uint32_t{1} << kind;
    return mask;
}

struct TKindCase {
    const char* Name;
    std::function<std::unique_ptr<TDrawObject>()> Create;
    uint32_t Kinds;
};

void PrintTo(const TKindCase& c, std::ostream* os) { *os << c.Name; }

const std::vector<TKindCase>& KindCases()
{
    static const std::vector<TKindCase> cases{
        {"MeshProvider", [] { return std::make_unique<TCADFace>(nullptr); }, Bits({dkMeshProviders})},
        {"EdgeProvider", [] { return std::make_unique<TCAD3DPolyline>(nullptr); },
         Bits({dkEdgeProviders, dkPolylines})},
        {"SectionPlane", Make<TCADSectionPlane>, Bits({dkEdgeProviders, dkSectionPlanes})},
        {"Surface", Make<TAECC_SURFACE>, Bits({dkSurfaces})},
        {"Alignment", Make<TAECC_ALIGNMENT>, Bits({dkAlignments})},
        {"Corridor", Make<TAECC_CORRIDOR>, Bits({dkCorridors})},
        {"PointCloud", Make<TPOINTCLOUD>, Bits({dkPointClouds})},
        {"Parcel", Make<TAECC_PARCEL>, Bits({dkParcels})},
        {"Grading", Make<TAECC_GRADING>, Bits({dkGradings})},
        {"FeatureLine", Make<TAECC_FEATURELINE>, Bits({dkFeatureLines})},
        {"CogoPoint", Make<TAECC_POINT>, Bits({dkSurveyPoints})},
        {"SurveyPoint", Make<TCADSurveyPoint>, Bits({dkSurveyPoints})},
        {"Culvert", Make<TAECC_CULVERT>, Bits({dkCulverts})},
        {"XLine", Make<TCADXLine>, Bits({dkXLines})},
        {"Point", Make<TCADPoint>, Bits({dkPoints})},
        {"Polyline", Make<TCADPolyline>, Bits({dkPolylines})},
        {"ProfileView", Make<TAECC_PROFILEVIEW>, Bits({dkProfileViews})},
        {"SectionView", Make<TAECC_SECTIONVIEW>, Bits({dkSectionViews})},
        {"SectionSheet", Make<TAECC_SECTIONSHEET>, Bits({dkSectionSheets})},
        {"Insert", Make<TCADInsert>, Bits({dkMeshProviders, dkEdgeProviders, dkInserts})},
        {"Line", Make<TCADLine>, Bits({dkLines})},
        {"DerivedLine", [] { return std::make_unique<TDerivedLine>(); }, Bits({dkLines})},
        {"Circle", [] { return std::make_unique<TConcrete<TCADCircle>>(nullptr, ZeroPoint, 1.0); },
         Bits({dkCircles})},
        {"Arc", Make<TCADArc>, Bits({dkArcs})},
        {"TunnelSectionLine", Make<TAECC_TunnelSectionLine>, Bits({dkTunnelSectionLines})},
        {"PointCloudSection", Make<TAECC_PointCloudSection>, Bits({dkPointCloudSections})},
        {"Viewport", Make<TCADViewport>, Bits({dkViewports})},
        {"Text", Make<TCADText>, Bits({dkTexts})},
        {"Ellipse", Make<TCADEllipse>, 0},
    };
    return cases;
}

TEST(DocumentKindRegistration, AKindOutsideTheEnumerationIsRefused)
{
    for (const int32_t kind : {-1, DocumentKindCount, 40}) {
        SCOPED_TRACE(kind);
        const TDocumentKindRegistration outside(static_cast<TDocumentKind>(kind), IsObjectOf<TCADLine>);
        const auto line = Make<TCADLine>();
        EXPECT_EQ(DocumentKindsOf(*line), Bits({dkLines}));
    }
}

class TDocumentIndexTest : public ::testing::Test {
protected:
    TDrawObjectList Objects;
    TDocumentIndex Index;

    void SetUp() override { Index.SetObjects(&Objects); }

    template <class T, class... TArgs>
    T* Add(const std::string& handle = "", TArgs&&... args)
    {
        auto obj = std::make_unique<TConcrete<T>>(nullptr, std::forward<TArgs>(args)...);
        obj->handle = handle;
        T* result = obj.get();
        Objects.Add(std::move(obj));
        return result;
    }

    // The canvas's way of adding: the object joins the list and the index.
    TDrawObject* Append(std::unique_ptr<TDrawObject> obj)
    {
        TDrawObject* result = Objects.Get(Objects.Add(std::move(obj)));
        Index.AddHandle(result);
        Index.AddObject(result);
        return result;
    }
};

class TDocumentKindTest : public ::testing::TestWithParam<TKindCase> {};

TEST_P(TDocumentKindTest, ObjectIsInExactlyTheListsOfItsClassTests)
{
    const TKindCase& c = GetParam();
    TDrawObjectList objects;
    objects.Add(Make<TCADLine>());
    TDrawObject* obj = objects.Get(objects.Add(c.Create()));
    EXPECT_EQ(DocumentKindsOf(*obj), c.Kinds);

    TDocumentIndex index;
    index.SetObjects(&objects);
    for (int32_t kind = 0; kind < DocumentKindCount; ++kind) {
        const TDrawObjectRefList& list = index.KindList(static_cast<TDocumentKind>(kind));
        const bool listed = std::find(list.begin(), list.end(), obj) != list.end();
        EXPECT_EQ(listed, (c.Kinds >> kind & 1) != 0) << "kind " << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, TDocumentKindTest, ::testing::ValuesIn(KindCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Handles -----------------------------------------------------------------

TEST_F(TDocumentIndexTest, FindByHandleIgnoresLetterCase)
{
    TDrawObject* obj = Add<TCADLine>("1AB");
    Index.RebuildHandles();
    EXPECT_EQ(Index.FindByHandle("1ab"), obj);
    EXPECT_EQ(Index.FindByHandle("1AB"), obj);
    EXPECT_EQ(Index.FindByHandle("1AC"), nullptr);
    EXPECT_EQ(Index.FindByHandle(""), nullptr);
}

TEST_F(TDocumentIndexTest, EveryHandleSpellingIsAKeyOfItsOwnButForLetterCase)
{
    // Leading zeros, text that is no number and numbers past 64 bits are
    // handles too: each spelling names its own object, whatever its value.
    const char* const spellings[] = {"A", "0A", "00a", "0", "ZZ", "1 2", "10000000000000000",
                                     "FFFFFFFFFFFFFFFF", "-1"};
    std::vector<TDrawObject*> objects;
    for (const char* spelling : spellings)
        objects.push_back(Add<TCADLine>(spelling));
    Index.RebuildHandles();
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(spellings[i]);
        EXPECT_EQ(Index.FindByHandle(spellings[i]), objects[i]);
        std::string lower = spellings[i];
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(Index.FindByHandle(lower), objects[i]);
    }
    EXPECT_EQ(Index.FindByHandle("000A"), nullptr);
    EXPECT_EQ(Index.FindByHandle("1"), nullptr);

    // Removing one spelling leaves the others.
    Index.RemoveHandle(objects[1]);
    EXPECT_EQ(Index.FindByHandle("0A"), nullptr);
    EXPECT_EQ(Index.FindByHandle("a"), objects[0]);
    EXPECT_EQ(Index.FindByHandle("00A"), objects[2]);
    Index.RemoveHandle(objects[0]);
    EXPECT_EQ(Index.FindByHandle("A"), nullptr);
    EXPECT_EQ(Index.FindByHandle("00A"), objects[2]);
}

TEST_F(TDocumentIndexTest, AHandleHeldTwiceNamesTheNewerObject)
{
    TDrawObject* first = Add<TCADLine>("2F");
    TDrawObject* second = Add<TCADCircle>("2f", ZeroPoint, 1.0);
    Index.RebuildHandles();
    EXPECT_EQ(Index.FindByHandle("2F"), second);

    Index.AddHandle(first);
    EXPECT_EQ(Index.FindByHandle("2F"), first);
    // Removing under a handle removes the entry whichever object it names.
    Index.RemoveHandle(second);
    EXPECT_EQ(Index.FindByHandle("2F"), nullptr);
}

TEST_F(TDocumentIndexTest, ObjectsWithoutHandleStayOutOfTheMap)
{
    TDrawObject* obj = Add<TCADLine>("");
    Index.AddHandle(obj);
    Index.AddHandle(nullptr);
    Index.RemoveHandle(obj);
    EXPECT_EQ(Index.FindByHandle(""), nullptr);
    EXPECT_EQ(Index.MaxHandle(), 0);
}

TEST_F(TDocumentIndexTest, MaxHandleIsTheLargestHexadecimalValue)
{
    struct TCase {
        const char* Handle;
        int64_t Max;
    };
    // Each row adds one handle; the column is MaxHandle after it.
    const TCase cases[] = {
        {"1F", 0x1F},
        {"7fff", 0x7FFF},
        {"ZZ", 0x7FFF},                       // does not parse: 0
        {"12 4", 0x7FFF},
        {"FFFFFFFFFFFFFFFF", 0x7FFF},         // 64 bits wrap to -1
        {"10000000000000000", 0x7FFF},        // 17 digits overflow: 0
        {"00000000000000000000ABCDE", 0xABCDE}, // leading zeros are no overflow
        {"7FFFFFFFFFFFFFFF", std::numeric_limits<int64_t>::max()},
    };
    for (const TCase& c : cases) {
        Index.AddHandle(Add<TCADLine>(c.Handle));
        EXPECT_EQ(Index.MaxHandle(), c.Max) << c.Handle;
    }
    Index.Clear();
    EXPECT_EQ(Index.MaxHandle(), std::numeric_limits<int64_t>::max());
    Objects.Clear();
    Add<TCADLine>("A0");
    Index.RebuildHandles();
    EXPECT_EQ(Index.MaxHandle(), 0xA0);
}

// ---- Kind lists --------------------------------------------------------------------

TEST_F(TDocumentIndexTest, KindListsFollowDrawingOrderAndRebuildWhenStale)
{
    TDrawObject* a = Add<TCADLine>();
    Add<TCADCircle>("", ZeroPoint, 1.0);
    TDrawObject* b = Add<TCADLine>();
    EXPECT_EQ(Index.KindList(dkLines), (TDrawObjectRefList{a, b}));
    EXPECT_FALSE(Index.KindsDirty());

    TDrawObject* c = Add<TCADLine>();
    EXPECT_EQ(Index.KindList(dkLines).size(), 2u); // not told yet
    Index.InvalidateKinds();
    EXPECT_EQ(Index.KindList(dkLines), (TDrawObjectRefList{a, b, c}));
}

TEST_F(TDocumentIndexTest, AddObjectAppendsOnceAndRemoveObjectTakesOut)
{
    TDrawObject* a = Add<TCADLine>();
    Index.RebuildKinds();
    auto mesh = std::make_unique<TMeshInsert>();
    TDrawObject* m = mesh.get();
    Objects.Add(std::move(mesh));

    Index.AddObject(m);
    Index.AddObject(m);
    EXPECT_EQ(Index.KindList(dkMeshProviders), (TDrawObjectRefList{m}));
    EXPECT_EQ(Index.KindList(dkInserts), (TDrawObjectRefList{m}));

    Index.RemoveObject(m);
    EXPECT_TRUE(Index.KindList(dkMeshProviders).empty());
    EXPECT_TRUE(Index.KindList(dkInserts).empty());
    EXPECT_EQ(Index.KindList(dkLines), (TDrawObjectRefList{a}));

    // Taken out and added again, it goes to the end.
    Index.RemoveObject(a);
    TDrawObject* b = Add<TCADLine>();
    Index.AddObject(b);
    Index.AddObject(a);
    EXPECT_EQ(Index.KindList(dkLines), (TDrawObjectRefList{b, a}));
    Index.RemoveObject(nullptr);
    Index.AddObject(nullptr);
    EXPECT_EQ(Index.KindList(dkLines).size(), 2u);
}

TEST_F(TDocumentIndexTest, ClearEmptiesEverythingUntilTheListIsSetAgain)
{
    TAECC_SURFACE* s = Add<TAECC_SURFACE>("5");
    Index.RebuildHandles();
    ASSERT_EQ(FindSurfaceByName(Index, "Surface1"), s);
    Index.Clear();
    EXPECT_EQ(Index.FindByHandle("5"), nullptr);
    EXPECT_TRUE(Index.KindList(dkSurfaces).empty());
    EXPECT_EQ(FindSurfaceByName(Index, "Surface1"), nullptr);
    EXPECT_EQ(Index.MaxHandle(), 5);

    Index.SetObjects(&Objects);
    EXPECT_EQ(FindSurfaceByName(Index, "Surface1"), s);
}

TEST_F(TDocumentIndexTest, KindOutOfRangeGivesAnEmptyList)
{
    Add<TCADLine>();
    EXPECT_TRUE(Index.KindList(static_cast<TDocumentKind>(DocumentKindCount)).empty());
    EXPECT_TRUE(Index.KindList(static_cast<TDocumentKind>(-1)).empty());
}

// ---- Names -----------------------------------------------------------------------------

TEST_F(TDocumentIndexTest, CivilObjectsAreFoundByTheirOwnNamesIgnoringCase)
{
    TAECC_SURFACE* surface = Add<TAECC_SURFACE>();
    TAECC_ALIGNMENT* alignment = Add<TAECC_ALIGNMENT>();
    TAECC_CORRIDOR* corridor = Add<TAECC_CORRIDOR>();
    TAECC_GRADING* grading = Add<TAECC_GRADING>();
    EXPECT_EQ(FindSurfaceByName(Index, "SURFACE1"), surface);
    EXPECT_EQ(FindAlignmentByName(Index, "alignment1"), alignment);
    EXPECT_EQ(FindCorridorByName(Index, "corridor"), corridor);
    EXPECT_EQ(FindGradingByName(Index, "Grading"), grading);
    // The maps are per kind.
    EXPECT_EQ(FindSurfaceByName(Index, "Corridor"), nullptr);
    EXPECT_EQ(FindSurfaceByName(Index, ""), nullptr);
    // Object names are the civil names.
    EXPECT_EQ(Index.FindObjectByName("surface1"), surface);
    EXPECT_EQ(Index.FindObjectByName("Grading"), grading);
}

TEST_F(TDocumentIndexTest, CivilNamesAreLookedUpOnlyInTheNamedCivilKinds)
{
    TAECC_SURFACE* surface = Add<TAECC_SURFACE>();
    EXPECT_EQ(Index.FindCivilByName(dkSurfaces, "surface1"), surface);
    // The other kinds have no civil name map, even for a name their objects give.
    EXPECT_EQ(Index.FindCivilByName(dkLines, "surface1"), nullptr);
    EXPECT_EQ(Index.FindCivilByName(dkAlignments, "surface1"), nullptr);
}

TEST_F(TDocumentIndexTest, CorridorsAreFoundByTheirBaselineAlignment)
{
    TAECC_CORRIDOR* first = Add<TAECC_CORRIDOR>();
    first->BaselineName = "Main Road";
    TAECC_CORRIDOR* second = Add<TAECC_CORRIDOR>();
    second->BaselineName = "Main Road";
    EXPECT_EQ(FindCorridorByAlignment(Index, "MAIN ROAD"), first);
    EXPECT_EQ(FindCorridorByAlignment(Index, "Side Road"), nullptr);
    EXPECT_EQ(FindCorridorByAlignment(Index, ""), nullptr);
}

TEST_F(TDocumentIndexTest, ARenameIsSeenAfterTheModificationNotice)
{
    TAECC_SURFACE* surface = Add<TAECC_SURFACE>();
    ASSERT_EQ(FindSurfaceByName(Index, "Surface1"), surface);
    surface->SetName("Ground");
    EXPECT_EQ(FindSurfaceByName(Index, "Ground"), nullptr);
    Index.InvalidateNames();
    EXPECT_EQ(FindSurfaceByName(Index, "Ground"), surface);
    EXPECT_EQ(FindSurfaceByName(Index, "Surface1"), nullptr);
    EXPECT_EQ(Index.FindObjectByName("ground"), surface);
}

TEST_F(TDocumentIndexTest, TheLaterOfTwoNamesakesIsFound)
{
    Add<TAECC_SURFACE>();
    TAECC_SURFACE* later = Add<TAECC_SURFACE>();
    EXPECT_EQ(FindSurfaceByName(Index, "Surface1"), later);

    // Lines come after surfaces in the object-name order, whatever the
    // drawing order.
    TCADLine* line = Add<TCADLine>();
    line->SetName("surface1");
    TAECC_SURFACE* last = Add<TAECC_SURFACE>();
    Index.InvalidateKinds();
    Index.InvalidateNames();
    EXPECT_EQ(Index.FindObjectByName("Surface1"), line);
    EXPECT_EQ(FindSurfaceByName(Index, "Surface1"), last);
}

TEST_F(TDocumentIndexTest, ObjectNamesCoverTheirKindsOnly)
{
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TDrawObject>()> Create;
        bool Found;
    };
    const TCase cases[] = {
        {"parcel", Make<TAECC_PARCEL>, true},
        {"featureline", Make<TAECC_FEATURELINE>, true},
        {"cogo", Make<TAECC_POINT>, true},
        {"survey", Make<TCADSurveyPoint>, true},
        {"view", Make<TAECC_PROFILEVIEW>, true},
        {"insert", Make<TCADInsert>, true},
        {"text", Make<TCADText>, true},
        {"point", Make<TCADPoint>, true},
        {"xline", Make<TCADXLine>, false},
        {"viewport", Make<TCADViewport>, false},
        {"plane", Make<TCADSectionPlane>, false},
        {"ellipse", Make<TCADEllipse>, false},
    };
    for (const TCase& c : cases) {
        auto obj = c.Create();
        obj->SetName(c.Name);
        Objects.Add(std::move(obj));
    }
    Index.SetObjects(&Objects);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i)
        EXPECT_EQ(Index.FindObjectByName(cases[i].Name), cases[i].Found ? Objects.Get(i) : nullptr)
            << cases[i].Name;
}

TEST_F(TDocumentIndexTest, ObjectsWithoutNameAreNotFound)
{
    TAECC_FEATURELINE* line = Add<TAECC_FEATURELINE>();
    TAECC_PointCloudSection* section = Add<TAECC_PointCloudSection>();
    TAECC_SURFACE* unnamed = Add<TAECC_SURFACE>();
    unnamed->SetName("");
    EXPECT_EQ(Index.FindObjectByName("Feature Line"), line);
    EXPECT_EQ(Index.FindObjectByName("section"), section);
    EXPECT_EQ(Index.FindObjectByName(""), nullptr);
    EXPECT_EQ(FindSurfaceByName(Index, ""), nullptr);
}

TEST_F(TDocumentIndexTest, AddedObjectsAreNamedAsARebuildWouldName)
{
    TCADLine* line = Add<TCADLine>();
    line->SetName("X");
    ASSERT_EQ(Index.FindObjectByName("X"), line);

    // A surface comes before lines in the name order: the line keeps "X".
    auto surface = std::make_unique<TConcrete<TAECC_SURFACE>>(nullptr);
    surface->SetName("x");
    TDrawObject* s = Append(std::move(surface));
    EXPECT_FALSE(Index.NamesDirty());
    EXPECT_EQ(Index.FindObjectByName("X"), line);
    EXPECT_EQ(FindSurfaceByName(Index, "X"), s);

    // A point comes after lines: it takes "X" over.
    auto point = std::make_unique<TConcrete<TCADPoint>>(nullptr);
    point->SetName("X");
    TDrawObject* p = Append(std::move(point));
    EXPECT_EQ(Index.FindObjectByName("x"), p);

    Index.InvalidateNames();
    EXPECT_EQ(Index.FindObjectByName("X"), p);
    EXPECT_EQ(FindSurfaceByName(Index, "X"), s);
}

TEST_F(TDocumentIndexTest, CorridorIsFoundByItsBaselineIgnoringAsciiCase)
{
    TAECC_CORRIDOR* first = Add<TAECC_CORRIDOR>();
    first->BaselineName = "Main Road";
    TAECC_CORRIDOR* second = Add<TAECC_CORRIDOR>();
    second->BaselineName = "main road";
    TAECC_CORRIDOR* other = Add<TAECC_CORRIDOR>();
    other->BaselineName = "Ölweg";
    EXPECT_EQ(FindCorridorByAlignment(Index, "MAIN ROAD"), first);
    EXPECT_EQ(FindCorridorByAlignment(Index, "ÖLWEG"), other);
    // Only A to Z fold.
    EXPECT_EQ(FindCorridorByAlignment(Index, "ölweg"), nullptr);
    EXPECT_EQ(FindCorridorByAlignment(Index, "Side Road"), nullptr);
    EXPECT_EQ(FindCorridorByAlignment(Index, ""), nullptr);
}

TEST_F(TDocumentIndexTest, PointCloudIsFoundByHandleValue)
{
    Add<TCADLine>("1F");
    TDrawObject* cloud = Add<TPOINTCLOUD>("1f");
    TDrawObject* negative = Add<TPOINTCLOUD>("FFFFFFFF");
    Add<TPOINTCLOUD>("100000020"); // beyond 32 bits: never matches
    Add<TPOINTCLOUD>("");
    EXPECT_EQ(Index.FindPointCloudByHandleValue(31), cloud);
    EXPECT_EQ(Index.FindPointCloudByHandleValue(-1), negative);
    EXPECT_EQ(Index.FindPointCloudByHandleValue(0x20), nullptr);
    EXPECT_EQ(Index.FindPointCloudByHandleValue(0), nullptr);
}

// ---- Extents -----------------------------------------------------------------------------

TBoundingBox Box(TPoint3D min, TPoint3D max) { return TBoundingBox{min, max}; }

TEST_F(TDocumentIndexTest, EmptyDrawingHasNoExtents)
{
    TBoundingBox box;
    EXPECT_FALSE(Index.GetExtents(box));
    EXPECT_TRUE(IsBoxEmpty(box));
    EXPECT_EQ(Index.ExtentsSize(), 100.0);
    double nearDistance = 0.0, farDistance = 0.0;
    Index.GetDepthRange(0.0, nearDistance, farDistance);
    EXPECT_DOUBLE_EQ(nearDistance, 2.5);
    EXPECT_DOUBLE_EQ(farDistance, 450.0);
}

TEST_F(TDocumentIndexTest, ExtentsAreTheVisibleObjectsBounds)
{
    TCADPoint* point = Add<TCADPoint>();
    point->AddPoint(Point3D(3, 4, 0));
    EXPECT_EQ(Index.ExtentsSize(), 1.0); // zero size is raised to 1

    Add<TCADLine>("", Point3D(-3, -4, 0), Point3D(3, 4, 0));
    TCADLine* hidden = Add<TCADLine>("", Point3D(-100, 0, 0), Point3D(0, 0, 0));
    hidden->Visible = false;
    Add<TCADXLine>(); // no vertices: empty bounds
    TCADLine* broken = Add<TCADLine>();
    broken->Bounds = Box(Point3D(0, 0, 0), Point3D(std::numeric_limits<double>::quiet_NaN(), 1e300, 0));
    TCADLine* infinite = Add<TCADLine>();
    infinite->Bounds = Box(Point3D(-std::numeric_limits<double>::infinity(), 0, 0), Point3D(0, 0, 0));
    Index.InvalidateExtents();

    TBoundingBox box;
    ASSERT_TRUE(Index.GetExtents(box));
    EXPECT_EQ(box.Min.x, -3.0);
    EXPECT_EQ(box.Min.y, -4.0);
    EXPECT_EQ(box.Max.x, 3.0);
    EXPECT_EQ(box.Max.y, 4.0);
    EXPECT_DOUBLE_EQ(Index.ExtentsSize(), 5.0);
}

TEST_F(TDocumentIndexTest, ExtentsFollowAddedAndRemovedObjects)
{
    TDrawObject* a = Append(std::make_unique<TConcrete<TCADLine>>(nullptr, Point3D(0, 0, 0), Point3D(6, 8, 0)));
    EXPECT_DOUBLE_EQ(Index.ExtentsSize(), 5.0);
    TDrawObject* b =
        Append(std::make_unique<TConcrete<TCADLine>>(nullptr, Point3D(0, 0, 0), Point3D(60, 80, 0)));
    EXPECT_DOUBLE_EQ(Index.ExtentsSize(), 50.0);

    Index.RemoveObject(b);
    Objects.Delete(Objects.IndexOf(b));
    EXPECT_DOUBLE_EQ(Index.ExtentsSize(), 5.0);

    // A move is seen once the extents are invalidated (each 3D frame).
    a->Move(Point3D(0, 0, 10));
    EXPECT_DOUBLE_EQ(Index.ExtentsSize(), 5.0);
    Index.InvalidateExtents();
    TBoundingBox box;
    ASSERT_TRUE(Index.GetExtents(box));
    EXPECT_EQ(box.Min.z, 10.0);
}

TEST_F(TDocumentIndexTest, LargeDrawingExtentsMatchTheUnionOfAllBounds)
{
    // Large enough to be summed up in chunks; the extreme corners lie in
    // different chunks, one of them the short last chunk.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    for (int i = 0; i < 70000; ++i)
        Add<TCADPoint>()->AddPoint(Point3D(coordinate(rng), coordinate(rng), coordinate(rng)));
    Objects.Get(123)->SetPoint(0, Point3D(-5000, 0, 0));
    Objects.Get(40000)->SetPoint(0, Point3D(0, 7000, -3000));
    Objects.Get(69999)->SetPoint(0, Point3D(9000, 0, 0));
    TCADPoint* hidden = Add<TCADPoint>();
    hidden->AddPoint(Point3D(0, -9999, 0));
    hidden->Visible = false;

    TBoundingBox box;
    ASSERT_TRUE(Index.GetExtents(box));
    EXPECT_EQ(box.Min.x, -5000.0);
    EXPECT_EQ(box.Max.x, 9000.0);
    EXPECT_EQ(box.Max.y, 7000.0);
    EXPECT_EQ(box.Min.z, -3000.0);
    EXPECT_GT(box.Min.y, -1000.0);
    EXPECT_LT(box.Max.z, 1000.0);
}

TEST_F(TDocumentIndexTest, DepthRangeFollowsExtentsSizeAndDistance)
{
    Add<TCADLine>("", Point3D(0, 0, 0), Point3D(6, 8, 0)); // size 5
    struct TCase {
        double Distance, Near, Far;
    };
    const TCase cases[] = {
        {100.0, 1.0, 110.0},   // far enough: kept
        {2.5, 0.025, 12.5},    // exactly half the size: kept
        {1.0, 0.125, 22.5},    // too close: 2.5 x size
        {-7.0, 0.125, 22.5},
    };
    for (const TCase& c : cases) {
        double nearDistance = 0.0, farDistance = 0.0;
        Index.GetDepthRange(c.Distance, nearDistance, farDistance);
        EXPECT_DOUBLE_EQ(nearDistance, c.Near) << c.Distance;
        EXPECT_DOUBLE_EQ(farDistance, c.Far) << c.Distance;
    }
    // Tiny drawings keep a distance of at least 1 and a far plane at least
    // 100 near planes away.
    Objects.Clear();
    Add<TCADPoint>()->AddPoint(ZeroPoint);
    Index.InvalidateExtents();
    double nearDistance = 0.0, farDistance = 0.0;
    Index.GetDepthRange(0.1, nearDistance, farDistance);
    EXPECT_DOUBLE_EQ(nearDistance, 0.025);
    EXPECT_DOUBLE_EQ(farDistance, 4.5);
}

// ---- Against brute force -------------------------------------------------------------------

std::unique_ptr<TDrawObject> RandomObject(std::mt19937& rng)
{
    const auto& cases = KindCases();
    return cases[std::uniform_int_distribution<size_t>(0, cases.size() - 1)(rng)].Create();
}

// The index's answers worked out the slow way from the object list.
struct TBrute {
    std::array<TDrawObjectRefList, DocumentKindCount> Kinds;
    TBoundingBox Extents;

    explicit TBrute(const TDrawObjectList& objects)
    {
        ResetBox(Extents);
        for (int32_t i = 0; i < objects.Count(); ++i) {
            TDrawObject* obj = objects.Get(i);
            const uint32_t kinds = DocumentKindsOf(*obj);
            for (int32_t kind = 0; kind < DocumentKindCount; ++kind)
                if (kinds >> kind & 1)
                    Kinds[kind].push_back(obj);
            if (obj->Visible && !IsBoxEmpty(obj->Bounds)) {
                ExpandBox(Extents, obj->Bounds.Min);
                ExpandBox(Extents, obj->Bounds.Max);
            }
        }
    }

    TDrawObject* ObjectNamed(const std::string& name) const
    {
        const TDocumentKind order[] = {
            dkSurfaces,     dkAlignments,   dkCorridors,     dkGradings,           dkFeatureLines,
            dkParcels,      dkCulverts,     dkPointClouds,   dkSurveyPoints,       dkPolylines,
            dkProfileViews, dkSectionViews, dkSectionSheets, dkTunnelSectionLines, dkPointCloudSections,
            dkInserts,      dkTexts,        dkLines,         dkCircles,            dkArcs,
            dkPoints};
        TDrawObject* found = nullptr;
        for (const TDocumentKind kind : order)
            for (TDrawObject* obj : Kinds[kind])
                if (!name.empty() && SameTextAscii(obj->GetName(), name))
                    found = obj;
        return found;
    }

    TDrawObject* SurfaceNamed(const std::string& name) const
    {
        TDrawObject* found = nullptr;
        for (TDrawObject* obj : Kinds[dkSurfaces])
            if (!name.empty() && SameTextAscii(static_cast<TAECC_SURFACE*>(obj)->SurfaceName, name))
                found = obj;
        return found;
    }
};

TDrawObject* BruteHandle(const TDrawObjectList& objects, const std::string& handle)
{
    for (int32_t i = 0; i < objects.Count(); ++i)
        if (SameTextAscii(objects.Get(i)->handle, handle))
            return objects.Get(i);
    return nullptr;
}

TEST_F(TDocumentIndexTest, RandomEditsAgreeWithBruteForce)
{
    std::mt19937 rng(20261217);
    const std::vector<std::string> names{"A", "b", "B", "Road", "road", "Ground", ""};
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    int64_t nextHandle = 0x100;
    auto newObject = [&]() {
        auto obj = RandomObject(rng);
        const int64_t value = nextHandle++;
        char text[32];
        std::snprintf(text, sizeof text, pick(2) ? "%llX" : "%llx", static_cast<long long>(value));
        obj->handle = text;
        obj->SetName(names[pick(static_cast<int>(names.size()))]);
        const double x = pick(2000) - 1000.0, y = pick(2000) - 1000.0;
        obj->AddPoint(Point3D(x, y, pick(50)));
        obj->AddPoint(Point3D(x + pick(20), y + pick(20), 0));
        obj->Visible = pick(10) != 0;
        return obj;
    };
    for (int i = 0; i < 2000; ++i)
        Objects.Add(newObject());
    Index.RebuildHandles();

    for (int step = 0; step < 200; ++step) {
        switch (pick(5)) {
        case 0: // objects appended by the canvas
            for (int n = pick(50); n > 0; --n)
                Append(newObject());
            break;
        case 1: { // objects removed
            for (int n = pick(50); n > 0 && Objects.Count() > 0; --n) {
                TDrawObject* obj = Objects.Get(pick(Objects.Count()));
                Index.RemoveHandle(obj);
                Index.RemoveObject(obj);
                Objects.Delete(Objects.IndexOf(obj));
            }
            break;
        }
        case 2: // renamed, with the modification notice
            for (int n = pick(20); n > 0 && Objects.Count() > 0; --n)
                Objects.Get(pick(Objects.Count()))->SetName(names[pick(static_cast<int>(names.size()))]);
            Index.InvalidateNames();
            break;
        case 3: // inserted at the front: only a rebuild keeps drawing order
            Objects.Insert(0, newObject());
            Index.AddHandle(Objects.Get(0));
            Index.InvalidateKinds();
            Index.InvalidateNames();
            break;
        default:
            break;
        }
        Index.InvalidateExtents(); // as the canvas does every 3D frame

        const TBrute brute(Objects);
        for (int32_t kind = 0; kind < DocumentKindCount; ++kind)
            ASSERT_EQ(Index.KindList(static_cast<TDocumentKind>(kind)), brute.Kinds[kind])
                << "step " << step << " kind " << kind;
        for (const std::string& name : names) {
            ASSERT_EQ(Index.FindObjectByName(name), brute.ObjectNamed(name)) << "step " << step << " name " << name;
            ASSERT_EQ(FindSurfaceByName(Index, name), brute.SurfaceNamed(name));
        }
        for (int probe = 0; probe < 5 && Objects.Count() > 0; ++probe) {
            const std::string handle = Objects.Get(pick(Objects.Count()))->handle;
            ASSERT_EQ(Index.FindByHandle(handle), BruteHandle(Objects, handle));
        }
        TBoundingBox box;
        ASSERT_EQ(Index.GetExtents(box), !IsBoxEmpty(brute.Extents));
        ASSERT_EQ(box.Min.x, brute.Extents.Min.x);
        ASSERT_EQ(box.Max.y, brute.Extents.Max.y);
        ASSERT_EQ(box.Max.z, brute.Extents.Max.z);
    }
    EXPECT_EQ(Index.MaxHandle(), nextHandle - 1);
}

} // namespace
