#include "documents/CommandState.h"

#include "core/DataTables.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"

#include <QAction>

namespace mdlFile {

namespace {

// What a command gets in one situation: disabled, enabled, or left as it is.
enum class Flag { Off, On, AsIs };

// The columns of the command table: no active document, or an active document
// showing its editor or its preview.
enum Column { NoDocument = 0, EditView = 1, PreviewView = 2 };

struct MenuCommand
{
    QAction *frmMain::*item;
    Flag state[3];
};

struct ButtonCommand
{
    ToolBar *frmMain::*toolbar;
    const char *key;
    Flag state[3];
};

constexpr Flag Off = Flag::Off;
constexpr Flag On = Flag::On;
constexpr Flag AsIs = Flag::AsIs;

const MenuCommand kMenuCommands[] = {
    {&frmMain::mnuFile_Save, {Off, On, On}},
    {&frmMain::mnuFile_SaveAll, {Off, On, On}},
    {&frmMain::mnuFile_SaveAs, {Off, On, On}},
    {&frmMain::mnuFile_SaveCopy, {Off, On, On}},
    {&frmMain::mnuFile_Close, {Off, On, On}},
    {&frmMain::mnuFile_CloseAll, {Off, On, On}},
    {&frmMain::mnuFile_Print, {Off, On, On}},
    {&frmMain::mnuEdit, {AsIs, On, Off}},
    {&frmMain::mnuEdit_SelectAll, {Off, On, On}},
    {&frmMain::mnuEdit_SelectLine, {Off, On, On}},
    {&frmMain::mnuEdit_DelLine, {Off, On, On}},
    {&frmMain::mnuSearch, {AsIs, On, Off}},
    {&frmMain::mnuSearch_Find, {Off, On, On}},
    {&frmMain::mnuSearch_FindNext, {Off, On, On}},
    {&frmMain::mnuSearch_GotoLine, {Off, On, On}},
    {&frmMain::mnuSearch_Replace, {Off, On, On}},
    {&frmMain::mnuView_Syntax, {Off, On, Off}},
    {&frmMain::mnuView_CodeView, {Off, On, Off}},
    {&frmMain::mnuView_Registr, {Off, On, Off}},
    {&frmMain::mnuView_Space, {Off, On, Off}},
    {&frmMain::mnuView_Lines, {Off, On, Off}},
    {&frmMain::mnuView_ViewSpace, {Off, On, Off}},
    {&frmMain::mnuView_OuterBrowser, {Off, On, On}},
    {&frmMain::mnuView_EditBrowser, {Off, On, On}},
    {&frmMain::mnuView_WorkPanel, {Off, On, On}},
    {&frmMain::mnuServis_Code, {Off, On, Off}},
    {&frmMain::mnuServis_FileInset, {Off, On, Off}},
    {&frmMain::mnuWindows_Cascade, {Off, On, On}},
    {&frmMain::mnuWindows_Horizontal, {Off, On, On}},
    {&frmMain::mnuWindows_Vertical, {Off, On, On}},
    {&frmMain::mnuWindows_Min, {Off, On, On}},
    {&frmMain::mnuWindows_Max, {Off, On, On}},
    {&frmMain::mnuWindows_Arrange, {Off, On, On}},
};

const ButtonCommand kButtonCommands[] = {
    {&frmMain::tlbMenuFile, "save", {Off, On, On}},
    {&frmMain::tlbMenuFile, "saveall", {Off, On, On}},
    {&frmMain::tlbMenuFile, "print", {Off, On, On}},
    {&frmMain::tlbMenuAction, "cut", {Off, On, Off}},
    {&frmMain::tlbMenuAction, "copy", {Off, On, Off}},
    {&frmMain::tlbMenuAction, "paste", {Off, On, Off}},
    {&frmMain::tlbMenuAction, "undo", {Off, On, Off}},
    {&frmMain::tlbMenuAction, "redo", {Off, On, Off}},
    {&frmMain::tlbMenuAction, "find", {Off, On, Off}},
    {&frmMain::tlbMenuAction, "findnext", {Off, On, Off}},
    {&frmMain::tlbMenuAction, "replace", {Off, On, Off}},
};

void SetEnabled(QAction *item, bool enabled)
{
    if (item != nullptr)
        item->setEnabled(enabled);
}

void SetButtonEnabled(ToolBar *toolbar, const QString &key, bool enabled)
{
    if (toolbar == nullptr)
        return;
    const int position = toolbar->IndexOf(key);
    if (position > 0)
        toolbar->SetButtonEnabled(position, enabled);
}

void ApplyColumn(frmMain &main, Column column)
{
    for (const MenuCommand &command : kMenuCommands) {
        const Flag flag = command.state[column];
        if (flag != Flag::AsIs)
            SetEnabled(main.*command.item, flag == Flag::On);
    }
    for (const ButtonCommand &command : kButtonCommands) {
        const Flag flag = command.state[column];
        if (flag != Flag::AsIs)
            SetButtonEnabled(main.*command.toolbar, QLatin1String(command.key), flag == Flag::On);
    }
    if (column != NoDocument && main.tlbTegs != nullptr)
        main.tlbTegs->setEnabled(column == EditView);
}

// The document window's panel buttons work on the editor: off in preview view.
// "viewmode" and "browser" switch the view and stay as they are.
void UpdatePanelButtons(frmContent &window)
{
    ToolBar *panel = window.tlbPanel;
    if (panel == nullptr)
        return;
    for (int position = 1; position <= panel->Count(); ++position) {
        const QString key = panel->Key(position);
        if (!key.isEmpty() && key != QLatin1String("viewmode") && key != QLatin1String("browser"))
            panel->SetButtonEnabled(position, !window.browse_mode);
    }
}

void UncheckAll(MenuArray *list, int last)
{
    if (list == nullptr)
        return;
    for (int k = 1; k <= last; ++k) {
        if (list->exists(k))
            list->setChecked(k, false);
    }
}

void Check(MenuArray *list, int k)
{
    if (list != nullptr && k >= 1 && list->exists(k))
        list->setChecked(k, true);
}

} // namespace

void UpdateCommandState()
{
    frmMain *main = mainWindow();
    if (main == nullptr)
        return;
    const int active = main->document_active;
    if (active == 0) {
        ApplyColumn(*main, NoDocument);
    } else if (frmContent *window = OpenDocumentWindow(active)) {
        UpdatePanelButtons(*window);
        ApplyColumn(*main, window->browse_mode ? PreviewView : EditView);
    }
    if (mdlLanguage::LanguageCount() < 1)
        SetEnabled(main->mnuView_Syntax, false);
    if (programTables().CodePages.size() <= 1) {
        SetEnabled(main->mnuServis_Code, false);
        SetEnabled(main->mnuView_CodeView, false);
    }
    CheckCodeMenus();
    UpdateClipboardCommands();
}

void UpdateClipboardCommands()
{
    frmMain *main = mainWindow();
    if (main == nullptr)
        return;
    if (main->document_active > 0) {
        const frmContent *window = OpenDocumentWindow(main->document_active);
        const bool selection = window != nullptr && window->txtContent != nullptr
                               && window->txtContent->selectionLength() > 0;
        for (QAction *item : {main->mnuEdit_Cut, main->mnuEdit_Copy, main->mnuEdit_Del,
                              main->mnuPopupText_Cut, main->mnuPopupText_Copy, main->mnuPopupText_Del})
            SetEnabled(item, selection);
        SetButtonEnabled(main->tlbMenuAction, QStringLiteral("cut"), selection);
        SetButtonEnabled(main->tlbMenuAction, QStringLiteral("copy"), selection);
        for (QAction *item : {main->mnuEdit_Paste, main->mnuPopupText_Paste, main->mnuEdit_Redo,
                              main->mnuEdit_Undo, main->mnuPopupText_Undo})
            SetEnabled(item, true);
    } else {
        for (QAction *item : {main->mnuEdit_Cut, main->mnuEdit_Copy, main->mnuEdit_Del,
                              main->mnuEdit_Paste, main->mnuEdit_Redo, main->mnuEdit_Undo,
                              main->mnuPopupText_Undo})
            SetEnabled(item, false);
    }
}

frmContent *EditingDocumentWindow(int number)
{
    frmContent *window = OpenDocumentWindow(number);
    return window != nullptr && !window->browse_mode ? window : nullptr;
}

void CheckCodeMenus()
{
    frmMain *main = mainWindow();
    if (main == nullptr)
        return;
    const int last = static_cast<int>(programTables().CodePages.size()) - 1;
    UncheckAll(main->mnuView_CodeView_File_List, last);
    UncheckAll(main->mnuView_CodeView_View_List, last);
    const int active = main->document_active;
    if (active < 1 || active > LastDocumentNumber())
        return;
    const DocumentRecord &record = documentTable().document_records[active];
    Check(main->mnuView_CodeView_File_List, record.code_file);
    Check(main->mnuView_CodeView_View_List, record.code_view);
}

} // namespace mdlFile
