#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADGroups.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/ULayerFilters.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADMultiline.h"
#include "entities/basic/UCADMultilineStyle.h"
#include "entities/solids/UCADImage.h"
#include "support/DebugLogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ordax {
namespace {

struct DXFResolve : ::testing::Test {
    TCADCanvas Canvas;
    TDXFReader2018 Reader;
    QTemporaryDir Folder;

    std::string Path(const std::string& name) const
    {
        return Folder.filePath(QString::fromStdString(name)).toStdString();
    }
    TCADImage* AddImage(const std::string& definitionHandle, const std::string& storedPath)
    {
        auto image = std::make_unique<TCADImage>(&Canvas);
        TCADImage* raw = image.get();
        Canvas.Objects->Add(std::move(image));
        Reader.PendingImages.push_back({raw, definitionHandle});
        Reader.ImageDefs.Add(definitionHandle, storedPath);
        return raw;
    }
};

TEST_F(DXFResolve, ImagePathsAreMadeAbsolute)
{
    Reader.FileFolder = "/data/job/";
    const std::pair<std::string, std::string> cases[] = {
        {"../img/a.png", "/data/job/../img/a.png"},
        {"./img/a.png", "/data/job/img/a.png"},
        {".\\.\\img\\a.png", "/data/job/img/a.png"},
        {"img\\a.png", "/data/job/img/a.png"},
        {"C:\\maps\\a.tif", "C:/maps/a.tif"},
        {"/srv/a.png", "/srv/a.png"},
        {"\\\\server\\share\\a.png", "//server/share/a.png"},
        {"./", ""},
    };
    for (const auto& [stored, resolved] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(Reader.ResolveImagePath(stored), resolved);
    }
}

TEST_F(DXFResolve, OnlyRegularLocalFilesAreAttachedToImages)
{
    Reader.FileFolder = Folder.path().toStdString() + "/";
    std::ofstream(Path("site.png"), std::ios::binary) << "not really a picture";
    ASSERT_EQ(mkfifo(Path("pipe.png").c_str(), 0600), 0);
    TCADImage* regular = AddImage("60", "./site.png");
    TCADImage* missing = AddImage("61", "absent.png");
    TCADImage* fifo = AddImage("62", "pipe.png");
    TCADImage* device = AddImage("63", "/dev/zero");
    TCADImage* share = AddImage("64", "\\\\server\\share\\a.png");
    TCADImage* folder = AddImage("65", ".");
    std::ofstream(Path("huge.png"), std::ios::binary) << "x";
    std::filesystem::resize_file(Path("huge.png"), std::uintmax_t(513) * 1024 * 1024); // sparse
    TCADImage* huge = AddImage("66", "huge.png");
    Reader.PendingImages.push_back({regular, "99"}); // no such definition: nothing changes

    test::TDebugLogCapture log;
    Reader.ResolveImageDefinitions(Canvas);
    EXPECT_EQ(regular->ImagePath, Path("site.png"));
    EXPECT_EQ(missing->ImagePath, Path("absent.png")) << "a missing file keeps its path";
    EXPECT_EQ(fifo->ImagePath, "");
    EXPECT_EQ(device->ImagePath, "");
    EXPECT_EQ(share->ImagePath, "");
    EXPECT_EQ(folder->ImagePath, "");
    EXPECT_EQ(huge->ImagePath, "");
    const std::string text = log.Text();
    EXPECT_NE(text.find("IMAGE handle 60 -> " + Path("site.png")), std::string::npos) << text;
    EXPECT_NE(text.find("IMAGE handle 61 -> " + Path("absent.png") + " (NOT FOUND)"), std::string::npos) << text;
    EXPECT_NE(text.find("IMAGE handle 62 -> " + Path("pipe.png") + " (NOT A REGULAR FILE)"), std::string::npos);
    EXPECT_NE(text.find("IMAGE handle 64 -> //server/share/a.png (NOT A LOCAL FILE)"), std::string::npos);
}

TEST_F(DXFResolve, MultilineStylesAreBuiltAndReapplied)
{
    auto multiline = std::make_unique<TCADMultiline>(&Canvas);
    multiline->styleName = "ROAD";
    TCADMultiline* inModel = multiline.get();
    Canvas.Objects->Add(std::move(multiline));
    auto block = std::make_unique<TCADBlock>("B", TPoint3D{});
    auto inBlock = std::make_unique<TCADMultiline>(&Canvas);
    inBlock->styleName = "road";
    TCADMultiline* blockLine = inBlock.get();
    block->AddObject(std::move(inBlock));
    Canvas.BlockList->Add(std::move(block));

    TDXFMLineStyleRec road;
    road.Name = "Road";
    road.Flags = 1 | 2 | 16 | 1024;
    road.FillColor = 256;
    road.StartAngle = 60;
    road.Elements = {{2.5, 1, "DASHED"}, {-2.5, 0, "BYLAYER"}, {0, 256, "FENCE"}};
    TDXFMLineStyleRec plain;
    plain.Name = "Plain";
    plain.Flags = 0;
    plain.FillColor = 3;
    Reader.MLineStyles = {road, plain};
    Canvas.SetCurrentMultilineStyle("plain");
    Reader.ApplyMultilineStyles(Canvas);

    const TMultilineStyle* style = Canvas.MultilineStyleLibrary->Find("road");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->fillColor, ColorByLayer);
    EXPECT_TRUE(style->showJoints);
    EXPECT_TRUE(style->StartCap.Line);
    EXPECT_DOUBLE_EQ(style->StartCap.Angle, 60);
    EXPECT_FALSE(style->EndCap.Line);
    EXPECT_TRUE(style->EndCap.OuterArc);
    ASSERT_EQ(style->GetElementCount(), 3);
    EXPECT_EQ(style->Elements[0].color, static_cast<int32_t>(AciToColor(1)));
    EXPECT_EQ(style->Elements[0].lineType, ltDashed);
    EXPECT_EQ(style->Elements[1].color, ColorByBlock);
    EXPECT_EQ(style->Elements[1].lineType, ltByLayer);
    EXPECT_EQ(style->Elements[2].lineType, ltSolid);
    EXPECT_EQ(style->Elements[2].ltName, "FENCE");
    EXPECT_EQ(Canvas.MultilineStyleLibrary->Find("Plain")->fillColor, MultilineNoFill);
    EXPECT_EQ(inModel->GetElementCount(), 3) << "the multiline took the style again";
    EXPECT_EQ(blockLine->GetElementCount(), 3) << "also inside a block";
    EXPECT_EQ(Canvas.GetCurrentMultilineStyle(), "Plain") << "the library's spelling";
}

TEST_F(DXFResolve, GroupsAreNamedByTheirDictionary)
{
    TCADGroupList& groups = Canvas.DrawingVars->Groups();
    groups.Add("Taken");
    Reader.DictionaryNames.Add("40", "Doors");
    Reader.DictionaryNames.Add("41", "taken");
    Reader.DictionaryNames.Add("43", "*A7");
    Reader.Groups = {{"40", "The doors", false, false, {"A1", "A2", "a1"}},
                     {"41", "", false, true, {"B1"}},
                     {"42", "", false, true, {"C1"}},
                     {"43", "", true, true, {}}};
    Reader.ApplyGroups(Canvas);
    ASSERT_EQ(groups.Count(), 4) << "the group of a taken name is dropped";
    const TCADGroup* doors = groups.FindByName("Doors");
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(doors->description, "The doors");
    EXPECT_FALSE(doors->selectable);
    EXPECT_FALSE(doors->unnamed);
    EXPECT_EQ(doors->Count(), 2) << "a member once";
    EXPECT_EQ(groups.GetGroup(2)->name, "*A1");
    EXPECT_TRUE(groups.GetGroup(2)->unnamed) << "no dictionary names it";
    EXPECT_EQ(groups.GetGroup(3)->name, "*A7");
    EXPECT_TRUE(Reader.Groups.empty());
}

TEST_F(DXFResolve, LayerStatesAndFiltersFollowTheirOwnersDictionary)
{
    Reader.LayerHandles = {{"1A", "Walls"}};
    Reader.HandleNames["L:2F"] = "FENCE";
    Reader.DictionaryNames.Add("D1", "ACAD_LAYERSTATES");
    Reader.DictionaryNames.Add("D2", "ACLYDICTIONARY");
    Reader.DictionaryNames.Add("S1", "Night");
    Reader.DictionaryNames.Add("S2", "Existing");
    Reader.LayerStateRecords = {
        {"S1", "D1", {{91, "7"}, {330, "1A"}, {331, "2F"}, {90, "1"}}},
        {"S2", "D1", {{91, "1"}}},
        {"S3", "D1", {{91, "1"}}},          // no entry name
        {"F1", "D2", {{1, "AcLyLayerGroup"}, {300, "Set"}, {330, "1A"}}},
        {"S4", "D9", {{91, "1"}}},          // an owner no dictionary lists
    };
    Canvas.DrawingVars->LayerStates().Add("existing")->description = "mine";
    Reader.ApplyLayerStates(Canvas);

    TCADLayerStateList& states = Canvas.DrawingVars->LayerStates();
    ASSERT_EQ(states.Count(), 2);
    EXPECT_EQ(states.GetState(0)->description, "mine");
    const TCADLayerState& night = *states.GetState(1);
    EXPECT_EQ(night.name, "Night");
    EXPECT_EQ(night.mask, 7);
    ASSERT_EQ(night.layers.size(), 1u);
    EXPECT_EQ(night.layers[0].name, "Walls");
    EXPECT_EQ(night.layers[0].customLt, "FENCE");
    EXPECT_FALSE(night.layers[0].visible);
    TLayerFilterList& filters = Canvas.DrawingVars->LayerFilters();
    ASSERT_EQ(filters.Count(), 1);
    EXPECT_EQ(filters.GetFilter(0)->LayerNames.Strings(), std::vector<std::string>{"Walls"});
    EXPECT_TRUE(Reader.LayerStateRecords.empty());
}

} // namespace
} // namespace ordax
