#pragma once

// The one call through which dialogs and commands ask the user for a drawing
// colour: an installed picker (the full select-colour dialog) answers it, else
// a small built-in window offering ByLayer and a custom colour.

#include "core/render/UGraphics.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ordax {

inline constexpr TColor PickByLayer = 0x1000000;

// Same arguments and result as PickColor; empty until a full dialog installs
// itself.
using TColorPickerHook = std::function<bool(QWidget* owner, TColor& color, bool allowByLayer)>;
void SetColorPickerHook(TColorPickerHook hook);

// True, with the chosen colour (PickByLayer for ByLayer), when confirmed;
// false with the colour unchanged when cancelled.
bool PickColor(QWidget* owner, TColor& color, bool allowByLayer);

class TCADColorPickerForm : public QDialog {
    Q_OBJECT

public:
    TCADColorPickerForm(QWidget* owner, TColor initialColor, bool allowByLayer);

    TColor Color() const { return FColor; }
    bool ByLayer() const { return FByLayer; }
    bool AllowByLayer() const { return FAllowByLayer; }
    QWidget* Swatch() const;
    QPushButton* ChooseButton() const { return FChoose; }
    QRadioButton* ByLayerButton() const { return FByLayerButton; }
    QRadioButton* CustomButton() const { return FCustomButton; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }
    // The standard colour dialog on the colour; a confirmed colour is custom.
    void ChooseColor();

private:
    void Refresh();

    TColor FColor;
    bool FByLayer;
    bool FAllowByLayer;
    QRadioButton* FByLayerButton = nullptr;
    QRadioButton* FCustomButton = nullptr;
    QLabel* FSwatch = nullptr;
    QPushButton* FChoose = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};

} // namespace ordax
