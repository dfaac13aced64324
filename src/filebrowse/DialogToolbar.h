#pragma once

#include <QString>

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

} // namespace DialogToolbar
