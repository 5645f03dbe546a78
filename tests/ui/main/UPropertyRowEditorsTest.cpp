#include "InspectorTesting.h"

#include "core/model/UCADDrawingVars.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "ui/main/UPropertyProxy.h"
#include "ui/main/UPropertyRowEditors.h"

#include <gtest/gtest.h>

namespace ordax::test {
namespace {

class PropertyRowEditors : public InspectorTest {
protected:
    TCADLine* Line = nullptr;

    void SetUp() override
    {
        InspectorTest::SetUp();
        Line = AddLine({0, 0, 0}, {1, 0, 0});
    }

    void Type(const std::string& caption, const std::string& text)
    {
        TZNInspectorRow* row = Row(caption);
        ASSERT_NE(row, nullptr) << caption;
        Inspector->SetPropFromText(*Inspector->NodeOf(row), text);
        Inspector->LoadValues();
    }
};

TEST_F(PropertyRowEditors, LineweightsShowAndReadTheirTexts)
{
    Line->lineWidth = -3;
    Select({Line});
    TZNInspectorRow* row = Row("Line Width");
    EXPECT_EQ(row->Text(), "Default");
    const std::vector<std::string> entries = Entries(row);
    ASSERT_EQ(entries.size(), 27u);
    EXPECT_EQ(entries[0], "ByLayer");
    EXPECT_EQ(entries[2], "Default");
    Pick(row, "0.25 mm");
    EXPECT_EQ(Line->lineWidth, 25);
    Type("Line Width", "ByBlock");
    EXPECT_EQ(Line->lineWidth, -2);
    Type("Line Width", "heavy");
    EXPECT_EQ(Line->lineWidth, -2) << "text that is no lineweight changes nothing";
}

TEST_F(PropertyRowEditors, ColourRowsShowNamesOrBytesAndOfferThePicker)
{
    Line->color = 0x010203;
    Select({Line});
    TZNInspectorRow* row = Row("Color");
    EXPECT_EQ(row->Text(), "3,2,1");
    EXPECT_EQ(Entries(row), (std::vector<std::string>{"ByLayer", "ByBlock", "Red", "Yellow", "Green", "Cyan",
                                                      "Blue", "Magenta", "White", "3,2,1", "Select Color..."}));
    EXPECT_EQ(row->ItemColor(10), ZNNoColor);
    bool confirm = false;
    Inspector->ColorPicker = [&](TColor& color) {
        EXPECT_EQ(color, 0x010203);
        color = 0x112233;
        return confirm;
    };
    Pick(row, "Select Color...");
    EXPECT_EQ(Line->color, 0x010203) << "cancelled";
    EXPECT_EQ(row->Text(), "3,2,1");
    confirm = true;
    Pick(row, "Select Color...");
    EXPECT_EQ(Line->color, 0x112233);
    Pick(Row("Color"), "ByBlock");
    EXPECT_EQ(Line->color, ColorByBlock) << "an entity's own colour takes ByBlock";
}

TEST_F(PropertyRowEditors, TheDefaultPickerIsTheGridsChooserTitledSelectColor)
{
    Select({Line});
    std::string title;
    Inspector->Grid().ColorChooser = [&](QWidget*, const std::string& caption, TColor& color) {
        title = caption;
        color = 0x445566;
        return true;
    };
    Pick(Row("Color"), "Select Color...");
    EXPECT_EQ(title, "Select Color");
    EXPECT_EQ(Line->color, 0x445566);
}

TEST_F(PropertyRowEditors, ByBlockOnAnyOtherColourPropertyIsByLayer)
{
    TCADHatchableProxy proxy(Inspector.get(), Line);
    proxy.LoadFromObject();
    Inspector->InspectCustom(&proxy, [&](TCADCategoryList& list) { proxy.DefineCategories(list); });
    Pick(Row("Color", "Hatch"), "Red");
    EXPECT_EQ(Line->hatchColor, 0x0000FF);
    Pick(Row("Color", "Hatch"), "ByBlock");
    EXPECT_EQ(Line->hatchColor, ColorByLayer);
}

TEST_F(PropertyRowEditors, EntityLinetypeListHasByLayerByBlockAndTheDrawingsOnce)
{
    Line->customLt = "FENCE";
    Select({Line});
    TZNInspectorRow* row = Row("Linetype");
    ASSERT_EQ(row->Kind(), pkList);
    EXPECT_EQ(row->Text(), "FENCE");
    const std::vector<std::string> entries = Entries(row);
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], "FENCE") << "a name the list lacks goes to the top";
    EXPECT_EQ(row->ItemIndex(), 0);
    EXPECT_EQ(entries[1], "ByLayer");
    EXPECT_EQ(entries[2], "ByBlock");
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const std::string& e) { return SameTextAscii(e, "ByLayer") || SameTextAscii(e, "ByBlock"); }),
              2);
}

TEST_F(PropertyRowEditors, EnumerationsReadFullOrShortNamesAndSwitchesReadTrueOrOne)
{
    Select({});
    Type("Length type (LUNITS)", "iluArchitectural");
    EXPECT_EQ(Canvas.DrawingVars->LUnits, 4);
    Type("Length type (LUNITS)", "fractional");
    EXPECT_EQ(Canvas.DrawingVars->LUnits, 5);
    Type("Length type (LUNITS)", "Metric");
    EXPECT_EQ(Canvas.DrawingVars->LUnits, 5) << "no such value";
    struct Case {
        const char* Text;
        bool Expected;
    };
    for (const Case& c : {Case{"1", true}, Case{"yes", false}, Case{"TRUE", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.Text);
        Type("Visible", c.Text);
        EXPECT_EQ(Canvas.GridVisible(), c.Expected);
    }
}

TEST_F(PropertyRowEditors, SetRowsShowTheirMembersAndToggleOne)
{
    Canvas.OsnapTypes = 0;
    Select({});
    TZNInspectorRow* types = Row("Types");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->Text(), "(none)");
    TZNInspectorRow* endpoint = Row("Endpoint");
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->Level(), 1);
    endpoint->SetChecked(true);
    Inspector->Grid().DoRowChange(endpoint);
    EXPECT_EQ(Canvas.OsnapTypes, OsnapBit(ostEndpoint));
    EXPECT_EQ(Row("Types")->Text(), "Endpoint");
}

TEST_F(PropertyRowEditors, IntegerAndDistanceTexts)
{
    Select({});
    Type("Major", "7");
    EXPECT_EQ(Canvas.GridMajor(), 7);
    Type("Major", "7.5");
    EXPECT_EQ(Canvas.GridMajor(), 7) << "not a whole number";
    Select({Line});
    Type("Thickness", "1.25");
    EXPECT_DOUBLE_EQ(Line->thickness, 1.25);
    EXPECT_EQ(Row("Thickness")->Text(), "1.2500");
}

TEST(PropertyColorTexts, NamesOrBytes)
{
    EXPECT_EQ(ColorToText(0x1000000), "ByLayer");
    EXPECT_EQ(ColorToText(0x2000000), "ByBlock");
    EXPECT_EQ(ColorToText(0x0000FF), "Red");
    EXPECT_EQ(ColorToText(0x010203), "3,2,1");
}

} // namespace
} // namespace ordax::test
