#include "entities/basic/UCADPolyline.h"

#include "core/model/UDXFWriter.h"
#include "core/model/ULayers.h"
#include "support/DXFTextLines.h"
#include "support/EntityTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr int32_t Red = 0x0000FF;

using TLines = std::vector<std::string>;

std::unique_ptr<TCADPolyline> MakePolyline(const TPoint3DArray& points, const std::string& handle)
{
    auto polyline = std::make_unique<TCADPolyline>(nullptr);
    for (const TPoint3D& p : points)
        polyline->AddVertex(p);
    polyline->handle = handle;
    return polyline;
}

// The DXF text lines of one export through a writer whose last handle is 0x40.
TLines Export(TCADPolyline& polyline, bool withXData = false)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x40);
    polyline.WriteDXF(writer);
    if (withXData)
        polyline.WriteDXFXData(writer);
    return test::DXFTextLines(out.str());
}

// The records of DXF text: each starts at a group 0 and holds its (code,
// value) pairs, the code as a number.
using TRecord = std::vector<std::pair<int, std::string>>;

std::vector<TRecord> Records(const TLines& lines)
{
    std::vector<TRecord> records;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        if (code == 0 || records.empty())
            records.emplace_back();
        records.back().emplace_back(code, lines[i + 1]);
    }
    return records;
}

// The value of the first group of the code, "-" when the record has none.
std::string Group(const TRecord& record, int code)
{
    for (const auto& [c, value] : record)
        if (c == code)
            return value;
    return "-";
}

// ---- LWPOLYLINE ---------------------------------------------------------------------------------

TEST(PolylineDXF, PlainOpenPolylineWritesAZeroBulgePerVertex)
{
    const auto polyline = MakePolyline({{1, 2, 0}, {3, 4.5, 0}}, "2A");
    const TLines expected = {"  0", "LWPOLYLINE", "  5", "2A", "330", "1F", "100", "AcDbEntity", "  8", "0",
                             "100", "AcDbPolyline", " 90", "2", " 70", "0",
                             " 10", "1", " 20", "2", " 42", "0",
                             " 10", "3", " 20", "4.5", " 42", "0"};
    EXPECT_EQ(Export(*polyline), expected);
}

TEST(PolylineDXF, StyledClosedPolylineWithConstantWidthWritesEveryGroupInOrder)
{
    TLayer layer("Kerbs");
    auto polyline = MakePolyline({{0, 0, 2}, {4, 0, 2}}, "2B");
    polyline->ownerHandle = "1A";
    polyline->SetLayer(&layer);
    polyline->customLt = "DASHED2";
    polyline->SetLinetypeScale(2.5);
    polyline->color = Red;
    polyline->lineWidth = 35;
    polyline->Elevation = 2.0;
    polyline->thickness = 0.5;
    polyline->Closed = true;
    polyline->SetConstantWidth(0.5);
    polyline->SetBulge(0, 0.25);
    polyline->SetBulge(1, 1e-13); // below the tolerance: written as 0
    const TLines expected = {"  0", "LWPOLYLINE", "  5", "2B", "330", "1A", "100", "AcDbEntity", "  8", "Kerbs",
                             "  6", "DASHED2", " 48", "2.5", " 62", "1", "420", "16711680", "370", "35",
                             "100", "AcDbPolyline", " 38", "2", " 39", "0.5", " 90", "2", " 70", "1", " 43", "0.5",
                             " 10", "0", " 20", "0", " 42", "0.25",
                             " 10", "4", " 20", "0", " 42", "0"};
    EXPECT_EQ(Export(*polyline), expected);
}

TEST(PolylineDXF, OneDifferingWidthWritesWidthsOnEveryVertex)
{
    auto polyline = MakePolyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, "2C");
    polyline->SetConstantWidth(0.5);
    polyline->SetVertexWidths(1, 0.5, 0.75);
    const TLines lines = Export(*polyline);
    const TLines tail(lines.end() - 30, lines.end());
    EXPECT_EQ(tail, (TLines{" 10", "0", " 20", "0", " 40", "0.5", " 41", "0.5", " 42", "0",
                            " 10", "4", " 20", "0", " 40", "0.5", " 41", "0.75", " 42", "0",
                            " 10", "4", " 20", "4", " 40", "0.5", " 41", "0.5", " 42", "0"}));
    EXPECT_EQ(Records(lines).size(), 1u);
    EXPECT_EQ(Group(Records(lines)[0], 43), "-");
}

TEST(PolylineDXF, PolylineInAnotherPlaneWritesObjectCoordinatesAndItsNormal)
{
    // Seen from below: the object x axis is world -x, the elevation -z.
    auto polyline = MakePolyline({{1, 2, -3}, {3, 4, -3}}, "2D");
    polyline->SetNormal({0, 0, -1});
    const TLines lines = Export(*polyline);
    const TLines body(lines.begin() + 10, lines.end());
    EXPECT_EQ(body, (TLines{"100", "AcDbPolyline", " 38", "3", " 90", "2", " 70", "0",
                            " 10", "-1", " 20", "2", " 42", "0", " 10", "-3", " 20", "4", " 42", "0",
                            "210", "0", "220", "0", "230", "-1"}));
}

TEST(PolylineDXF, LightweightRecordWithoutAHandleTakesAFreshOne)
{
    auto polyline = MakePolyline({{0, 0, 0}, {1, 0, 0}}, "0");
    EXPECT_EQ(Export(*polyline)[3], "41");
    EXPECT_EQ(polyline->handle, "0");
}

TEST(PolylineDXF, LightweightRecordIsFollowedByItsFillAndThenItsExtendedData)
{
    auto polyline = MakePolyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, "2E");
    polyline->Closed = true;
    polyline->hatchVisible = true;
    polyline->SetName("Pond");
    const std::vector<TRecord> records = Records(Export(*polyline, true));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Group(records[0], 0), "LWPOLYLINE");
    EXPECT_EQ(Group(records[1], 0), "HATCH");
    EXPECT_EQ(Group(records[1], 2), "SOLID");
    EXPECT_EQ(Group(records[1], 1001), "ORDAX_NAME"); // after the fill, as the writer appends it
}

// ---- POLYLINE -------------------------------------------------------------------------------------

TEST(PolylineDXF, HeavyPolylineWritesTheRecordSetWithItsArcsAndWidths)
{
    auto polyline = MakePolyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, "30");
    polyline->Heavy = true;
    polyline->Closed = true;
    polyline->SetBulge(1, 0.5);
    polyline->SetVertexWidths(1, 0.1, 0.2);
    const TLines expected = {
        "  0", "POLYLINE", "  5", "30", "330", "1F", "100", "AcDbEntity", "  8", "0",
        "100", "AcDb2dPolyline", " 66", "1", " 10", "0", " 20", "0", " 30", "0", " 70", "1",
        "  0", "VERTEX", "  5", "41", "330", "30", "100", "AcDbEntity", "  8", "0", "100", "AcDbVertex",
        "100", "AcDb2dVertex", " 10", "0", " 20", "0", " 30", "0", " 70", "0",
        "  0", "VERTEX", "  5", "42", "330", "30", "100", "AcDbEntity", "  8", "0", "100", "AcDbVertex",
        "100", "AcDb2dVertex", " 10", "2", " 20", "0", " 30", "0", " 40", "0.1", " 41", "0.2", " 42", "0.5",
        " 70", "0",
        "  0", "VERTEX", "  5", "43", "330", "30", "100", "AcDbEntity", "  8", "0", "100", "AcDbVertex",
        "100", "AcDb2dVertex", " 10", "2", " 20", "2", " 30", "0", " 70", "0",
        "  0", "SEQEND", "  5", "44", "330", "30", "100", "AcDbEntity", "  8", "0"};
    EXPECT_EQ(Export(*polyline), expected);
}

TEST(PolylineDXF, HeavyPolylineHeaderCarriesTheStyleAndTheExtendedData)
{
    auto polyline = MakePolyline({{0, 0, 0}, {2, 0, 0}}, "31");
    polyline->Heavy = true;
    polyline->color = Red;
    polyline->customLt = "HIDDEN";
    polyline->SetLinetypeScale(0.5);
    polyline->SetName("Edge");
    const std::vector<TRecord> records = Records(Export(*polyline, true));
    ASSERT_EQ(records.size(), 4u); // POLYLINE, 2 × VERTEX, SEQEND
    EXPECT_EQ(Group(records[0], 6), "HIDDEN");
    EXPECT_EQ(Group(records[0], 48), "0.5");
    EXPECT_EQ(Group(records[0], 62), "1");
    EXPECT_EQ(Group(records[1], 6), "-"); // the vertices carry the layer only
    EXPECT_EQ(Group(records[0], 1001), "ORDAX_NAME");
    EXPECT_EQ(records[0].back(), (std::pair<int, std::string>{1000, "Edge"}));
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ(Group(records[i], 1001), "-") << i;
}

TEST(PolylineDXF, CurveFitPolylineFlagsItsJunctionsAndTangents)
{
    auto polyline = MakePolyline({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, "32");
    polyline->SetVertexTangent(1, -Pi / 4);
    polyline->ApplyCurveFit();
    ASSERT_EQ(polyline->PointCount(), 5);
    const std::vector<TRecord> records = Records(Export(*polyline));
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(Group(records[0], 70), "2");
    const std::vector<std::string> flags = {"0", "1", "2", "1", "0"};
    const std::vector<std::string> tangents = {"-", "-", "315", "315", "-"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Group(records[i + 1], 70), flags[i]) << i;
        EXPECT_EQ(Group(records[i + 1], 50), tangents[i]) << i;
    }
    EXPECT_NE(Group(records[1], 42), "-"); // the first piece bends
    EXPECT_EQ(Group(records[5], 42), "-"); // the last vertex starts no segment
    EXPECT_EQ(Group(records[6], 0), "SEQEND");
}

TEST(PolylineDXF, VertexTangentsAreWrittenInZeroTo360OrNotAtAll)
{
    struct TCase {
        const char* Name;
        double Tangent;
        const char* Flags;
        const char* Written;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const TCase& c : {TCase{"just below zero", -1e-17, "2", "0"}, TCase{"a quarter turn back", -Pi / 2, "2", "270"},
                           TCase{"one whole turn", 2 * Pi, "2", "0"}, TCase{"three and a half turns", 7 * Pi, "2", "180"},
                           TCase{"plus infinity", inf, "0", "-"}, TCase{"minus infinity", -inf, "0", "-"},
                           TCase{"not set", std::nan(""), "0", "-"}}) {
        SCOPED_TRACE(c.Name);
        auto polyline = MakePolyline({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, "34");
        polyline->Heavy = true;
        polyline->SetVertexTangent(0, c.Tangent);
        const std::vector<TRecord> records = Records(Export(*polyline));
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(Group(records[1], 70), c.Flags);
        EXPECT_EQ(Group(records[1], 50), c.Written);
        // The next vertex stands where a curve-fit junction would and repeats it.
        EXPECT_EQ(Group(records[2], 50), c.Written);
    }
}

TEST(PolylineDXF, ClosedSplineFitWritesFrameAndFittedVertices)
{
    auto polyline = MakePolyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, "33");
    polyline->SplineFlag = true;
    polyline->Closed = true;
    polyline->SetName("Curve");
    const std::vector<TRecord> records = Records(Export(*polyline, true));
    ASSERT_EQ(records.size(), 1u + 84u + 1u);
    EXPECT_EQ(Group(records[0], 70), "5");
    EXPECT_EQ(Group(records[0], 75), "6");
    EXPECT_EQ(Group(records[0], 1000), "Curve");
    EXPECT_EQ(Group(records[1], 70), "16");
    EXPECT_EQ(Group(records[1], 10), "0");
    for (size_t i = 2; i < 82; ++i)
        ASSERT_EQ(Group(records[i], 70), "8") << i;
    for (size_t i = 82; i < 85; ++i)
        EXPECT_EQ(Group(records[i], 70), "16") << i;
    EXPECT_EQ(Group(records[84], 20), "2"); // the last frame vertex (0,2)
    EXPECT_EQ(Group(records[85], 0), "SEQEND");

    polyline->SplineType = 5;
    polyline->Closed = false;
    polyline->Heavy = true; // a heavy spline fit keeps the spline form
    const std::vector<TRecord> open = Records(Export(*polyline));
    EXPECT_EQ(Group(open[0], 70), "4");
    EXPECT_EQ(Group(open[0], 75), "5");
    EXPECT_EQ(open.size(), 1u + 1u + 41u + 3u + 1u); // 2 quadratic spans of 20 steps
}

TEST(PolylineDXF, PolylineFormWithoutAHandleTakesAFreshOneOnEveryExport)
{
    auto polyline = MakePolyline({{0, 0, 0}, {2, 0, 0}}, "0");
    polyline->Heavy = true;
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    writer.SetLastHandle(0x40);
    polyline->WriteDXF(writer);
    polyline->WriteDXF(writer);
    const std::vector<TRecord> records = Records(test::DXFTextLines(out.str()));
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(Group(records[0], 5), "41");
    EXPECT_EQ(Group(records[1], 330), "41");
    EXPECT_EQ(Group(records[3], 330), "41");
    EXPECT_EQ(Group(records[4], 5), "45");
    EXPECT_EQ(Group(records[5], 330), "45");
    EXPECT_EQ(polyline->handle, "0");
}

} // namespace
} // namespace ordax
