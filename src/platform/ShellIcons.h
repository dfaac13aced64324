#pragma once

#include <QFileInfo>
#include <QPixmap>
#include <QString>

namespace FileTypes {
class TypedEntry;
}

// The desktop's icons for files, folders, drives and the places above them,
// small (16 pixels) and large (32 pixels).
class ShellIcons
{
public:
    enum class Size { Small, Large };
    // The places that are no folder of the disk.
    enum class Place { Computer, Documents, Network, RecycleBin, ControlPanel, Printers, Internet };

    // The icon of a file, folder or drive root by its path. `open` asks for
    // the open form of a folder's icon where the desktop has one. A path that
    // does not exist gets the plain file icon. A file's picture goes by the
    // kind its name gives (FileTypes::byName): a file is opened only where
    // its name tells no kind.
    static QPixmap forPath(const QString &path, Size size, bool open = false);
    // The same for the entry at a path looked at already.
    static QPixmap forPath(const QFileInfo &entry, Size size, bool open = false);
    // The same for an entry already read, which is not looked at again; a
    // file's picture goes by the type the entry keeps.
    static QPixmap forEntry(const FileTypes::TypedEntry &entry, Size size, bool open = false);
    // The icon of a place; the computer is the root above the drives.
    static QPixmap place(Place place, Size size);
    // The form an icon takes while its item is selected.
    static QPixmap selected(const QPixmap &icon);

    // Draws ahead the icons that the browsing controls show from their start:
    // the computer's, a drive's and a folder's. The widget style draws each
    // of them in every size at once, which takes a while; a caller that has
    // time to spare before it builds those controls spends it here.
    static void prepare();
};
