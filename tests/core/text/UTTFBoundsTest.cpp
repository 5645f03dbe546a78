#include "core/text/UTTFBounds.h"

#include "platform/ProgramFolder.h"
#include "support/EnvironmentScope.h"
#include "support/TrueTypeTestFiles.h"

#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ordax {
namespace {

using test::BuildTestFont;
using test::SampleTestFont;
using test::TTestFont;
using test::TTestFontFile;
using test::TTestGlyphBox;

const std::string DejaVuFolder = "/usr/share/fonts/truetype/dejavu";
const std::string DejaVuSans = DejaVuFolder + "/DejaVuSans.ttf";

TTTFBoundsFont LoadedTestFont(const TTestFont& font)
{
    TTTFBoundsFont loaded;
    EXPECT_TRUE(loaded.LoadFromData(BuildTestFont(font).Bytes));
    return loaded;
}

// A folder of test fonts with an index over it.
class TTFFolderTest : public ::testing::Test {
protected:
    std::string Save(const TTestFont& font, const std::string& relativePath)
    {
        const std::filesystem::path path = std::filesystem::path(Folder.path().toStdString()) / relativePath;
        std::filesystem::create_directories(path.parent_path());
        BuildTestFont(font).Save(path.string());
        return path.string();
    }
    TTestFont Family(const std::string& name)
    {
        TTestFont font = SampleTestFont();
        font.Family = name;
        return font;
    }
    TTTFBoundsIndex& Index()
    {
        if (!FIndex)
            FIndex = std::make_unique<TTTFBoundsIndex>(std::vector<std::string>{Folder.path().toStdString()});
        return *FIndex;
    }

    QTemporaryDir Folder;

private:
    std::unique_ptr<TTTFBoundsIndex> FIndex;
};

// ---------------------------------------------------------------------------
// The installed DejaVu fonts, checked against Qt's own reading of the files
// ---------------------------------------------------------------------------

class DejaVuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(DejaVuSans))
            GTEST_SKIP() << DejaVuSans << " is not installed (Debian package fonts-dejavu-core)";
    }
};

TEST_F(DejaVuTest, FamiliesAndStylesAreIndexedByName)
{
    struct TCase {
        const char* Key;
        const char* File;
    };
    const TCase cases[] = {{"dejavu sans|0|0", "DejaVuSans.ttf"},
                           {"dejavu sans|1|0", "DejaVuSans-Bold.ttf"},
                           {"dejavu sans|0|1", "DejaVuSans-Oblique.ttf"},
                           {"dejavu serif|0|0", "DejaVuSerif.ttf"},
                           {"dejavu serif|1|1", "DejaVuSerif-BoldItalic.ttf"},
                           {"dejavu sans mono|0|0", "DejaVuSansMono.ttf"}};
    TTTFBoundsIndex index({"/usr/share/fonts"});
    for (const TCase& c : cases) {
        const std::string file = index.IndexedFile(c.Key);
        EXPECT_EQ(std::filesystem::path(file).filename(), c.File) << c.Key;
        // Qt's font engine reads the same family and weight from the file.
        const QRawFont raw(QString::fromStdString(file), 12.0);
        const std::string key = c.Key;
        EXPECT_EQ(raw.familyName().toLower().toStdString(), key.substr(0, key.find('|'))) << c.Key;
        EXPECT_EQ(raw.weight() >= QFont::Bold, key[key.size() - 3] == '1') << c.Key;
    }
}

TEST_F(DejaVuTest, GlyphsAndBoxesMatchQtsReadingOfTheFile)
{
    TTTFBoundsFont font;
    ASSERT_TRUE(font.LoadFromFile(DejaVuSans));
    const QRawFont raw(QString::fromStdString(DejaVuSans), 2048.0, QFont::PreferNoHinting);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.unitsPerEm(), 2048.0); // so that Qt's pixels are font units
    // Letters, accents, a symbol from a high segment and a mathematical
    // letter beyond the 16-bit range.
    const std::u32string text = U"Hgj\u00E9\u00C5|\u20AC\U0001D538";
    for (const char32_t character : text) {
        const QString one = QString::fromUcs4(&character, 1);
        const QList<quint32> expected = raw.glyphIndexesForString(one);
        ASSERT_EQ(expected.size(), 1);
        const int32_t glyph = font.GlyphIndex(character);
        EXPECT_EQ(glyph, int32_t(expected[0])) << one.toStdString();
        int32_t yMin = 0, yMax = 0;
        ASSERT_TRUE(font.GlyphYBounds(glyph, yMin, yMax)) << one.toStdString();
        const QRectF box = raw.boundingRect(expected[0]);
        EXPECT_EQ(yMax, -box.top()) << one.toStdString();
        EXPECT_EQ(yMin, -box.bottom()) << one.toStdString();
    }
    // The reference height is the capital H's top.
    EXPECT_EQ(font.RefHeight, -raw.boundingRect(raw.glyphIndexesForString("H")[0]).top());
}

TEST_F(DejaVuTest, TextIsMeasuredInCapitalHeights)
{
    TTTFBoundsIndex index({DejaVuFolder});
    const QRawFont raw(QString::fromStdString(DejaVuSans), 2048.0, QFont::PreferNoHinting);
    const auto top = [&](const char* c) { return -raw.boundingRect(raw.glyphIndexesForString(c)[0]).top(); };
    const auto bottom = [&](const char* c) { return -raw.boundingRect(raw.glyphIndexesForString(c)[0]).bottom(); };
    double ascent = -1.0, descent = -1.0;
    ASSERT_TRUE(index.GetTextYBounds("DejaVu Sans", false, false, "Hg", ascent, descent));
    EXPECT_DOUBLE_EQ(ascent, 1.0);
    EXPECT_DOUBLE_EQ(descent, -bottom("g") / top("H"));
    ASSERT_TRUE(index.GetTextYBounds("DejaVu Sans", false, false, "\xC3\x85x", ascent, descent));
    EXPECT_DOUBLE_EQ(ascent, top("\u00C5") / top("H"));
    EXPECT_DOUBLE_EQ(descent, 0.0);
}

TEST_F(DejaVuTest, FaceNameCaseAndBlanksDoNotMatter)
{
    TTTFBoundsIndex index({DejaVuFolder});
    const TTTFBoundsFont* font = index.GetBoundsFont("DejaVu Sans", false, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(index.GetBoundsFont("  dejavu SANS\t", false, false), font);
    EXPECT_NE(index.GetBoundsFont("DejaVu Sans", true, false), font);
    EXPECT_EQ(index.GetBoundsFont("   ", false, false), nullptr);
}

// ---------------------------------------------------------------------------
// The font index over folders made here
// ---------------------------------------------------------------------------

TEST_F(TTFFolderTest, MissingStyleFallsBackToTheRegularFont)
{
    Save(Family("Ordax Test"), "OrdaxTest.ttf");
    const TTTFBoundsFont* regular = Index().GetBoundsFont("Ordax Test", false, false);
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(Index().GetBoundsFont("Ordax Test", true, false), regular);
    EXPECT_EQ(Index().GetBoundsFont("ordax test", true, true), regular);
}

TEST_F(TTFFolderTest, StyleBitsComeFromTheHeadTable)
{
    TTestFont bold = Family("Ordax Test");
    bold.Bold = true;
    TTestFont italic = Family("Ordax Test");
    italic.Italic = true;
    Save(Family("Ordax Test"), "a.ttf");
    const std::string boldPath = Save(bold, "b.ttf");
    const std::string italicPath = Save(italic, "c.ttf");
    EXPECT_EQ(Index().IndexedFile("ordax test|1|0"), boldPath);
    EXPECT_EQ(Index().IndexedFile("ordax test|0|1"), italicPath);
}

TEST_F(TTFFolderTest, FirstFileOfAKeyWinsAndFoldersGoInOrder)
{
    const std::string first = Save(Family("Ordax Test"), "a.ttf");
    Save(Family("Ordax Test"), "b.ttf");
    EXPECT_EQ(Index().IndexedFile("ordax test|0|0"), first);

    QTemporaryDir later;
    const std::string laterPath = later.path().toStdString() + "/z.ttf";
    BuildTestFont(Family("Ordax Later")).Save(laterPath);
    BuildTestFont(Family("Ordax Test")).Save(later.path().toStdString() + "/0.ttf");
    TTTFBoundsIndex index({Folder.path().toStdString(), later.path().toStdString()});
    EXPECT_EQ(index.IndexedFile("ordax test|0|0"), first);
    EXPECT_EQ(index.IndexedFile("ordax later|0|0"), laterPath);
}

TEST_F(TTFFolderTest, FoldersAreSearchedFourLevelsDeep)
{
    const std::string four = Save(Family("Four Deep"), "1/2/3/4/four.ttf");
    Save(Family("Five Deep"), "1/2/3/4/5/five.ttf");
    EXPECT_EQ(Index().IndexedFile("four deep|0|0"), four);
    EXPECT_EQ(Index().IndexedFile("five deep|0|0"), "");
}

TEST_F(TTFFolderTest, OnlyTrueTypeAndOpenTypeExtensionsAreIndexed)
{
    const std::string upper = Save(Family("Upper Case"), "UPPER.TTF");
    const std::string otf = Save(Family("Open Type"), "open.otf");
    Save(Family("Collection"), "collection.ttc");
    Save(Family("No Extension"), "plain");
    EXPECT_EQ(Index().IndexedFile("upper case|0|0"), upper);
    EXPECT_EQ(Index().IndexedFile("open type|0|0"), otf);
    EXPECT_EQ(Index().IndexedFile("collection|0|0"), "");
    EXPECT_EQ(Index().IndexedFile("no extension|0|0"), "");
}

TEST_F(TTFFolderTest, MacintoshFamilyNameServesWhenThereIsNoWindowsName)
{
    TTestFont font = Family("Ordax Mac");
    font.MacFamilyName = true;
    const std::string path = Save(font, "mac.ttf");
    EXPECT_EQ(Index().IndexedFile("ordax mac|0|0"), path);
}

TEST_F(TTFFolderTest, UnknownFamilyIsNotFoundAndTheAnswerIsKept)
{
    double ascent = -1.0, descent = -1.0;
    EXPECT_FALSE(Index().GetTextYBounds("No Such Family", false, false, "H", ascent, descent));
    EXPECT_EQ(ascent, 0.0);
    EXPECT_EQ(descent, 0.0);
    // The folders are searched once per run: a font installed afterwards is
    // not seen.
    Save(Family("No Such Family"), "late.ttf");
    EXPECT_FALSE(Index().GetTextYBounds("No Such Family", false, false, "H", ascent, descent));
}

TEST_F(TTFFolderTest, FontThatFailsToLoadIsNotFound)
{
    TTestFont font = Family("Ordax Broken");
    font.Format4 = false; // no usable cmap subtable
    Save(font, "broken.ttf");
    EXPECT_NE(Index().IndexedFile("ordax broken|0|0"), "");
    EXPECT_EQ(Index().GetBoundsFont("Ordax Broken", false, false), nullptr);
    EXPECT_EQ(Index().GetBoundsFont("Ordax Broken", true, false), nullptr);
}

TEST_F(TTFFolderTest, ConcurrentMeasurementsAgree)
{
    Save(Family("Ordax Test"), "a.ttf");
    TTTFBoundsIndex& index = Index();
    std::vector<std::thread> threads;
    std::vector<int32_t> wrong(8, 0);
    for (size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&, t] {
            for (int32_t i = 0; i < 200; ++i) {
                double ascent = 0.0, descent = 0.0;
                const bool found = index.GetTextYBounds(t % 2 ? "Ordax Test" : "ORDAX TEST", t % 3 == 0,
                                                          false, "Hg", ascent, descent);
                wrong[t] += !found || ascent != 1.0 || descent != 200.0 / 700.0;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < wrong.size(); ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// ---------------------------------------------------------------------------
// Glyph mapping and measuring of fonts made here
// ---------------------------------------------------------------------------

TEST(TTFBoundsFont, MeasuresAgainstTheCapitalH)
{
    const TTTFBoundsFont font = LoadedTestFont(SampleTestFont());
    EXPECT_EQ(font.RefHeight, 700.0);
    struct TCase {
        const char* Text;
        double Ascent;
        double Descent;
    };
    const TCase cases[] = {
        {"H", 1.0, 0.0},
        {"gH", 1.0, 200.0 / 700.0},
        {"\xC3\x89", 900.0 / 700.0, 0.0}, // É
        {"\xC9", 900.0 / 700.0, 0.0},     // a lone Latin-1 byte counts as that character
        {"   ", 0.0, 0.0},                // glyphs without outlines
        {"xyz", 0.0, 0.0},                // no glyphs at all
        {"", 0.0, 0.0},
    };
    for (const TCase& c : cases) {
        double ascent = -1.0, descent = -1.0;
        font.MeasureText(c.Text, ascent, descent);
        EXPECT_DOUBLE_EQ(ascent, c.Ascent) << c.Text;
        EXPECT_DOUBLE_EQ(descent, c.Descent) << c.Text;
    }
}

TEST(TTFBoundsFont, ReferenceHeightFallsBackToCapHeightThenEm)
{
    TTestFont font = SampleTestFont();
    font.Characters.erase('H');
    font.UnitsPerEm = 2000;
    EXPECT_DOUBLE_EQ(LoadedTestFont(font).RefHeight, 1400.0);
    font.CapHeight = 650;
    EXPECT_DOUBLE_EQ(LoadedTestFont(font).RefHeight, 650.0);
    font.CapHeight = 0; // not above 0: ignored
    EXPECT_DOUBLE_EQ(LoadedTestFont(font).RefHeight, 1400.0);
}

TEST(TTFBoundsFont, LongLocaOffsetsAreRead)
{
    TTestFont font = SampleTestFont();
    font.LongLoca = true;
    const TTTFBoundsFont loaded = LoadedTestFont(font);
    EXPECT_TRUE(loaded.LongLoca);
    int32_t yMin = 0, yMax = 0;
    ASSERT_TRUE(loaded.GlyphYBounds(2, yMin, yMax));
    EXPECT_EQ(yMin, -200);
    EXPECT_EQ(yMax, 500);
}

TEST(TTFBoundsFont, Format12MapsCharactersBeyondSixteenBits)
{
    TTestFont font = SampleTestFont();
    font.Format4 = false;
    font.Format12 = true;
    font.Characters[0x1F600] = 2;
    const TTTFBoundsFont loaded = LoadedTestFont(font);
    EXPECT_EQ(loaded.CmapFormat4, 0);
    EXPECT_EQ(loaded.GlyphIndex(0x1F600), 2);
    EXPECT_EQ(loaded.GlyphIndex('H'), 1);
    EXPECT_EQ(loaded.GlyphIndex(0x1F601), 0);
    double ascent = 0.0, descent = 0.0;
    loaded.MeasureText("\xF0\x9F\x98\x80", ascent, descent);
    EXPECT_DOUBLE_EQ(descent, 200.0 / 700.0);
}

TEST(TTFBoundsFont, Format4ServesTheBasicPlaneEvenWithFormat12)
{
    TTestFont font = SampleTestFont();
    font.Format12 = true;
    font.Characters[0x1F600] = 2;
    const TTTFBoundsFont loaded = LoadedTestFont(font);
    EXPECT_NE(loaded.CmapFormat4, 0);
    EXPECT_NE(loaded.CmapFormat12, 0);
    EXPECT_EQ(loaded.GlyphIndex('g'), 2);
    EXPECT_EQ(loaded.GlyphIndex(0x1F600), 2);
}

TEST(TTFBoundsFont, Format12GroupCountsMapNothingOrOnlyWhatTheFileHolds)
{
    TTestFont font = SampleTestFont();
    font.Format4 = false;
    font.Format12 = true;
    TTestFontFile file = BuildTestFont(font);
    const uint32_t groupCount = file.Tables["cmap"].Offset + 12 + 12;
    file.PutU32(groupCount, 0);
    TTTFBoundsFont none;
    ASSERT_TRUE(none.LoadFromData(file.Bytes));
    EXPECT_EQ(none.GlyphIndex('H'), 0);
    EXPECT_DOUBLE_EQ(none.RefHeight, 700.0); // unitsPerEm 1000 x 0.7
    // A count far beyond the file reads only the groups that are there.
    file.PutU32(groupCount, 0xFFFFFFFF);
    TTTFBoundsFont huge;
    ASSERT_TRUE(huge.LoadFromData(file.Bytes));
    EXPECT_EQ(huge.GlyphIndex('g'), 2);
    EXPECT_EQ(huge.GlyphIndex(0x10FFFF), 0);
}

TEST(TTFBoundsFont, GlyphZeroAndGlyphsOutOfRangeHaveNoBox)
{
    const TTTFBoundsFont font = LoadedTestFont(SampleTestFont());
    int32_t yMin = 1, yMax = 1;
    EXPECT_FALSE(font.GlyphYBounds(0, yMin, yMax));
    EXPECT_FALSE(font.GlyphYBounds(-1, yMin, yMax));
    EXPECT_FALSE(font.GlyphYBounds(5, yMin, yMax));
    EXPECT_FALSE(font.GlyphYBounds(3, yMin, yMax)); // the space: no outline
    EXPECT_TRUE(font.GlyphYBounds(4, yMin, yMax));
}

TEST(TTFBoundsFont, FindTableTakesOnlyTablesWithinTheFile)
{
    TTestFontFile file = BuildTestFont(SampleTestFont());
    TTTFBoundsFont font;
    ASSERT_TRUE(font.LoadFromData(file.Bytes));
    int32_t offset = 0, length = 0;
    ASSERT_TRUE(font.FindTable("name", offset, length));
    EXPECT_EQ(uint32_t(offset), file.Tables["name"].Offset);
    EXPECT_EQ(uint32_t(length), file.Tables["name"].Length);
    EXPECT_FALSE(font.FindTable("GSUB", offset, length));
    EXPECT_FALSE(font.FindTable("nam", offset, length));
    // A length that runs past the end of the file.
    file.PutU32(file.Tables["name"].Record + 12, uint32_t(file.Bytes.size()));
    ASSERT_TRUE(font.LoadFromData(file.Bytes));
    EXPECT_FALSE(font.FindTable("name", offset, length));
}

// ---------------------------------------------------------------------------
// Broken font files
// ---------------------------------------------------------------------------

TEST(TTFBoundsBroken, EveryTruncationLoadsSafely)
{
    const TTestFontFile file = BuildTestFont(SampleTestFont());
    for (size_t size = 0; size < file.Bytes.size(); ++size) {
        TTTFBoundsFont font;
        const std::vector<uint8_t> cut(file.Bytes.begin(), file.Bytes.begin() + std::ptrdiff_t(size));
        if (!font.LoadFromData(cut))
            continue;
        // Whatever survived the cut must still measure within the file.
        double ascent = 0.0, descent = 0.0;
        font.MeasureText("Hg\xC3\x89 ", ascent, descent);
        EXPECT_GE(ascent, 0.0);
        EXPECT_GE(descent, 0.0);
    }
    TTTFBoundsFont whole;
    EXPECT_TRUE(whole.LoadFromData(file.Bytes));
}

TEST(TTFBoundsBroken, BadTableDirectoriesAreRefused)
{
    const TTestFontFile good = BuildTestFont(SampleTestFont());
    struct TCase {
        const char* Name;
        std::function<void(TTestFontFile&)> Break;
    };
    const std::vector<TCase> cases{
        {"glyf table beyond the file",
         [](TTestFontFile& f) { f.PutU32(f.Tables["glyf"].Record + 8, 0xFFFFFF00); }},
        {"loca table length beyond the file",
         [](TTestFontFile& f) { f.PutU32(f.Tables["loca"].Record + 12, 0x7FFFFFFF); }},
        {"head table too short", [](TTestFontFile& f) { f.PutU32(f.Tables["head"].Record + 12, 53); }},
        {"no tables", [](TTestFontFile& f) { f.PutU16(4, 0); }},
        {"table count far beyond the directory", [](TTestFontFile& f) {
             f.PutU16(4, 0xFFFF);
             f.Bytes.resize(f.Tables["cmap"].Record + 16 * 3); // directory cut after three records
         }},
        {"cmap subtable beyond the table",
         [](TTestFontFile& f) { f.PutU32(f.Tables["cmap"].Offset + 8, 0xFFFFFFF0); }},
        {"cmap subtable count beyond the table",
         [](TTestFontFile& f) {
             f.PutU16(f.Tables["cmap"].Offset + 2, 0xFFFF);
             f.PutU16(f.Tables["cmap"].Offset + 4, 7); // the one real record no longer counts
         }},
    };
    for (const TCase& c : cases) {
        TTestFontFile broken = good;
        c.Break(broken);
        TTTFBoundsFont font;
        EXPECT_FALSE(font.LoadFromData(broken.Bytes)) << c.Name;
    }
}

TEST(TTFBoundsBroken, GlyphOffsetsOutsideTheirTablesGiveNoBox)
{
    TTestFontFile file = BuildTestFont(SampleTestFont());
    const uint32_t loca = file.Tables["loca"].Offset;
    // Glyph 2's entries: start past the end of "glyf", then an end before
    // its start.
    file.PutU16(loca + 2 * 2, 0x7FFF);
    file.PutU16(loca + 2 * 4, 0);
    // maxp claims more glyphs than "loca" holds.
    file.PutU16(file.Tables["maxp"].Offset + 4, 40000);
    TTTFBoundsFont font;
    ASSERT_TRUE(font.LoadFromData(file.Bytes));
    int32_t yMin = 0, yMax = 0;
    EXPECT_FALSE(font.GlyphYBounds(2, yMin, yMax));
    EXPECT_FALSE(font.GlyphYBounds(3, yMin, yMax));
    EXPECT_TRUE(font.GlyphYBounds(1, yMin, yMax));
    for (int32_t glyph = 5; glyph < 40000; glyph += 997)
        EXPECT_FALSE(font.GlyphYBounds(glyph, yMin, yMax)) << glyph;
}

TEST(TTFBoundsBroken, SelfReferringCompositeGlyphIsMeasuredByItsHeader)
{
    TTestFontFile file = BuildTestFont(SampleTestFont());
    // Glyph 4 becomes a composite (contour count -1) whose one component is
    // itself; only its header box counts, so nothing is followed.
    const uint32_t glyph4 = file.Tables["glyf"].Offset + 3 * 10;
    file.PutU16(glyph4, 0xFFFF);
    TTTFBoundsFont loaded;
    ASSERT_TRUE(loaded.LoadFromData(file.Bytes));
    int32_t yMin = 0, yMax = 0;
    ASSERT_TRUE(loaded.GlyphYBounds(4, yMin, yMax));
    EXPECT_EQ(yMax, 900);
}

TEST_F(TTFFolderTest, BrokenFilesAreLeftOutOfTheIndex)
{
    const TTestFontFile good = BuildTestFont(Family("Ordax Broken"));
    const auto saveBroken = [&](const std::string& file, const std::function<void(TTestFontFile&)>& change) {
        TTestFontFile broken = good;
        change(broken);
        broken.Save(Folder.path().toStdString() + "/" + file);
    };
    const uint32_t name = good.Tables.at("name").Offset;
    saveBroken("short.ttf", [](TTestFontFile& f) { f.Bytes.resize(11); });
    saveBroken("directory.ttf", [](TTestFontFile& f) { f.Bytes.resize(12 + 16 * 3); });
    saveBroken("tables.ttf", [](TTestFontFile& f) { f.PutU16(4, 201); });
    saveBroken("nameend.ttf", [&](TTestFontFile& f) { f.PutU32(f.Tables["name"].Record + 12, 1048577); });
    saveBroken("count.ttf", [&](TTestFontFile& f) {
        f.PutU16(name + 2, 0xFFFF); // records beyond the table
        f.PutU16(name + 6 + 6, 2);  // the real record is no family name
    });
    saveBroken("string.ttf", [&](TTestFontFile& f) { f.PutU16(name + 6 + 10, 0x7000); });
    saveBroken("headshort.ttf", [](TTestFontFile& f) { f.PutU32(f.Tables["head"].Record + 12, 53); });
    saveBroken("empty.ttf", [&](TTestFontFile& f) { f.PutU16(name + 6 + 8, 0); });
    for (const char* file : {"short.ttf", "directory.ttf", "tables.ttf", "nameend.ttf", "count.ttf",
                             "string.ttf", "headshort.ttf", "empty.ttf"}) {
        std::string key = "unchanged";
        EXPECT_FALSE(ReadFontKey(Folder.path().toStdString() + "/" + file, key)) << file;
    }
    EXPECT_EQ(Index().IndexedFile("ordax broken|0|0"), "");
    std::string key;
    EXPECT_FALSE(ReadFontKey(Folder.path().toStdString() + "/missing.ttf", key));
}

TEST_F(TTFFolderTest, EveryTruncatedFileIsReadSafely)
{
    const TTestFontFile file = BuildTestFont(Family("Ordax Cut"));
    const std::string path = Folder.path().toStdString() + "/cut.ttf";
    const uint32_t needed = std::max(file.Tables.at("name").Offset + file.Tables.at("name").Length,
                                     file.Tables.at("head").Offset + 54);
    for (size_t size = 0; size < file.Bytes.size(); ++size) {
        TTestFontFile cut = file;
        cut.Bytes.resize(size);
        cut.Save(path);
        std::string key;
        EXPECT_EQ(ReadFontKey(path, key), size >= needed) << size;
        TTTFBoundsFont font;
        font.LoadFromFile(path);
    }
}

// ---------------------------------------------------------------------------
// The process-wide index
// ---------------------------------------------------------------------------

TEST(TTFBoundsProcess, NothingIsFoundWithoutTheIndex)
{
    ASSERT_EQ(TTFBoundsIndex(), nullptr);
    double ascent = -1.0, descent = -1.0;
    EXPECT_FALSE(GetTextYBounds("DejaVu Sans", false, false, "H", ascent, descent));
    EXPECT_EQ(ascent, 0.0);
    EXPECT_EQ(GetBoundsFont("DejaVu Sans", false, false), nullptr);
}

TEST(TTFBoundsProcess, UserFontsFolderIsSearched)
{
    QTemporaryDir local;
    const std::string folder = local.path().toStdString();
    test::TEnvironmentScope environment;
    environment.Set("LOCALAPPDATA", folder);
    std::filesystem::create_directories(folder + "/fonts/sub");
    TTestFont font = SampleTestFont();
    font.Family = "Ordax User Font";
    BuildTestFont(font).Save(folder + "/fonts/sub/user.ttf");

    CreateTTFBoundsIndex();
    double ascent = 0.0, descent = 0.0;
    EXPECT_TRUE(GetTextYBounds("Ordax User Font", false, false, "g", ascent, descent));
    EXPECT_DOUBLE_EQ(descent, 200.0 / 700.0);
    EXPECT_NE(GetBoundsFont("ordax user font", true, false), nullptr);
    FreeTTFBoundsIndex();
    EXPECT_EQ(TTFBoundsIndex(), nullptr);
}

TEST(TTFBoundsProcess, DefaultFoldersHoldEachFolderOnceAndEndBesideTheProgram)
{
    // Without LOCALAPPDATA the per-user fonts folder is the XDG one, which
    // the system's list already holds.
    test::TEnvironmentScope environment;
    environment.Set("HOME", "/home/tester");
    environment.Set("LOCALAPPDATA", std::nullopt);
    environment.Set("XDG_DATA_HOME", std::nullopt);
    const std::vector<std::string> folders = DefaultFontFolders();
    EXPECT_EQ(std::count(folders.begin(), folders.end(), "/home/tester/.local/share/fonts"), 1);
    EXPECT_EQ(folders.front(), "/usr/share/fonts");
    EXPECT_EQ(folders.back(), ProgramFolder() + "/resources/fonts");
    environment.Set("LOCALAPPDATA", "/tmp/local");
    const std::vector<std::string> withLocal = DefaultFontFolders();
    ASSERT_GE(withLocal.size(), 2u);
    EXPECT_EQ(withLocal[withLocal.size() - 2], "/tmp/local/fonts");
}

} // namespace
} // namespace ordax
