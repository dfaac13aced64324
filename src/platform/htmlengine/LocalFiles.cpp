#include "LocalFiles.h"

#include <QFile>
#include <QMimeDatabase>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The file systems that show the kernel's and the processes' state as files.
bool isPseudoFileSystem(__fsword_t type)
{
    switch (type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC:
    case RDTGROUP_SUPER_MAGIC:
    case USBDEVICE_SUPER_MAGIC:
    case OPENPROM_SUPER_MAGIC:
    case XENFS_SUPER_MAGIC:
    case BINDERFS_SUPER_MAGIC:
    case NSFS_MAGIC:
    case ANON_INODE_FS_MAGIC:
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
    case 0x19800202: // mqueue
        return true;
    default:
        return false;
    }
}

QString pathOfDescriptor(int descriptor)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
}

// The devices' folder keeps, beside the devices, regular files of real file systems that other
// programs share their memory through (/dev/shm).
bool isUnderDevices(const QString &path)
{
    return path == QLatin1String("/dev") || path.startsWith(QLatin1String("/dev/"));
}

bool isServable(int descriptor)
{
    struct stat status = {};
    struct statfs fileSystem = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink == 0
        || ::fstatfs(descriptor, &fileSystem) != 0 || isPseudoFileSystem(fileSystem.f_type))
        return false;
    const QString path = pathOfDescriptor(descriptor);
    return !path.isEmpty() && !isUnderDevices(path);
}

// Opening does not wait for a pipe's writer nor take a terminal.
int openWithoutMagicLinks(const QByteArray &path)
{
    open_how how = {};
    how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    how.resolve = RESOLVE_NO_MAGICLINKS;
    const long descriptor = ::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how);
    if (descriptor >= 0 || errno != ENOSYS)
        return int(descriptor);
    // A kernel before 5.6: a magic link then reaches only a file that is open, regular and
    // linked into a real file system, as its own path would.
    return ::open(path.constData(), int(how.flags));
}

bool isScriptType(const QMimeType &type)
{
    return type.inherits(QStringLiteral("text/javascript"));
}

bool isOfKind(const QMimeType &type, FileKind kind)
{
    const QString name = type.name();
    switch (kind) {
    case FileKind::Document:
        return true;
    case FileKind::Script:
    case FileKind::Worker:
        return isScriptType(type);
    case FileKind::StyleSheet:
        return name == QLatin1String("text/css");
    case FileKind::Picture:
        return name.startsWith(QLatin1String("image/"));
    case FileKind::Font:
        return name.startsWith(QLatin1String("font/"));
    case FileKind::Media:
        return name.startsWith(QLatin1String("audio/")) || name.startsWith(QLatin1String("video/"))
               || name == QLatin1String("text/vtt");
    }
    return false;
}

// What a page only shows may be told by its content; what it runs or applies, never.
bool mayBeToldByContent(FileKind kind)
{
    return kind == FileKind::Picture || kind == FileKind::Font || kind == FileKind::Media;
}

} // namespace

std::unique_ptr<QFile> openServableFile(const QString &path)
{
    const int descriptor = openWithoutMagicLinks(QFile::encodeName(path));
    if (descriptor < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    if (!isServable(descriptor) || !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return nullptr;
    }
    return file;
}

QString pathOfOpenedFile(const QFile &file)
{
    return pathOfDescriptor(file.handle());
}

QByteArray typeOfFileAs(FileKind kind, QFile &file)
{
    const QMimeDatabase types;
    const QString path = pathOfOpenedFile(file);
    if (kind == FileKind::Document)
        return types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8();
    // A name may have several types of equal weight ("*.otf": a font and a formula template).
    const QList<QMimeType> byName = types.mimeTypesForFileName(path);
    for (const QMimeType &type : byName) {
        if (isOfKind(type, kind))
            return type.name().toUtf8();
    }
    if (byName.isEmpty() && mayBeToldByContent(kind)) {
        const QMimeType byContent = types.mimeTypeForData(&file);
        if (isOfKind(byContent, kind))
            return byContent.name().toUtf8();
    }
    return {};
}
