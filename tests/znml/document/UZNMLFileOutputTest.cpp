// Writing a native drawing file: the target is replaced only by a complete
// file, failed or abandoned writes leave it as it was with no temporary file
// behind, and the head's line layout.

#include "znml/document/UZNMLFileOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace ordax {
namespace {

namespace fs = std::filesystem;

class ZNMLFileOutput : public testing::Test {
protected:
    fs::path Folder;

    void SetUp() override
    {
        Folder = fs::temp_directory_path() /
                 ("ordax-znml-output-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    std::string Target() const { return (Folder / "drawing.znxml").string(); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteOldDrawing() const { std::ofstream(Target(), std::ios::binary) << "old drawing"; }

    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()));
    }
};

TEST_F(ZNMLFileOutput, CommitReplacesTheTargetWithTheWholeText)
{
    WriteOldDrawing();
    TZNMLFileOutput output(Target());
    output.Write("first\r\n");
    output.Write("second\r\n");
    EXPECT_EQ(ReadFile(Target()), "old drawing");
    output.Commit();
    EXPECT_EQ(ReadFile(Target()), "first\r\nsecond\r\n");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ZNMLFileOutput, AbandonedOutputLeavesTheTargetAndNoTemporaryFile)
{
    WriteOldDrawing();
    {
        TZNMLFileOutput output(Target());
        output.Write(std::string(3 << 20, 'x'));
    }
    EXPECT_TRUE(ReadFile(Target()) == "old drawing") << "the old drawing was replaced";
    EXPECT_EQ(FilesInFolder(), 1u);
}

// A file-size limit stands in for a full disk: writes beyond it fail.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

TEST_F(ZNMLFileOutput, FullDiskLeavesTheOldDrawingIntact)
{
    WriteOldDrawing();
    bool failed = false;
    {
        TFileSizeLimit limit(64 * 1024);
        try {
            TZNMLFileOutput output(Target());
            output.Write(std::string(3 << 20, 'x'));
            output.Commit();
        } catch (const EZNMLWriteError& error) {
            failed = true;
            EXPECT_NE(std::string(error.what()).find("could not be saved"), std::string::npos);
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(ReadFile(Target()) == "old drawing") << "the old drawing was replaced";
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ZNMLFileOutput, MissingFolderIsReportedAsASentence)
{
    try {
        TZNMLFileOutput output((Folder / "missing" / "drawing.znxml").string());
        FAIL() << "no error";
    } catch (const EZNMLWriteError& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind("The drawing could not be saved to", 0), 0u);
        EXPECT_EQ(text.back(), '.');
    }
}

TEST(ZNMLHeadText, OneElementPerLineWithCrLfAndTheRootLeftOpen)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ZNMLDocument");
    root.append_attribute("version").set_value("1.0");
    pugi::xml_node settings = root.append_child("Settings");
    settings.append_attribute("note").set_value("a\nb \"c\" <d>");
    pugi::xml_node table = root.append_child("UcsTable");
    table.append_child("Ucs").append_attribute("name").set_value("N");
    EXPECT_EQ(SerializeZNMLHead(doc), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                      "<ZNMLDocument version=\"1.0\">\r\n"
                                      "  <Settings note=\"a&#10;b &quot;c&quot; &lt;d>\" />\r\n"
                                      "  <UcsTable>\r\n"
                                      "    <Ucs name=\"N\" />\r\n"
                                      "  </UcsTable>\r\n");
}

TEST(ZNMLHeadText, EmptyRootIsReopened)
{
    pugi::xml_document doc;
    doc.append_child("ZNMLDocument");
    EXPECT_EQ(SerializeZNMLHead(doc), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ZNMLDocument>\r\n");
}

TEST(ZNMLHeadText, RootChildStartsAtColumnZeroAndKeepsItsDepth)
{
    pugi::xml_document doc;
    pugi::xml_node layouts = doc.append_child("Layouts");
    layouts.append_child("Layout").append_child("Viewport");
    EXPECT_EQ(SerializeZNMLRootChild(layouts), "<Layouts>\r\n"
                                               "    <Layout>\r\n"
                                               "      <Viewport />\r\n"
                                               "    </Layout>\r\n"
                                               "  </Layouts>\r\n");
}

} // namespace
} // namespace ordax
