#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <stdexcept>

class FileListBox;

namespace FileTypes {
class TypedEntry;
}

// A failure of the file system met by a QuLibFSO method: the error number and
// its description (in Russian, naming the path concerned). Numbers:
//   5  invalid argument        53 file not found        58 file already exists
//   61 disk full               68 device unavailable    70 permission denied
//   71 device not ready        75 path/file access error 76 path not found
class QuLibFSOError : public std::runtime_error
{
public:
    QuLibFSOError(int number, const QString &description);

    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// What QuLibFSO tells about a file. Fields a method does not fill stay empty
// (empty string, false, 0, invalid date).
struct FileInfo
{
    bool FileInfoExist = false;
    QString FileInfoPath;         // absolute path
    QString FileInfoName;         // name with extension
    QString FileInfoBaseName;     // name without extension
    QString FileInfoExt;          // extension without its dot
    QString FileInfoShortPath;    // the short form, which is the path itself
    QString FileInfoShortName;
    QString FileInfoParentDrive;  // root of the file's drive, ending in "/"
    QString FileInfoParentFolder; // folder that holds the file, ending in "/"
    QDateTime FileInfoDateCreated;
    QDateTime FileInfoDateModified;
    QDateTime FileInfoDateAccessed;
    QString FileInfoType;         // the desktop's description of the file type
    int FileInfoAttributes = 0;
    qint64 FileInfoSize = 0;
};

// What QuLibFSO tells about a folder; the same rule for unfilled fields.
struct FolderInfo
{
    bool FolderInfoExist = false;
    QString FolderInfoPath;
    QString FolderInfoName;
    QString FolderInfoShortPath;
    QString FolderInfoShortName;
    QString FolderInfoParentDrive;  // root of the folder's drive, ending in "/"
    QString FolderInfoParentFolder; // ending in "/"; empty for a drive root
    QDateTime FolderInfoDateCreated;
    QDateTime FolderInfoDateModified;
    QDateTime FolderInfoDateAccessed;
    QString FolderInfoType;
    int FolderInfoAttributes = 0;
    qint64 FolderInfoSize = 0;        // all that the folder holds, in bytes
    qint64 FolderInfoCountSubFolders = 0; // -1 when worked out from the path alone
    qint64 FolderInfoCountFiles = 0;
};

// What QuLibFSO tells about a drive (a volume root). The drive's "letter" and
// its path are both its root path, ending in "/".
struct DriveInfo
{
    bool DriveInfoExist = false;
    QString DriveInfoDriveLetter;
    int DriveInfoDriveType = 0; // QuLibFSO::DriveKind code
    QString DriveInfoPath;
    QString DriveInfoFileSystem;
    qint64 DriveInfoFreeSpace = 0;
    bool DriveInfoIsReady = false;
    qint64 DriveInfoSerialNumber = 0;
    qint64 DriveInfoTotalSize = 0;
    QString DriveInfoVolumeName;
};

struct ElementInfoSizeIcons
{
    QPixmap ElementInfoIconLarge;
    QPixmap ElementInfoIconSmall;
};

struct ElementInfoTypeIcons
{
    QPixmap ElementInfoIconStandart;
    QPixmap ElementInfoIconSelected;
    QPixmap ElementInfoIconOpen;
};

// The program's file-system library: files, folders, drives, desktop icons and
// the desktop's "open with" for the browsing controls and the projects.
//
// Failures: every public method but GetFolderParent and GetFolderRoot throws
// QuLibFSOError when the file system refuses a step; the method stops there and
// nothing done before is undone. The checks a method makes itself (a path that
// does not exist, a selector out of range) are no failures: they give the
// ordinary empty result (false, "", 0, an empty listing) that the method lists.
//
// Paths: "/" separates; folder paths end in "/"; a relative path is taken
// against the program folder. Attribute bits: 1 read-only (the user cannot
// write it), 2 hidden (name begins with "."), 4 system (neither a regular file
// nor a folder), 16 folder (a link to a folder too).
//
// Listings: the array is replaced whole; index 0 holds "" and entries stand at
// 1 to the upper bound. Entries are bare names sorted by name without regard
// to letter case.
//
// Selectors: a value out of range gives the empty result without touching the
// disk. Each instance asks the file system afresh; instances share nothing.
class QuLibFSO
{
public:
    // Icon requests: a base value plus an extra value.
    static constexpr int IconLarge = 256;
    static constexpr int IconSmall = 257;
    static constexpr int IconPlain = 0;
    static constexpr int IconOpen = 2;
    static constexpr int IconSelected = 65536;

    // Drive kinds of GetDriveInfoType and DriveInfoDriveType.
    enum DriveKind {
        DriveUnknown = 0,
        DriveRemovable = 1,
        DriveFixed = 2,
        DriveNetwork = 3,
        DriveCDRom = 4,
        DriveRamDisk = 5,
        DriveNone = 6 // no such drive (GetDriveInfoType only)
    };

    // --- Shell elements ---------------------------------------------------

    // A fresh temporary file name without a folder ("radXXXXX.tmp"), without
    // the "rad" prefix unless boolRadExist, without ".tmp" unless boolExtExist.
    // Nothing is created.
    QString GetTemparyFileName(bool boolExtExist, bool boolRadExist) const;
    // Opens (udtType 0 or 2) or edits (3) a path with the desktop's program for
    // it; any other udtType takes strType as the verb, and a verb other than
    // "open" and "edit" does nothing. "edit" opens as "open" does. A program
    // given with strAttribute is started with those arguments (split as a
    // command line splits them, never run through a shell). The desktop's
    // answer is not examined. lngHwnd is not used on this host.
    void ElementExecute(const QString &strPath, const QString &strAttribute = QString(),
                        int lngHwnd = 0, int udtType = 0, const QString &strType = QString()) const;
    // Key of a virtual folder: 1 the computer, 2 documents, 3 network,
    // 4 recycle bin, 5 control panel, 6 printers, 7 internet; "" otherwise.
    // GetElementIcon gives each of these keys its own icon.
    QString ElementVirtualPath(int udtElementType) const;
    // Path of a special folder, ending in "/"; "" when the kind is unknown or
    // the desktop has no such folder. Kinds: 0 desktop, 5 documents,
    // 13 music, 14 videos, 26 application data, 32 cache, 39 pictures,
    // 40 home.
    QString ElementSpecFolder(int udtType) const;
    ElementInfoSizeIcons ElementObjInfoSizeIcons(const QString &strElementPath, int udtTypePlusIcon) const;
    ElementInfoTypeIcons ElementObjInfoTypeIcons(const QString &strElementPath, int udtTypeBaseIcon) const;
    // One desktop icon of a file, folder, drive root or virtual folder key;
    // udtTypeBaseIcon IconLarge or IconSmall, udtTypePlusIcon IconPlain,
    // IconOpen or IconSelected. An empty picture for any other path.
    QPixmap GetElementIcon(const QString &strElementPath, int udtTypeBaseIcon, int udtTypePlusIcon) const;
    // The same for an entry read by GetElementInfo (no virtual folder), with
    // the type it keeps.
    QPixmap GetElementIcon(const FileTypes::TypedEntry &element, int udtTypeBaseIcon, int udtTypePlusIcon) const;
    // Short and long forms are the path itself; "" for a path that does not exist.
    QString GetElementShortName(const QString &strFullPath) const;
    QString GetElementFullName(const QString &strShortPath) const;

    // --- Listings ---------------------------------------------------------

    // Files of a folder as the caller's list box (with its pattern) shows
    // them. A missing folder leaves strFiles untouched.
    void GetFilesVB(const QString &strPathFolder, QStringList &strFiles, FileListBox &box) const;
    // Files of a folder, hidden ones included, system entries left out.
    void GetFiles(const QString &strPathFolder, QStringList &strFiles) const;
    // Subfolders of a folder, each as "1" (it holds a subfolder) or "0"
    // followed by its name. A subfolder that cannot be read counts "0".
    void GetFolders(const QString &strPathParent, QStringList &strFolders) const;
    // The same subfolders by name alone, for a caller that has no use for
    // the flag: no subfolder is opened to find it.
    void GetFolderNames(const QString &strPathParent, QStringList &strFolders) const;
    // Drive roots of this machine, "/" first.
    void GetDrives(QStringList &strDrives) const;

    // --- Files ------------------------------------------------------------

    bool FileExists(const QString &strFilePath) const;
    // The name part holds none of CR, LF, ' " ~ ! @ # $ % ^ & * ( ) + = | \ /
    // < > ; : [ ] { } ,
    bool FileNameRight(const QString &strFilePath) const;
    // Creates an 8-bit text file holding strText. An existing file is replaced
    // only when boolOverWrite, and only once the new content is written.
    bool FileCreate(const QString &strFilePath, bool boolOverWrite, const QString &strText);
    // False when the source or the target's folder is missing. An existing
    // target is replaced only when boolOverWrite, and only once the copy is
    // complete.
    bool FileCopy(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite);
    // False when the source or the target's folder is missing, or the target
    // exists and boolOverWrite is false.
    bool FileMove(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite);
    bool FileDelete(const QString &strFilePath);
    // The whole text of a file through the ANSI code page. boolCheckExist: a
    // missing file gives "". Otherwise a missing file is created empty when
    // boolFileCreate, else it fails.
    QString FileOpenText(const QString &strPathFile, bool boolFileCreate, bool boolCheckExist);
    // Replaces the content of an existing file; never creates one.
    bool FileSaveText(const QString &strPathFile, const QString &strText);
    // boolAbstract: worked out from the path alone, whether the file exists or not.
    FileInfo FileObjInfoShort(const QString &strFilePath, bool boolAbstract) const;
    FileInfo FileObjInfo(const QString &strFilePath) const;
    FileInfo FileObjInfoFull(const QString &strFilePath) const;
    // 1 path, 2 name, 3 base name, 4 extension, 5 short path, 6 short name,
    // 7 drive root, 8 folder, 9 type description.
    QString GetFileInfoStr(const QString &strFilePath, int udtTypeInfo) const;
    // 1 created, 2 modified, 3 accessed.
    QDateTime GetFileInfoDate(const QString &strFilePath, int udtTypeInfo) const;
    qint64 GetFileInfoSize(const QString &strFilePath) const;
    int GetFileInfoAttributes(const QString &strFilePath) const;
    // The entry at a path, read once. The forms below that take it answer as
    // the forms that take the path, so that a caller asking several things of
    // one entry looks at the disk once; a missing entry fails alike. The type
    // description and the icon take it with its type, which they then share.
    QFileInfo GetElementInfo(const QString &strElementPath) const;
    QString GetFileInfoStr(const FileTypes::TypedEntry &file, int udtTypeInfo) const;
    QDateTime GetFileInfoDate(const QFileInfo &file, int udtTypeInfo) const;
    qint64 GetFileInfoSize(const QFileInfo &file) const;
    QString GetFolderInfoStr(const QFileInfo &folder, int udtTypeInfo) const;
    QDateTime GetFolderInfoDate(const QFileInfo &folder, int udtTypeInfo) const;

    // --- Folders ----------------------------------------------------------

    bool FolderExists(const QString &strFolderPath) const;
    // Creates one folder in an existing parent. An existing folder is a
    // failure unless boolCheckExist, when it gives true.
    bool FolderCreate(const QString &strFolderPath, bool boolCheckExist);
    // Copies a folder with all it holds into an existing parent; an existing
    // target is merged into only when boolOverWrite.
    bool FolderCopy(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite);
    // Moves a folder; false when the source or the target's parent is missing
    // or the target exists and boolOverWrite is false. Between drives the
    // source is deleted only once the copy is complete.
    bool FolderMove(const QString &strOldPath, const QString &strNewPath, bool boolOverWrite);
    // Deletes a folder with all it holds; a drive root is refused.
    bool FolderDelete(const QString &strFolderPath);
    FolderInfo FolderObjInfoShort(const QString &strFolderPath, bool boolAbstract) const;
    FolderInfo FolderObjInfo(const QString &strFolderPath) const;
    FolderInfo FolderObjInfoFull(const QString &strFolderPath) const;
    // The folder that is to hold the path exists; false for "/".
    bool FolderExistParent(const QString &strPath) const;
    // 1 path, 2 name, 3 short path, 4 short name, 5 drive root, 6 parent
    // folder, 7 type description; paths end in "/".
    QString GetFolderInfoStr(const QString &strFolderPath, int udtTypeInfo) const;
    // The parent folder of a path, from the string alone, ending in "/"; "/"
    // stays "/"; a name without "/" comes back without its trailing "/".
    // Never fails.
    QString GetFolderParent(const QString &strPath) const;
    QDateTime GetFolderInfoDate(const QString &strFolderPath, int udtTypeInfo) const;
    // 1 size in bytes, 2 subfolders, 3 files.
    qint64 GetFolderInfoLng(const QString &strFolderPath, int udtTypeInfo) const;
    int GetFolderInfoAttribute(const QString &strFolderPath) const;
    // The longest leading folder part ("…/") two paths share, letter case
    // counting; "" when none.
    QString GetFolderRoot(const QString &strPath1, const QString &strPath2) const;

    // --- Drives -----------------------------------------------------------
    // A drive path names the drive whose root is the longest one that begins
    // it, so any absolute path names a drive; a relative path names none.

    bool DriveExists(const QString &strDrivePath) const;
    bool DriveIsReady(const QString &strDrivePath) const;
    DriveInfo DriveObjInfoShort(const QString &strDrivePath) const;
    DriveInfo DriveObjInfo(const QString &strDrivePath) const;
    int GetDriveCount() const;
    // 1 root path, 2 "letter" (the root path), 3 file system, 4 volume label
    // ("" when the drive is not ready).
    QString GetDriveInfoStr(const QString &strDrivePath, int udtTypeInfo) const;
    // 1 total size, 2 free space (bytes), 3 serial number.
    qint64 GetDriveInfoLng(const QString &strDrivePath, int udtTypeInfo) const;
    // "Гибкий диск", "Локальный диск", "Сетевой диск", "Компакт-диск",
    // "RAM диск", or "".
    QString GetDriveInfoTypeStr(const QString &strDrivePath) const;
    // DriveKind code; DriveNone when there is no such drive.
    int GetDriveInfoType(const QString &strDrivePath) const;
};
