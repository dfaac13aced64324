#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "core/TextFiles.h"
#include "controls/FileListBox.h"
#include "platform/FolderNames.h"
#include "platform/Volumes.h"

using namespace qulibfso;

namespace {

// The folder, ending in "/", that a listing reads; one that cannot be read
// fails.
QString listableFolder(const QString &path)
{
    const QString folder = withSlash(absolute(path));
    requireListable(QFileInfo(folder));
    return folder;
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
    const QString folder = listableFolder(parent);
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
    // bit and are not listed.
    strFiles.append(FolderNames::files(listableFolder(strPathFolder)));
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
