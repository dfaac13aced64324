#include "platform/ShellIcons.h"

#include "platform/FileTypes.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QStyle>

#include <array>

namespace {

int pixels(ShellIcons::Size size)
{
    return size == ShellIcons::Size::Small ? 16 : 32;
}

// What the desktop's icon of a path depends on: whether it exists, whether it
// is a drive root, the home folder or another folder, for any other entry its
// type, and whether it is a link (drawn with an arrow). A type by the name
// alone is kept apart from one by content and name: the picture drawn for the
// first entry of one such type may differ from the other's.
struct Kind
{
    QString name;
    bool link = false;
    bool byName = false;
    bool operator==(const Kind &other) const = default;
};

size_t qHash(const Kind &kind, size_t seed = 0)
{
    return qHashMulti(seed, kind.name, kind.link, kind.byName);
}

QString folderKindOf(const QFileInfo &folder)
{
    static const QString home = QDir::homePath();
    if (folder.isRoot())
        return QStringLiteral("/");
    return folder.absoluteFilePath() == home ? QStringLiteral("~") : QStringLiteral("d");
}

Kind kindOf(const FileTypes::TypedEntry &entry)
{
    const QFileInfo &info = entry.info();
    if (info.isDir())
        return {folderKindOf(info), info.isSymLink()};
    if (!info.exists())
        return {QStringLiteral("?")};
    return {entry.type().name(), info.isSymLink(), entry.typedByName()};
}

// One provider for the whole run: it asks the widget style for each of its
// standard icons (the drive, the folder, the file, the computer) once and
// keeps them, and the style draws every size of such an icon when asked.
const QFileIconProvider &provider()
{
    static const QFileIconProvider shared;
    return shared;
}

// The desktop theme's icon of a place, or the nearest icon that the widget
// style always has.
QIcon placeIcon(ShellIcons::Place place)
{
    using Kind = QAbstractFileIconProvider::IconType;
    const QFileIconProvider &provider = ::provider();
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

QPixmap drawn(const QFileInfo &info, ShellIcons::Size size, bool open)
{
    const QFileIconProvider &provider = ::provider();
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
    return forPath(QFileInfo(path), size, open);
}

QPixmap ShellIcons::forPath(const QFileInfo &entry, Size size, bool open)
{
    return forEntry(FileTypes::TypedEntry(entry, FileTypes::TypedEntry::TypeBy::Name), size, open);
}

QPixmap ShellIcons::forEntry(const FileTypes::TypedEntry &entry, Size size, bool open)
{
    // By kind, then by size and form (small or large, plain or open).
    static QHash<Kind, std::array<QPixmap, 4>> kept;
    std::array<QPixmap, 4> &pictures = kept[kindOf(entry)];
    QPixmap &picture = pictures[(size == Size::Small ? 0 : 2) + (open ? 1 : 0)];
    if (picture.isNull())
        picture = drawn(entry.info(), size, open);
    return picture;
}

QPixmap ShellIcons::place(Place place, Size size)
{
    static QHash<Place, QIcon> kept;
    auto icon = kept.constFind(place);
    if (icon == kept.constEnd())
        icon = kept.insert(place, placeIcon(place));
    return icon->pixmap(pixels(size), pixels(size));
}

void ShellIcons::prepare()
{
    using Kind = QAbstractFileIconProvider::IconType;
    place(Place::Computer, Size::Small);
    provider().icon(Kind::Drive);
    provider().icon(Kind::Folder);
}

QPixmap ShellIcons::selected(const QPixmap &icon)
{
    if (icon.isNull())
        return icon;
    return QIcon(icon).pixmap(icon.deviceIndependentSize().toSize(), QIcon::Selected);
}
