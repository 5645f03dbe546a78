#include "core/text/UResourceRegistries.h"

#include "core/model/UCADTextStyle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ordax;
namespace fs = std::filesystem;

namespace {

class ResourceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FTemp.isValid()); }

    std::string Write(const std::string& name, const std::string& content)
    {
        const fs::path path = fs::path(FTemp.path().toStdString()) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::string Folder(const std::string& name)
    {
        const fs::path path = fs::path(FTemp.path().toStdString()) / name;
        fs::create_directories(path);
        return path.string();
    }

private:
    QTemporaryDir FTemp;
};

TEST_F(ResourceRegistryTest, ContinuousIsAlwaysTheBuiltinOne)
{
    TLinetypeRegistry registry;
    registry.EnsureContinuous();
    registry.EnsureContinuous();
    ASSERT_EQ(registry.Defaults.Count(), 1);
    registry.LoadFiles({Write("acad.lin", "*CONTINUOUS,From the file\nA,1,-1\n")});
    for (int32_t measurement : {rmUnknown, rmImperial, rmMetric}) {
        const TLinetypeEntry* entry = registry.FindLinetype("continuous", measurement);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->IsBuiltIn);
        EXPECT_EQ(entry->desc, "Solid line");
    }
}

TEST_F(ResourceRegistryTest, LinetypeDefaultFilePerMeasurement)
{
    TLinetypeRegistry registry;
    const std::string acad = Write("acad.lin", "*DASHED,Imperial\nA,.5,-.25\n*ONLYACAD,x\nA,1,-1\n");
    const std::string iso = Write("acadiso.lin", "*DASHED,Metric\nA,12.7,-6.35\n");
    registry.LoadFiles({acad, iso, acad});
    ASSERT_EQ(registry.Files.size(), 2u);

    EXPECT_EQ(TLinetypeRegistry::DefaultLinetypeFileName(true), "ordax.lin");
    EXPECT_EQ(TLinetypeRegistry::DefaultLinetypeFileName(false), "acad.lin");
    EXPECT_EQ(registry.DefaultFilePath(true), iso);
    EXPECT_EQ(registry.DefaultFilePath(false), acad);
    EXPECT_EQ(registry.FindLinetype("DASHED", rmMetric)->desc, "Metric");
    EXPECT_EQ(registry.FindLinetype("dashed", rmImperial)->desc, "Imperial");
    EXPECT_EQ(registry.FindLinetype("DASHED", rmUnknown)->desc, "Imperial");
    EXPECT_NE(registry.FindLinetype("ONLYACAD", rmMetric), nullptr);
    EXPECT_EQ(registry.FindInDefaultFile("ONLYACAD", true), nullptr);
    EXPECT_EQ(registry.FindLinetype("NONE", rmMetric), nullptr);
    EXPECT_EQ(registry.IndexOfFile("ACADISO.LIN"), 1);
    EXPECT_EQ(registry.IndexOfFile("/elsewhere/Acad.lin"), 0);

    const std::string ordax = Write("ordax.lin", "*DASHED,Ordax\nA,10,-5\n");
    registry.LoadFiles({ordax});
    EXPECT_EQ(registry.DefaultFilePath(true), ordax);
    EXPECT_EQ(registry.FindLinetype("DASHED", rmMetric)->desc, "Ordax");

    registry.Clear();
    EXPECT_TRUE(registry.Files.empty());
    EXPECT_EQ(registry.Defaults.Count(), 0);
    EXPECT_TRUE(registry.DefaultFilePath(false).empty());
}

TEST_F(ResourceRegistryTest, UnreadableFilesAreLeftOut)
{
    TLinetypeRegistry linetypes;
    THatchPatternRegistry patterns;
    const std::string folderLin = Folder("folder.lin");
    const std::string folderPat = Folder("folder.pat");
    EXPECT_NO_THROW(linetypes.LoadFiles({folderLin}));
    EXPECT_NO_THROW(patterns.LoadFiles({folderPat}));
    EXPECT_TRUE(linetypes.Files.empty());
    EXPECT_TRUE(patterns.Files.empty());

    const std::string garbled = Write("garbled.pat", "*\n,,,\n\xff\xfe\x00\x01*X\n1e999,0,0,0,1\n");
    EXPECT_NO_THROW(patterns.LoadFiles({garbled}));
    EXPECT_EQ(patterns.Files.size(), 1u);
}

TEST_F(ResourceRegistryTest, BuiltinPatternsPerMeasurement)
{
    THatchPatternRegistry registry;
    registry.AddBuiltinPatterns();
    registry.AddBuiltinPatterns();
    EXPECT_EQ(registry.Common.Count(), 1);
    EXPECT_EQ(registry.Imperial.Count(), 3);
    EXPECT_EQ(registry.Metric.Count(), 3);

    struct TCase {
        bool Metric;
        double Spacing;
    };
    for (const TCase c : {TCase{false, 0.125}, TCase{true, 3.175}}) {
        const THatchPatternDef* ansi31 = registry.FindPattern("ANSI31", c.Metric);
        ASSERT_NE(ansi31, nullptr);
        ASSERT_EQ(ansi31->Count(), 1);
        EXPECT_EQ(ansi31->Lines[0].Angle, 45.0);
        EXPECT_EQ(ansi31->Lines[0].DeltaY, c.Spacing);
        EXPECT_TRUE(ansi31->Lines[0].Dashes.empty());

        const THatchPatternDef* ansi37 = registry.FindPattern("ansi37", c.Metric);
        ASSERT_EQ(ansi37->Count(), 2);
        EXPECT_EQ(ansi37->Lines[1].Angle, 135.0);
        EXPECT_EQ(ansi37->Description, "ANSI Fire brick, Refractory material");

        const THatchPatternDef* dots = registry.FindPattern("DOTS", c.Metric);
        ASSERT_EQ(dots->Count(), 1);
        EXPECT_EQ(dots->Lines[0].Dashes, (std::vector<double>{0.0, -c.Spacing}));

        const THatchPatternDef* solid = registry.FindPattern("solid", c.Metric);
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->Count(), 0);
        EXPECT_EQ(solid->Description, "Solid fill");
    }
}

TEST_F(ResourceRegistryTest, PatternLookupOrder)
{
    THatchPatternRegistry registry;
    registry.AddBuiltinPatterns();
    const std::string other = Write("other.pat", "*GRAVEL,In other\n0,0,0,0,1\n*STONE,Stone in other\n0,0,0,0,1\n");
    const std::string acad = Write("acad.pat", "*ANSI31,From acad\n45,0,0,0,.25\n*SOLID,Not the built-in\n");
    const std::string stone = Write("stone.pat", "*STONE,Stone in its own file\n0,0,0,0,2\n");
    registry.LoadFiles({other, acad, stone});

    EXPECT_EQ(registry.FindPattern("ANSI31", false)->Description, "From acad");
    EXPECT_EQ(registry.FindPattern("ANSI31", true)->Lines[0].DeltaY, 3.175);
    EXPECT_EQ(registry.FindPattern("SOLID", false)->Description, "Solid fill");
    EXPECT_EQ(registry.FindPattern("GRAVEL", false)->Description, "In other");
    EXPECT_EQ(registry.FindPattern("STONE", true)->Description, "Stone in its own file");
    EXPECT_EQ(registry.FindPattern("NONE", true), nullptr);
    EXPECT_EQ(registry.FindInFile("STONE.PAT", "stone")->Description, "Stone in its own file");
    EXPECT_EQ(registry.FindInFile("missing.pat", "stone"), nullptr);

    EXPECT_EQ(registry.FindPatternAny("ANSI31", rmUnknown)->Description, "From acad");
    EXPECT_EQ(registry.FindPatternAny("STONE", rmUnknown)->Description, "Stone in other");
    EXPECT_EQ(registry.FindPatternAny("ANSI37", rmUnknown)->Lines[0].DeltaY, 3.175);
    EXPECT_EQ(registry.FindPatternAny("ANSI31", rmMetric)->Lines[0].DeltaY, 3.175);

    EXPECT_EQ(registry.ListPatternNames(rmImperial),
              (std::vector<std::string>{"SOLID", "ANSI31", "GRAVEL", "STONE"}));
    EXPECT_EQ(registry.ListPatternNames(rmMetric),
              (std::vector<std::string>{"SOLID", "ANSI31", "ANSI37", "DOTS", "GRAVEL", "STONE"}));

    registry.Clear();
    EXPECT_TRUE(registry.Files.empty());
    EXPECT_EQ(registry.FindPattern("SOLID", false), nullptr);
    EXPECT_TRUE(registry.ListPatternNames(rmUnknown).empty());
}

TEST_F(ResourceRegistryTest, PatternNamesKeepTheFileSpelling)
{
    THatchPatternRegistry registry;
    registry.AddBuiltinPatterns();
    registry.LoadFiles({Write("custom.pat", "*ansi31,lower case\n45,0,0,0,1\n")});
    EXPECT_EQ(registry.ListPatternNames(rmUnknown),
              (std::vector<std::string>{"SOLID", "ansi31", "ANSI37", "DOTS"}));
}

TEST_F(ResourceRegistryTest, PlotStylesKeepTheFirstTableOfAName)
{
    TPlotStyleRegistry registry;
    registry.AddFiles({"/a/Mono.ctb", "/b/mono.ctb", "/b/colour.ctb"});
    ASSERT_EQ(registry.Tables.size(), 2u);
    EXPECT_EQ(registry.Tables.at("MONO"), "/a/Mono.ctb");
    EXPECT_EQ(registry.Tables.begin()->first, "colour");
    registry.Clear();
    EXPECT_TRUE(registry.Tables.empty());
}

TEST_F(ResourceRegistryTest, ShxStylesDoNotDuplicateDefaults)
{
    TSHXFontRegistry fonts;
    fonts.LoadFiles({Write("Standard.shx", "short"), Write("txt.shx", "short"), Write("other/TXT.shx", "x")});
    EXPECT_EQ(fonts.FontNames(), (std::vector<std::string>{"STANDARD", "TXT"}));

    TTextStyleRegistry styles;
    styles.AddDefaultStyles();
    styles.AddShxStyles(fonts);
    ASSERT_EQ(styles.Styles.size(), 6u);
    EXPECT_EQ(styles.Styles.at("standard")->name, "Standard");
    EXPECT_FALSE(styles.Styles.at("STANDARD")->isSHX);
    EXPECT_TRUE(styles.Styles.at("TXT")->isSHX);

    fonts.Clear();
    styles.Clear();
    EXPECT_TRUE(fonts.Fonts.empty());
    EXPECT_TRUE(styles.Styles.empty());
}

} // namespace
