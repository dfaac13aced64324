#pragma once

#include <QString>
#include <QStringList>

class ComboBox;
class QWidget;

// File types and the Open and Save dialogs, with the results the dialogs
// leave for their callers.
namespace mdlFile {

// The results of the last Open and Save dialogs. The lists hold the chosen
// entries at 1 to n; entry 0 exists and is empty.
struct FileDialogResults
{
    bool dialog_ok = false;       // the last Open dialog gave at least one path
    QStringList open_files{QString()};
    QStringList open_names{QString()};
    bool open_with_code = false;  // the Open dialog offers the two code pages
    int open_code_file = 0;       // code page of the files on disk; 0 none chosen
    int open_code_view = 0;       // code page of their text in the editor; 0 none chosen
    bool save_ok = false;         // the Save dialog was confirmed
    QString save_folder;          // folder of the target, ending in "/"
    QString save_path;            // in: the proposal; out: the chosen path
    QString save_name;            // in: the proposal; out: the chosen name
    int save_code_file = 0;       // code page the file is written in
};

FileDialogResults &fileDialogResults();

// Dialog kinds of ShowOpenDialog: 1 documents (with code pages), 2 projects,
// 3 a file to insert or refer to. Returns dialog_ok.
bool ShowOpenDialog(int kind, const QString &initial_folder);

// Dialog kinds of ShowSaveDialog: 1 save as, 2 save a copy, 3 save a project,
// 4 save a copy of a project, 5 create a project; other kinds return false and
// change nothing. Returns save_ok.
bool ShowSaveDialog(int kind, const QString &proposed_path, const QString &proposed_name);

// Asks over `parent` whether the file at `path`, the path a save will write,
// is to be replaced. True when no file is there or the answer is "Yes".
bool ConfirmOverwrite(QWidget *parent, const QString &path);

// The file types as a system-dialog filter: per type its name, NUL, its
// patterns joined by ";", NUL.
QString GetFilterPatterns();

// Zero-based list position of the last file type whose syntax is language
// n's SyntaxName; 0 when none is.
int GetFileTypeOfLanguage(int n);

// Without a list: the single pattern "*". Otherwise the extension words
// (from entry 0) of the type at the list's position + offset - 2; a position
// that shows no type, or a type without words, leaves `patterns` as it is.
void GetTypePatterns(QStringList &patterns, const ComboBox *list_control, int offset);

} // namespace mdlFile
