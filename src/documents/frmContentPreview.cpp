// frmContent: the preview pane and the outer browser.

#include "documents/frmContent.h"

#include "core/DataTables.h"
#include "core/ProgramSettings.h"
#include "core/SystemDialogsAndShell.h"
#include "core/TextFiles.h"
#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/PreviewFiles.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"

#include <QLayout>

namespace {

// The keys the pane handles itself.
enum class PaneKey { None, Reload, Save, ActivateTab };

PaneKey paneKey(int KeyCode, bool shift, bool ctrl, bool alt)
{
    if (ctrl && KeyCode == VirtualKeys::letter('R'))
        return PaneKey::Reload;
    if (KeyCode == VirtualKeys::function(2) && !shift && !ctrl && !alt)
        return PaneKey::Save;
    if (ctrl && KeyCode >= VirtualKeys::digit(1) && KeyCode <= VirtualKeys::digit(9))
        return PaneKey::ActivateTab;
    return PaneKey::None;
}

PaneKey paneKey(int KeyCode, int Shift)
{
    return paneKey(KeyCode, Shift & VirtualKeys::ShiftBit, Shift & VirtualKeys::CtrlBit, Shift & VirtualKeys::AltBit);
}

} // namespace

// ---- Settings and server mapping -------------------------------------------------------

bool frmContent::GetTmpFileSetting(bool pane) const
{
    return pane ? programSettings().view_tmpfile : programSettings().browser_tmpfile;
}

bool frmContent::GetServerSetting(bool pane) const
{
    return pane ? programSettings().server_view : programSettings().server_browser;
}

std::optional<QString> frmContent::MapPreviewPath(const QString &path, bool pane) const
{
    return mdlFile::MapServerPath(path, GetServerSetting(pane));
}

QString frmContent::ApplyReplaceList1(const QString &text, bool pane) const
{
    if (!GetServerSetting(pane))
        return text;
    return mdlFile::ApplyServerReplacements(text, programTables().ServerInPath);
}

QString frmContent::ApplyReplaceList2(const QString &text, bool pane) const
{
    if (!GetServerSetting(pane))
        return text;
    return mdlFile::ApplyServerReplacements(text, programTables().ServerInUrl);
}

// ---- Showing the page ----------------------------------------------------------------------

bool frmContent::WritePreviewFile()
{
    return mdlLibrary::FileWriteScratch(filetmp_path, AnsiCodec::encode(txtContent->text()));
}

void frmContent::PreparePreviewText(bool use_temporary, bool pane)
{
    const DocumentRecord *r = record();
    if (r == nullptr)
        return;
    // The saved file is shown over the server when a record of its table maps
    // its path; every other page is shown from its local file.
    std::optional<QString> address;
    if (!use_temporary)
        address = MapPreviewPath(r->file_path, pane);
    QString local = use_temporary ? filetmp_path : r->file_path;
    if (address)
        address = ApplyReplaceList2(*address, pane);
    else
        local = ApplyReplaceList1(local, pane);
    if (pane) {
        if (brwIE == nullptr)
            return;
        // The temporary copy holds the editor's text, in the view code page;
        // the saved file is in the file's code page. Text that was not
        // converted holds the file's own bytes, which a charset the page
        // declares describes better than the code page.
        const bool converted = r->code_file != r->code_view;
        brwIE->setEncoding(mdlFile::CodePageCharset(use_temporary ? r->code_view : r->code_file),
                           converted ? HtmlViewer::CharsetRule::ViewerDecides
                                     : HtmlViewer::CharsetRule::PageDeclarationWins);
        if (address)
            brwIE->loadAddress(*address);
        else
            brwIE->loadFile(local, r->file_path);
    } else {
        mdlLibrary::ShellOpen(address ? *address : local, QString(), true);
    }
}

void frmContent::PrepareBrowserView(bool outer)
{
    const ProgramSettings &settings = programSettings();
    const bool save = outer ? settings.save_browser : settings.save_view;
    const DocumentRecord *r = record();
    if (!save || r == nullptr || r->state < 2)
        return;
    if (frmMain *frame = mainWindow())
        frame->mnuFile_Save_Click();
}

// ---- Switching between editor and pane --------------------------------------------------------

void frmContent::createPreview()
{
    releasePreview();
    brwIE = new HtmlViewer(picBrowser);
    brwIE->setObjectName(QStringLiteral("brwIE"));
    picBrowser->layout()->addWidget(brwIE);
    brwIE->setOwnersKeys([](int KeyCode, int Shift) { return paneKey(KeyCode, Shift) != PaneKey::None; });
    connect(brwIE, &HtmlViewer::keyPressed, this, &frmContent::brwIE_KeyDown);
    connect(brwIE, &HtmlViewer::returnFocus, this, &frmContent::brwIE_ReturnFocus);
}

void frmContent::releasePreview()
{
    if (brwIE == nullptr)
        return;
    HtmlViewer *viewer = brwIE;
    brwIE = nullptr;
    viewer->hide();
    viewer->deleteLater();
}

void frmContent::ChangeView()
{
    bool use_temporary = true;
    if (brwIE != nullptr)
        brwIE->showEmptyPage();
    if (!browse_mode) {
        PrepareBrowserView(false);
        if (WritePreviewFile()) {
            browse_mode = true;
            const DocumentRecord *r = record();
            if (r != nullptr && (r->state == 2 || r->state == 3) && !GetTmpFileSetting(true))
                use_temporary = false;
            createPreview();
            picBrowser_Resize();
            brwIE->show();
            PreparePreviewText(use_temporary, true);
        }
    } else {
        browse_mode = false;
    }
    tlbPanel->SetPressed(tlbPanel->IndexOf(QStringLiteral("viewmode")), browse_mode);
    ShowBrowserPane(browse_mode);
    SetFocusForm();
    if (!browse_mode)
        releasePreview();
}

void frmContent::ShowBrowserPane(bool mode)
{
    browse_mode = mode;
    mdlFile::UpdateCommandState();
    txtContent->setVisible(!mode);
    picBrowser->setVisible(mode);
}

void frmContent::ViewBrowser()
{
    const DocumentRecord *r = record();
    if (r == nullptr)
        return;
    const QString path = r->file_path;
    PrepareBrowserView(true);
    const bool written = WritePreviewFile();
    r = record();
    if (r == nullptr)
        return;
    if (!GetTmpFileSetting(false)) {
        const bool hasFile = r->state == 2 || r->state == 3;
        PreparePreviewText(!hasFile || path.isEmpty(), false);
    } else if (written) {
        PreparePreviewText(true, false);
    }
}

void frmContent::picBrowser_Resize()
{
    if (brwIE != nullptr)
        brwIE->setGeometry(picBrowser->rect());
}

// ---- Keys of the shown page ---------------------------------------------------------------------

void frmContent::brwIE_KeyDown(int KeyCode, int Shift)
{
    BrowserKeyDown(KeyCode, Shift & VirtualKeys::ShiftBit, Shift & VirtualKeys::CtrlBit,
                   Shift & VirtualKeys::AltBit);
}

// The page gave the focus away; in edit view the window takes it back.
void frmContent::brwIE_ReturnFocus()
{
    if (!browse_mode)
        SetFocusForm();
}

void frmContent::BrowserKeyDown(int KeyCode, bool shift, bool ctrl, bool alt)
{
    switch (paneKey(KeyCode, shift, ctrl, alt)) {
    case PaneKey::Reload:
        if (brwIE != nullptr)
            brwIE->reload();
        break;
    case PaneKey::Save:
        if (programSettings().save_f2) {
            if (frmMain *frame = mainWindow())
                frame->mnuFile_Save_Click();
        }
        break;
    case PaneKey::ActivateTab:
        ActivateDocumentOfTab(KeyCode - VirtualKeys::digit(0));
        break;
    case PaneKey::None:
        break;
    }
}
