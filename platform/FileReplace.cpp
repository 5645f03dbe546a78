#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <fmt/format.h>

namespace ordax {

namespace {

constexpr size_t WriteChunkBytes = 1 << 20;

} // namespace

EFileReplaceError::EFileReplaceError(const std::string& path, const std::string& reason)
    : Exception(fmt::format("The file \"{}\" could not be written: {}.", path, reason)), Reason(reason)
{
}

TFileReplacement::TFileReplacement(const std::string& target, TFileAccess access)
    : FTarget(target), FFile(std::make_unique<QSaveFile>(QString::fromStdString(target)))
{
    // The target is replaced only by a complete file, never written in place.
    FFile->setDirectWriteFallback(false);
    // The permissions go onto the temporary file, so the renamed file never
    // exists with wider ones.
    if (!FFile->open(QIODevice::WriteOnly) ||
        (access == TFileAccess::OwnerOnly && !FFile->setPermissions(QFile::ReadOwner | QFile::WriteOwner)))
        Fail();
}

TFileReplacement::~TFileReplacement()
{
    if (FFile->isOpen())
        FFile->cancelWriting();
}

void TFileReplacement::Write(std::string_view bytes)
{
    FBuffer.append(bytes);
    if (FBuffer.size() >= WriteChunkBytes)
        Flush();
}

void TFileReplacement::Flush()
{
    if (FBuffer.empty())
        return;
    const qint64 size = static_cast<qint64>(FBuffer.size());
    // A short write is a failure too; and commit() renames even when the
    // last bytes could not be written, so every flush is checked.
    const qint64 written = FFile->write(FBuffer.data(), size);
    FBuffer.clear();
    if (written != size || !FFile->flush() || FFile->error() != QFileDevice::NoError)
        Fail();
}

void TFileReplacement::Commit()
{
    Flush();
    if (!FFile->commit())
        Fail();
}

void TFileReplacement::Fail()
{
    const std::string reason = FFile->errorString().toStdString();
    if (FFile->isOpen())
        FFile->cancelWriting();
    throw EFileReplaceError(FTarget, reason);
}

void ReplaceFileContents(const std::string& path, std::string_view contents, TFileAccess access)
{
    const QString target = QString::fromStdString(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(fmt::format("The folder \"{}\" could not be created.", folder.toStdString()));
    if (access == TFileAccess::OwnerOnly &&
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Exception(
            fmt::format("The folder \"{}\" could not be made private to the user.", folder.toStdString()));
    TFileReplacement file(path, access);
    file.Write(contents);
    file.Commit();
}

} // namespace ordax
