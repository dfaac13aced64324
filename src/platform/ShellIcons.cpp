#include "platform/ShellIcons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>

namespace {

int pixels(ShellIcons::Size size)
{
    return size == ShellIcons::Size::Small ? 16 : 32;
}

// The desktop theme's icon of a place, or the nearest icon that the widget
// style always has.
QIcon placeIcon(ShellIcons::Place place)
{
    using Kind = QAbstractFileIconProvider::IconType;
    const QFileIconProvider provider;
    const auto themed = [](const char *name, QStyle::StandardPixmap standard) {
        return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(standard));
    };
    switch (place) {
    case ShellIcons::Place::Computer:
        return provider.icon(Kind::Computer);
    case ShellIcons::Place::Documents:
        return themed("folder-documents", QStyle::SP_DirHomeIcon);
    case ShellIcons::Place::Network:
        return provider.icon(Kind::Network);
    case ShellIcons::Place::RecycleBin:
        return provider.icon(Kind::Trashcan);
    case ShellIcons::Place::ControlPanel:
        return themed("preferences-system", QStyle::SP_FileDialogDetailedView);
    case ShellIcons::Place::Printers:
        return themed("printer", QStyle::SP_FileDialogContentsView);
    case ShellIcons::Place::Internet:
        return themed("applications-internet", QStyle::SP_DriveNetIcon);
    }
    return {};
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

QPixmap ShellIcons::place(Place place, Size size)
{
    return placeIcon(place).pixmap(pixels(size), pixels(size));
}

QPixmap ShellIcons::selected(const QPixmap &icon)
{
    if (icon.isNull())
        return icon;
    return QIcon(icon).pixmap(icon.deviceIndependentSize().toSize(), QIcon::Selected);
}
