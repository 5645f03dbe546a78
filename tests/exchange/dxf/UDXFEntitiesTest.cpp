#include "exchange/dxf/UDXFEntities.h"

#include "core/model/UDXFWriter.h"
#include "entities/basic/UCADLine.h"
#include "platform/Exception.h"
#include "support/DXFTextLines.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

// Writes its handle and owner handle; fails when asked to.
class TTaggedEntity : public test::TTestEntity {
public:
    bool Fail = false;
    void WriteDXF(TDXFWriter& writer) override
    {
        writer.WriteString(0, "TAGGED");
        writer.WriteString(5, handle);
        writer.WriteString(330, GetOwnerHandle());
        if (Fail)
            throw Exception("The entity cannot be written.");
    }
};

TEST(DXFEntities, EachRecordIsFollowedByItsExtendedData)
{
    TCADLine line(nullptr, {0, 0, 0}, {1, 0, 0});
    line.handle = "2A";
    line.SetName("kerb");
    TTaggedEntity tagged;
    tagged.handle = "2B";
    tagged.AddXData(1001, "SURVEY");
    tagged.AddXData(1000, "pt");

    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    std::vector<TDrawObject*> entities{&line, &tagged};
    WriteDXFEntities(writer, entities);
    const auto lines = test::DXFTextLines(out.str());
    const std::vector<std::string> tail(lines.end() - 18, lines.end());
    const std::vector<std::string> expected = {
        " 31", "0", "1001", "ORDAX_NAME", "1000", "kerb",
        "  0", "TAGGED", "  5", "2B", "330", "1F", "1001", "SURVEY", "1000", "pt"};
    EXPECT_EQ(std::vector<std::string>(tail.begin() + 2, tail.end()), expected);
    EXPECT_EQ(lines[1], "LINE");
    EXPECT_EQ(writer.LastHandle, 0); // ENTITIES: no handles given out
}

TEST(DXFEntities, AnEntityWithoutARecordLeavesNoExtendedData)
{
    test::TTestEntity silent; // writes no record, as a degenerate entity does
    silent.AddXData(1001, "SURVEY");
    silent.AddXData(1000, "pt");
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    std::vector<TDrawObject*> entities{&silent};
    WriteDXFEntities(writer, entities);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(writer.GroupsWritten(), 0);
}

TEST(DXFEntities, BlockEntitiesGetHandlesAndTheBlockRecordAsOwner)
{
    TTaggedEntity withHandle;
    withHandle.handle = "90";
    withHandle.ownerHandle = "1F";
    TTaggedEntity without;

    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x27);
    std::vector<TDrawObject*> entities{&withHandle, &without};
    WriteDXFEntities(writer, entities, "3C");
    const std::vector<std::string> expected = {
        "  0", "TAGGED", "  5", "90", "330", "3C",
        "  0", "TAGGED", "  5", "28", "330", "3C"};
    EXPECT_EQ(test::DXFTextLines(out.str()), expected);
    EXPECT_EQ(without.handle, "28"); // kept in the drawing
    EXPECT_EQ(withHandle.ownerHandle, "1F");
    EXPECT_TRUE(without.ownerHandle.empty());
}

TEST(DXFEntities, OwnerHandleComesBackWhenWritingFails)
{
    TTaggedEntity entity;
    entity.handle = "50";
    entity.ownerHandle = "1F";
    entity.Fail = true;
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    std::vector<TDrawObject*> entities{&entity};
    EXPECT_THROW(WriteDXFEntities(writer, entities, "3C"), Exception);
    EXPECT_EQ(entity.ownerHandle, "1F");
}

} // namespace
} // namespace ordax
