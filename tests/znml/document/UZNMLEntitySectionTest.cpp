// The Entities section read in chunks on several threads gives the drawing,
// the warnings and the recovery messages of one pass on one thread: a
// drawing of mixed elements (objects without handles, unknown types,
// unfinished elements, one-line elements, kinds read on the main thread,
// readers that warn) is loaded with chunks from one line up to the whole
// section and saved again.

#include "znml/document/UZNMLDocumentLoader.h"

#include "canvas/UCADCanvas.h"
#include "core/model/ULayers.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLDocumentWriter.h"
#include "znml/document/UZNMLGzip.h"

#include "support/TempFolderTesting.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>

namespace ordax {
namespace {

constexpr int32_t ElementCount = 700;
constexpr int64_t OneChunk = std::numeric_limits<int64_t>::max();

std::string PointLine(const char* name, int32_t i, int32_t k)
{
    return fmt::format("<{} x=\"{}\" y=\"{}.25\" z=\"0\"/>\n", name, 2500000 + i, 5200000 + k);
}

std::string PointList(int32_t i, int32_t count)
{
    std::string list = "<Points>\n";
    for (int32_t k = 0; k < count; ++k)
        list += PointLine("P", i, k);
    return list + "</Points>\n";
}

// Element i of the drawing; the polylines have i / 10 + 2 vertices, so
// their warnings tell which element gave them.
std::string Element(int32_t i)
{
    const std::string handle = fmt::format("{:X}", 0x9000 + i);
    const std::string two = PointLine("Start", i, 0) + PointLine("End", i, 1) + "</Entity>\n";
    switch (i % 10) {
    case 0:
        return "<Entity type=\"Line\" handle=\"" + handle + "\" layer=\"Kerbs\">\n" + two;
    case 1:
        return "<Entity type=\"Line\" handle=\"\" layer=\"Nowhere\" color=\"FF8000\">\n" + two;
    case 2:
        return "<Entity type=\"Widget\" handle=\"" + handle + "\">\n" + two;
    case 3:
        return "<Entity type=\"Polyline\" handle=\"" + handle + "\" widths=\"900:1,1;\">\n" +
               PointList(i, i / 10 + 2) + "</Entity>\n";
    case 4:
        return "<Entity type=\"Text\" handle=\"" + handle + "\" text=\"T" + handle + "\" height=\"2.5\">\n" +
               PointLine("InsertPt", i, 0) + "</Entity>\n";
    case 5:
        return "<Entity type=\"Line\" handle=\"" + handle + "\">\n" + PointLine("Start", i, 0);
    case 6:
        return "<Entity type=\"Point\" handle=\"" + handle + "\" pointStyle=\"X\" pointSize=\"2\"/>\n";
    case 7:
        return "<Entity type=\"Line\" handle=\"" + handle + "\" layer=\"kerbs\" tag=\"" + std::to_string(i) +
               "\">\n" + two + "stray text between elements\n";
    case 8:
        return "<Entity type=\"Spline\" handle=\"" + handle + "\" degree=\"3\" knots=\"x\" weights=\"\">\n" +
               PointList(i, 4) + "</Entity>\n";
    default:
        return "<Entity type=\"Line\" layer=\"Kerbs\">\n" + two;
    }
}

std::string MixedDocument()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<ZNMLDocument version=\"1.0\" lineweightUnit=\"100mm\">\n"
                       "<Layers><Layer name=\"Kerbs\"/></Layers>\n";
    text += "<Entities count=\"" + std::to_string(ElementCount) + "\">\n";
    for (int32_t i = 0; i < ElementCount; ++i)
        text += Element(i);
    return text + "</Entities>\n</ZNMLDocument>\n";
}

// What one load gives: the drawing saved again, the warnings and the
// recovery log.
struct TLoadResult {
    std::string Saved;
    std::string Warnings;
    std::vector<std::string> Log;
    int32_t Objects = 0;
};

class ZNMLEntitySection : public test::TempFolderTest {
protected:
    TLoadResult Load(const std::string& path, int64_t chunkLines, bool recovery)
    {
        TLoadResult result;
        TCADCanvas canvas;
        std::ostringstream warnings;
        std::streambuf* const savedCerr = std::cerr.rdbuf(warnings.rdbuf());
        ZNMLRecoveryMode = recovery;
        ZNMLRecoveryLog = recovery ? &result.Log : nullptr;
        try {
            ReadZNMLDocument(canvas, path, chunkLines);
        } catch (...) {
            ADD_FAILURE() << "the load raised";
        }
        ZNMLRecoveryMode = false;
        ZNMLRecoveryLog = nullptr;
        std::cerr.rdbuf(savedCerr);
        result.Warnings = warnings.str();
        result.Objects = canvas.Objects->Count();
        WriteZNMLDocument(canvas, PathOf("saved.znxml"));
        result.Saved = ReadBytes(PathOf("saved.znxml"));
        return result;
    }

    void ExpectSameForEveryChunkSize(const std::string& path, bool recovery, const TLoadResult& single)
    {
        for (int64_t chunkLines : {int64_t(1), int64_t(2), int64_t(7), int64_t(64), int64_t(1000)}) {
            SCOPED_TRACE(chunkLines);
            const TLoadResult chunked = Load(path, chunkLines, recovery);
            EXPECT_EQ(chunked.Objects, single.Objects);
            EXPECT_EQ(chunked.Warnings, single.Warnings);
            EXPECT_EQ(chunked.Log, single.Log);
            EXPECT_TRUE(chunked.Saved == single.Saved) << "the drawings differ";
        }
    }
};

// The vertex counts the polyline warnings name, in the order written.
std::vector<int32_t> WarnedVertexCounts(const std::string& warnings)
{
    std::vector<int32_t> counts;
    const std::regex polyline("A polyline of ([0-9]+) vertices");
    for (auto it = std::sregex_iterator(warnings.begin(), warnings.end(), polyline); it != std::sregex_iterator();
         ++it)
        counts.push_back(std::stoi((*it)[1].str()));
    return counts;
}

TEST_F(ZNMLEntitySection, ChunkedReadGivesTheDrawingAndWarningsOfOnePass)
{
    const std::string path = PathOf("mixed.znxml");
    WriteBytes(path, MixedDocument());
    const TLoadResult single = Load(path, OneChunk, false);

    // Lines, polylines, text, points, lines without handles and splines
    // come in; unknown types and unfinished elements do not.
    EXPECT_EQ(single.Objects, ElementCount / 10 * 8);
    std::vector<int32_t> expected;
    for (int32_t i = 3; i < ElementCount; i += 10)
        expected.push_back(i / 10 + 2);
    EXPECT_EQ(WarnedVertexCounts(single.Warnings), expected);
    size_t splineWarnings = 0;
    for (size_t at = 0; (at = single.Warnings.find("knots or weights", at)) != std::string::npos; ++at)
        ++splineWarnings;
    EXPECT_EQ(splineWarnings, size_t(ElementCount / 10));

    ExpectSameForEveryChunkSize(path, false, single);
}

TEST_F(ZNMLEntitySection, ObjectsWithoutHandleTakeTheSameNewHandlesInEveryChunking)
{
    const std::string path = PathOf("handles.znxml");
    WriteBytes(path, MixedDocument());
    for (int64_t chunkLines : {OneChunk, int64_t(3)}) {
        SCOPED_TRACE(chunkLines);
        TCADCanvas canvas;
        std::ostringstream quiet;
        std::streambuf* const savedCerr = std::cerr.rdbuf(quiet.rdbuf());
        ReadZNMLDocument(canvas, path, chunkLines);
        std::cerr.rdbuf(savedCerr);
        std::set<std::string> handles;
        const int64_t highestInFile = 0x9000 + ElementCount - 1;
        for (int32_t i = 0; i < canvas.Objects->Count(); ++i) {
            const std::string& handle = canvas.Objects->Get(i)->handle;
            EXPECT_TRUE(handles.insert(handle).second) << handle;
            EXPECT_EQ(canvas.FindObjectByHandle(handle), canvas.Objects->Get(i));
        }
        // Elements 1 and 9 of every ten come without a handle; they are the
        // second and last of the eight objects each ten give.
        for (int32_t group = 0; group < ElementCount / 10; ++group)
            for (int32_t slot : {1, 7}) {
                const std::string& handle = canvas.Objects->Get(group * 8 + slot)->handle;
                EXPECT_GT(std::stoll(handle, nullptr, 16), highestInFile) << handle;
            }
        EXPECT_EQ(canvas.Objects->Get(1)->GetLayer()->Name(), "0");
        EXPECT_EQ(canvas.Objects->Get(5)->GetLayer()->Name(), "Kerbs");
    }
}

TEST_F(ZNMLEntitySection, RecoveryOfACutDrawingReportsAlikeInEveryChunking)
{
    const std::string plain = PathOf("cut.txt");
    WriteBytes(plain, MixedDocument());
    const std::string path = PathOf("cut.znz");
    GzipFileToFile(plain, path);
    const std::string bytes = ReadBytes(path);
    WriteBytes(path, bytes.substr(0, bytes.size() * 2 / 3));

    const TLoadResult single = Load(path, OneChunk, true);
    EXPECT_GT(single.Objects, 0);
    EXPECT_LT(single.Objects, ElementCount / 10 * 8);
    EXPECT_FALSE(single.Log.empty());

    ExpectSameForEveryChunkSize(path, true, single);
}

} // namespace
} // namespace ordax
