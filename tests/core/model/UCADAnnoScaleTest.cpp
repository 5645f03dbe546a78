#include "core/model/UCADAnnoScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ordax {
namespace {

TAnnoRep Rep(const std::string& name, double scale, double size = 0.0, TPoint3D position = {})
{
    TAnnoRep rep;
    rep.Name = name;
    rep.Scale = scale;
    rep.Size = size;
    rep.Position = position;
    return rep;
}

// Three representations 1:50, 1:100, 1:200 with the middle one current.
TAnnoReps ThreeReps()
{
    TAnnoReps reps;
    reps.Items = {Rep("1:50", 50), Rep("1:100", 100), Rep("1:200", 200)};
    reps.Current = 1;
    return reps;
}

TEST(TAnnoRepsTest, AddRepFindsNamesIgnoringCaseAndScalesSize)
{
    TAnnoReps reps;
    TAnnoRep templ = Rep("ignored", 50, 2.5);
    templ.IsDefault = true;
    templ.Extra = "block";
    EXPECT_EQ(reps.AddRep("1:50", 50, templ), 0);
    EXPECT_EQ(reps.AddRep("1:100", 100, templ), 1);
    EXPECT_DOUBLE_EQ(reps.Items[1].Size, 5.0);
    EXPECT_FALSE(reps.Items[1].IsDefault);
    EXPECT_EQ(reps.Items[1].Extra, "");

    // "XL" differs only in letter case from an existing name: nothing is added.
    EXPECT_EQ(reps.AddRep("XL", 1, templ), 2);
    EXPECT_EQ(reps.AddRep("xl", 7, templ), 2);
    EXPECT_EQ(reps.Count(), 3);
    EXPECT_DOUBLE_EQ(reps.Items[2].Scale, 1.0);

    // A template without a scale keeps its size.
    EXPECT_EQ(reps.AddRep("1:10", 10, Rep("t", 0, 3.0)), 3);
    EXPECT_DOUBLE_EQ(reps.Items[3].Size, 3.0);
}

TEST(TAnnoRepsTest, GetAndSetRepRaiseOutsideTheList)
{
    TAnnoReps reps = ThreeReps();
    EXPECT_EQ(reps.GetRep(2).Name, "1:200");
    reps.SetRep(0, Rep("1:25", 25));
    EXPECT_EQ(reps.Items[0].Name, "1:25");
    try {
        reps.GetRep(3);
        FAIL() << "no error for index 3";
    } catch (const EAnnoScale& e) {
        EXPECT_STREQ(e.what(), "Annotation representation 3 out of range");
    }
    EXPECT_THROW(reps.SetRep(-1, Rep("x", 1)), EAnnoScale);
}

TEST(TAnnoRepsTest, DeleteKeepsTheCurrentRepresentation)
{
    TAnnoReps below = ThreeReps();
    below.Delete(0);
    EXPECT_EQ(below.Items[below.Current].Name, "1:100");

    TAnnoReps current = ThreeReps();
    current.Delete(1);
    EXPECT_EQ(current.Current, 0);

    TAnnoReps above = ThreeReps();
    above.Delete(2);
    EXPECT_EQ(above.Current, 1);

    TAnnoReps outside = ThreeReps();
    outside.Delete(3);
    EXPECT_EQ(outside.Count(), 3);
}

TEST(TAnnoRepsTest, RemoveScaleNeverRemovesTheLast)
{
    TAnnoReps reps;
    reps.Items = {Rep("1:50", 50)};
    EXPECT_FALSE(reps.RemoveScale("1:50"));
    EXPECT_EQ(reps.Count(), 1);

    TAnnoReps two = ThreeReps();
    EXPECT_TRUE(two.RemoveScale("1:50"));
    EXPECT_FALSE(two.RemoveScale("1:5000"));
    EXPECT_EQ(two.ScaleNames(), "1:100, 1:200");
}

TEST(TAnnoRepsTest, ResolveIndexFallsBackOnlyWhenAsked)
{
    TAnnoReps empty;
    EXPECT_EQ(empty.ResolveIndex("1:50", true), -1);

    const TAnnoReps reps = ThreeReps();
    EXPECT_EQ(reps.ResolveIndex("", false), 1);
    EXPECT_EQ(reps.ResolveIndex("1:200", false), 2);
    EXPECT_EQ(reps.ResolveIndex("1:7", false), -1);
    EXPECT_EQ(reps.ResolveIndex("1:7", true), 1);
}

TEST(TAnnoRepsTest, TransformOthersLeavesTheCurrentOne)
{
    TAnnoReps reps = ThreeReps();
    for (TAnnoRep& rep : reps.Items) {
        rep.Position = {1, 2, 3};
        rep.Position2 = {4, 5, 6};
    }
    reps.TransformOthers(TranslationMatrix({10, 0, 0}), 30);
    EXPECT_DOUBLE_EQ(reps.Items[0].Position.x, 11);
    EXPECT_DOUBLE_EQ(reps.Items[2].Position2.x, 14);
    EXPECT_DOUBLE_EQ(reps.Items[2].Rotation, 30);
    EXPECT_DOUBLE_EQ(reps.Items[1].Position.x, 1);
    EXPECT_DOUBLE_EQ(reps.Items[1].Rotation, 0);
}

TEST(TAnnoRepsTest, TextFormRoundTripsEveryField)
{
    TAnnoReps reps;
    reps.PaperHeight = 0.1;
    TAnnoRep a = Rep("50%;odd|name", 50, 2.5, {1.25, -2, 1e-7});
    a.IsDefault = true;
    a.Position2 = {3, 4, 5};
    a.Rotation = 33.3;
    a.Extra = "%7C literal; and | bar";
    reps.Items = {a, Rep("1:100", 100)};
    reps.Current = 1;

    const std::string text = reps.SaveToString();
    const std::unique_ptr<TAnnoReps> loaded = TAnnoReps::LoadFromString(text);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->PaperHeight, 0.1);
    EXPECT_EQ(loaded->Current, 1);
    ASSERT_EQ(loaded->Count(), 2);
    const TAnnoRep& b = loaded->Items[0];
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Extra, a.Extra);
    EXPECT_TRUE(b.IsDefault);
    EXPECT_EQ(b.Position.z, 1e-7);
    EXPECT_EQ(b.Position2.y, 4);
    EXPECT_EQ(b.Rotation, 33.3);
    EXPECT_EQ(b.Size, 2.5);
    EXPECT_EQ(loaded->SaveToString(), text);
}

TEST(TAnnoRepsTest, TextFormIsReadLeniently)
{
    const std::string rep = "1:50;50;0;0;0;0;0;0;0;0;0;";
    // A current index beyond the list reads as 0.
    auto reps = TAnnoReps::LoadFromString("1|7|" + rep + "|" + rep + "|" + rep);
    ASSERT_NE(reps, nullptr);
    EXPECT_EQ(reps->Count(), 3);
    EXPECT_EQ(reps->Current, 0);

    // Pieces with another number of values are skipped; unreadable numbers are 0.
    reps = TAnnoReps::LoadFromString("x|1|a;b|big;abc; 2 ;1;2;3;4;5;6;7;8;e");
    ASSERT_NE(reps, nullptr);
    ASSERT_EQ(reps->Count(), 1);
    EXPECT_EQ(reps->PaperHeight, 0);
    EXPECT_EQ(reps->Items[0].Scale, 0);
    EXPECT_TRUE(reps->Items[0].IsDefault);
    EXPECT_EQ(reps->Items[0].Size, 8);

    EXPECT_EQ(TAnnoReps::LoadFromString(""), nullptr);
    EXPECT_EQ(TAnnoReps::LoadFromString("1|0"), nullptr);
    EXPECT_EQ(TAnnoReps::LoadFromString("1|0|only;three;values"), nullptr);
}

TEST(TAnnoRepsTest, CloneIsIndependent)
{
    TAnnoReps reps = ThreeReps();
    reps.PaperHeight = 2;
    std::unique_ptr<TAnnoReps> copy = reps.Clone();
    copy->Items[0].Name = "changed";
    EXPECT_EQ(reps.Items[0].Name, "1:50");
    EXPECT_EQ(copy->Current, 1);
    EXPECT_EQ(copy->PaperHeight, 2);
}

TEST(TAnnoRepsTest, SameScaleValueIsRelative)
{
    EXPECT_TRUE(SameScaleValue(100, 100 + 1e-8));
    EXPECT_FALSE(SameScaleValue(1, 1 + 1e-8));
    EXPECT_FALSE(SameScaleValue(std::nan(""), 1));
    EXPECT_EQ(CopyRepWithScale(Rep("a", 2, 3), 7).Scale, 7);
}

} // namespace
} // namespace ordax
