#include "core/render/UCADUcs.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

using namespace ordax;

namespace {

constexpr double Tol = 1e-9;
constexpr double Pi = std::numbers::pi;

void ExpectPointNear(const TPoint3D& actual, const TPoint3D& expected, double tol = Tol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void ExpectAxes(const TUcsFrame& f, const TPoint3D& x, const TPoint3D& y, const TPoint3D& z)
{
    ExpectPointNear(f.XAxis, x);
    ExpectPointNear(f.YAxis, y);
    ExpectPointNear(f.ZAxis, z);
}

void ExpectWorldFrame(const TUcsFrame& f)
{
    EXPECT_TRUE(IsWorldUcsFrame(f));
    EXPECT_EQ(f.Name, "");
    EXPECT_EQ(f.OrthoType, 0);
}

TUcsFrame Named(TUcsFrame frame, std::string name, int32_t orthoType = 0)
{
    frame.Name = std::move(name);
    frame.OrthoType = orthoType;
    return frame;
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

TEST(UCADUcsFrameTest, WorldFrameAndEqualityIgnoreNameAndType)
{
    TUcsFrame f = MakePlanUcsFrame({1, 2, 3}, 0.5);
    InitWorldUcsFrame(f);
    ExpectWorldFrame(f);
    EXPECT_TRUE(IsUcsFramePlan(f));

    TUcsFrame shifted;
    shifted.Origin.x = 1e-11;
    EXPECT_FALSE(IsWorldUcsFrame(shifted));
    EXPECT_FALSE(UcsFramesEqual(shifted, TUcsFrame{}));
    EXPECT_TRUE(UcsFramesEqual(Named(TUcsFrame{}, "A", 3), TUcsFrame{}));
    EXPECT_TRUE(IsWorldUcsFrame(Named(TUcsFrame{}, "A", 3)));
}

TEST(UCADUcsFrameTest, ConversionsOfTurnedFrame)
{
    // X along world Y, Y along world -X.
    const TUcsFrame f = MakePlanUcsFrame({10, 5, 0}, Pi / 2);
    ExpectAxes(f, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    ExpectPointNear(UcsToWcs(f, {1, 2, 3}), {8, 6, 3});
    ExpectPointNear(WcsToUcs(f, {8, 6, 3}), {1, 2, 3});
    ExpectPointNear(UcsDirToWcs(f, {1, 2, 3}), {-2, 1, 3});
    ExpectPointNear(WcsDirToUcs(f, {-2, 1, 3}), {1, 2, 3});
    EXPECT_NEAR(UcsFrameRotation(f), Pi / 2, Tol);
    EXPECT_TRUE(IsUcsFramePlan(f));
}

TEST(UCADUcsFrameTest, InverseRotationTurnsBackOntoWorldX)
{
    const struct {
        double Degrees;
        double Inverse;
    } cases[] = {{30, 330}, {-30, 30}, {0, 0}, {180, 180}, {90, 270}, {-179, 179}};
    for (const auto& c : cases)
        EXPECT_NEAR(UcsFrameInverseRotationDegrees(MakePlanUcsFrame({}, c.Degrees * Pi / 180)), c.Inverse, 1e-9)
            << c.Degrees;
}

TEST(UCADUcsFrameTest, MakeFromDirectionsSquaresYAgainstX)
{
    TUcsFrame f;
    ASSERT_TRUE(MakeUcsFrame({1, 2, 3}, {2, 0, 0}, {1, 1, 0}, f));
    ExpectAxes(f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    ExpectPointNear(f.Origin, {1, 2, 3});

    ASSERT_TRUE(MakeUcsFrame({}, {0, 0, 5}, {1, 0, 1}, f));
    ExpectAxes(f, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});

    // Just off parallel still makes a frame; closer than 1e-9 relative does not.
    EXPECT_TRUE(MakeUcsFrame({}, {1, 0, 0}, {1, 1e-8, 0}, f));
    ExpectAxes(f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

TEST(UCADUcsFrameTest, DegenerateDirectionsGiveWorldFrameAndFalse)
{
    const struct {
        const char* Name;
        TPoint3D Origin, XPoint, PlanePoint;
    } cases[] = {
        {"Collinear", {1, 1, 1}, {2, 2, 2}, {5, 5, 5}},
        {"NearlyCollinear", {0, 0, 0}, {1, 0, 0}, {1, 1e-10, 0}},
        {"XPointOnOrigin", {1, 1, 1}, {1, 1, 1}, {0, 5, 0}},
        {"PlanePointOnOrigin", {1, 1, 1}, {3, 1, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TUcsFrame f = MakePlanUcsFrame({7, 7, 7}, 1);
        f.Name = "stale";
        EXPECT_FALSE(MakeUcsFrameFrom3Points(c.Origin, c.XPoint, c.PlanePoint, f));
        ExpectWorldFrame(f);
    }
}

TEST(UCADUcsFrameTest, FromZAxisUsesArbitraryAxisRule)
{
    TUcsFrame base = MakePlanUcsFrame({5, 5, 5}, 1.0);
    TUcsFrame f;
    ASSERT_TRUE(MakeUcsFrameFromZAxis(base, {0, 0, -3}, f));
    ExpectAxes(f, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    ExpectPointNear(f.Origin, {5, 5, 5});

    ASSERT_TRUE(MakeUcsFrameFromZAxis(base, {2, 0, 0}, f));
    ExpectAxes(f, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});

    EXPECT_FALSE(MakeUcsFrameFromZAxis(base, {0, 0, 1e-11}, f));
    ExpectWorldFrame(f);
}

TEST(UCADUcsFrameTest, XPointKeepsZAndTurnsX)
{
    const TUcsFrame base = Named(TUcsFrame{}, "Base", 1);
    TUcsFrame f;
    ASSERT_TRUE(MakeUcsFrameXPoint(base, {1, 1, 0}, {1, 3, 7}, f));
    ExpectAxes(f, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    ExpectPointNear(f.Origin, {1, 1, 0});
    EXPECT_EQ(f.Name, "");
    EXPECT_EQ(f.OrthoType, 0);

    // A point straight above the origin gives no X direction: the base stays.
    EXPECT_FALSE(MakeUcsFrameXPoint(base, {1, 1, 0}, {1, 1, 9}, f));
    EXPECT_TRUE(UcsFramesEqual(f, base));
    EXPECT_EQ(f.Name, "Base");
}

TEST(UCADUcsFrameTest, RotationsAboutZ)
{
    const TUcsFrame base = Named(MakePlanUcsFrame({10, 0, 0}, 0), "B", 3);
    const TUcsFrame r = RotateUcsFrameAboutZ(base, Pi / 2);
    ExpectAxes(r, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    ExpectPointNear(r.Origin, {10, 0, 0});
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.OrthoType, 3);

    const TUcsFrame at = RotateUcsFrameAboutZAt(base, Pi / 2, {2, 3});
    ExpectAxes(at, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    ExpectPointNear(at.Origin, {12, 3, 0});
    EXPECT_EQ(at.Name, "B");
}

TEST(UCADUcsFrameTest, RotationsAboutXAndY)
{
    const TUcsFrame base = Named(MakePlanUcsFrame({1, 2, 3}, 0), "B", 1);
    const TUcsFrame aboutX = RotateUcsFrameAboutXY(base, false, Pi / 2);
    ExpectAxes(aboutX, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    const TUcsFrame aboutY = RotateUcsFrameAboutXY(base, true, Pi / 2);
    ExpectAxes(aboutY, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    for (const TUcsFrame& f : {aboutX, aboutY}) {
        ExpectPointNear(f.Origin, {1, 2, 3});
        EXPECT_EQ(f.Name, "");
        EXPECT_EQ(f.OrthoType, 0);
        ExpectPointNear(CrossProduct(f.XAxis, f.YAxis), f.ZAxis);
    }
}

struct TOrthoCase {
    const char* Name;
    int32_t Type;
    TPoint3D X, Y, Z;
    int32_t StoredType;
};

class UCADUcsOrthoTest : public ::testing::TestWithParam<TOrthoCase> {};

TEST_P(UCADUcsOrthoTest, ViewsOfWorldFrame)
{
    const TOrthoCase& c = GetParam();
    const TUcsFrame f = MakeOrthoUcsFrame(Named(TUcsFrame{}, "W"), c.Type, 5);
    ExpectAxes(f, c.X, c.Y, c.Z);
    ExpectPointNear(f.Origin, ScaleVector(c.Z, 5));
    EXPECT_EQ(f.OrthoType, c.StoredType);
    EXPECT_EQ(f.Name, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UCADUcsOrthoTest,
    ::testing::Values(TOrthoCase{"Top", 1, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1},
                      TOrthoCase{"Bottom", 2, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}, 2},
                      TOrthoCase{"Front", 3, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 3},
                      TOrthoCase{"Back", 4, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 4},
                      TOrthoCase{"Left", 5, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, 5},
                      TOrthoCase{"Right", 6, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 6},
                      TOrthoCase{"UnknownActsAsTop", 9, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1},
                      TOrthoCase{"ZeroActsAsTop", 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UCADUcsFrameTest, OrthoViewFollowsTurnedBase)
{
    // The base's X is world Y, so its front view looks from world +X.
    const TUcsFrame f = MakeOrthoUcsFrame(MakePlanUcsFrame({1, 1, 0}, Pi / 2), 3, 2);
    ExpectAxes(f, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    ExpectPointNear(f.Origin, {3, 1, 0});
}

TEST(UCADUcsFrameTest, ProjectOntoPlaneAlongDirectionOrStraight)
{
    const TUcsFrame world;
    const struct {
        const char* Name;
        TPoint3D Direction;
        TPoint3D Expected;
    } cases[] = {
        {"Down", {0, 0, -1}, {1, 1, 2}},
        {"Oblique", {1, 0, -1}, {9, 1, 2}},
        {"InPlane", {1, 0, 0}, {1, 1, 2}},
        {"NearlyInPlane", {1, 0, 0.0005}, {1, 1, 2}},
        {"SteepEnough", {1, 0, 0.001}, {-7999, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectPointNear(ProjectToUcsPlane(world, 2, {1, 1, 10}, c.Direction), c.Expected, 1e-6);
    }
    // Z of the front frame is world -Y: elevation 4 is the plane y = -4.
    const TUcsFrame front = MakeOrthoUcsFrame(world, 3, 0);
    ExpectPointNear(ProjectToUcsPlane(front, 4, {3, 7, 2}, {0, 1, 0}), {3, -4, 2});
}

TEST(UCADUcsFrameTest, CoordInputContextStartsInWorld)
{
    TCoordInputContext ctx{MakePlanUcsFrame({1, 2, 3}, 1), 90, 1, 3};
    InitCoordInputContext(ctx);
    ExpectWorldFrame(ctx.Ucs);
    EXPECT_EQ(ctx.AngBase, 0);
    EXPECT_EQ(ctx.AngDir, 0);
    EXPECT_EQ(ctx.AUnits, 0);
}

// ---------------------------------------------------------------------------
// The current UCS and its history
// ---------------------------------------------------------------------------

TUcsFrame FrameAt(int i)
{
    return MakePlanUcsFrame({double(i), 0, 0}, 0);
}

TEST(UCADUcsStateTest, EleventhPushDropsOldest)
{
    TUcsState state;
    ExpectWorldFrame(state.Current);
    for (int i = 1; i <= 11; ++i)
        state.SetCurrent(FrameAt(i), true);
    EXPECT_EQ(state.HistoryCount, 10);
    EXPECT_TRUE(UcsFramesEqual(state.GetHistory(0), FrameAt(10)));
    EXPECT_TRUE(UcsFramesEqual(state.GetHistory(9), FrameAt(1)));
    ExpectWorldFrame(state.GetHistory(10));
    ExpectWorldFrame(state.GetHistory(-1));

    for (int i = 10; i >= 1; --i) {
        ASSERT_TRUE(state.Previous()) << i;
        EXPECT_TRUE(UcsFramesEqual(state.Current, FrameAt(i))) << i;
    }
    EXPECT_FALSE(state.Previous());
    EXPECT_TRUE(UcsFramesEqual(state.Current, FrameAt(1)));
}

TEST(UCADUcsStateTest, NotifiesOnSetAndPreviousOnly)
{
    TUcsState state;
    std::vector<TUcsState*> senders;
    state.OnChange = [&](TUcsState& sender) { senders.push_back(&sender); };

    state.SetCurrent(FrameAt(1), false); // no push
    EXPECT_EQ(state.HistoryCount, 0);
    state.SetCurrent(FrameAt(1), true); // pushed although equal
    EXPECT_EQ(state.HistoryCount, 1);
    EXPECT_TRUE(UcsFramesEqual(state.GetHistory(0), FrameAt(1)));
    EXPECT_TRUE(state.Previous());
    EXPECT_EQ(senders, (std::vector<TUcsState*>{&state, &state, &state}));

    state.SetCurrent(FrameAt(2), true);
    senders.clear();
    state.ClearHistory();
    EXPECT_EQ(state.HistoryCount, 0);
    EXPECT_FALSE(state.Previous());
    TUcsState other;
    state.Assign(other);
    EXPECT_TRUE(senders.empty());
}

TEST(UCADUcsStateTest, AssignCopiesCurrentAndHistory)
{
    TUcsState source;
    source.SetCurrent(Named(FrameAt(1), "One"), true);
    source.SetCurrent(FrameAt(2), true);
    int calls = 0;
    source.OnChange = [&](TUcsState&) { ++calls; };

    TUcsState copy;
    copy.SetCurrent(FrameAt(9), true);
    copy.SetCurrent(FrameAt(8), true);
    copy.SetCurrent(FrameAt(7), true);
    copy.Assign(source);
    EXPECT_TRUE(UcsFramesEqual(copy.Current, FrameAt(2)));
    EXPECT_EQ(copy.HistoryCount, 2);
    EXPECT_EQ(copy.GetHistory(0).Name, "One");
    ExpectWorldFrame(copy.GetHistory(1));
    EXPECT_FALSE(copy.OnChange);
    copy.Previous();
    EXPECT_EQ(calls, 0);

    source.Assign(source);
    EXPECT_EQ(source.HistoryCount, 2);
}

// ---------------------------------------------------------------------------
// Named UCSs
// ---------------------------------------------------------------------------

TEST(UCADUcsTableTest, NameRules)
{
    const struct {
        std::string Name;
        bool Valid;
    } cases[] = {
        {"Site A", true},   {"  Site A\t", true},       {"", false},
        {"   ", false},     {"world", false},           {" WoRlD ", false},
        {"WORLD2", true},   {std::string(255, 'n'), true}, {std::string(256, 'n'), false},
        {"a<b", false},     {"a>b", false},             {"a/b", false},
        {"a\\b", false},    {"a\"b", false},            {"a:b", false},
        {"a;b", false},     {"a?b", false},             {"a*b", false},
        {"a|b", false},     {"a,b", false},             {"a=b", false},
        {"a`b", false},     {"a-b_c.d'e", true},        {"Ünïcode", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TUcsTable::IsValidName(c.Name), c.Valid) << '"' << c.Name << '"';
}

TEST(UCADUcsTableTest, SetFrameStoresTrimmedNameAndFindsItInAnyAsciiCase)
{
    TUcsTable table;
    EXPECT_FALSE(table.SetFrame("world", FrameAt(1)));
    EXPECT_FALSE(table.SetFrame("   ", FrameAt(1)));
    EXPECT_EQ(table.Count(), 0);

    ASSERT_TRUE(table.SetFrame("  Site A ", Named(MakeOrthoUcsFrame(TUcsFrame{}, 3, 1), "ignored", 3)));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetEntry(0).Frame.Name, "Site A");
    EXPECT_EQ(table.IndexOf("SITE A"), 0);
    EXPECT_EQ(table.IndexOf(" site a  "), 0);
    EXPECT_EQ(table.IndexOf("Site"), -1);

    TUcsFrame got;
    ASSERT_TRUE(table.TryGetFrame("site a", got));
    EXPECT_EQ(got.Name, "Site A");
    EXPECT_EQ(got.OrthoType, 3);
    ExpectAxes(got, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
}

TEST(UCADUcsTableTest, SetFrameOnExistingKeepsNameAndFileFields)
{
    TUcsTable table;
    ASSERT_TRUE(table.SetFrame("Base", FrameAt(1)));
    TUcsTableEntry& entry = table.GetEntry(0);
    EXPECT_EQ(entry.Elevation, 0);
    EXPECT_EQ(entry.Flags, 0);
    EXPECT_EQ(entry.Handle, "");
    entry.Elevation = 2.5;
    entry.Flags = 16;
    entry.Handle = "1F";

    ASSERT_TRUE(table.SetFrame("BASE", Named(FrameAt(4), "Other", 5)));
    ASSERT_EQ(table.Count(), 1);
    const TUcsTableEntry& after = table.GetEntry(0);
    EXPECT_EQ(after.Frame.Name, "Base");
    EXPECT_EQ(after.Frame.OrthoType, 5);
    ExpectPointNear(after.Frame.Origin, {4, 0, 0});
    EXPECT_EQ(after.Elevation, 2.5);
    EXPECT_EQ(after.Flags, 16);
    EXPECT_EQ(after.Handle, "1F");
}

TEST(UCADUcsTableTest, CaseFoldingIsAsciiOnly)
{
    TUcsTable table;
    ASSERT_TRUE(table.SetFrame("é", FrameAt(1)));
    ASSERT_TRUE(table.SetFrame("É", FrameAt(2)));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.IndexOf("É"), 1);
}

TEST(UCADUcsTableTest, WorldAndMissingNamesGiveWorldFrame)
{
    TUcsTable table;
    table.SetFrame("A", FrameAt(3));
    for (const char* name : {"WORLD", "world", "B", ""}) {
        SCOPED_TRACE(name);
        TUcsFrame f = FrameAt(9);
        EXPECT_FALSE(table.TryGetFrame(name, f));
        ExpectWorldFrame(f);
    }
}

TEST(UCADUcsTableTest, RenameRules)
{
    TUcsTable table;
    table.SetFrame("One", FrameAt(1));
    table.SetFrame("Two", FrameAt(2));

    EXPECT_TRUE(table.Rename("one", "ONE"));
    EXPECT_EQ(table.GetEntry(0).Frame.Name, "ONE");
    EXPECT_FALSE(table.Rename("ONE", "two"));
    EXPECT_FALSE(table.Rename("ONE", "a/b"));
    EXPECT_FALSE(table.Rename("ONE", "World"));
    EXPECT_FALSE(table.Rename("Three", "Four"));
    EXPECT_EQ(table.GetEntry(0).Frame.Name, "ONE");
    EXPECT_TRUE(table.Rename(" two ", "  Second  "));
    EXPECT_EQ(table.GetEntry(1).Frame.Name, "Second");
    EXPECT_EQ(table.IndexOf("two"), -1);
}

TEST(UCADUcsTableTest, DeleteClearAndPositions)
{
    TUcsTable table;
    table.SetFrame("A", FrameAt(1));
    table.SetFrame("B", FrameAt(2));
    table.SetFrame("C", FrameAt(3));
    EXPECT_TRUE(table.Delete("b"));
    EXPECT_FALSE(table.Delete("b"));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.GetEntry(1).Frame.Name, "C");
    EXPECT_THROW(table.GetEntry(2), Exception);
    EXPECT_THROW(table.GetEntry(-1), Exception);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
}

TEST(UCADUcsTableTest, AssignCopiesEveryEntryDeeply)
{
    TUcsTable source;
    source.SetFrame("A", MakeOrthoUcsFrame(TUcsFrame{}, 4, 0));
    source.SetFrame("B", FrameAt(2));
    source.GetEntry(1).Elevation = 7;
    source.GetEntry(1).Flags = 1;
    source.GetEntry(1).Handle = "2A";

    TUcsTable copy;
    copy.SetFrame("Old", FrameAt(9));
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetEntry(0).Frame.Name, "A");
    EXPECT_EQ(copy.GetEntry(0).Frame.OrthoType, 4);
    EXPECT_EQ(copy.GetEntry(1).Elevation, 7);
    EXPECT_EQ(copy.GetEntry(1).Flags, 1);
    EXPECT_EQ(copy.GetEntry(1).Handle, "2A");
    EXPECT_EQ(copy.IndexOf("Old"), -1);

    source.GetEntry(1).Handle = "changed";
    EXPECT_EQ(copy.GetEntry(1).Handle, "2A");

    // A table assigned to itself keeps its entries.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 2);
}

} // namespace
