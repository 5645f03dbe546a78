// Embedded OLE payloads: the compound-file streams, the preview picture in
// its presentation formats, the embedded workbook's grid and the image on
// the object's frame.

#include "exchange/dxf/UOleCompoundFile.h"
#include "exchange/dxf/UOleFrameImage.h"
#include "exchange/dxf/UOlePicture.h"
#include "exchange/dxf/UOleSpreadsheet.h"

#include "canvas/UCADCanvas.h"
#include "entities/solids/UCADImage.h"
#include "support/OleTestFiles.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace ordax {
namespace {

using test::Concat;
using test::Put16;
using test::Put32;
using test::PutDouble;
using test::TBytes;

// A payload as the DXF carries it: some bytes of its own, then the file.
TBytes Payload(const std::vector<std::pair<std::u16string, TBytes>>& streams)
{
    test::TCompoundFileBuilder builder;
    builder.Streams = streams;
    return Concat({TBytes(16, 0x11), builder.Build()});
}

TEST(OleCompoundFile, StreamsAreFoundByNameWithoutRegardToCase)
{
    test::TCompoundFileBuilder builder;
    builder.Streams = {{u"First", TBytes(700, 1)}, {u"Second", TBytes{1, 2, 3}}};
    const TBytes file = builder.Build();
    TOleBytes stream;
    ASSERT_TRUE(ReadCompoundStream(file, u"SECOND", stream));
    EXPECT_EQ(stream, (TOleBytes{1, 2, 3}));
    ASSERT_TRUE(ReadCompoundStream(file, u"first", stream));
    EXPECT_EQ(stream.size(), 700u);
    EXPECT_FALSE(ReadCompoundStream(file, u"Third", stream));
}

TEST(OleCompoundFile, SmallStreamsAreReadFromTheMiniStream)
{
    test::TCompoundFileBuilder builder;
    builder.MiniStreams = true;
    TBytes second(150);
    for (size_t i = 0; i < second.size(); ++i)
        second[i] = static_cast<uint8_t>(i);
    builder.Streams = {{u"First", TBytes(70, 1)}, {u"Second", second}};
    const TBytes file = builder.Build();
    TOleBytes stream;
    ASSERT_TRUE(ReadCompoundStream(file, u"Second", stream));
    EXPECT_EQ(stream, second);

    // A mini chain that loops on itself ends there.
    TBytes looping = file;
    const size_t miniFat = 512 * 3;
    test::Set32(looping, miniFat + 4 * builder.StartSectors[1], builder.StartSectors[1]);
    EXPECT_FALSE(ReadCompoundStream(looping, u"Second", stream));
}

struct TBrokenFile {
    const char* Name;
    std::function<void(TBytes&, const test::TCompoundFileBuilder&)> Break;
};

class OleCompoundFileBroken : public testing::TestWithParam<TBrokenFile> {};

TEST_P(OleCompoundFileBroken, IsRefusedWithoutHangingOrGrowing)
{
    test::TCompoundFileBuilder builder;
    builder.Streams = {{u"Data", TBytes(1200, 7)}};
    TBytes file = builder.Build();
    GetParam().Break(file, builder);
    TOleBytes stream;
    EXPECT_FALSE(ReadCompoundStream(file, u"Data", stream));
    EXPECT_LE(stream.size(), file.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OleCompoundFileBroken,
    testing::Values(
        TBrokenFile{"SectorShiftSix", [](TBytes& f, const auto&) { f[30] = 6; }},
        TBrokenFile{"SectorShiftSeventeen", [](TBytes& f, const auto&) { f[30] = 17; }},
        TBrokenFile{"NoSignature", [](TBytes& f, const auto&) { f[0] = 0; }},
        TBrokenFile{"TooManyFatSectors", [](TBytes& f, const auto&) { test::Set32(f, 44, 1000000); }},
        TBrokenFile{"ChainShorterThanTheSize",
                    [](TBytes& f, const auto& b) {
                        test::Set32(f, test::TCompoundFileBuilder::FatEntry(b.StartSectors[0]),
                                    test::TCompoundFileBuilder::EndOfChain);
                    }},
        TBrokenFile{"ChainLoopingOnItselfUnderAHugeSize",
                    [](TBytes& f, const auto& b) {
                        const uint32_t start = b.StartSectors[0];
                        test::Set32(f, test::TCompoundFileBuilder::FatEntry(start), start);
                        test::Set32(f, 512 * 2 + 128 + 120, 0x7FFFFFFF);
                    }},
        TBrokenFile{"CutShort", [](TBytes& f, const auto&) { f.resize(1600); }}),
    [](const testing::TestParamInfo<TBrokenFile>& info) { return info.param.Name; });

TEST(OleCompoundFile, DirectoryChainLoopingOnItselfEnds)
{
    test::TCompoundFileBuilder builder;
    builder.Streams = {{u"Data", TBytes(600, 7)}};
    TBytes file = builder.Build();
    test::Set32(file, test::TCompoundFileBuilder::FatEntry(1), 1);
    TOleBytes stream;
    EXPECT_TRUE(ReadCompoundStream(file, u"Data", stream));
    EXPECT_EQ(stream.size(), 600u);
}

TEST(OlePicture, PngInContentsIsCutAfterItsEnd)
{
    const TBytes png = test::PictureFile("PNG", 7, 5);
    TOlePicture picture;
    ASSERT_TRUE(ExtractOlePicture(Payload({{u"CONTENTS", Concat({png, TBytes(40, 0xAB)})}}), picture));
    EXPECT_EQ(picture.Bytes, png);
    EXPECT_EQ(picture.Extension, ".png");
    EXPECT_EQ(picture.Width, 7);
    EXPECT_EQ(picture.Height, 5);
}

struct TFormatCase {
    const char* Format;
    const char* Extension;
};

class OlePictureFormats : public testing::TestWithParam<TFormatCase> {};

TEST_P(OlePictureFormats, PictureFileIsTakenWithItsSize)
{
    // Qt writes no GIF: its header is made here, with an image block after it.
    TBytes gif{'G', 'I', 'F', '8', '9', 'a'};
    Put16(gif, 9);
    Put16(gif, 6);
    gif = Concat({gif, TBytes{0, 0, 0, 0x2C}, TBytes(10, 0), TBytes{0x3B}});
    const TBytes file = std::string(GetParam().Format) == "GIF" ? gif : test::PictureFile(GetParam().Format, 9, 6);
    ASSERT_FALSE(file.empty());
    TOlePicture picture;
    ASSERT_TRUE(ExtractOlePicture(Payload({{u"CONTENTS", file}}), picture));
    EXPECT_EQ(picture.Extension, GetParam().Extension);
    EXPECT_EQ(picture.Width, 9);
    EXPECT_EQ(picture.Height, 6);
}

INSTANTIATE_TEST_SUITE_P(Formats, OlePictureFormats,
                         testing::Values(TFormatCase{"PNG", ".png"}, TFormatCase{"JPEG", ".jpg"},
                                         TFormatCase{"GIF", ".gif"}, TFormatCase{"BMP", ".bmp"}),
                         [](const testing::TestParamInfo<TFormatCase>& info) { return std::string(info.param.Format); });

TEST(OlePicture, WmfBitmapRecordGivesABitmapFile)
{
    const TBytes dib = Concat({test::DibHeader(2, 2, 24), TBytes(16, 0x40)});
    TBytes wmf(22, 0);
    test::Set32(wmf, 0, 0x9AC6CDD7);
    TBytes header;
    Put16(header, 1);
    Put16(header, 9);
    header.resize(18, 0);
    TBytes record;
    Put32(record, static_cast<uint32_t>((26 + dib.size()) / 2));
    Put16(record, 0x0B41);
    Put32(record, 0xCC0020);
    record.resize(26, 0);
    TBytes end;
    Put32(end, 3);
    Put16(end, 0);
    TOlePicture picture;
    ASSERT_TRUE(ClassifyPicture(Concat({wmf, header, record, dib, end}), picture));
    EXPECT_EQ(picture.Extension, ".bmp");
    EXPECT_EQ(picture.Width, 2);
    EXPECT_EQ(picture.Height, 2);
}

TEST(OlePicture, NativeDataHoldsABitmapFile)
{
    const TBytes bmp = test::PictureFile("BMP", 3, 4);
    TBytes native;
    Put32(native, static_cast<uint32_t>(bmp.size()));
    native = Concat({native, bmp, TBytes(9, 0)});
    TOlePicture picture;
    ASSERT_TRUE(ExtractOlePicture(Payload({{u"\u0001Ole10Native", native}}), picture));
    EXPECT_EQ(picture.Bytes, bmp);
    EXPECT_EQ(picture.Extension, ".bmp");
    EXPECT_EQ(picture.Width, 3);
    EXPECT_EQ(picture.Height, 4);
}

// The presentation stream around data in clipboard format `format`.
TBytes OlePres(const TBytes& data)
{
    TBytes stream;
    Put32(stream, 0xFFFFFFFF);
    Put32(stream, 8); // CF_DIB
    Put32(stream, 4); // target device size
    for (int i = 0; i < 6; ++i)
        Put32(stream, 0);
    Put32(stream, static_cast<uint32_t>(data.size()));
    return Concat({stream, data});
}

TEST(OlePicture, PresentationStreamWithAPackedBitmapBecomesABitmapFile)
{
    const TBytes dib = Concat({test::DibHeader(2, 2, 24), TBytes(16, 0x80)});
    TOlePicture picture;
    ASSERT_TRUE(ExtractOlePicture(Payload({{u"\u0002OlePres003", OlePres(dib)}}), picture));
    EXPECT_EQ(picture.Extension, ".bmp");
    EXPECT_EQ(picture.Width, 2);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(picture.Bytes.data(), static_cast<int>(picture.Bytes.size()), "BMP"));
    EXPECT_EQ(decoded.size(), QSize(2, 2));
}

// An EMF: header record, the given records, EOF.
TBytes Emf(const std::vector<TBytes>& records)
{
    TBytes header(88, 0);
    test::Set32(header, 0, 1);
    test::Set32(header, 4, 88);
    test::Set32(header, 40, 0x464D4520);
    TBytes eof;
    Put32(eof, 14);
    Put32(eof, 20);
    eof.resize(20, 0);
    TBytes emf = header;
    for (const TBytes& record : records)
        emf = Concat({emf, record});
    return Concat({emf, eof});
}

TEST(OlePicture, EmfPlusCompressedBitmapGivesItsPictureFile)
{
    const TBytes png = test::PictureFile("PNG", 6, 2);
    TBytes object;
    Put32(object, 0xDBC01002); // version
    Put32(object, 1);          // bitmap
    for (int i = 0; i < 4; ++i)
        Put32(object, 0); // width, height, stride, pixel format
    Put32(object, 1); // compressed
    object = Concat({object, png});
    TBytes plus;
    Put16(plus, 0x4008);
    Put16(plus, 5 << 8);
    Put32(plus, static_cast<uint32_t>(12 + object.size()));
    Put32(plus, static_cast<uint32_t>(object.size()));
    plus = Concat({plus, object});
    TBytes comment;
    Put32(comment, 70);
    Put32(comment, static_cast<uint32_t>(16 + plus.size()));
    Put32(comment, static_cast<uint32_t>(4 + plus.size()));
    Put32(comment, 0x2B464D45);
    comment = Concat({comment, plus});
    TOlePicture picture;
    ASSERT_TRUE(ClassifyPicture(Emf({comment}), picture));
    EXPECT_EQ(picture.Bytes, png);
    EXPECT_EQ(picture.Width, 6);
}

// EMR_STRETCHDIBITS with the bitmap behind its 80 bytes of fields.
TBytes StretchDib(const TBytes& header, const TBytes& bits, uint32_t rasterOp)
{
    TBytes record(80, 0);
    test::Set32(record, 0, 81);
    test::Set32(record, 4, static_cast<uint32_t>(80 + header.size() + bits.size()));
    test::Set32(record, 48, 80);
    test::Set32(record, 52, static_cast<uint32_t>(header.size()));
    test::Set32(record, 56, static_cast<uint32_t>(80 + header.size()));
    test::Set32(record, 60, static_cast<uint32_t>(bits.size()));
    test::Set32(record, 68, rasterOp);
    return Concat({record, header, bits});
}

TEST(OlePicture, MaskedBitmapBecomesAPngOpaqueUnderBlackMaskPixels)
{
    // Two pixels; the mask is black under the first and white under the second.
    const TBytes colour = StretchDib(test::DibHeader(2, 1, 24), TBytes{0, 0, 255, 0, 255, 0, 0, 0}, 0xCC0020);
    TBytes maskHeader = test::DibHeader(2, 1, 1, 2);
    Put32(maskHeader, 0x000000);
    Put32(maskHeader, 0xFFFFFF);
    const TBytes mask = StretchDib(maskHeader, TBytes{0x40, 0, 0, 0}, 0x8800C6);
    TOlePicture picture;
    ASSERT_TRUE(ClassifyPicture(Emf({mask, colour}), picture));
    EXPECT_EQ(picture.Extension, ".png");
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(picture.Bytes.data(), static_cast<int>(picture.Bytes.size()), "PNG"));
    ASSERT_EQ(decoded.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 255);
    EXPECT_EQ(qRed(decoded.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(decoded.pixel(1, 0)), 0);
}

TEST(OlePicture, UnreadableDataGivesNoPicture)
{
    TOlePicture picture;
    EXPECT_FALSE(ExtractOlePicture(TBytes(300, 0x42), picture));
    EXPECT_FALSE(ExtractOlePicture(Payload({{u"CONTENTS", TBytes(100, 3)}}), picture));
}

TEST(OlePicture, HugeMaskedBitmapIsNotDecodedButKeptAsABitmapFile)
{
    TBytes maskHeader = test::DibHeader(0x7FFFFFFF, 1000, 1, 2);
    Put32(maskHeader, 0);
    Put32(maskHeader, 0xFFFFFF);
    const TBytes colour = StretchDib(test::DibHeader(0x7FFFFFFF, 1000, 24), TBytes(64, 0), 0xCC0020);
    const TBytes mask = StretchDib(maskHeader, TBytes(64, 0), 0x8800C6);
    TOlePicture picture;
    ASSERT_TRUE(ClassifyPicture(Emf({mask, colour}), picture));
    EXPECT_EQ(picture.Extension, ".bmp");
}

TEST(OleSpreadsheet, ActiveSheetGivesTheGrid)
{
    test::TWorkbookBuilder workbook;
    workbook.Sheets = {{{0, 0, "first"}}, {{0, 0, "A"}, {1, 2, "C2"}}};
    TBytes merge;
    Put16(merge, 1);
    for (const uint32_t value : {0u, 1u, 0u, 1u})
        Put16(merge, value);
    workbook.SheetExtras = {{}, test::BiffRecord(0x00E5, merge)};
    workbook.ActiveSheet = 1;
    TOleTableGrid grid;
    ASSERT_TRUE(ReadOleTableGrid(Payload({{u"Workbook", workbook.Build()}}), grid));
    EXPECT_EQ(grid.Rows, 2);
    EXPECT_EQ(grid.Columns, 3);
    EXPECT_EQ(grid.Cells[0][0], "A");
    EXPECT_EQ(grid.Cells[1][2], "C2");
    ASSERT_EQ(grid.Merged.size(), 1u);
    EXPECT_EQ(grid.Merged[0].LastRow, 1);
    EXPECT_EQ(grid.Merged[0].LastColumn, 1);
    EXPECT_EQ(grid.ColumnWidths.size(), 3u);
    EXPECT_GT(grid.RowHeights[0], 0.0);
}

TEST(OleSpreadsheet, LastRowIndexDecidesWhetherTheSheetIsRead)
{
    for (const uint16_t last : {uint16_t{60000}, uint16_t{65535}}) {
        test::TWorkbookBuilder workbook;
        workbook.Sheets = {{{last, 0, "far"}}};
        TOleTableGrid grid;
        ASSERT_TRUE(ReadOleTableGrid(Payload({{u"Workbook", workbook.Build()}}), grid)) << last;
        EXPECT_EQ(grid.Rows, last + 1);
    }
    test::TWorkbookBuilder wide;
    wide.Sheets = {{{60000, 200, "far"}}};
    TOleTableGrid grid;
    EXPECT_FALSE(ReadOleTableGrid(Payload({{u"Workbook", wide.Build()}}), grid));
    test::TWorkbookBuilder empty;
    empty.Sheets = {{}};
    EXPECT_FALSE(ReadOleTableGrid(Payload({{u"Workbook", empty.Build()}}), grid));
}

// A payload whose first 98 bytes hold a frame turned by `degrees`.
TBytes FramedPayload(double degrees, double width, double height)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double ux = std::cos(a), uy = std::sin(a);
    const TPoint3D lowerLeft{100, 200, 0};
    const TPoint3D lowerRight{100 + width * ux, 200 + width * uy, 0};
    const TPoint3D upperLeft{100 - height * uy, 200 + height * ux, 0};
    const TPoint3D upperRight{lowerRight.x - height * uy, lowerRight.y + height * ux, 0};
    TBytes head{0, 0};
    for (const TPoint3D& p : {upperLeft, upperRight, lowerRight, lowerLeft})
        for (const double v : {p.x, p.y, p.z})
            PutDouble(head, v);
    return Concat({head, Payload({{u"CONTENTS", test::PictureFile("PNG", 4, 3)}})});
}

TEST(OleFrameImage, PayloadCornersPlaceTheImage)
{
    TCADCanvas canvas;
    const auto image = CreateOleFrameImage(canvas, FramedPayload(30, 8, 6), false, 0, 0, 0, 0, 1, 2, 3);
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->Rotation, 30.0, 1e-9);
    EXPECT_NEAR(image->WorldWidth, 8.0, 1e-9);
    EXPECT_NEAR(image->WorldHeight, 6.0, 1e-9);
    EXPECT_NEAR(image->GetPoint(0).x, 100.0, 1e-9);
    EXPECT_EQ(image->Format, ".png");
    EXPECT_EQ(image->PixelWidth, 4);
    EXPECT_EQ(image->OleAttribute3, 3);
    image->EnsureBitmap();
    EXPECT_NE(image->GetBitmap(), nullptr);
}

TEST(OleFrameImage, WithoutUsableCornersOnlyGivenCornersPlaceIt)
{
    TCADCanvas canvas;
    const TBytes payload = Payload({{u"CONTENTS", test::PictureFile("PNG", 4, 3)}});
    EXPECT_EQ(CreateOleFrameImage(canvas, payload, false, 0, 5, 4, 1, 0, 0, 0), nullptr);
    const auto image = CreateOleFrameImage(canvas, payload, true, 0, 5, 4, 1, 0, 0, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_DOUBLE_EQ(image->WorldWidth, 4.0);
    EXPECT_DOUBLE_EQ(image->WorldHeight, 4.0);
    EXPECT_DOUBLE_EQ(image->GetPoint(0).y, 1.0);
    EXPECT_EQ(CreateOleFrameImage(canvas, payload, true, 3, 1, 3, 5, 0, 0, 0), nullptr);
}

} // namespace
} // namespace ordax
