#include "exchange/dxf/UDXFEntityDispatch.h"

#include "canvas/UCADCanvas.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UCADXLine.h"
#include "core/text/UCADShape.h"
#include "entities/solids/UCADSectionPlane.h"
#include "entities/solids/UCADSolid.h"
#include "exchange/dxf/UDXFReader2018.h"
#include "support/DxfTestPairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ordax {
namespace {

using test::TDxfGroups;

constexpr double Tolerance = 1e-9;

class DXFEntityDispatch : public testing::Test {
protected:
    TCADCanvas Canvas;

    std::unique_ptr<TDrawObject> Read(const std::string& type, const TDxfGroups& groups)
    {
        return FRecords.Read(Canvas, type, groups);
    }
    TDXFReader2018& Reader() { return FRecords.Reader(); }

    template <typename T>
    T* As(const std::unique_ptr<TDrawObject>& entity)
    {
        auto* typed = dynamic_cast<T*>(entity.get());
        EXPECT_NE(typed, nullptr);
        return typed;
    }

private:
    test::TDxfRecordReader FRecords;
};

void ExpectPoint(const TPoint3D& actual, const TPoint3D& expected)
{
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

TPoint3D OnCircle(double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    return {radius * std::cos(radians), radius * std::sin(radians), 0.0};
}

TEST_F(DXFEntityDispatch, ArcsAreStoredAsStartMiddleAndEnd)
{
    struct TCase {
        const char* Name;
        TDxfGroups Groups;
        TPoint3D Points[3];
        TPoint3D Normal;
    };
    const TCase cases[] = {
        {"equal angles give a full circle", {{40, "2"}, {50, "30"}, {51, "30"}},
         {OnCircle(2, 30), OnCircle(2, 210), OnCircle(2, 390)}, {0, 0, 1}},
        {"a sweep through zero", {{40, "1"}, {50, "350"}, {51, "10"}},
         {OnCircle(1, 350), OnCircle(1, 360), OnCircle(1, 370)}, {0, 0, 1}},
        {"a mirrored extrusion reverses and mirrors", {{40, "1"}, {50, "0"}, {51, "90"}, {230, "-1"}},
         {{-OnCircle(1, 90).x, OnCircle(1, 90).y, 0}, {-OnCircle(1, 45).x, OnCircle(1, 45).y, 0}, {-1, 0, 0}},
         {0, 0, 1}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto entity = Read("ARC", test.Groups);
        const TCADArc* arc = As<TCADArc>(entity);
        ASSERT_NE(arc, nullptr);
        ASSERT_EQ(arc->PointCount(), 3);
        for (int32_t i = 0; i < 3; ++i)
            ExpectPoint(arc->Points[static_cast<size_t>(i)], test.Points[i]);
        ExpectPoint(arc->Normal, test.Normal);
    }
}

TEST_F(DXFEntityDispatch, CircleTakesItsCentreThroughTheArbitraryAxisRule)
{
    const auto entity = Read("CIRCLE", {{10, "2"}, {20, "3"}, {40, "1.5"}, {230, "-1"}});
    const TCADCircle* circle = As<TCADCircle>(entity);
    ASSERT_NE(circle, nullptr);
    ExpectPoint(circle->Points.at(0), {-2, 3, 0});
    EXPECT_DOUBLE_EQ(circle->Radius, 1.5);
    ExpectPoint(circle->Normal, {0, 0, -1});
}

TEST_F(DXFEntityDispatch, TextFallsBackAndKeepsOnlyKnownAlignments)
{
    const auto text = Read("TEXT", {{1, ""}, {3, "from three"}, {72, "6"}, {73, "4"}, {40, "0.5"}, {50, "30"}});
    const TCADText* fallback = As<TCADText>(text);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->text, "from three");
    EXPECT_EQ(fallback->hAlign, thaLeft);
    EXPECT_EQ(fallback->vAlign, tvaBaseline);
    EXPECT_DOUBLE_EQ(fallback->height, 0.5);
    EXPECT_DOUBLE_EQ(fallback->rotation, 30.0);

    const auto definition = Read("ATTDEF", {{1, ""}, {3, "Prompt"}, {2, "TAG"}, {70, "1"}, {74, "2"}});
    const TCADText* attdef = As<TCADText>(definition);
    ASSERT_NE(attdef, nullptr);
    EXPECT_EQ(attdef->text, "");
    EXPECT_TRUE(attdef->isAttribDef);
    EXPECT_EQ(attdef->attribTag, "TAG");
    EXPECT_EQ(attdef->prompt, "Prompt");
    EXPECT_FALSE(attdef->visible);
    EXPECT_EQ(attdef->vAlign, tvaMiddle);
}

TEST_F(DXFEntityDispatch, MTextTakesRotationFromItsDirectionAndAttachmentFromItsIndex)
{
    struct TCase {
        const char* Name;
        TDxfGroups Groups;
        double Rotation;
        TMTextAttachment Attachment;
    };
    const TCase cases[] = {
        {"a direction straight up", {{11, "0"}, {21, "1"}, {71, "5"}}, 90.0, maMiddleCenter},
        {"a direction within the tolerance takes 50", {{11, "1"}, {21, "0.00005"}, {50, "0.5"}, {71, "0"}},
         0.5 * 180.0 / std::numbers::pi, maTopLeft},
        {"an attachment past nine", {{71, "10"}}, 0.0, maTopLeft},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TDxfGroups groups{{3, "first "}, {1, "last"}};
        groups.insert(groups.end(), test.Groups.begin(), test.Groups.end());
        const auto entity = Read("MTEXT", groups);
        const TCADMText* mtext = As<TCADMText>(entity);
        ASSERT_NE(mtext, nullptr);
        EXPECT_EQ(mtext->content, "first last");
        EXPECT_NEAR(mtext->rotation, test.Rotation, Tolerance);
        EXPECT_EQ(mtext->attachment, test.Attachment);
    }
}

TEST_F(DXFEntityDispatch, MirroredInsertTurnsItsXAxisRound)
{
    const auto entity = Read("INSERT", {{2, "Mark"}, {10, "5"}, {20, "2"}, {30, "1"}, {41, "2"}, {50, "30"},
                                        {210, "0"}, {220, "0"}, {230, "-1"}});
    const TCADInsert* insert = As<TCADInsert>(entity);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->blockName, "Mark");
    ExpectPoint(insert->Points.at(0), {-5, 2, -1});
    EXPECT_DOUBLE_EQ(insert->scaleX, -2.0);
    EXPECT_DOUBLE_EQ(insert->scaleZ, -1.0);
    EXPECT_DOUBLE_EQ(insert->rotation, -30.0);

    EXPECT_EQ(Read("INSERT", {{10, "5"}}), nullptr);
    EXPECT_TRUE(Reader().Recognised);
}

TEST_F(DXFEntityDispatch, SolidWithoutFourthCornerHasThree)
{
    const auto three = Read("SOLID", {{10, "0"}, {11, "4"}, {12, "0"}, {22, "3"}});
    ASSERT_NE(As<TCADSolid>(three), nullptr);
    EXPECT_EQ(three->PointCount(), 3);
    const auto four = Read("TRACE", {{11, "4"}, {12, "0"}, {22, "3"}, {13, "4"}, {23, "3"}});
    ASSERT_NE(As<TCADSolid>(four), nullptr);
    EXPECT_EQ(four->PointCount(), 4);
}

TEST_F(DXFEntityDispatch, RayIsAConstructionLineWithItsFlag)
{
    const auto ray = Read("RAY", {{10, "1"}, {20, "2"}, {11, "0"}, {21, "1"}});
    const auto xline = Read("XLINE", {{10, "1"}, {20, "2"}, {11, "0"}, {21, "1"}});
    ASSERT_NE(As<TCADXLine>(ray), nullptr);
    ASSERT_NE(As<TCADXLine>(xline), nullptr);
    EXPECT_TRUE(dynamic_cast<TCADXLine*>(ray.get())->IsRay);
    EXPECT_FALSE(dynamic_cast<TCADXLine*>(xline.get())->IsRay);
    ExpectPoint(ray->Points.at(1), {1, 3, 0});
}

TEST_F(DXFEntityDispatch, EllipseUnderAMirroredExtrusionTurnsItsRangeRound)
{
    const auto entity = Read("ELLIPSE", {{11, "0"}, {21, "4"}, {40, "0.5"}, {41, "0.5"}, {42, "2"}, {230, "-1"}});
    const TCADEllipse* ellipse = As<TCADEllipse>(entity);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_DOUBLE_EQ(ellipse->RadiusX, 4.0);
    EXPECT_DOUBLE_EQ(ellipse->RadiusY, 2.0);
    EXPECT_DOUBLE_EQ(ellipse->Rotation, 90.0);
    EXPECT_NEAR(ellipse->StartParam, -2.0, Tolerance);
    EXPECT_NEAR(ellipse->EndParam, -0.5, Tolerance);
}

TEST_F(DXFEntityDispatch, ThicknessAndCommonPropertiesReachTheEntity)
{
    const auto entity = Read("LINE", {{8, "Kerb"}, {39, "2.5"}, {62, "1"}, {11, "3"}});
    ASSERT_NE(As<TCADLine>(entity), nullptr);
    EXPECT_DOUBLE_EQ(entity->thickness, 2.5);
    ASSERT_NE(entity->GetLayer(), nullptr);
    EXPECT_EQ(entity->GetLayer()->Name(), "Kerb");
}

TEST_F(DXFEntityDispatch, SectionPlaneAndShapeTakeTheirValues)
{
    const auto entity = Read("SECTIONPLANE", {{1, "Cut A"}, {10, "0"}, {20, "0"}, {30, "2"}, {40, "1.5"}, {70, "0"}});
    const TCADSectionPlane* plane = As<TCADSectionPlane>(entity);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->PlaneName, "Cut A");
    ExpectPoint(plane->Normal, {0, 0, 1});
    EXPECT_DOUBLE_EQ(plane->Offset, 1.5);
    EXPECT_FALSE(plane->Active);

    const auto numbered = Read("SHAPE", {{2, "132"}, {40, "2"}});
    const TCADShape* shape = As<TCADShape>(numbered);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ShapeNumber, 132);
    EXPECT_DOUBLE_EQ(shape->Size, 2.0);
    const auto named = Read("SHAPE", {{2, "BOX"}});
    ASSERT_NE(As<TCADShape>(named), nullptr);
    EXPECT_EQ(dynamic_cast<TCADShape*>(named.get())->ShapeNumber, 0);
}

TEST_F(DXFEntityDispatch, TypesWithoutAReaderAreNotRecognised)
{
    EXPECT_EQ(Read("ACAD_PROXY_ENTITY", {{10, "1"}}), nullptr);
    EXPECT_FALSE(Reader().Recognised);
    EXPECT_NE(Read("POINT", {{10, "1"}}), nullptr);
    EXPECT_TRUE(Reader().Recognised);
}

// A kind of a higher layer plugs its reader into the table.
std::unique_ptr<TDrawObject> ReadSurveyMark(TDXFReader2018& reader, TCADCanvas& canvas, std::string_view)
{
    return std::make_unique<TCADPoint>(&canvas, TPoint3D{reader.GetDouble(10, 0), 7, 0});
}

TEST_F(DXFEntityDispatch, KindsOfHigherLayersRegisterTheirReaders)
{
    EXPECT_EQ(Read("ORDAX_TEST_MARK", {{10, "4"}}), nullptr);
    EXPECT_FALSE(Reader().Recognised);
    RegisterDxfEntityReader("ORDAX_TEST_MARK", &ReadSurveyMark);
    const auto mark = Read("ORDAX_TEST_MARK", {{10, "4"}});
    EXPECT_TRUE(Reader().Recognised);
    ASSERT_NE(As<TCADPoint>(mark), nullptr);
    ExpectPoint(mark->Points.at(0), {4, 7, 0});
}

} // namespace
} // namespace ordax
