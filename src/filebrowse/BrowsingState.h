#pragma once

#include "platform/FileTypes.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class FileListBox;
class QComboBox;
class QStandardItemModel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QuLibFSO;

// Item data roles shared by the browsing controls.
namespace QuFSOBrowse {
inline constexpr int KeyRole = 0x0100;    // Qt::UserRole: the item's key
inline constexpr int IndentRole = 0x0102; // combo entries: indentation level

// Shows the hourglass over the given widgets while it lives; the default
// pointer comes back whatever happens in between.
class Hourglass
{
public:
    Hourglass(QWidget *outer, QWidget *inner);
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

private:
    QWidget *m_outer;
    QWidget *m_inner;
};

// Freezes the redrawing of a widget while it lives.
class RedrawLock
{
public:
    explicit RedrawLock(QWidget *widget);
    ~RedrawLock();
    RedrawLock(const RedrawLock &) = delete;
    RedrawLock &operator=(const RedrawLock &) = delete;

private:
    QWidget *m_widget;
    bool m_wasEnabled;
};

// The refresh keys of the browsing controls: F5 with any shift state, and
// Ctrl+R (virtual-key code and shift bits).
bool IsRefreshKey(int keyCode, int shift);
// The keys a browsing control takes before the shortcuts of its window: its
// refresh keys, and Delete, which the control leaves alone but which must not
// delete the active document's text while the user is in the control.
bool IsClaimedKey(int keyCode, int shift);
} // namespace QuFSOBrowse

// The fillers of the file list and the view type and pattern that every file
// list shares.
namespace QuFSOFiles {

// The library used by the list fillers; one object for the whole program.
QuLibFSO &LibFSO();
// View type last set on any list: 1 large icons, 2 small icons, 3 list, 4 details.
int &ListTypeView();
// File pattern last set on any list ("*.*" at first), what every list reads
// back; each list matches its files by the pattern set on it.
QString &ListPattern();
// True: a file item shows its name; False: its name without extension.
bool &ShowFileNames();
// Puts the shared state back to its start values (for tests).
void ResetState();

// Columns of the list's model: the name, then the four report columns.
inline constexpr int ColumnCount = 5;

// The nearest existing folder of the path (the drive root at worst); empty
// when the path's drive is missing or not ready.
QString GetExistPath(const QString &path);
// Refills the list with the subfolders and matching files of the folder, or
// with the drives for an empty path. False when a step failed; what was added
// before the failure stays.
bool FillList(const QString &path, QStandardItemModel &list, FileListBox &fileBox);
// Empties the list.
void ResetList(QStandardItemModel &list);
// One item per drive, keyed by its root.
bool FillListDrives(QStandardItemModel &list);
// The subfolder names of the folder, sorted without regard to letter case.
bool FillListFolders(const QString &path, QStringList &folders);
// Placeholders for `folderCount` folders, then one item per file that
// matches the file box's pattern.
bool FillListFiles(const QString &path, QStandardItemModel &list, int folderCount, FileListBox &fileBox);
// Turns the placeholders into the folder items.
bool UpdateListFolders(const QString &path, QStandardItemModel &list, const QStringList &folders);
// The entries of a list's rows by their full paths, each looked at once, and
// its type looked up once, however many of the loaders below ask for them.
class ListEntries
{
public:
    explicit ListEntries(int rows) : m_entries(rows) {}
    const FileTypes::TypedEntry &at(int row, const QString &fullPath);

private:
    std::vector<std::optional<FileTypes::TypedEntry>> m_entries;
};

// Gives every item its large or small desktop icon.
bool LoadListIcons(const QString &path, QStandardItemModel &list, bool large, ListEntries &entries);
// Fills the four report columns: extension, size, type, date modified. A row
// whose entry cannot be read gets empty cells and the others are filled;
// false then.
bool LoadListDetails(const QString &path, QStandardItemModel &list, ListEntries &entries);

} // namespace QuFSOFiles

// The fillers of the folder tree and the drive-and-folder combo, and the path
// helpers of every browsing control.
namespace QuFSOFolders {

QuLibFSO &LibFSO();
QuLibFSO &ComboLibFSO();

// Kind of a browsed path, from the string: 1 empty (the computer), 2 a drive
// root, 3 a folder (ends in "/"), 4 anything else (a file).
int GetPathType(const QString &path);
// A non-empty path gets its trailing "/" when it lacks one.
void NormalizeFolderPath(QString &path);
// The drive root of a path; empty when the path names no drive.
QString DriveOf(const QString &path);
// True when `path` lies on the drive of `current` and that drive is gone or
// not ready: a control showing `current` then falls back to the computer.
bool DriveLostUnder(const QuLibFSO &lib, const QString &path, const QString &current);
// Turns the path given to a folder control's Path setter into the one it
// moves to from `current`: the computer ("") when the drive of `current` is
// lost under it, else the empty path as it is and a folder in the library's
// spelling, with its trailing "/". False when the path names no existing
// folder: the control then stays where it is.
bool ResolveFolderPath(const QuLibFSO &lib, QString &path, const QString &current);
// The text of a drive: its label followed by its root in brackets for a
// fixed, network or CD drive with a label, otherwise its root.
QString DriveText(const QuLibFSO &lib, const QString &root);

QString GetExistPathTree(const QString &path);
QString GetExistPathCombo(const QString &path);

// The tree's root "Мой компьютер" with one node per drive, each with a
// placeholder child; the root is selected and expanded.
void FillTreeRoot(QTreeWidget &tree);
// The subfolder nodes of a drive or folder node, in place of its placeholder.
void FillTreeNode(QTreeWidget &tree, QTreeWidgetItem &node);
// Walks the selection down to the path, expanding each level on the way.
bool SelectTreePath(const QString &path, QTreeWidget &tree);
// The drive node that holds the path in the tree: the one whose key is the
// longest that begins it. None for a path that no drive node begins.
QTreeWidgetItem *DriveNodeOf(const QString &path, QTreeWidget &tree);
// Gives the drive node of the path one placeholder child, collapsed.
bool ResetDriveNode(const QString &path, QTreeWidget &tree, bool keepIfPlaceholder);
// A node without key and text marks a node whose subfolders are not read yet.
bool IsPlaceholder(const QTreeWidgetItem *node);

// The combo's entry "Мой компьютер" and one entry per drive; entry 0 selected.
void FillComboRoot(QComboBox &combo);
// The chain of folder entries of the path under its drive; the deepest is
// selected. An empty path selects "Мой компьютер".
bool SelectComboPath(const QString &path, QComboBox &combo);

} // namespace QuFSOFolders
