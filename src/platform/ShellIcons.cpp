#include "platform/ShellIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

namespace {

int pixels(ShellIcons::Size size)
{
    return size == ShellIcons::Size::Small ? 16 : 32;
}

// What the desktop's icon of a path depends on: whether it exists, whether it
// is a drive root or a folder, and for a file its type by name.
QString kindOf(const QFileInfo &info)
{
    if (info.isDir())
        return info.isRoot() ? QStringLiteral("/") : QStringLiteral("d");
    if (!info.exists())
        return QStringLiteral("?");
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).name();
}

QPixmap drawn(const QFileInfo &info, ShellIcons::Size size, bool open)
{
    const QFileIconProvider provider;
    QIcon icon = provider.icon(info);
    if (icon.isNull())
        icon = provider.icon(QAbstractFileIconProvider::File);
    if (open && info.isDir())
        icon = QIcon::fromTheme(QStringLiteral("folder-open"), icon);
    return icon.pixmap(pixels(size), pixels(size));
}

} // namespace

// The desktop draws every path of one kind alike, so the picture of each kind
// is drawn once per size and form and kept: a folder of thousands of entries
// does not read its icons from the theme thousands of times.
QPixmap ShellIcons::forPath(const QString &path, Size size, bool open)
{
    static QHash<QString, QPixmap> kept;
    const QFileInfo info(path);
    const QString key = kindOf(info) + QLatin1Char(size == Size::Small ? 's' : 'l') + QLatin1Char(open ? 'o' : 'p');
    auto picture = kept.constFind(key);
    if (picture == kept.constEnd())
        picture = kept.insert(key, drawn(info, size, open));
    return *picture;
}

QPixmap ShellIcons::computer(Size size)
{
    const QFileIconProvider provider;
    return provider.icon(QAbstractFileIconProvider::Computer).pixmap(pixels(size), pixels(size));
}
