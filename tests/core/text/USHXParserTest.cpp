#include "core/text/USHXParser.h"

#include "platform/Exception.h"
#include "support/SHXTestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace ordax;
using namespace ordax::test;

namespace {

std::unique_ptr<TSHXFile> Load(const SHXBytes& bytes)
{
    auto file = std::make_unique<TSHXFile>();
    file->LoadFromBytes(bytes);
    return file;
}

SHXBytes Prefix(const SHXBytes& bytes, size_t length)
{
    return SHXBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// A font file with the font information in shape 0 and three shapes that use
// vectors, arcs and a subshape.
const std::vector<SHXTestShape> SampleShapes = {
    {0, "SAMPLE", {21, 7, 2, 0}},
    {65, "", {0x14, 0x10, 10, 1, 0x04, 0}},
    {66, "box", {0x10, 0x14, 0x18, 0x1C, 0}},
    {67, "", {7, 66, 12, 2, 0, 127, 0}},
};

TEST(SHXFile, ShapeFileKeepsNamesNumbersAndFontInformation)
{
    const auto file = Load(SHXShapeFile(SampleShapes));
    EXPECT_EQ(file->ShapeCount(), 4);
    EXPECT_EQ(file->Above, 21);
    EXPECT_EQ(file->Below, 7);
    ASSERT_NE(file->FindShapeByName("Box"), nullptr);
    EXPECT_EQ(file->FindShapeByName("Box")->Number, 66);
    EXPECT_EQ(file->FindShapeByName("box")->Name, "box");
    const TSHXShape* unnamed = file->FindShapeByNumber(65);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Name, "");
    EXPECT_EQ(file->FindShapeByName("#65"), unnamed);
    EXPECT_EQ(unnamed->Vertices.size(), 1u + 2 + 16);
    EXPECT_EQ(file->FindShapeByNumber(99), nullptr);
    EXPECT_EQ(file->FindShapeByName("SAMPLE")->Number, 0);
}

TEST(SHXFile, ShapeFileSubshapeNumberIsOneByte)
{
    const auto file = Load(SHXShapeFile(SampleShapes));
    const TSHXShape* shape = file->FindShapeByNumber(67);
    ASSERT_NE(shape, nullptr);
    // The box (4 moves) back at the origin, then the bulge arc of 5 steps.
    ASSERT_EQ(shape->Vertices.size(), 1u + 4 + 5);
    EXPECT_NEAR(shape->Vertices[4].X, 0, 1e-12);
    EXPECT_NEAR(shape->Vertices[4].Y, 0, 1e-12);
    EXPECT_NEAR(shape->Vertices.back().X, 2, 1e-9);
    EXPECT_NEAR(shape->Vertices.back().Y, 0, 1e-9);
}

TEST(SHXFile, ShapeOfSelfReferencesLoadsWithOnlyItsOrigin)
{
    // Found by fuzzing: twelve references of a shape to itself once took
    // seconds to load, as each nesting level multiplied the work.
    const auto file = Load(SHXShapeFile({{1, "", {7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1}}}));
    const TSHXShape* shape = file->FindShapeByNumber(1);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Vertices.size(), 1u);
}

TEST(SHXFile, UnifontReadsFontInformationAndTwoByteSubshapes)
{
    const auto file = Load(SHXUnifontFile("UNI", 30, 8,
                                              {{0x4E2D, "", {0x20, 0}}, {65, "", {7, 0x4E, 0x2D, 0x14, 0}}}));
    EXPECT_EQ(file->ShapeCount(), 3);
    EXPECT_EQ(file->Above, 30);
    EXPECT_EQ(file->Below, 8);
    ASSERT_NE(file->FindShapeByName("uni"), nullptr);
    const TSHXShape* shape = file->FindShapeByNumber(65);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->Vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(shape->Vertices[2].X, 2);
    EXPECT_DOUBLE_EQ(shape->Vertices[2].Y, 1);
}

TEST(SHXFile, LaterDefinitionOfAKeyReplacesEarlier)
{
    const auto file = Load(SHXShapeFile({{1, "ABC", {0x10, 0}},
                                             {2, "abc", {0x20, 0}},
                                             {65, "", {0x30, 0}},
                                             {65, "", {0x40, 0}}}));
    EXPECT_EQ(file->ShapeCount(), 2);
    EXPECT_EQ(file->FindShapeByName("ABC")->Number, 2);
    EXPECT_DOUBLE_EQ(file->FindShapeByName("#65")->Vertices.back().X, 4);
}

TEST(SHXFile, NumberLookupAnswersWithFirstKey)
{
    const auto file = Load(SHXShapeFile({{7, "B", {0}}, {7, "A", {0}}}));
    EXPECT_EQ(file->FindShapeByNumber(7)->Name, "A");
}

TEST(SHXFile, NameWithoutTerminatingZeroGivesOnlyOrigin)
{
    SHXBytes bytes;
    AppendText(bytes, "AutoCAD-86 shapes 1.0\r\n\x1A");
    for (uint32_t word : {5u, 5u, 1u, 5u, 3u})
        AppendWord(bytes, word);
    AppendText(bytes, "ABC");
    const auto file = Load(bytes);
    ASSERT_NE(file->FindShapeByName("ABC"), nullptr);
    EXPECT_EQ(file->FindShapeByName("ABC")->Vertices.size(), 1u);
}

TEST(SHXFile, RecordCountLimitIs4096)
{
    std::vector<SHXTestShape> shapes;
    for (uint16_t number = 1; number <= 4097; ++number)
        shapes.push_back({number, "", {0x10, 0}});
    EXPECT_EQ(Load(SHXShapeFile(shapes))->ShapeCount(), 0);
    shapes.pop_back();
    EXPECT_EQ(Load(SHXShapeFile(shapes))->ShapeCount(), 4096);
}

struct BrokenCase {
    std::string Name;
    SHXBytes Bytes;
    int32_t ExpectedShapes;
};

SHXBytes WithoutMarker()
{
    SHXBytes bytes;
    AppendText(bytes, "AutoCAD-86 shapes 1.0\r\n");
    bytes.insert(bytes.end(), 20, 0x10);
    return bytes;
}

SHXBytes ZeroRecords()
{
    SHXBytes bytes;
    AppendText(bytes, "AutoCAD-86 shapes 1.0\r\n\x1A");
    for (uint32_t word : {0u, 0u, 0u, 0u, 0u})
        AppendWord(bytes, word);
    return bytes;
}

SHXBytes UnifontFirstRecordPastEnd()
{
    SHXBytes bytes;
    AppendText(bytes, "AutoCAD-86 unifont 1.0\r\n\x1A");
    for (uint32_t word : {2u, 0u, 200u, 0x10u})
        AppendWord(bytes, word);
    return bytes;
}

const SHXBytes SampleFile = SHXShapeFile(SampleShapes);
// The header up to its 0x1A, 6 bytes of counts, 4 index entries of 4 bytes.
const size_t SampleIndexEnd = std::string("AutoCAD-86 shapes 1.0\r\n\x1A").size() + 6 + 16;

class BrokenSHX : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSHX, KeepsWhatWasReadBeforeTheFault)
{
    EXPECT_EQ(Load(GetParam().Bytes)->ShapeCount(), GetParam().ExpectedShapes);
}

INSTANTIATE_TEST_SUITE_P(
    SHXFile, BrokenSHX,
    testing::Values(BrokenCase{"Empty", {}, 0},
                    BrokenCase{"ShorterThanTenBytes", Prefix(SampleFile, 9), 0},
                    BrokenCase{"NoHeaderMarker", WithoutMarker(), 0},
                    BrokenCase{"ZeroRecordCount", ZeroRecords(), 0},
                    BrokenCase{"IndexCutOff", Prefix(SampleFile, SampleIndexEnd - 1), 0},
                    BrokenCase{"LastDefinitionCutOff", Prefix(SampleFile, SampleFile.size() - 1), 3},
                    BrokenCase{"UnifontFirstRecordPastEnd", UnifontFirstRecordPastEnd(), 0}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.Name; });

bool AllFinite(const TSHXFile& file)
{
    for (const auto& [key, shape] : file.Shapes())
        for (const TSHXVertex& vertex : shape->Vertices)
            if (!std::isfinite(vertex.X) || !std::isfinite(vertex.Y))
                return false;
    return true;
}

TEST(SHXFile, EveryTruncationLoadsWithoutFault)
{
    for (const SHXBytes& whole : {SampleFile, SHXUnifontFile("U", 9, 2, {{65, "", {0x14, 0}}, {66, "", {10, 1, 0}}})}) {
        int32_t previous = 0;
        for (size_t length = 0; length <= whole.size(); ++length) {
            const auto file = Load(Prefix(whole, length));
            EXPECT_GE(file->ShapeCount(), previous) << "length " << length;
            previous = file->ShapeCount();
        }
        EXPECT_EQ(previous, Load(whole)->ShapeCount());
    }
}

TEST(SHXFile, GarbledFilesLoad)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        SHXBytes bytes = round % 2 ? SampleFile : SHXUnifontFile("U", 9, 2, {{65, "", {0x14, 0}}, {66, "", {4, 9, 0}}});
        for (int flip = 0; flip < 4; ++flip)
            bytes[26 + random() % (bytes.size() - 26)] = static_cast<uint8_t>(random());
        TSHXFile file;
        EXPECT_NO_THROW(file.LoadFromBytes(bytes));
        EXPECT_TRUE(AllFinite(file)) << "round " << round;
    }
}

TEST(SHXFile, LoadsFromDiskAndIgnoresMissingFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("sample.shx").toStdString();
    WriteSHXFile(path, SampleFile);
    TSHXFile file;
    file.LoadFromFile(path);
    EXPECT_EQ(file.ShapeCount(), 4);

    TSHXFile missing;
    EXPECT_NO_THROW(missing.LoadFromFile(folder.filePath("absent.shx").toStdString()));
    EXPECT_NO_THROW(missing.LoadFromFile(folder.path().toStdString()));
    EXPECT_EQ(missing.ShapeCount(), 0);
}

} // namespace
