#include "platform/CleanPath.h"

#include <QDir>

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
        if (component.isEmpty() && start != 0 && !last)
            return false;
        if (last)
            return true;
        start = slash + 1;
    }
}

} // namespace

namespace CleanPath {

QString of(const QString &path)
{
    if (!isClean(path))
        return QDir::cleanPath(path);
    return path.size() > 1 && path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

} // namespace CleanPath
