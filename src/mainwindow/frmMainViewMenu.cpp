// frmMain: the View menu's commands on the active document: its code pages
// and syntax language, the letter-case, transliteration and blank-removal
// commands, joining lines and removing empty lines, the switch between editor
// and preview, the outer browser and the display of non-printing characters.

#include "mainwindow/frmMain.h"

#include "core/DataTables.h"
#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "platform/EditorControl.h"

#include <QRegularExpression>

namespace {

// A line break as the editor counts one: CR LF, a lone LF or a lone CR (a CR
// before an LF is always part of a CR LF). A document keeps its own line end,
// and text from elsewhere may bring another.
const QString kLineBreak = QStringLiteral("\\r\\n|\\r(?!\\n)|\\n");

// The selected lines joined into one, each line break becoming one blank.
QString JoinLines(const QString &text)
{
    static const QRegularExpression lineBreak(kLineBreak);
    return QString(text).replace(lineBreak, QStringLiteral(" "));
}

// Every run of consecutive line breaks reduced to its first break, so that no
// empty line is left between two lines. A line of blanks is not empty.
QString DeleteEmptyLines(const QString &text)
{
    static const QRegularExpression breakRun(
        QStringLiteral("(%1)(?:%1)+").arg(kLineBreak));
    return QString(text).replace(breakRun, QStringLiteral("\\1"));
}

// Makes the lines that the selection touches the selection and replaces them
// by `rewrite` of their text.
void RewriteSelectedLines(frmContent &window, QString (*rewrite)(const QString &))
{
    window.SelectLineText();
    EditorControl *editor = window.txtContent;
    editor->replaceSelectedText(rewrite(editor->selectedText()));
}

// Whether `index` numbers an entry of CodePages (entry 0 is none).
bool IsCodePage(int index)
{
    return index >= 1 && index < programTables().CodePages.size();
}

// The letter-case and blank-removal commands: the active document rewrites
// its selection.
void RegistrActive(frmMain &frame, int type_registr)
{
    const int n = frame.document_active;
    if (frmContent *window = mdlFile::EditingDocumentWindow(n))
        window->RegistrText(type_registr);
    frame.RefocusDocument(n);
}

void SpaceDelActive(frmMain &frame, int type_del)
{
    const int n = frame.document_active;
    if (frmContent *window = mdlFile::EditingDocumentWindow(n))
        window->SpaceDelText(type_del);
    frame.RefocusDocument(n);
}

} // namespace

void frmMain::mnuView_Click()
{
    mdlFile::UpdateCommandState();
}

// The two code-page lists only declare in which code page the file is stored
// (`code_file`) or the text is held (`code_view`): the text is not converted;
// the next save uses the choice.
void frmMain::mnuView_CodeView_File_List_Click(int Index)
{
    const int n = document_active;
    frmContent *window = mdlFile::OpenDocumentWindow(n);
    if (window == nullptr)
        return;
    if (IsCodePage(Index))
        documentTable().document_records[n].code_file = Index;
    mdlFile::CheckCodeMenus();
    window->SetFocusForm();
    RefocusDocument(n);
}

void frmMain::mnuView_CodeView_View_List_Click(int Index)
{
    const int n = document_active;
    frmContent *window = mdlFile::OpenDocumentWindow(n);
    if (window == nullptr)
        return;
    if (IsCodePage(Index))
        documentTable().document_records[n].code_view = Index;
    mdlFile::CheckCodeMenus();
    window->SetFocusForm();
    RefocusDocument(n);
}

void frmMain::mnuView_Syntax_Lang_Click(int Index)
{
    const int n = document_active;
    frmContent *window = mdlFile::OpenDocumentWindow(n);
    if (window != nullptr && Index >= 1 && Index <= mdlLanguage::LanguageCount()) {
        documentTable().document_records[n].syntax = Index;
        mdlLanguage::SetLanguage(window->txtContent, Index, QString(), true);
    }
    RefocusDocument(n);
}

void frmMain::mnuView_Registr_Alphabet_Click()
{
    RegistrActive(*this, 1);
}

void frmMain::mnuView_Registr_Translit_Click()
{
    RegistrActive(*this, 7);
}

void frmMain::mnuView_Registr_Big_Click()
{
    RegistrActive(*this, 3);
}

void frmMain::mnuView_Registr_Small_Click()
{
    RegistrActive(*this, 4);
}

void frmMain::mnuView_Registr_First_Click()
{
    RegistrActive(*this, 5);
}

void frmMain::mnuView_Registr_Switch_Click()
{
    RegistrActive(*this, 6);
}

void frmMain::mnuView_Registr_Text_Click()
{
    RegistrActive(*this, 2);
}

void frmMain::mnuView_Space_Double_Click()
{
    SpaceDelActive(*this, 1);
}

void frmMain::mnuView_Space_LineStart_Click()
{
    SpaceDelActive(*this, 2);
}

void frmMain::mnuView_Space_LineEnd_Click()
{
    SpaceDelActive(*this, 3);
}

void frmMain::mnuView_Line_Join_Click()
{
    const int n = document_active;
    if (frmContent *window = mdlFile::EditingDocumentWindow(n))
        RewriteSelectedLines(*window, JoinLines);
    RefocusDocument(n);
}

void frmMain::mnuView_Line_DelEmpty_Click()
{
    const int n = document_active;
    if (frmContent *window = mdlFile::EditingDocumentWindow(n))
        RewriteSelectedLines(*window, DeleteEmptyLines);
    RefocusDocument(n);
}

void frmMain::mnuView_OuterBrowser_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->ViewBrowser();
}

void frmMain::mnuView_EditBrowser_Click()
{
    const int n = document_active;
    if (frmContent *window = mdlFile::OpenDocumentWindow(n)) {
        window->SetFocusForm();
        window->ChangeView();
    }
    RefocusDocument(n);
}

void frmMain::mnuView_ViewSpace_Click()
{
    const int n = document_active;
    if (frmContent *window = mdlFile::OpenDocumentWindow(n))
        window->ViewSpaceChange(!documentTable().document_records[n].view_space);
    RefocusDocument(n);
}
