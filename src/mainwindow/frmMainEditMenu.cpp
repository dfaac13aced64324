// frmMain: the Edit and Search menus and the editor's text popup (whose items
// are connected to the same handlers). Each command runs one operation of the
// active document window and gives the focus back to it.

#include "mainwindow/frmMain.h"

#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "platform/EditorControl.h"

void frmMain::mnuEdit_Click()
{
    mdlFile::UpdateCommandState();
}

void frmMain::mnuEdit_Undo_Click()
{
    if (frmContent *window = mdlFile::EditingDocumentWindow(document_active))
        window->Undo();
    Refocus();
}

void frmMain::mnuEdit_Redo_Click()
{
    if (frmContent *window = mdlFile::EditingDocumentWindow(document_active))
        window->Redo();
    Refocus();
}

void frmMain::mnuEdit_Cut_Click()
{
    if (frmContent *window = mdlFile::EditingDocumentWindow(document_active))
        window->ClipboardCut();
    Refocus();
}

void frmMain::mnuEdit_Copy_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->ClipboardCopy();
    Refocus();
}

void frmMain::mnuEdit_Paste_Click()
{
    if (frmContent *window = mdlFile::EditingDocumentWindow(document_active))
        window->ClipboardPaste();
    Refocus();
}

void frmMain::mnuEdit_Del_Click()
{
    if (frmContent *window = mdlFile::EditingDocumentWindow(document_active))
        window->ClipboardDel();
    Refocus();
}

// Deletes the current line (or the lines the selection touches) with the line
// break after it; the last line keeps the break before it.
void frmMain::mnuEdit_DelLine_Click()
{
    frmContent *window = mdlFile::EditingDocumentWindow(document_active);
    if (window == nullptr)
        return;
    mnuEdit_SelectLine_Click();
    EditorControl *editor = window->txtContent;
    EditorRange range = editor->selectionRange();
    if (range.endLine + 1 < editor->lines()) {
        range.endLine += 1;
        range.endColumn = 0;
        editor->setSelectionRange(range);
    }
    mnuEdit_Del_Click();
    Refocus();
}

void frmMain::mnuEdit_SelectLine_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->SelectLineText();
    Refocus();
}

void frmMain::mnuEdit_SelectAll_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->SelectAllText();
    Refocus();
}

void frmMain::mnuSearch_Click()
{
    mdlFile::UpdateCommandState();
}

void frmMain::mnuSearch_Find_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->FindText();
    Refocus();
}

void frmMain::mnuSearch_FindNext_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->FindNextText();
    Refocus();
}

void frmMain::mnuSearch_Replace_Click()
{
    if (frmContent *window = mdlFile::EditingDocumentWindow(document_active))
        window->ReplaceText();
    Refocus();
}

void frmMain::mnuSearch_GotoLine_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->GotoLine();
    Refocus();
}
