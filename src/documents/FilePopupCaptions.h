#pragma once

#include <QString>

// The file panel's context menu mnuPopupFiles of the main window.
namespace mdlFile {

// Captions the three submenus with the clicked item (`item`) and the current
// folder (`folder`), shows only those that fit the clicked item, and pops the
// menu up at the mouse position. `in_list` is True for the file list (its
// refresh item shows), False for the folder tree. `kind` is the item's
// PathType: 2 drive root, 3 folder, 4 file, 1 nothing.
void SetFilePopupCaptions(const QString &folder, const QString &item, bool in_list, int kind);

} // namespace mdlFile
