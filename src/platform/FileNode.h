#pragma once

#include <QString>

class QFile;

// The file a path names on this host, the same for every name it has (a hard
// link, a link to it, "dir/../f"): its device and inode number.
namespace FileNode {

// "device:inode" of what exists at the path, following links; "" when
// nothing does.
QString of(const QString &path);
// The same for a file open in `file`: the very file that is read through it,
// whatever its name names meanwhile; "" when it is not open.
QString of(const QFile &file);

} // namespace FileNode
