#include "entities/basic/UCADMultilineStyle.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "support/DXFTextLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

TMultilineElement Element(double offset, int32_t color = ColorByLayer, TLineType lineType = ltByLayer,
                          const std::string& ltName = {})
{
    return TMultilineElement{offset, color, lineType, ltName};
}

void ExpectElement(const TMultilineElement& e, double offset, TLineType lineType)
{
    EXPECT_EQ(e.offset, offset);
    EXPECT_EQ(e.color, ColorByLayer);
    EXPECT_EQ(e.lineType, lineType);
    EXPECT_TRUE(e.ltName.empty());
}

// ---- Styles -----------------------------------------------------------------------------

TEST(MultilineStyle, StartsEmptyWithSquareLineCapsAndNoFill)
{
    TMultilineStyle style("Mine");
    EXPECT_EQ(style.name, "Mine");
    EXPECT_TRUE(style.description.empty());
    EXPECT_EQ(style.GetElementCount(), 0);
    EXPECT_EQ(style.fillColor, MultilineNoFill);
    EXPECT_FALSE(style.showJoints);
    for (const TMultilineCap* cap : {&style.StartCap, &style.EndCap}) {
        EXPECT_TRUE(cap->Line);
        EXPECT_FALSE(cap->OuterArc);
        EXPECT_FALSE(cap->InnerArcs);
        EXPECT_EQ(cap->Angle, 90.0);
    }

    style.AddElement(Element(3.0));
    style.SetDefaultElements();
    ASSERT_EQ(style.GetElementCount(), 2);
    ExpectElement(style.GetElement(0), 0.5, ltByLayer);
    ExpectElement(style.GetElement(1), -0.5, ltByLayer);
}

TEST(MultilineStyle, ElementAccessIsCheckedAndCopies)
{
    TMultilineStyle style("S");
    style.AddElement(Element(1.0, 0x00FF00, ltDashed, "fence"));
    style.AddElement(Element(-1.0));

    for (const int32_t index : {-1, 2}) {
        const TMultilineElement none = style.GetElement(index);
        EXPECT_EQ(none.offset, 0.0);
        EXPECT_EQ(none.color, 0);
        EXPECT_EQ(none.lineType, ltByLayer);
        EXPECT_TRUE(none.ltName.empty());
    }

    style.SetElement(1, Element(-2.0, ColorByBlock));
    style.SetElement(2, Element(9.0)); // past the end: nothing
    style.SetElement(-1, Element(9.0));
    ASSERT_EQ(style.GetElementCount(), 2);
    EXPECT_EQ(style.GetElement(1).offset, -2.0);
    EXPECT_EQ(style.GetElement(1).color, ColorByBlock);

    TMultilineElement copy = style.GetElement(0);
    copy.offset = 5.0;
    EXPECT_EQ(style.GetElement(0).offset, 1.0);

    TMultilineStyle other("T");
    other.CopyElementsFrom(style);
    ASSERT_EQ(other.GetElementCount(), 2);
    EXPECT_EQ(other.GetElement(0).ltName, "fence");
    other.ClearElements();
    EXPECT_EQ(other.GetElementCount(), 0);
    EXPECT_EQ(style.GetElementCount(), 2);
}

TEST(MultilineStyle, CloneCopiesEverythingAndStandsAlone)
{
    TMultilineStyle style("Kerb");
    style.description = "kerb and channel";
    style.AddElement(Element(0.2, 0x123456, ltHidden));
    style.fillColor = 0x00FFFF;
    style.showJoints = true;
    style.StartCap = TMultilineCap{false, true, true, 45.0};
    style.EndCap.Angle = 135.0;

    const auto clone = style.Clone();
    EXPECT_EQ(clone->name, "Kerb");
    EXPECT_EQ(clone->description, "kerb and channel");
    EXPECT_EQ(clone->fillColor, 0x00FFFF);
    EXPECT_TRUE(clone->showJoints);
    EXPECT_FALSE(clone->StartCap.Line);
    EXPECT_TRUE(clone->StartCap.OuterArc);
    EXPECT_TRUE(clone->StartCap.InnerArcs);
    EXPECT_EQ(clone->StartCap.Angle, 45.0);
    EXPECT_EQ(clone->EndCap.Angle, 135.0);
    ASSERT_EQ(clone->GetElementCount(), 1);
    EXPECT_EQ(clone->GetElement(0).color, 0x123456);

    clone->SetElement(0, Element(7.0));
    EXPECT_EQ(style.GetElement(0).offset, 0.2);
}

// ---- Library ------------------------------------------------------------------------------

TEST(MultilineStyleLibrary, DefaultStylesInOrder)
{
    TMultilineStyleLibrary library;
    library.AddDefaultStyles();
    ASSERT_EQ(library.Count(), 5);

    const TMultilineStyle* standard = library.GetStyle(0);
    EXPECT_EQ(standard->name, "Standard");
    EXPECT_EQ(standard->description, "Two parallel lines (default)");
    ASSERT_EQ(standard->GetElementCount(), 2);
    ExpectElement(standard->GetElement(0), 0.5, ltByLayer);
    ExpectElement(standard->GetElement(1), -0.5, ltByLayer);
    EXPECT_EQ(standard->fillColor, MultilineNoFill);

    const TMultilineStyle* wall = library.GetStyle(1);
    EXPECT_EQ(wall->name, "Wall");
    EXPECT_EQ(wall->description, "300 mm wall section");
    ExpectElement(wall->GetElement(0), 0.15, ltByLayer);
    ExpectElement(wall->GetElement(1), -0.15, ltByLayer);

    const TMultilineStyle* road = library.GetStyle(2);
    EXPECT_EQ(road->name, "Road");
    EXPECT_EQ(road->description, "Road with centre line");
    ASSERT_EQ(road->GetElementCount(), 3);
    ExpectElement(road->GetElement(0), 3.5, ltByLayer);
    ExpectElement(road->GetElement(1), 0.0, ltCenter);
    ExpectElement(road->GetElement(2), -3.5, ltByLayer);

    const TMultilineStyle* doubleLine = library.GetStyle(3);
    EXPECT_EQ(doubleLine->name, "Double_Line");
    EXPECT_EQ(doubleLine->description, "Double line with fill and outer arc caps");
    ExpectElement(doubleLine->GetElement(0), 1.0, ltByLayer);
    ExpectElement(doubleLine->GetElement(1), -1.0, ltByLayer);
    EXPECT_EQ(doubleLine->fillColor, 0xC0C0C0);
    for (const TMultilineCap* cap : {&doubleLine->StartCap, &doubleLine->EndCap}) {
        EXPECT_TRUE(cap->Line);
        EXPECT_TRUE(cap->OuterArc);
        EXPECT_FALSE(cap->InnerArcs);
        EXPECT_EQ(cap->Angle, 90.0);
    }
    EXPECT_FALSE(doubleLine->showJoints);

    const TMultilineStyle* triple = library.GetStyle(4);
    EXPECT_EQ(triple->name, "Triple_Line");
    EXPECT_EQ(triple->description, "Three parallel lines with joints");
    ASSERT_EQ(triple->GetElementCount(), 3);
    ExpectElement(triple->GetElement(1), 0.0, ltByLayer);
    EXPECT_TRUE(triple->showJoints);
    EXPECT_EQ(triple->fillColor, MultilineNoFill);

    EXPECT_EQ(library.GetStyle(5), nullptr);
    EXPECT_EQ(library.GetStyle(-1), nullptr);
}

TEST(MultilineStyleLibrary, FindIgnoresCaseAndTakesTheFirst)
{
    TMultilineStyleLibrary library;
    library.AddDefaultStyles();
    EXPECT_EQ(library.Find("WALL"), library.GetStyle(1));
    EXPECT_EQ(library.Find("road"), library.GetStyle(2));
    EXPECT_EQ(library.Find("Pavement"), nullptr);

    const int32_t index = library.Add(std::make_unique<TMultilineStyle>("wall"));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(library.Find("Wall"), library.GetStyle(1));
}

TEST(MultilineStyleLibrary, DeleteRemovesTheLastOfTheNameButNeverStandard)
{
    TMultilineStyleLibrary library;
    library.AddDefaultStyles();
    library.DeleteStyle("standard");
    library.DeleteStyle("STANDARD");
    ASSERT_EQ(library.Count(), 5);
    EXPECT_NE(library.Find("Standard"), nullptr);

    auto second = std::make_unique<TMultilineStyle>("WALL");
    TMultilineStyle* later = second.get();
    library.Add(std::move(second));
    library.DeleteStyle("Wall");
    ASSERT_EQ(library.Count(), 5);
    EXPECT_EQ(library.GetStyle(1)->name, "Wall");
    for (int32_t i = 0; i < library.Count(); ++i)
        EXPECT_NE(library.GetStyle(i), later);

    library.DeleteStyle("Nothing");
    EXPECT_EQ(library.Count(), 5);
    library.DeleteStyle("road");
    EXPECT_EQ(library.Count(), 4);
    EXPECT_EQ(library.Find("Road"), nullptr);
    EXPECT_EQ(library.GetStyle(2)->name, "Double_Line");
}

TEST(MultilineStyleLibrary, CloneAndAssignCopyEveryStyleInOrder)
{
    TMultilineStyleLibrary library;
    library.AddDefaultStyles();
    const auto copy = library.Clone();
    ASSERT_EQ(copy->Count(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(copy->GetStyle(i)->name, library.GetStyle(i)->name);
        EXPECT_NE(copy->GetStyle(i), library.GetStyle(i));
    }
    copy->GetStyle(0)->description = "changed";
    EXPECT_EQ(library.GetStyle(0)->description, "Two parallel lines (default)");

    TMultilineStyleLibrary target;
    target.Add(std::make_unique<TMultilineStyle>("Old"));
    target.Assign(*copy);
    ASSERT_EQ(target.Count(), 5);
    EXPECT_EQ(target.Find("Old"), nullptr);
    EXPECT_EQ(target.GetStyle(0)->description, "changed");

    target.Assign(target); // onto itself: kept
    EXPECT_EQ(target.Count(), 5);
    target.Clear();
    EXPECT_EQ(target.Count(), 0);
}

// ---- DXF ------------------------------------------------------------------------------------

TEST(MultilineStyleDXF, NamesAreSanitizedAndHandlesFollowThem)
{
    EXPECT_EQ(SanitizeStyleName(" Two lanes road\t"), "Two_lanes_road");
    EXPECT_EQ(SanitizeStyleName(""), "Standard");
    EXPECT_EQ(SanitizeStyleName(" \t "), "Standard");
    EXPECT_EQ(StyleHandle(" Two lanes road "), StyleHandle("TWO_LANES_ROAD"));
    EXPECT_EQ(StyleHandle(""), StyleHandle("standard"));
    EXPECT_EQ(StyleHandle("Wall"), StableNameHandle("Wall", 0x10000000));
    EXPECT_NE(StyleHandle("Wall"), StyleHandle("Road"));
}

TEST(MultilineStyleDXF, ColourNumbers)
{
    EXPECT_EQ(DxfColorNumber(ColorByLayer), 256);
    EXPECT_EQ(DxfColorNumber(MultilineNoFill), 256);
    EXPECT_EQ(DxfColorNumber(ColorByBlock), 0);
    EXPECT_EQ(DxfColorNumber(0x0000FF), 1);
    EXPECT_EQ(DxfColorNumber(0xC0C0C0), 9);
}

std::vector<std::string> WrittenStyle(const TMultilineStyle& style)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    WriteDXFStyle(writer, style, "17");
    return test::DXFTextLines(out.str());
}

TEST(MultilineStyleDXF, RecordOfAFilledStyleWithEveryCapFlag)
{
    TMultilineStyle style(" Two lanes ");
    style.description = "lanes";
    style.fillColor = 0x0000FF;
    style.showJoints = true;
    style.StartCap = TMultilineCap{true, true, true, 80.0};
    style.EndCap = TMultilineCap{true, true, true, 100.0};
    style.AddElement(Element(1.5, ColorByBlock, ltHidden));
    style.AddElement(Element(0.0, 0x00FF00, ltDashed, "Fence_Line"));
    style.AddElement(Element(-1.5));
    const std::string handle = StyleHandle("Two_lanes");
    const std::vector<std::string> expected = {
        "  0", "MLINESTYLE", "  5", handle, "102", "{ACAD_REACTORS", "330", "17", "102", "}", "330", "17",
        "100", "AcDbMlineStyle", "  2", "Two_lanes",
        " 70", "1907", // 1 + 2 + 16 + 32 + 64 + 256 + 512 + 1024
        "  3", "lanes", " 62", "1", " 51", "80", " 52", "100", " 71", "3",
        " 49", "1.5", " 62", "0", "  6", "HIDDEN",
        " 49", "0", " 62", "3", "  6", "FENCE_LINE",
        " 49", "-1.5", " 62", "256", "  6", "BYLAYER"};
    EXPECT_EQ(WrittenStyle(style), expected);
}

TEST(MultilineStyleDXF, UnfilledStyleWithoutJointsAndEmptyName)
{
    TMultilineStyle style("");
    style.StartCap.Line = false;
    const auto lines = WrittenStyle(style);
    const std::vector<std::string> expected = {
        "  0", "MLINESTYLE", "  5", StyleHandle("Standard"), "102", "{ACAD_REACTORS", "330", "17", "102", "}",
        "330", "17", "100", "AcDbMlineStyle", "  2", "Standard", " 70", "256", "  3", "", " 62", "256",
        " 51", "90", " 52", "90", " 71", "0"};
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace ordax
