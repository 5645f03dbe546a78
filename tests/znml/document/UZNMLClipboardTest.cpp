// Drawing objects through clipboard text: copies pasted at a point, at
// their place and across model and paper space with the rescaling the
// drawing scale asks for; the layers that come along; and clipboard texts
// from outside (foreign roots, broken XML, entity declarations, unknown
// kinds, an older lineweight unit).

#include "znml/document/UZNMLClipboard.h"

#include "canvas/UCADCanvas.h"
#include "civil/UAECC_POINT.h"
#include "civil/UCivilSettings.h"
#include "civil/USurveyDatabase.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADText.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/elements/UZNMLWarnings.h"

#include "support/GeometryExpect.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ordax {
namespace {

constexpr TPoint3D Base{2500000, 1200000, 0};

// A model drawing at 1:500 with a layout canvas over it.
struct TDrawingWithLayout {
    std::unique_ptr<TCADCanvas> Model = std::make_unique<TCADCanvas>();
    std::unique_ptr<TCADCanvas> Paper = std::make_unique<TCADCanvas>();

    TDrawingWithLayout()
    {
        Model->CivilSettings->drawingScale = 500;
        Paper->SetMasterCanvas(Model.get());
    }
};

std::vector<TDrawObject*> Refs(const std::vector<std::unique_ptr<TDrawObject>>& objects)
{
    std::vector<TDrawObject*> refs;
    for (const auto& object : objects)
        refs.push_back(object.get());
    return refs;
}

// A line from the base point 10 units east, on a red, locked layer.
std::string CopiedLine(TCADCanvas& source)
{
    TLayer* kerbs = source.EnsureLayer("Kerbs");
    kerbs->color = 0x0000FF;
    kerbs->SetLocked(true);
    std::vector<std::unique_ptr<TDrawObject>> objects;
    objects.push_back(std::make_unique<TCADLine>(&source, Base, TPoint3D{Base.x + 10, Base.y, 0}));
    objects.back()->SetLayer(kerbs);
    objects.back()->SetHandle("5A");
    return WriteZNMLClipboard(source, Refs(objects), Base);
}

const TCADLine& OnlyLine(const TCADCanvas& canvas)
{
    EXPECT_EQ(canvas.Objects->Count(), 1);
    const auto* line = dynamic_cast<const TCADLine*>(canvas.Objects->Get(0));
    EXPECT_NE(line, nullptr);
    return *line;
}

TEST(ZNMLClipboard, NothingCopiedGivesNoTextAndNoTextPastesNothing)
{
    TCADCanvas canvas;
    EXPECT_EQ(WriteZNMLClipboard(canvas, {}, Base), "");
    PasteZNMLClipboardText(canvas, "", Base, false);
    EXPECT_EQ(canvas.Objects->Count(), 0);
}

TEST(ZNMLClipboard, PasteAtAPointMovesTheBasePointThereAndBringsTheLayer)
{
    TCADCanvas source;
    const std::string text = CopiedLine(source);
    EXPECT_NE(text.find("<ORDAXClipboard"), std::string::npos);
    TCADCanvas target;
    PasteZNMLClipboardText(target, text, {Base.x + 100, Base.y + 50, 0}, false);
    const TCADLine& line = OnlyLine(target);
    test::ExpectPointEq(line.GetPoint(0), {Base.x + 100, Base.y + 50, 0});
    test::ExpectPointEq(line.GetPoint(1), {Base.x + 110, Base.y + 50, 0});
    ASSERT_NE(line.GetLayer(), nullptr);
    EXPECT_EQ(line.GetLayer()->Name(), "Kerbs");
    EXPECT_EQ(line.GetLayer()->color, 0x0000FF);
    EXPECT_TRUE(line.GetLayer()->locked);
    EXPECT_NE(line.handle, "5A");
}

TEST(ZNMLClipboard, PasteAtTheOriginalPlaceKeepsCoordinatesAndAnExistingLayerStaysAsItWas)
{
    TCADCanvas source;
    const std::string text = CopiedLine(source);
    TCADCanvas target;
    TLayer* kerbs = target.EnsureLayer("KERBS");
    kerbs->color = 0x00FF00;
    PasteZNMLClipboardText(target, text, {0, 0, 0}, true);
    const TCADLine& line = OnlyLine(target);
    test::ExpectPointEq(line.GetPoint(1), {Base.x + 10, Base.y, 0});
    EXPECT_EQ(line.GetLayer(), kerbs);
    EXPECT_EQ(kerbs->color, 0x00FF00);
    EXPECT_FALSE(kerbs->locked);
}

TEST(ZNMLClipboard, ModelToPaperDoublesAtOneToFiveHundredAndBackHalves)
{
    TDrawingWithLayout drawing;
    const std::string fromModel = CopiedLine(*drawing.Model);
    EXPECT_NE(fromModel.find("space=\"model\""), std::string::npos);
    PasteZNMLClipboardText(*drawing.Paper, fromModel, {0, 0, 0}, false);
    EXPECT_NEAR(OnlyLine(*drawing.Paper).GetPoint(1).x, 20.0, 1e-9);

    const std::string fromPaper = CopiedLine(*drawing.Paper);
    EXPECT_NE(fromPaper.find("space=\"paper\""), std::string::npos);
    TCADCanvas otherModel;
    otherModel.CivilSettings->drawingScale = 500;
    PasteZNMLClipboardText(otherModel, fromPaper, {0, 0, 0}, false);
    EXPECT_NEAR(OnlyLine(otherModel).GetPoint(1).x, 5.0, 1e-9);

    TCADCanvas sameSpace;
    PasteZNMLClipboardText(sameSpace, fromModel, {0, 0, 0}, false);
    EXPECT_NEAR(OnlyLine(sameSpace).GetPoint(1).x, 10.0, 1e-9);
}

TEST(ZNMLClipboard, ScaleFactorFollowsTheSpaceAndUnitsTheTextNames)
{
    TDrawingWithLayout drawing;
    struct TCase {
        const char* Root;
        bool ToPaper;
        double Factor;
    };
    const TCase cases[] = {
        {R"(<ORDAXClipboard drawingScale="500"/>)", true, 1.0},
        {R"(<ORDAXClipboard space="model" drawingScale="500"/>)", true, 2.0},
        {R"(<ORDAXClipboard space="model" drawingScale="500" linearUnit="FOOT"/>)", true, 304.8 / 500},
        {R"(<ORDAXClipboard space="model" drawingScale="500" linearUnit="feet"/>)", true, 2.0},
        {R"(<ORDAXClipboard space="model" drawingScale="500" linearUnit="ussurveyfoot"/>)", true,
         1200.0 / 3937.0 * 2},
        {R"(<ORDAXClipboard space="model" drawingScale="0"/>)", true, 1.0},
        {R"(<ORDAXClipboard space="Paper" drawingScale="250"/>)", true, 4.0},
        {R"(<ORDAXClipboard space="paper"/>)", true, 1.0},
        {R"(<ORDAXClipboard space="paper"/>)", false, 0.5},
        {R"(<ORDAXClipboard space="model"/>)", false, 1.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Root << (c.ToPaper ? " to paper" : " to model"));
        TCADCanvas& target = c.ToPaper ? *drawing.Paper : *drawing.Model;
        TDrawObjectList objects;
        TClipboardData data;
        ASSERT_TRUE(ReadZNMLClipboard(target, c.Root, objects, data));
        EXPECT_NEAR(ClipboardScaleFactor(target, data), c.Factor, 1e-12);
    }
}

TEST(ZNMLClipboard, ViewportPastedIntoModelSpaceIsLeftOutAndCounted)
{
    TCADCanvas source;
    std::vector<std::unique_ptr<TDrawObject>> objects;
    objects.push_back(CreateEntityByTypeName("Viewport", &source));
    ASSERT_NE(objects.back(), nullptr);
    objects.push_back(std::make_unique<TCADLine>(&source, Base, TPoint3D{Base.x + 1, Base.y, 0}));
    TCADCanvas target;
    TDrawObjectList read;
    TClipboardData data;
    // The viewport has no element kind: it arrives as an unknown element.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ReadZNMLClipboard(target, WriteZNMLClipboard(source, Refs(objects), Base), read, data));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.rfind(ZNMLWarningPrefix, 0), 0u) << warnings;
    read.Add(CreateEntityByTypeName("Viewport", &target));
    int32_t skipped = -1;
    EXPECT_EQ(PasteClipboardObjects(target, read, data, {0, 0, 0}, skipped), 1);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(target.Objects->Count(), 1);
}

// A pasted COGO point takes a new record under the next free number; a
// record whose point did not come along is not added.
TEST(ZNMLClipboard, PastedCogoPointTakesANewSurveyRecordAndStrayRecordsAreNotAdded)
{
    TCADCanvas target;
    target.SurveyDatabase->AddPoint(1, 1, 1, "TAKEN", 7);
    TDrawObjectList objects;
    TClipboardData data;
    ASSERT_TRUE(ReadZNMLClipboard(target, R"(<ORDAXClipboard><SurveyPoints>
            <Point number="7" N="1200000.5" E="2500000.25" Z="101.5" rawDesc="MH" fullDesc="Manhole"/>
            <Point number="8" N="1" E="2" Z="3"/>
          </SurveyPoints><Entities/></ORDAXClipboard>)",
                                  objects, data));
    ASSERT_EQ(data.SurveyPoints.size(), 2u);
    auto cogo = TAECC_POINT::CreateAt(&target, {2500000.25, 1200000.5, 101.5});
    cogo->PointNumber = 7;
    objects.Add(std::move(cogo));
    int32_t skipped = -1;
    EXPECT_EQ(PasteClipboardObjects(target, objects, data, {10, 20, 0}, skipped), 1);
    EXPECT_EQ(skipped, 0);
    const auto& pasted = dynamic_cast<const TAECC_POINT&>(*target.Objects->Get(0));
    EXPECT_EQ(pasted.PointNumber, 8);
    const TCivilPoint* record = target.SurveyDatabase->FindPoint(8);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Northing, 1200020.5);
    EXPECT_EQ(record->Easting, 2500010.25);
    EXPECT_EQ(record->FullDescription, "Manhole");
    EXPECT_EQ(target.SurveyDatabase->FindPoint(7)->RawDescription, "TAKEN");
    EXPECT_EQ(target.SurveyDatabase->PointCount(), 2);
}

TEST(ZNMLClipboard, ForeignRootsReadAsNoClipboardAndBuildNothing)
{
    TCADCanvas canvas;
    const size_t layers = canvas.GetLayers().size();
    for (const char* text : {"<ordaxclipboard><Entities><Entity type=\"Line\"/></Entities></ordaxclipboard>",
                             "<ZNMLDocument><Layers><Layer name=\"X\"/></Layers></ZNMLDocument>",
                             "<?xml version=\"1.0\"?>", "<!-- nothing -->", "not xml at all"}) {
        SCOPED_TRACE(text);
        TDrawObjectList objects;
        TClipboardData data;
        data.DrawingScale = 7;
        EXPECT_FALSE(ReadZNMLClipboard(canvas, text, objects, data));
        EXPECT_EQ(objects.Count(), 0);
        EXPECT_EQ(data.DrawingScale, 0.0);
        EXPECT_EQ(canvas.GetLayers().size(), layers);
    }
}

TEST(ZNMLClipboard, BrokenXmlRaisesAClearError)
{
    TCADCanvas canvas;
    for (const char* text : {"<ORDAXClipboard><Entities>", "<ORDAXClipboard a=\"1></ORDAXClipboard>",
                             "<ORDAXClipboard><a></b></ORDAXClipboard>"}) {
        SCOPED_TRACE(text);
        TDrawObjectList objects;
        TClipboardData data;
        try {
            ReadZNMLClipboard(canvas, text, objects, data);
            ADD_FAILURE() << "no error";
        } catch (const EZNMLClipboardError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("The clipboard text is not a well-formed XML document", 0), 0u)
                << error.what();
        }
        EXPECT_EQ(objects.Count(), 0);
    }
}

// Declared entities are neither read nor expanded: a text cannot make the
// reader build anything beyond what it holds.
TEST(ZNMLClipboard, EntityDeclarationsAreNotExpanded)
{
    const std::string text = R"(<!DOCTYPE ORDAXClipboard [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;">]>
<ORDAXClipboard><Entities><Entity type="Text" text="&b;"/><Entity type="Text" text="q &quot; ]]&gt; &amp;"/></Entities></ORDAXClipboard>)";
    TCADCanvas canvas;
    TDrawObjectList objects;
    TClipboardData data;
    ASSERT_TRUE(ReadZNMLClipboard(canvas, text, objects, data));
    ASSERT_EQ(objects.Count(), 2);
    EXPECT_EQ(dynamic_cast<const TCADText&>(*objects.Get(0)).text, "&b;");
    EXPECT_EQ(dynamic_cast<const TCADText&>(*objects.Get(1)).text, "q \" ]]> &");
}

TEST(ZNMLClipboard, OlderLineweightUnitIsRescaledForTheOneRead)
{
    TCADCanvas canvas;
    TDrawObjectList objects;
    TClipboardData data;
    ASSERT_TRUE(ReadZNMLClipboard(
        canvas, R"(<ORDAXClipboard><Entities><Entity type="Line" lineWidth="5"/></Entities></ORDAXClipboard>)",
        objects, data));
    ASSERT_EQ(objects.Count(), 1);
    EXPECT_EQ(objects.Get(0)->lineWidth, 50);
    EXPECT_FALSE(ZNMLOldLineweightUnit);
}

TEST(ZNMLClipboard, UnknownKindsAreReportedAndTheRestPasted)
{
    TCADCanvas canvas;
    testing::internal::CaptureStderr();
    PasteZNMLClipboardText(canvas,
                           R"(<ORDAXClipboard lineweightUnit="100mm"><Entities count="9">
                                <Entity type="Gizmo" handle="1"/><Other/><Entity type="Polyline"/>
                              </Entities></ORDAXClipboard>)",
                           {0, 0, 0}, true);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    ASSERT_EQ(canvas.Objects->Count(), 1);
    EXPECT_NE(dynamic_cast<const TCADPolyline*>(canvas.Objects->Get(0)), nullptr);
}

} // namespace
} // namespace ordax
