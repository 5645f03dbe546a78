#include "core/text/USHXFont.h"

#include "core/model/UDebugLog.h"
#include "core/text/USHXParser.h"
#include "platform/ProgramFolder.h"
#include "support/DebugLogCapture.h"
#include "support/SHXTestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

using namespace ordax;
using namespace ordax::test;

namespace {

std::unique_ptr<TSHXFile> LoadBytes(const SHXBytes& bytes)
{
    auto file = std::make_unique<TSHXFile>();
    file->LoadFromBytes(bytes);
    return file;
}

TSHXFont MakeFont(const std::vector<SHXTestShape>& shapes)
{
    return TSHXFont(LoadBytes(SHXShapeFile(shapes)), "TEST");
}

SHXBytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return SHXBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Shape code: vectors (length << 4 | direction) and a closing 0.
constexpr uint8_t Right(uint8_t length) { return static_cast<uint8_t>(length << 4); }
constexpr uint8_t Up(uint8_t length) { return static_cast<uint8_t>(length << 4 | 4); }
constexpr uint8_t Down(uint8_t length) { return static_cast<uint8_t>(length << 4 | 12); }
constexpr uint8_t PenUp = 2;
constexpr uint8_t PenDown = 1;

// ---------------------------------------------------------------- metrics

TEST(SHXFont, MetricsComeFromTheShapes)
{
    // "A": up 9, right 6, down 9 (ends at x 6); "g": pen-up move down 3, then
    // up 3 and right 5; "." ends at x 2 and never rises.
    const TSHXFont font = MakeFont({{65, "", {Up(9), Right(6), Down(9), 0}},
                                    {103, "", {PenUp, Down(3), PenDown, Up(3), Right(5), 0}},
                                    {46, "", {Right(2), 0}}});
    EXPECT_DOUBLE_EQ(font.Ascent(), 9);
    EXPECT_DOUBLE_EQ(font.Descent(), -3);
    const TSHXGlyphMetrics a = font.GetGlyphInfo('A');
    EXPECT_DOUBLE_EQ(a.Advance, 6);
    EXPECT_DOUBLE_EQ(a.Top, 9);
    EXPECT_DOUBLE_EQ(a.Bottom, 0);
    EXPECT_TRUE(a.Defined);
    const TSHXGlyphMetrics g = font.GetGlyphInfo('g');
    EXPECT_DOUBLE_EQ(g.Advance, 5);
    EXPECT_DOUBLE_EQ(g.Bottom, -3); // reached with the pen up
    const TSHXGlyphMetrics dot = font.GetGlyphInfo('.');
    EXPECT_DOUBLE_EQ(dot.Top, 0);
    EXPECT_TRUE(dot.Defined);
    EXPECT_EQ(font.GetShape('A'), font.File().FindShapeByNumber(65));
    EXPECT_EQ(font.GetShape(65 + 256), font.GetShape(65)); // codes reduce to a byte
    EXPECT_EQ(font.Name(), "TEST");
    EXPECT_TRUE(font.OwnsFile());
}

TEST(SHXFont, CodesWithoutShapesKeepTheDefaults)
{
    const TSHXFont font = MakeFont({{66, "", {Up(9), Right(7), 0}}});
    for (const int32_t code : {0, 10, 65, 126, 127, 255}) {
        SCOPED_TRACE(code);
        const TSHXGlyphMetrics glyph = font.GetGlyphInfo(code);
        EXPECT_DOUBLE_EQ(glyph.Advance, 8);
        EXPECT_DOUBLE_EQ(glyph.Top, 12);
        EXPECT_DOUBLE_EQ(glyph.Bottom, 0);
        EXPECT_FALSE(glyph.Defined);
        EXPECT_EQ(font.GetShape(code), nullptr);
    }
    // The space is always there: it moves the pen even without a shape.
    EXPECT_TRUE(font.GetGlyphInfo(' ').Defined);
    EXPECT_DOUBLE_EQ(font.GetGlyphInfo(' ').Advance, 8);
}

TEST(SHXFont, SpaceTakesOnlyItsAdvance)
{
    const TSHXFont font = MakeFont({{32, "", {PenUp, Up(15), Right(5), 0}}, {65, "", {Up(6), 0}}});
    const TSHXGlyphMetrics space = font.GetGlyphInfo(' ');
    EXPECT_DOUBLE_EQ(space.Advance, 5);
    EXPECT_DOUBLE_EQ(space.Top, 12);
    EXPECT_DOUBLE_EQ(font.Ascent(), 6); // its height does not count
}

TEST(SHXFont, AscentRules)
{
    struct Case {
        const char* Name;
        std::vector<SHXTestShape> Shapes;
        double Ascent;
    };
    const std::vector<Case> cases = {
        {"AboveOverridesMeasuredCapitals", {{0, "F", {6, 2, 0, 0}}, {65, "", {Up(9), 0}}}, 6},
        {"MeasuredWithoutShapeZero", {{65, "", {Up(15), Up(6), 0}}}, 21},
        {"BelowOneFallsBackToTwelve", {{65, "", {Right(4), 0}}}, 12},
        {"NoShapesAtAll", {}, 12},
        // Symbols above ASCII do not set the scale.
        {"HighCodesIgnored", {{65, "", {Up(9), 0}}, {200, "", {Up(15), Up(15), 0}}}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_DOUBLE_EQ(MakeFont(c.Shapes).Ascent(), c.Ascent);
    }
}

TEST(SHXFont, CodesAboveAsciiAreMeasuredAndAdvance)
{
    // A degree sign at 176 must move the pen like any letter, or the digits
    // after it would be drawn over it.
    const TSHXFont font = MakeFont({{65, "", {Up(9), 0}}, {176, "", {PenUp, Up(12), PenDown, Up(3), Right(4), 0}}});
    const TSHXGlyphMetrics degree = font.GetGlyphInfo(176);
    EXPECT_TRUE(degree.Defined);
    EXPECT_DOUBLE_EQ(degree.Advance, 4);
    EXPECT_DOUBLE_EQ(degree.Top, 15);
    EXPECT_DOUBLE_EQ(degree.Bottom, 0);
    EXPECT_DOUBLE_EQ(font.Ascent(), 9);
}

TEST(SHXFont, BorrowedFileStaysWithItsOwner)
{
    const auto file = LoadBytes(SHXShapeFile({{65, "", {Up(9), Right(7), 0}}}));
    {
        const TSHXFont font(*file, "BORROWED");
        EXPECT_FALSE(font.OwnsFile());
        EXPECT_EQ(&font.File(), file.get());
        EXPECT_DOUBLE_EQ(font.GetGlyphInfo('A').Advance, 7);
    }
    EXPECT_NE(file->FindShapeByNumber(65), nullptr);
}

// ---------------------------------------------------------------- text

TEST(SHXFont, TextWidthSumsScaledAdvances)
{
    const TSHXFont font = MakeFont({{0, "F", {10, 2, 0, 0}}, {65, "", {Up(10), Right(8), 0}}, {66, "", {Right(7), 0}},
                                    {63, "", {Right(5), 0}}, {233, "", {Right(6), 0}}});
    ASSERT_DOUBLE_EQ(font.Ascent(), 10);
    EXPECT_DOUBLE_EQ(font.TextWidth("AB", 2.5, 1.0), 3.75);
    EXPECT_DOUBLE_EQ(font.TextWidth("AB", 2.5, 2.0), 7.5);
    EXPECT_DOUBLE_EQ(font.TextWidth("", 2.5, 1.0), 0);
    // Greek alpha has no code of its own: it measures as "?"; e acute is 233;
    // a code without a shape measures the default 8.
    EXPECT_DOUBLE_EQ(font.TextWidth("\xCE\xB1", 10, 1), 5);
    EXPECT_DOUBLE_EQ(font.TextWidth("\xC3\xA9", 10, 1), 6);
    EXPECT_DOUBLE_EQ(font.TextWidth("Z", 10, 1), 8);
}

struct CharCodeCase {
    const char* Name;
    std::string Text;
    int32_t Code;
    int32_t Length;
};

class SHXFontCharCode : public testing::TestWithParam<CharCodeCase> {};

TEST_P(SHXFontCharCode, DecodesOneCharacter)
{
    const CharCodeCase& c = GetParam();
    // Read from the second position, behind a leading "x".
    int32_t position = 2;
    EXPECT_EQ(TSHXFont::CharCode("x" + c.Text, position), c.Code);
    EXPECT_EQ(position, 2 + c.Length);
}

INSTANTIATE_TEST_SUITE_P(
    SHXFont, SHXFontCharCode,
    testing::Values(CharCodeCase{"Ascii", "A", 65, 1}, CharCodeCase{"EAcute", "\xC3\xA9", 233, 2},
                    CharCodeCase{"DegreeSign", "\xC2\xB0", 176, 2}, CharCodeCase{"Alpha", "\xCE\xB1", 63, 2},
                    CharCodeCase{"Euro", "\xE2\x82\xAC", 63, 3}, CharCodeCase{"Emoji", "\xF0\x9F\x98\x80", 63, 4},
                    CharCodeCase{"StrayLatin1", "\xE9t", 233, 1}, CharCodeCase{"LeadAtEnd", "\xC3", 195, 1},
                    CharCodeCase{"LeadWithoutFollower", "\xC3" "A", 195, 1},
                    CharCodeCase{"LoneFollower", "\x80", 128, 1}, CharCodeCase{"InvalidLead", "\xFF", 255, 1},
                    CharCodeCase{"OverlongTwoBytes", "\xC0\x80", 0, 2},
                    CharCodeCase{"OverlongThreeBytes", "\xE0\x81\x81", 0, 3}),
    [](const testing::TestParamInfo<CharCodeCase>& info) { return info.param.Name; });

TEST(SHXFont, CharCodeOutsideTheTextMovesOn)
{
    int32_t position = 4;
    EXPECT_EQ(TSHXFont::CharCode("abc", position), 0);
    EXPECT_EQ(position, 5);
    position = 0;
    EXPECT_EQ(TSHXFont::CharCode("abc", position), 0);
    EXPECT_EQ(position, 1);
}

// ---------------------------------------------------------------- cache

// A program folder of its own per test, so that the support folders below it
// hold exactly what the test puts there.
class SHXFontCacheTest : public testing::Test {
protected:
    std::string Path(const std::string& relative) const
    {
        return FProgram.filePath(QString::fromStdString(relative)).toStdString();
    }

    // Writes a font whose capital A is `height` high, creating its folder.
    std::string Put(const std::string& relative, uint8_t height = 9)
    {
        return PutBytes(relative, SHXShapeFile({{65, "", {Up(height), Right(6), 0}}}));
    }

    std::string PutBytes(const std::string& relative, const SHXBytes& bytes)
    {
        const std::string path = Path(relative);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        WriteSHXFile(path, bytes);
        return path;
    }

    QTemporaryDir FProgram;
    TSHXFontCache FCache{FProgram.path().toStdString()};
};

TEST_F(SHXFontCacheTest, OneEntryPerFileNameWhateverTheSpelling)
{
    Put("resources/fonts/txt.shx");
    const TSHXFont* font = FCache.GetFont("txt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "TXT");
    EXPECT_EQ(FCache.GetFont("TXT.SHX"), font);
    EXPECT_EQ(FCache.GetFont("C:\\Fonts\\Txt.shx"), font);
    EXPECT_EQ(FCache.GetFont("/somewhere/else/txt.shx"), font);
    EXPECT_EQ(FCache.FontCount(), 1);
    // Loaded once: later requests do not touch the disk.
    QFile::remove(QString::fromStdString(Path("resources/fonts/txt.shx")));
    EXPECT_EQ(FCache.GetFont("txt"), font);

    EXPECT_EQ(SHXFontKey("romans"), "ROMANS");
    EXPECT_EQ(SHXFontKey("D:\\support/ISOCP.Shx"), "ISOCP");
    EXPECT_EQ(SHXFontKey("my.font.shx"), "MY.FONT");
}

TEST_F(SHXFontCacheTest, FolderOfARequestIsNotSearched)
{
    const std::string elsewhere = Put("drawings/custom.shx");
    EXPECT_EQ(FCache.GetFont(elsewhere), nullptr);
    EXPECT_EQ(FCache.GetFont(""), nullptr);
    EXPECT_EQ(FCache.GetFont("/fonts/"), nullptr);
}

TEST_F(SHXFontCacheTest, FileNamesMatchInAnyLetterCase)
{
    Put("resources/fonts/RomanS.SHX");
    const TSHXFont* font = FCache.GetFont("romans");
    ASSERT_NE(font, nullptr);
    EXPECT_DOUBLE_EQ(font->Ascent(), 9);
}

TEST_F(SHXFontCacheTest, SearchOrder)
{
    const std::string user1 = Path("user1");
    const std::string user2 = Path("user2");
    FCache.AddSearchPath(user1);
    FCache.AddSearchPath(user2);
    FCache.AddSearchPath(user1);
    FCache.AddSearchPath("");
    EXPECT_EQ(FCache.SearchPaths(), (std::vector<std::string>{user1, user2}));

    // Each folder holds the font; the earliest folder in the order wins.
    const std::vector<std::string> order = {"resources/fonts/", "resources/linetypes/", "fonts/", "user1/", "user2/"};
    for (const std::string& folder : order)
        Put(folder + "a.shx");
    for (const std::string& folder : order) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(FCache.FindFontFile("A"), Path(folder + "a.shx"));
        QFile::remove(QString::fromStdString(Path(folder + "a.shx")));
    }
    EXPECT_EQ(FCache.FindFontFile("A"), "");
    // A font name that holds folders still only searches the support folders.
    Put("resources/fonts/b.shx");
    EXPECT_EQ(FCache.FindFontFile("../../b"), Path("resources/fonts/b.shx"));
    EXPECT_EQ(FCache.FindFontFile("B.SHX"), Path("resources/fonts/b.shx"));
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(SHXFontCacheTest, MissingFontIsSearchedAndLoggedOnEveryRequest)
{
    std::string log;
    const std::string name = "missing_" + std::to_string(QDateTime::currentMSecsSinceEpoch());
    {
        test::TDebugLogCapture capture;
        EXPECT_EQ(FCache.GetFont(name), nullptr);
        EXPECT_EQ(FCache.GetFont(name), nullptr);
        // The failure is not remembered: a font that appears later is found.
        Put("fonts/" + name + ".shx");
        EXPECT_NE(FCache.GetFont(name), nullptr);
        log = capture.Text();
    }
    const std::string key = UpperCaseAscii(name);
    EXPECT_EQ(Occurrences(log, "[SHX] FindFontFile: NOT FOUND \"" + name + ".shx\""), 2u) << log;
    EXPECT_EQ(Occurrences(log, "[SHX] GetFont: FAILED to load \"" + key + "\""), 2u) << log;
    EXPECT_EQ(Occurrences(log, "[SHX] GetFont: LOADED \"" + key + "\" ascent=9.0 glyphs=1"), 1u) << log;
}

// ---------------------------------------------------------------- broken files

TEST_F(SHXFontCacheTest, BrokenFilesStillMakeFonts)
{
    const SHXBytes whole = SHXShapeFile({{0, "F", {20, 5, 0, 0}}, {65, "", {Up(15), Up(5), Right(9), 0}},
                                         {66, "", {Down(4), Right(8), 0}}});
    struct Case {
        const char* Name;
        SHXBytes Bytes;
        double Ascent;
        bool HasA;
    };
    const std::vector<Case> cases = {
        {"Empty", {}, 12, false},
        {"HeaderOnly", SHXBytes(whole.begin(), whole.begin() + 24), 12, false},
        {"NotAShapeFile", SHXBytes(64, 'x'), 12, false},
        {"LastShapeCutOff", SHXBytes(whole.begin(), whole.end() - 1), 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PutBytes(std::string("resources/fonts/") + c.Name + ".shx", c.Bytes);
        const TSHXFont* font = FCache.GetFont(c.Name);
        ASSERT_NE(font, nullptr);
        EXPECT_DOUBLE_EQ(font->Ascent(), c.Ascent);
        EXPECT_EQ(font->GetShape('A') != nullptr, c.HasA);
        EXPECT_EQ(font->GetGlyphInfo('A').Defined, c.HasA);
        EXPECT_FALSE(font->GetGlyphInfo('B').Defined);
    }
    // A folder with a font's name is no font.
    QDir().mkpath(QString::fromStdString(Path("resources/fonts/folder.shx")));
    EXPECT_EQ(FCache.GetFont("folder"), nullptr);
}

bool SaneMetrics(const TSHXFont& font)
{
    if (!(font.Ascent() >= 1) || !(font.Descent() <= 0) || !std::isfinite(font.Ascent()))
        return false;
    for (int32_t code = 0; code < 256; ++code) {
        const TSHXGlyphMetrics glyph = font.GetGlyphInfo(code);
        if (!std::isfinite(glyph.Advance) || !(glyph.Top >= 0) || !(glyph.Bottom <= 0))
            return false;
    }
    return std::isfinite(font.TextWidth("Garbled 0123 \xC3\xA9", 2.5, 1));
}

// ---------------------------------------------------------------- shipped font

// The font the program ships, as the build puts it beside the program.
class ShippedSHXFont : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FCache = new TSHXFontCache(ProgramFolder());
        FFont = FCache->GetFont("txt");
    }
    static void TearDownTestSuite()
    {
        delete FCache;
        FCache = nullptr;
        FFont = nullptr;
    }

    static inline TSHXFontCache* FCache = nullptr;
    static inline const TSHXFont* FFont = nullptr;
};

TEST_F(ShippedSHXFont, IsFoundByTheDefaultStyleFontName)
{
    ASSERT_NE(FFont, nullptr) << "no txt.shx in " << ProgramFolder() << "/resources/fonts";
    EXPECT_EQ(FCache->GetFont("TXT.SHX"), FFont);
    EXPECT_EQ(FFont->File().Above, 24);
    EXPECT_EQ(FFont->File().Below, 8);
    EXPECT_DOUBLE_EQ(FFont->Ascent(), 24);
    EXPECT_DOUBLE_EQ(FFont->Descent(), -8);
}

TEST_F(ShippedSHXFont, EveryPrintableCharacterDrawsWithinTheBox)
{
    ASSERT_NE(FFont, nullptr);
    std::vector<int32_t> codes;
    for (int32_t code = 32; code <= 126; ++code)
        codes.push_back(code);
    // Degree, plus/minus and diameter at their special codes and at Latin-1.
    codes.insert(codes.end(), {127, 128, 129, 176, 177, 216});
    for (const int32_t code : codes) {
        SCOPED_TRACE(code);
        const TSHXShape* shape = FFont->GetShape(code);
        ASSERT_NE(shape, nullptr);
        const TSHXGlyphMetrics glyph = FFont->GetGlyphInfo(code);
        EXPECT_TRUE(glyph.Defined);
        EXPECT_GT(glyph.Advance, 0);
        EXPECT_NEAR(shape->Vertices.back().Y, 0, 1e-9); // the pen comes back to the base line
        size_t strokes = 0;
        for (size_t i = 1; i < shape->Vertices.size(); ++i)
            strokes += shape->Vertices[i].PenDown ? 1 : 0;
        EXPECT_EQ(strokes > 0, code != ' ');
        for (const TSHXVertex& vertex : shape->Vertices) {
            EXPECT_GE(vertex.X, -1e-9);
            EXPECT_LE(vertex.X, glyph.Advance + 1e-9);
            EXPECT_GE(vertex.Y, FFont->Descent() - 1e-9);
            EXPECT_LE(vertex.Y, FFont->Ascent() + 1e-9);
        }
    }
}

TEST_F(ShippedSHXFont, LettersShareBaseLineAndHeights)
{
    ASSERT_NE(FFont, nullptr);
    // Capitals and digits fill the ascent, small letters 2/3 of it; all of
    // them stand on the base line, descenders go below it.
    for (const char c : std::string("ABDEHKMNTXZ0123456789bdfhkl")) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(FFont->GetGlyphInfo(c).Top, 24, 1e-9);
        EXPECT_NEAR(FFont->GetGlyphInfo(c).Bottom, 0, 1e-9);
    }
    for (const char c : std::string("acemnorsuvwxz")) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(FFont->GetGlyphInfo(c).Top, 16, 1e-9);
        EXPECT_NEAR(FFont->GetGlyphInfo(c).Bottom, 0, 1e-9);
    }
    for (const char c : std::string("gjpqy")) {
        SCOPED_TRACE(c);
        EXPECT_LT(FFont->GetGlyphInfo(c).Bottom, -4);
    }
    // Digits share one width, so that columns of figures line up.
    for (char digit = '1'; digit <= '9'; ++digit)
        EXPECT_DOUBLE_EQ(FFont->GetGlyphInfo(digit).Advance, FFont->GetGlyphInfo('0').Advance);
    EXPECT_DOUBLE_EQ(FFont->TextWidth("HH", 2.4, 1), 2 * 22 * 0.1);
}

TEST_F(ShippedSHXFont, TruncatedAndGarbledCopiesLoad)
{
    const std::string path = ProgramFolder() + "/resources/fonts/txt.shx";
    const SHXBytes whole = ReadBytes(path);
    ASSERT_GT(whole.size(), 100u);
    // Every cut keeps a usable font; the shapes only grow with the length.
    int32_t previous = 0;
    for (size_t length = 0; length <= whole.size(); length += 7) {
        const TSHXFont font(LoadBytes(SHXBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))),
                            "CUT");
        EXPECT_TRUE(SaneMetrics(font)) << "length " << length;
        EXPECT_GE(font.File().ShapeCount(), previous) << "length " << length;
        previous = font.File().ShapeCount();
    }
    std::mt19937 random(3105);
    for (int round = 0; round < 200; ++round) {
        SHXBytes bytes = whole;
        for (int flip = 0; flip < 8; ++flip)
            bytes[24 + random() % (bytes.size() - 24)] = static_cast<uint8_t>(random());
        const TSHXFont font(LoadBytes(bytes), "GARBLED");
        EXPECT_TRUE(SaneMetrics(font)) << "round " << round;
    }
}

TEST(ShippedSHXFontSource, GeneratorRebuildsTheShippedFile)
{
    // The source tree: two levels above the test data folder, which need not exist.
    const QString source = QDir::cleanPath(QString(ORDAX_TEST_DATA_DIR) + "/../..");
    const QString python = "/usr/bin/python3";
    if (!QFileInfo(python).isExecutable())
        GTEST_SKIP() << "no " << python.toStdString() << " to run the font generator";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString output = folder.filePath("txt.shx");
    QProcess process;
    process.start(python, {source + "/tools/shxfont/make_shx_font.py", output});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(ReadBytes(output.toStdString()), ReadBytes((source + "/resources/fonts/txt.shx").toStdString()))
        << "resources/fonts/txt.shx is not what tools/shxfont/make_shx_font.py makes";
}

} // namespace
