#include "core/text/UResourceManager.h"

#include "core/model/UCADTextStyle.h"
#include "core/text/USHXParser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ordax;
namespace fs = std::filesystem;

namespace {

// A compiled shape file with one shape "A": a unit line along X.
std::string SmallShapeFile()
{
    std::string bytes = "AutoCAD-86 shapes 1.0\r\n\x1a";
    const unsigned char tail[] = {1, 0, 1, 0, 1, 0, // first, last, count
                                  1, 0, 5, 0,       // shape 1, 5 bytes
                                  'A', 0, 1, 0x10, 0};
    bytes.append(reinterpret_cast<const char*>(tail), sizeof tail);
    return bytes;
}

const char* const Garbage = "\x01\x02*\xff\xfe,,,\r\n\x1a\x1a\x00\x80 not a support file";

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        Root = fs::path(FTemp.path().toStdString());
    }

    fs::path Write(const fs::path& relative, const std::string& content)
    {
        const fs::path path = Root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The program's own folders with a small set of every kind of file.
    void WriteProgramResources()
    {
        Write("resources/linetypes/acad.lin",
              "*DASHED,Dashed __ __\nA,.5,-.25\n*CONTINUOUS,File continuous\nA,1,-1\n");
        Write("resources/linetypes/acadiso.lin", "*DASHED,Dashed ISO\nA,12.7,-6.35\n");
        Write("resources/linetypes/broken.lin", Garbage);
        Write("resources/hatch/acad.pat", "*ANSI31,File ANSI31\n45, 0,0, 0,.25\n*BRICK,Brick\n0,0,0,0,.25\n");
        Write("resources/hatch/broken.pat", Garbage);
        fs::create_directories(Root / "resources/hatch/folder.pat");
        Write("resources/plotstyles/monochrome.ctb", "not parsed");
        Write("resources/plotstyles/Acad.CTB", "not parsed");
        Write("resources/plotstyles/named.stb", "not parsed");
        Write("resources/plotstyles/readme.txt", "not parsed");
        Write("resources/fonts/romans.shx", SmallShapeFile());
        Write("resources/fonts/standard.shx", SmallShapeFile());
        Write("resources/fonts/garbage.shx", Garbage);
        Write("resources/kits/mykit/linetypes/mykit.lin", "*KITLINE,Kit line\nA,1,-1\n");
        Write("resources/kits/mykit/readme.lin", "*NOTAKIT,Outside linetypes\nA,1,-1\n");
    }

    std::string Program() const { return Root.string(); }

    fs::path Root;

private:
    QTemporaryDir FTemp;
};

TEST_F(ResourceManagerTest, WithoutConfiguredFoldersUsesTheProgramResources)
{
    TResourceManager manager;
    manager.Initialize(Program());
    const fs::path resources = Root / "resources";
    const std::vector<std::string> expected = {(resources / "linetypes").string(), (resources / "hatch").string(),
                                               (resources / "plotstyles").string(), (resources / "fonts").string()};
    EXPECT_EQ(manager.PathScanner.Paths, expected);
    EXPECT_EQ(manager.KitsFolder, (resources / "kits").string());
}

TEST_F(ResourceManagerTest, ConfiguredFoldersAreKept)
{
    TResourceManager manager;
    manager.PathScanner.Paths = {(Root / "mine").string()};
    Write("mine/site.pat", "*SITE,Site\n0,0,0,0,1\n");
    manager.Initialize(Program());
    EXPECT_EQ(manager.PathScanner.Paths, std::vector<std::string>{(Root / "mine").string()});
    EXPECT_NE(manager.HatchPatterns.FindPattern("SITE", true), nullptr);
}

TEST_F(ResourceManagerTest, FindFilesTakesEachFileNameFromTheEarliestFolder)
{
    const std::string a = Write("one/acad.pat", "").string();
    Write("two/ACAD.PAT", "");
    const std::string b = Write("two/B.Pat", "").string();
    const std::string c = Write("one/c.pat", "").string();
    Write("one/c.pattern", "");
    Write("one/d.lin", "");
    fs::create_directories(Root / "one/e.pat");

    TSupportPathScanner scanner;
    scanner.Paths = {(Root / "one").string(), (Root / "missing").string(), (Root / "two").string()};
    EXPECT_EQ(scanner.FindFiles("pat"), (std::vector<std::string>{a, c, b}));
    EXPECT_EQ(scanner.FindFiles(".PAT"), scanner.FindFiles("pat"));
    EXPECT_TRUE(scanner.FindFiles(".shx").empty());
}

TEST_F(ResourceManagerTest, LoadsEveryKindOfSupportFile)
{
    WriteProgramResources();
    TResourceManager manager;
    ASSERT_NO_THROW(manager.Initialize(Program()));

    // Linetypes: support folders first, then the kit; garbage gives an empty list.
    const auto& files = manager.Linetypes.Files;
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(fs::path(files[0].first).filename(), "acad.lin");
    EXPECT_EQ(fs::path(files[1].first).filename(), "acadiso.lin");
    EXPECT_EQ(fs::path(files[2].first).filename(), "broken.lin");
    EXPECT_EQ(fs::path(files[3].first).filename(), "mykit.lin");
    EXPECT_NE(manager.Linetypes.FindLinetype("KITLINE", rmUnknown), nullptr);
    EXPECT_EQ(manager.Linetypes.FindLinetype("NOTAKIT", rmUnknown), nullptr);

    // Hatch patterns: the file's definitions win for its measurement.
    const THatchPatternDef* imperial = manager.HatchPatterns.FindPattern("ansi31", false);
    ASSERT_NE(imperial, nullptr);
    EXPECT_EQ(imperial->Description, "File ANSI31");
    const THatchPatternDef* metric = manager.HatchPatterns.FindPattern("ANSI31", true);
    ASSERT_NE(metric, nullptr);
    ASSERT_EQ(metric->Count(), 1);
    EXPECT_EQ(metric->Lines[0].DeltaY, 3.175);
    EXPECT_EQ(manager.HatchPatterns.IndexOfFile("folder.pat"), -1);

    // Plot styles: .ctb tables only, by name without extension.
    ASSERT_EQ(manager.PlotStyles.Tables.size(), 2u);
    EXPECT_EQ(manager.PlotStyles.Tables.at("acad"), (Root / "resources/plotstyles/Acad.CTB").string());
    EXPECT_EQ(manager.PlotStyles.Tables.at("MONOCHROME"), (Root / "resources/plotstyles/monochrome.ctb").string());

    // SHX fonts and their text styles; a garbled font still has a name.
    EXPECT_EQ(manager.ShxFonts.FontNames(), (std::vector<std::string>{"GARBAGE", "ROMANS", "STANDARD"}));
    EXPECT_EQ(manager.ShxFonts.Fonts.at("romans")->ShapeCount(), 1);
    EXPECT_EQ(manager.ShxFonts.Fonts.at("GARBAGE")->ShapeCount(), 0);
    const auto& styles = manager.TextStyles.Styles;
    EXPECT_EQ(styles.size(), 7u);
    const TCADTextStyle& standard = *styles.at("STANDARD");
    EXPECT_EQ(standard.name, "Standard");
    EXPECT_EQ(standard.height, 2.5);
    EXPECT_FALSE(standard.isSHX);
    const TCADTextStyle& romans = *styles.at("Romans");
    EXPECT_EQ(romans.name, "ROMANS");
    EXPECT_EQ(romans.fontName, "ROMANS");
    EXPECT_EQ(romans.description, "SHX font style");
    EXPECT_TRUE(romans.isSHX);
    EXPECT_TRUE(styles.at("TITLE")->bold);
    EXPECT_TRUE(styles.at("SUBTITLE")->italic);
    EXPECT_TRUE(styles.at("ANNOTATIVE")->annotative);
    EXPECT_EQ(styles.at("MONO")->fontName, "Courier New");
}

TEST_F(ResourceManagerTest, MissingProgramFolderLeavesOnlyTheBuiltins)
{
    TResourceManager manager;
    ASSERT_NO_THROW(manager.Initialize((Root / "nowhere").string()));
    EXPECT_TRUE(manager.Linetypes.Files.empty());
    EXPECT_NE(manager.Linetypes.FindLinetype("continuous", rmImperial), nullptr);
    EXPECT_TRUE(manager.HatchPatterns.Files.empty());
    EXPECT_NE(manager.HatchPatterns.FindPattern("DOTS", false), nullptr);
    EXPECT_TRUE(manager.PlotStyles.Tables.empty());
    EXPECT_TRUE(manager.ShxFonts.Fonts.empty());
    EXPECT_EQ(manager.TextStyles.Styles.size(), 5u);
}

TEST_F(ResourceManagerTest, ReloadWithoutFoldersKeepsBuiltinsAndKits)
{
    WriteProgramResources();
    TResourceManager manager;
    manager.Initialize(Program());
    manager.PathScanner.Paths.clear();
    manager.Reload();

    ASSERT_EQ(manager.Linetypes.Files.size(), 1u);
    EXPECT_EQ(fs::path(manager.Linetypes.Files[0].first).filename(), "mykit.lin");
    EXPECT_EQ(manager.Linetypes.Defaults.Count(), 1);
    EXPECT_TRUE(manager.HatchPatterns.Files.empty());
    EXPECT_EQ(manager.HatchPatterns.ListPatternNames(rmUnknown),
              (std::vector<std::string>{"SOLID", "ANSI31", "ANSI37", "DOTS"}));
    EXPECT_EQ(manager.HatchPatterns.Imperial.Count(), 3);
    EXPECT_TRUE(manager.PlotStyles.Tables.empty());
    EXPECT_TRUE(manager.ShxFonts.Fonts.empty());
    EXPECT_EQ(manager.TextStyles.Styles.size(), 5u);
}

TEST_F(ResourceManagerTest, ProcessWideInstanceLivesBetweenCreateAndFree)
{
    EXPECT_EQ(ResourceManager(), nullptr);
    CreateResourceManager();
    ASSERT_NE(ResourceManager(), nullptr);
    ResourceManager()->Initialize(Program());
    EXPECT_EQ(ResourceManager()->TextStyles.Styles.size(), 5u);
    FreeResourceManager();
    EXPECT_EQ(ResourceManager(), nullptr);
}

} // namespace
