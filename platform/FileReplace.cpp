#include "platform/FileReplace.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <fmt/format.h>

namespace ordax {

void ReplaceFileContents(const std::string& path, std::string_view contents, TFileAccess access)
{
    const QString target = QString::fromStdString(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(fmt::format("The folder \"{}\" could not be created.", folder.toStdString()));
    const bool ownerOnly = access == TFileAccess::OwnerOnly;
    if (ownerOnly && !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Exception(
            fmt::format("The folder \"{}\" could not be made private to the user.", folder.toStdString()));
    QSaveFile file(target);
    const qint64 size = qint64(contents.size());
    // The permissions go onto the temporary file, so the renamed file never
    // exists with wider ones. A write is buffered, and commit() renames even
    // when the last bytes could not be written (a full disk, the size limit),
    // so the flush is checked before the rename.
    if (!file.open(QIODevice::WriteOnly) ||
        (ownerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) ||
        file.write(contents.data(), size) != size || !file.flush() || file.error() != QFileDevice::NoError ||
        !file.commit())
        throw Exception(
            fmt::format("The file \"{}\" could not be written: {}.", path, file.errorString().toStdString()));
}

} // namespace ordax
