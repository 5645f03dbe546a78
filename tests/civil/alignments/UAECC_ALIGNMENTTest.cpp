#include "civil/alignments/UAECC_ALIGNMENT.h"

#include "support/ConcreteEntity.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

using namespace ordax;
using test::TConcrete;
using test::TTestEntity;

namespace {

class TAlignmentTest : public ::testing::Test {
protected:
    TConcrete<TAECC_ALIGNMENT> Alignment{nullptr};
    TTestEntity Corridor;

    void SetUp() override { Corridor.AddDependency(&Alignment); }
    void TearDown() override { Corridor.UnlinkDependencies(); }
};

TEST_F(TAlignmentTest, NameIsTheObjectName)
{
    EXPECT_EQ(Alignment.GetName(), "Alignment1");
    Alignment.SetName("Main Road");
    EXPECT_EQ(Alignment.Name, "Main Road");
    EXPECT_EQ(Alignment.GetName(), "Main Road");
    EXPECT_TRUE(Alignment.name.empty());
    EXPECT_EQ(Corridor.ChangedSources.size(), 1u);
}

TEST_F(TAlignmentTest, UnchangedNameNotifiesNobody)
{
    Alignment.SetName("Alignment1");
    EXPECT_TRUE(Corridor.ChangedSources.empty());
    Alignment.SetName("alignment1"); // compared exactly
    EXPECT_EQ(Corridor.ChangedSources.size(), 1u);
}

TEST_F(TAlignmentTest, AnUpdateBracketNotifiesOnceWhenItCloses)
{
    Alignment.BeginUpdate();
    Alignment.BeginUpdate();
    Alignment.SetName("A");
    Alignment.SetName("B");
    Alignment.EndUpdate();
    EXPECT_TRUE(Corridor.ChangedSources.empty());
    Alignment.EndUpdate();
    EXPECT_EQ(Corridor.ChangedSources, (std::vector<TDrawObject*>{&Alignment}));
    EXPECT_FALSE(Alignment.ChangePending);

    // An unmatched EndUpdate stays at zero.
    Alignment.EndUpdate();
    EXPECT_EQ(Alignment.UpdateCount, 0);
    Alignment.SetName("C");
    EXPECT_EQ(Corridor.ChangedSources.size(), 2u);
}

TEST_F(TAlignmentTest, ABracketWithoutChangesNotifiesNobody)
{
    Alignment.BeginUpdate();
    Alignment.EndUpdate();
    EXPECT_TRUE(Corridor.ChangedSources.empty());
}

} // namespace
