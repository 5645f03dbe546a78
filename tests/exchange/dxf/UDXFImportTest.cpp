#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "support/EzdxfFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace ordax {
namespace {

const std::vector<std::string> Releases{"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Our entity type for each DXF type the reader builds.
const std::map<std::string, std::string> TypeNames{
    {"LINE", "Line"},     {"CIRCLE", "Circle"}, {"TEXT", "Text"},   {"ARC", "Arc"},
    {"POINT", "Point"},   {"SOLID", "Solid"},   {"3DFACE", "3DFace"}, {"INSERT", "Insert"},
    {"ELLIPSE", "Ellipse"}, {"MTEXT", "MText"}, {"XLINE", "XLine"}, {"RAY", "Ray"},
    {"LWPOLYLINE", "Polyline"}, {"POLYLINE", "3D Polyline"}, {"SPLINE", "Spline"},
    {"HATCH", "Hatch"},
};

template <typename T>
T* First(const TCADCanvas& canvas)
{
    for (int32_t i = 0; i < canvas.Objects->Count(); ++i)
        if (auto* found = dynamic_cast<T*>(canvas.Objects->Get(i)))
            return found;
    return nullptr;
}

class DXFImport : public testing::Test {
protected:
    TCADCanvas Canvas;
    TDXFReader2018 Reader;
    QTemporaryDir Folder;

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = Folder.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    int32_t CountOf(const std::string& typeName) const
    {
        int32_t count = 0;
        for (int32_t i = 0; i < Canvas.Objects->Count(); ++i)
            count += Canvas.Objects->Get(i)->GetTypeName() == typeName ? 1 : 0;
        return count;
    }
};

TEST_F(DXFImport, MissingFileLeavesTheDrawingAlone)
{
    const int32_t before = Canvas.Objects->Count();
    EXPECT_FALSE(Reader.ImportFile(Folder.filePath("absent.dxf").toStdString(), Canvas));
    EXPECT_EQ(Canvas.Objects->Count(), before);
}

TEST_F(DXFImport, FileOfOnlyEofIsACompleteEmptyDrawing)
{
    std::vector<std::pair<int64_t, int64_t>> progress;
    Reader.OnProgress = [&](int64_t position, int64_t total) { progress.emplace_back(position, total); };
    ASSERT_TRUE(Reader.ImportFile(Write("eof.dxf", "  0\nEOF\n"), Canvas));
    EXPECT_TRUE(Reader.ErrorMessage.empty()) << Reader.ErrorMessage;
    EXPECT_EQ(Reader.ImportSummary("DXF import"), "DXF import: 0 entities inserted.");
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), std::make_pair(int64_t{0}, int64_t{8}));
    EXPECT_EQ(progress.back(), std::make_pair(int64_t{8}, int64_t{8}));
}

TEST_F(DXFImport, BlockThatContainsItselfLosesTheReferenceAndSaysSo)
{
    const std::string file = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nLoop\n  0\nLINE\n 11\n1\n"
                             "  0\nINSERT\n  2\nLOOP\n  0\nENDBLK\n  0\nENDSEC\n"
                             "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nLoop\n  0\nENDSEC\n  0\nEOF\n";
    ASSERT_TRUE(Reader.ImportFile(Write("loop.dxf", file), Canvas));
    const TCADBlock* loop = Canvas.BlockList->FindByName("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetObjectCount(), 1);
    EXPECT_EQ(CountOf("Insert"), 1);
    EXPECT_NE(Reader.ImportSummary({}).find("1 block reference was dropped because its block would contain itself"),
              std::string::npos)
        << Reader.ImportSummary({});
}

TEST_F(DXFImport, ReadsEveryReleaseOfEzdxfAsEzdxfReadsIt)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    for (const std::string& release : Releases) {
        QFile manifestFile(QString::fromStdString(fixtures.File(release + ".json")));
        ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
        const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
        for (const std::string form : {".dxf", "-bin.dxf"}) {
            SCOPED_TRACE(release + form);
            TCADCanvas canvas;
            TDXFReader2018 reader;
            ASSERT_TRUE(reader.ImportFile(fixtures.File(release + form), canvas));
            EXPECT_TRUE(reader.ErrorMessage.empty()) << reader.ErrorMessage;

            const QJsonObject kinds = manifest["kinds"].toObject();
            int32_t expectedInserted = 0;
            for (auto kind = kinds.begin(); kind != kinds.end(); ++kind) {
                const std::string dxfType = kind.key().toStdString();
                const int32_t expected = kind.value().toInt();
                const auto ours = TypeNames.find(dxfType);
                int32_t found = 0;
                if (ours != TypeNames.end()) {
                    for (int32_t i = 0; i < canvas.Objects->Count(); ++i)
                        found += canvas.Objects->Get(i)->GetTypeName() == ours->second ? 1 : 0;
                    expectedInserted += expected;
                } else {
                    const auto skipped = reader.SkippedTypes.find(dxfType);
                    found = skipped == reader.SkippedTypes.end() ? 0 : skipped->second;
                }
                EXPECT_EQ(found, expected) << dxfType;
            }
            EXPECT_EQ(canvas.Objects->Count(), expectedInserted);
            for (const QJsonValue block : manifest["blocks"].toArray())
                EXPECT_NE(canvas.BlockList->FindByName(block.toString().toStdString()), nullptr);
            for (const QJsonValue layer : manifest["layers"].toArray())
                EXPECT_NE(canvas.FindLayer(layer.toString().toStdString()), nullptr);

            const TCADLine* line = First<TCADLine>(canvas);
            ASSERT_NE(line, nullptr);
            EXPECT_DOUBLE_EQ(line->Points.at(0).x, 1000000.125);
            EXPECT_DOUBLE_EQ(line->Points.at(1).y, 2000003.75);
            EXPECT_EQ(line->GetLayer()->Name(), "Stra\xC3\x9F" "e");
            const TCADCircle* circle = First<TCADCircle>(canvas);
            ASSERT_NE(circle, nullptr);
            EXPECT_DOUBLE_EQ(circle->Radius, 2.25);
            EXPECT_DOUBLE_EQ(circle->Points.at(0).y, 6.0);
            const TCADText* text = First<TCADText>(canvas);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln");
            EXPECT_DOUBLE_EQ(text->height, 0.5);
            const TCADArc* arc = First<TCADArc>(canvas);
            ASSERT_NE(arc, nullptr);
            EXPECT_NEAR(arc->GetRadius(), 3.0, 1e-9);
            EXPECT_EQ(arc->GetLayer()->Name(), "Kerb");
            const TCADInsert* insert = First<TCADInsert>(canvas);
            ASSERT_NE(insert, nullptr);
            EXPECT_EQ(insert->blockName, "Mark");
            EXPECT_DOUBLE_EQ(insert->scaleX, 2.0);
            EXPECT_DOUBLE_EQ(insert->rotation, 45.0);
            ASSERT_EQ(insert->Attributes.Count(), 1);
            EXPECT_EQ(dynamic_cast<TCADText*>(insert->Attributes.Get(0))->text, "V1");
            EXPECT_EQ(canvas.BlockList->FindByName("Mark")->GetObjectCount(), 2);
            EXPECT_EQ(reader.PendingEntities.size(), 1u);
            if (release != "R12") {
                const TCADPolyline* polyline = First<TCADPolyline>(canvas);
                ASSERT_NE(polyline, nullptr);
                ASSERT_EQ(polyline->PointCount(), 3);
                EXPECT_DOUBLE_EQ(polyline->Points[2].y, 4.0);
                EXPECT_DOUBLE_EQ(polyline->GetStartWidth(1), 0.1);
            }
        }
    }
}

struct TBrokenCase {
    const char* Name;
    // The broken file made from the text and binary files of R2018.
    std::string (*Make)(const std::string& text, const std::string& binary);
    const char* Message;
    bool KeepsTheFirstLine;
};

std::string CutBeforeTheCircle(const std::string& text, const std::string&)
{
    return text.substr(0, text.find("CIRCLE", text.find("ENTITIES")) + 3);
}
std::string CutBinaryInHalf(const std::string&, const std::string& binary) { return binary.substr(0, binary.size() / 2); }
std::string WithoutEof(const std::string& text, const std::string&) { return text.substr(0, text.rfind("EOF")); }
std::string LettersForACode(const std::string& text, const std::string&)
{
    std::string broken = text;
    broken.replace(broken.find("\n 10\n", broken.find("CIRCLE", broken.find("ENTITIES"))), 5, "\nxy\n");
    return broken;
}
std::string OversizedCode(const std::string& text, const std::string&)
{
    std::string broken = text;
    broken.replace(broken.find("\n 10\n", broken.find("CIRCLE", broken.find("ENTITIES"))), 5,
                   "\n99999999999\n");
    return broken;
}
std::string EndlessValue(const std::string& text, const std::string&)
{
    return text.substr(0, text.find("CIRCLE", text.find("ENTITIES"))) + "TEXT\n  1\n" + std::string(4 << 20, 'x');
}

class DXFBrokenImport : public DXFImport, public testing::WithParamInterface<TBrokenCase> {};

TEST_P(DXFBrokenImport, KeepsWhatCameBeforeAndSaysWhere)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    const std::string bytes =
        GetParam().Make(ReadBytes(fixtures.File("R2018.dxf")), ReadBytes(fixtures.File("R2018-bin.dxf")));
    ASSERT_TRUE(Reader.ImportFile(Write("broken.dxf", bytes), Canvas));
    EXPECT_NE(Reader.ErrorMessage.find(GetParam().Message), std::string::npos) << Reader.ErrorMessage;
    EXPECT_NE(Reader.ImportSummary("DXF import").find(Reader.ErrorMessage), std::string::npos);
    if (GetParam().KeepsTheFirstLine) {
        EXPECT_EQ(CountOf("Line"), 1);
    }
}

TEST_F(DXFImport, MissingEofNamesTheFileSize)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const std::string bytes = WithoutEof(ReadBytes(test::TEzdxfFixtures::Get().File("R2018.dxf")), {});
    ASSERT_TRUE(Reader.ImportFile(Write("noeof.dxf", bytes), Canvas));
    EXPECT_NE(Reader.ImportSummary({}).find("file ended early at byte " + std::to_string(bytes.size())),
              std::string::npos)
        << Reader.ImportSummary({});
}

INSTANTIATE_TEST_SUITE_P(
    Files, DXFBrokenImport,
    testing::Values(TBrokenCase{"CutInsideEntities", &CutBeforeTheCircle, "file ended early at byte", true},
                    TBrokenCase{"BinaryCutInHalf", &CutBinaryInHalf, "file ended early at byte", false},
                    TBrokenCase{"WithoutEof", &WithoutEof, "file ended early at byte", true},
                    TBrokenCase{"LettersForACode", &LettersForACode, "holds no group code", true},
                    TBrokenCase{"OversizedCode", &OversizedCode, "holds no group code", true},
                    TBrokenCase{"EndlessValue", &EndlessValue, "file ended early at byte", true}),
    [](const testing::TestParamInfo<TBrokenCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ordax
