#include "core/text/USHXShapeRegistry.h"

#include "support/SHXTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace ordax;
using namespace ordax::test;

namespace {

// A program folder of its own per test, so that the support folders below it
// hold exactly what the test puts there.
class SHXShapeRegistryTest : public testing::Test {
protected:
    std::string Path(const std::string& relative) const
    {
        return FProgram.filePath(QString::fromStdString(relative)).toStdString();
    }

    // Writes a shape file with one shape, creating its folder.
    std::string Put(const std::string& relative, const std::string& shapeName = "DOT", uint16_t number = 200)
    {
        const std::string path = Path(relative);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        WriteSHXFile(path, SHXShapeFile({{number, shapeName, {0x10, 0}}}));
        return path;
    }

    QTemporaryDir FProgram;
    TSHXShapeRegistry FRegistry{FProgram.path().toStdString()};
};

TEST_F(SHXShapeRegistryTest, BuiltinShapesStandInWithoutFiles)
{
    struct Builtin {
        const char* Name;
        int32_t Number;
        size_t Count;
        double LastX;
        double LastY;
    };
    for (const Builtin& builtin : {Builtin{"TRACK1", 130, 2, 0, 1}, Builtin{"ZIG", 131, 3, 1, 0},
                                   Builtin{"BOX", 132, 5, -0.5, -0.5}, Builtin{"CIRC1", 133, 17, 1, 0},
                                   Builtin{"BAT", 134, 9, -1, 0}}) {
        SCOPED_TRACE(builtin.Name);
        const TSHXShape* shape = FRegistry.FindShapeByNumber(builtin.Number, "ltypeshp.shx");
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(FRegistry.FindShape(builtin.Name, ""), shape);
        ASSERT_EQ(shape->Vertices.size(), builtin.Count);
        EXPECT_FALSE(shape->Vertices.front().PenDown);
        EXPECT_TRUE(shape->Vertices.back().PenDown);
        EXPECT_NEAR(shape->Vertices.back().X, builtin.LastX, 1e-12);
        EXPECT_NEAR(shape->Vertices.back().Y, builtin.LastY, 1e-12);
    }
    const TSHXShape* circle = FRegistry.FindShape("circ1", "");
    EXPECT_NEAR(circle->Vertices[3].X, std::cos(3 * std::numbers::pi / 8), 1e-12);
    EXPECT_NEAR(circle->Vertices[3].Y, std::sin(3 * std::numbers::pi / 8), 1e-12);
    EXPECT_EQ(FRegistry.FindShapeByNumber(135, ""), nullptr);
}

TEST_F(SHXShapeRegistryTest, FileKeyIgnoresCaseFolderAndExtension)
{
    EXPECT_EQ(SHXFileKey(" ltypeshp "), "LTYPESHP.SHX");
    EXPECT_EQ(SHXFileKey("C:\\Support\\LtypeShp.shx"), "LTYPESHP.SHX");
    EXPECT_EQ(SHXFileKey("/opt/shapes/custom.dat"), "CUSTOM.DAT");
    EXPECT_EQ(SHXFileKey("  "), "");

    Put("linetypes/ltypeshp.shx");
    TSHXFile* file = FRegistry.GetFile("ltypeshp");
    ASSERT_NE(file, nullptr);
    // Loaded once: the second spelling finds it even after the file is gone.
    QFile::remove(QString::fromStdString(Path("linetypes/ltypeshp.shx")));
    EXPECT_EQ(FRegistry.GetFile("LTYPESHP.SHX"), file);
    EXPECT_EQ(FRegistry.GetFile(""), nullptr);
}

TEST_F(SHXShapeRegistryTest, MissingFileIsSearchedAgainOnlyForAnotherFolder)
{
    QTemporaryDir drawings;
    const std::string first = drawings.filePath("First").toStdString();
    const std::string second = drawings.filePath("Second").toStdString();
    QDir().mkpath(QString::fromStdString(first));
    FRegistry.SetSearchFolder(first);
    EXPECT_EQ(FRegistry.GetFile("late"), nullptr);

    WriteSHXFile(first + "/late.shx", SHXShapeFile({{1, "A", {0}}}));
    EXPECT_EQ(FRegistry.GetFile("late"), nullptr); // remembered as missing
    FRegistry.SetSearchFolder(drawings.filePath("FIRST").toStdString());
    EXPECT_EQ(FRegistry.SearchFolder(), first);
    EXPECT_EQ(FRegistry.GetFile("late"), nullptr);

    QDir().mkpath(QString::fromStdString(second));
    WriteSHXFile(second + "/late.shx", SHXShapeFile({{1, "A", {0}}}));
    FRegistry.SetSearchFolder(second);
    EXPECT_NE(FRegistry.GetFile("late"), nullptr);
}

TEST_F(SHXShapeRegistryTest, NameLookupStaysInNamedFileNumberLookupFallsBack)
{
    Put("linetypes/symbols.shx", "DOT", 200);
    EXPECT_EQ(FRegistry.FindShape("BOX", "symbols"), nullptr);
    const TSHXShape* box = FRegistry.FindShapeByNumber(132, "symbols");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name, "BOX");
    const TSHXShape* dot = FRegistry.FindShape("dot", "symbols");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Number, 200);
    // Without a usable file name, the loaded files are asked before the built-ins.
    EXPECT_EQ(FRegistry.FindShape("DOT", ""), dot);
    EXPECT_EQ(FRegistry.FindShapeByNumber(200, "absent"), dot);
}

struct FolderCase {
    std::string Name;
    std::string Folder; // below the program folder
};

class SHXShapeFileSearch : public SHXShapeRegistryTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(SHXShapeFileSearch, FindsFileInSupportFolder)
{
    const std::string folder = GetParam().Folder;
    const std::string path = Put(folder.empty() ? "custom.shx" : folder + "/custom.shx");
    EXPECT_EQ(FRegistry.ResolveShapeFile("custom"), path);
    EXPECT_NE(FRegistry.FindShape("DOT", "custom.shx"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SHXShapeRegistry, SHXShapeFileSearch,
                         testing::Values(FolderCase{"Linetypes", "linetypes"},
                                         FolderCase{"ResourceLinetypes", "resources/linetypes"},
                                         FolderCase{"KitLinetypes", "resources/kits/civil/linetypes"},
                                         FolderCase{"ResourceFonts", "resources/fonts"},
                                         FolderCase{"Fonts", "fonts"},
                                         FolderCase{"ProgramFolder", ""}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.Name; });

TEST_F(SHXShapeRegistryTest, EarlierFolderWinsAndCaseOfNameIsIgnored)
{
    Put("resources/fonts/custom.shx");
    Put("resources/kits/b/linetypes/custom.shx");
    EXPECT_EQ(FRegistry.ResolveShapeFile("custom"), Path("resources/kits/b/linetypes/custom.shx"));
    const std::string first = Put("linetypes/CUSTOM.SHX");
    EXPECT_EQ(FRegistry.ResolveShapeFile("Custom.shx"), first);

    QTemporaryDir drawing;
    WriteSHXFile(drawing.filePath("custom.shx").toStdString(), SHXShapeFile({{1, "A", {0}}}));
    FRegistry.SetSearchFolder(drawing.path().toStdString());
    EXPECT_EQ(FRegistry.ResolveShapeFile("custom"), drawing.filePath("custom.shx").toStdString());
    // A path given in full is taken as it stands, and its folder tried for the name.
    EXPECT_EQ(FRegistry.ResolveShapeFile(first), first);
    EXPECT_EQ(FRegistry.ResolveShapeFile(Path("linetypes/custom")), first);
    EXPECT_EQ(FRegistry.ResolveShapeFile("nowhere"), "");
}

TEST(SHXShapeRegistry, ProcessRegistryLivesFromCreateToFree)
{
    CreateShapeRegistry();
    ASSERT_NE(ShapeRegistry(), nullptr);
    EXPECT_NE(ShapeRegistry()->FindShapeByNumber(132, ""), nullptr);
    FreeShapeRegistry();
    EXPECT_EQ(ShapeRegistry(), nullptr);
}

} // namespace
