// Editing multi-line text directly on the drawing: opening, committing and
// cancelling an edit, the keys and typed characters it takes, and the MTEXT
// tool's placement of a new text. The whole edit is one undo step; a new text
// left empty disappears without one.

#include "canvas/UCADCanvas.h"
#include "canvas/UMessageColors.h"

#include "canvas/UCADCanvasOwned.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADRectangle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ordax {

namespace {

constexpr int32_t CaretBlinkMs = 530;
constexpr uint16_t KeyCtrlA = 'A';

// The canvas's one way to the system clipboard.
std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }
void SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

bool IsBlankText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

} // namespace

void TCADCanvas::StartMTextEdit(TCADMText* text, bool isNew)
{
    OpenMTextEdit(text, nullptr, isNew);
}

void TCADCanvas::OpenMTextEdit(TCADMText* text, TDrawObject* host, bool isNew)
{
    if (text == nullptr)
        return;
    if (MTextEditor)
        CommitMTextEdit();
    CommitTableCellEdit();
    ClearSelection();

    MTextEditObject = text;
    MTextEditHost = host;
    MTextEditIsNew = isNew;
    MTextEditSnapshot.reset();
    if (!isNew)
        MTextEditSnapshot = BeginEntityEdit(host != nullptr ? host : static_cast<TDrawObject*>(text));

    std::string font = text->fontName;
    if (const TCADTextStyleLibrary* styles = EffectiveTextStyles())
        if (const TCADTextStyle* style = styles->FindByName(text->styleName); style != nullptr && !style->fontName.empty())
            font = style->fontName;
    if (font.empty())
        font = "Arial";

    MTextEditor = std::make_unique<TMTextInPlaceEditor>(text->content, font);
    MTextEditor->TextHeight = text->textHeight;
    MTextEditor->OnChange = [this](TMTextInPlaceEditor& editor) {
        if (MTextEditObject == nullptr)
            return;
        MTextEditObject->SetText(editor.GetMText());
        if (auto* leader = dynamic_cast<TCADMultileader*>(MTextEditHost)) {
            leader->Text = editor.GetMText();
            leader->RecalcBounds();
        } else {
            MTextEditObject->RecalcBounds();
        }
        if (UpdateCount > 0)
            IndexRebuildDeferred = true;
        else
            InvalidateSpatialIndex();
        InvalidateView();
    };

    RulerDragKind = 0;
    RulerDragTab = -1;
    RulerDragFirstStep = false;
    MTextEditChanged = false;
    PendingCaretPlacement = false;
    MTextMouseSelecting = false;
    text->recordLayout = true;

    if (!CaretTimer) {
        CaretTimer = std::make_unique<QTimer>();
        CaretTimer->setInterval(CaretBlinkMs);
        connect(CaretTimer.get(), &QTimer::timeout, this, [this] {
            CaretVisible = !CaretVisible;
            InvalidateView();
        });
    }
    CaretVisible = true;
    CaretTimer->start();

    ReportMessage(MTextEditHost != nullptr
                      ? "Editing the MLEADER text: Ctrl+Enter or a click outside the text finishes, Esc cancels."
                      : "Editing MTEXT: Ctrl+Enter or a click outside the text finishes, Esc cancels.",
                  ColorPrompt, false);
    if (focusPolicy() != Qt::NoFocus && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    InvalidateView();
    if (OnMTextEditState)
        OnMTextEditState(*this);
}

void TCADCanvas::StartMTextEditAt(TCADMText* text, const TPoint3D& world)
{
    StartMTextEdit(text, false);
    if (!MTextEditor)
        return;
    PendingCaretPlacement = true;
    PendingCaretPoint = world;
}

void TCADCanvas::BeginNewMTextEdit(std::unique_ptr<TCADMText> text)
{
    if (!text)
        return;
    auto* added = static_cast<TCADMText*>(AddObject(std::move(text)));
    std::unique_ptr<TCommand> addRecord = UndoManager ? UndoManager->PopUndo() : nullptr;
    StartMTextEdit(added, true);
    HeldAddCommand = std::move(addRecord);
}

void TCADCanvas::CommitMTextEdit()
{
    if (!MTextEditor)
        return;
    bool changed = MTextEditor->IsModified() || MTextEditChanged;
    if (MTextEditIsNew) {
        if (MTextEditHost != nullptr || !IsBlankText(MTextEditor->Document().PlainText())) {
            if (HeldAddCommand && UndoManager)
                UndoManager->AddExecuted(std::move(HeldAddCommand));
            changed = true;
        } else {
            DiscardNewMTextObject();
            changed = false;
        }
    } else if (changed) {
        CommitEntityEdit(UndoManager.get(), std::move(MTextEditSnapshot));
    } else {
        CancelEntityEdit(std::move(MTextEditSnapshot));
    }
    MTextEditSnapshot.reset();
    CloseMTextEdit();
    if (changed)
        NotifyModified();
    ReportMessage("Command:", ColorCommand, true);
}

void TCADCanvas::CancelMTextEdit()
{
    if (!MTextEditor)
        return;
    if (MTextEditIsNew)
        DiscardNewMTextObject();
    else
        CancelEntityEdit(std::move(MTextEditSnapshot));
    CloseMTextEdit();
    ReportMessage("*Cancel*", ColorPlain, false);
    ReportMessage("Command:", ColorCommand, true);
}

// The new object (the host, else the text) leaves the drawing: its held add
// record is undone, which unindexes it, and freed with the object.
void TCADCanvas::DiscardNewMTextObject()
{
    TDrawObject* doomed = MTextEditHost != nullptr ? MTextEditHost : MTextEditObject;
    if (MTextEditObject != nullptr)
        MTextEditObject->recordLayout = false;
    MTextEditObject = nullptr;
    MTextEditHost = nullptr;
    if (doomed == nullptr)
        return;
    const auto* addRecord = dynamic_cast<const TObjectListCommand*>(HeldAddCommand.get());
    if (addRecord != nullptr && addRecord->Object() == doomed) {
        HeldAddCommand->Undo();
    } else {
        UnindexObject(doomed);
        Objects->Extract(doomed);
    }
    HeldAddCommand.reset();
    VisibleObjectsValid = false;
}

void TCADCanvas::CloseMTextEdit()
{
    if (MTextEditObject != nullptr)
        MTextEditObject->recordLayout = false;
    MTextEditor.reset();
    MTextEditObject = nullptr;
    MTextEditHost = nullptr;
    MTextEditSnapshot.reset();
    HeldAddCommand.reset();
    MTextEditIsNew = false;
    MTextMouseSelecting = false;
    PendingCaretPlacement = false;
    RulerDragKind = 0;
    RulerDragTab = -1;
    RulerDragFirstStep = false;
    MTextEditChanged = false;
    if (CaretTimer)
        CaretTimer->stop();
    InvalidateView();
    if (OnMTextEditState)
        OnMTextEditState(*this);
}

void TCADCanvas::RestartCaretBlink()
{
    CaretVisible = true;
    if (CaretTimer)
        CaretTimer->start();
    InvalidateView();
    if (OnMTextEditState)
        OnMTextEditState(*this);
}

void TCADCanvas::MTextEditKeyDown(uint16_t& key, TShiftState shift)
{
    if (!MTextEditor)
        return;
    TMTextInPlaceEditor& ed = *MTextEditor;
    const bool ctrl = HasShiftState(shift, ssCtrl);
    const bool extend = HasShiftState(shift, ssShift);
    switch (key) {
    case VK_BACK:
        ctrl ? ed.DeleteWordLeft() : ed.Backspace();
        break;
    case VK_TAB:
        ed.InsertTab();
        break;
    case VK_RETURN:
        if (ctrl) {
            key = 0;
            CommitMTextEdit();
            return;
        }
        ed.InsertParagraphBreak();
        break;
    case VK_ESCAPE: {
        key = 0;
        TMTextEscapeAction action = meaCancel;
        if (OnMTextEditEscape)
            OnMTextEditEscape(*this, action);
        if (action == meaCommit)
            CommitMTextEdit();
        else if (action == meaCancel)
            CancelMTextEdit();
        return;
    }
    case VK_END:
        ctrl ? ed.DocEnd(extend) : ed.LineEnd(extend);
        break;
    case VK_HOME:
        ctrl ? ed.DocStart(extend) : ed.LineStart(extend);
        break;
    case VK_LEFT:
        ctrl ? ed.WordLeft(extend) : ed.MoveLeft(extend);
        break;
    case VK_RIGHT:
        ctrl ? ed.WordRight(extend) : ed.MoveRight(extend);
        break;
    case VK_UP:
        ed.LineUp(extend);
        break;
    case VK_DOWN:
        ed.LineDown(extend);
        break;
    case VK_DELETE:
        ctrl ? ed.DeleteWordRight() : ed.DeleteForward();
        break;
    default:
        if (!ctrl)
            return;
        switch (key) {
        case KeyCtrlA:
            ed.SelectAll();
            break;
        case 'B':
            ed.SetBold(!ed.IsBold());
            break;
        case 'I':
            ed.SetItalic(!ed.IsItalic());
            break;
        case 'U':
            ed.SetUnderline(!ed.GetInsertionProps().Underline);
            break;
        case 'C':
            if (ed.HasSelection())
                SetClipboardText(ed.GetSelectedText());
            break;
        case 'X':
            if (ed.HasSelection()) {
                SetClipboardText(ed.GetSelectedText());
                ed.DeleteSelection();
            }
            break;
        case 'V':
            ed.InsertText(ClipboardText());
            break;
        case 'Y':
            ed.Redo();
            break;
        case 'Z':
            ed.Undo();
            break;
        default:
            return;
        }
        break;
    }
    key = 0;
    RestartCaretBlink();
}

void TCADCanvas::MTextEditKeyPress(char32_t& key)
{
    if (!MTextEditor)
        return;
    if (key >= U' ' && key != 0x7F) {
        const char32_t one[1] = {key};
        MTextEditor->InsertText(QString::fromUcs4(one, 1).toStdString());
        RestartCaretBlink();
    }
    key = 0;
}

void TCADCanvas::PlaceMText(const TPoint3D& p)
{
    const auto newText = [this](const TPoint3D& at, const std::string& contents) {
        auto text = std::make_unique<TCADMText>(this, at, contents);
        text->color = DrawingVars->CurrentColor();
        text->lineWidth = DrawingVars->CurrentLineWidth();
        DrawingVars->ApplyCurrentLinetype(text.get());
        if (TLayer* layer = DrawingVars->CurrentLayer())
            text->SetLayer(layer);
        text->styleName = DrawingVars->CurrentTextStyleName;
        text->textHeight = DrawingVars->TextHeight();
        return text;
    };
    if (!PendingMTextContents.empty()) {
        auto text = newText(p, PendingMTextContents);
        text->width = PendingMTextWidth;
        text->attachment = static_cast<TMTextAttachment>(std::clamp(PendingMTextAttachment, 0, 8));
        text->bgFill = PendingMTextBgFill;
        text->bgColor = PendingMTextBgColor;
        text->bgOffset = PendingMTextBgOffset;
        text->RecalcBounds();
        AddObject(std::move(text));
        ReportMessage("MTEXT placed: (" + FormatPoint(p.x, p.y) + ")", ColorPlain, false);
        ReportMessage("Command:", ColorCommand, true);
        FCurrentTool = dtNone;
        CanvasState = cstNone;
        return;
    }
    if (ToolObject() != nullptr && ToolObject()->PointCount() > 0) {
        const TPoint3D first = ToolObject()->GetPoint(0);
        SetConstructionObject(nullptr);
        FCurrentTool = dtNone;
        CanvasState = cstNone;
        auto text = newText(TPoint3D{std::min(p.x, first.x), std::max(p.y, first.y), first.z}, std::string());
        text->width = std::abs(p.x - first.x);
        text->attachment = maTopLeft;
        text->RecalcBounds();
        BeginNewMTextEdit(std::move(text));
        return;
    }
    SetConstructionObject(new TCADRectangle(this, p, p));
    ReportMessage("Specify opposite corner:", ColorPrompt, true);
}

} // namespace ordax
