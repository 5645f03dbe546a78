#include "platform/USystemOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace ordax {

namespace {

TSystemOpener& InstalledOpener()
{
    static TSystemOpener opener;
    return opener;
}

} // namespace

bool OpenWithSystem(const std::string& target)
{
    if (InstalledOpener())
        return InstalledOpener()(target);
    const QString text = QString::fromStdString(target);
    const QUrl url = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(url);
}

void SetSystemOpener(TSystemOpener opener) { InstalledOpener() = std::move(opener); }

} // namespace ordax
