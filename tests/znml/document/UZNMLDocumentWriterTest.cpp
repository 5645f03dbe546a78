// The document writer: the line layout of the document, the choice of the
// compressed form by the name, the template element, the progress steps,
// and saves that fail part-way (a file-size limit stands in for a full
// disk) leaving the previous drawing and no temporary file.

#include "znml/document/UZNMLDocumentWriter.h"

#include "canvas/UCADCanvas.h"
#include "entities/basic/UCADLine.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLGzip.h"

#include "support/FileSizeLimitScope.h"
#include "support/TempFolderTesting.h"

#include <gtest/gtest.h>

#include <regex>

namespace ordax {
namespace {

class ZNMLDocumentWriter : public test::TempFolderTest {
protected:
    TCADCanvas Canvas;

    void AddLines(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{double(i), 0, 0}, TPoint3D{double(i), 1, 0}));
    }
};

TEST_F(ZNMLDocumentWriter, EmptyDrawingHasItsLineLayout)
{
    const std::string path = PathOf("empty.znxml");
    WriteZNMLDocument(Canvas, path);
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ZNMLDocument date=\"", 0), 0u) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("<ZNMLDocument date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\" "
                                                   "version=\"1.0\" lineweightUnit=\"100mm\">\r\n  <Settings ")));
    const std::string tail = "\r\n<Entities count=\"0\">\r\n</Entities>\r\n</ZNMLDocument>\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_EQ(std::regex_search(text, std::regex("[^\r]\n")), false);
    EXPECT_NE(text.find("\r\n  <Layers>\r\n    <Layer name=\"0\""), std::string::npos);
    EXPECT_EQ(text.find("<Template"), std::string::npos);
}

TEST_F(ZNMLDocumentWriter, NameDecidesCompression)
{
    struct TCase {
        const char* Name;
        bool Compressed;
    };
    for (const TCase& c : {TCase{"a.znz", true}, TCase{"b.ZNZ", true}, TCase{"c.Znt", true},
                           TCase{"d.znxml", false}, TCase{"e.xml", false}, TCase{"noextension", false}}) {
        SCOPED_TRACE(c.Name);
        const std::string path = PathOf(c.Name);
        WriteZNMLDocument(Canvas, path);
        EXPECT_EQ(IsGzipFile(path), c.Compressed);
    }
    // Nothing besides the documents.
    EXPECT_EQ(FilesInFolder(), 6u);
}

TEST_F(ZNMLDocumentWriter, TemplatesAlwaysCarryTheTemplateElement)
{
    const std::string path = PathOf("site.znt");
    WriteZNMLDocument(Canvas, path);
    std::vector<std::string> lines;
    ReadGzipLines(path, lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  <Template version=\"1\" description=\"\" />"), lines.end());
    Canvas.TemplateDescription = "Road works";
    WriteZNMLDocument(Canvas, PathOf("plain.znxml"));
    EXPECT_NE(ReadBytes(PathOf("plain.znxml")).find("description=\"Road works\""), std::string::npos);
}

TEST_F(ZNMLDocumentWriter, ProgressComesEverySoManyObjects)
{
    AddLines(20000);
    std::vector<int32_t> positions;
    ZNMLProgressHook = [&](int32_t position, int32_t total) {
        positions.push_back(position);
        EXPECT_EQ(total, 20000);
    };
    WriteZNMLDocument(Canvas, PathOf("many.znxml"));
    ZNMLProgressHook = nullptr;
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 4096, 16384}));
}

TEST_F(ZNMLDocumentWriter, SaveCutShortLeavesThePreviousDrawing)
{
    AddLines(3000);
    for (const char* name : {"cut.znxml", "cut.znz", "cut.znt"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        WriteBytes(path, "previous drawing");
        {
            test::TFileSizeLimitScope limit(2048);
            EXPECT_THROW(WriteZNMLDocument(Canvas, path), Exception);
        }
        EXPECT_EQ(ReadBytes(path), "previous drawing");
        EXPECT_EQ(FilesInFolder(), 1u);
        std::filesystem::remove(path);
    }
}

TEST_F(ZNMLDocumentWriter, FailedCompressionLeavesTheTargetAndNoTemporaryFile)
{
    // Bytes that do not compress, four times the size limit.
    std::string noise(256 * 1024, '\0');
    uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    const std::string source = PathOf("source.bin");
    WriteBytes(source, noise);
    const std::string target = PathOf("target.znz");
    WriteBytes(target, "previous drawing");
    {
        test::TFileSizeLimitScope limit(64 * 1024);
        EXPECT_THROW(GzipFileToFile(source, target), Exception);
    }
    EXPECT_EQ(ReadBytes(target), "previous drawing");
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(ZNMLDocumentWriter, SaveHookRunsOnceAndTheFolderIsKept)
{
    int32_t calls = 0;
    ZNMLSaveHook = [&](TCADCanvas& canvas) {
        ++calls;
        EXPECT_EQ(&canvas, &Canvas);
    };
    WriteZNMLDocument(Canvas, PathOf("hooked.znz"));
    ZNMLSaveHook = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ZNMLDocumentFolder, (Folder / "").string());
}

} // namespace
} // namespace ordax
