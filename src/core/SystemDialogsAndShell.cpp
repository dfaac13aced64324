/*
 * Puts the system's dialogs, the desktop shell and two controls behind plain functions that hand
 * results back as values or through reference parameters. Both file dialogs are owned by the main
 * window and turn their filter text into pairs with parseFilter. ShellOpen lets ProgramOf decide
 * whether a target is started or opened.
 */
#include "core/SystemDialogsAndShell.h"

#include "core/PathRoutines.h"
#include "core/TextFiles.h"
#include "controls/FileListBox.h"
#include "controls/TreeView.h"
#include "mainwindow/frmMain.h"
#include "platform/Shell.h"
#include "platform/SystemDialogs.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The file types of a filter text: display text and patterns, NUL after each.
QList<SystemDialogs::FileFilter> parseFilter(const QString &filter)
{
    // "Text", NUL, "*.txt", NUL splits into three parts, the last one empty; the loop takes the
    // pair at 0 and stops at 2, since 3 < 3 is false.
    const QStringList parts = filter.split(QChar(u'\0'));
    QList<SystemDialogs::FileFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A further NUL at the end yields a pair of two empty texts, which is no file type.
        if (!parts.at(i).isEmpty() || !parts.at(i + 1).isEmpty())
            filters.append({parts.at(i), parts.at(i + 1)});
    }
    return filters;
}

} // namespace

namespace mdlLibrary {

bool DialogOpenFiles(const QString &folder, const QString &title, const QString &filter,
                     int &filterIndex, QStringList &paths)
{
    paths = QStringList{QString()};
    const QStringList chosen =
        SystemDialogs::openFiles(mainWindow(), title, folder, parseFilter(filter), filterIndex);
    if (chosen.isEmpty())
        return false;
    if (chosen.size() == 1) {
        paths.append(chosen.front());
        return true;
    }
    // When every chosen file is gone the answer is still true and `paths` holds only its empty
    // entry 0.
    for (const QString &path : chosen) {
        if (FileExistsFSO(path))
            paths.append(path);
    }
    return true;
}

bool DialogSaveFile(const QString &folder, const QString &name, const QString &title,
                    const QString &filter, int &filterIndex, QString &path)
{
    path = SystemDialogs::saveFile(mainWindow(), title, folder, name, parseFilter(filter),
                                   filterIndex);
    return !path.isEmpty();
}

QString BrowseFolder(QWidget *owner, const QString &title)
{
    const QString folder = SystemDialogs::chooseFolder(owner, title);
    if (folder.isEmpty())
        return {};
    return PathConvert(folder, 1, 3, 2);
}

QString ProgramOf(const QString &target)
{
    if (Shell::isProgram(target))
        return target;
    // A target with a "/" or one that exists already names a definite thing, so the search path
    // must not put a program of the same name in its place.
    if (target.contains(QLatin1Char('/')) || QFileInfo::exists(target))
        return {};
    const QString found = QStandardPaths::findExecutable(target);
    return Shell::isProgram(found) ? found : QString();
}

void ShellOpen(const QString &target, const QString &parameters, bool maximised)
{
    Q_UNUSED(maximised)
    const QString program = ProgramOf(target);
    if (!program.isEmpty()) {
        // The parameters are not split at blanks: "a b" arrives as one argument.
        const QStringList arguments =
            parameters.isEmpty() ? QStringList() : QStringList{parameters};
        if (Shell::start(program, arguments))
            return;
    }
    // Also reached when a program was found but could not be started.
    Shell::open(target);
}

int TreeNodeKeyIndex(const QString &key, const TreeView &tree)
{
    const QString wanted = key.toLower();
    int found = 0;
    for (int n = 1; n <= tree.NodeCount(); ++n) {
        // No early exit, so that of several equal keys the last one wins.
        if (TreeView::NodeKey(tree.Node(n)).toLower() == wanted)
            found = n;
    }
    return found;
}

void FileListByPattern(const QString &folder, QStringList &names, QStringList &extensions,
                       FileListBox &box)
{
    box.setPath(folder);
    // Changes the caller's own list, so a second call with the same list would turn "*.htm" into
    // "*.*.htm".
    for (QString &extension : extensions)
        extension = QStringLiteral("*.") + extension;
    box.setPattern(extensions.join(QLatin1Char(';')));
    names = QStringList{QString()};
    // The box counts from 0 and `names` from 1: List(0) becomes entry 1.
    for (int i = 0; i < box.ListCount(); ++i)
        names.append(box.List(i));
}

} // namespace mdlLibrary
