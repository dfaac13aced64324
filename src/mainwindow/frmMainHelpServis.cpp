// frmMain: the Help and Tools (Сервис) menu commands: help links, the About
// and information windows, the settings window, the colour chooser, the
// code-page conversion of a document and the insertion of files' text.

#include "mainwindow/frmMain.h"

#include "settings/SettingBinding.h"
#include "settings/frmAdvice.h"
#include "settings/frmMoney.h"
#include "settings/frmTester.h"
#include "settings/frmSetting.h"

#include "core/ColorValues.h"
#include "core/ProgramSettings.h"
#include "core/SettingsFile.h"
#include "core/TextFiles.h"
#include "documents/CodeDialogExchange.h"
#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/FileDialogs.h"
#include "documents/HelpLinks.h"
#include "documents/Recoding.h"
#include "documents/frmCode.h"
#include "documents/frmContent.h"
#include "platform/EditorControl.h"
#include "settings/ColorExchange.h"
#include "settings/frmAbout.h"
#include "settings/frmSelColor.h"


namespace {

// Entries 1 to 4 of HelpLinks are built in; mnuHelp_File(k) stands for k + 4.
constexpr int kHelpFileLink = 1;
constexpr int kMailLink = 2;
constexpr int kSiteLink = 3;
constexpr int kGuestBookLink = 4;
constexpr int kFirstBookLink = 4;

// The Open dialog kind of a file to insert.
constexpr int kChooseFile = 3;

// Inserts the text of every file of `paths` (from entry 1) at the caret of
// `document`, converted between the two code pages. Files that cannot be
// read are skipped.
void insertFiles(frmContent &document, const QStringList &paths, int from, int to)
{
    for (qsizetype i = 1; i < paths.size(); ++i) {
        if (!mdlLibrary::FileCanOpen(paths[i]))
            continue;
        const QString text = mdlFile::RecodeText(mdlLibrary::FileOpenText(paths[i]), from, to,
                                                 QStringLiteral("?"));
        document.PasteText(text);
    }
}

} // namespace

// ---- Help menu -------------------------------------------------------------------

void frmMain::mnuHelp_Click()
{
    mdlFile::RefreshHelpLinks();
    mdlFile::FillHelpLinkMenu();
}

void frmMain::mnuHelp_HelpQuillet_Click()
{
    mdlFile::OpenHelpLink(kHelpFileLink);
}

void frmMain::mnuHelp_File_Click(int Index)
{
    mdlFile::OpenHelpLink(Index + kFirstBookLink);
}

void frmMain::mnuHelp_Email_Click()
{
    mdlFile::OpenHelpLink(kMailLink);
}

void frmMain::mnuHelp_Site_Click()
{
    mdlFile::OpenHelpLink(kSiteLink);
}

void frmMain::mnuHelp_Gb_Click()
{
    mdlFile::OpenHelpLink(kGuestBookLink);
}

void frmMain::mnuHelp_About_Click()
{
    const int previous = document_active;
    frmAbout::ShowAbout(this);
    RefocusDocument(previous);
}

void frmMain::mnuHelp_Tester_Click()
{
    const int previous = document_active;
    frmTester::ShowTester(this);
    RefocusDocument(previous);
}

void frmMain::mnuHelp_User_Click()
{
    const int previous = document_active;
    frmMoney::ShowMoney(this);
    RefocusDocument(previous);
}

// ---- Tools menu ------------------------------------------------------------------

void frmMain::mnuServis_Click()
{
    mdlFile::UpdateCommandState();
}

void frmMain::mnuServis_Setting_Click()
{
    const int previous = document_active;
    frmSetting::ShowSetting(this);
    mdlSetting::SettingApply();
    RefocusDocument(previous);
}

void frmMain::mnuServis_Advice_Click()
{
    const int previous = document_active;
    frmAdvice::ShowAdvice(this);
    RefocusDocument(previous);
}

void frmMain::mnuServis_SelColor_Click()
{
    const int previous = document_active;
    ColorExchange &exchange = colorExchange();
    exchange.SelColorResult = false;
    exchange.SelColorValue = programSettings().color_pink;
    frmSelColor::ShowSelColor(this);
    if (exchange.SelColorResult && mdlLibrary::IsColorValue(exchange.SelColorValue)) {
        programSettings().color_pink = exchange.SelColorValue;
        if (frmContent *document = mdlFile::OpenDocumentWindow(document_active))
            document->PasteText(programSettings().color_pink);
    }
    RefocusDocument(previous);
}

void frmMain::mnuServis_Code_Click()
{
    const int i = document_active;
    frmContent *document = mdlFile::OpenDocumentWindow(i);
    if (!document)
        return;
    document->SelectAllText();
    codeExchange() = CodeExchange{document->txtContent->selectedText(),
                                  documentTable().document_records[i].code_view, false};
    (new frmCode(this))->exec();
    // Looked up again rather than trusted across the modal dialog.
    CodeExchange &exchange = codeExchange();
    if (exchange.code_ok && mdlFile::OpenDocumentWindow(i) == document)
        document->PasteReCode(exchange.code_text, exchange.code_now);
    exchange.code_text.clear();
    RefocusDocument(i);
}

void frmMain::mnuServis_FileInset_Click()
{
    ProgramSettings &s = programSettings();
    if (mdlFile::ShowOpenDialog(kChooseFile, s.path_open)) {
        const mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
        if (frmContent *document = mdlFile::OpenDocumentWindow(document_active))
            insertFiles(*document, r.open_files, r.open_code_file, r.open_code_view);
    }
    // The Open dialog may have moved the file panel's combos and folder.
    RestoreFilePanelCombos();
}
