#pragma once

#include <QString>

class ComboBox;

// What the windows show and use of the code-page and file-type tables, and the
// pictures of the document tabs.
namespace mdlLoad {

// Loads new.gif, newchange.gif, open.gif and openchange.gif of the services
// folder into the main window's tab image list and keeps their indexes in
// documentTabImages(); a missing or unreadable picture leaves its index 0.
void LoadTabImages();

// Empties the combo and lists `prefix` followed by the name of every
// CodePages entry, so that item k - 1 stands for entry k.
void FillComboCodes(ComboBox &combo, const QString &prefix);
// The same over FileFilters.
void FillComboFilters(ComboBox &combo, const QString &prefix);

// The name pattern of FileFilters entry n + 1 ("*.htm;*.html"); "*.*" when
// there is no such entry or it lists no extension.
QString GetFilterPattern(int n);

// The path with "." and the default extension of FileFilters entry `entry`
// (from 1) added when its file name has no extension; otherwise unchanged.
// A dot in a folder name does not count.
QString GetFilterExtension(int entry, const QString &path);

// The text of the message for a file that cannot be opened.
QString ShowOpenError(const QString &path);

} // namespace mdlLoad
