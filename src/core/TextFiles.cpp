#include "core/TextFiles.h"

#include "platform/AnsiCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace {

// Only regular files are read: opening a pipe or a device could block the
// program or never reach an end.
bool isRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

namespace mdlLibrary {

bool FileExistsFSO(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool FolderExistsFSO(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileCanOpen(const QString &path)
{
    if (!isRegularFile(path))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

QString FileOpenText(const QString &path)
{
    QString text;
    FileReadText(path, text);
    return text;
}

bool FileReadText(const QString &path, QString &text)
{
    QByteArray bytes;
    if (!FileReadBytes(path, bytes))
        return false;
    text = AnsiCodec::decode(bytes);
    return true;
}

bool FileReadBytes(const QString &path, QByteArray &bytes)
{
    if (!isRegularFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    bytes = std::move(read);
    return true;
}

bool FileSaveText(const QString &path, const QString &text)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = AnsiCodec::encode(text);
    // QSaveFile::commit() misses a failure of its own final flush (a full
    // disk would leave a cut-off file reported as saved), so flush here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool FileWriteScratch(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return false;
    // Whatever stands at the name goes first, so that a link placed there
    // (symbolic or hard) is replaced and never written through; the new file
    // is made only where no other has appeared meanwhile.
    if (info.exists() || info.isSymLink())
        QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size()
           && file.flush();
}

} // namespace mdlLibrary
