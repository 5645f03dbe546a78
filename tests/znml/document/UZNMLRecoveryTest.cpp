// Damage repair under the recovery command and the head-only reader: cut
// sections, cuts and damage inside the head, elements left open, sound
// documents left alone; and loads of repaired documents.

#include "znml/document/UZNMLRecovery.h"

#include "canvas/UCADCanvas.h"
#include "entities/basic/UCADLine.h"
#include "znml/document/UZNMLDocumentLoader.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLDocumentWriter.h"

#include "support/TempFolderTesting.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

// The recovery command's state for one test.
class TRecoveryScope {
public:
    TRecoveryScope()
    {
        ZNMLRecoveryMode = true;
        ZNMLRecoveryLog = &Log;
    }
    ~TRecoveryScope()
    {
        ZNMLRecoveryMode = false;
        ZNMLRecoveryLog = nullptr;
    }
    TRecoveryScope(const TRecoveryScope&) = delete;
    TRecoveryScope& operator=(const TRecoveryScope&) = delete;
    std::vector<std::string> Log;
};

const std::vector<std::string> SoundDocument{
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
    "<ZNMLDocument version=\"1.0\" lineweightUnit=\"100mm\">",
    "  <Layers>",
    "    <Layer name=\"0\" />",
    "    <Layer name=\"Kerbs\" description=\"a &gt; b\" />",
    "  </Layers>",
    "  <Blocks>",
    "    <Block name=\"B\">",
    "      <Entities>",
    "        <Entity type=\"Line\" />",
    "      </Entities>",
    "    </Block>",
    "  </Blocks>",
    "<Entities count=\"2\">",
    "<Entity type=\"Line\" handle=\"A1\">",
    "<Start x=\"1\" y=\"1\" z=\"0\"/>",
    "</Entity>",
    "<Entity type=\"Point\" handle=\"A2\"/>",
    "</Entities>",
    "</ZNMLDocument>",
};

std::vector<std::string> Repaired(std::vector<std::string> lines, std::vector<std::string>& log)
{
    TRecoveryScope recovery;
    RepairEntitySections(lines);
    log = recovery.Log;
    return lines;
}

TEST(ZNMLRecovery, SoundDocumentIsLeftAlone)
{
    std::vector<std::string> log;
    EXPECT_EQ(Repaired(SoundDocument, log), SoundDocument);
    EXPECT_TRUE(log.empty());
}

TEST(ZNMLRecovery, CutEntitiesSectionKeepsTheCompleteElements)
{
    std::vector<std::string> cut(SoundDocument.begin(), SoundDocument.begin() + 16);
    std::vector<std::string> log;
    const std::vector<std::string> lines = Repaired(cut, log);
    std::vector<std::string> expected(SoundDocument.begin(), SoundDocument.begin() + 14);
    expected.insert(expected.end(), {"</Entities>", "</ZNMLDocument>"});
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "The file ends inside the entities section: 0 entities were read, 2 incomplete line(s) at the "
                       "end were dropped. Layouts, which are stored after the entities, are lost.",
                       "1 element(s) left open at the end of the file were closed (ZNMLDocument)."}));
}

TEST(ZNMLRecovery, CutInsideTheHeadClosesWhatIsOpenAndAddsAnEmptySection)
{
    std::vector<std::string> cut(SoundDocument.begin(), SoundDocument.begin() + 5);
    cut.back() = "    <Layer name=\"Kerbs\" descr";
    std::vector<std::string> log;
    const std::vector<std::string> lines = Repaired(cut, log);
    std::vector<std::string> expected(SoundDocument.begin(), SoundDocument.begin() + 4);
    expected.insert(expected.end(),
                    {"    ", "</Layers>", "<Entities count=\"0\">", "</Entities>", "</ZNMLDocument>"});
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "The file is damaged at line 5: 1 line(s) from there on were dropped.",
                       "2 element(s) left open at the end of the file were closed (Layers).",
                       "The file ends before the entities section: no entity could be read, only what is stored "
                       "ahead of them."}));
}

TEST(ZNMLRecovery, DamageInTheHeadDropsEverythingAfterIt)
{
    std::vector<std::string> damaged = SoundDocument;
    damaged[5] = "  </Layer>";
    std::vector<std::string> log;
    const std::vector<std::string> lines = Repaired(damaged, log);
    std::vector<std::string> expected(SoundDocument.begin(), SoundDocument.begin() + 5);
    expected.insert(expected.end(), {"  ", "</Layers>", "</ZNMLDocument>"});
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "The file is damaged at line 6: 15 line(s) from there on were dropped.");
}

TEST(ZNMLRecovery, MissingRootEndOnlyClosesIt)
{
    std::vector<std::string> cut(SoundDocument.begin(), SoundDocument.end() - 1);
    std::vector<std::string> log;
    EXPECT_EQ(Repaired(cut, log), SoundDocument);
    EXPECT_EQ(log, std::vector<std::string>{"1 element(s) left open at the end of the file were closed (ZNMLDocument)."});
}

TEST(ZNMLRecovery, ScannerSeesQuotedMarkAndOtherConstructs)
{
    std::vector<std::string> stack;
    size_t cut = 0;
    EXPECT_TRUE(ScanOpenElements("<?xml v?><!-- <x> --><a t=\"1>2\" u='>'><![CDATA[<b>]]><!DOCTYPE a><c/>", stack, cut));
    EXPECT_EQ(stack, std::vector<std::string>{"a"});
    EXPECT_FALSE(ScanOpenElements("<a><b></a>", stack, cut));
    EXPECT_EQ(cut, 6u);
    EXPECT_EQ(stack, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(ScanOpenElements("<a><!-- open", stack, cut));
    EXPECT_EQ(cut, 3u);
}

class ZNMLRecoveryLoad : public test::TempFolderTest {};

TEST_F(ZNMLRecoveryLoad, CutCompressedDrawingLoadsUpToTheCut)
{
    TCADCanvas source;
    for (int32_t i = 0; i < 3000; ++i)
        source.AddObject(std::make_unique<TCADLine>(&source, TPoint3D{double(i), 0, 0}, TPoint3D{0, double(i), 0}));
    const std::string path = PathOf("cut.znz");
    WriteZNMLDocument(source, path);
    const std::string bytes = ReadBytes(path);
    WriteBytes(path, bytes.substr(0, bytes.size() / 2));
    TCADCanvas target;
    TRecoveryScope recovery;
    ReadZNMLDocument(target, path);
    EXPECT_GT(target.Objects->Count(), 100);
    EXPECT_LT(target.Objects->Count(), 3000);
    for (int32_t i = 0; i < target.Objects->Count(); ++i)
        ASSERT_EQ(target.Objects->Get(i)->handle, source.Objects->Get(i)->handle);
    ASSERT_EQ(recovery.Log.size(), 4u);
    EXPECT_EQ(recovery.Log[0].rfind("The compressed data is damaged (", 0), 0u);
    EXPECT_EQ(recovery.Log[1].rfind("The compressed data is cut short or damaged: ", 0), 0u);
    EXPECT_EQ(recovery.Log[2].rfind("The file ends inside the entities section: " +
                                        std::to_string(target.Objects->Count()) + " entities were read",
                                    0),
              0u)
        << recovery.Log[2];
}

TEST_F(ZNMLRecoveryLoad, HeadAloneHasEmptyEntityLists)
{
    std::string text;
    for (const std::string& line : SoundDocument)
        text += line + "\r\n";
    WriteBytes(PathOf("head.znxml"), text);
    pugi::xml_document head;
    LoadZNMLHead(PathOf("head.znxml"), head);
    const pugi::xml_node root = head.document_element();
    EXPECT_TRUE(root.child("Entities"));
    EXPECT_FALSE(root.child("Entities").first_child());
    EXPECT_FALSE(root.child("Blocks").child("Block").child("Entities").first_child());
    EXPECT_STREQ(root.child("Layers").last_child().attribute("description").value(), "a > b");
}

} // namespace
} // namespace ordax
