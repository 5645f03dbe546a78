#include "ui/znthemedbar.h"

#include "ui/zntheme.h"

namespace ordax {

TZNThemedBar::TZNThemedBar(QWidget* parent, int32_t designHeight) : QWidget(parent), FDesignHeight(designHeight)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    TZNThemeService::AddListener(this, [this](TZNTheme*) { ApplyTheme(); });
    ApplyTheme();
}

TZNThemedBar::~TZNThemedBar() { TZNThemeService::RemoveListener(this); }

int32_t TZNThemedBar::Scale(int32_t v) const { return ScaleDesignPixels(v, logicalDpiX()); }

void TZNThemedBar::ApplyTheme()
{
    const TZNTheme* theme = TZNThemeService::CurrentTheme();
    if (theme == nullptr)
        return;
    setFont(TZNThemeService::UIFont(*theme));
    setFixedHeight(Scale(FDesignHeight));
    update();
}

} // namespace ordax
