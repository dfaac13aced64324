#pragma once

#include <QList>
#include <QString>

#include <optional>

// The drives of this machine: volume roots, "/" first, then the mounts a user
// sees (pseudo file systems and the system's own mounts left out).
class Volumes
{
public:
    enum class Kind { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CDRom = 4, RamDisk = 5 };

    struct Volume
    {
        QString root; // ends in "/"
        QString fileSystem;
        QString label;
        Kind kind = Kind::Unknown;
        bool ready = false;
        qint64 totalBytes = 0;
        qint64 freeBytes = 0;
        qint64 serial = 0; // the file system's id
    };

    static QList<Volume> all();
    // The volume whose root is the longest one that begins the absolute path;
    // none for an empty or relative path.
    static std::optional<Volume> ofPath(const QString &path);
    // The path (with or without its trailing "/") is the root of a volume.
    static bool isRoot(const QString &path);
    // The kind of a volume from its file system, mount point and device.
    static Kind kindOf(const QString &fileSystem, const QString &root, const QString &device);
};
