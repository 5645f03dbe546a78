// The layouts, viewports, groups, image definitions, multiline styles and
// layer states of files that ezdxf wrote, against what ezdxf reads of them.

#include "exchange/dxf/UDXFReader2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UCADGroups.h"
#include "core/model/UCADLayerStates.h"
#include "core/model/UCADPageSetup.h"
#include "core/text/UMTextParser.h"
#include "entities/basic/UCADMultilineStyle.h"
#include "entities/paper/UCADLayout.h"
#include "entities/paper/UCADViewport.h"
#include "support/EzdxfFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordax {
namespace {

const std::vector<std::string> Releases{"R2000", "R2004", "R2007", "R2010", "R2013", "R2018"};
constexpr double Tolerance = 1e-9;

std::string Text(const QJsonValue& value) { return value.toString().toStdString(); }

void SplitPaper(const TCADCanvas& paper, std::vector<const TCADViewport*>& viewports, int32_t& others)
{
    others = 0;
    for (int32_t i = 0; i < paper.Objects->Count(); ++i)
        if (const auto* viewport = dynamic_cast<const TCADViewport*>(paper.Objects->Get(i)))
            viewports.push_back(viewport);
        else
            ++others;
}

void ExpectViewport(const TCADViewport& viewport, const QJsonObject& expected)
{
    const QJsonArray center = expected["center"].toArray();
    const QJsonArray viewCenter = expected["view_center"].toArray();
    const double width = expected["width"].toDouble();
    const double height = expected["height"].toDouble();
    EXPECT_NEAR(viewport.Width, width, Tolerance);
    EXPECT_NEAR(viewport.Height, height, Tolerance);
    EXPECT_NEAR(viewport.Points[0].x, center[0].toDouble() - width / 2, Tolerance);
    EXPECT_NEAR(viewport.Points[0].y, center[1].toDouble() - height / 2, Tolerance);
    EXPECT_NEAR(viewport.ViewCenterX, viewCenter[0].toDouble(), Tolerance);
    EXPECT_NEAR(viewport.ViewCenterY, viewCenter[1].toDouble(), Tolerance);
    EXPECT_NEAR(viewport.ViewScale, expected["view_height"].toDouble() / height, Tolerance);
    const int32_t flags = expected["flags"].toInt();
    EXPECT_EQ(viewport.Locked, (flags & 16384) != 0);
    EXPECT_EQ(viewport.ClipKind, (flags & 0x10000) != 0 ? ViewportClipByEntity : ViewportClipNone);
    const std::string clip = Text(expected["clip_handle"]);
    EXPECT_EQ(viewport.ClipBoundaryHandle, clip);
    if ((flags & 0x10000) != 0) {
        ASSERT_NE(viewport.ClipBoundary, nullptr) << "the clipped viewport finds its boundary";
        EXPECT_EQ(viewport.ClipBoundary->handle, clip);
    }
    TVPLayerNameSet frozen;
    for (const QJsonValue& name : expected["frozen"].toArray())
        frozen.insert(Text(name));
    EXPECT_EQ(viewport.FrozenLayers, frozen);
}

TEST(DXFObjectsEzdxf, LayoutsAndObjectsReadAsEzdxfReadsThem)
{
    ORDAX_REQUIRE_EZDXF_FIXTURES();
    const test::TEzdxfFixtures& fixtures = test::TEzdxfFixtures::Get();
    for (const std::string& release : Releases) {
        QFile manifestFile(QString::fromStdString(fixtures.File(release + "-objects.json")));
        ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly)) << release;
        const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
        for (const std::string form : {"-objects.dxf", "-objects-bin.dxf"}) {
            SCOPED_TRACE(release + form);
            TCADCanvas canvas;
            TDXFReader2018 reader;
            ASSERT_TRUE(reader.ImportFile(fixtures.File(release + form), canvas));
            EXPECT_TRUE(reader.ErrorMessage.empty()) << reader.ErrorMessage;

            const QJsonArray layouts = manifest["layouts"].toArray();
            ASSERT_EQ(canvas.Layouts.size(), static_cast<size_t>(layouts.size()));
            for (qsizetype i = 0; i < layouts.size(); ++i) {
                const QJsonObject expected = layouts[i].toObject();
                const TCADLayout& layout = *canvas.Layouts[static_cast<size_t>(i)];
                SCOPED_TRACE(layout.Name);
                EXPECT_EQ(layout.Name, Text(expected["name"]));
                double width = 0;
                double height = 0;
                layout.GetPaperExtents(width, height);
                const double paperW = expected["paper_width"].toDouble();
                const double paperH = expected["paper_height"].toDouble();
                EXPECT_NEAR(width, std::max(paperW, paperH), Tolerance) << "rotation 1 lies landscape";
                EXPECT_NEAR(height, std::min(paperW, paperH), Tolerance);
                const QJsonArray margins = expected["margins"].toArray();
                EXPECT_NEAR(layout.MarginLeft, margins[0].toDouble(), Tolerance);
                EXPECT_NEAR(layout.MarginBottom, margins[1].toDouble(), Tolerance);
                EXPECT_NEAR(layout.MarginRight, margins[2].toDouble(), Tolerance);
                EXPECT_NEAR(layout.MarginTop, margins[3].toDouble(), Tolerance);

                std::vector<const TCADViewport*> viewports;
                int32_t others = 0;
                SplitPaper(*layout.PaperCanvas, viewports, others);
                EXPECT_EQ(others, expected["entities"].toInt());
                const QJsonArray expectedViewports = expected["viewports"].toArray();
                if (expectedViewports.isEmpty()) {
                    ASSERT_EQ(viewports.size(), 1u) << "a layout without viewports gets one";
                    EXPECT_NEAR(viewports[0]->Width, width - layout.MarginLeft - layout.MarginRight, Tolerance);
                    continue;
                }
                ASSERT_EQ(viewports.size(), static_cast<size_t>(expectedViewports.size()));
                for (size_t v = 0; v < viewports.size(); ++v)
                    ExpectViewport(*viewports[v], expectedViewports[static_cast<qsizetype>(v)].toObject());
            }

            const QJsonObject groups = manifest["groups"].toObject();
            TCADGroupList& ours = canvas.DrawingVars->Groups();
            ASSERT_EQ(ours.Count(), groups.size());
            for (auto group = groups.begin(); group != groups.end(); ++group) {
                const TCADGroup* found = ours.FindByName(group.key().toStdString());
                ASSERT_NE(found, nullptr) << group.key().toStdString();
                // ezdxf hands a group's members back in an order of its own.
                std::vector<std::string> members;
                for (const QJsonValue& handle : group.value().toArray())
                    members.push_back(Text(handle));
                std::vector<std::string> read = found->members;
                std::sort(members.begin(), members.end());
                std::sort(read.begin(), read.end());
                EXPECT_EQ(read, members);
                EXPECT_EQ(found->unnamed, group.key().startsWith("*"));
            }
            EXPECT_EQ(ours.FindByName("Doors")->description, "all doors");

            for (const QJsonValue& path : manifest["image_defs"].toArray())
                EXPECT_FALSE(reader.ImageDefs.LastNameOf(Text(path)).empty()) << Text(path);
            for (const QJsonValue& name : manifest["mline_styles"].toArray())
                EXPECT_NE(canvas.MultilineStyleLibrary->Find(Text(name)), nullptr) << Text(name);
            EXPECT_EQ(canvas.MultilineStyleLibrary->Find("Road")->description, "two lanes");

            const QJsonArray pageSetups = manifest["page_setups"].toArray();
            ASSERT_EQ(pageSetups.size(), 1);
            const QJsonObject setup = pageSetups[0].toObject();
            ASSERT_EQ(canvas.DrawingVars->ModelPageSetups().size(), 1u) << "a model page setup is filed";
            const TPageSetup& named = *canvas.DrawingVars->ModelPageSetups()[0];
            EXPECT_EQ(named.Name, Text(setup["name"]));
            EXPECT_EQ(named.PlotStyle, Text(setup["style_sheet"]));
            EXPECT_EQ(named.PaperSize, psA3);
            EXPECT_EQ(named.Orientation, 1);
            EXPECT_EQ(named.Source.Flags, setup["flags"].toInt());
            EXPECT_NEAR(named.Source.PaperWidth, setup["paper_width"].toDouble(), Tolerance);

            const TCADLayerState* night = canvas.DrawingVars->LayerStates().FindByName("Night");
            ASSERT_NE(night, nullptr);
            EXPECT_EQ(night->mask, 7);
            EXPECT_EQ(night->description, "night");
            EXPECT_EQ(night->currentLayer, "Kerb");
            ASSERT_EQ(night->layers.size(), 1u);
            const TCADLayerStateLayer& kerb = night->layers[0];
            EXPECT_EQ(kerb.name, "Kerb");
            EXPECT_FALSE(kerb.visible);
            EXPECT_EQ(kerb.color, static_cast<int32_t>(AciToColor(3)));
            EXPECT_EQ(kerb.lineWidth, 25);
            EXPECT_EQ(kerb.lineType, ltSolid);
            EXPECT_EQ(kerb.transparency, 40);
        }
    }
}

} // namespace
} // namespace ordax
