// Whole drawings through the native document: each entity kind saved and
// loaded again, plain and compressed, compared field by field; a loaded
// document saved again gives the same bytes (apart from the date).

#include "znml/document/UZNMLDocumentLoader.h"
#include "znml/document/UZNMLDocumentWriter.h"
#include "znml/document/UZNMLGzip.h"

#include "canvas/UCADCanvas.h"
#include "core/model/ULayers.h"
#include "core/text/UCADShape.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UCADXLine.h"
#include "entities/solids/UCADSectionPlane.h"

#include "support/TempFolderTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <sstream>

namespace ordax {
namespace {

// Survey coordinates with a few decimals: the document keeps ten.
constexpr TPoint3D A{2501234.125, 6712345.5, 101.25};
constexpr TPoint3D B{2501260.75, 6712301.25, 99.5};
constexpr TPoint3D C{2501290.5, 6712340.0, 100.0};

struct TKindCase {
    const char* Name;
    std::function<std::unique_ptr<TDrawObject>(TCADCanvas*)> Make;
};

const std::vector<TKindCase> KindCases{
    {"Line", [](TCADCanvas* c) { return std::make_unique<TCADLine>(c, A, B); }},
    {"Arc",
     [](TCADCanvas* c) {
         auto arc = std::make_unique<TCADArc>(c);
         arc->AddPoint(A);
         arc->AddPoint(C);
         arc->AddPoint(B);
         return arc;
     }},
    {"ArcFacingDown",
     [](TCADCanvas* c) {
         auto arc = std::make_unique<TCADArc>(c);
         arc->AddPoint(A);
         arc->AddPoint(C);
         arc->AddPoint(B);
         arc->SetNormal({0.0, 0.0, -1.0});
         return arc;
     }},
    {"Circle", [](TCADCanvas* c) { return std::make_unique<TCADCircle>(c, A, 12.5); }},
    {"TiltedCircle",
     [](TCADCanvas* c) {
         auto circle = std::make_unique<TCADCircle>(c, A, 3.25);
         circle->SetNormal(0.0, 0.6, 0.8);
         return circle;
     }},
    {"Point",
     [](TCADCanvas* c) {
         auto point = std::make_unique<TCADPoint>(c, A);
         point->SetPointStyle(psXSquare, 0.75);
         return point;
     }},
    {"Shape",
     [](TCADCanvas* c) {
         auto shape = std::make_unique<TCADShape>(c, A);
         shape->Size = 2.5;
         shape->Rotation = 30;
         shape->WidthFactor = 0.75;
         shape->Oblique = 12;
         shape->ShapeNumber = 135;
         shape->ShapeName = "TRACK1";
         shape->ShapeFile = "ltypeshp.shx";
         return shape;
     }},
    {"Ellipse",
     [](TCADCanvas* c) {
         auto ellipse = std::make_unique<TCADEllipse>(c, A, 20.0, 7.5, 35.0);
         ellipse->SetParameterRange(0.5, 2.25);
         return ellipse;
     }},
    {"Rectangle", [](TCADCanvas* c) { return std::make_unique<TCADRectangle>(c, A, B); }},
    {"XLine", [](TCADCanvas* c) { return std::make_unique<TCADXLine>(c, A, B); }},
    {"Arrow",
     [](TCADCanvas* c) {
         auto arrow = std::make_unique<TCADArrow>(c, A, B);
         arrow->HeadAtStart = true;
         arrow->HeadAtEnd = false;
         arrow->HeadSize = 2.5;
         arrow->Style = asFilled;
         return arrow;
     }},
    {"SectionPlane",
     [](TCADCanvas* c) { return std::make_unique<TCADSectionPlane>(c, A, TPoint3D{0.0, 0.6, 0.8}, "Cut A-A"); }},
    {"PolylineWithBulgesAndWidths",
     [](TCADCanvas* c) {
         auto polyline = std::make_unique<TCADPolyline>(c);
         for (const TPoint3D& p : {A, B, C})
             polyline->AddVertex(TPoint3D{p.x, p.y, 0.0});
         polyline->Closed = true;
         polyline->SetBulge(1, 0.5);
         polyline->SetVertexWidths(0, 0.25, 1.5);
         return polyline;
     }},
    {"SplineThroughFitPoints",
     [](TCADCanvas* c) {
         auto spline = std::make_unique<TCADSpline>(c);
         for (const TPoint3D& p : {A, B, C})
             spline->AddFitPoint(p);
         return spline;
     }},
    {"3DPolyline",
     [](TCADCanvas* c) {
         auto polyline = std::make_unique<TCAD3DPolyline>(c);
         polyline->SetVertices({A, B, C});
         return polyline;
     }},
    {"Text", [](TCADCanvas* c) { return std::make_unique<TCADText>(c, A, "Kerb \\n \"K1\" ]]> <b>"); }},
    {"MText", [](TCADCanvas* c) { return std::make_unique<TCADMText>(c, B, "First\\PSecond {\\fArial;line}"); }},
    {"Hatch",
     [](TCADCanvas* c) {
         auto hatch = std::make_unique<TCADHatch>(c);
         for (const TPoint3D& p : {A, B, C})
             hatch->AddPoint(p);
         hatch->hatchPatternName = "SOLID";
         hatch->Associative = false;
         return hatch;
     }},
};

std::string Snapshot(TDrawObject& object)
{
    std::ostringstream out;
    object.SaveState(out);
    return out.str();
}

// The common attributes that the snapshot leaves out, then the snapshot.
void ExpectSameEntity(TDrawObject& a, TDrawObject& b)
{
    EXPECT_EQ(b.GetTypeName(), a.GetTypeName());
    EXPECT_EQ(b.handle, a.handle);
    EXPECT_EQ(b.tag, a.tag);
    ASSERT_NE(b.GetLayer(), nullptr);
    EXPECT_EQ(b.GetLayer()->Name(), a.GetLayer()->Name());
    EXPECT_EQ(b.description, a.description);
    EXPECT_EQ(b.xdata, a.xdata);
    EXPECT_EQ(b.PointStyle, a.PointStyle);
    EXPECT_EQ(b.PointSize, a.PointSize);
    EXPECT_EQ(Snapshot(b), Snapshot(a));
}

// Gives the entity values for every common attribute that the defaults
// would not show.
void Dress(TDrawObject& object, TCADCanvas& canvas)
{
    object.SetLayer(canvas.EnsureLayer("Kerbs"));
    object.color = 0x2080FF;
    object.lineType = ltDashed;
    object.lineWidth = 35;
    object.thickness = 0.5;
    object.tag = 5000000000;
    object.description = "Kerb \"as built\" & <checked> ]]>";
    object.AddXData(1001, "ORDAX");
    object.AddXData(1040, "2.5");
}

struct TRoundTripParam {
    const TKindCase* Kind;
    const char* Extension;
};

class ZNMLDocumentKinds : public test::TempFolderTest, public testing::WithParamInterface<TRoundTripParam> {};

TEST_P(ZNMLDocumentKinds, EntityReadsBackFieldByField)
{
    TCADCanvas source;
    TDrawObject* entity = source.AddObject(GetParam().Kind->Make(&source));
    Dress(*entity, source);
    const std::string path = PathOf(std::string("drawing") + GetParam().Extension);
    WriteZNMLDocument(source, path);
    TCADCanvas target;
    ReadZNMLDocument(target, path);
    ASSERT_EQ(target.Objects->Count(), 1);
    ExpectSameEntity(*entity, *target.Objects->Get(0));
}

std::vector<TRoundTripParam> RoundTripParams()
{
    std::vector<TRoundTripParam> params;
    for (const TKindCase& kind : KindCases)
        for (const char* extension : {".znxml", ".znz"})
            params.push_back({&kind, extension});
    return params;
}

INSTANTIATE_TEST_SUITE_P(EachKind, ZNMLDocumentKinds, testing::ValuesIn(RoundTripParams()),
                         [](const testing::TestParamInfo<TRoundTripParam>& info) {
                             return std::string(info.param.Kind->Name) +
                                    (std::string(info.param.Extension) == ".znz" ? "Compressed" : "Plain");
                         });

class ZNMLDocumentResave : public test::TempFolderTest {
protected:
    // Every kind twice, on two layers.
    static void FillDrawing(TCADCanvas& canvas)
    {
        for (int round = 0; round < 2; ++round)
            for (const TKindCase& kind : KindCases) {
                TDrawObject* entity = canvas.AddObject(kind.Make(&canvas));
                if (round == 1)
                    Dress(*entity, canvas);
            }
    }

    static std::string WithoutDate(const std::string& text)
    {
        return std::regex_replace(text, std::regex("date=\"[0-9-]+\""), "date=\"\"");
    }

    std::string TextOf(const std::string& path) const
    {
        std::vector<std::string> lines;
        if (IsGzipFile(path))
            EXPECT_TRUE(ReadGzipLines(path, lines).Damage.empty());
        else
            return ReadBytes(path);
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text;
    }
};

TEST_F(ZNMLDocumentResave, LoadedDocumentSavesToTheSameBytes)
{
    for (const char* extension : {".znxml", ".znz"}) {
        SCOPED_TRACE(extension);
        TCADCanvas source;
        FillDrawing(source);
        const std::string first = PathOf(std::string("first") + extension);
        const std::string second = PathOf(std::string("second") + extension);
        source.TemplateDescription = "Roads \"A\" & <B> ]]>";
        source.EnsureLayer("Kerbs")->description = "Kerbs \"as built\" ]]> & <checked>";
        WriteZNMLDocument(source, first);
        TCADCanvas loaded;
        ReadZNMLDocument(loaded, first);
        EXPECT_EQ(loaded.TemplateDescription, source.TemplateDescription);
        EXPECT_EQ(loaded.FindLayer("Kerbs")->description, source.FindLayer("Kerbs")->description);
        WriteZNMLDocument(loaded, second);
        const std::string text = TextOf(first);
        EXPECT_NE(text.find("<Entity type=\"SectionPlane\""), std::string::npos);
        EXPECT_EQ(WithoutDate(TextOf(second)), WithoutDate(text));
    }
}

} // namespace
} // namespace ordax
