#pragma once

#include <QString>

// Loaders of the outline files behind the phrase, colour and script trees. An
// item line begins with "+" (a group) or "-" (an entry) after exactly 0, 3, 6,
// 9 or 12 blanks, giving the levels 1 to 5; level 5 holds entries only. A file
// that cannot be read leaves its table empty.
namespace mdlLoad {

// treeautotext.txt into PhraseItems: item lines carry the caption, the phrase
// text follows on lines that begin with a tab. The table always begins with a
// level-0 record holding any text that stands before the first item.
void LoadTreeAutoText(const QString &path);

// treecolors.txt into ColorItems: "+" caption, or "-" colour value "|" caption.
// Entries whose value is not a colour are dropped.
void LoadTreeColors(const QString &path);

// treescripts.txt into ScriptItems: marker, caption "|" file items "|"
// description.
void LoadTreeScripts(const QString &path);

} // namespace mdlLoad
