#include "ui/UCADColorDialog.h"

#include "platform/UDialogService.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ordax {
namespace {

// Each test answers the modal window with its own steps.
class ColorPicker : public ::testing::Test {
protected:
    ~ColorPicker() override
    {
        SetModalRunner(nullptr);
        SetColorQuestion(nullptr);
        SetColorPickerHook(nullptr);
    }
    void Answer(std::function<void(TCADColorPickerForm&)> steps)
    {
        SetModalRunner([steps](QDialog& dialog) {
            auto& form = dynamic_cast<TCADColorPickerForm&>(dialog);
            steps(form);
            return dialog.result();
        });
    }
};

TEST_F(ColorPicker, ByLayerConfirmedUnchangedStaysByLayer)
{
    Answer([](TCADColorPickerForm& form) {
        EXPECT_EQ(form.windowTitle(), "Select Color");
        EXPECT_EQ(form.size(), QSize(300, 128));
        EXPECT_TRUE(form.ByLayerButton()->isChecked());
        EXPECT_FALSE(form.Swatch()->isEnabled());
        EXPECT_EQ(static_cast<QLabel*>(form.Swatch())->text(), "BL");
        form.OkButton()->click();
    });
    TColor color = PickByLayer;
    EXPECT_TRUE(PickColor(nullptr, color, true));
    EXPECT_EQ(color, PickByLayer);
}

TEST_F(ColorPicker, AChosenColourThenByLayerGivesByLayer)
{
    SetColorQuestion([](int32_t initial, const std::string&) -> std::optional<int32_t> {
        EXPECT_EQ(initial, 0x123456);
        return 0x00FF00;
    });
    Answer([](TCADColorPickerForm& form) {
        EXPECT_TRUE(form.CustomButton()->isChecked());
        form.ChooseButton()->click();
        EXPECT_EQ(form.Color(), 0x00FF00);
        form.ByLayerButton()->click();
        form.OkButton()->click();
    });
    TColor color = 0x123456;
    EXPECT_TRUE(PickColor(nullptr, color, true));
    EXPECT_EQ(color, PickByLayer);
}

TEST_F(ColorPicker, WithoutByLayerTheSwatchMovesLeftAndOkGivesTheColour)
{
    SetColorQuestion([](int32_t, const std::string&) -> std::optional<int32_t> { return 0x0000FF; });
    Answer([](TCADColorPickerForm& form) {
        EXPECT_EQ(form.ByLayerButton(), nullptr);
        EXPECT_EQ(form.size(), QSize(300, 100));
        EXPECT_EQ(form.Swatch()->geometry(), QRect(16, 12, 50, 24));
        EXPECT_EQ(form.ChooseButton()->geometry(), QRect(74, 12, 90, 26));
        EXPECT_EQ(form.Color(), clWhite) << "opened on ByLayer, which is not offered";
        EXPECT_TRUE(form.Swatch()->isEnabled());
        QTest::mouseClick(form.Swatch(), Qt::LeftButton);
        form.OkButton()->click();
    });
    TColor color = PickByLayer;
    EXPECT_TRUE(PickColor(nullptr, color, false));
    EXPECT_EQ(color, 0x0000FF);
}

TEST_F(ColorPicker, CancelLeavesTheColour)
{
    SetColorQuestion([](int32_t, const std::string&) -> std::optional<int32_t> { return std::nullopt; });
    Answer([](TCADColorPickerForm& form) {
        form.ChooseButton()->click();
        EXPECT_EQ(form.Color(), 0x111111) << "a cancelled colour dialog changes nothing";
        form.CancelButton()->click();
    });
    TColor color = 0x111111;
    EXPECT_FALSE(PickColor(nullptr, color, true));
    EXPECT_EQ(color, 0x111111);
}

TEST_F(ColorPicker, AnInstalledPickerAnswersInstead)
{
    SetModalRunner([](QDialog&) -> int {
        ADD_FAILURE() << "the built-in window must not open";
        return QDialog::Rejected;
    });
    SetColorPickerHook([](QWidget*, TColor& color, bool allowByLayer) {
        color = allowByLayer ? 0x2000000 : 5;
        return true;
    });
    TColor color = 0;
    EXPECT_TRUE(PickColor(nullptr, color, true));
    EXPECT_EQ(color, 0x2000000);
}

} // namespace
} // namespace ordax
