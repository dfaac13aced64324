#pragma once

#include <QString>
#include <QStringList>

// The names of one kind in a folder, read through the system's directory
// calls: most entries tell their kind there, so only links (and the entries of
// file systems that keep no kinds) are looked at one by one. Names come in
// the order of QDir's sort by name without regard to letter case. A folder
// that is missing or cannot be read gives none. An entry whose name cannot be
// carried as a path (its bytes do not come back from QFile::encodeName of the
// decoded name, as a name in another code page than UTF-8) is no entry of any
// kind: it is neither listed nor found. A name that begins with U+FEFF is
// listed with it.
namespace FolderNames {

// Folders and links to folders, hidden ones too.
QStringList subfolders(const QString &folder);
// Regular files and links to them, hidden ones too.
QStringList files(const QString &folder);
// Regular files and links to them, without hidden ones (names beginning with
// a dot).
QStringList visibleFiles(const QString &folder);
// The folder holds at least one folder or link to a folder.
bool hasSubfolder(const QString &folder);

} // namespace FolderNames
