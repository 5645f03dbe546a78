#include "platform/FileReplace.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <fmt/format.h>

namespace ordax {

void ReplaceFileContents(const std::string& path, std::string_view contents)
{
    const QString target = QString::fromStdString(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(fmt::format("The folder \"{}\" could not be created.", folder.toStdString()));
    QSaveFile file(target);
    const qint64 size = qint64(contents.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(contents.data(), size) != size || !file.commit())
        throw Exception(
            fmt::format("The file \"{}\" could not be written: {}.", path, file.errorString().toStdString()));
}

} // namespace ordax
