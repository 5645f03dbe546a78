#include "ui/main/UAboutBox.h"

#include "platform/USystemOpen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace ordax {

const char* const MakerWebSite = "https://ordax.example.org";

namespace {

// Sizes are pixels at 96 dots per inch; Qt scales them to the display.
constexpr int BoxWidth = 600;
constexpr int BoxHeight = 420;
constexpr int HeaderHeight = 112;
constexpr int StripeHeight = 3;
constexpr int FooterHeight = 60;
constexpr int RightColumnWidth = 260;

QWidget* Panel(QWidget* parent, const QRect& bounds, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(bounds);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QLabel* Text(QWidget* parent, const QString& text, const QPoint& at, int points, const QColor& colour,
             bool bold = false, int width = 0, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(points);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->adjustSize();
    if (width > 0)
        label->setGeometry(at.x(), at.y(), width, label->height());
    else
        label->move(at);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The logo: an orange tile with the program's initial.
QLabel* Logo(QWidget* parent)
{
    QPixmap picture(52, 52);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(245, 130, 32));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 52, 52), 8, 8);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 52, 52), Qt::AlignCenter, "O");
    painter.end();
    auto* logo = new QLabel(parent);
    logo->setObjectName("Logo");
    logo->setPixmap(picture);
    logo->setGeometry(32, 22, 52, 52);
    return logo;
}

} // namespace

std::string ProgramVersionText()
{
    const std::string version = QCoreApplication::applicationVersion().toStdString();
    return version.empty() ? "?" : version;
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setWindowTitle("About Ordax");
    setFixedSize(BoxWidth, BoxHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(246, 247, 249));
    setPalette(palette);

    QWidget* header = Panel(this, {0, 0, BoxWidth, HeaderHeight}, QColor(28, 32, 38));
    Logo(header);
    Text(header, "Drafting and civil design for surveyors", {32, 80}, 9, QColor(197, 202, 209));
    const int column = BoxWidth - RightColumnWidth - 32;
    Text(header, QString::fromStdString("Version " + ProgramVersionText()), {column, 30}, 11, QColor(230, 233, 237),
         true, RightColumnWidth, Qt::AlignRight);
    Text(header, "CAD & Civil Engineering", {column, 56}, 9, QColor(142, 149, 158), false, RightColumnWidth,
         Qt::AlignRight);
    Text(header, "Linux x86_64", {column, 76}, 9, QColor(142, 149, 158), false, RightColumnWidth, Qt::AlignRight);
    Panel(this, {0, HeaderHeight, BoxWidth, StripeHeight}, QColor(245, 130, 32));

    const int bodyTop = HeaderHeight + StripeHeight;
    QWidget* body = Panel(this, {0, bodyTop, BoxWidth, BoxHeight - bodyTop - FooterHeight}, QColor(246, 247, 249));
    Text(body, "Product information", {32, 22}, 8, QColor(185, 82, 9), true);
    const QLabel* caption = Text(body, "Build", {32, 50}, 9, QColor(28, 32, 38));
    Text(body, "2026/11/30", {caption->geometry().right() + 24, 50}, 9, QColor(28, 32, 38));

    QWidget* footer = Panel(this, {0, BoxHeight - FooterHeight, BoxWidth, FooterHeight}, Qt::white);
    Panel(footer, {0, 0, BoxWidth, 1}, QColor(230, 233, 237));
    QLabel* link = Text(footer, QString("<a href=\"%1\" style=\"color:#B95209\">%1</a>").arg(MakerWebSite), {32, 32},
                        8, QColor(185, 82, 9));
    link->setObjectName("WebSite");
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(MakerWebSite);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link, &QLabel::linkActivated, this, [](const QString& url) { OpenWithSystem(url.toStdString()); });
    auto* ok = new QPushButton("OK", footer);
    ok->setGeometry(480, 16, 88, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace ordax
