#include "core/model/UDXFHelpers.h"

#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/ULayers.h"
#include "support/DXFTextLines.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

std::vector<std::string> Written(void (*write)(TDXFWriter&))
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    write(writer);
    return test::DXFTextLines(out.str());
}

TEST(DXFHelpers, ColorToAciKeepsTheSpecialValues)
{
    EXPECT_EQ(ColorToAci(ColorByLayer), 256);
    EXPECT_EQ(ColorToAci(ColorByBlock), 0);
    EXPECT_EQ(ColorToAci(0x0000FF), 1);
    EXPECT_EQ(ColorToAci(0xFF0000), 5);
    EXPECT_EQ(ColorToAci(0), 7);
    EXPECT_EQ(ColorToAci(200), 12); // RGB 200, 0, 0
}

TEST(DXFHelpers, ColourGroups)
{
    EXPECT_TRUE(Written([](TDXFWriter& w) { WriteDxfColor(&w, ColorByLayer); }).empty());
    EXPECT_EQ(Written([](TDXFWriter& w) { WriteDxfColor(&w, ColorByBlock); }),
              (std::vector<std::string>{" 62", "0"}));
    EXPECT_EQ(Written([](TDXFWriter& w) { WriteDxfColor(&w, 0); }),
              (std::vector<std::string>{" 62", "7", "420", "0"}));
    // Red in the low byte of the drawing colour, in the high byte of 420.
    // RGB 204, 102, 102 is index 13.
    EXPECT_EQ(Written([](TDXFWriter& w) { WriteDxfColor(&w, 0x6666CC); }),
              (std::vector<std::string>{" 62", "13", "420", std::to_string(0xCC6666)}));
    WriteDxfColor(nullptr, 0x0000FF); // no writer: nothing to do
}

TEST(DXFHelpers, LinetypeNames)
{
    const std::vector<std::pair<TLineType, std::string>> names = {
        {ltByLayer, "ByLayer"}, {ltSolid, "Continuous"}, {ltDashed, "DASHED"}, {ltDotted, "DOT"},
        {ltDashDot, "DASHDOT"}, {ltDashDotDot, "DIVIDE"}, {ltCenter, "CENTER"}, {ltPhantom, "PHANTOM"},
        {ltHidden, "HIDDEN"}, {static_cast<TLineType>(42), "Continuous"}};
    for (const auto& [lineType, name] : names)
        EXPECT_EQ(LinetypeIndexToName(lineType), name) << lineType;
}

TEST(DXFHelpers, StableNameHandles)
{
    // FNV-1a of "STANDARD" from the plain offset basis.
    EXPECT_EQ(StableNameHandle("Standard", 0), "32CC3B88");
    EXPECT_EQ(StableNameHandle("", 0x10000000), StableNameHandle(" standard ", 0x10000000));
    const std::string handle = StableNameHandle("Wall", 0x40000000);
    ASSERT_EQ(handle.size(), 8u);
    EXPECT_EQ(std::stoul(handle, nullptr, 16) & 0x40000000u, 0x40000000u);
    EXPECT_NE(StableNameHandle("Wall", 0x10000000), StableNameHandle("Wall", 0x20000000));
}

TEST(DXFHelpers, EntityRecordStartAndHandles)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x1A2);
    test::TTestEntity entity;
    WriteDxfEntityStart(writer, entity, "THING");
    TLayer layer("Site");
    entity.SetLayer(&layer);
    entity.handle = "7C";
    entity.ownerHandle = "40";
    entity.customLt = "BORDER";
    entity.SetLinetypeScale(0.25);
    WriteDxfEntityStart(writer, entity, "THING");
    entity.SetLayer(nullptr);
    const std::vector<std::string> expected = {
        "  0", "THING", "  5", "1A3", "330", "1F", "100", "AcDbEntity", "  8", "0",
        "  0", "THING", "  5", "7C", "330", "40", "100", "AcDbEntity", "  8", "Site", "  6", "BORDER",
        " 48", "0.25"};
    EXPECT_EQ(test::DXFTextLines(out.str()), expected);
    EXPECT_EQ(writer.LastHandle, 0x1A3);
}

TEST(DXFHelpers, PointGroupsFollowTheFirstCode)
{
    EXPECT_EQ(Written([](TDXFWriter& w) { WriteDxfPoint(w, 12, TPoint3D{1, -2.5, 0}); }),
              (std::vector<std::string>{" 12", "1", " 22", "-2.5", " 32", "0"}));
}

} // namespace
} // namespace ordax
