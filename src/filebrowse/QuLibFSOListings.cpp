#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "core/TextFiles.h"
#include "mainwindow/FileListBox.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

using namespace qulibfso;

namespace {

// A folder's entries by name, letter case aside; a folder that cannot be read
// fails.
QFileInfoList entriesOf(const QString &folder, QDir::Filters filters)
{
    requireListable(QFileInfo(folder));
    return QDir(folder).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A folder that cannot be read shows no subfolders rather than stopping the
// listing of its parent. Asked of every listed folder, so the system's own
// directory calls answer it: most entries tell their kind without a look at
// the entry itself. A link to a folder counts as a folder.
bool holdsSubfolder(const QString &folder)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (!found) {
        const dirent *entry = readdir(dir);
        if (entry == nullptr)
            break;
        if (isDotOrDotDot(entry->d_name))
            continue;
        if (entry->d_type == DT_DIR) {
            found = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            found = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
    }
    closedir(dir);
    return found;
}

// The subfolders of a folder at indexes 1 to n, each name after the prefix
// that `prefixOf` gives it; a missing folder lists none.
template <typename Prefix>
void listFolders(const QString &parent, QStringList &folders, Prefix prefixOf)
{
    folders = QStringList{QString()};
    if (!isFolder(parent))
        return;
    for (const QFileInfo &folder : entriesOf(absolute(parent), kSubfolders))
        folders.append(prefixOf(folder) + folder.fileName());
}

} // namespace

void QuLibFSO::GetFilesVB(const QString &strPathFolder, QStringList &strFiles, FileListBox &box) const
{
    if (!mdlLibrary::FolderExistsFSO(absolute(strPathFolder)))
        return;
    box.setPath(absolute(strPathFolder));
    QStringList names{QString()};
    for (int i = 0; i < box.ListCount(); ++i)
        names.append(box.List(i));
    strFiles = names;
}

void QuLibFSO::GetFiles(const QString &strPathFolder, QStringList &strFiles) const
{
    strFiles = QStringList{QString()};
    if (!FolderExists(strPathFolder))
        return;
    // Entries that are neither regular files nor folders carry the system
    // bit and are not listed (QDir::System is not asked for).
    for (const QFileInfo &file :
         entriesOf(absolute(strPathFolder), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        strFiles.append(file.fileName());
}

void QuLibFSO::GetFolders(const QString &strPathParent, QStringList &strFolders) const
{
    listFolders(strPathParent, strFolders, [](const QFileInfo &folder) {
        return QString(holdsSubfolder(folder.absoluteFilePath()) ? "1" : "0");
    });
}

void QuLibFSO::GetFolderNames(const QString &strPathParent, QStringList &strFolders) const
{
    listFolders(strPathParent, strFolders, [](const QFileInfo &) { return QString(); });
}

void QuLibFSO::GetDrives(QStringList &strDrives) const
{
    strDrives = QStringList{QString()};
    for (const Volumes::Volume &volume : Volumes::all())
        strDrives.append(volume.root);
}
