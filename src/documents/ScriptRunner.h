#pragma once

#include <QString>
#include <QVector>

// Running an entry of the script tree (ScriptItems): its script files, read
// from the scripts folder, are pasted into the active document or become new
// documents.
namespace mdlFile {

// One item of an entry's file list: "name = file", or "file" alone (name "").
// A name in parentheses makes a document only when no document is active.
struct ScriptFileItem
{
    QString name;
    QString file;
};

// The items of a `files` field, split at every ";" and trimmed. An empty
// field gives none.
QVector<ScriptFileItem> SplitScriptFileItems(const QString &files);

// One thing a script entry does: paste `text` into the active document when
// `document_name` is empty, otherwise make a new document of that name.
struct ScriptStep
{
    QString document_name;
    QString text;
};

// What running entry `node` of group `group` (0 for none) does, in order. The
// files lie in the scripts folder, in the group's sub-folder (the group's
// `files` field). `paste_into_active` tells whether a document is active:
// unnamed items are pasted into it, or else each makes a document named after
// its file. A file that cannot be read gives an empty text. Numbers outside
// ScriptItems give no steps.
QVector<ScriptStep> ScriptNodeSteps(int node, int group, bool paste_into_active);

// Runs entry `node` of group `group` against the active document of the main
// window and reports the documents made when there is more than one.
void RunScriptNodeFiles(int node, int group);

} // namespace mdlFile
