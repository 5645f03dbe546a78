#include "core/text/UHatchPatterns.h"

#include "core/text/USupportFileText.h"
#include "platform/Exception.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ordax;

namespace {

const char* const SamplePatterns = "; sample\n"
                                   "45,0,0,0,1\n" // before any header: ignored
                                   "*ANSI31, ANSI Iron, Brick, Stone masonry\n"
                                   "45, 0,0, 0,.125\n"
                                   "*DASHES,Dashed lines\n"
                                   "45,0,0,0,.125,.125,-.0625,\n"
                                   "45,0,0,0\n"
                                   "0,0,0,0,3.175,abc\n"
                                   "  90,0,0,0,1 ;vertical  \n"
                                   "*, nameless\n"
                                   "0,0,0,0,1\n"
                                   "*SOLID\n";

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST(HatchPatterns, ParsesHeadersLinesAndDashes)
{
    const auto list = ParsePatternText(SamplePatterns);
    ASSERT_EQ(list->Count(), 3);

    const THatchPatternDef* ansi = list->GetItem(0);
    EXPECT_EQ(ansi->Name, "ANSI31");
    EXPECT_EQ(ansi->Description, "ANSI Iron, Brick, Stone masonry");
    ASSERT_EQ(ansi->Count(), 1);
    EXPECT_DOUBLE_EQ(ansi->Lines[0].Angle, 45.0);
    EXPECT_DOUBLE_EQ(ansi->Lines[0].DeltaX, 0.0);
    EXPECT_DOUBLE_EQ(ansi->Lines[0].DeltaY, 0.125);
    EXPECT_TRUE(ansi->Lines[0].Dashes.empty());

    // Short and non-numeric lines are dropped; the comment after ";" is cut.
    const THatchPatternDef* dashes = list->GetItem(1);
    ASSERT_EQ(dashes->Count(), 2);
    EXPECT_EQ(dashes->Lines[0].Dashes, (std::vector<double>{0.125, -0.0625}));
    EXPECT_DOUBLE_EQ(dashes->Lines[1].Angle, 90.0);
    EXPECT_DOUBLE_EQ(dashes->Lines[1].DeltaY, 1.0);

    // The nameless header swallowed its line; SOLID has none.
    EXPECT_EQ(list->GetItem(2)->Name, "SOLID");
    EXPECT_EQ(list->GetItem(2)->Count(), 0);
}

TEST(HatchPatterns, FindIgnoresCaseAndTakesTheFirstOfTwins)
{
    const auto list = ParsePatternText("*ANSI31,first\n45,0,0,0,1\n*ansi31,second\n");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Find("ansi31"), list->GetItem(0));
    EXPECT_EQ(list->Find("Missing"), nullptr);
}

TEST(HatchPatterns, GetItemOutsideTheListRaisesWithTheRange)
{
    const auto list = ParsePatternText(SamplePatterns);
    try {
        list->GetItem(3);
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "THatchPatternList index 3 out of range (0..2)");
    }
    EXPECT_THROW(list->GetItem(-1), Exception);
}

TEST(HatchPatterns, TransformedScalesAndTurnsACopy)
{
    THatchPatternDef source;
    source.Name = "P";
    source.AddLine({0, 1, 0, 0, 0.125, {0.125, -0.0625}});
    const auto turned = THatchPatternDef::Transformed(&source, 2.0, 90.0);
    ASSERT_EQ(turned->Count(), 1);
    const THatchPatternLine& line = turned->Lines[0];
    EXPECT_EQ(turned->Name, "P");
    EXPECT_DOUBLE_EQ(line.Angle, 90.0);
    EXPECT_NEAR(line.OriginX, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(line.OriginY, 2.0);
    EXPECT_DOUBLE_EQ(line.DeltaX, 0.0);
    EXPECT_DOUBLE_EQ(line.DeltaY, 0.25);
    EXPECT_EQ(line.Dashes, (std::vector<double>{0.25, -0.125}));
    // The source keeps its own values.
    EXPECT_EQ(source.Lines[0].Dashes, (std::vector<double>{0.125, -0.0625}));
    EXPECT_EQ(THatchPatternDef::Transformed(nullptr, 2.0, 90.0), nullptr);
    EXPECT_EQ(THatchPatternDef::Clone(&source)->Lines[0].OriginX, 1.0);
}

TEST(HatchPatterns, GarbledAndTruncatedFilesKeepWhatTheyHold)
{
    const std::string text = SamplePatterns;
    // Every cut of the sample parses without error, and never yields more.
    for (size_t length = 0; length <= text.size(); ++length) {
        const auto list = ParsePatternText(text.substr(0, length));
        ASSERT_LE(list->Count(), 3);
    }
    const auto cut = ParsePatternText(text.substr(0, text.find("-.0625")));
    ASSERT_EQ(cut->Count(), 2);
    EXPECT_EQ(cut->GetItem(1)->Lines[0].Dashes, (std::vector<double>{0.125}));

    const char garbageBytes[] = "\0*\xFF\x01,\n,,,,\n*X\n1,2,3,4,5,\xFF\n\x1A\x1A";
    const std::string garbage(garbageBytes, sizeof garbageBytes - 1);
    const auto list = ParsePatternText(garbage);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->GetItem(1)->Name, "X");
    EXPECT_EQ(list->GetItem(1)->Count(), 0);
}

TEST(HatchPatterns, FileInGreekCodePageReadsLikeItsUtf8Twin)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string utf8Path = dir.path().toStdString() + "/greek-utf8.pat";
    const std::string ansiPath = dir.path().toStdString() + "/greek-ansi.pat";
    // "*ΠΛΕΓΜΑ, Πλέγμα" with one line, in UTF-8 with a mark and in Windows-1253.
    std::ofstream(utf8Path, std::ios::binary) << "\xEF\xBB\xBF*\xCE\xA0\xCE\x9B\xCE\x95\xCE\x93\xCE\x9C\xCE\x91, "
                                                 "\xCE\xA0\xCE\xBB\xCE\xAD\xCE\xB3\xCE\xBC\xCE\xB1\r\n0,0,0,0,1\r\n";
    std::ofstream(ansiPath, std::ios::binary) << "*\xD0\xCB\xC5\xC3\xCC\xC1, \xD0\xEB\xDD\xE3\xEC\xE1\n0,0,0,0,1\n";
    const auto fromUtf8 = LoadPatternFile(utf8Path);
    ASSERT_EQ(fromUtf8->Count(), 1);
    EXPECT_EQ(fromUtf8->GetItem(0)->Name, "\xCE\xA0\xCE\x9B\xCE\x95\xCE\x93\xCE\x9C\xCE\x91");
    // The tests run in a UTF-8 locale, whose ANSI code page is Windows-1253.
    const auto fromAnsi = LoadPatternFile(ansiPath);
    ASSERT_EQ(fromAnsi->Count(), 1);
    EXPECT_EQ(fromAnsi->GetItem(0)->Name, fromUtf8->GetItem(0)->Name);
    EXPECT_EQ(fromAnsi->GetItem(0)->Description, fromUtf8->GetItem(0)->Description);
    EXPECT_EQ(fromAnsi->GetItem(0)->Count(), 1);

    EXPECT_EQ(LoadPatternFile(dir.path().toStdString() + "/none.pat")->Count(), 0);
}

TEST(HatchPatterns, ShippedPatternFileReadsCompletely)
{
    // The build puts the support files beside the program, as it ships.
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/resources/hatch/acadiso.pat";
    const std::string text = ReadWhole(path);
    ASSERT_FALSE(text.empty()) << path;
    // Count headers and their pattern lines independently of the parser.
    std::vector<int> expectedLines;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '*')
            expectedLines.push_back(0);
        else
            ++expectedLines.back();
    }
    const auto list = LoadPatternFile(path);
    ASSERT_EQ(list->Count(), static_cast<int32_t>(expectedLines.size()));
    for (int32_t i = 0; i < list->Count(); ++i)
        EXPECT_EQ(list->GetItem(i)->Count(), expectedLines[i]) << list->GetItem(i)->Name;
    for (const char* name : {"SOLID", "ANSI31", "ANSI32", "ANSI37", "DOTS", "BRICK", "NET", "LINE", "CROSS", "HONEY"})
        EXPECT_NE(list->Find(name), nullptr) << name;
    EXPECT_EQ(list->Find("SOLID")->Count(), 0);
    // Metric, like the built-in metric ANSI31.
    EXPECT_DOUBLE_EQ(list->Find("ANSI31")->Lines[0].DeltaY, 3.175);
}
