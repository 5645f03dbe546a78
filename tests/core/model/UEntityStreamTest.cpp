#include "core/model/UEntityStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace ordax {
namespace {

std::string Int32Bytes(int32_t value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

TEST(EntityStreamTest, StringsAndPointsRoundTrip)
{
    std::ostringstream out;
    WriteStreamString(out, "");
    WriteStreamString(out, "Größe");
    WriteStreamPoints(out, {{1, 2, 3}, {-4, 5.5, 1e300}});
    const std::string bytes = out.str();
    EXPECT_EQ(bytes.size(), 4u + 4 + 7 + 4 + 48);
    EXPECT_EQ(bytes.substr(0, 4), Int32Bytes(0));

    std::istringstream in(bytes);
    EXPECT_EQ(ReadStreamString(in), "");
    EXPECT_EQ(ReadStreamString(in), "Größe");
    const TPoint3DArray points = ReadStreamPoints(in);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].y, 5.5);
    EXPECT_EQ(points[1].z, 1e300);
}

TEST(EntityStreamTest, ShortOrCorruptDataRaisesReadErrors)
{
    const std::string cases[] = {
        "",                                 // no length at all
        Int32Bytes(5) + "abc",              // fewer bytes than the length says
        Int32Bytes(-3),                     // negative length
        Int32Bytes(2000000000) + "abcdef", // a length far beyond the data
    };
    for (const std::string& bytes : cases) {
        std::istringstream in(bytes);
        EXPECT_THROW(ReadStreamString(in), EReadError);
        std::istringstream points(bytes);
        EXPECT_THROW(ReadStreamPoints(points), EReadError);
    }
    std::istringstream one("\x01");
    EXPECT_THROW(ReadStreamDouble(one), EReadError);
}

TEST(EntityStreamTest, AFailedWriteRaisesAWriteError)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_THROW(WriteStreamInt32(out, 1), EWriteError);
}

} // namespace
} // namespace ordax
