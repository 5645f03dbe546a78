// Every walk that follows a block reference into its block (drawing, the
// drawing cache, the 3D mesh, its change test and edges, explode) refuses a
// block that contains itself, directly or through others, and a nesting
// deeper than MaxBlockNesting, with a sentence; a sound nesting, also one that
// meets a block twice, is walked to the bottom.

#include "entities/basic/UCADInsert.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADFace.h"
#include "platform/Exception.h"
#include "support/EntityTesting.h"
#include "support/RecordingContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ordax {
namespace {

using TLinks = std::vector<std::pair<std::string, std::string>>; // block -> block it references

enum TExpected { exWalked, exCycle, exTooDeep };

struct TNestingCase {
    const char* Name;
    TLinks Links; // the walk starts at block "A"
    TExpected Expected;
};

struct TWalk {
    const char* Name;
    const char* Action; // how the refusal ends: "cannot be <Action>."
    std::function<void(TCADInsert&)> Run;
};

// "A" -> <prefix>1 -> <prefix>2 -> ... -> <prefix><count>.
TLinks Chain(const std::string& prefix, int32_t count)
{
    TLinks links{{"A", prefix + "1"}};
    for (int32_t i = 1; i < count; ++i)
        links.push_back({prefix + std::to_string(i), prefix + std::to_string(i + 1)});
    return links;
}

TLinks Joined(TLinks first, const TLinks& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Every block named in the links holds a triangle face and a 3D polyline,
// then its references in link order; the reference under test shows "A".
class TNestedBlocks {
public:
    explicit TNestedBlocks(const TLinks& links) : Ref(&Canvas, Point3D(0, 0, 0), "A")
    {
        for (const auto& [from, to] : links) {
            AddBlock(to);
            AddBlock(from).AddObject(std::make_unique<TCADInsert>(&Canvas, Point3D(1, 0, 0), to));
        }
    }

    TCADCanvas Canvas;
    TCADInsert Ref;

private:
    TCADBlock& AddBlock(const std::string& name)
    {
        if (TCADBlock* known = Canvas.FindBlock(name))
            return *known;
        auto block = std::make_unique<TCADBlock>(name, ZeroPoint);
        block->AddObject(
            std::make_unique<TCADFace>(&Canvas, Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0)));
        auto path = std::make_unique<TCAD3DPolyline>(&Canvas);
        path->AddPoint(Point3D(0, 0, 0));
        path->AddPoint(Point3D(0, 0, 1));
        block->AddObject(std::move(path));
        TCADBlock& added = *block;
        Canvas.BlockList->Add(std::move(block));
        return added;
    }
};

const TWalk Walks[] = {
    {"Draw", "drawn",
     [](TCADInsert& ref) {
         test::TRecordingContext rc;
         ref.Draw(rc, test::TenPixelView());
     }},
    {"Cache", "drawn", [](TCADInsert& ref) { ref.GetCachedEntities(); }},
    {"Mesh", "shown in 3D",
     [](TCADInsert& ref) {
         TPoint3DArray positions, normals;
         TInteger3Array triangles;
         TColorArray colors;
         ref.GetMesh(positions, normals, triangles, colors, DefaultMeshOptions());
     }},
    // Up to date itself, so that the test asks the block's entities.
    {"MeshChange", "shown in 3D",
     [](TCADInsert& ref) {
         ref.MeshRevision = ref.ChangeCount;
         ref.MeshChanged();
     }},
    {"Edges", "shown in 3D",
     [](TCADInsert& ref) {
         TPoint3DArray points;
         TInteger3Array edges;
         TColorArray colors;
         ref.GetEdges(points, edges, colors);
     }},
    {"Explode", "exploded",
     [](TCADInsert& ref) {
         TDrawObjectArray parts;
         ref.Explode(parts);
     }},
};

const TNestingCase NestingCases[] = {
    {"Directly", {{"A", "A"}}, exCycle},
    {"ThroughAnotherBlock", {{"A", "B"}, {"B", "A"}}, exCycle},
    {"InABlockFurtherDown", {{"A", "B"}, {"B", "C"}, {"C", "B"}}, exCycle},
    // B and C both hold D: D is met twice, which is no cycle.
    {"ABlockMetTwice", {{"A", "B"}, {"A", "C"}, {"B", "D"}, {"C", "D"}}, exWalked},
    {"AsDeepAsAllowed", Chain("L", MaxBlockNesting - 1), exWalked},
    {"OneLevelTooDeep", Chain("L", MaxBlockNesting), exTooDeep},
    // The chain fits when met first; through P it is one level too deep.
    {"TooDeepOnlyThroughABlockMetBefore",
     Joined(Chain("L", MaxBlockNesting - 1), {{"A", "P"}, {"P", "L1"}}), exTooDeep},
};

class InsertNesting : public testing::TestWithParam<std::tuple<TNestingCase, TWalk>> {};

TEST_P(InsertNesting, EveryWalkRefusesACycleOrTooDeepANesting)
{
    const auto& [nesting, walk] = GetParam();
    TNestedBlocks blocks(nesting.Links);
    if (nesting.Expected == exWalked) {
        EXPECT_NO_THROW(walk.Run(blocks.Ref));
        return;
    }
    const std::string ending = nesting.Expected == exCycle
                                   ? "contains a reference to itself, directly or through other blocks, and cannot be "
                                   : "nests block references more than " + std::to_string(MaxBlockNesting) +
                                         " levels deep and cannot be ";
    try {
        walk.Run(blocks.Ref);
        ADD_FAILURE() << "the walk was not refused";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "The block \"A\" " + ending + walk.Action + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertNesting, testing::Combine(testing::ValuesIn(NestingCases), testing::ValuesIn(Walks)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

TEST(InsertNestingDepth, ASoundNestingIsWalkedToTheBottom)
{
    struct TCase {
        const char* Name;
        TLinks Links;
        size_t Faces; // placements of a block's face the walk reaches
    };
    const TCase cases[] = {
        {"a block met twice", {{"A", "B"}, {"A", "C"}, {"B", "D"}, {"C", "D"}}, 5},
        {"as deep as allowed", Chain("L", MaxBlockNesting - 1), size_t(MaxBlockNesting)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNestedBlocks blocks(c.Links);
        TPoint3DArray positions, normals;
        TInteger3Array triangles;
        TColorArray colors;
        ASSERT_TRUE(blocks.Ref.GetMesh(positions, normals, triangles, colors, DefaultMeshOptions()));
        EXPECT_EQ(triangles.size(), c.Faces);
        TPoint3DArray points;
        TInteger3Array edges;
        ASSERT_TRUE(blocks.Ref.GetEdges(points, edges, colors));
        EXPECT_EQ(edges.size(), c.Faces);
    }
}

} // namespace
} // namespace ordax
