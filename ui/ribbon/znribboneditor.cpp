// The in-place editor of edit and number items: a frameless line edit that
// the item owns and the ribbon places. Typing a number applies it at once
// when it parses; Enter and leaving the editor commit it, Up and Down step.

#include "ui/ribbon/znribbonmodel.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ordax {

namespace {

// Sends the editor's key presses to its item before the editor sees them.
class TEditorKeyFilter : public QObject {
public:
    TEditorKeyFilter(QObject* parent, std::function<bool(int, bool)> handler)
        : QObject(parent), FHandler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool altOrCtrl = (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != 0;
        return FHandler(key->key(), altOrCtrl);
    }

private:
    std::function<bool(int, bool)> FHandler;
};

} // namespace

QLineEdit* TZNRibbonItem::Editor() const
{
    return FEditor.data();
}

void TZNRibbonItem::EnsureEditor()
{
    if (FEditor)
        return;
    auto* editor = new QLineEdit();
    editor->setFrame(false);
    editor->hide();
    QObject::connect(editor, &QLineEdit::textChanged, editor, [this] { EditorChange(); });
    QObject::connect(editor, &QLineEdit::editingFinished, editor, [this] { EditorEditingDone(); });
    editor->installEventFilter(new TEditorKeyFilter(
        editor, [this](int key, bool altOrCtrl) { return EditorKeyDown(key, altOrCtrl); }));
    FEditor = editor;
    WriteEditor(FText);
    if (TZNRibbonHost* ribbon = GetRibbon())
        editor->setParent(ribbon->EditorParent());
}

void TZNRibbonItem::FreeEditor()
{
    delete FEditor.data();
    FEditor = nullptr;
}

void TZNRibbonItem::WriteEditor(const std::string& text)
{
    if (!FEditor)
        return;
    FEditorUpdating = true;
    FEditor->setText(QString::fromStdString(text));
    FEditorUpdating = false;
}

void TZNRibbonItem::ShowTextInEditor()
{
    if (FEditor && FEditor->text().toStdString() != FText)
        WriteEditor(FText);
}

void TZNRibbonItem::EditorChange()
{
    if (FEditorUpdating || !FEditor)
        return;
    const std::string typed = FEditor->text().toStdString();
    if (FKind == ikNumber) {
        if (const auto number = ParseRibbonNumber(typed))
            ApplyValue(*number, true, false);
        return;
    }
    FText = typed;
    if (OnChange)
        OnChange(this);
}

void TZNRibbonItem::EditorEditingDone()
{
    if (FKind != ikNumber || !FEditor || FEditorUpdating)
        return;
    if (const auto number = ParseRibbonNumber(FEditor->text().toStdString()))
        ApplyValue(*number, true, true);
    else
        ApplyValue(FValue, false, true);
}

bool TZNRibbonItem::EditorKeyDown(int key, bool altOrCtrl)
{
    if (FKind != ikNumber || altOrCtrl)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditorEditingDone();
        return true;
    case Qt::Key_Up:
        StepValue(+1);
        return true;
    case Qt::Key_Down:
        StepValue(-1);
        return true;
    default:
        return false;
    }
}

} // namespace ordax
