#pragma once

// The enabled and checked state of the main window's commands.
namespace mdlFile {

// Enables or disables the menus and toolbar buttons for the active document:
// none, its editor or its preview.
void UpdateCommandState();

// Enables or disables the clipboard and undo commands for the active
// document's selection.
void UpdateClipboardCommands();

// Checks the active document's file and view code pages in the View menu's
// two code-page lists.
void CheckCodeMenus();

} // namespace mdlFile
