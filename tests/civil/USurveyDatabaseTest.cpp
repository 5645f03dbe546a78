// The survey database: records kept in number order, the next free number
// and replacement of a record by its number.

#include "civil/USurveyDatabase.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ordax {
namespace {

std::vector<int32_t> Numbers(const TSurveyDatabase& db)
{
    std::vector<int32_t> numbers;
    for (const auto& record : db.Points)
        numbers.push_back(record->Number);
    return numbers;
}

TEST(SurveyDatabase, FreshNumbersFollowTheHighestEverGiven)
{
    TSurveyDatabase db;
    EXPECT_EQ(db.AddPoint(10, 20, 3, "CP", 0)->Number, 1);
    EXPECT_EQ(db.NextPointNumber(), 2);
    EXPECT_EQ(db.AddPoint(0, 0, 0, "", 50)->Number, 50);
    EXPECT_EQ(db.AddPoint(0, 0, 0, "", 0)->Number, 51);
    db.DeletePoint(51);
    EXPECT_EQ(db.FindPoint(51), nullptr);
    // Deleting never gives a number back.
    EXPECT_EQ(db.AddPoint(0, 0, 0, "", 0)->Number, 52);
    // A lower explicit number leaves the counter alone and sorts in.
    EXPECT_EQ(db.AddPoint(0, 0, 0, "", 7)->Number, 7);
    EXPECT_EQ(db.NextPointNumber(), 53);
    EXPECT_EQ(Numbers(db), (std::vector<int32_t>{1, 7, 50, 52}));
    EXPECT_EQ(db.MaxPointNumber(), 52);
}

TEST(SurveyDatabase, NewRecordsCarryTheirValuesAndReplaceTheirNumber)
{
    TSurveyDatabase db;
    TCivilPoint* first = db.AddPoint(1000.5, 2000.25, 101.3, "MH 12", 12);
    EXPECT_DOUBLE_EQ(first->Northing, 1000.5);
    EXPECT_DOUBLE_EQ(first->Easting, 2000.25);
    EXPECT_DOUBLE_EQ(first->Elevation, 101.3);
    EXPECT_EQ(first->RawDescription, "MH 12");
    EXPECT_EQ(first->FullDescription, "MH 12");
    EXPECT_FALSE(first->Locked);
    EXPECT_TRUE(first->Name.empty());
    first->Name = "old";
    first->Locked = true;

    TCivilPoint* again = db.AddPoint(1, 2, 3, "TREE", 12);
    EXPECT_EQ(db.PointCount(), 1);
    EXPECT_EQ(db.FindPoint(12), again);
    EXPECT_TRUE(again->Name.empty());
    EXPECT_FALSE(again->Locked);
    EXPECT_EQ(again->RawDescription, "TREE");
}

TEST(SurveyDatabase, SearchAnswersPositionsAndInsertionPoints)
{
    TSurveyDatabase db;
    for (const int32_t n : {5, 10, 15})
        db.AddPoint(0, 0, 0, "", n);
    EXPECT_EQ(db.IndexOfNumber(10), 1);
    EXPECT_EQ(db.IndexOfNumber(1), -1);
    EXPECT_EQ(db.IndexOfNumber(12), -3);
    EXPECT_EQ(db.IndexOfNumber(99), -4);
    EXPECT_EQ(db.InsertionIndex(12), 2);
    EXPECT_EQ(db.InsertionIndex(15), 2);
    EXPECT_EQ(db.GetPoint(3), nullptr);
    EXPECT_EQ(db.GetPoint(-1), nullptr);
    db.DeletePoint(4); // absent: nothing happens
    EXPECT_EQ(db.PointCount(), 3);

    db.AllPointsStyle = "Benchmark";
    db.Clear();
    EXPECT_EQ(db.PointCount(), 0);
    EXPECT_EQ(db.NextPointNumber(), 1);
    EXPECT_EQ(db.AllPointsStyle, "Benchmark");
}

TEST(SurveyDatabase, TheLargestNumberDoesNotWrapTheCounter)
{
    TSurveyDatabase db;
    const int32_t top = std::numeric_limits<int32_t>::max();
    db.AddPoint(0, 0, 0, "", top);
    EXPECT_EQ(db.NextPointNumber(), top);
    EXPECT_GT(db.NextPointNumber(), 0);
}

} // namespace
} // namespace ordax
