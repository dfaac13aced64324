#pragma once

#include <QPixmap>
#include <QString>

// The desktop's icons for files, folders and drives, small (16 pixels) and
// large (32 pixels).
class ShellIcons
{
public:
    enum class Size { Small, Large };

    // The icon of a file, folder or drive root by its path. `open` asks for
    // the open form of a folder's icon where the desktop has one. A path that
    // does not exist gets the plain file icon.
    static QPixmap forPath(const QString &path, Size size, bool open = false);
    // The icon of the computer, the root above the drives.
    static QPixmap computer(Size size);
};
