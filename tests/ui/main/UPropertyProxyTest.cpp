#include "ui/main/UPropertyProxy.h"

#include "core/model/ULayers.h"
#include "support/DocumentCanvasTesting.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::TTestEntity;

class PropertyProxy : public test::DocumentCanvasTest {
protected:
    TCADLine* Line = nullptr;
    void SetUp() override
    {
        DocumentCanvasTest::SetUp();
        Line = AddLine({0, 0, 0}, {1, 0, 0});
    }
};

TEST_F(PropertyProxy, LoadsTheCommonValues)
{
    Line->color = 0x0000FF;
    Line->lineWidth = 25;
    Line->description = "kerb";
    Line->provider = "gen";
    Line->SetHyperlink("https://example.org", "site", "");
    TCADObjectProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    EXPECT_EQ(proxy.Handle(), Line->handle);
    EXPECT_EQ(proxy.Layer(), "0");
    EXPECT_EQ(proxy.Color(), 0x0000FF);
    EXPECT_EQ(proxy.LineType(), "ByLayer");
    EXPECT_EQ(proxy.LineWidth(), 25);
    EXPECT_EQ(proxy.Description(), "kerb");
    EXPECT_EQ(proxy.Hyperlink(), "https://example.org");
    EXPECT_EQ(proxy.Provider(), "gen");
    EXPECT_EQ(proxy.ThicknessText(), "0");
}

TEST_F(PropertyProxy, AnObjectOnNoLayerShowsLayerZero)
{
    TTestEntity loose;
    TCADObjectProxy proxy(nullptr, &loose);
    proxy.LoadFromObject();
    EXPECT_EQ(proxy.Layer(), "0");
}

TEST_F(PropertyProxy, ByBlockLinetypeInAnyCase)
{
    Line->customLt = "byblock";
    TCADObjectProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    EXPECT_EQ(proxy.LineType(), "ByBlock");
    proxy.SetLineType("Continuous");
    proxy.SetLineType("BYBLOCK");
    EXPECT_EQ(Line->lineType, ltByLayer);
    EXPECT_EQ(Line->customLt, "BYBLOCK");
}

TEST_F(PropertyProxy, BuiltInLinetypeNamesIgnoreCaseOthersBecomeCustom)
{
    TCADObjectProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    proxy.SetLineType("dashdot");
    EXPECT_EQ(Line->lineType, ltDashDot);
    EXPECT_TRUE(Line->customLt.empty());
    proxy.SetLineType("FENCELINE1");
    EXPECT_EQ(Line->lineType, ltSolid);
    EXPECT_EQ(Line->customLt, "FENCELINE1");
}

TEST_F(PropertyProxy, UnknownLayerKeepsTheObjectsLayer)
{
    TLayer* walls = Canvas.EnsureLayer("Walls");
    TCADObjectProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    proxy.SetLayer("Walls");
    EXPECT_EQ(Line->GetLayer(), walls);
    proxy.SetLayer("Nowhere");
    EXPECT_EQ(Line->GetLayer(), walls);
}

TEST_F(PropertyProxy, SameHyperlinkKeepsItsDescription)
{
    Line->SetHyperlink("https://example.org", "site", "sub");
    TCADObjectProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    proxy.SetName("renamed"); // writes every common value back
    std::string address, description, sub;
    ASSERT_TRUE(Line->GetHyperlink(address, description, sub));
    EXPECT_EQ(description, "site");
    EXPECT_EQ(sub, "sub");
    proxy.SetHyperlink("https://example.com");
    Line->GetHyperlink(address, description, sub);
    EXPECT_EQ(address, "https://example.com");
    EXPECT_EQ(description, "site");
}

TEST_F(PropertyProxy, ThicknessTextThatDoesNotParseChangesNothing)
{
    TCADObjectProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    proxy.SetThicknessText("2.5");
    EXPECT_DOUBLE_EQ(Line->thickness, 2.5);
    proxy.SetThicknessText("thick");
    EXPECT_DOUBLE_EQ(Line->thickness, 2.5);
}

TEST_F(PropertyProxy, AnnotativeSwitchIsCalledOnlyForAChange)
{
    int32_t calls = 0;
    AnnotativeSwitchHook() = [&](TCADCanvas&, const std::vector<TDrawObject*>& objects, bool) {
        ++calls;
        return static_cast<int32_t>(objects.size());
    };
    TCADObjectProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    proxy.SetAnnotative(false);
    EXPECT_EQ(calls, 0) << "already not annotative";
    proxy.SetAnnotative(true);
    EXPECT_EQ(calls, 1);
    AnnotativeSwitchHook() = nullptr;
}

TEST_F(PropertyProxy, HatchValuesTravelBothWays)
{
    Line->hatchPatternName = "ANSI31";
    Line->hatchScale = 2.0;
    TCADHatchableProxy proxy(nullptr, Line);
    proxy.LoadFromObject();
    EXPECT_EQ(proxy.HatchPatternName(), "ANSI31");
    EXPECT_DOUBLE_EQ(proxy.HatchScale(), 2.0);
    proxy.SetHatchColor(0x00FF00);
    EXPECT_EQ(Line->hatchColor, 0x00FF00);
    TCADCategoryList list;
    proxy.DefineCategories(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(2).Name, "Hatch");
    EXPECT_EQ(list.GetCaption("HatchPatternName"), "Pattern");
}

} // namespace
} // namespace ordax
