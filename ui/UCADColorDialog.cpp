#include "ui/UCADColorDialog.h"

#include "platform/UDialogService.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace ordax {

namespace {

const char* const PickerCaption = "Select Color";
const char* const ByLayerCaption = "ByLayer \u2014 inherit from layer";
constexpr int ClientWidth = 300;

TColorPickerHook& PickerHook()
{
    static TColorPickerHook hook;
    return hook;
}

// The colour swatch: a lowered panel that acts as the choose button.
class TSwatchPanel : public QLabel {
public:
    TSwatchPanel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), FOnClick(std::move(onClick))
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && isEnabled())
            FOnClick();
    }

private:
    std::function<void()> FOnClick;
};

} // namespace

void SetColorPickerHook(TColorPickerHook hook)
{
    PickerHook() = std::move(hook);
}

bool PickColor(QWidget* owner, TColor& color, bool allowByLayer)
{
    if (PickerHook())
        return PickerHook()(owner, color, allowByLayer);
    TCADColorPickerForm form(owner, color, allowByLayer);
    if (RunModal(form) != QDialog::Accepted)
        return false;
    color = form.ByLayer() ? PickByLayer : form.Color();
    return true;
}

TCADColorPickerForm::TCADColorPickerForm(QWidget* owner, TColor initialColor, bool allowByLayer)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FColor(initialColor == PickByLayer ? clWhite : initialColor),
      // Without the ByLayer choice the window always answers a real colour.
      FByLayer(allowByLayer && initialColor == PickByLayer), FAllowByLayer(allowByLayer)
{
    setWindowTitle(QString::fromUtf8(PickerCaption));
    int y = 12;
    int swatchLeft = 16;
    if (allowByLayer) {
        FByLayerButton = new QRadioButton(QString::fromUtf8(ByLayerCaption), this);
        FByLayerButton->setGeometry(16, 12, 260, 22);
        y = 40;
        FCustomButton = new QRadioButton(QStringLiteral("Custom:"), this);
        FCustomButton->setGeometry(16, 40, 100, 22);
        (FByLayer ? FByLayerButton : FCustomButton)->setChecked(true);
        for (QRadioButton* button : {FByLayerButton, FCustomButton})
            connect(button, &QRadioButton::clicked, this, [this] {
                FByLayer = FByLayerButton->isChecked();
                Refresh();
            });
        swatchLeft = 116;
    }
    FSwatch = new TSwatchPanel(this, [this] { ChooseColor(); });
    FSwatch->setGeometry(swatchLeft, y, 50, 24);
    FChoose = new QPushButton(QStringLiteral("Choose..."), this);
    FChoose->setGeometry(swatchLeft + 50 + 8, y, 90, 26);
    connect(FChoose, &QPushButton::clicked, this, [this] { ChooseColor(); });
    y += 40;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, y, ClientWidth, 2);
    y += 10;
    FOk = new QPushButton(QStringLiteral("OK"), this);
    FOk->setGeometry(116, y, 80, 28);
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    FCancel = new QPushButton(QStringLiteral("Cancel"), this);
    FCancel->setGeometry(204, y, 80, 28);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(ClientWidth, y + 38);
    Refresh();
}

QWidget* TCADColorPickerForm::Swatch() const
{
    return FSwatch;
}

void TCADColorPickerForm::ChooseColor()
{
    const auto chosen = AskStandardColor(FColor, PickerCaption);
    if (!chosen)
        return;
    FColor = *chosen;
    FByLayer = false;
    if (FCustomButton)
        FCustomButton->setChecked(true);
    Refresh();
}

void TCADColorPickerForm::Refresh()
{
    FSwatch->setEnabled(!FByLayer);
    FChoose->setEnabled(!FByLayer);
    QPalette colours = FSwatch->palette();
    if (FByLayer) {
        colours.setColor(QPalette::Window, palette().color(QPalette::Window));
        colours.setColor(QPalette::WindowText, palette().color(QPalette::Disabled, QPalette::WindowText));
        FSwatch->setText(QStringLiteral("BL"));
    } else {
        colours.setColor(QPalette::Window, ToQColor(FColor));
        FSwatch->setText({});
    }
    FSwatch->setPalette(colours);
}

} // namespace ordax
