#pragma once

class frmContent;

// The enabled and checked state of the main window's commands.
namespace mdlFile {

// Enables or disables the menus and toolbar buttons for the active document:
// none, its editor or its preview.
void UpdateCommandState();

// Enables or disables the clipboard and undo commands for the active
// document's selection.
void UpdateClipboardCommands();

// The window of document `number` while it is open and shows its editor;
// nullptr otherwise. The commands that change the text leave a document alone
// while its preview hides the editor.
frmContent *EditingDocumentWindow(int number);

// Checks the active document's file and view code pages in the View menu's
// two code-page lists.
void CheckCodeMenus();

} // namespace mdlFile
