#pragma once

#include <QString>
#include <QStringList>

class FileListBox;
class TreeView;
class QWidget;

// The system's file dialogs and folder picker, the desktop shell, and two
// small helpers over the main window's controls. None of them shows a message.
//
// A filter text lists the file types as the system dialogs take them: a
// display text and its patterns ("*.htm;*.html"), each followed by a NUL
// character, pair after pair. Filter indexes count from 1.
namespace mdlLibrary {

// The system Open dialog, several files at once, owned by the main window.
// `paths` is 1-based (entry 0 empty). A single chosen file is taken as it is;
// of several files those that no longer exist are dropped. True whenever the
// dialog was confirmed; a cancel leaves `filterIndex` as it was.
bool DialogOpenFiles(const QString &folder, const QString &title, const QString &filter,
                     int &filterIndex, QStringList &paths);

// The system Save dialog proposing `name` in `folder`. It does not ask about
// an existing file: the caller completes the name and asks about the path it
// will write. True when a path was chosen (then in `path`, otherwise `path`
// is "").
bool DialogSaveFile(const QString &folder, const QString &name, const QString &title,
                    const QString &filter, int &filterIndex, QString &path);

// The folder picker over `owner`: the chosen folder ending in "/", or "".
QString BrowseFolder(QWidget *owner, const QString &title);

// Opens a file, folder or address with the program associated with it. A
// target that is a program is started instead, with `parameters` as its one
// argument when they are not empty. The desktop places the window it opens,
// so `maximised` cannot be honoured here. Failures are not reported.
void ShellOpen(const QString &target, const QString &parameters, bool maximised);
// The program that a target names: a program file (Shell::isProgram decides by
// the file's type), or a bare name found on the search path. "" when the
// target is no program; a document never is one, whatever its permission bits.
QString ProgramOf(const QString &target);

// The position (from 1, in the order of adding) of the last node of the tree
// whose key equals `key` without regard to letter case; 0 when none does.
int TreeNodeKeyIndex(const QString &key, const TreeView &tree);

// Points the file list box at `folder` with the pattern made of the
// extensions and gives the names it lists, 1-based (entry 0 empty). Each
// extension of the caller's list becomes its pattern ("htm" -> "*.htm").
void FileListByPattern(const QString &folder, QStringList &names, QStringList &extensions,
                       FileListBox &box);

} // namespace mdlLibrary
