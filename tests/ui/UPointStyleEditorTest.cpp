#include "ui/UPointStyleEditor.h"

#include "platform/UDialogService.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace ordax {
namespace {

class PointStyleEditor : public ::testing::Test {
protected:
    ~PointStyleEditor() override { SetModalRunner(nullptr); }
    // Opens the dialog on the values, runs the steps on it and answers its result.
    bool Edit(int32_t& style, double& size, std::function<void(TPointStyleEditor&)> steps)
    {
        SetModalRunner([steps](QDialog& dialog) {
            steps(dynamic_cast<TPointStyleEditor&>(dialog));
            return dialog.result();
        });
        return EditPointStyle(nullptr, style, size);
    }
};

TEST_F(PointStyleEditor, TheControlsShowEachStyle)
{
    struct Case {
        int32_t style;
        const char* marker;
        bool circle;
        bool square;
        bool triangle;
    };
    const Case cases[] = {
        {0, "Dot", false, false, false},   {1, "None", false, false, false},  {2, "Cross (+)", false, false, false},
        {4, "Tick", false, false, false},  {7, "X", true, false, false},      {10, "Cross (+)", false, true, false},
        {13, "Dot", true, true, false},    {16, "Tick", true, true, false},   {17, "Dot", false, false, true},
        {19, "X", false, false, true},     {-3, "Dot", false, false, false},  {99, "Dot", false, false, false},
    };
    TPointStyleEditor editor(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        editor.Mode = c.style;
        editor.ShowPointStyle();
        std::string checked;
        for (QRadioButton* button : {editor.RbDot, editor.RbNone, editor.RbCross, editor.RbX, editor.RbTick})
            if (button->isChecked())
                checked = button->text().toStdString();
        EXPECT_EQ(checked, c.marker);
        EXPECT_EQ(editor.CbCircle->isChecked(), c.circle);
        EXPECT_EQ(editor.CbSquare->isChecked(), c.square);
        EXPECT_EQ(editor.CbTriangle->isChecked(), c.triangle);
        EXPECT_EQ(editor.Mode, c.style) << "showing a style does not change it";
    }
}

TEST_F(PointStyleEditor, TheControlsGiveTheStyleBack)
{
    TPointStyleEditor editor(nullptr);
    editor.Mode = 0;
    editor.ShowPointStyle();
    editor.RbX->setChecked(true);
    EXPECT_EQ(editor.Mode, 3);
    editor.CbCircle->setChecked(true);
    editor.CbSquare->setChecked(true);
    EXPECT_EQ(editor.Mode, 15);
    editor.CbTriangle->setChecked(true);
    EXPECT_FALSE(editor.CbCircle->isChecked()) << "a triangle goes alone";
    EXPECT_EQ(editor.Mode, 19);
    editor.RbNone->setChecked(true);
    EXPECT_EQ(editor.Mode, 17) << "with a shape, None draws as Dot";
    editor.CbTriangle->setChecked(false);
    EXPECT_EQ(editor.Mode, 1);
}

TEST_F(PointStyleEditor, ConfirmingReturnsTheChosenStyleAndSize)
{
    int32_t style = 3;
    double size = 2.5;
    EXPECT_TRUE(Edit(style, size, [](TPointStyleEditor& editor) {
        EXPECT_EQ(editor.windowTitle(), "Point Style");
        EXPECT_EQ(editor.EdtSize->text(), "2.5");
        editor.RbTick->setChecked(true);
        editor.CbSquare->setChecked(true);
        editor.EdtSize->setText(" -5 ");
        editor.Confirm();
    }));
    EXPECT_EQ(style, 12);
    EXPECT_DOUBLE_EQ(size, -5.0);
}

TEST_F(PointStyleEditor, CancelAndUnreadableSizesChangeNothing)
{
    int32_t style = 13;
    double size = 0.12345;
    EXPECT_FALSE(Edit(style, size, [](TPointStyleEditor& editor) {
        EXPECT_EQ(editor.EdtSize->text(), "0.123");
        editor.RbCross->setChecked(true);
        editor.EdtSize->setText("big");
        editor.Confirm();
        EXPECT_EQ(editor.result(), QDialog::Rejected) << "no number: the dialog stays open";
        editor.reject();
    }));
    EXPECT_EQ(style, 13);
    EXPECT_DOUBLE_EQ(size, 0.12345);
    double ten = 10;
    EXPECT_FALSE(Edit(style, ten, [](TPointStyleEditor& editor) {
        EXPECT_EQ(editor.EdtSize->text(), "10");
        editor.reject();
    }));
}

} // namespace
} // namespace ordax
