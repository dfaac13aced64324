#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "core/TextFiles.h"
#include "controls/FileListBox.h"
#include "platform/FolderNames.h"
#include "platform/Volumes.h"

#include <QDir>
#include <QFile>

using namespace qulibfso;

namespace {

// A folder's entries by name, letter case aside; a folder that cannot be read
// fails.
QFileInfoList entriesOf(const QString &folder, QDir::Filters filters)
{
    requireListable(QFileInfo(folder));
    return QDir(folder).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
}

// The subfolders of a folder at indexes 1 to n, each name after the prefix
// that `prefixOf` gives it (from the folder, ending in "/", and the name); a
// missing folder lists none.
template <typename Prefix>
void listFolders(const QString &parent, QStringList &folders, Prefix prefixOf)
{
    folders = QStringList{QString()};
    if (!isFolder(parent))
        return;
    const QString folder = withSlash(absolute(parent));
    requireListable(QFileInfo(folder));
    for (const QString &name : FolderNames::subfolders(folder))
        folders.append(prefixOf(folder, name) + name);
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
    // Asked of every listed folder; a folder that cannot be read shows no
    // subfolders rather than stopping the listing of its parent.
    listFolders(strPathParent, strFolders, [](const QString &folder, const QString &name) {
        return QString(FolderNames::hasSubfolder(folder + name) ? "1" : "0");
    });
}

void QuLibFSO::GetFolderNames(const QString &strPathParent, QStringList &strFolders) const
{
    listFolders(strPathParent, strFolders, [](const QString &, const QString &) { return QString(); });
}

void QuLibFSO::GetDrives(QStringList &strDrives) const
{
    // The drives as mounted now: one listed after the last listing, or gone
    // since, shows at once. Questions about one path answer from this list.
    Volumes::refresh();
    strDrives = QStringList{QString()};
    for (const Volumes::Volume &volume : Volumes::all())
        strDrives.append(volume.root);
}
