#pragma once

#include <QString>
#include <QStringList>

// Bringing documents into existence: an empty document of a new-file kind, a
// document filled from a template, a file read from disk. Each appends one
// entry to the document table, shows its window (frmContent) as the active
// document with its tab and window-list item, puts the text into the editor
// with the syntax language of its kind or extension, and writes its preview
// copy.
//
// A file is read, and converted to the editor's code page, before its window
// is made: a file that cannot be read gives the open-error message and no
// document, never an empty document that a save would write over the file.
namespace mdlFile {

// A new document named `base_name` & its number & "." & `extension` (with
// `numbered`; otherwise `base_name` alone), holding `text`, in the language
// whose SyntaxName is `language`. `closeNewDialog` unloads the New dialog
// first.
void CreateDocumentWindow(const QString &base_name, const QString &extension,
                          const QString &language, const QString &text, bool closeNewDialog,
                          bool numbered);

// An empty, numbered document of a new-file kind.
void NewDocument(const QString &base_name, const QString &extension, const QString &language,
                 bool closeNewDialog);

// A numbered document whose text is that of `template_file` of the templates
// folder. A template that cannot be read gives the message "К сожалению,
// требуемый шаблон не найден." and nothing is created (the New dialog stays).
void NewDocumentFromTemplate(const QString &base_name, const QString &extension,
                             const QString &language, const QString &template_file,
                             bool closeNewDialog);

// Opens the file at `path` as a document named `name`, its text converted
// from code page `code_file` to `code_view` (numbers of CodePages entries; 0
// or a number past the table takes the first). The path enters the journal of
// recent files first. It does not look whether the file is open already.
// Answers whether a document was made: a file that cannot be read is
// reported with the open-error message instead.
bool OpenFileWindow(const QString &path, const QString &name, int code_file, int code_view);

// Opens the file unless a document holds it already; that document then gets
// the focus and the path moves to the newest place of the journal. A file
// that cannot be read gives the open-error message. True when a new document
// was made.
bool OpenFileByPath(const QString &path, int code_file, int code_view);

// Opens every file of `folder` whose extension is one of `extensions` ("*"
// for every file), in the order of the main window's file list, then reports
// the files it opened.
void OpenFileList(const QString &folder, const QStringList &extensions, int code_file,
                  int code_view);

// With more than one non-empty entry in `paths` (indexed from 0), a message
// lists them under "Были созданы следующие документы:" (`created`) or "Были
// открыты следующие файлы:". Then the active document gets the focus back.
void ShowOpenedFilesReport(const QStringList &paths, bool created);

// The file type (an entry of FileFilters) of an extension: the first whose
// extension words hold it, letter case ignored; failing that, the first whose
// only word is "*". GetFileTypeIndexByExt answers its index (0 for none),
// GetFileTypeByExt its language name ("" for none).
int GetFileTypeIndexByExt(const QString &extension);
QString GetFileTypeByExt(const QString &extension);

} // namespace mdlFile
