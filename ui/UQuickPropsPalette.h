#pragma once

// The quick-properties palette: a small tool window beside the cursor that
// shows the main properties of the selection. One window serves the whole
// program; it is made on first show and lives until the program ends.
// TODO: the property rows arrive with the palette's own subsystem; so far the
// window shows and hides at its place for the selection it is given.

#include "canvas/UCanvasQuickProps.h"
#include "core/model/UGeometry.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QTableWidget;

namespace ordax {

class TDrawObject;

class TQuickPropsForm : public QWidget {
    Q_OBJECT

public:
    // The program's palette, made on first use.
    static TQuickPropsForm& Instance();
    // True when the palette exists and is shown.
    static bool IsShown();
    // Hides the palette when it exists.
    static void HidePalette();

    void ShowFor(const std::vector<TDrawObject*>& selection, TPoint screenPos,
                 const TQuickPropsSettings& settings, int32_t mode);
    int32_t ObjectCount() const { return static_cast<int32_t>(FSelection.size()); }

private:
    TQuickPropsForm();
    QTableWidget* FGrid = nullptr;
    std::vector<TDrawObject*> FSelection;
};

} // namespace ordax
