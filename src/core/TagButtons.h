#pragma once

#include <QString>

class ImageList;

namespace mdlLoad {

// tabsbuttons.txt into TagTabs: one tab a line, caption, one separator
// character, "|", then the button numbers separated by blanks. A readable file
// without a valid line gives the single tab "Стандартная"; a file that cannot be
// read gives no tab.
void LoadTabsButtons(const QString &path);

// buttons.txt into TagButtons, adding one picture per button to `imgPanel`
// (the tag toolbar's image list) under the key "b" and the button number. The
// records begin after as many empty records as `imgPanel` held pictures, so a
// record's index is the index of its picture. A line with the number of the
// line before it continues that line's button.
void LoadButtons(const QString &path, ImageList &imgPanel);

} // namespace mdlLoad
