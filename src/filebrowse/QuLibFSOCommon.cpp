#include "filebrowse/QuLibFSOInternal.h"

#include "core/ProgramPaths.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

QuLibFSOError::QuLibFSOError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

namespace qulibfso {

namespace {

QString descriptionOf(int number)
{
    switch (number) {
    case InvalidArgument: return QStringLiteral("Недопустимый аргумент");
    case FileNotFound: return QStringLiteral("Файл не найден");
    case FileAlreadyExists: return QStringLiteral("Файл уже существует");
    case DiskFull: return QStringLiteral("Диск заполнен");
    case DeviceUnavailable: return QStringLiteral("Устройство недоступно");
    case PermissionDenied: return QStringLiteral("Отказано в доступе");
    case DeviceNotReady: return QStringLiteral("Устройство не готово");
    case PathNotFound: return QStringLiteral("Путь не найден");
    default: return QStringLiteral("Ошибка доступа к пути или файлу");
    }
}

int numberOf(const std::error_code &error)
{
    switch (error.value()) {
    case ENOENT: return PathNotFound;
    case EEXIST:
    case ENOTEMPTY: return FileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case EINVAL: return PermissionDenied;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    default: return PathFileAccessError;
    }
}

} // namespace

void fail(int number, const QString &path)
{
    throw QuLibFSOError(number, descriptionOf(number) + QStringLiteral(": ") + path);
}

void failSystem(const std::error_code &error, const QString &path)
{
    fail(numberOf(error), path);
}

QString absolute(const QString &path)
{
    return mdlLibrary::ResolveProgramPath(path);
}

QString withSlash(const QString &path)
{
    return path.endsWith('/') ? path : path + '/';
}

QString withoutSlash(const QString &path)
{
    return path.size() > 1 && path.endsWith('/') ? path.chopped(1) : path;
}

QString nameOf(const QString &path)
{
    const QString trimmed = path.endsWith('/') ? path.chopped(1) : path;
    return trimmed.mid(trimmed.lastIndexOf('/') + 1);
}

// A leading dot belongs to the name: ".profile" has no extension.
QString baseNameOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

QString folderPartOf(const QString &path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

QString driveOf(const QString &path)
{
    const auto volume = Volumes::ofPath(path);
    return volume ? volume->root : QString();
}

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(absolute(path)).isFile();
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(absolute(path)).isDir();
}

// The QFileInfo keeps what it read, so the caller's questions ask no more.
QFileInfo existingFile(const QString &path)
{
    const QFileInfo file(path.isEmpty() ? QString() : absolute(path));
    if (!file.isFile())
        fail(FileNotFound, path);
    return file;
}

QFileInfo existingFolder(const QString &path)
{
    const QFileInfo folder(path.isEmpty() ? QString() : absolute(path));
    if (!folder.isDir())
        fail(PathNotFound, path);
    return folder;
}

const QFileInfo &requireFile(const QFileInfo &file)
{
    if (!file.isFile())
        fail(FileNotFound, file.filePath());
    return file;
}

const QFileInfo &requireFolder(const QFileInfo &folder)
{
    if (!folder.isDir())
        fail(PathNotFound, folder.filePath());
    return folder;
}

bool isReadOnly(const QFileInfo &info)
{
    return !info.isWritable();
}

void requireListable(const QFileInfo &folder)
{
    if (!folder.isReadable() || !folder.isExecutable())
        fail(PermissionDenied, folder.absoluteFilePath());
}

int attributesOf(const QFileInfo &info)
{
    int bits = 0;
    if (isReadOnly(info))
        bits |= 1;
    if (info.fileName().startsWith('.'))
        bits |= 2;
    if (!info.isFile() && !info.isDir())
        bits |= 4;
    if (info.isDir())
        bits |= 16;
    return bits;
}

// Like the shell's, the type of a file is told by its content and name. The
// description of a type is read from the type's own definition file, so each
// is read once and kept.
QString typeDescriptionOf(const QMimeType &type)
{
    static QHash<QString, QString> descriptions;
    auto description = descriptions.constFind(type.name());
    if (description == descriptions.constEnd())
        description = descriptions.insert(type.name(), type.comment());
    return *description;
}

// Not every file system keeps the time of creation; the last change is the
// closest time it knows.
QDateTime createdOf(const QFileInfo &info)
{
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

QDateTime dateOf(const QFileInfo &info, int udtTypeInfo)
{
    switch (udtTypeInfo) {
    case 1: return createdOf(info);
    case 2: return info.lastModified();
    case 3: return info.lastRead();
    default: return QDateTime();
    }
}

std::filesystem::path bytePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString shownPath(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

namespace {

// The pattern of a name beside `to` for its copy while it is written: the
// target's name with six random characters added, the name cut short where
// that would pass the file system's limit for a name.
std::string temporaryPatternBeside(const std::filesystem::path &to)
{
    constexpr std::string_view kRandomPart = ".XXXXXX";
    const std::filesystem::path folder = to.parent_path();
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t longest = std::size_t(limit > 0 ? limit : NAME_MAX) - kRandomPart.size();
    const std::string name = to.filename().native();
    return (folder / (name.substr(0, longest) + std::string(kRandomPart))).native();
}

} // namespace

void copyFileSafely(const std::filesystem::path &from, const std::filesystem::path &to, bool overwrite)
{
    std::error_code error;
    if (!overwrite && std::filesystem::exists(to, error))
        fail(FileAlreadyExists, shownPath(to));
    // The copy is written beside the target under a name of its own and
    // takes the target's name once it is whole and on the disk.
    std::string temporary = temporaryPatternBeside(to);
    const int written = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (written < 0)
        failSystem(std::error_code(errno, std::generic_category()), shownPath(to));
    std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, error);
    if (!error && ::fsync(written) != 0)
        error = std::error_code(errno, std::generic_category());
    ::close(written);
    if (!error)
        std::filesystem::rename(temporary, to, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        failSystem(error, shownPath(to));
    }
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    const QString b = QFileInfo(absolute(outer)).canonicalFilePath();
    if (b.isEmpty())
        return false;
    // A target that does not exist yet is placed by its folder's real path.
    const QString cleanInner = QDir::cleanPath(absolute(inner));
    QString innerPath = QFileInfo(cleanInner).canonicalFilePath();
    if (innerPath.isEmpty()) {
        const QString parent = QFileInfo(QFileInfo(cleanInner).path()).canonicalFilePath();
        innerPath = withSlash(parent) + QFileInfo(cleanInner).fileName();
    }
    return innerPath == b || innerPath.startsWith(withSlash(b));
}

} // namespace qulibfso
