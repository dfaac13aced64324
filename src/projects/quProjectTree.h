#pragma once

#include <QString>

class quProject;

// The commands of the project panel: one small procedure per menu command,
// each given the key of the selected node.
namespace quProjectTree {

// The panel, nullptr while there is none.
quProject *Panel();
void SetPanel(quProject *panel);
// The key of the node whose label is being edited.
QString &RenameKey();

// Save, save-as and properties need a selected node, save-all an open
// project; create and open are always enabled.
void ToolbarRefresh();

void RecAddProject(const QString &key);
void RecDel(const QString &key);
void ElementRenameStart(const QString &key);
// Gives the element the typed title; the element is hand-made from then on
// (quProjectFun::ElementMakeHandMade).
void ElementRenameEnd(const QString &key, const QString &newText);
void ElementDel(const QString &key);
void ProjectSaveByKey(const QString &key);
void ModifyToProject(const QString &key);
void ModifyToFile(const QString &key);
void ModifyToVirtualFolder(const QString &key);
void Parser(const QString &key);
void ParserEx(const QString &key);
void Property(const QString &key);

// Creates a project file at a path the user chooses and opens it; a file
// that cannot be written is reported and nothing is opened.
void ProjectCreateCommand();
// Opens the project files the user chooses.
void ProjectOpenCommand();
// Save the current project to its file or to one the user chooses, or every
// open project; a project file that cannot be written is reported and its
// project stays marked as changed.
void ProjectSaveCommand();
void ProjectSaveAsCommand();
void ProjectSaveAllCommand();

} // namespace quProjectTree
