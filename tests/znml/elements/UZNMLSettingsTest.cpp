// The drawing settings element: defaults of an empty element, a round trip
// of each group of values, and the clamps and older forms the reader knows.

#include "znml/elements/UZNMLSettings.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "core/render/UCADUcs.h"
#include "znml/elements/UZNMLValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace ordax {
namespace {

pugi::xml_node Parse(pugi::xml_document& doc, const std::string& text)
{
    EXPECT_TRUE(doc.load_string(text.c_str()));
    return doc.first_child();
}

TZNMLSettingsNames ReadText(TCADCanvas& canvas, const std::string& settings)
{
    pugi::xml_document doc;
    return ReadZNMLSettings(Parse(doc, settings), canvas);
}

TEST(ZNMLSettings, EmptyElementGivesTheDefaults)
{
    TCADCanvas canvas;
    canvas.SetGridVisible(true);
    canvas.SetTextHeight(7);
    const TZNMLSettingsNames names = ReadText(canvas, "<Settings/>");
    const TCADDrawingVars& dv = *canvas.DrawingVars;
    EXPECT_EQ(canvas.BackgroundColor(), 0xFFFFFF);
    EXPECT_EQ(canvas.CurrentColor(), 0);
    EXPECT_EQ(canvas.CurrentLineWidth(), LineweightByLayer);
    EXPECT_EQ(canvas.LtScale(), 1.0);
    EXPECT_FALSE(canvas.GridVisible());
    EXPECT_EQ(canvas.GridSize(), 10.0);
    EXPECT_EQ(canvas.GridMajor(), 5);
    EXPECT_TRUE(canvas.OsnapEnabled);
    EXPECT_EQ(canvas.OsnapAperture, 15);
    EXPECT_EQ(canvas.OsnapTypes, 0u);
    EXPECT_EQ(canvas.PointStyle(), psCrossCircle);
    EXPECT_EQ(canvas.PointSize(), 0.15);
    EXPECT_TRUE(canvas.RulerVisible());
    EXPECT_EQ(canvas.RulerSize(), 28);
    EXPECT_EQ(canvas.ViewPlane(), vpXY);
    EXPECT_EQ(canvas.ViewTwist(), 0.0);
    EXPECT_EQ(canvas.TextHeight(), 2.5);
    EXPECT_EQ(canvas.LUnits(), 2);
    EXPECT_EQ(canvas.LUprec(), 4);
    EXPECT_EQ(canvas.AUnits(), 0);
    EXPECT_EQ(canvas.AUprec(), 0);
    EXPECT_EQ(dv.LimMin.x, 0.0);
    EXPECT_EQ(dv.LimMin.y, 0.0);
    EXPECT_EQ(dv.LimMax.x, 420.0);
    EXPECT_EQ(dv.LimMax.y, 297.0);
    EXPECT_EQ(dv.HPName, "SOLID");
    EXPECT_EQ(dv.HPScale, 1.0);
    EXPECT_EQ(dv.DimDli(), 3.75);
    EXPECT_EQ(dv.DimExe(), 1.25);
    EXPECT_EQ(dv.DimTxSty(), "Standard");
    EXPECT_EQ(dv.DimClrD(), ColorByLayer);
    EXPECT_EQ(dv.DimAtFit(), 3);
    EXPECT_EQ(names.CurrentLayer, "0");
    EXPECT_EQ(names.ActiveLayout, "");
    const TDraftingSettings record = dv.GetDraftingSettings();
    EXPECT_EQ(record.snapUnitX, 10.0);
    EXPECT_EQ(record.polarAng, 90.0);
    EXPECT_EQ(record.gridDisplay, 3);
    EXPECT_EQ(record.os3DMode, 139);
}

// One value changed on the saving canvas and compared after reading.
struct TSettingCase {
    const char* Name;
    std::function<void(TCADCanvas&)> Change;
    std::function<void(const TCADCanvas&, const TCADCanvas&)> Compare;
};

class ZNMLSettingsRoundTrip : public testing::TestWithParam<TSettingCase> {};

TEST_P(ZNMLSettingsRoundTrip, ValueReadsBackAsSaved)
{
    TCADCanvas source;
    GetParam().Change(source);
    pugi::xml_document doc;
    WriteZNMLSettings(doc.append_child("ZNML"), source);
    std::ostringstream text;
    doc.save(text);
    TCADCanvas target;
    pugi::xml_document back;
    ASSERT_TRUE(back.load_string(text.str().c_str()));
    ReadZNMLSettings(back.first_child().child("Settings"), target);
    GetParam().Compare(source, target);
}

#define CANVAS_CASE(setter, value, getter)                                                                     \
    TSettingCase{#setter, [](TCADCanvas& c) { c.setter(value); },                                              \
                 [](const TCADCanvas& a, const TCADCanvas& b) { EXPECT_EQ(b.getter(), a.getter()); }}
#define FIELD_CASE(field, value)                                                                               \
    TSettingCase{#field, [](TCADCanvas& c) { c.field = value; },                                               \
                 [](const TCADCanvas& a, const TCADCanvas& b) { EXPECT_EQ(b.field, a.field); }}
#define DV_CASE(field, value)                                                                                  \
    TSettingCase{"DV" #field, [](TCADCanvas& c) { c.DrawingVars->field = value; },                             \
                 [](const TCADCanvas& a, const TCADCanvas& b) {                                                \
                     EXPECT_EQ(b.DrawingVars->field, a.DrawingVars->field);                                    \
                 }}
#define DV_PROPERTY_CASE(name, value)                                                                          \
    TSettingCase{"DV" #name, [](TCADCanvas& c) { c.DrawingVars->Set##name(value); },                           \
                 [](const TCADCanvas& a, const TCADCanvas& b) {                                                \
                     EXPECT_EQ(b.DrawingVars->name(), a.DrawingVars->name());                                  \
                 }}

INSTANTIATE_TEST_SUITE_P(
    Values, ZNMLSettingsRoundTrip,
    testing::Values(
        CANVAS_CASE(SetBackgroundColor, 0x203040, BackgroundColor), CANVAS_CASE(SetCurrentColor, 0x0000FF, CurrentColor),
        CANVAS_CASE(SetCurrentLineWidth, 35, CurrentLineWidth), CANVAS_CASE(SetLtScale, 2.5, LtScale),
        CANVAS_CASE(SetGridVisible, true, GridVisible), CANVAS_CASE(SetGridSize, 0.25, GridSize),
        CANVAS_CASE(SetGridMajor, 8, GridMajor), CANVAS_CASE(SetGridText, true, GridText),
        CANVAS_CASE(SetGridStyle, gsCrosses, GridStyle), FIELD_CASE(OsnapEnabled, false),
        FIELD_CASE(OsnapAperture, 22), FIELD_CASE(OsnapTypes, OsnapBit(ostMidpoint) | OsnapBit(ostNearest)),
        FIELD_CASE(SnapColor, 0x00FF00), CANVAS_CASE(SetPointStyle, psXTriangle, PointStyle),
        CANVAS_CASE(SetPointSize, 0.4, PointSize), CANVAS_CASE(SetRulerVisible, false, RulerVisible),
        CANVAS_CASE(SetRulerSize, 40, RulerSize), FIELD_CASE(RulerColor, 0x112233),
        FIELD_CASE(RulerTextColor, 0x445566), FIELD_CASE(CrossSize, 80), FIELD_CASE(PickSize, 9),
        FIELD_CASE(ZoomFactor, 1.5), CANVAS_CASE(SetViewPlane, vpYZ, ViewPlane),
        CANVAS_CASE(SetViewTwist, 0.5, ViewTwist), CANVAS_CASE(SetTextHeight, 3.5, TextHeight),
        CANVAS_CASE(SetDimScale, 50.0, DimScale), CANVAS_CASE(SetLUnits, 4, LUnits), CANVAS_CASE(SetLUprec, 6, LUprec),
        CANVAS_CASE(SetAUnits, 3, AUnits), CANVAS_CASE(SetAUprec, 2, AUprec), CANVAS_CASE(SetAngBase, 0.75, AngBase),
        CANVAS_CASE(SetAngDir, 1, AngDir), CANVAS_CASE(SetInsUnits, 6, InsUnits),
        CANVAS_CASE(SetMeasurement, 0, Measurement), CANVAS_CASE(SetMSLTScale, 0, MSLTScale),
        CANVAS_CASE(SetUnitMode, 1, UnitMode), CANVAS_CASE(SetLimCheck, 1, LimCheck),
        CANVAS_CASE(SetOrthoMode, true, OrthoMode), CANVAS_CASE(SetSnapMode, true, SnapMode),
        CANVAS_CASE(SetCurrentLinetype, ltDashDot, CurrentLinetype), DV_CASE(CMLJust, 2), DV_CASE(CMLScale, 20.0),
        DV_CASE(PlineWid, 0.5), DV_CASE(PlineGen, true), DV_CASE(QTextMode, 1), DV_CASE(Elevation, 12.0),
        DV_CASE(Thickness, 3.0), DV_CASE(TraceWid, 1.0), DV_CASE(InsBase.x, 1234567.5), DV_CASE(InsBase.z, -2.0),
        DV_CASE(ViewRes, 5000), DV_CASE(RegenMode, 0), DV_CASE(FieldEval, 5), DV_CASE(AttMode, 2),
        DV_CASE(XClipFrame, 1), DV_CASE(ImageFrame, 2), DV_CASE(ImageQuality, 0), DV_CASE(MirrText, 1),
        DV_CASE(FillMode, 0), DV_CASE(DimLayer, "DIMS & \"notes\""), DV_CASE(CAnnoScale, "1:500"),
        DV_CASE(AnnoAllVisible, 0), DV_CASE(LimMin.x, -50.0), DV_CASE(LimMax.y, 841.0), DV_CASE(LwDisplay, true),
        DV_PROPERTY_CASE(CELTScale, 0.5), DV_PROPERTY_CASE(DimClrD, 0x0000FF), DV_PROPERTY_CASE(DimLwd, 25),
        DV_PROPERTY_CASE(DimDle, 1.5), DV_PROPERTY_CASE(DimDli, 7.0), DV_CASE(DimSd1, true), DV_CASE(DimSe2, true),
        DV_PROPERTY_CASE(DimClrE, 5), DV_PROPERTY_CASE(DimLwe, 13), DV_PROPERTY_CASE(DimExe, 2.0),
        DV_PROPERTY_CASE(DimExo, 1.0), DV_PROPERTY_CASE(DimBlk, 3), DV_PROPERTY_CASE(DimBlk2, 4),
        DV_PROPERTY_CASE(DimLdrBlk, 5), DV_PROPERTY_CASE(DimAsz, 3.0), DV_PROPERTY_CASE(DimTsz, 0.5),
        DV_PROPERTY_CASE(DimCen, -1.0), DV_PROPERTY_CASE(DimArcSym, 2), DV_PROPERTY_CASE(DimTxSty, "Road"),
        DV_PROPERTY_CASE(DimClrT, 7), DV_PROPERTY_CASE(DimTxt, 3.5), DV_PROPERTY_CASE(DimTad, 0),
        DV_PROPERTY_CASE(DimJust, 2), DV_PROPERTY_CASE(DimGap, 1.0), DV_CASE(DimTih, true), DV_CASE(DimToh, true),
        DV_PROPERTY_CASE(DimAtFit, 1), DV_PROPERTY_CASE(DimTMove, 2), DV_CASE(DimTix, true),
        DV_CASE(DimTofl, true), DV_CASE(DimSoxd, true), DV_PROPERTY_CASE(DimLUnit, 4),
        DV_PROPERTY_CASE(DimDec, 3), DV_PROPERTY_CASE(DimDSep, ','), DV_PROPERTY_CASE(DimRnd, 0.5),
        DV_PROPERTY_CASE(DimPrefix, "<>m"), DV_PROPERTY_CASE(DimSuffix, " mm"), DV_PROPERTY_CASE(DimLFac, 1000.0),
        DV_PROPERTY_CASE(DimZin, 8), DV_PROPERTY_CASE(DimAUnit, 1), DV_PROPERTY_CASE(DimADec, 2),
        DV_CASE(HPName, "ANSI31"), DV_CASE(HPScale, 2.0), DV_CASE(HPAng, 45.0), DV_CASE(HPColor, 0x00FF00),
        DV_CASE(HPAssoc, false), DV_CASE(HPBackgroundColor, 0x101010), DV_CASE(HPTransparency, 128),
        DV_CASE(HPDrawOrder, 1), DV_CASE(HPOriginX, 5.0), DV_CASE(HPOriginY, -5.0), DV_CASE(HPOriginMode, 2),
        DV_CASE(HPDouble, true), DV_CASE(HPSpace, 3.0), DV_CASE(HPType, 2), DV_CASE(HPBound, 0),
        DV_CASE(HPIslandDetection, 1), DV_CASE(HPSeparate, true), DV_CASE(HPMaxLines, 5000),
        DV_CASE(HPLayer, "Hatching"),
        TSettingCase{"DraftingRecord",
                     [](TCADCanvas& c) {
                         TDraftingSettings r = c.DrawingVars->GetDraftingSettings();
                         r.snapUnitX = 2.5;
                         r.snapUnitY = 5.0;
                         r.snapType = 1;
                         r.snapStyl = 1;
                         r.snapIsoPair = 2;
                         r.snapAng = 0.5;
                         r.snapBaseX = 100.0;
                         r.snapBaseY = -100.0;
                         r.polarDist = 1.5;
                         r.gridUnitY = 7.5;
                         r.gridStyleBits = 5;
                         r.gridDisplay = 6;
                         r.polarAng = 15.0;
                         r.polarMode = 3;
                         r.polarAddAng = "12.5;200";
                         r.os3DMode = 7;
                         c.DrawingVars->SetDraftingSettings(r);
                     },
                     [](const TCADCanvas& a, const TCADCanvas& b) {
                         const TDraftingSettings x = a.DrawingVars->GetDraftingSettings();
                         const TDraftingSettings y = b.DrawingVars->GetDraftingSettings();
                         EXPECT_EQ(y.snapUnitX, x.snapUnitX);
                         EXPECT_EQ(y.snapUnitY, x.snapUnitY);
                         EXPECT_EQ(y.snapType, x.snapType);
                         EXPECT_EQ(y.snapStyl, x.snapStyl);
                         EXPECT_EQ(y.snapIsoPair, x.snapIsoPair);
                         EXPECT_EQ(y.snapAng, x.snapAng);
                         EXPECT_EQ(y.snapBaseX, x.snapBaseX);
                         EXPECT_EQ(y.snapBaseY, x.snapBaseY);
                         EXPECT_EQ(y.polarDist, x.polarDist);
                         EXPECT_EQ(y.gridUnitY, x.gridUnitY);
                         EXPECT_EQ(y.gridStyleBits, x.gridStyleBits);
                         EXPECT_EQ(y.gridDisplay, x.gridDisplay);
                         EXPECT_EQ(y.polarAng, x.polarAng);
                         EXPECT_EQ(y.polarMode, x.polarMode);
                         EXPECT_EQ(y.polarAddAng, x.polarAddAng);
                         EXPECT_EQ(y.os3DMode, x.os3DMode);
                     }},
        TSettingCase{"CurrentUcs",
                     [](TCADCanvas& c) {
                         TUcsFrame frame;
                         ASSERT_TRUE(MakeUcsFrame({10, 20, 0}, {0, 1, 0}, {-1, 0, 0}, frame));
                         frame.Name = "North";
                         c.UcsState->SetCurrent(frame, false);
                     },
                     [](const TCADCanvas& a, const TCADCanvas& b) {
                         EXPECT_TRUE(UcsFramesEqual(b.GetCurrentUcs(), a.GetCurrentUcs()));
                         EXPECT_EQ(b.GetCurrentUcs().Name, "North");
                     }},
        TSettingCase{"ViewWindow", [](TCADCanvas& c) { c.SetViewWindow(1000000, 1000400, 2000000, 2000300); },
                     [](const TCADCanvas& a, const TCADCanvas& b) {
                         EXPECT_NEAR(b.View.Left + b.View.Right, a.View.Left + a.View.Right, 1e-6);
                         EXPECT_NEAR(b.View.Bottom + b.View.Top, a.View.Bottom + a.View.Top, 1e-6);
                     }}),
    [](const testing::TestParamInfo<TSettingCase>& info) {
        std::string name = info.param.Name;
        std::erase_if(name, [](char c) { return c == '.'; });
        return name + "_" + std::to_string(info.index);
    });

#undef CANVAS_CASE
#undef FIELD_CASE
#undef DV_CASE
#undef DV_PROPERTY_CASE

TEST(ZNMLSettings, NamesForTheLoaderAreReturned)
{
    TCADCanvas source;
    source.SetCurrentLayer(source.EnsureLayer("Kerbs"));
    pugi::xml_document doc;
    WriteZNMLSettings(doc.append_child("ZNML"), source);
    TCADCanvas target;
    EXPECT_EQ(ReadZNMLSettings(doc.first_child().child("Settings"), target).CurrentLayer, "Kerbs");
}

TEST(ZNMLSettings, GridUnitWinsAndSnapFollowsTheGrid)
{
    TCADCanvas canvas;
    ReadText(canvas, R"(<Settings gridSize="5" gridUnit="7"/>)");
    EXPECT_EQ(canvas.GridSize(), 7.0);
    ReadText(canvas, R"(<Settings gridSize="5"/>)");
    EXPECT_EQ(canvas.GridSize(), 5.0);
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().snapUnitX, 5.0);
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().snapUnitY, 5.0);
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().gridUnitY, 5.0);
}

TEST(ZNMLSettings, OutOfRangeValuesAreClamped)
{
    TCADCanvas canvas;
    ReadText(canvas, R"(<Settings viewRes="0" fieldEval="40" xClipFrame="5" imageQuality="7" snapIsoPair="3")"
                     R"( polarAng="400" snapUnitX="-1" gridSize="x" regenMode="9"/>)");
    EXPECT_EQ(canvas.DrawingVars->ViewRes, 1);
    EXPECT_EQ(canvas.DrawingVars->FieldEval, 31);
    EXPECT_EQ(canvas.DrawingVars->XClipFrame, 2);
    EXPECT_EQ(canvas.DrawingVars->ImageQuality, 1);
    EXPECT_EQ(canvas.DrawingVars->RegenMode, 1);
    const TDraftingSettings record = canvas.DrawingVars->GetDraftingSettings();
    EXPECT_EQ(record.snapIsoPair, 0);
    EXPECT_EQ(record.polarAng, 90.0);
    EXPECT_EQ(record.snapUnitX, 10.0);
    ReadText(canvas, R"(<Settings viewRes="50000"/>)");
    EXPECT_EQ(canvas.DrawingVars->ViewRes, 20000);
}

TEST(ZNMLSettings, OsModeReplacesTheSnapTypes)
{
    TCADCanvas canvas;
    ReadText(canvas, R"(<Settings osnapTypes="Midpoint" osMode="16389"/>)");
    EXPECT_EQ(canvas.OsnapTypes, OsnapBit(ostEndpoint) | OsnapBit(ostCenter));
    EXPECT_FALSE(canvas.OsnapEnabled);
    ReadText(canvas, R"(<Settings osnapTypes="Midpoint"/>)");
    EXPECT_EQ(canvas.OsnapTypes, OsnapBit(ostMidpoint));
    EXPECT_TRUE(canvas.OsnapEnabled);
}

TEST(ZNMLSettings, AdditionalPolarAnglesAreNormalised)
{
    TCADCanvas canvas;
    ReadText(canvas, R"(<Settings polarAddAng="45;405;;word;12,5"/>)");
    EXPECT_EQ(canvas.DrawingVars->GetDraftingSettings().polarAddAng, "45;12.5");
}

TEST(ZNMLSettings, OldLineweightUnitReadsZeroAsByLayer)
{
    TCADCanvas canvas;
    ZNMLOldLineweightUnit = true;
    ReadText(canvas, R"(<Settings currentLineWidth="0"/>)");
    EXPECT_EQ(canvas.CurrentLineWidth(), LineweightByLayer);
    ReadText(canvas, R"(<Settings currentLineWidth="5"/>)");
    EXPECT_EQ(canvas.CurrentLineWidth(), 50);
    ReadText(canvas, R"(<Settings/>)");
    EXPECT_EQ(canvas.CurrentLineWidth(), LineweightByLayer);
    ZNMLOldLineweightUnit = false;
}

TEST(ZNMLSettings, DecimalSeparatorTakesTheFirstCharacter)
{
    TCADCanvas canvas;
    ReadText(canvas, R"(<Settings dimDSep=", "/>)");
    EXPECT_EQ(canvas.DrawingVars->DimDSep(), ',');
}

TEST(ZNMLSettings, ZeroSnapAngleAndBaseAreNotWritten)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    WriteZNMLSettings(doc.append_child("ZNML"), canvas);
    const pugi::xml_node settings = doc.first_child().child("Settings");
    for (const char* name : {"snapAng", "snapBaseX", "snapBaseY", "hpAnnotative", "ucsOx"})
        EXPECT_FALSE(HasAttr(settings, name)) << name;
    EXPECT_TRUE(HasAttr(settings, "osMode"));
}

TEST(ZNMLSettings, SystemColourIsWrittenAsItsCurrentRgb)
{
    TCADCanvas canvas;
    canvas.RulerColor = static_cast<TGraphicsColor>(0x8000000F);
    pugi::xml_document doc;
    WriteZNMLSettings(doc.append_child("ZNML"), canvas);
    const std::string text = doc.first_child().child("Settings").attribute("rulerColor").value();
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

} // namespace
} // namespace ordax
