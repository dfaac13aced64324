/*
 * Turns one entry of the script tree into a list of steps and carries them out. ScriptNodeSteps
 * splits the entry's file list, reads the files and decides for each item whether its text is
 * pasted or becomes a document. RunScriptNodeFiles looks up the active document first, because
 * that choice depends on it, then performs the steps in order and reports the names of the
 * documents made.
 */
#include "documents/ScriptRunner.h"

#include "core/DataTables.h"
#include "core/PathRoutines.h"
#include "core/ProgramPaths.h"
#include "core/TextFiles.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"

#include <QStringList>

namespace {

bool IsScriptRecord(int number)
{
    // Index 0 passes, so a group of 0 is accepted and the `files` field of that row still goes
    // into the folder path.
    return number >= 0 && number < programTables().ScriptItems.size();
}

// The document name an item makes when it is not pasted: its own name, a
// name in parentheses without them, or the file's name for an unnamed item.
QString DocumentNameOf(const mdlFile::ScriptFileItem &item)
{
    if (item.name.isEmpty())
        return mdlLibrary::GetFileName(item.file);
    // "(a.txt)" has 7 characters, so mid(1, 5) gives "a.txt".
    if (item.name.startsWith(QLatin1Char('(')))
        return item.name.mid(1, item.name.size() - 2);
    return item.name;
}

int ActiveDocument()
{
    const frmMain *frame = mainWindow();
    return frame ? frame->document_active : 0;
}

void PasteIntoDocument(int number, const QString &text)
{
    if (!mdlFile::IsOpenDocument(number))
        return;
    frmContent *document = documentTable().documents[number];
    if (!document)
        return;
    document->SetFocusForm();
    document->PasteText(text);
}

void CreateScriptDocument(const QString &name, const QString &text)
{
    const QString extension = mdlLibrary::GetFileExtension(name);
    mdlFile::CreateDocumentWindow(name, extension, mdlFile::GetFileTypeByExt(extension), text,
                                  false, false);
}

} // namespace

namespace mdlFile {

QVector<ScriptFileItem> SplitScriptFileItems(const QString &files)
{
    QVector<ScriptFileItem> items;
    if (files.isEmpty())
        return items;
    for (const QString &part : files.split(QLatin1Char(';'))) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // The first "=" alone divides the item: "a = b=c" gives the name "a" and the file "b=c".
        if (equals < 0)
            items.append(ScriptFileItem{QString(), part.trimmed()});
        else
            items.append(ScriptFileItem{part.left(equals).trimmed(), part.mid(equals + 1).trimmed()});
    }
    return items;
}

QVector<ScriptStep> ScriptNodeSteps(int node, int group, bool paste_into_active)
{
    QVector<ScriptStep> steps;
    if (!IsScriptRecord(node) || !IsScriptRecord(group))
        return steps;
    const QVector<ScriptItem> &records = programTables().ScriptItems;
    // The two strings are joined as they stand, so any separator between folders must already be
    // in them.
    const QString folder = programPaths().folder_scripts + records[group].files;
    for (const ScriptFileItem &item : SplitScriptFileItems(records[node].files)) {
        const bool optionalName = item.name.isEmpty() || item.name.startsWith(QLatin1Char('('));
        const QString text = mdlLibrary::FileOpenText(folder + item.file);
        // With a document active "(a.txt) = b.txt" is pasted; without one it makes "a.txt". A
        // plain name makes a document either way.
        if (optionalName && paste_into_active) {
            steps.append(ScriptStep{QString(), text});
            continue;
        }
        const QString name = DocumentNameOf(item);
        // An empty document_name means "paste", so an item left without a name must not become a
        // step here.
        if (!name.isEmpty())
            steps.append(ScriptStep{name, text});
    }
    return steps;
}

void RunScriptNodeFiles(int node, int group)
{
    // The active document is taken once: the documents made below become
    // active in turn, but pasting goes to the one active at the start.
    const int active = ActiveDocument();
    // The list starts with an empty entry, so the first document made stands at index 1.
    QStringList created{QString()};
    for (const ScriptStep &step : ScriptNodeSteps(node, group, active > 0)) {
        if (step.document_name.isEmpty()) {
            PasteIntoDocument(active, step.text);
        } else {
            created.append(step.document_name);
            CreateScriptDocument(step.document_name, step.text);
        }
    }
    mdlFile::ShowOpenedFilesReport(created, true);
}

} // namespace mdlFile
