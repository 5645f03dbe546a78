#include "ui/UPointStyleEditor.h"

#include "core/model/UGeometry.h"
#include "core/model/UScreenDrawing.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADRenderContext.h"
#include "platform/UDialogService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace ordax {

namespace {

const char* const SizeHint =
    "Above 0: world units, scaling with zoom; 0: a fixed 3 pixels; below 0: per cent of the viewport height.";

// The style's marker position in the order dot, none, cross, X, tick.
int32_t MarkerOf(int32_t mode)
{
    if (mode == 1)
        return 1;
    if (mode >= 2 && mode <= 4)
        return mode;
    if (mode >= 5 && mode <= 20) {
        const int32_t k = (mode - 5) % 4; // dot, cross, X, tick
        return k == 0 ? 0 : k + 1;
    }
    return 0;
}

// The marker drawn at the centre of the dialog's preview.
class TPointPreview : public QWidget {
public:
    TPointPreview(TPointStyleEditor* editor, QWidget* parent) : QWidget(parent), FEditor(editor)
    {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        TCanvas canvas(painter);
        TCanvasRC context(canvas);
        const int32_t mode = FEditor->Mode >= 0 && FEditor->Mode <= 20 ? FEditor->Mode : 0;
        DrawPointMarker(&context, width() / 2, height() / 2, static_cast<TPointStyle>(mode), 12, clBlack);
    }

private:
    TPointStyleEditor* FEditor;
};

} // namespace

TPointStyleEditor::TPointStyleEditor(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Point Style"));
    auto* markers = new QGroupBox(QStringLiteral("Center Marker"), this);
    auto* markerLayout = new QVBoxLayout(markers);
    RbDot = new QRadioButton(QStringLiteral("Dot"), markers);
    RbNone = new QRadioButton(QStringLiteral("None"), markers);
    RbCross = new QRadioButton(QStringLiteral("Cross (+)"), markers);
    RbX = new QRadioButton(QStringLiteral("X"), markers);
    RbTick = new QRadioButton(QStringLiteral("Tick"), markers);
    for (QRadioButton* button : {RbDot, RbNone, RbCross, RbX, RbTick}) {
        markerLayout->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ReadMode();
        });
    }
    auto* shapes = new QGroupBox(QStringLiteral("Shape"), this);
    auto* shapeLayout = new QVBoxLayout(shapes);
    CbCircle = new QCheckBox(QStringLiteral("Circle"), shapes);
    CbSquare = new QCheckBox(QStringLiteral("Square"), shapes);
    CbTriangle = new QCheckBox(QStringLiteral("Triangle"), shapes);
    for (QCheckBox* box : {CbCircle, CbSquare, CbTriangle}) {
        shapeLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // A triangle goes with no other shape.
            if (on && !FShowing) {
                FShowing = true;
                if (box == CbTriangle) {
                    CbCircle->setChecked(false);
                    CbSquare->setChecked(false);
                } else {
                    CbTriangle->setChecked(false);
                }
                FShowing = false;
            }
            ReadMode();
        });
    }
    PbPreview = new TPointPreview(this, this);
    EdtSize = new QLineEdit(this);
    EdtSize->setToolTip(QString::fromUtf8(SizeHint));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPointStyleEditor::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(markers);
    groups->addWidget(shapes);
    groups->addWidget(PbPreview);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Point size:"), this));
    sizeRow->addWidget(EdtSize);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(sizeRow);
    layout->addWidget(buttons);
}

void TPointStyleEditor::ShowPointStyle()
{
    FShowing = true;
    const std::array<QRadioButton*, 5> markers = {RbDot, RbNone, RbCross, RbX, RbTick};
    markers[static_cast<size_t>(MarkerOf(Mode))]->setChecked(true);
    CbCircle->setChecked((Mode >= 5 && Mode <= 8) || (Mode >= 13 && Mode <= 16));
    CbSquare->setChecked(Mode >= 9 && Mode <= 16);
    CbTriangle->setChecked(Mode >= 17 && Mode <= 20);
    FShowing = false;
    PbPreview->update();
}

void TPointStyleEditor::ReadMode()
{
    if (FShowing)
        return;
    const int32_t marker = RbNone->isChecked() ? 1 : RbCross->isChecked() ? 2 : RbX->isChecked() ? 3 : RbTick->isChecked() ? 4 : 0;
    int32_t base = 0;
    if (CbTriangle->isChecked())
        base = 17;
    else if (CbCircle->isChecked() && CbSquare->isChecked())
        base = 13;
    else if (CbSquare->isChecked())
        base = 9;
    else if (CbCircle->isChecked())
        base = 5;
    // With a shape, "None" draws as "Dot".
    Mode = base == 0 ? marker : base + (marker <= 1 ? 0 : marker - 1);
    PbPreview->update();
}

void TPointStyleEditor::Confirm()
{
    double value = 0.0;
    const std::string text(TrimBlanks(EdtSize->text().toStdString()));
    if (!TryReadNumber(text, value)) {
        EdtSize->setFocus();
        EdtSize->selectAll();
        return;
    }
    Size = value;
    accept();
}

bool EditPointStyle(QWidget* owner, int32_t& pointStyle, double& pointSize)
{
    TPointStyleEditor editor(owner);
    editor.Mode = pointStyle;
    editor.Size = pointSize;
    editor.EdtSize->setText(QString::fromStdString(FormatTrimmedDecimals(pointSize, 3)));
    editor.ShowPointStyle();
    if (RunModal(editor) != QDialog::Accepted)
        return false;
    pointStyle = editor.Mode;
    pointSize = editor.Size;
    return true;
}

} // namespace ordax
