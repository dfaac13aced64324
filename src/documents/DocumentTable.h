#pragma once

#include <QString>
#include <QVector>

class frmContent;

// What the program keeps of one document besides its window.
struct DocumentRecord
{
    QString file_name; // shown in the caption, the tab and the window-list menu
    QString file_path; // full path on disk; "" while the document was never saved
    bool closed = false; // set once the window has closed; never set back
    // 0 new and unchanged, 1 new and changed, 2 a file on disk unchanged since
    // it was read or written, 3 a file on disk and changed. 2 or more: the
    // document has a file on disk.
    int state = 0;
    int code_file = 0; // index in CodePages of the code page of the file on disk
    int code_view = 0; // index in CodePages of the code page of the editor's text
    int syntax = 0; // index of the syntax language; 0 for the defaults
    bool view_space = false; // the editor shows spaces and tabs
    int menu_number = 0; // index of the document's item in the window-list menu
    int tab_number = 0; // index of the document's tab in the document tab strip
};

// The documents of the run, by document number: two parallel tables with the
// same last index. Entry 0 of both is never a document. A number is handed out
// once: the tables only grow, and a closed document keeps its slot with its
// record marked `closed`. Anything that acts on a document tests `closed`
// before it touches the window.
struct DocumentTable
{
    QVector<frmContent *> documents{nullptr};
    QVector<DocumentRecord> document_records{DocumentRecord{}};
};

// The one document table. Tests reset it by assigning DocumentTable{}.
DocumentTable &documentTable();

namespace mdlFile {

// Empties the table down to entry 0 in both tables. The windows are not touched.
void ClearDocumentTable();

// Appends one slot to both tables and answers its number, the new last index.
// The slot holds no window and a default record until its creator fills them.
int AppendDocument();

// The last document number handed out; 0 while there is none.
int LastDocumentNumber();

// Whether `number` is a document whose window is still open. Numbers outside
// 1 to the last index answer False.
bool IsOpenDocument(int number);

// The window of document `number` while it is open; nullptr otherwise.
frmContent *OpenDocumentWindow(int number);

// The lowest number of an open document whose file_path equals `path`; 0 when
// there is none or the path is empty. Paths compare case-sensitively, as the
// file system does.
int FindDocumentByPath(const QString &path);

// The number of documents whose window is still open.
int CountOpenDocuments();

} // namespace mdlFile
