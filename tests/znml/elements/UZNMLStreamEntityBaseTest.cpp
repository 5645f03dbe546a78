// The common attributes in the streamed form: a round trip of every field
// through a head line, the defaults and older spellings, 64-bit tags and the
// layer lookup through the load's layer cache.

#include "znml/elements/UZNMLStreamEntityBase.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADAnnoScale.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADLine.h"
#include "znml/elements/UZNMLValues.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

std::string HeadLine(TDrawObject& entity) { return "<Entity type=\"Line\"" + StreamEntityBaseAttrs(entity) + ">"; }

void ReadHead(const std::string& line, TDrawObject& entity, TCADCanvas& canvas, TStreamLayerCache* layers = nullptr)
{
    StreamReadEntityBaseAttrs(ParseAttrCache(line), entity, canvas, layers);
}

TEST(StreamEntityBase, EveryFieldRoundTrips)
{
    TCADCanvas canvas;
    canvas.EnsureLayer("Kerb \"A\" & <B>");
    TCADLine source(&canvas, {0, 0, 0}, {1, 0, 0});
    source.SetHandle("2A<");
    source.SetName("name with\ttab\nand line");
    source.tag = 5000000000LL;
    source.SetLayer(canvas.FindLayer("Kerb \"A\" & <B>"));
    source.color = 0x336699;
    source.lineWidth = 35;
    source.lineType = ltHidden;
    source.customLt = "FENCE";
    source.SetLinetypeScale(2.5);
    source.thickness = 3;
    source.hatchVisible = true;
    source.hatchPatternName = "ANSI31";
    source.hatchAngle = 45;
    source.hatchScale = 0.5;
    source.hatchColor = 0xFF;
    source.hatchBgColor = 0xFF00;
    source.SetHatchTransparency(100);
    source.hatchTranspByLayer = true;
    source.provider = "p";
    source.providerArgs = "a=\"1\"";
    source.description = "escaped \\n stays";
    source.ownerHandle = "1F";
    source.AddXData(1001, "APP");
    source.AddXData(1000, "two\nlines");
    source.MakeAnnotative("1:50", 50);
    const std::string line = HeadLine(source);
    EXPECT_EQ(line.find('\n'), std::string::npos);

    TCADLine read(&canvas);
    ReadHead(line, read, canvas);
    EXPECT_EQ(read.handle, source.handle);
    EXPECT_EQ(read.GetName(), source.GetName());
    EXPECT_EQ(read.tag, 5000000000LL);
    EXPECT_EQ(read.GetLayer(), source.GetLayer());
    EXPECT_EQ(read.color, source.color);
    EXPECT_EQ(read.lineWidth, 35);
    EXPECT_EQ(read.lineType, ltHidden);
    EXPECT_EQ(read.customLt, "FENCE");
    EXPECT_EQ(read.ltScale, 2.5);
    EXPECT_EQ(read.thickness, 3.0);
    EXPECT_TRUE(read.hatchVisible);
    EXPECT_EQ(read.hatchPatternName, "ANSI31");
    EXPECT_EQ(read.hatchAngle, 45.0);
    EXPECT_EQ(read.hatchScale, 0.5);
    EXPECT_EQ(read.hatchColor, 0xFF);
    EXPECT_EQ(read.hatchBgColor, 0xFF00);
    EXPECT_EQ(read.hatchTransparency, 100);
    EXPECT_TRUE(read.hatchTranspByLayer);
    EXPECT_EQ(read.provider, "p");
    EXPECT_EQ(read.providerArgs, "a=\"1\"");
    EXPECT_EQ(read.description, "escaped \\n stays");
    EXPECT_EQ(read.ownerHandle, "1F");
    EXPECT_EQ(read.xdata, source.xdata);
    ASSERT_TRUE(read.IsAnnotative());
    EXPECT_EQ(read.GetAnnoReps()->SaveToString(), source.GetAnnoReps()->SaveToString());
}

TEST(StreamEntityBase, BareHeadLineGivesTheDefaults)
{
    TCADCanvas canvas;
    TCADLine line(&canvas);
    ReadHead(R"(<Entity type="Line" hatchStyle="lines">)", line, canvas);
    EXPECT_EQ(line.color, ZNMLColorByLayer);
    EXPECT_EQ(line.lineWidth, 0);
    EXPECT_EQ(line.lineType, ltByLayer);
    EXPECT_EQ(line.hatchPatternName, "ANSI31");
    EXPECT_EQ(line.hatchTransparency, 255);
    EXPECT_TRUE(line.hatchTranspByLayer);
    EXPECT_EQ(line.GetLayer()->Name(), "0");
    ZNMLOldLineweightUnit = true;
    ReadHead(R"(<Entity type="Line">)", line, canvas);
    ZNMLOldLineweightUnit = false;
    EXPECT_EQ(line.lineWidth, 9);
}

TEST(StreamEntityBase, TransparencyWithoutFlagIsNotByLayer)
{
    TCADCanvas canvas;
    TCADLine line(&canvas);
    ReadHead(R"(<Entity type="Line" hatchTransparency="128">)", line, canvas);
    EXPECT_EQ(line.hatchTransparency, 128);
    EXPECT_FALSE(line.hatchTranspByLayer);
}

TEST(StreamEntityBase, XDataPiecesBelowTheFirstCodeAreDropped)
{
    TCADCanvas canvas;
    TCADLine line(&canvas);
    ReadHead(R"(<Entity type="Line" xdata="1001|APP&#xA;1040|2.5&#xA;7|x">)", line, canvas);
    EXPECT_EQ(line.xdata, (TXDataLines{"1001|APP", "1040|2.5"}));
}

TEST(StreamEntityBase, LayerCacheResolvesIgnoringCaseAndFallsBackToZero)
{
    TCADCanvas canvas;
    TLayer* roads = canvas.EnsureLayer("Roads");
    TStreamLayerCache layers;
    layers.Build(canvas);
    TCADLine line(&canvas);
    ReadHead(R"(<Entity type="Line" layer="ROADS">)", line, canvas, &layers);
    EXPECT_EQ(line.GetLayer(), roads);
    ReadHead(R"(<Entity type="Line" layer="Missing">)", line, canvas, &layers);
    EXPECT_EQ(line.GetLayer()->Name(), "0");
    EXPECT_EQ(canvas.FindLayer("Missing"), nullptr);
}

TEST(StreamEntityBase, NonFiniteThicknessIsWrittenAndReadBack)
{
    TCADCanvas canvas;
    TCADLine source(&canvas, {0, 0, 0}, {1, 0, 0});
    source.thickness = std::nan("");
    TCADLine read(&canvas);
    ReadHead(HeadLine(source), read, canvas);
    EXPECT_TRUE(std::isnan(read.thickness));
}

} // namespace
} // namespace ordax
