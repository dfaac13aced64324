#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "platform/CleanPath.h"
#include "platform/FileTypes.h"
#include "platform/FolderNames.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QDirIterator>

#include <filesystem>
#include <vector>

#include <unistd.h>

using namespace qulibfso;

namespace {

namespace fs = std::filesystem;

// The entries of a folder read by their names' bytes, so that a name that is
// not UTF-8, which QDir passes over, is walked too. A folder that cannot be
// read fails.
std::vector<fs::directory_entry> entriesOf(const fs::path &folder)
{
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    if (error)
        failSystem(error, shownPath(folder));
    return entries;
}

// What stands at `path`, a link itself rather than what it leads to; nothing
// there is no failure.
fs::file_status entryAt(const fs::path &path)
{
    std::error_code error;
    const fs::file_status kind = fs::symlink_status(path, error);
    if (error && kind.type() != fs::file_type::not_found)
        failSystem(error, shownPath(path));
    return kind;
}

// Copies a folder's content into an existing folder. Links are copied as
// links, so a link that leads back up cannot make the copy endless; pipes,
// sockets and devices are left out. Answers whether everything was copied.
bool copyContent(const fs::path &from, const fs::path &to, bool overwrite)
{
    bool whole = true;
    for (const fs::directory_entry &entry : entriesOf(from)) {
        const fs::path target = to / entry.path().filename();
        std::error_code error;
        const fs::file_status kind = entry.symlink_status(error);
        if (error)
            failSystem(error, shownPath(entry.path()));
        if (fs::is_symlink(kind)) {
            const fs::file_status existing = entryAt(target);
            if (fs::exists(existing)) {
                if (!overwrite)
                    fail(FileAlreadyExists, shownPath(target));
                if (!fs::is_directory(existing))
                    fs::remove(target, error);
            }
            if (!error)
                fs::copy_symlink(entry.path(), target, error);
        } else if (fs::is_directory(kind)) {
            fs::create_directory(target, error);
            if (!error)
                whole = copyContent(entry.path(), target, overwrite) && whole;
        } else if (fs::is_regular_file(kind)) {
            copyFileSafely(entry.path(), target, overwrite);
        } else {
            whole = false;
        }
        if (error)
            failSystem(error, shownPath(target));
    }
    return whole;
}

// Copies a whole folder to `to`; an existing target takes the content in only
// when overwriting is allowed. An entry that cannot be copied (a pipe, a
// socket, a device) fails the copy, named by `shown`, once the rest is copied.
void copyFolder(const QString &from, const QString &to, bool overwrite, const QString &shown)
{
    if (isSameOrInside(to, from))
        fail(PermissionDenied, to);
    if (QFileInfo::exists(to)) {
        if (!overwrite || !QFileInfo(to).isDir())
            fail(FileAlreadyExists, to);
    } else {
        std::error_code error;
        fs::create_directory(bytePath(to), error);
        if (error)
            failSystem(error, to);
    }
    if (!copyContent(bytePath(from), bytePath(to), overwrite))
        fail(PermissionDenied, shown);
}

QString folderPathOf(const QFileInfo &folder)
{
    return withSlash(folder.absoluteFilePath());
}

QString parentFolderOf(const QFileInfo &folder)
{
    if (Volumes::isListedRoot(folder.absoluteFilePath()))
        return QString();
    return withSlash(folder.absolutePath());
}

// The subfolders that a listing of the folder shows.
qint64 countSubfolders(const QFileInfo &folder)
{
    requireListable(folder);
    return FolderNames::subfolders(folder.absoluteFilePath()).size();
}

// Everything that is no folder counts as a file, pipes and sockets too.
qint64 countFiles(const QFileInfo &folder)
{
    requireListable(folder);
    return QDir(folder.absoluteFilePath())
        .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

// The bytes of every file below the folder; links are not followed. The
// folder, or a folder inside it, that cannot be read fails.
qint64 sizeOf(const QFileInfo &folder)
{
    requireListable(folder);
    qint64 total = 0;
    QDirIterator it(folder.absoluteFilePath(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            requireListable(entry);
        if (entry.isFile())
            total += entry.size();
    }
    return total;
}

void fillShort(FolderInfo &info, const QFileInfo &folder)
{
    info.FolderInfoPath = folderPathOf(folder);
    info.FolderInfoName = folder.fileName();
    info.FolderInfoParentDrive = driveOf(folder.absoluteFilePath());
    info.FolderInfoParentFolder = parentFolderOf(folder);
}

void fillProperties(FolderInfo &info, const QFileInfo &folder)
{
    info.FolderInfoType = typeDescriptionOf(FileTypes::ofEntry(folder));
    info.FolderInfoAttributes = attributesOf(folder);
    info.FolderInfoCountSubFolders = countSubfolders(folder);
    info.FolderInfoCountFiles = countFiles(folder);
}

// Deleting is not forced: a read-only file or folder in the tree, or a folder
// that cannot be looked into, refuses the whole deletion before anything is
// deleted. Links are deleted themselves, whatever they lead to.
void requireDeletable(const fs::path &folder)
{
    if (::access(folder.c_str(), W_OK) != 0 || ::access(folder.c_str(), R_OK | X_OK) != 0)
        fail(PermissionDenied, shownPath(folder));
    for (const fs::directory_entry &entry : entriesOf(folder)) {
        std::error_code error;
        const fs::file_status kind = entry.symlink_status(error);
        if (error)
            failSystem(error, shownPath(entry.path()));
        if (fs::is_directory(kind))
            requireDeletable(entry.path());
        else if (fs::is_regular_file(kind) && ::access(entry.path().c_str(), W_OK) != 0)
            fail(PermissionDenied, shownPath(entry.path()));
    }
}

QFileInfo folderInfoOf(const QString &path)
{
    return QFileInfo(CleanPath::of(absolute(path)));
}

// A folder's path, name, drive, parent or type; `shown` names it in a failure.
QString folderStr(const QFileInfo &folder, int udtTypeInfo, const QString &shown)
{
    switch (udtTypeInfo) {
    case 1:
    case 3: return folderPathOf(folder);
    case 2:
    case 4: return folder.fileName();
    case 5: return driveOf(folder.absoluteFilePath());
    case 6: {
        const QString parent = parentFolderOf(folder);
        if (parent.isEmpty())
            fail(PathNotFound, shown);
        return parent;
    }
    default: return typeDescriptionOf(FileTypes::ofEntry(folder));
    }
}

} // namespace

QFileInfo QuLibFSO::GetElementInfo(const QString &strElementPath) const
{
    return strElementPath.isEmpty() ? QFileInfo() : folderInfoOf(strElementPath);
}

bool QuLibFSO::FolderExists(const QString &strFolderPath) const
{
    return isFolder(strFolderPath);
}

bool QuLibFSO::FolderCreate(const QString &strFolderPath, bool boolCheckExist)
{
    if (boolCheckExist && FolderExists(strFolderPath))
        return true;
    if (strFolderPath.isEmpty())
        fail(PathNotFound, strFolderPath);
    if (QFileInfo::exists(absolute(strFolderPath)))
        fail(FileAlreadyExists, strFolderPath);
    if (!FolderExistParent(strFolderPath))
        fail(PathNotFound, strFolderPath);
    std::error_code error;
    std::filesystem::create_directory(bytePath(absolute(strFolderPath)), error);
    if (error)
        failSystem(error, strFolderPath);
    return true;
}

bool QuLibFSO::FolderCopy(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite)
{
    if (!FolderExistParent(strNewPath) || !FolderExists(strOldPath))
        return false;
    copyFolder(withoutSlash(absolute(strOldPath)), withoutSlash(absolute(strNewPath)), boolOverWrite, strOldPath);
    return true;
}

bool QuLibFSO::FolderMove(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite)
{
    if (!FolderExists(strOldPath))
        return false;
    if (!boolOverWrite && FolderExists(strNewPath))
        return false;
    if (!FolderExistParent(strNewPath))
        return false;
    const QString from = withoutSlash(absolute(strOldPath));
    const QString to = withoutSlash(absolute(strNewPath));
    if (isSameOrInside(to, from) || Volumes::isRoot(from))
        fail(PermissionDenied, strOldPath);
    // Anything but a folder in the folder's place is an existing target,
    // which the system would refuse with an error of its own.
    const QFileInfo target(to);
    if ((target.exists() || target.isSymLink()) && !target.isDir())
        fail(FileAlreadyExists, strNewPath);
    std::error_code error;
    std::filesystem::rename(bytePath(from), bytePath(to), error);
    if (error == std::errc::cross_device_link) {
        // Between drives: the source goes only once its copy is complete; a
        // copy that fails keeps it whole.
        copyFolder(from, to, boolOverWrite, strOldPath);
        error.clear();
        std::filesystem::remove_all(bytePath(from), error);
    }
    if (error)
        failSystem(error, strOldPath);
    return true;
}

bool QuLibFSO::FolderDelete(const QString &strFolderPath)
{
    const QFileInfo folder = existingFolder(strFolderPath);
    const QString path = withoutSlash(QDir::cleanPath(folder.absoluteFilePath()));
    if (Volumes::isRoot(path))
        fail(PermissionDenied, strFolderPath);
    if (!QFileInfo(path).isSymLink())
        requireDeletable(bytePath(path));
    std::error_code error;
    std::filesystem::remove_all(bytePath(path), error);
    if (error)
        failSystem(error, strFolderPath);
    return true;
}

FolderInfo QuLibFSO::FolderObjInfoShort(const QString &strFolderPath, bool boolAbstract) const
{
    FolderInfo info;
    info.FolderInfoExist = FolderExists(strFolderPath);
    if (boolAbstract) {
        const QString &path = strFolderPath;
        info.FolderInfoPath = path;
        info.FolderInfoName = nameOf(path);
        const qsizetype parentLength = path.size() - info.FolderInfoName.size() - 1;
        info.FolderInfoParentFolder = parentLength > 0 ? path.left(parentLength) : QString();
        info.FolderInfoCountSubFolders = -1;
        info.FolderInfoParentDrive = driveOf(path);
    } else if (info.FolderInfoExist) {
        const QFileInfo folder = folderInfoOf(strFolderPath);
        fillShort(info, folder);
        info.FolderInfoCountSubFolders = countSubfolders(folder);
    }
    return info;
}

FolderInfo QuLibFSO::FolderObjInfo(const QString &strFolderPath) const
{
    FolderInfo info;
    info.FolderInfoExist = FolderExists(strFolderPath);
    if (info.FolderInfoExist) {
        const QFileInfo folder = folderInfoOf(strFolderPath);
        fillShort(info, folder);
        fillProperties(info, folder);
    }
    return info;
}

FolderInfo QuLibFSO::FolderObjInfoFull(const QString &strFolderPath) const
{
    FolderInfo info = FolderObjInfo(strFolderPath);
    if (info.FolderInfoExist) {
        const QFileInfo folder = folderInfoOf(strFolderPath);
        info.FolderInfoShortPath = info.FolderInfoPath;
        info.FolderInfoShortName = info.FolderInfoName;
        info.FolderInfoDateCreated = dateOf(folder, 1);
        info.FolderInfoDateModified = dateOf(folder, 2);
        info.FolderInfoDateAccessed = dateOf(folder, 3);
        info.FolderInfoSize = sizeOf(folder);
    }
    return info;
}

bool QuLibFSO::FolderExistParent(const QString &strPath) const
{
    const QString path = withoutSlash(strPath);
    if (path.isEmpty() || path == "/")
        return false;
    return FolderExists(folderPartOf(path));
}

QString QuLibFSO::GetFolderInfoStr(const QString &strFolderPath, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 7)
        return QString();
    existingFolder(strFolderPath);
    return folderStr(folderInfoOf(strFolderPath), udtTypeInfo, strFolderPath);
}

QString QuLibFSO::GetFolderInfoStr(const QFileInfo &folder, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 7)
        return QString();
    return folderStr(requireFolder(folder), udtTypeInfo, folder.filePath());
}

QString QuLibFSO::GetFolderParent(const QString &strPath) const
{
    if (strPath.isEmpty() || strPath == "/")
        return strPath;
    const QString path = strPath.endsWith('/') ? strPath.chopped(1) : strPath;
    const qsizetype slash = path.lastIndexOf('/');
    return slash >= 0 ? path.left(slash + 1) : path;
}

QDateTime QuLibFSO::GetFolderInfoDate(const QString &strFolderPath, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 3)
        return QDateTime();
    existingFolder(strFolderPath);
    return dateOf(folderInfoOf(strFolderPath), udtTypeInfo);
}

QDateTime QuLibFSO::GetFolderInfoDate(const QFileInfo &folder, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 3)
        return QDateTime();
    return dateOf(requireFolder(folder), udtTypeInfo);
}

qint64 QuLibFSO::GetFolderInfoLng(const QString &strFolderPath, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 3)
        return 0;
    existingFolder(strFolderPath);
    const QFileInfo folder = folderInfoOf(strFolderPath);
    switch (udtTypeInfo) {
    case 1: return sizeOf(folder);
    case 2: return countSubfolders(folder);
    default: return countFiles(folder);
    }
}

int QuLibFSO::GetFolderInfoAttribute(const QString &strFolderPath) const
{
    existingFolder(strFolderPath);
    return attributesOf(folderInfoOf(strFolderPath));
}

QString QuLibFSO::GetFolderRoot(const QString &strPath1, const QString &strPath2) const
{
    const qsizetype n = std::min(strPath1.size(), strPath2.size());
    qsizetype same = 0;
    while (same < n && strPath1[same] == strPath2[same])
        ++same;
    // Paths that agree to the end of the shorter one share it whole.
    const QString shared = same == n ? strPath1.left(n + 1) : strPath1.left(same);
    return shared.left(shared.lastIndexOf('/') + 1);
}
