#pragma once

// The "Point Style" dialog: the centre marker, the shapes around it and the
// point size of a drawing's point entities, and the routine that opens it on
// a drawing's values.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ordax {

class TPointStyleEditor : public QDialog {
    Q_OBJECT

public:
    explicit TPointStyleEditor(QWidget* owner);

    // The style number, 0 to 20, as the controls give it.
    int32_t Mode = 0;
    double Size = 0.0;

    // Sets the controls from Mode.
    void ShowPointStyle();
    // Reads Mode back from the controls.
    void ReadMode();
    // Takes the size from the edit box and closes with OK; a size that is no
    // number keeps the dialog open on the edit box.
    void Confirm();

    QRadioButton* RbDot = nullptr;
    QRadioButton* RbNone = nullptr;
    QRadioButton* RbCross = nullptr;
    QRadioButton* RbX = nullptr;
    QRadioButton* RbTick = nullptr;
    QCheckBox* CbCircle = nullptr;
    QCheckBox* CbSquare = nullptr;
    QCheckBox* CbTriangle = nullptr;
    QLineEdit* EdtSize = nullptr;
    QWidget* PbPreview = nullptr;

private:
    bool FShowing = false;
};

// Opens the dialog on a point style and size; true, with both written back,
// when the user confirmed.
bool EditPointStyle(QWidget* owner, int32_t& pointStyle, double& pointSize);

} // namespace ordax
