// Drawing files by kind: the reader an extension chooses, letter case
// ignored, and the one sentence of kinds this build cannot read.

#include "ui/main/UDrawingFiles.h"

#include "canvas/UCADCanvas.h"
#include "platform/Exception.h"
#include "znml/document/UZNMLDocumentState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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


TEST(DrawingFiles, NativeSavesAndLoadsReportProgressOnlyWhileTheyRun)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString() + "/many.znz";
    std::vector<std::pair<int64_t, int64_t>> saved;
    {
        TCADCanvas source;
        for (int32_t i = 0; i < 30000; ++i)
            source.AddLine(i, 0, i, 1, TCADCanvas::NoColorPassed);
        SaveDrawingFile(source, path, [&](int64_t position, int64_t total) { saved.emplace_back(position, total); });
    }
    EXPECT_FALSE(ZNMLProgressHook) << "the hook goes with the save";
    std::vector<std::pair<int64_t, int64_t>> loaded;
    TCADCanvas canvas;
    const TDrawingLoad load =
        LoadDrawingFile(canvas, path, [&](int64_t position, int64_t total) { loaded.emplace_back(position, total); });
    EXPECT_TRUE(load.Report.empty());
    EXPECT_FALSE(ZNMLProgressHook) << "the hook goes with the load";
    for (const auto* steps : {&saved, &loaded}) {
        ASSERT_GE(steps->size(), 2u);
        for (const auto& [position, total] : *steps) {
            EXPECT_EQ(total, 30000);
            EXPECT_LE(position, total);
        }
    }
}

} // namespace
} // namespace ordax
