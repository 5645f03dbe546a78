// Linetypes typed by name given to an object: the built-in kinds with their
// old spellings, the drawing's own linetypes, and names nobody knows.

#include "commands/utility/ULinetypeByName.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "entities/basic/UCADLine.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

class LinetypeByNameTest : public testing::Test {
protected:
    TCADCanvas Canvas;
    TCADLine Line{&Canvas};
};

struct TKindCase {
    const char* Name;
    TLineType Kind;
};

TEST_F(LinetypeByNameTest, BuiltInNamesSetTheirKindAndDropACustomLinetype)
{
    const TKindCase cases[] = {
        {"ByLayer", ltByLayer},     {"continuous", ltSolid},  {"DASHED", ltDashed},    {"Dotted", ltDotted},
        {"dot", ltDotted},          {"DashDot", ltDashDot},   {"dashdotdot", ltDashDotDot},
        {"Divide", ltDashDotDot},   {"CENTER", ltCenter},     {"Phantom", ltPhantom},  {" hidden ", ltHidden},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Line.lineType = ltSolid;
        Line.customLt = "Fence";
        ASSERT_TRUE(ApplyLinetypeByName(&Canvas, Line, c.Name));
        EXPECT_EQ(Line.lineType, c.Kind);
        EXPECT_EQ(Line.customLt, "");
    }
}

TEST_F(LinetypeByNameTest, TheDrawingsLinetypeBecomesTheCustomLinetypeUnderItsOwnName)
{
    Canvas.DrawingVars->GetOrAddLinetype("Fence", "Fence ----", {0.5, -0.25}, false);
    Line.lineType = ltDashed;
    ASSERT_TRUE(ApplyLinetypeByName(&Canvas, Line, "FENCE"));
    EXPECT_EQ(Line.lineType, ltSolid);
    EXPECT_EQ(Line.customLt, "Fence");
}

TEST_F(LinetypeByNameTest, AnUnknownNameLeavesTheObjectAsItWas)
{
    for (const char* name : {"Wiggly", "", "ByBlock"}) {
        SCOPED_TRACE(name);
        Line.lineType = ltDashed;
        Line.customLt = "";
        EXPECT_FALSE(ApplyLinetypeByName(&Canvas, Line, name));
        EXPECT_EQ(Line.lineType, ltDashed);
        EXPECT_EQ(Line.customLt, "");
    }
    EXPECT_FALSE(ApplyLinetypeByName(nullptr, Line, "Fence"));
}

} // namespace
} // namespace ordax
