#pragma once

#include "core/DataTables.h"
#include "core/ReadAhead.h"

#include <QString>

// Loaders of the outline files behind the phrase, colour and script trees. An
// item line begins with "+" (a group) or "-" (an entry) after exactly 0, 3, 6,
// 9 or 12 blanks, giving the levels 1 to 5; level 5 holds entries only. A file
// that cannot be read leaves its table empty. What a worker read ahead serves
// when the file still reads the same.
namespace mdlLoad {

// treeautotext.txt into PhraseItems: item lines carry the caption, the phrase
// text follows on lines that begin with a tab. The table always begins with a
// level-0 record holding any text that stands before the first item.
QVector<TreeItem> ReadTreeAutoText(FilesRead &files, const QString &path);
void LoadTreeAutoText(const QString &path, const ReadAhead<QVector<TreeItem>> &ahead = {});

// treecolors.txt into ColorItems: "+" caption, or "-" colour value "|" caption.
// Entries whose value is not a colour are dropped.
QVector<TreeItem> ReadTreeColors(FilesRead &files, const QString &path);
void LoadTreeColors(const QString &path, const ReadAhead<QVector<TreeItem>> &ahead = {});

// treescripts.txt into ScriptItems: marker, caption "|" file items "|"
// description.
QVector<ScriptItem> ReadTreeScripts(FilesRead &files, const QString &path);
void LoadTreeScripts(const QString &path, const ReadAhead<QVector<ScriptItem>> &ahead = {});

} // namespace mdlLoad
