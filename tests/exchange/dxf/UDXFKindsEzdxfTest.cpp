// The annotation, raster, mask and mesh kinds of files ezdxf writes, in
// every release that has them and in both forms, compared field by field
// with what ezdxf itself reads from the same files.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "exchange/dxf/UDXFMLeaderStyles.h"
#include "exchange/dxf/UDXFTokenizer.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/dimension/UCADDimension.h"
#include "entities/solids/UCADAcisEntity.h"
#include "entities/solids/UCADImage.h"
#include "entities/solids/UCADPolyfaceMesh.h"
#include "entities/solids/UCADWipeout.h"
#include "support/EzdxfFixtures.h"
#include "support/GeometryExpect.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <map>

namespace ordax {
namespace {

const std::vector<std::string> Releases{"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};

using test::ExpectPointNear;

TPoint3D PointOf(const QJsonValue& value)
{
    const QJsonArray xyz = value.toArray();
    return TPoint3D{xyz[0].toDouble(), xyz[1].toDouble(), xyz.size() > 2 ? xyz[2].toDouble() : 0.0};
}

int32_t ExpectedDimensionKind(const QJsonObject& record)
{
    if (record["type"].toString() == "ARC_DIMENSION")
        return dkArcLength;
    const double angle = record["angle"].toDouble();
    switch (record["dimtype"].toInt()) {
    case 0: return angle == 0.0 ? dkLinearHorizontal : angle == 90.0 ? dkLinearVertical : dkLinearRotated;
    case 1: return dkAligned;
    case 2:
    case 5: return dkAngular;
    case 3: return dkDiameter;
    case 4: return dkRadius;
    default: return dkOrdinate;
    }
}

void CheckDimension(const TDrawObject& entity, const QJsonObject& record)
{
    const auto* dimension = dynamic_cast<const TCADDimension*>(&entity);
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->dimType, ExpectedDimensionKind(record));
    EXPECT_EQ(dimension->ang2Line, record["dimtype"].toInt() == 2 && record["type"].toString() == "DIMENSION");
    EXPECT_EQ(dimension->dimStyleName, record["style"].toString().toStdString());
    EXPECT_EQ(dimension->sourceBlock, record["block"].toString().toStdString());
    const QJsonObject points = record["points"].toObject();
    for (auto point = points.begin(); point != points.end(); ++point) {
        const int32_t role = point.key().toInt();
        if (dimension->DefPointIndex(role) < 0)
            continue;
        SCOPED_TRACE(role);
        ExpectPointNear(dimension->GetDefPoint(role), PointOf(point.value()));
    }
}

void CheckLeader(const TDrawObject& entity, const QJsonObject& record)
{
    const QJsonArray vertices = record["vertices"].toArray();
    ASSERT_EQ(entity.GetTypeName(), "Multileader");
    ExpectPointNear(entity.GetPoint(0), PointOf(vertices.first()));
    ExpectPointNear(entity.GetPoint(entity.PointCount() - 1), PointOf(vertices.last()));
}

void CheckMultileader(const TDrawObject& entity, const QJsonObject& record)
{
    const auto* multileader = dynamic_cast<const TCADMultileader*>(&entity);
    ASSERT_NE(multileader, nullptr);
    EXPECT_EQ(multileader->Text, record["text"].toString().toStdString());
    EXPECT_NEAR(multileader->Style->textHeight * record["scale"].toDouble(), record["char_height"].toDouble(), 1e-9);
    const QJsonArray lines = record["lines"].toArray();
    ASSERT_EQ(multileader->LeaderLineCount(), lines.size());
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const TPoint3DArray points = multileader->GetLeaderLinePoints(static_cast<int32_t>(line));
        ASSERT_FALSE(points.empty());
        ExpectPointNear(points.front(), PointOf(lines[line].toArray().first()));
    }
    ExpectPointNear(multileader->GetPoint(multileader->PointCount() - 1),
                    PointOf(record["landings"].toArray().first()));
}

void CheckImage(const TDrawObject& entity, const QJsonObject& record)
{
    const auto* image = dynamic_cast<const TCADImage*>(&entity);
    ASSERT_NE(image, nullptr);
    const TPoint3D u = PointOf(record["u"]);
    const TPoint3D v = PointOf(record["v"]);
    const QJsonArray pixels = record["pixels"].toArray();
    ExpectPointNear(image->GetPoint(0), PointOf(record["insert"]));
    EXPECT_EQ(image->PixelWidth, pixels[0].toInt());
    EXPECT_EQ(image->PixelHeight, pixels[1].toInt());
    EXPECT_NEAR(image->WorldWidth, std::hypot(u.x, u.y) * pixels[0].toDouble(), 1e-9);
    EXPECT_NEAR(image->WorldHeight, std::hypot(v.x, v.y) * pixels[1].toDouble(), 1e-9);
    EXPECT_NEAR(image->Rotation, std::atan2(u.y, u.x) * 180.0 / std::numbers::pi, 1e-9);
    EXPECT_EQ(image->Brightness, record["brightness"].toInt());
    EXPECT_EQ(image->Contrast, record["contrast"].toInt());
    EXPECT_EQ(image->GetFade(), record["fade"].toInt());
}

void CheckWipeout(const TDrawObject& entity, const QJsonObject& record)
{
    ASSERT_NE(dynamic_cast<const TCADWipeout*>(&entity), nullptr);
    const QJsonArray vertices = record["vertices"].toArray();
    ASSERT_EQ(entity.PointCount(), vertices.size());
    for (int32_t i = 0; i < entity.PointCount(); ++i)
        ExpectPointNear(entity.GetPoint(i), PointOf(vertices[i]));
}

void CheckMesh(const TDrawObject& entity, const QJsonObject& record)
{
    const auto* mesh = dynamic_cast<const TCADPolyfaceMesh*>(&entity);
    ASSERT_NE(mesh, nullptr);
    const QJsonArray vertices = record["vertices"].toArray();
    ASSERT_EQ(mesh->PointCount(), vertices.size());
    for (int32_t i = 0; i < mesh->PointCount(); ++i)
        ExpectPointNear(mesh->GetPoint(i), PointOf(vertices[i]));
    // Quadrilaterals stay whole, other faces become fans of triangles.
    int32_t expectedFaces = 0;
    for (const QJsonValue face : record["faces"].toArray())
        expectedFaces += face.toArray().size() == 4 ? 1 : static_cast<int32_t>(face.toArray().size()) - 2;
    EXPECT_EQ(mesh->FaceCount(), expectedFaces);
}

void CheckPolylineMesh(const TDrawObject& entity, const QJsonObject& record)
{
    const auto* mesh = dynamic_cast<const TCADPolyfaceMesh*>(&entity);
    ASSERT_NE(mesh, nullptr);
    if (record["polyface"].toBool()) {
        const QJsonArray faces = record["faces"].toArray();
        ASSERT_EQ(mesh->FaceCount(), faces.size());
        for (int32_t f = 0; f < mesh->FaceCount(); ++f) {
            const TPoint3DArray corners = mesh->FaceCorners(f);
            const QJsonArray expected = faces[f].toArray();
            ASSERT_EQ(corners.size(), static_cast<size_t>(expected.size()));
            for (size_t c = 0; c < corners.size(); ++c)
                ExpectPointNear(corners[c], PointOf(expected[static_cast<qsizetype>(c)]));
        }
        return;
    }
    const int32_t m = record["m"].toInt();
    const int32_t n = record["n"].toInt();
    const QJsonArray vertices = record["vertices"].toArray();
    ASSERT_EQ(mesh->PointCount(), vertices.size());
    for (int32_t i = 0; i < mesh->PointCount(); ++i)
        ExpectPointNear(mesh->GetPoint(i), PointOf(vertices[i]));
    EXPECT_EQ(mesh->FaceCount(), (m - 1) * (n - 1));
}

// SAT text in files of 2000 to 2010 is kept as written, each character but
// the blank turned about 159.
std::string DecodedSatLine(const std::string& raw)
{
    std::string line = raw;
    for (char& c : line)
        if (c != ' ')
            c = static_cast<char>(159 - static_cast<unsigned char>(c));
    return line;
}

void CheckBody(const TDrawObject& entity, const QJsonObject& record)
{
    const auto* body = dynamic_cast<const TCADAcisEntity*>(&entity);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->DxfTypeName, "3DSOLID");
    const std::string sab = record["sab"].toString().toStdString();
    if (!sab.empty()) {
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(body->SabData.data()),
                             static_cast<qsizetype>(body->SabData.size()))
                      .toHex()
                      .toUpper()
                      .toStdString(),
                  sab);
        return;
    }
    const QJsonArray sat = record["sat"].toArray();
    ASSERT_EQ(body->SatLines.size(), static_cast<size_t>(sat.size()));
    for (size_t i = 0; i < body->SatLines.size(); ++i)
        EXPECT_EQ(DecodedSatLine(body->SatLines[i]), sat[static_cast<qsizetype>(i)].toString().toStdString());
}

using TCheck = std::function<void(const TDrawObject&, const QJsonObject&)>;

const std::map<QString, TCheck>& Checks()
{
    static const std::map<QString, TCheck> checks{
        {"DIMENSION", CheckDimension},
        {"ARC_DIMENSION", CheckDimension},
        {"LEADER", CheckLeader},
        {"MULTILEADER", CheckMultileader},
        {"IMAGE", CheckImage},
        {"WIPEOUT", CheckWipeout},
        {"MESH", CheckMesh},
        {"3DSOLID", CheckBody},
        {"POLYLINE", CheckPolylineMesh},
    };
    return checks;
}

// One imported kinds file, with what ezdxf read from it.
struct TKindsFile {
    std::string Release;
    std::string Path;
    QJsonObject Manifest;
    TCADCanvas Canvas;
    TDXFReader2018 Reader;
};

// Imports the text and binary kinds files of every release and hands each
// to the check.
void ForEachKindsFile(const std::function<void(TKindsFile&)>& check)
{
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    for (const std::string& release : Releases) {
        QFile manifestFile(QString::fromStdString(fixtures.File(release + "-kinds.json")));
        ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
        const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
        for (const std::string form : {"-kinds.dxf", "-kinds-bin.dxf"}) {
            SCOPED_TRACE(release + form);
            TKindsFile file;
            file.Release = release;
            file.Path = fixtures.File(release + form);
            file.Manifest = manifest;
            ASSERT_TRUE(file.Reader.ImportFile(file.Path, file.Canvas));
            EXPECT_TRUE(file.Reader.ErrorMessage.empty()) << file.Reader.ErrorMessage;
            check(file);
        }
    }
}

TEST(DXFKindsEzdxf, EveryKindOfEveryReleaseArrivesAsEzdxfReadsIt)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    ForEachKindsFile([](TKindsFile& file) {
        int32_t checked = 0;
        for (auto entry = file.Manifest.begin(); entry != file.Manifest.end(); ++entry) {
            const QJsonObject record = entry.value().toObject();
            const auto check = Checks().find(record["type"].toString());
            if (check == Checks().end())
                continue;
            SCOPED_TRACE(entry.key().toStdString() + " " + record["type"].toString().toStdString());
            const TDrawObject* entity = file.Canvas.FindObjectByHandle(entry.key().toStdString());
            ASSERT_NE(entity, nullptr);
            check->second(*entity, record);
            ++checked;
        }
        EXPECT_GE(checked, file.Release == "R12" ? 10 : 17);
    });
}

// The pairs of each MLEADERSTYLE object of a file by its handle.
std::map<std::string, TDxfGroupValues> MLeaderStyleObjects(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    const std::unique_ptr<TDXFTokenizer> tokenizer = CreateDxfTokenizer(stream);
    std::map<std::string, TDxfGroupValues> objects;
    TDxfGroupValues* current = nullptr;
    std::string handle;
    int32_t code = 0;
    std::string_view value;
    while (tokenizer->ReadPair(code, value)) {
        if (code == 0) {
            current = value == "MLEADERSTYLE" ? &objects["pending"] : nullptr;
            continue;
        }
        if (current == nullptr)
            continue;
        AppendGroupValue(*current, code, value);
        if (code == 5) {
            objects[std::string(value)] = std::move(*current);
            objects.erase("pending");
            current = &objects[std::string(value)];
        }
    }
    return objects;
}

TEST(DXFKindsEzdxf, MultileaderStylesReadAsEzdxfReadsThem)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    ForEachKindsFile([](TKindsFile& file) {
        if (file.Release == "R12")
            return;
        const QJsonObject& manifest = file.Manifest;
        const TDXFReader2018& reader = file.Reader;
        const auto objects = MLeaderStyleObjects(file.Path);
        int32_t checked = 0;
        for (auto entry = manifest.begin(); entry != manifest.end(); ++entry) {
            const QJsonObject r = entry.value().toObject();
            if (r["type"].toString() != "MLEADERSTYLE")
                continue;
            const auto pairs = objects.find(entry.key().toStdString());
            ASSERT_NE(pairs, objects.end());
            // Every value the file gives must replace these.
            TMLeaderStyle style("Read");
            style.textHeight = style.arrowSize = style.landingGap = style.doglegLength = -7.0;
            style.textStyle = "none";
            ReadMLeaderStyle(style, pairs->second, reader.HandleNames);
            EXPECT_EQ(style.Handle, entry.key().toStdString());
            EXPECT_EQ(style.contentType, r["content_type"].toInt());
            EXPECT_EQ(style.leaderType, r["leader_type"].toInt());
            EXPECT_EQ(style.leaderLineweight, r["leader_lineweight"].toInt());
            EXPECT_EQ(style.landing, r["has_landing"].toInt() != 0);
            EXPECT_EQ(style.dogleg, r["has_dogleg"].toInt() != 0);
            EXPECT_DOUBLE_EQ(style.landingGap, r["landing_gap_size"].toDouble());
            EXPECT_DOUBLE_EQ(style.doglegLength, r["dogleg_length"].toDouble());
            EXPECT_DOUBLE_EQ(style.arrowSize, r["arrow_head_size"].toDouble());
            EXPECT_DOUBLE_EQ(style.textHeight, r["char_height"].toDouble());
            EXPECT_DOUBLE_EQ(style.breakSize, r["break_gap_size"].toDouble());
            EXPECT_DOUBLE_EQ(style.alignSpace, r["align_space"].toDouble());
            EXPECT_DOUBLE_EQ(style.scale, r["scale"].toDouble());
            EXPECT_EQ(style.leftAttach, r["text_left_attachment_type"].toInt());
            EXPECT_EQ(style.rightAttach, r["text_right_attachment_type"].toInt());
            EXPECT_EQ(style.topAttach, r["text_top_attachment_type"].toInt());
            EXPECT_EQ(style.bottomAttach, r["text_bottom_attachment_type"].toInt());
            EXPECT_EQ(style.blockConnect, r["block_connection_type"].toInt());
            EXPECT_EQ(style.maxPoints, r["max_leader_segments_points"].toInt());
            EXPECT_EQ(style.textStyle, r["text_style"].toString().toStdString());
            ++checked;
        }
        EXPECT_GE(checked, 1);
    });
}

std::string ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The text file of 2018 cut a few lines into the first record of each kind:
// the import keeps what came before, says where the file ended and never
// crashes on the record cut short.
class DXFKindsCut : public testing::TestWithParam<const char*> {};

TEST_P(DXFKindsCut, KeepsWhatCameBeforeAndSaysWhere)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    const std::string text = ReadBytes(fixtures.File("R2018-kinds.dxf"));
    const size_t entities = text.find("ENTITIES");
    const size_t record = text.find(std::string("\n") + GetParam() + "\n", entities);
    ASSERT_NE(record, std::string::npos);
    size_t cut = record + 1;
    for (int line = 0; line < 9 && cut != std::string::npos; ++line)
        cut = text.find('\n', cut + 1);
    ASSERT_NE(cut, std::string::npos);
    QTemporaryDir folder;
    const std::string path = folder.filePath("cut.dxf").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(cut));
    }
    TCADCanvas canvas;
    TDXFReader2018 reader;
    ASSERT_TRUE(reader.ImportFile(path, canvas));
    EXPECT_NE(reader.ErrorMessage.find("file ended early at byte"), std::string::npos) << reader.ErrorMessage;
    // The dimensions come first in the file.
    if (std::string(GetParam()) != "DIMENSION") {
        EXPECT_NE(canvas.FindObjectByHandle("2F"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DXFKindsCut,
                         testing::Values("DIMENSION", "ARC_DIMENSION", "LEADER", "MULTILEADER", "IMAGE", "WIPEOUT",
                                         "MESH", "3DSOLID", "POLYLINE", "ACDSDATA"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace ordax
