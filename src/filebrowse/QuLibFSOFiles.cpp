#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "platform/AnsiCodec.h"
#include "platform/FileTypes.h"

#include <QFile>
#include <QSaveFile>

#include <filesystem>

using namespace qulibfso;

namespace {

const QString refusedInNames = QStringLiteral("\r\n'\"~!@#$%^&*()+=|\\/<>;:[]{},");

// Writes the whole 8-bit text; an existing file is replaced only once the new
// content is on the disk.
void writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        fail(QFileInfo(QFileInfo(path).path()).isDir() ? PermissionDenied : PathNotFound, path);
    const QByteArray bytes = AnsiCodec::encode(text);
    // QSaveFile::commit() misses a failure of its own final flush (a full
    // disk would leave a cut-off file in place of the old one), so flush here.
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(DiskFull, path);
    if (!file.commit())
        fail(PathFileAccessError, path);
}

void fillNames(FileInfo &info, const QFileInfo &file)
{
    info.FileInfoPath = file.absoluteFilePath();
    info.FileInfoName = file.fileName();
    info.FileInfoBaseName = baseNameOf(info.FileInfoName);
    info.FileInfoExt = extensionOf(info.FileInfoName);
}

void fillPlaces(FileInfo &info, const QFileInfo &file)
{
    info.FileInfoParentDrive = driveOf(file.absoluteFilePath());
    info.FileInfoParentFolder = withSlash(file.absolutePath());
}

void fillProperties(FileInfo &info, const QFileInfo &file)
{
    info.FileInfoType = typeDescriptionOf(FileTypes::ofEntry(file));
    info.FileInfoAttributes = attributesOf(file);
    info.FileInfoSize = file.size();
}

} // namespace

bool QuLibFSO::FileExists(const QString &strFilePath) const
{
    return isFile(strFilePath);
}

bool QuLibFSO::FileNameRight(const QString &strFilePath) const
{
    const QString name = strFilePath.mid(strFilePath.lastIndexOf('/') + 1);
    return std::none_of(name.begin(), name.end(),
                        [](QChar ch) { return refusedInNames.contains(ch); });
}

bool QuLibFSO::FileCreate(const QString &strFilePath, bool boolOverWrite, const QString &strText)
{
    const QString path = absolute(strFilePath);
    if (path.isEmpty())
        fail(FileNotFound, strFilePath);
    if (QFileInfo(path).isDir())
        fail(PermissionDenied, strFilePath);
    if (!boolOverWrite && QFileInfo::exists(path))
        fail(FileAlreadyExists, strFilePath);
    writeText(path, strText);
    return true;
}

bool QuLibFSO::FileCopy(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite)
{
    if (!FolderExistParent(strNewPath) || !FileExists(strOldPath))
        return false;
    copyFileSafely(bytePath(absolute(strOldPath)), bytePath(absolute(strNewPath)), boolOverWrite);
    return true;
}

bool QuLibFSO::FileMove(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite)
{
    if (!FileExists(strOldPath))
        return false;
    if (!boolOverWrite && FileExists(strNewPath))
        return false;
    if (!FolderExistParent(strNewPath))
        return false;
    // A folder in the file's place is an existing target, which the system
    // would refuse with an error of its own.
    if (isFolder(strNewPath))
        fail(FileAlreadyExists, strNewPath);
    const QString from = absolute(strOldPath);
    const QString to = absolute(strNewPath);
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error == std::errc::cross_device_link) {
        // Between drives: the source goes only once its copy is complete.
        copyFileSafely(bytePath(from), bytePath(to), boolOverWrite);
        std::filesystem::remove(from.toStdString(), error);
    }
    if (error)
        failSystem(error, strOldPath);
    return true;
}

// A read-only file is not forced.
bool QuLibFSO::FileDelete(const QString &strFilePath)
{
    const QFileInfo file = existingFile(strFilePath);
    if (isReadOnly(file))
        fail(PermissionDenied, strFilePath);
    std::error_code error;
    std::filesystem::remove(file.absoluteFilePath().toStdString(), error);
    if (error)
        failSystem(error, strFilePath);
    return true;
}

QString QuLibFSO::FileOpenText(const QString &strPathFile, bool boolFileCreate, bool boolCheckExist)
{
    if (boolCheckExist && !FileExists(strPathFile))
        return QString();
    if (!FileExists(strPathFile)) {
        if (!boolFileCreate || QFileInfo::exists(absolute(strPathFile)))
            fail(FileNotFound, strPathFile);
        FileCreate(strPathFile, false, QString());
        return QString();
    }
    QFile file(absolute(strPathFile));
    if (!file.open(QIODevice::ReadOnly))
        fail(PermissionDenied, strPathFile);
    return AnsiCodec::decode(file.readAll());
}

bool QuLibFSO::FileSaveText(const QString &strPathFile, const QString &strText)
{
    writeText(existingFile(strPathFile).absoluteFilePath(), strText);
    return true;
}

FileInfo QuLibFSO::FileObjInfoShort(const QString &strFilePath, bool boolAbstract) const
{
    FileInfo info;
    info.FileInfoExist = FileExists(strFilePath);
    if (boolAbstract) {
        info.FileInfoPath = strFilePath;
        info.FileInfoName = strFilePath.mid(strFilePath.lastIndexOf('/') + 1);
        info.FileInfoBaseName = baseNameOf(info.FileInfoName);
        info.FileInfoExt = extensionOf(info.FileInfoName);
        info.FileInfoParentDrive = driveOf(strFilePath);
        info.FileInfoParentFolder = folderPartOf(strFilePath);
    } else if (info.FileInfoExist) {
        const QFileInfo file(absolute(strFilePath));
        fillNames(info, file);
        fillPlaces(info, file);
    }
    return info;
}

FileInfo QuLibFSO::FileObjInfo(const QString &strFilePath) const
{
    FileInfo info;
    info.FileInfoExist = FileExists(strFilePath);
    if (info.FileInfoExist) {
        const QFileInfo file(absolute(strFilePath));
        fillNames(info, file);
        fillPlaces(info, file);
        fillProperties(info, file);
    }
    return info;
}

FileInfo QuLibFSO::FileObjInfoFull(const QString &strFilePath) const
{
    FileInfo info = FileObjInfo(strFilePath);
    if (info.FileInfoExist) {
        const QFileInfo file(absolute(strFilePath));
        info.FileInfoShortPath = info.FileInfoPath;
        info.FileInfoShortName = info.FileInfoName;
        info.FileInfoDateCreated = dateOf(file, 1);
        info.FileInfoDateModified = dateOf(file, 2);
        info.FileInfoDateAccessed = dateOf(file, 3);
    }
    return info;
}

QString QuLibFSO::GetFileInfoStr(const QString &strFilePath, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 9)
        return QString();
    return GetFileInfoStr(FileTypes::TypedEntry(existingFile(strFilePath)), udtTypeInfo);
}

QString QuLibFSO::GetFileInfoStr(const FileTypes::TypedEntry &entry, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 9)
        return QString();
    const QFileInfo &file = requireFile(entry.info());
    switch (udtTypeInfo) {
    case 1:
    case 5: return file.absoluteFilePath();
    case 2:
    case 6: return file.fileName();
    case 3: return baseNameOf(file.fileName());
    case 4: return extensionOf(file.fileName());
    case 7: return driveOf(file.absoluteFilePath());
    case 8: return withSlash(file.absolutePath());
    default: return typeDescriptionOf(entry.type());
    }
}

QDateTime QuLibFSO::GetFileInfoDate(const QString &strFilePath, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 3)
        return QDateTime();
    return dateOf(existingFile(strFilePath), udtTypeInfo);
}

QDateTime QuLibFSO::GetFileInfoDate(const QFileInfo &file, int udtTypeInfo) const
{
    if (udtTypeInfo < 1 || udtTypeInfo > 3)
        return QDateTime();
    return dateOf(requireFile(file), udtTypeInfo);
}

qint64 QuLibFSO::GetFileInfoSize(const QString &strFilePath) const
{
    return existingFile(strFilePath).size();
}

qint64 QuLibFSO::GetFileInfoSize(const QFileInfo &file) const
{
    return requireFile(file).size();
}

int QuLibFSO::GetFileInfoAttributes(const QString &strFilePath) const
{
    return attributesOf(existingFile(strFilePath));
}
