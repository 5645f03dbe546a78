// The hatch element: each kind of hatch written through document text, read
// back and compared field by field; the options a drawing's current hatch
// settings must not replace; the number lists; the pattern from the element
// or from the pattern files; and damaged children.

#include "znml/elements/UZNMLHatch.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/text/UHatchPatterns.h"
#include "entities/basic/UCADHatch.h"
#include "znml/elements/UZNMLEntityBase.h"
#include "znml/elements/UZNMLStreamEntityBase.h"
#include "znml/elements/UZNMLStreamHatch.h"
#include "znml/elements/UZNMLValues.h"

#include "support/GeometryExpect.h"
#include "support/HatchPatternScope.h"
#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace ordax {
namespace {

using test::ElementRoundTrip;

constexpr const char* LibraryPatternName = "ZNMLTEST_STRIPES";

THatchPatternLine StripeLine()
{
    THatchPatternLine line;
    line.Angle = 45;
    line.OriginX = 1;
    line.DeltaX = 0.5;
    line.DeltaY = 2;
    line.Dashes = {1.5, -0.25, 0};
    return line;
}

// The pattern files with one pattern of this suite's own.
class TLibraryScope : public test::THatchPatternScope {
public:
    TLibraryScope() : THatchPatternScope(Patterns()) {}

private:
    static std::vector<std::unique_ptr<THatchPatternDef>> Patterns()
    {
        auto def = std::make_unique<THatchPatternDef>();
        def->Name = LibraryPatternName;
        def->AddLine(StripeLine());
        std::vector<std::unique_ptr<THatchPatternDef>> patterns;
        patterns.push_back(std::move(def));
        return patterns;
    }
};

std::unique_ptr<TCADHatch> SquareHatch(TCADCanvas* canvas)
{
    auto hatch = std::make_unique<TCADHatch>(canvas);
    for (const TPoint3D& p : {TPoint3D{1000000, 5000000, 0}, TPoint3D{1000010, 5000000, 0},
                              TPoint3D{1000010, 5000010, 0}, TPoint3D{1000000, 5000010, 0}})
        hatch->AddPoint(p);
    hatch->hatchPatternName = "SOLID";
    hatch->Associative = false;
    return hatch;
}

// Reals are written with 15 significant digits: a turned and scaled pattern
// reads back to that precision.
void ExpectSameReal(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-14);
}

void ExpectSamePattern(const THatchPatternDef* a, const THatchPatternDef* b)
{
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr)
        return;
    EXPECT_EQ(b->Name, a->Name);
    EXPECT_EQ(b->Description, a->Description);
    ASSERT_EQ(b->Count(), a->Count());
    for (int32_t i = 0; i < a->Count(); ++i) {
        SCOPED_TRACE(i);
        const THatchPatternLine& x = a->Lines[static_cast<size_t>(i)];
        const THatchPatternLine& y = b->Lines[static_cast<size_t>(i)];
        ExpectSameReal(y.Angle, x.Angle);
        ExpectSameReal(y.OriginX, x.OriginX);
        ExpectSameReal(y.OriginY, x.OriginY);
        ExpectSameReal(y.DeltaX, x.DeltaX);
        ExpectSameReal(y.DeltaY, x.DeltaY);
        ASSERT_EQ(y.Dashes.size(), x.Dashes.size());
        for (size_t k = 0; k < x.Dashes.size(); ++k)
            ExpectSameReal(y.Dashes[k], x.Dashes[k]);
    }
}

void ExpectSameHatch(const TCADHatch& a, const TCADHatch& b)
{
    ASSERT_EQ(b.PointCount(), a.PointCount());
    for (int32_t i = 0; i < a.PointCount(); ++i)
        test::ExpectPointEq(b.GetPoint(i), a.GetPoint(i));
    for (int32_t i = 0; i < a.PointCount(); ++i)
        EXPECT_EQ(b.GetBulge(i), a.GetBulge(i)) << i;
    ASSERT_EQ(b.GetIslandCount(), a.GetIslandCount());
    for (int32_t i = 0; i < a.GetIslandCount(); ++i) {
        const TPoint3DArray x = a.GetIsland(i);
        const TPoint3DArray y = b.GetIsland(i);
        ASSERT_EQ(y.size(), x.size());
        for (size_t k = 0; k < x.size(); ++k)
            test::ExpectPointEq(y[k], x[k]);
    }
    EXPECT_EQ(b.IslandMode, a.IslandMode);
    EXPECT_EQ(b.GradientName, a.GradientName);
    EXPECT_EQ(b.GradientAngle, a.GradientAngle);
    EXPECT_EQ(b.GradientShift, a.GradientShift);
    EXPECT_EQ(b.GradientSingleColor, a.GradientSingleColor);
    EXPECT_EQ(b.GradientTint, a.GradientTint);
    EXPECT_EQ(b.GradientColor2, a.GradientColor2);
    EXPECT_EQ(b.Associative, a.Associative);
    EXPECT_EQ(b.DoubleHatch, a.DoubleHatch);
    EXPECT_EQ(b.PatternType, a.PatternType);
    EXPECT_EQ(b.HatchStyle, a.HatchStyle);
    test::ExpectPointEq(b.GetPatternOrigin(), a.GetPatternOrigin());
    ExpectSamePattern(a.GetPatternDef(), b.GetPatternDef());
}

struct THatchCase {
    const char* Name;
    std::function<void(TCADHatch&)> Change;
};

// Read on a drawing whose current hatch settings differ from every saved
// value, so nothing passes for read that the drawing merely supplied.
class ZNMLHatchRoundTrip : public testing::TestWithParam<THatchCase> {
protected:
    void SetUp() override
    {
        FCanvas.DrawingVars->HPAssoc = true;
        FCanvas.DrawingVars->HPName = "ANSI37";
        FHatch = SquareHatch(&FCanvas);
        GetParam().Change(*FHatch);
    }

    TLibraryScope FLibrary;
    TCADCanvas FCanvas;
    std::unique_ptr<TCADHatch> FHatch;
};

TEST_P(ZNMLHatchRoundTrip, EveryFieldReadsBack)
{
    ExpectSameHatch(*FHatch, *ElementRoundTrip<TCADHatch>(*FHatch, WriteZNMLHatch, ReadZNMLHatch, &FCanvas));
}

TEST_P(ZNMLHatchRoundTrip, EveryFieldReadsBackFromTheStreamedForm)
{
    ExpectSameHatch(*FHatch, *test::StreamRoundTrip<TCADHatch>(*FHatch, StreamWriteHatch, StreamReadHatch, &FCanvas));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZNMLHatchRoundTrip,
    testing::Values(
        THatchCase{"SolidNotAssociative", [](TCADHatch&) {}},
        THatchCase{"Associative", [](TCADHatch& h) { h.Associative = true; }},
        THatchCase{"Options",
                   [](TCADHatch& h) {
                       h.DoubleHatch = true;
                       h.PatternType = 0;
                       h.HatchStyle = 2;
                       h.SetPatternOrigin({1000003.25, 5000001.5, 0});
                   }},
        THatchCase{"Bulges",
                   [](TCADHatch& h) {
                       h.SetBulgeCount(4);
                       h.SetBulge(1, 0.5);
                       h.SetBulge(3, -1e-7);
                   }},
        THatchCase{"Islands",
                   [](TCADHatch& h) {
                       h.IslandMode = 1;
                       h.SetIslands({{{1000002, 5000002, 0}, {1000004, 5000002, 0}, {1000003, 5000004, 0}},
                                     {{1000006, 5000006, 0}, {1000008, 5000006, 0}, {1000008, 5000008, 0}}});
                   }},
        THatchCase{"Gradient",
                   [](TCADHatch& h) {
                       h.GradientName = "CYLINDER";
                       h.GradientAngle = 30;
                       h.GradientShift = 0.25;
                       h.GradientSingleColor = true;
                       h.GradientTint = 0.75;
                       h.GradientColor2 = 0x00336699;
                   }},
        THatchCase{"SavedPattern",
                   [](TCADHatch& h) {
                       auto def = std::make_unique<THatchPatternDef>();
                       def->Name = "SITE_ONLY";
                       def->Description = "Made in \"this\" drawing <only>";
                       def->AddLine(StripeLine());
                       THatchPatternLine plain;
                       plain.DeltaY = 0.125;
                       def->AddLine(plain);
                       h.hatchPatternName = "SITE_ONLY";
                       h.SetPattern(std::move(def));
                   }},
        THatchCase{"LibraryPatternAtOrigin",
                   [](TCADHatch& h) {
                       h.hatchPatternName = LibraryPatternName;
                       h.hatchScale = 2;
                       h.hatchAngle = 15;
                       h.SetPatternOrigin({5, 0, 0});
                       h.ReloadPattern();
                   }}),
    [](const testing::TestParamInfo<THatchCase>& info) { return std::string(info.param.Name); });

TEST(ZNMLHatchOptions, NonAssociativeHatchStaysSoOnAnAssociativeDrawing)
{
    TCADCanvas canvas;
    canvas.DrawingVars->HPAssoc = true;
    auto hatch = SquareHatch(&canvas);
    pugi::xml_document doc;
    WriteZNMLHatch(doc.append_child("Entity"), *hatch);
    EXPECT_FALSE(FindChildElement(doc.first_child(), "HatchOptions"));
    EXPECT_FALSE(ReadZNMLHatch(doc.first_child(), &canvas)->Associative);

    std::ostringstream out;
    StreamWriteHatch(out, *hatch);
    EXPECT_EQ(out.str().find("<HatchOptions"), std::string::npos);
    const std::vector<std::string> lines = test::StreamBlockLines(out.str());
    EXPECT_FALSE(StreamReadHatch(ParseAttrCache(lines.front()), lines, &canvas)->Associative);
}

// The transparency's by-layer flag comes from the common attributes; a
// hatch must read back each of its four combinations with a transparency,
// in either form.
TEST(ZNMLHatchOptions, FillTransparencyByLayerFlagReadsBackAsSaved)
{
    TCADCanvas canvas;
    for (const uint8_t transparency : {uint8_t{255}, uint8_t{128}}) {
        for (const bool byLayer : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(transparency) << " " << byLayer);
            auto hatch = SquareHatch(&canvas);
            hatch->SetHatchTransparency(transparency);
            hatch->hatchTranspByLayer = byLayer;
            pugi::xml_document doc;
            pugi::xml_node element = doc.append_child("Entity");
            WriteZNMLEntityBase(element, *hatch);
            WriteZNMLHatch(element, *hatch);
            pugi::xml_document back;
            auto read = ReadZNMLHatch(test::ThroughText(doc, back), &canvas);
            ReadZNMLEntityBase(back.first_child(), *read, &canvas);
            EXPECT_EQ(read->hatchTransparency, transparency);
            EXPECT_EQ(read->hatchTranspByLayer, byLayer);

            std::ostringstream out;
            StreamWriteHatch(out, *hatch);
            const std::vector<std::string> lines = test::StreamBlockLines(out.str());
            const TAttrCache head = ParseAttrCache(lines.front());
            auto streamed = StreamReadHatch(head, lines, &canvas);
            StreamReadEntityBaseAttrs(head, *streamed, canvas, nullptr);
            EXPECT_EQ(streamed->hatchTransparency, transparency);
            EXPECT_EQ(streamed->hatchTranspByLayer, byLayer);
        }
    }
}

TEST(ZNMLHatchForms, PlainSolidHatchWritesOnlyItsBoundary)
{
    auto hatch = SquareHatch(nullptr);
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("Entity");
    WriteZNMLHatch(element, *hatch);
    EXPECT_STREQ(element.attribute("type").value(), "Hatch");
    std::vector<std::string> children;
    for (pugi::xml_node child : element.children())
        children.emplace_back(child.name());
    EXPECT_EQ(children, std::vector<std::string>{"Points"});
    EXPECT_EQ(ReadZNMLHatch(element, nullptr)->GetPatternDef(), nullptr);
}

TEST(ZNMLHatchForms, ChildrenHaveTheirExactForms)
{
    auto hatch = SquareHatch(nullptr);
    hatch->SetBulgeCount(3);
    hatch->SetBulge(1, 0.5);
    hatch->GradientName = "LINEAR";
    hatch->GradientColor2 = 0x0000FF;
    hatch->Associative = true;
    auto def = std::make_unique<THatchPatternDef>();
    def->Name = "P";
    def->AddLine(StripeLine());
    hatch->SetPattern(std::move(def));
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("Entity");
    WriteZNMLHatch(element, *hatch);
    std::vector<std::string> children;
    for (pugi::xml_node child : element.children())
        children.emplace_back(child.name());
    EXPECT_EQ(children, (std::vector<std::string>{"Points", "HatchPattern", "HatchBulges", "HatchGradient",
                                                  "HatchOptions"}));
    EXPECT_STREQ(element.child("HatchBulges").attribute("values").value(), "0,0.5,0");
    const pugi::xml_node line = element.child("HatchPattern").child("PatternLine");
    EXPECT_FALSE(HasAttr(element.child("HatchPattern"), "desc"));
    EXPECT_STREQ(line.attribute("a").value(), "45");
    EXPECT_STREQ(line.attribute("oy").value(), "0");
    EXPECT_STREQ(line.attribute("dashes").value(), "1.5,-0.25,0");
    EXPECT_STREQ(element.child("HatchGradient").attribute("color2").value(), "FF0000");
    EXPECT_STREQ(element.child("HatchGradient").attribute("single").value(), "false");
    const pugi::xml_node options = element.child("HatchOptions");
    EXPECT_STREQ(options.attribute("associative").value(), "true");
    EXPECT_STREQ(options.attribute("originX").value(), "0");
}

TEST(ZNMLHatchNumbers, ListsAreJoinedAndSplitAtCommas)
{
    EXPECT_EQ(NumbersToZNML({}), "");
    EXPECT_EQ(NumbersToZNML({0, 0.5, -1e-7, 2e15}), "0,0.5,-1E-7,2E15");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ZNMLToNumbers(NumbersToZNML({nan, 1, -inf, 2})), (std::vector<double>{0, 1, 0, 2}));
    EXPECT_EQ(ZNMLToNumbers(" 1 , 2.5 ,,x,3e2, 1,5"), (std::vector<double>{1, 2.5, 300, 1, 5}));
    EXPECT_TRUE(ZNMLToNumbers("").empty());
    EXPECT_TRUE(ZNMLToNumbers(",,").empty());
}

pugi::xml_node Parse(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

constexpr const char* FourVertices = "<Points><P/><P x=\"1\"/><P x=\"1\" y=\"1\"/><P y=\"1\"/></Points>";

TEST(ZNMLHatchReading, DamagedChildrenTakeTheirDefaults)
{
    pugi::xml_document doc;
    const std::string text = std::string("<Entity>") + FourVertices +
                             R"(<HatchBulges values="0.5,x,1"/>)"
                             R"(<HatchIslands mode="7"><HatchIsland><V x="1" y="q"/><W/></HatchIsland>)"
                             R"(<Other/><HatchIsland/></HatchIslands>)"
                             R"(<HatchGradient angle="1,5"/>)"
                             R"(<HatchOptions patternType="two" style="" originX="abc"/></Entity>)";
    auto hatch = ReadZNMLHatch(Parse(doc, text.c_str()), nullptr);
    ASSERT_EQ(hatch->GetBulgeCount(), 4);
    EXPECT_EQ(hatch->GetBulges(), (THatchBulgeArray{0.5, 1, 0, 0}));
    EXPECT_EQ(hatch->IslandMode, 2);
    ASSERT_EQ(hatch->GetIslandCount(), 2);
    ASSERT_EQ(hatch->GetIsland(0).size(), 1u);
    test::ExpectPointEq(hatch->GetIsland(0)[0], TPoint3D{1, 0, 0});
    EXPECT_TRUE(hatch->GetIsland(1).empty());
    EXPECT_EQ(hatch->GradientName, "LINEAR");
    EXPECT_EQ(hatch->GradientAngle, 0.0);
    EXPECT_EQ(hatch->PatternType, 1);
    EXPECT_EQ(hatch->HatchStyle, 1);
    test::ExpectPointEq(hatch->GetPatternOrigin(), TPoint3D{});
}

TEST(ZNMLHatchReading, IslandModeBelowZeroAndExtraBulgesAreCut)
{
    pugi::xml_document doc;
    const std::string text = std::string("<Entity>") + FourVertices +
                             R"(<HatchBulges values="1,2,3,4,5,6,7"/><HatchIslands mode="-3"/></Entity>)";
    auto hatch = ReadZNMLHatch(Parse(doc, text.c_str()), nullptr);
    EXPECT_EQ(hatch->GetBulges(), (THatchBulgeArray{1, 2, 3, 4}));
    EXPECT_EQ(hatch->IslandMode, 0);
    EXPECT_EQ(hatch->GetIslandCount(), 0);
}

TEST(ZNMLHatchPattern, NameNoPatternFileKnowsReadsWithoutDefinition)
{
    TLibraryScope library;
    pugi::xml_document doc;
    auto hatch = ReadZNMLHatch(Parse(doc, R"(<Entity hatchPatternName="NOWHERE_PATTERN" hatchScale="3"/>)"), nullptr);
    EXPECT_EQ(hatch->GetPatternDef(), nullptr);
    EXPECT_EQ(hatch->hatchPatternName, "NOWHERE_PATTERN");
    EXPECT_EQ(hatch->hatchScale, 3.0);
}

TEST(ZNMLHatchPattern, SavedDefinitionWinsOverTheLibraryAndKeepsItsLines)
{
    TLibraryScope library;
    pugi::xml_document doc;
    const std::string text = std::string("<Entity hatchPatternName=\"") + LibraryPatternName +
                             R"("><HatchOptions originX="5"/><HatchPattern name="X">)"
                             R"(<PatternLine a="10" ox="0.5" dy="3" dashes="1,-1"/><Skip/></HatchPattern></Entity>)";
    auto hatch = ReadZNMLHatch(Parse(doc, text.c_str()), nullptr);
    ASSERT_NE(hatch->GetPatternDef(), nullptr);
    ASSERT_EQ(hatch->GetPatternDef()->Count(), 1);
    const THatchPatternLine& line = hatch->GetPatternDef()->Lines[0];
    EXPECT_EQ(line.Angle, 10.0);
    EXPECT_EQ(line.OriginX, 0.5);
    EXPECT_EQ(line.DeltaY, 3.0);
    EXPECT_EQ(line.Dashes, (std::vector<double>{1, -1}));
    test::ExpectPointEq(hatch->GetPatternOrigin(), TPoint3D{5, 0, 0});
}

TEST(ZNMLHatchPattern, LibraryPatternIsPlacedAtTheSavedOrigin)
{
    TLibraryScope library;
    pugi::xml_document doc;
    const std::string text = std::string("<Entity hatchPattern=\"") + LibraryPatternName +
                             R"("><HatchOptions originX="5"/></Entity>)";
    auto hatch = ReadZNMLHatch(Parse(doc, text.c_str()), nullptr);
    ASSERT_NE(hatch->GetPatternDef(), nullptr);
    EXPECT_EQ(hatch->hatchPatternName, LibraryPatternName);
    EXPECT_EQ(hatch->GetPatternDef()->Lines[0].OriginX, StripeLine().OriginX + 5);
    EXPECT_EQ(hatch->GetPatternDef()->Lines[0].Dashes, StripeLine().Dashes);
}

} // namespace
} // namespace ordax
