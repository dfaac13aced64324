#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class quProjectElement;

// The projects subsystem's door for the rest of the program and for the
// project panel's commands. Nothing here shows a message but
// ReportProjectNotSaved and the questions about unsaved changes.
namespace mdlProject {

// Makes `projects` hold entry 0 (empty) followed by every open project element,
// top-level and nested, that has a file of its own, depth first in tree order,
// and answers its last index; 0 when none is open. Changed is not looked at:
// the caller tests it.
int GetModifiedProjects(QVector<quProjectElement *> &projects);

// Writes the project to the file at `path` and clears its Changed. True when
// the file was written; a failed write leaves the old file and Changed as
// they were. An element that is not a project writes nothing.
bool SaveProject(const QString &path, quProjectElement *project);

// Writes every open project that has a file of its own, nested ones too, to
// that file, changed or not. Answers the paths of the files that could not be written; such a
// project keeps its Changed.
QStringList ProjectSaveAll();

// Tells the user that a project file could not be written.
void ReportProjectNotSaved(const QString &path);

// Asks about each changed project of `projects` (from index 1 on) in turn
// whether to save it, as its changes would be lost `whenLost` ("В случае
// закрытия программы"): "Да" saves it (a save that fails is reported, and
// the answer is false), "Нет" lets its changes go, "Отмена" answers false at
// once. True when every project was saved or let go.
bool AskSaveProjects(const QVector<quProjectElement *> &projects, const QString &whenLost);

// What takes the projects below an element out of the tree; the question
// names it.
enum class LeaveReason {
    Removal, // the element leaves the tree
    ToFile,  // the project element becomes a file and drops what it holds
};

// Whether the element may take the projects below it out of the tree:
// AskSaveProjects about each of them, the element itself included, that has a
// file of its own. Every command that drops such projects asks here.
bool ConfirmRemoveProjects(quProjectElement *element, LeaveReason reason = LeaveReason::Removal);

// The name (file name with extension) of the element selected in the project
// tree; "" when nothing is selected.
QString GetSelectedElementPath();

// Save the project of the selected element to its own file, or to a file the
// user chooses; the path then enters the journal of recent projects. True
// when a file was written; when the write failed, `failedPath` receives the
// path that could not be written.
bool ProjectSaveCurrent(QString *failedPath = nullptr);
bool ProjectSaveAs(QString *failedPath = nullptr);

// Writes a new, empty project file and records it in the journal of recent
// projects (also when the file could not be written). Nothing for an empty
// path. True when the file was written.
bool ProjectCreate(const QString &path);

// Opens the project file as a top-level project unless it is open at the top
// level already, and moves it to the newest place of the journal of recent
// projects in either case. Nothing for an empty path.
void ProjectOpen(const QString &path);

// Opens the file of a project element in a document window with the code
// pages chosen in the main window's file panel, or activates the document
// that holds it already. A folder, an empty path or a missing file is ignored.
void OpenElementFile(const QString &path);

// Collects the path in the project panel's collected-files tree in the
// structure chosen at start-up.
void RecAddPath(const QString &path);
// Collects the files of the folder that match the extensions ("htm", "*"),
// in the order the main window's hidden file list gives them.
void RecAddFiles(const QString &folder, QStringList types);

} // namespace mdlProject
