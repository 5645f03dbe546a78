#include "ui/main/UCADCommandLinePopup.h"

#include "ui/main/UCADCommandLine.h"
#include "ui/main/UCADCommandLineText.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ordax {

namespace {

constexpr int32_t MaxVisibleRows = 8;
constexpr int32_t MaxPopupWidth = 560;
constexpr int32_t DescriptionColumn = 220;
constexpr int32_t TextGap = 6;
constexpr int32_t RowPadding = 6;

QColor QtColor(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

class TSuggestionDelegate : public QStyledItemDelegate {
public:
    TSuggestionDelegate(const TCADCommandLine& commandLine, QObject* parent)
        : QStyledItemDelegate(parent), FCommandLine(commandLine)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TSuggestionParts parts = SplitSuggestion(index.data().toString().toStdString());
        const bool marked = (option.state & QStyle::State_Selected) != 0 ||
                            index.row() == FCommandLine.HighlightedSuggestion();
        const QPalette& palette = option.palette;
        const QColor nameColor = marked ? palette.highlightedText().color() : QtColor(FCommandLine.TextColor());
        const QColor descriptionColor = marked ? palette.highlightedText().color() : QColor(128, 128, 128);
        painter->save();
        painter->fillRect(option.rect, marked ? palette.highlight().color() : QtColor(FCommandLine.BackgroundColor()));
        QFont font = option.font;
        const QRect& r = option.rect;
        int x = r.left() + 4;
        const auto draw = [&](const std::string& text, const QColor& color, bool bold) {
            font.setBold(bold);
            painter->setFont(font);
            painter->setPen(color);
            const QString shown = QString::fromStdString(text);
            painter->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
            return QFontMetrics(font).horizontalAdvance(shown);
        };
        x += draw(parts.Name, nameColor, true) + TextGap;
        if (!parts.Aliases.empty())
            x += draw("(" + parts.Aliases + ")", nameColor, false) + TextGap;
        if (!parts.Description.empty()) {
            x = std::max(x, r.left() + DescriptionColumn);
            draw(parts.Description, descriptionColor, false);
        }
        painter->restore();
    }

private:
    const TCADCommandLine& FCommandLine;
};

} // namespace

TCADSuggestionPopup::TCADSuggestionPopup(TCADCommandLine& commandLine, QWidget* parent)
    : QListWidget(parent), FCommandLine(commandLine)
{
    setObjectName("CommandSuggestions");
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setUniformItemSizes(true);
    setItemDelegate(new TSuggestionDelegate(commandLine, this));
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        FCommandLine.RunGuarded([this, item] {
            FCommandLine.FHighlighted = row(item);
            FCommandLine.AcceptSuggestion(true);
            FCommandLine.FocusInput();
        });
    });
}

void TCADSuggestionPopup::ShowEntries(const std::vector<std::string>& entries)
{
    clear();
    setFont(FCommandLine.font());
    setStyleSheet(QString("QListWidget { background: %1; }").arg(QtColor(FCommandLine.BackgroundColor()).name()));
    for (const std::string& entry : entries)
        addItem(QString::fromStdString(entry));
    clearSelection();
    Place();
    show();
    raise();
}

void TCADSuggestionPopup::Place()
{
    const int rowHeight = QFontMetrics(font()).height() + RowPadding;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, rowHeight));
    const int rows = std::min(count(), MaxVisibleRows);
    const QWidget* inputRow = FCommandLine.InputField()->parentWidget();
    const QPoint corner = inputRow->mapTo(parentWidget(), QPoint(0, 0));
    const int height = std::min(rowHeight * rows + 4, corner.y());
    const int width = std::min(FCommandLine.width(), MaxPopupWidth);
    setGeometry(corner.x(), corner.y() - height, width, height);
}

} // namespace ordax
