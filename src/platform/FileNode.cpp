#include "platform/FileNode.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace FileNode {

#ifdef Q_OS_UNIX
namespace {

QString nodeOf(const struct stat &info)
{
    return QString::number(static_cast<quint64>(info.st_dev)) + u':'
           + QString::number(static_cast<quint64>(info.st_ino));
}

} // namespace
#endif

QString of(const QString &path)
{
    if (path.isEmpty())
        return {};
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return nodeOf(info);
#else
    // Without inode numbers the canonical path is the nearest thing.
    return QFileInfo(path).canonicalFilePath();
#endif
}

QString of(const QFile &file)
{
    if (!file.isOpen())
        return {};
#ifdef Q_OS_UNIX
    struct stat info;
    if (::fstat(file.handle(), &info) != 0)
        return {};
    return nodeOf(info);
#else
    return QFileInfo(file.fileName()).canonicalFilePath();
#endif
}

} // namespace FileNode
