#pragma once

// The owner-drawn status bar at the bottom of the main window: a row of
// panels, each showing a text or drawn by its owner, in the theme's header
// colours, or one text across the whole bar. Panel widths are pixels and
// are not scaled; the last panel takes the rest of the bar.

#include "ui/znthemedbar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

enum TStatusPanelStyle : int32_t { psText, psOwnerDraw };

class TZNStatusBar;

class TZNStatusPanel {
public:
    explicit TZNStatusPanel(TZNStatusBar* owner) : FOwner(owner) {}

    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    int32_t Width() const { return FWidth; }
    // A negative width is stored as 0.
    void SetWidth(int32_t width);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle style);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);
    void Assign(const TZNStatusPanel& source);

private:
    void Changed();

    TZNStatusBar* FOwner;
    std::string FText;
    int32_t FWidth = 50;
    TStatusPanelStyle FStyle = psText;
    Qt::Alignment FAlignment = Qt::AlignLeft;
};

class TZNStatusBar : public TZNThemedBar {
public:
    using TZNDrawPanelEvent =
        std::function<void(TZNStatusBar& sender, TZNStatusPanel& panel, QPainter& painter, const QRect& rect)>;

    explicit TZNStatusBar(QWidget* parent = nullptr);

    TZNStatusPanel* AddPanel();
    int32_t PanelCount() const { return static_cast<int32_t>(FPanels.size()); }
    // Null outside 0 .. PanelCount - 1.
    TZNStatusPanel* Panel(int32_t index) const;
    void ClearPanels();

    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool simple);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& text);
    TZNDrawPanelEvent OnDrawPanel;
    std::function<void(TZNStatusBar& sender, QMouseEvent* event)> OnMouseUp;

    // Empty for an index outside the panels.
    QRect GetPanelRect(int32_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:

    std::vector<std::unique_ptr<TZNStatusPanel>> FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
};

} // namespace ordax
