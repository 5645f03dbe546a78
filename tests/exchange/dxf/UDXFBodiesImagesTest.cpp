// ACIS bodies with their ACDSDATA bytes, IMAGE, WIPEOUT, OLE2FRAME and
// MATERIAL records read from the groups a test gives.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UDXFWriter.h"
#include "core/render/UCADMaterial.h"
#include "entities/solids/UCADAcisEntity.h"
#include "entities/solids/UCADImage.h"
#include "entities/solids/UCADWipeout.h"
#include "entities/table/UCADTable.h"
#include "support/DxfTestPairs.h"
#include "support/GeometryExpect.h"
#include "support/OleTestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ordax {
namespace {

using test::ExpectPointNear;
using test::TDxfGroups;

class DXFBodiesImages : public testing::Test {
protected:
    std::unique_ptr<TDrawObject> Read(const std::string& type, const TDxfGroups& groups)
    {
        return Records.Read(Canvas, type, groups);
    }
    TCADCanvas Canvas;
    test::TDxfRecordReader Records;
};

TEST_F(DXFBodiesImages, BodyKeepsItsSatTextAndStandsInItsPlaceholderBox)
{
    auto entity = Read("REGION", {{5, "2a"}, {70, "1"}, {100, "AcDbEntity"}, {100, "AcDbModelerGeometry"},
                                  {1, "700 0 1 0"}, {3, "body $-1"}, {350, "9F"}});
    const auto* body = dynamic_cast<const TCADAcisEntity*>(entity.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->DxfTypeName, "REGION");
    EXPECT_EQ(body->SatLines, (std::vector<std::string>{"700 0 1 0", "body $-1"}));
    EXPECT_EQ(body->SubclassMarkers.back(), "AcDbModelerGeometry");
    EXPECT_EQ(body->HistoryHandle, "9F");
    EXPECT_EQ(Records.Reader().AcisEntities.at("2A"), body);
    ExpectPointNear(body->GetPoint(0), {-1, -1, -1});
    ExpectPointNear(body->GetPoint(1), {1, 1, 1});

    entity = Read("3DSOLID", {{10, "5"}, {20, "6"}, {30, "7"}});
    ExpectPointNear(entity->GetPoint(0), {4, 5, 6});
}

struct TAcdsCase {
    const char* Name;
    std::string Size;
    std::string Handle;
    std::vector<uint8_t> Expected;
};

class DXFAcdsData : public testing::TestWithParam<TAcdsCase> {};

TEST_P(DXFAcdsData, RecordBytesGoToTheirBody)
{
    const TAcdsCase& c = GetParam();
    test::TDxfReaderOver over(test::DxfPairs({{70, "2"},
                                              {0, "ACDSRECORD"},
                                              {2, "AcDbDs::ID"},
                                              {320, c.Handle},
                                              {2, "ASM_Data"},
                                              {94, c.Size},
                                              {310, "0A0B"},
                                              {310, "0C0D"},
                                              {0, "ENDSEC"},
                                              {0, "EOF"}}));
    TCADCanvas canvas;
    TCADAcisEntity body(&canvas);
    over.Reader.AcisEntities["2A"] = &body;
    over.Reader.ReadAcdsData();
    EXPECT_EQ(body.SabData, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DXFAcdsData,
                         testing::Values(TAcdsCase{"SizeCutsTheBytes", "3", "2a", {10, 11, 12}},
                                         TAcdsCase{"NoSizeTakesAll", "0", "2A", {10, 11, 12, 13}},
                                         TAcdsCase{"SizeBeyondTheBytes", "999999999", "2A", {10, 11, 12, 13}},
                                         TAcdsCase{"UnknownHandleIsDropped", "3", "77", {}}),
                         [](const testing::TestParamInfo<TAcdsCase>& info) { return info.param.Name; });

TEST_F(DXFBodiesImages, ImageSizeComesFromItsPixelVectors)
{
    auto entity = Read("IMAGE", {{10, "1"}, {20, "2"}, {11, "0.01"}, {21, "0"}, {12, "0"}, {22, "0.01"},
                                 {13, "640"}, {23, "480"}, {340, "ab"}, {283, "50"}});
    const auto* image = dynamic_cast<const TCADImage*>(entity.get());
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->WorldWidth, 6.4, 1e-12);
    EXPECT_NEAR(image->WorldHeight, 4.8, 1e-12);
    EXPECT_DOUBLE_EQ(image->Rotation, 0.0);
    EXPECT_EQ(image->Opacity, 128);
    ASSERT_EQ(Records.Reader().PendingImages.size(), 1u);
    EXPECT_EQ(Records.Reader().PendingImages[0].DefinitionHandle, "AB");

    entity = Read("IMAGE", {{11, "0"}, {21, "0.01"}, {13, "10"}, {23, "10"}, {283, "150"}});
    image = dynamic_cast<const TCADImage*>(entity.get());
    EXPECT_DOUBLE_EQ(image->Rotation, 90.0);
    EXPECT_EQ(image->Opacity, 0);

    entity = Read("IMAGE", {{13, "nan"}, {23, "1e300"}});
    image = dynamic_cast<const TCADImage*>(entity.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->PixelWidth, 1);
    EXPECT_EQ(image->PixelHeight, 1000000000);
}

TEST_F(DXFBodiesImages, ImageClipTakesOnlyThePixelPairsPresent)
{
    auto entity = Read("IMAGE", {{13, "100"}, {23, "100"}, {71, "2"}, {91, "2000000000"}, {280, "1"}, {290, "1"},
                                 {14, "-0.5"}, {24, "-0.5"}, {14, "99.5"}, {24, "-0.5"}, {14, "99.5"}, {24, "99.5"},
                                 {281, "140"}, {282, "-4"}, {70, "8"}});
    const auto* image = dynamic_cast<const TCADImage*>(entity.get());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->ClipBoundary.size(), 3u);
    ExpectPointNear(image->ClipBoundary[0], {0, 1, 0});
    ExpectPointNear(image->ClipBoundary[2], {1, 0, 0});
    EXPECT_TRUE(image->Clipping);
    EXPECT_TRUE(image->ClipInside);
    EXPECT_TRUE(image->Transparent);
    EXPECT_EQ(image->Brightness, 100);
    EXPECT_EQ(image->Contrast, 0);
}

TEST_F(DXFBodiesImages, WipeoutNeedsMoreThanTwoVertices)
{
    EXPECT_EQ(Read("WIPEOUT", {{14, "0"}, {24, "0"}, {14, "1"}, {24, "1"}}), nullptr);
    EXPECT_EQ(Read("WIPEOUT", {{91, "2000000000"}, {14, "0"}}), nullptr);
    // The boundary's pixel coordinates run downwards from the top-left
    // corner of the one-pixel mask image that U and V stretch.
    const auto entity = Read("WIPEOUT", {{10, "100"}, {20, "50"}, {11, "2"}, {21, "0"}, {12, "0"}, {22, "3"},
                                         {13, "1"}, {23, "1"}, {91, "900000000"}, {14, "-0.5"}, {24, "0.5"},
                                         {14, "0.5"}, {24, "0.5"}, {14, "0.5"}, {24, "-0.5"}, {14, "-0.5"},
                                         {24, "-0.5"}});
    const auto* wipeout = dynamic_cast<const TCADWipeout*>(entity.get());
    ASSERT_NE(wipeout, nullptr);
    ASSERT_EQ(wipeout->PointCount(), 4);
    ExpectPointNear(wipeout->GetPoint(0), {100, 50, 0});
    ExpectPointNear(wipeout->GetPoint(2), {102, 53, 0});
}

TEST_F(DXFBodiesImages, WrittenWipeoutReadsBackInPlace)
{
    TCADWipeout written(&Canvas, {{10, 20, 0}, {14, 20, 0}, {15, 23, 0}, {10, 24, 0}});
    std::ostringstream stream;
    TDXFAsciiWriter writer(stream);
    written.WriteDXF(writer);
    test::TDxfReaderOver over(stream.str() + "  0\r\nEOF\r\n");
    over.Record();
    const auto entity = over.Reader.ReadEntity("WIPEOUT", Canvas);
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(entity->PointCount(), written.PointCount());
    for (int32_t i = 0; i < written.PointCount(); ++i)
        ExpectPointNear(entity->GetPoint(i), written.GetPoint(i));
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const uint8_t b : bytes) {
        hex.push_back(Digits[b >> 4]);
        hex.push_back(Digits[b & 15]);
    }
    return hex;
}

// The payload as 310 groups of at most 254 digits each.
TDxfGroups OleGroups(const std::string& description, const std::vector<uint8_t>& payload)
{
    TDxfGroups groups{{3, description}, {10, "10"}, {20, "20"}, {11, "18"}, {21, "14"}};
    const std::string hex = Hex(payload);
    for (size_t at = 0; at < hex.size(); at += 254)
        groups.emplace_back(310, hex.substr(at, 254));
    return groups;
}

std::vector<uint8_t> CompoundPayload(const std::u16string& stream, const std::vector<uint8_t>& bytes)
{
    test::TCompoundFileBuilder builder;
    builder.Streams = {{stream, bytes}};
    return builder.Build();
}

TEST_F(DXFBodiesImages, EmbeddedSheetBecomesATableSizedByItsFrame)
{
    test::TWorkbookBuilder workbook;
    workbook.Sheets = {{{0, 0, "a"}, {2, 1, "f"}}};
    test::TBytes columns;
    for (const auto& [column, width] : {std::pair{0u, 256u}, std::pair{1u, 768u}}) {
        test::TBytes d;
        test::Put16(d, column);
        test::Put16(d, column);
        test::Put16(d, width);
        for (int i = 0; i < 3; ++i)
            test::Put16(d, 0);
        columns = test::Concat({columns, test::BiffRecord(0x007D, d)});
    }
    workbook.SheetExtras = {columns};
    const auto entity = Read("OLE2FRAME", OleGroups("Microsoft Excel Worksheet",
                                                    CompoundPayload(u"Workbook", workbook.Build())));
    const auto* table = dynamic_cast<const TCADTable*>(entity.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Grid->RowCount(), 3);
    EXPECT_EQ(table->Grid->ColCount(), 2);
    EXPECT_NEAR(table->Grid->GetColumnWidth(0), 2.0, 1e-9);
    EXPECT_NEAR(table->Grid->GetColumnWidth(1), 6.0, 1e-9);
    EXPECT_EQ(table->Grid->GetDisplayText(2, 1), "f");
    ExpectPointNear(table->GetInsertionPoint(), {10, 20, 0});
}

TEST_F(DXFBodiesImages, EmbeddedPictureBecomesAnImage)
{
    const auto entity = Read("OLE2FRAME", OleGroups("Paintbrush Picture",
                                                    CompoundPayload(u"CONTENTS", test::PictureFile("PNG", 5, 5))));
    const auto* image = dynamic_cast<const TCADImage*>(entity.get());
    ASSERT_NE(image, nullptr);
    EXPECT_DOUBLE_EQ(image->WorldWidth, 8.0);
    EXPECT_DOUBLE_EQ(image->WorldHeight, 6.0);
    EXPECT_FALSE(image->EmbeddedPicture.empty());
}

TEST_F(DXFBodiesImages, UnreadableObjectBecomesANamedPlaceholder)
{
    for (const std::string& digits : {std::string("ZZ"), std::string("0102030405"), std::string()}) {
        SCOPED_TRACE(digits);
        const auto entity = Read("OLE2FRAME", {{3, ""}, {10, "1"}, {20, "9"}, {11, "5"}, {21, "2"}, {310, digits}});
        const auto* table = dynamic_cast<const TCADTable*>(entity.get());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Grid->GetDisplayText(0, 0), "OLE: OLE Object");
        EXPECT_DOUBLE_EQ(table->Grid->GetColumnWidth(0), 4.0);
        EXPECT_DOUBLE_EQ(table->Grid->GetRowHeight(0), 7.0);
    }
}

TEST_F(DXFBodiesImages, GlobalMaterialNeedsItsColour)
{
    Canvas.Materials->Clear();
    EXPECT_EQ(Read("MATERIAL", {{1, "Global"}, {40, "5"}}), nullptr);
    EXPECT_EQ(Canvas.Materials->FindByName("Global"), nullptr);
    EXPECT_EQ(Read("MATERIAL", {{1, "Global"}, {62, "255"}, {40, "5"}}), nullptr);
    const TCADMaterial* material = Canvas.Materials->FindByName("global");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Diffuse, 255);
    EXPECT_FLOAT_EQ(material->Shininess, 5.0f);
    Read("MATERIAL", {{1, "GLOBAL"}, {62, "7"}, {1001, "ORDAX_MATTEX"}, {1000, "wood.png"}, {1071, "1"},
                      {1071, "2"}, {1071, "3"}});
    EXPECT_EQ(Canvas.Materials->Count(), 1);
    EXPECT_EQ(material->Ambient, 3);
    EXPECT_EQ(material->DiffuseMap, "wood.png");
}

} // namespace
} // namespace ordax
