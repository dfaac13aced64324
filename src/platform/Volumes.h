#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The drives of this machine: volume roots, "/" first, then the mounts a user
// sees (pseudo file systems and the system's own mounts left out).
//
// The list of drives is kept: it is read on first use and again by refresh(),
// which the listing of the drives calls each time the drives are shown.
// Questions about one path answer from the kept list (ofPath, isListedRoot)
// or ask the file system about that path's drive alone (current, isRoot), so
// browsing a folder never enumerates every mount.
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
        // As read with the list; current() reads them anew.
        bool ready = false;
        qint64 totalBytes = 0;
        qint64 freeBytes = 0;
        qint64 serial = 0;  // the file system's id
        quint64 device = 0; // the device of the root when the list was read
    };

    // The kept list, read on first use.
    static QList<Volume> all();
    // Reads the mounted volumes anew into the kept list.
    static void refresh();
    // The volume of the kept list whose root is the longest one that begins
    // the absolute path; none for an empty or relative path.
    static std::optional<Volume> ofPath(const QString &path);
    // The path (with or without its trailing "/") is a root of the kept list.
    static bool isListedRoot(const QString &path);
    // As ofPath, with the drive asked now: its readiness and sizes are read
    // anew, and a drive gone from its root makes the list be read anew first.
    static std::optional<Volume> current(const QString &path);
    // The path is the root of a drive: one of the kept list or one that the
    // system has mounted there now.
    static bool isRoot(const QString &path);
    // The kind of a volume from its file system, mount point and device.
    static Kind kindOf(const QString &fileSystem, const QString &root, const QString &device);

    // Tests: the mounted volumes come from `reader` instead of the system
    // (an empty function gives the system's back); the kept list is dropped.
    static void setMountReader(std::function<QList<Volume>()> reader);
};
