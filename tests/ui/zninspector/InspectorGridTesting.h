#pragma once

// A property grid at 96 pixels per inch in the program's default theme, with
// helpers to click, type and read pixels.

#include "ui/zninspector/zninspector.h"
#include "ui/zntheme.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ordax {

class InspectorGridFixture : public ::testing::Test {
protected:
    InspectorGridFixture()
    {
        TZNThemeService::SetCurrentTheme("Corporate Light");
        Grid = std::make_unique<TZNInspector>();
        Grid->SetFormPPI(96);
        Grid->resize(300, 400);
    }
    ~InspectorGridFixture() override { TZNThemeService::SetCurrentTheme(Saved); }

    TZNInspectorRow* AddRow(const std::string& caption, TZNPropKind kind = pkText,
                            const std::string& category = "General", int32_t level = 0)
    {
        TZNInspectorRow* row = Grid->Rows().Add();
        row->SetCaption(caption);
        row->SetKind(kind);
        row->SetCategory(category);
        row->SetLevel(level);
        return row;
    }

    // The vertical middle of the line showing the row.
    int32_t RowY(const TZNInspectorRow* row)
    {
        Grid->BuildLayout();
        return Grid->LineTop(Grid->FindLine(row->Index())) + Grid->RowHeight() / 2;
    }

    int32_t ValueX() { return Grid->NameColumnWidth() + 40; }

    void Click(int32_t x, int32_t y) { QTest::mouseClick(Grid.get(), Qt::LeftButton, {}, QPoint(x, y)); }

    // The window system's double click: press, release, double-click, release.
    void DoubleClick(int32_t x, int32_t y)
    {
        Click(x, y);
        const QPointF at(x, y);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, Grid->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(Grid.get(), &second);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Grid->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(Grid.get(), &release);
    }

    void Move(int32_t x, int32_t y, Qt::MouseButtons buttons = Qt::NoButton)
    {
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, Grid->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(Grid.get(), &move);
    }

    // Runs the calls the grid queued (the start of editing).
    static void RunQueued() { QApplication::processEvents(); }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(target, key, modifiers);
    }

    TColor Pixel(const QImage& image, int32_t x, int32_t y)
    {
        const QRgb rgb = image.pixel(x, y);
        return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
    }

    const TZNThemeColors& Colors() { return TZNThemeService::CurrentTheme()->Colors; }

    std::string Saved = TZNThemeService::CurrentTheme()->Name;
    std::unique_ptr<TZNInspector> Grid;
};

} // namespace ordax
