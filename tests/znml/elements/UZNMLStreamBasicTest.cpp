// The streamed basic geometry elements: the exact lines written, and what
// the readers make of older, partial or odd elements.

#include "znml/elements/UZNMLStreamBasic.h"

#include "canvas/UCADCanvas.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADXLine.h"
#include "entities/solids/UCADSectionPlane.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>

namespace ordax {
namespace {

TStreamLines Lines(const std::string& text)
{
    TStreamLines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

template <typename TKind>
std::string Written(void (*write)(std::ostream&, TKind&), TKind& entity)
{
    std::ostringstream out;
    write(out, entity);
    return out.str();
}

TEST(ZNMLStreamBasic, NormalChildOnlyForTiltedPlanes)
{
    TCADCanvas canvas;
    TCADCircle flat(&canvas, {1, 2, 0}, 2.5);
    const std::string text = Written(StreamWriteCircle, flat);
    EXPECT_EQ(text.find("<Normal "), std::string::npos);
    EXPECT_NE(text.find(" radius=\"2.5\">\r\n<Center x=\"1\" y=\"2\" z=\"0\"/>\r\n</Entity>\r\n"), std::string::npos)
        << text;
    TCADArc arc(&canvas);
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1, 1, 0}, TPoint3D{2, 0, 0}})
        arc.AddPoint(p);
    arc.SetNormal({0, 0, -1});
    const TStreamLines lines = Lines(Written(StreamWriteArc, arc));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "<Normal x=\"0\" y=\"0\" z=\"-1\"/>\r");
    EXPECT_EQ(StreamReadArc(lines, canvas)->Normal.z, -1.0);
}

TEST(ZNMLStreamBasic, ReadersFallBackOnOlderAndPartialElements)
{
    TCADCanvas canvas;
    const auto point = StreamReadPoint(Lines("<Entity type=\"Point\">\n<Pt x=\"5\" y=\"6\" z=\"7\"/>\n</Entity>"), canvas);
    EXPECT_EQ(point->GetPoint(0).y, 6.0);
    EXPECT_EQ(point->PointStyle, psDot);
    EXPECT_EQ(point->PointSize, 0.0);

    const auto xline = StreamReadXLine(Lines("<Entity type=\"XLine\">\n<DirPoint x=\"0\" y=\"0\" z=\"0\"/>\n</Entity>"), canvas);
    EXPECT_EQ(xline->GetPoint(1).x, 1.0);

    const auto ellipse = StreamReadEllipse(Lines("<Entity type=\"Ellipse\" startParam=\"0\" endParam=\"0\">"), canvas);
    EXPECT_EQ(ellipse->RadiusX, 1.0);
    EXPECT_EQ(ellipse->RadiusY, 0.5);
    EXPECT_NEAR(ellipse->EndParam - ellipse->StartParam, 2 * std::numbers::pi, 1e-12);

    const auto arrow = StreamReadArrow(Lines("<Entity type=\"Arrow\" arrowStyle=\"filled\">"), canvas);
    EXPECT_TRUE(arrow->HeadAtEnd);
    EXPECT_FALSE(arrow->HeadAtStart);
    EXPECT_EQ(arrow->HeadSize, 5.0);
    EXPECT_EQ(arrow->Style, asFilled);
    EXPECT_EQ(StreamReadArrow(Lines("<Entity type=\"Arrow\" arrowStyle=\"Wavy\">"), canvas)->Style, asOpen);
}

TEST(ZNMLStreamBasic, SectionPlaneIsOneSelfClosingLine)
{
    TCADCanvas canvas;
    TCADSectionPlane plane(&canvas, {0, 0, 5}, {0, 0, 1}, "Cut \"A\"");
    plane.Active = false;
    const std::string text = Written(StreamWriteSectionPlane, plane);
    EXPECT_EQ(text.find("\r\n"), text.size() - 2);
    EXPECT_TRUE(text.ends_with(" active=\"false\"/>\r\n")) << text;
    EXPECT_NE(text.find(" planeName=\"Cut &quot;A&quot;\""), std::string::npos);
    const auto read = StreamReadSectionPlane(Lines(text), canvas);
    EXPECT_EQ(read->GetName(), "Cut \"A\"");
    EXPECT_FALSE(read->Active);
    EXPECT_EQ(read->Offset, plane.Offset);
}

} // namespace
} // namespace ordax
