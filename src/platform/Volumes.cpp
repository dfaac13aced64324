#include "platform/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/statvfs.h>

#include <algorithm>

namespace {

bool isPseudoFileSystem(const QString &type)
{
    static const QStringList pseudo = {
        "proc", "sysfs", "cgroup", "cgroup2", "overlay", "squashfs", "devtmpfs", "devpts",
        "mqueue", "debugfs", "tracefs", "securityfs", "pstore", "bpf", "configfs", "fusectl",
        "hugetlbfs", "autofs", "binfmt_misc", "nsfs", "rpc_pipefs", "efivarfs", "selinuxfs"};
    return pseudo.contains(type);
}

// Mount points that belong to the system rather than to the user.
bool isSystemMount(const QString &root)
{
    if (root.startsWith("/run/media/"))
        return false;
    static const QStringList prefixes = {"/proc/", "/sys/", "/dev/", "/run/", "/snap/", "/var/lib/"};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString &prefix) { return root.startsWith(prefix); });
}

QString withSlash(const QString &path)
{
    return path.endsWith('/') ? path : path + '/';
}

// The block device's own "removable" flag, looked up for a partition too.
bool isRemovableDevice(const QString &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString node = QFileInfo("/sys/class/block/" + device.mid(5)).canonicalFilePath();
    if (node.isEmpty())
        return false;
    for (const QString &dir : {node, QFileInfo(node).path()}) {
        QFile flag(dir + "/removable");
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

qint64 fileSystemId(const QString &root)
{
    struct statvfs info {};
    if (statvfs(QFile::encodeName(root).constData(), &info) != 0)
        return 0;
    return static_cast<qint64>(info.f_fsid & 0xffffffffu);
}

Volumes::Volume toVolume(const QStorageInfo &storage, const QString &root)
{
    Volumes::Volume volume;
    volume.root = root;
    volume.fileSystem = QString::fromLatin1(storage.fileSystemType());
    volume.label = storage.name();
    volume.kind = Volumes::kindOf(volume.fileSystem, root, QString::fromLocal8Bit(storage.device()));
    volume.ready = storage.isValid() && storage.isReady();
    if (volume.ready) {
        volume.totalBytes = storage.bytesTotal();
        volume.freeBytes = storage.bytesFree();
        volume.serial = fileSystemId(root);
    }
    return volume;
}

} // namespace

Volumes::Kind Volumes::kindOf(const QString &fileSystem, const QString &root, const QString &device)
{
    static const QStringList network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p"};
    if (network.contains(fileSystem) || fileSystem.contains("sshfs") || fileSystem.contains("davfs"))
        return Kind::Network;
    if (fileSystem == "iso9660" || fileSystem == "udf")
        return Kind::CDRom;
    if (fileSystem == "tmpfs" || fileSystem == "ramfs")
        return Kind::RamDisk;
    if (root.startsWith("/media/") || root.startsWith("/run/media/") || isRemovableDevice(device))
        return Kind::Removable;
    return Kind::Fixed;
}

QList<Volumes::Volume> Volumes::all()
{
    QList<Volume> volumes{toVolume(QStorageInfo::root(), "/")};
    QList<Volume> mounts;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString root = withSlash(storage.rootPath());
        if (root == "/" || isPseudoFileSystem(QString::fromLatin1(storage.fileSystemType()))
            || isSystemMount(root) || !QFileInfo(root).isDir())
            continue;
        const bool known = std::any_of(mounts.begin(), mounts.end(),
                                       [&](const Volume &v) { return v.root == root; });
        if (!known)
            mounts.append(toVolume(storage, root));
    }
    std::sort(mounts.begin(), mounts.end(),
              [](const Volume &a, const Volume &b) { return a.root < b.root; });
    return volumes + mounts;
}

std::optional<Volumes::Volume> Volumes::ofPath(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    const QString folder = withSlash(QDir::cleanPath(path));
    std::optional<Volume> best;
    for (const Volume &volume : all()) {
        if (folder.startsWith(volume.root) && (!best || volume.root.size() > best->root.size()))
            best = volume;
    }
    return best;
}

bool Volumes::isRoot(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QString folder = withSlash(QDir::cleanPath(path));
    const QList<Volume> volumes = all();
    return std::any_of(volumes.begin(), volumes.end(),
                       [&](const Volume &v) { return v.root == folder; });
}
