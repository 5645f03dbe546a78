// Drawing files by kind: the reader an extension chooses, letter case
// ignored, and the one sentence of kinds this build cannot read.

#include "ui/main/UDrawingFiles.h"

#include "canvas/UCADCanvas.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

TEST(DrawingFiles, KindFollowsTheExtensionIgnoringCase)
{
    const struct {
        const char* Path;
        TDrawingFileKind Kind;
        bool Dwg;
    } cases[] = {
        {"/d/plan.DXF", dfDxf, false}, {"/d/plan.dwg", dfDwg, true},   {"/d/base.DWT", dfDwt, true},
        {"/d/base.znt", dfTemplate, false}, {"/d/plan.znz", dfNative, false}, {"/d/plan.znxml", dfNative, false},
        {"/d/plan", dfNative, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(DrawingFileKind(c.Path), c.Kind);
        EXPECT_EQ(IsDwgFile(c.Path), c.Dwg);
    }
    EXPECT_EQ(LowerExtension("/d/Plan.ZnXml"), ".znxml");
    EXPECT_EQ(ChangeFileExtension("/d/plan.dxf", ".znz"), "/d/plan.znz");
    EXPECT_EQ(ChangeFileExtension("/d/plan", ".znxml"), "/d/plan.znxml");
}

TEST(DrawingFiles, KindsWithoutAReaderSaySoInOneSentence)
{
    TCADCanvas canvas;
    for (const char* path : {"/d/plan.dwg", "/d/base.DWT"}) {
        SCOPED_TRACE(path);
        try {
            LoadDrawingFile(canvas, path, {});
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), "DWG drawings cannot be opened yet: this build has no DWG reader.");
        }
    }
    EXPECT_THROW(LoadDrawingFile(canvas, "/no/such/folder/plan.dxf", {}), Exception);
    EXPECT_THROW(LoadDrawingFile(canvas, "/no/such/folder/plan.znz", {}), Exception);
}

} // namespace
} // namespace ordax
