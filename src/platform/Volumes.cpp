#include "platform/Volumes.h"

#include "platform/CleanPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>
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

// The device that holds the path; none when the path cannot be looked at.
std::optional<quint64> deviceOf(const QString &root)
{
    struct stat info {};
    if (::stat(QFile::encodeName(root).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<quint64>(info.st_dev);
}

// Readiness, sizes and id of the volume, asked of its root alone.
void readState(Volumes::Volume &volume)
{
    struct statvfs info {};
    volume.ready = statvfs(QFile::encodeName(volume.root).constData(), &info) == 0;
    volume.totalBytes = volume.ready ? qint64(info.f_blocks) * qint64(info.f_frsize) : 0;
    volume.freeBytes = volume.ready ? qint64(info.f_bfree) * qint64(info.f_frsize) : 0;
    volume.serial = volume.ready ? static_cast<qint64>(info.f_fsid & 0xffffffffu) : 0;
}

Volumes::Volume toVolume(const QStorageInfo &storage, const QString &root)
{
    Volumes::Volume volume;
    volume.root = root;
    volume.fileSystem = QString::fromLatin1(storage.fileSystemType());
    volume.label = storage.name();
    volume.kind = Volumes::kindOf(volume.fileSystem, root, QString::fromLocal8Bit(storage.device()));
    return volume;
}

bool isUserMount(const QStorageInfo &storage, const QString &root)
{
    return root != "/" && !isPseudoFileSystem(QString::fromLatin1(storage.fileSystemType()))
           && !isSystemMount(root);
}

QList<Volumes::Volume> readMountedVolumes()
{
    QList<Volumes::Volume> volumes{toVolume(QStorageInfo::root(), "/")};
    QList<Volumes::Volume> mounts;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString root = withSlash(storage.rootPath());
        if (!isUserMount(storage, root))
            continue;
        const bool known = std::any_of(mounts.begin(), mounts.end(),
                                       [&](const Volumes::Volume &v) { return v.root == root; });
        if (!known)
            mounts.append(toVolume(storage, root));
    }
    std::sort(mounts.begin(), mounts.end(),
              [](const Volumes::Volume &a, const Volumes::Volume &b) { return a.root < b.root; });
    return volumes + mounts;
}

struct KeptList
{
    QList<Volumes::Volume> volumes;
    bool read = false;
    std::function<QList<Volumes::Volume>()> reader;
};

KeptList &kept()
{
    static KeptList list;
    return list;
}

// An absolute path as a folder path ending in "/"; empty for any other.
QString folderOf(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QString();
    return withSlash(CleanPath::of(path));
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
    if (!kept().read)
        refresh();
    return kept().volumes;
}

// A volume whose root cannot be looked at is left out ("/" never is).
void Volumes::refresh()
{
    KeptList &list = kept();
    list.volumes.clear();
    for (Volume volume : list.reader ? list.reader() : readMountedVolumes()) {
        const std::optional<quint64> device = deviceOf(volume.root);
        if (!device && volume.root != "/")
            continue;
        volume.device = device.value_or(0);
        readState(volume);
        list.volumes.append(volume);
    }
    list.read = true;
}

std::optional<Volumes::Volume> Volumes::ofPath(const QString &path)
{
    const QString folder = folderOf(path);
    if (folder.isEmpty())
        return std::nullopt;
    std::optional<Volume> best;
    for (const Volume &volume : all()) {
        if (folder.startsWith(volume.root) && (!best || volume.root.size() > best->root.size()))
            best = volume;
    }
    return best;
}

bool Volumes::isListedRoot(const QString &path)
{
    const QString folder = folderOf(path);
    const QList<Volume> volumes = all();
    return !folder.isEmpty() && std::any_of(volumes.begin(), volumes.end(),
                                            [&](const Volume &v) { return v.root == folder; });
}

std::optional<Volumes::Volume> Volumes::current(const QString &path)
{
    std::optional<Volume> volume = ofPath(path);
    if (volume && volume->root != "/" && deviceOf(volume->root) != volume->device) {
        refresh();
        volume = ofPath(path);
    }
    if (volume)
        readState(*volume);
    return volume;
}

bool Volumes::isRoot(const QString &path)
{
    if (isListedRoot(path))
        return true;
    const QString folder = folderOf(path);
    if (folder.isEmpty())
        return false;
    const QStorageInfo storage(folder);
    return storage.isValid() && withSlash(storage.rootPath()) == folder && isUserMount(storage, folder)
           && QFileInfo(folder).isDir();
}

void Volumes::setMountReader(std::function<QList<Volume>()> reader)
{
    kept().reader = std::move(reader);
    kept().volumes.clear();
    kept().read = false;
}
