/*
 * Normalises slash-separated paths after a quick scan for anything that needs cleaning. One
 * function works on the text alone and leaves unclean paths to QDir; the other rebuilds the path
 * by components and asks the file system about links when it meets "..". The scan lets a trailing
 * slash pass, so each function settles that slash itself.
 */
#include "platform/CleanPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Nothing that cleaning changes but a trailing "/": no "." or ".."
// component, and no empty one but before a leading "/" or after a trailing one.
bool isClean(QStringView path)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = path.indexOf(u'/', start);
        const bool last = slash < 0;
        const QStringView component = last ? path.mid(start) : path.mid(start, slash - start);
        if (component == u"." || component == u"..")
            return false;
        // Only the first component starts at 0, so "/a" passes while "//a" fails at its second,
        // empty component.
        if (component.isEmpty() && start != 0 && !last)
            return false;
        if (last)
            return true;
        start = slash + 1;
    }
}

// Takes the ".." that follows `parts` (an absolute path without its leading
// "/") on disk.
void goUp(QStringList &parts)
{
    if (parts.isEmpty())
        return; // "/.." is "/"
    // A ".." kept earlier could not be resolved, so there is nothing for this one to cancel.
    if (parts.constLast() == QLatin1String("..")) {
        parts << QStringLiteral("..");
        return;
    }
    const QFileInfo info(u'/' + parts.join(u'/'));
    if (!info.isSymLink()) {
        parts.removeLast();
        return;
    }
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || !QFileInfo(target).isDir()) {
        parts << QStringLiteral("..");
        return;
    }
    // The canonical path has no links left, so going up is dropping its last component: with /a/l
    // linked to /x/y, "/a/l/.." becomes "/x".
    parts = target.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeLast();
}

} // namespace

namespace CleanPath {

QString of(const QString &path)
{
    if (!isClean(path))
        return QDir::cleanPath(path);
    return path.size() > 1 && path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

QString onDisk(const QString &path)
{
    if (isClean(path))
        return path;
    const bool absolute = path.startsWith(u'/');
    QStringList parts;
    for (const QString &component : path.split(u'/', Qt::SkipEmptyParts)) {
        if (component == QLatin1String("."))
            continue;
        if (component != QLatin1String("..") || !absolute)
            parts << component;
        else
            goUp(parts);
    }
    QString cleaned = (absolute ? QStringLiteral("/") : QString()) + parts.join(u'/');
    // A relative path such as "./" is empty by now; a slash added to it would name the root.
    if (path.endsWith(u'/') && !cleaned.isEmpty() && !cleaned.endsWith(u'/'))
        cleaned += u'/';
    return cleaned;
}

} // namespace CleanPath
