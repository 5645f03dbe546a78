// The document loader on hand-made and damaged documents: damaged or cut
// compressed files, empty and tiny files, counts that do not match the
// file, unknown types, one-line elements, the older lineweight unit, every
// kind of line break; and what the drawing holds after each.

#include "znml/document/UZNMLDocumentLoader.h"

#include "canvas/UCADCanvas.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADLine.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLDocumentWriter.h"
#include "znml/document/UZNMLGzip.h"

#include "support/TempFolderTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sys/resource.h>
#include <unistd.h>

namespace ordax {
namespace {

constexpr const char* CurrentUnit = " lineweightUnit=\"100mm\"";

std::string LineElement(const std::string& type, const std::string& handle, const std::string& extra = "")
{
    return "<Entity type=\"" + type + "\" handle=\"" + handle + "\"" + extra +
           ">\n<Start x=\"1\" y=\"2\" z=\"0\"/>\n<End x=\"3\" y=\"4\" z=\"0\"/>\n</Entity>\n";
}

std::string Document(const std::string& entities, const std::string& count = "1",
                     const std::string& rootAttrs = CurrentUnit, const std::string& head = "")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZNMLDocument version=\"1.0\"" + rootAttrs + ">\n" + head +
           "<Entities count=\"" + count + "\">\n" + entities + "</Entities>\n</ZNMLDocument>\n";
}

std::vector<std::string> HandlesOf(const TCADCanvas& canvas)
{
    std::vector<std::string> handles;
    for (int32_t i = 0; i < canvas.Objects->Count(); ++i)
        handles.push_back(canvas.Objects->Get(i)->handle);
    return handles;
}

class ZNMLDocumentLoader : public test::TempFolderTest {
protected:
    TCADCanvas Canvas;

    // A drawing in the canvas that failed loads must leave alone.
    void AddMarker()
    {
        Canvas.AddObject(std::make_unique<TCADLine>(&Canvas, TPoint3D{0, 0, 0}, TPoint3D{1, 1, 0}))->handle = "MARK";
        Canvas.EnsureLayer("Survey");
    }
    void ExpectMarkerOnly() const
    {
        EXPECT_EQ(HandlesOf(Canvas), std::vector<std::string>{"MARK"});
        EXPECT_NE(Canvas.FindLayer("Survey"), nullptr);
    }
    std::string Plain(const std::string& name, const std::string& text)
    {
        WriteBytes(PathOf(name), text);
        return PathOf(name);
    }
    std::string Compressed(const std::string& name, const std::string& text)
    {
        const std::string plain = Plain(name + ".txt", text);
        GzipFileToFile(plain, PathOf(name));
        return PathOf(name);
    }
    // A compressed drawing of many lines, large enough to be cut.
    std::string SavedDrawing(const std::string& name)
    {
        TCADCanvas source;
        for (int32_t i = 0; i < 3000; ++i)
            source.AddObject(std::make_unique<TCADLine>(&source, TPoint3D{double(i), 0, 0}, TPoint3D{0, double(i), 0}));
        WriteZNMLDocument(source, PathOf(name));
        return PathOf(name);
    }
    void ExpectLoadFails(const std::string& path, const std::string& message)
    {
        try {
            ReadZNMLDocument(Canvas, path);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
        ExpectMarkerOnly();
    }
};

TEST_F(ZNMLDocumentLoader, DamagedCompressedFilesAreRefusedOutsideRecovery)
{
    AddMarker();
    const std::string path = SavedDrawing("damaged.znz");
    std::string bytes = ReadBytes(path);
    struct TCase {
        const char* Name;
        std::string Bytes;
    };
    std::string badCrc = bytes;
    badCrc[badCrc.size() - 8] ^= 0x55;
    std::string badBlock = bytes;
    for (size_t i = 40; i < 60; ++i)
        badBlock[i] = '\xFF';
    for (const TCase& c : {TCase{"cut in half", bytes.substr(0, bytes.size() / 2)}, TCase{"bad check sum", badCrc},
                           TCase{"bad block", badBlock}, TCase{"header only", bytes.substr(0, 10)}}) {
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Bytes);
        ExpectLoadFails(path, "The compressed drawing is damaged; open it with RECOVER.");
    }
}

TEST_F(ZNMLDocumentLoader, RecoveryLoadsWhatABadCheckSumHidesAndSaysSo)
{
    const std::string path = SavedDrawing("crc.znz");
    std::string bytes = ReadBytes(path);
    bytes[bytes.size() - 8] ^= 0x55;
    WriteBytes(path, bytes);
    std::vector<std::string> log;
    ZNMLRecoveryMode = true;
    ZNMLRecoveryLog = &log;
    EXPECT_NO_THROW(ReadZNMLDocument(Canvas, path));
    ZNMLRecoveryMode = false;
    ZNMLRecoveryLog = nullptr;
    EXPECT_EQ(Canvas.Objects->Count(), 3000);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("The compressed data is damaged (incorrect data check): ", 0), 0u) << log[0];
}

TEST_F(ZNMLDocumentLoader, EmptyTinyMissingAndMalformedFilesLeaveTheDrawing)
{
    AddMarker();
    ExpectLoadFails(Plain("empty.znxml", ""), "ZNML: empty document");
    ExpectLoadFails(Plain("one.znxml", "x"), "ZNML: empty document");
    ExpectLoadFails(Plain("gzbyte.znz", "\x1F"), "ZNML: empty document");
    ExpectLoadFails(PathOf("missing.znxml"), "ZNML file not found: " + PathOf("missing.znxml"));
    std::filesystem::create_directory(PathOf("folder.znxml"));
    EXPECT_THROW(ReadZNMLDocument(Canvas, PathOf("folder.znxml")), Exception);
    ExpectMarkerOnly();
    const std::string broken = Plain("broken.znxml", "<ZNMLDocument><Settings></ZNMLDocument>");
    try {
        ReadZNMLDocument(Canvas, broken);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("is not well-formed XML"), std::string::npos) << error.what();
    }
    ExpectMarkerOnly();
}

// Address space for the test's duration: the current size and a margin,
// so that a reservation sized by a count from the file would fail.
class TAddressSpaceLimitScope {
public:
    explicit TAddressSpaceLimitScope(rlim_t margin)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_AS, &FSaved), 0);
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        rlimit limit = FSaved;
        limit.rlim_cur = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + margin;
        EXPECT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
    }
    ~TAddressSpaceLimitScope() { ::setrlimit(RLIMIT_AS, &FSaved); }
    TAddressSpaceLimitScope(const TAddressSpaceLimitScope&) = delete;
    TAddressSpaceLimitScope& operator=(const TAddressSpaceLimitScope&) = delete;

private:
    rlimit FSaved{};
};

TEST_F(ZNMLDocumentLoader, CountsAreOnlyAHint)
{
    const std::string two = LineElement("Line", "A1") + LineElement("Line", "A2");
    for (const char* count : {"2147483647", "1000000000", "0", "-5", "many", ""}) {
        SCOPED_TRACE(count);
        const std::string path = Plain("count.znxml", Document(two, count));
        {
            TAddressSpaceLimitScope limit(rlim_t(1) << 30);
            ReadZNMLDocument(Canvas, path);
        }
        EXPECT_EQ(HandlesOf(Canvas), (std::vector<std::string>{"A1", "A2"}));
    }
}

TEST_F(ZNMLDocumentLoader, UnknownAndMiscasedTypesAreSkipped)
{
    const std::string entities = LineElement("line", "L1") + LineElement("Widget", "W1") +
                                 LineElement("Line", "A1") + "<Entity handle=\"N1\">\n</Entity>\n" +
                                 "stray text between elements\n" + LineElement("LINE", "L2");
    ReadZNMLDocument(Canvas, Plain("types.znxml", Document(entities, "5")));
    EXPECT_EQ(HandlesOf(Canvas), std::vector<std::string>{"A1"});
}

TEST_F(ZNMLDocumentLoader, OneLineElementsAndUnfinishedOnesAreCutRight)
{
    const std::string entities =
        "<Entity type=\"Point\" handle=\"P1\" pointStyle=\"X\" pointSize=\"2\"/>\n" +
        std::string("<Entity type=\"Line\" handle=\"UNFINISHED\">\n<Start x=\"1\" y=\"1\" z=\"0\"/>\n") +
        LineElement("Line", "A1") + "<Entity type=\"SectionPlane\" handle=\"S1\" planeName=\"Cut\"/>\n";
    ReadZNMLDocument(Canvas, Plain("oneline.znxml", Document(entities, "3")));
    EXPECT_EQ(HandlesOf(Canvas), (std::vector<std::string>{"P1", "A1", "S1"}));
    EXPECT_EQ(Canvas.Objects->Get(0)->PointStyle, psX);
    EXPECT_EQ(Canvas.Objects->Get(0)->PointSize, 2.0);
    EXPECT_EQ(Canvas.Objects->Get(2)->GetName(), "Cut");
}

TEST_F(ZNMLDocumentLoader, OlderLineweightUnitIsRescaled)
{
    const std::string head = "<Layers><Layer name=\"0\" lineWidth=\"5\"/></Layers>\n";
    const std::string entities = LineElement("Line", "A1", " lineWidth=\"5\"") +
                                 LineElement("Line", "A2", " lineWidth=\"-2\"") + LineElement("Line", "A3");
    struct TCase {
        const char* Name;
        std::string RootAttrs;
        int32_t Weight, ByBlock, Missing;
    };
    for (const TCase& c : {TCase{"missing unit", "", 50, -2, 9}, TCase{"other unit", " lineweightUnit=\"10mm\"", 50, -2, 9},
                           TCase{"current unit", CurrentUnit, 5, -2, 0}}) {
        SCOPED_TRACE(c.Name);
        ReadZNMLDocument(Canvas, Plain("weights.znxml", Document(entities, "3", c.RootAttrs, head)));
        ASSERT_EQ(Canvas.Objects->Count(), 3);
        EXPECT_EQ(Canvas.Objects->Get(0)->lineWidth, c.Weight);
        EXPECT_EQ(Canvas.Objects->Get(1)->lineWidth, c.ByBlock);
        EXPECT_EQ(Canvas.Objects->Get(2)->lineWidth, c.Missing);
        EXPECT_EQ(Canvas.FindLayer("0")->lineWidth, c.Weight);
    }
}

TEST_F(ZNMLDocumentLoader, EveryLineBreakReadsAlikePlainAndCompressed)
{
    const std::string text = Document(LineElement("Line", "A1", " name=\"a &quot;b&quot; ]]&gt; &amp;lt;\"") +
                                          LineElement("Line", "A2"),
                                      "2");
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
        const std::string converted = std::regex_replace(text, std::regex("\n"), lineEnd);
        for (const std::string& path : {Plain("breaks.znxml", converted), Compressed("breaks.znz", converted)}) {
            SCOPED_TRACE(path);
            ReadZNMLDocument(Canvas, path);
            ASSERT_EQ(HandlesOf(Canvas), (std::vector<std::string>{"A1", "A2"}));
            EXPECT_EQ(Canvas.Objects->Get(0)->GetName(), "a \"b\" ]]> &lt;");
            EXPECT_EQ(Canvas.Objects->Get(1)->GetPoint(1).y, 4.0);
        }
    }
}

TEST_F(ZNMLDocumentLoader, HandlesLayersAndTheCurrentLayerAfterALoad)
{
    const std::string head = "<Settings currentLayer=\"Kerbs\"/>\n<Layers><Layer name=\"Kerbs\"/></Layers>\n";
    const std::string entities = LineElement("Line", "9A000", " layer=\"kerbs\"") +
                                 LineElement("Line", "B1", " layer=\"Nowhere\"") + LineElement("Line", "");
    AddMarker();
    ReadZNMLDocument(Canvas, Plain("handles.znxml", Document(entities, "3", CurrentUnit, head)));
    ASSERT_EQ(Canvas.Objects->Count(), 3);
    EXPECT_EQ(Canvas.FindLayer("Survey"), nullptr);
    EXPECT_EQ(Canvas.Objects->Get(0)->GetLayer()->Name(), "Kerbs");
    EXPECT_EQ(Canvas.Objects->Get(1)->GetLayer()->Name(), "0");
    EXPECT_EQ(Canvas.GetCurrentLayer()->Name(), "Kerbs");
    EXPECT_FALSE(Canvas.Objects->Get(2)->handle.empty());
    EXPECT_GT(std::stoll(Canvas.NextHandle(), nullptr, 16), 0x9A000);
}

TEST_F(ZNMLDocumentLoader, LoadHookSeesTheHeadBeforeTheEntities)
{
    int32_t objectsSeen = -1;
    ZNMLLoadHook = [&](TCADCanvas& canvas) { objectsSeen = canvas.Objects->Count(); };
    AddMarker();
    ReadZNMLDocument(Canvas, Plain("hook.znxml", Document(LineElement("Line", "A1"))));
    ZNMLLoadHook = nullptr;
    EXPECT_EQ(objectsSeen, 0);
    EXPECT_EQ(Canvas.Objects->Count(), 1);
    EXPECT_EQ(ZNMLDocumentFolder, (Folder / "").string());
}

TEST_F(ZNMLDocumentLoader, NonFiniteCoordinatesNeitherStopNorMisplaceTheRest)
{
    const std::string broken = "<Entity type=\"Line\" handle=\"N1\">\n<Start x=\"Nan\" y=\"+Inf\" z=\"0\"/>\n"
                               "<End x=\"-inf\" y=\"1\" z=\"0\"/>\n</Entity>\n";
    ReadZNMLDocument(Canvas, Plain("nan.znxml", Document(broken + LineElement("Line", "A1"), "2")));
    ASSERT_EQ(HandlesOf(Canvas), (std::vector<std::string>{"N1", "A1"}));
    EXPECT_TRUE(std::isnan(Canvas.Objects->Get(0)->GetPoint(0).x));
    for (double edge : {Canvas.View.Left, Canvas.View.Right, Canvas.View.Bottom, Canvas.View.Top})
        EXPECT_TRUE(std::isfinite(edge));
    EXPECT_LE(Canvas.View.Left, 1.0);
    EXPECT_GE(Canvas.View.Right, 3.0);
}

TEST_F(ZNMLDocumentLoader, ObjectsWithoutHandleTakeNoneTheFileUses)
{
    const std::string entities = LineElement("Line", "") + LineElement("Line", "8000") + LineElement("Line", "") +
                                 LineElement("Line", "8001");
    ReadZNMLDocument(Canvas, Plain("unhandled.znxml", Document(entities, "4")));
    const std::vector<std::string> handles = HandlesOf(Canvas);
    ASSERT_EQ(handles.size(), 4u);
    EXPECT_EQ(handles[1], "8000");
    EXPECT_EQ(handles[3], "8001");
    for (size_t i : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(i);
        EXPECT_GT(std::stoll(handles[i], nullptr, 16), 0x8001);
        EXPECT_EQ(Canvas.FindObjectByHandle(handles[i]), Canvas.Objects->Get(int32_t(i)));
    }
    EXPECT_NE(handles[0], handles[2]);
    EXPECT_EQ(Canvas.FindObjectByHandle("8000"), Canvas.Objects->Get(1));
    EXPECT_GT(std::stoll(Canvas.NextHandle(), nullptr, 16), std::stoll(handles[2], nullptr, 16));
}


TEST_F(ZNMLDocumentLoader, TellsWhetherTheSettingsBroughtAViewAndWhichLayoutWasActive)
{
    const struct {
        const char* Name;
        const char* Settings;
        bool ViewRestored;
        const char* ActiveLayout;
    } cases[] = {
        {"a view window and a layout",
         "<Settings vpXMin=\"2500100\" vpXMax=\"2500160\" vpYMin=\"5200040\" vpYMax=\"5200080\" "
         "activeLayout=\"Sheet B\"/>\n",
         true, "Sheet B"},
        {"settings without a view", "<Settings activeLayout=\"\"/>\n", false, ""},
        {"no settings at all", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TZNMLLoadResult result =
            ReadZNMLDocument(Canvas, Plain("view.znxml", Document(LineElement("Line", "A1"), "1", CurrentUnit, c.Settings)));
        EXPECT_EQ(result.ViewRestored, c.ViewRestored);
        EXPECT_EQ(result.ActiveLayout, c.ActiveLayout);
        if (c.ViewRestored) {
            EXPECT_NEAR((Canvas.View.Left + Canvas.View.Right) / 2, 2500130.0, 1e-6) << "the saved window, not the extents";
            EXPECT_EQ(result.ViewLeft, 2500100.0);
            EXPECT_EQ(result.ViewRight, 2500160.0);
            EXPECT_EQ(result.ViewBottom, 5200040.0);
            EXPECT_EQ(result.ViewTop, 5200080.0);
        }
    }
}

} // namespace
} // namespace ordax
