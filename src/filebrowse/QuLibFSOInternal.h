#pragma once

// Helpers shared by the parts of QuLibFSO; not for other users.

#include "filebrowse/QuLibFSO.h"

#include <QFileInfo>
#include <QMimeType>

#include <filesystem>
#include <system_error>

namespace qulibfso {

enum ErrorNumber {
    InvalidArgument = 5,
    FileNotFound = 53,
    FileAlreadyExists = 58,
    DiskFull = 61,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DeviceNotReady = 71,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// Throws QuLibFSOError with the number's description and the path.
[[noreturn]] void fail(int number, const QString &path);
// A failure from the operating system's error code.
[[noreturn]] void failSystem(const std::error_code &error, const QString &path);

// The path against the program folder when it is relative.
QString absolute(const QString &path);
QString withSlash(const QString &path);
QString withoutSlash(const QString &path);
// What follows the last "/", one trailing "/" ignored.
QString nameOf(const QString &path);
QString baseNameOf(const QString &name);
QString extensionOf(const QString &name);
// The folder part of a path up to and including its last "/".
QString folderPartOf(const QString &path);
// Root of the drive of an absolute path, or "".
QString driveOf(const QString &path);

bool isFile(const QString &path);
bool isFolder(const QString &path);
// The file or folder looked up; a missing one fails.
QFileInfo existingFile(const QString &path);
QFileInfo existingFolder(const QString &path);
// The entry read before, which must still be a file or a folder; a missing
// one fails as above.
const QFileInfo &requireFile(const QFileInfo &file);
const QFileInfo &requireFolder(const QFileInfo &folder);

// Read-only (attribute 1): a file or folder the user cannot write.
bool isReadOnly(const QFileInfo &info);
// Fails with "permission denied" unless the user may list the folder.
void requireListable(const QFileInfo &folder);

int attributesOf(const QFileInfo &info);
// The description of a file's or folder's type, as FileTypes gives the type.
QString typeDescriptionOf(const QMimeType &type);
QDateTime createdOf(const QFileInfo &info);
QDateTime dateOf(const QFileInfo &info, int udtTypeInfo);

// The bytes of a path, as the system calls take it.
std::filesystem::path bytePath(const QString &path);
// A path by its bytes, as a failure names it.
QString shownPath(const std::filesystem::path &path);

// Copies a regular file; an existing target is replaced (when allowed) only
// once the whole copy is written.
void copyFileSafely(const std::filesystem::path &from, const std::filesystem::path &to, bool overwrite);
// `inner` is `outer` or lies inside it.
bool isSameOrInside(const QString &inner, const QString &outer);

} // namespace qulibfso
