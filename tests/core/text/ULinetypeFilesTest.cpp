#include "core/text/ULinetypeFiles.h"

#include "core/text/USHXShapeRegistry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ordax;

namespace {

TPatternElement Dash(double length)
{
    TPatternElement element;
    element.len = length;
    return element;
}

TPatternElement Embedded(TPatternElementKind kind, double length = 0.0)
{
    TPatternElement element = Dash(length);
    element.kind = kind;
    element.shapeName = "BOX";
    return element;
}

const char* const SampleLinetypes = "A,1,-1\n" // no header yet: ignored
                                    ";; comment\n"
                                    "*DASHED,Dashed __ __ __\n"
                                    "A,.5,-.25\n"
                                    "A,9,-9\n" // a second pattern line: ignored
                                    "*LOWER\n"
                                    "a .5,-.25\n"
                                    "*NOPATTERN,has no A line\n"
                                    "*GAS_LINE,Gas line ----GAS----\n"
                                    "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n";

} // namespace

TEST(LinetypeFiles, ReadsSimplePatternsUnderTheirHeaders)
{
    const auto list = ParseLinetypeText(SampleLinetypes);
    ASSERT_EQ(list->Count(), 3);
    const TLinetypeEntry* dashed = list->Items(0);
    EXPECT_EQ(dashed->name, "DASHED");
    EXPECT_EQ(dashed->desc, "Dashed __ __ __");
    EXPECT_FALSE(dashed->IsBuiltIn);
    EXPECT_EQ(dashed->Dashes(), (std::vector<double>{0.5, -0.25}));
    EXPECT_EQ(dashed->Elements()[0].scale, 0.0);

    const TLinetypeEntry* lower = list->Items(1);
    EXPECT_EQ(lower->name, "LOWER");
    EXPECT_EQ(lower->desc, "");
    EXPECT_EQ(lower->Dashes(), (std::vector<double>{0.5, -0.25}));
    EXPECT_EQ(list->FindByName("NOPATTERN"), nullptr);
}

TEST(LinetypeFiles, ReadsATextElementWithItsSettings)
{
    const auto list = ParseLinetypeText(SampleLinetypes);
    const TLinetypeEntry* gas = list->FindByName("gas_line");
    ASSERT_NE(gas, nullptr);
    ASSERT_EQ(gas->Elements().size(), 4u);
    EXPECT_TRUE(gas->IsComplex());
    EXPECT_EQ(gas->Dashes(), (std::vector<double>{0.5, -0.2, -0.25}));
    const TPatternElement& text = gas->Elements()[2];
    EXPECT_EQ(text.kind, pekText);
    EXPECT_EQ(text.text, "GAS");
    EXPECT_EQ(text.style, "STANDARD");
    EXPECT_DOUBLE_EQ(text.scale, 0.1);
    EXPECT_DOUBLE_EQ(text.rot, 0.0);
    EXPECT_FALSE(text.absRot);
    EXPECT_DOUBLE_EQ(text.ox, -0.1);
    EXPECT_DOUBLE_EQ(text.oy, -0.05);
    EXPECT_DOUBLE_EQ(text.len, 0.0);
}

TEST(LinetypeFiles, LineEndsAndByteOrderMarkChangeNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string plainPath = dir.path().toStdString() + "/plain.lin";
    const std::string markedPath = dir.path().toStdString() + "/marked.lin";
    std::string windows;
    for (char c : std::string(SampleLinetypes))
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(plainPath, std::ios::binary) << SampleLinetypes;
    std::ofstream(markedPath, std::ios::binary) << "\xEF\xBB\xBF" << windows;

    const auto plain = LoadLinetypeFile(plainPath);
    const auto marked = LoadLinetypeFile(markedPath);
    ASSERT_EQ(plain->Count(), 3);
    ASSERT_EQ(marked->Count(), plain->Count());
    for (int32_t i = 0; i < plain->Count(); ++i) {
        EXPECT_EQ(marked->Items(i)->name, plain->Items(i)->name);
        EXPECT_EQ(marked->Items(i)->desc, plain->Items(i)->desc);
        EXPECT_EQ(marked->Items(i)->Dashes(), plain->Items(i)->Dashes());
    }
    EXPECT_EQ(LoadLinetypeFile(dir.path().toStdString() + "/none.lin")->Count(), 0);
}

TEST(LinetypeFiles, GreekDescriptionsReadInTheDefaultCodePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/greek.lin";
    // "*ΑΕΡΙΟ,Αέριο" in Windows-1253; the tests run in a UTF-8 locale, whose
    // ANSI code page is Windows-1253.
    std::ofstream(path, std::ios::binary) << "*\xC1\xC5\xD1\xC9\xCF,\xC1\xDD\xF1\xE9\xEF\r\nA,.5,-.25\r\n";
    const auto list = LoadLinetypeFile(path);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Items(0)->name, "\xCE\x91\xCE\x95\xCE\xA1\xCE\x99\xCE\x9F");
    EXPECT_EQ(list->Items(0)->desc, "\xCE\x91\xCE\xAD\xCF\x81\xCE\xB9\xCE\xBF");
}

struct TTokenCase {
    const char* Name;
    const char* Pattern;
    std::vector<double> Dashes;
};

class LinetypeTokens : public testing::TestWithParam<TTokenCase> {};

TEST_P(LinetypeTokens, GiveTheirDashes)
{
    const auto list = ParseLinetypeText(std::string("*T\n") + GetParam().Pattern);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Items(0)->Dashes(), GetParam().Dashes);
}

INSTANTIATE_TEST_SUITE_P(
    LinetypeFiles, LinetypeTokens,
    testing::Values(TTokenCase{"Exponent", "A,1e-1", {0.1}}, TTokenCase{"CommaSeparatesNumbers", "A,0,5", {0, 5}},
                    TTokenCase{"WordGivesNothing", "A,x,.5", {0.5}},
                    TTokenCase{"EmptyTokensGiveNothing", "A,,.5,, ,", {0.5}},
                    TTokenCase{"SpacesAroundTokens", "A ,  .5 , -.25 ", {0.5, -0.25}},
                    TTokenCase{"BracketsHoldCommas", "A,.5,[BOX,ltypeshp.shx,S=.25],-.25", {0.5, -0.25}},
                    TTokenCase{"QuotedBracketIsText", "A,.5,[\"],[\",STANDARD],-.25", {0.5, -0.25}},
                    TTokenCase{"EmptyPattern", "A", {}}),
    [](const testing::TestParamInfo<TTokenCase>& info) { return info.param.Name; });

TEST(LinetypeFiles, ReadsShapeElementsByNameOrNumber)
{
    const auto list = ParseLinetypeText("*S\nA,.5,[BOX,ltypeshp.shx,S=.25],[132,ltypeshp.shx],[BOX],[],[\"Q\"]\n");
    ASSERT_EQ(list->Count(), 1);
    const auto& elements = list->Items(0)->Elements();
    ASSERT_EQ(elements.size(), 6u);
    EXPECT_EQ(elements[1].kind, pekShape);
    EXPECT_EQ(elements[1].shapeName, "BOX");
    EXPECT_EQ(elements[1].shapeFile, "ltypeshp.shx");
    EXPECT_DOUBLE_EQ(elements[1].scale, 0.25);
    EXPECT_EQ(elements[1].shapeNumber, 0);
    EXPECT_EQ(elements[2].kind, pekShape);
    EXPECT_EQ(elements[2].shapeNumber, 132);
    EXPECT_DOUBLE_EQ(elements[2].scale, 1.0);
    // Too few fields: a dot of scale 1.
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(elements[i].kind, pekDash) << i;
        EXPECT_DOUBLE_EQ(elements[i].len, 0.0) << i;
        EXPECT_DOUBLE_EQ(elements[i].scale, 1.0) << i;
    }
}

TEST(LinetypeFiles, SettingsAndQuotesFollowTheirRules)
{
    const auto list = ParseLinetypeText("*T\nA,[\"say \"\"hi\"\"\" , ST ,U=0,A=30,s=2,R=90d,x=1,y=-1,Q=5]\n"
                                        "*N\nA,[99999999999,f.shx]\n");
    ASSERT_EQ(list->Count(), 2);
    const TPatternElement& text = list->Items(0)->Elements()[0];
    EXPECT_EQ(text.kind, pekText);
    EXPECT_EQ(text.text, "say \"hi\"");
    EXPECT_EQ(text.style, "ST");
    // U makes the rotation relative and upright; the later A makes it absolute
    // and keeps upright. R=90d is no number and changes nothing.
    EXPECT_TRUE(text.upright);
    EXPECT_TRUE(text.absRot);
    EXPECT_DOUBLE_EQ(text.rot, 30.0);
    EXPECT_DOUBLE_EQ(text.scale, 2.0);
    EXPECT_DOUBLE_EQ(text.ox, 1.0);
    EXPECT_DOUBLE_EQ(text.oy, -1.0);
    // A shape number beyond 32 bits is not read.
    EXPECT_EQ(list->Items(1)->Elements()[0].shapeNumber, 0);
}

TEST(LinetypeFiles, TwinDefinitionsBothArriveAndTheLastIsFound)
{
    const auto list = ParseLinetypeText("*DASHED,one\nA,1,-1\n*dashed,two\nA,2,-2\n");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->FindByName("DASHED")->desc, "two");
}

TEST(LinetypeFiles, TruncatedAndGarbledFilesKeepWhatTheyHold)
{
    const std::string text = SampleLinetypes;
    for (size_t length = 0; length <= text.size(); ++length) {
        const auto list = ParseLinetypeText(text.substr(0, length));
        ASSERT_LE(list->Count(), 3);
        for (int32_t i = 0; i < list->Count(); ++i)
            ASSERT_NE(list->Items(i), nullptr);
    }
    // Cut inside the bracketed element: the text element survives its lost "]".
    const auto cut = ParseLinetypeText(text.substr(0, text.find(",X=")));
    const TLinetypeEntry* gas = cut->FindByName("GAS_LINE");
    ASSERT_NE(gas, nullptr);
    ASSERT_EQ(gas->Elements().size(), 3u);
    EXPECT_EQ(gas->Elements()[2].kind, pekText);

    const char garbageBytes[] = "*\x01\xFF,\nA,[[[,\"\n*G\nA,\"[,]\",],1,[\x00,-1\n\x1A";
    const auto garbled = ParseLinetypeText(std::string(garbageBytes, sizeof garbageBytes - 1));
    ASSERT_EQ(garbled->Count(), 2);
    EXPECT_EQ(garbled->Items(1)->name, "G");
}

TEST(LinetypeFiles, ElementFlagsConvertBothWays)
{
    struct TCase {
        int32_t Flags;
        TPatternElementKind Kind;
        bool AbsRot;
        bool Upright;
        int32_t Written;
    };
    const TCase cases[] = {
        {0, pekDash, false, false, 0},    {1, pekDash, true, false, 0},    {2, pekText, false, false, 2},
        {3, pekText, true, false, 3},     {10, pekText, false, true, 10},  {4, pekShape, false, false, 4},
        {13, pekShape, true, false, 5},   {6, pekText, false, false, 2},   {8, pekDash, false, false, 0},
    };
    for (const TCase& c : cases) {
        TPatternElement element;
        element.upright = true;
        LinetypeElementFromFlags(element, c.Flags);
        EXPECT_EQ(element.kind, c.Kind) << c.Flags;
        EXPECT_EQ(element.absRot, c.AbsRot) << c.Flags;
        EXPECT_EQ(element.upright, c.Upright) << c.Flags;
        EXPECT_EQ(LinetypeElementFlags(element), c.Written) << c.Flags;
    }
}

TEST(LinetypeFiles, EmbeddedElementsRideOnThePrecedingDash)
{
    const TPatternElementArray merged = MergeEmbeddedElements(
        {Dash(0.5), Dash(-0.2), Embedded(pekShape), Embedded(pekText), Dash(-0.25), Dash(0), Embedded(pekShape)});
    ASSERT_EQ(merged.size(), 6u);
    EXPECT_EQ(merged[0].kind, pekDash);
    EXPECT_DOUBLE_EQ(merged[0].len, 0.5);
    EXPECT_EQ(merged[1].kind, pekShape);
    EXPECT_DOUBLE_EQ(merged[1].len, -0.2);
    EXPECT_EQ(merged[1].shapeName, "BOX");
    EXPECT_EQ(merged[2].kind, pekText); // the second in a row keeps its own length
    EXPECT_DOUBLE_EQ(merged[2].len, 0.0);
    EXPECT_DOUBLE_EQ(merged[3].len, -0.25);
    // After a zero-length dot the shape stays on its own.
    EXPECT_EQ(merged[4].kind, pekDash);
    EXPECT_EQ(merged[5].kind, pekShape);
    EXPECT_DOUBLE_EQ(merged[5].len, 0.0);
}

TEST(LinetypeFiles, ShapeNumberComesFromTheRegistryForNamedShapes)
{
    const bool ownRegistry = ShapeRegistry() == nullptr;
    CreateShapeRegistry();
    TPatternElement box = Embedded(pekShape);
    box.shapeFile = "absent-from-every-folder.shx";
    EXPECT_EQ(ElementShapeNumber(box), 132); // the built-in BOX
    box.shapeNumber = 7;
    EXPECT_EQ(ElementShapeNumber(box), 7);
    TPatternElement unknown = Embedded(pekShape);
    unknown.shapeName = "NO_SUCH_SHAPE";
    EXPECT_EQ(ElementShapeNumber(unknown), 0);
    TPatternElement text = Embedded(pekText);
    EXPECT_EQ(ElementShapeNumber(text), 0);
    if (ownRegistry)
        FreeShapeRegistry();
}

TEST(LinetypeFiles, ShippedLinetypeFileReadsCompletely)
{
    // The build puts the support files beside the program, as it ships.
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/resources/linetypes/ordax.lin";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path;
    // Headers and the number of top-level elements of their pattern lines,
    // counted without the parser (the file holds no quoted commas).
    std::vector<std::pair<std::string, size_t>> expected;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '*') {
            expected.emplace_back(line.substr(1, line.find(',') - 1), 0);
            continue;
        }
        int depth = 0;
        size_t tokens = 1;
        for (char c : line.substr(2)) {
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == ',' && depth == 0)
                ++tokens;
        }
        expected.back().second = tokens;
    }
    const auto list = LoadLinetypeFile(path);
    ASSERT_EQ(list->Count(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < list->Count(); ++i) {
        const TLinetypeEntry* entry = list->Items(i);
        EXPECT_EQ(entry->name, expected[i].first);
        EXPECT_EQ(entry->Elements().size(), expected[i].second) << entry->name;
        EXPECT_GT(entry->PatternLength(), 0.0) << entry->name;
        // A bracketed element that lost its content would read as a dash of
        // scale 1; numbers give dashes of scale 0.
        for (const TPatternElement& element : entry->Elements())
            EXPECT_TRUE(element.kind != pekDash || element.scale == 0.0) << entry->name;
    }
    for (const char* name : {"DASHED", "HIDDEN", "CENTER", "PHANTOM", "DOT", "DASHDOT", "BORDER", "DIVIDE"})
        EXPECT_NE(list->FindByName(name), nullptr) << name;
    const auto hasKind = [&](TPatternElementKind kind, const char* file) {
        for (int32_t i = 0; i < list->Count(); ++i)
            for (const TPatternElement& element : list->Items(i)->Elements())
                if (element.kind == kind && element.shapeFile == file)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasKind(pekText, ""));
    EXPECT_TRUE(hasKind(pekShape, "ltypeshp.shx"));
}
