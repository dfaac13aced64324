#pragma once

#include <QString>

class QuFSOCombo;
class QuFSOList;
class ToolBar;

// The toolbar of the program's own Open and Save dialogs: "updir",
// "refresh" and one button per view word ("icons", "small", "list",
// "detals"), kept in one row.
namespace DialogToolbar {

// Adds the buttons with their pictures and tooltips and makes the toolbar
// exactly as wide as its buttons side by side, so that it never wraps them
// into a column.
void Fill(ToolBar &toolbar);

// The file list's TypeView (1 to 4) of a view word; 0 for any other word.
int TypeViewOfWord(const QString &word);

// Opens the dialog's drive-and-folder combo and file list at `folder`: a
// control that shows it already reads it again, the other moves to it.
void ShowFolder(QuFSOCombo &combo, QuFSOList &list, const QString &folder);

// The "refresh" button: the combo reads the drives and its folder again; the
// list follows the combo when that moved it (its folder is gone), and reads
// its own folder again otherwise.
void Refresh(QuFSOCombo &combo, QuFSOList &list);

} // namespace DialogToolbar
