// The named UCS table element and the current-UCS and UCS-icon attribute
// groups: round trips through a canvas, what is left out, and entries or
// values that must be skipped or clamped.

#include "znml/tables/UZNMLUcsTable.h"

#include "canvas/UCADCanvas.h"
#include "core/render/UCADUcs.h"
#include "core/render/UUCSGizmo.h"
#include "support/GeometryExpect.h"
#include "znml/elements/UZNMLValues.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ordax {
namespace {

TUcsFrame TiltedFrame(const char* name)
{
    TUcsFrame frame;
    EXPECT_TRUE(MakeUcsFrame({1000000.5, 2000000.25, 3}, {0, 1, 0}, {0, 0, 1}, frame));
    frame.Name = name;
    return frame;
}

pugi::xml_node Parse(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

void ExpectSameFrame(const TUcsFrame& a, const TUcsFrame& b)
{
    test::ExpectPointEq(a.Origin, b.Origin);
    test::ExpectPointEq(a.XAxis, b.XAxis);
    test::ExpectPointEq(a.YAxis, b.YAxis);
    test::ExpectPointNear(a.ZAxis, b.ZAxis, 1e-15);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.OrthoType, b.OrthoType);
}

TEST(ZNMLUcsTable, EntriesRoundTripWithTheirExtras)
{
    TCADCanvas source;
    TUcsFrame frame = TiltedFrame("Bridge");
    frame.OrthoType = uotFront;
    ASSERT_TRUE(source.UcsTable->SetFrame("Bridge", frame));
    source.UcsTable->GetEntry(0).Elevation = 12.5;
    source.UcsTable->GetEntry(0).Flags = 3;
    source.UcsTable->GetEntry(0).Handle = "2F";
    ASSERT_TRUE(source.UcsTable->SetFrame("Plain", TiltedFrame("Plain")));
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ZNML");
    WriteZNMLUcsTable(root, source);
    const pugi::xml_node plain = root.child("UcsTable").last_child();
    for (const char* name : {"elev", "ortho", "flags", "handle"})
        EXPECT_FALSE(HasAttr(plain, name)) << name;

    TCADCanvas target;
    ReadZNMLUcsTable(root, target);
    ASSERT_EQ(target.UcsTable->Count(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TUcsTableEntry& a = source.UcsTable->GetEntry(i);
        const TUcsTableEntry& b = target.UcsTable->GetEntry(i);
        ExpectSameFrame(a.Frame, b.Frame);
        EXPECT_EQ(a.Elevation, b.Elevation);
        EXPECT_EQ(a.Flags, b.Flags);
        EXPECT_EQ(a.Handle, b.Handle);
    }
}

TEST(ZNMLUcsTable, EmptyTableWritesNothing)
{
    TCADCanvas canvas;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ZNML");
    WriteZNMLUcsTable(root, canvas);
    EXPECT_FALSE(root.child("UcsTable"));
}

TEST(ZNMLUcsTable, UnusableEntriesAreSkippedAndOthersKept)
{
    TCADCanvas canvas;
    ASSERT_TRUE(canvas.UcsTable->SetFrame("Kept", TiltedFrame("Kept")));
    ASSERT_TRUE(canvas.UcsTable->SetFrame("Replaced", TiltedFrame("Replaced")));
    pugi::xml_document doc;
    Parse(doc, R"(<ZNML><UcsTable>
        <Ucs name="Parallel" xx="1" xy="0" xz="0" yx="2" yy="0" yz="0"/>
        <Ucs name="WORLD"/>
        <Ucs name=""/>
        <Ucs name="Bad&lt;Name"/>
        <Ucs name="Replaced" ox="5" elev="x"/>
        <Other name="NotAUcs"/>
        <Ucs name="Added" ox="1e999" xx="0" xy="0" xz="0"/>
        </UcsTable></ZNML>)");
    ReadZNMLUcsTable(doc.first_child(), canvas);
    ASSERT_EQ(canvas.UcsTable->Count(), 2);
    EXPECT_EQ(canvas.UcsTable->GetEntry(0).Frame.Name, "Kept");
    const TUcsTableEntry& replaced = canvas.UcsTable->GetEntry(1);
    test::ExpectPointEq(replaced.Frame.Origin, {5, 0, 0});
    test::ExpectPointEq(replaced.Frame.XAxis, {1, 0, 0});
    EXPECT_EQ(replaced.Elevation, 0.0);
}

TEST(ZNMLUcsFrameAttrs, CurrentUcsRoundTrips)
{
    TCADCanvas source;
    TUcsFrame frame = TiltedFrame("Deck");
    frame.OrthoType = uotLeft;
    source.UcsState->SetCurrent(frame, false);
    pugi::xml_document doc;
    pugi::xml_node settings = doc.append_child("Settings");
    WriteZNMLUcsFrameAttrs(settings, source.GetCurrentUcs());
    TCADCanvas target;
    ReadZNMLUcsFrameAttrs(settings, &target);
    ExpectSameFrame(target.GetCurrentUcs(), frame);
    EXPECT_EQ(target.UcsState->HistoryCount, 0);
}

TEST(ZNMLUcsFrameAttrs, WorldFrameWritesNothingAndReadsAsWorld)
{
    pugi::xml_document doc;
    pugi::xml_node settings = doc.append_child("Settings");
    WriteZNMLUcsFrameAttrs(settings, TUcsFrame{});
    EXPECT_FALSE(settings.first_attribute());
    TCADCanvas canvas;
    canvas.UcsState->SetCurrent(TiltedFrame("Other"), false);
    ReadZNMLUcsFrameAttrs(settings, &canvas);
    EXPECT_TRUE(IsWorldUcsFrame(canvas.GetCurrentUcs()));
    EXPECT_EQ(canvas.GetCurrentUcs().Name, "");
}

TEST(ZNMLUcsFrameAttrs, DegenerateFrameFallsBackToWorld)
{
    pugi::xml_document doc;
    TCADCanvas canvas;
    ReadZNMLUcsFrameAttrs(Parse(doc, R"(<Settings ucsXx="0" ucsXy="0" ucsXz="0" ucsName="Broken"/>)"), &canvas);
    EXPECT_TRUE(IsWorldUcsFrame(canvas.GetCurrentUcs()));
    EXPECT_EQ(canvas.GetCurrentUcs().Name, "");
}

TEST(ZNMLUcsIconAttrs, VisibilityAloneWritesTwoAttributes)
{
    TCADCanvas canvas;
    canvas.SetUCSIconVisible(false);
    pugi::xml_document doc;
    pugi::xml_node settings = doc.append_child("Settings");
    WriteZNMLUcsIconAttrs(settings, canvas);
    EXPECT_STREQ(settings.attribute("ucsIcon").value(), "2");
    EXPECT_STREQ(settings.attribute("ucsFollow").value(), "0");
    EXPECT_FALSE(HasAttr(settings, "ucsIconStyle"));
}

TEST(ZNMLUcsIconAttrs, AllSettingsRoundTrip)
{
    TCADCanvas source;
    source.SetUCSIconAtOrigin(false);
    source.SetUCSIconSize(120);
    source.UCSGizmo->Follow = 1;
    source.UCSGizmo->IconStyle = 0;
    source.UCSGizmo->LineWidth = 2;
    source.UCSGizmo->ModelColor = 0x123456;
    source.UCSGizmo->LayoutColor = 0x00FF00;
    source.UCSGizmo->Single = true;
    pugi::xml_document doc;
    pugi::xml_node settings = doc.append_child("Settings");
    WriteZNMLUcsIconAttrs(settings, source);
    TCADCanvas target;
    ReadZNMLUcsIconAttrs(settings, &target);
    EXPECT_TRUE(target.UCSIconVisible());
    EXPECT_FALSE(target.UCSIconAtOrigin());
    EXPECT_EQ(target.UCSIconSize(), 120);
    EXPECT_EQ(target.UCSGizmo->Follow, 1);
    EXPECT_EQ(target.UCSGizmo->IconStyle, 0);
    EXPECT_EQ(target.UCSGizmo->LineWidth, 2);
    EXPECT_EQ(target.UCSGizmo->ModelColor, 0x123456);
    EXPECT_EQ(target.UCSGizmo->LayoutColor, 0x00FF00);
    EXPECT_TRUE(target.UCSGizmo->Single);
}

TEST(ZNMLUcsIconAttrs, MissingStyleKeepsSettingsAndLineWidthIsClamped)
{
    TCADCanvas canvas;
    canvas.UCSGizmo->ModelColor = 0x0000FF;
    pugi::xml_document doc;
    ReadZNMLUcsIconAttrs(Parse(doc, R"(<Settings ucsIcon="1" ucsFollow="7"/>)"), &canvas);
    EXPECT_EQ(canvas.UCSGizmo->ModelColor, 0x0000FF);
    EXPECT_EQ(canvas.UCSGizmo->Follow, 1);
    EXPECT_FALSE(canvas.UCSIconAtOrigin());
    pugi::xml_document wide;
    ReadZNMLUcsIconAttrs(Parse(wide, R"(<Settings ucsIconStyle="1" ucsIconLw="7"/>)"), &canvas);
    EXPECT_EQ(canvas.UCSGizmo->LineWidth, 3);
    EXPECT_EQ(canvas.UCSGizmo->ModelColor, 0);
}

} // namespace
} // namespace ordax
