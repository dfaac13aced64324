#include "platform/ShellIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>

namespace {

int pixels(ShellIcons::Size size)
{
    return size == ShellIcons::Size::Small ? 16 : 32;
}

} // namespace

QPixmap ShellIcons::forPath(const QString &path, Size size, bool open)
{
    const QFileIconProvider provider;
    const QFileInfo info(path);
    QIcon icon = provider.icon(info);
    if (icon.isNull())
        icon = provider.icon(QAbstractFileIconProvider::File);
    if (open && info.isDir())
        icon = QIcon::fromTheme(QStringLiteral("folder-open"), icon);
    return icon.pixmap(pixels(size), pixels(size));
}

QPixmap ShellIcons::computer(Size size)
{
    const QFileIconProvider provider;
    return provider.icon(QAbstractFileIconProvider::Computer).pixmap(pixels(size), pixels(size));
}
