#include "LocalFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

bool liesUnder(const QString &path, QLatin1String root)
{
    return path.startsWith(root) && (path.size() == root.size() || path.at(root.size()) == u'/');
}

// The pseudo-files of /proc and /sys and the devices of /dev pass for regular files and hold
// what a page must never read: the program's environment, the engine's shared memory.
bool liesUnderPseudoFileSystem(const QString &path)
{
    for (const QLatin1String root : {QLatin1String("/proc"), QLatin1String("/sys"), QLatin1String("/dev")}) {
        if (liesUnder(path, root))
            return true;
    }
    return false;
}

} // namespace

bool isServableFile(const QString &path)
{
    const QFileInfo file(path);
    const QString resolved = file.canonicalFilePath();
    return !resolved.isEmpty() && !liesUnderPseudoFileSystem(QDir::cleanPath(file.absoluteFilePath()))
           && !liesUnderPseudoFileSystem(resolved) && file.isFile();
}

QMimeType typeOfFile(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
}
