// frmMain: File menu commands: the journals of recent files and projects,
// New, Open, the four saves, Close, Close All, Print and Exit.

#include "mainwindow/frmMain.h"

#include "projects/ProjectServices.h"

#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "core/ExitSequence.h"
#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "core/SettingsFile.h"
#include "core/TextFiles.h"
#include "documents/CommandState.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/FileDialogs.h"
#include "documents/RecentFiles.h"
#include "documents/Recoding.h"
#include "documents/frmContent.h"
#include "filebrowse/frmFileNew.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QTime>

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// ---- Journal submenus -------------------------------------------------------

// A path as a menu caption: "&" would otherwise mark a mnemonic and vanish.
QString JournalCaption(const QString &path)
{
    QString caption = path;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The path that item `index` of a journal submenu stands for.
QString JournalPath(const MenuArray &items, int index)
{
    QString path = items.caption(index);
    return path.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Rebuilds a journal submenu: one item per entry, newest first; an empty
// journal leaves item 0 "(пусто)" alone, disabled since it names no file.
void FillJournalMenu(MenuArray &items, const QVector<RecentEntry> &journal)
{
    items.item(0)->setEnabled(false);
    items.item(0)->setVisible(true);
    items.UnloadAbove0();
    const int n = static_cast<int>(RecentJournalCount(journal));
    if (n < 1)
        return;
    for (int i = 1; i <= n; ++i) {
        QAction *item = items.Load(i, JournalCaption(journal.at(n - i + 1).path()));
        item->setEnabled(true);
        item->setVisible(true);
    }
    items.item(0)->setVisible(false);
}

// ---- Documents --------------------------------------------------------------

DocumentRecord &Record(int n)
{
    return documentTable().document_records[n];
}

bool IsCodePage(int index)
{
    return index >= 1 && index < programTables().CodePages.size();
}

// The code page a document is saved in, as the setting save_code chooses:
// 1 the file's, 2 the editor's, anything else the first of the table.
int SaveCodePage(const DocumentRecord &r)
{
    switch (programSettings().save_code) {
    case 1: return r.code_file;
    case 2: return r.code_view;
    default: return 1;
    }
}

// Writes the editor text of `window`, converted from the editor's code page
// to `code`, as the whole file `path`. A failed write leaves the file as it
// was.
bool WriteDocument(frmContent *window, int code_view, int code, const QString &path)
{
    const QString text =
        mdlFile::RecodeText(window->txtContent->text(), code_view, code, QStringLiteral("?"));
    return mdlLibrary::FileSaveText(path, text);
}

void ShowWriteError(QWidget *parent, const QString &text)
{
    MessageBox::show(parent, {text, QStringLiteral("Ошибка записи"), MessageBox::Buttons::Ok,
                              MessageBox::Icon::Critical, MessageBox::Answer::Ok});
}

// The save reports of the status bar: Save gives hours and minutes with two
// digits each; Save As and Save Copy give hours, minutes and seconds as plain
// numbers.
QString SaveReport(const QString &path)
{
    const QTime now = QTime::currentTime();
    return now.toString(QStringLiteral("hh:mm")) + QStringLiteral(" - Файл ") + path
           + QStringLiteral(" сохранен");
}

QString SaveReportWithSeconds(const QString &path)
{
    const QTime now = QTime::currentTime();
    return QStringLiteral("%1:%2:%3 - Файл %4 сохранен")
        .arg(now.hour())
        .arg(now.minute())
        .arg(now.second())
        .arg(path);
}

// ---- The file panel ---------------------------------------------------------

// Selects the combo item of the entry that `setting` remembers (its position
// among the entries, from 0; item 0 of the combo is its heading). A setting
// that names no item of the combo becomes "0" and the combo keeps its choice.
void restoreFilePanelCombo(ComboBox &combo, QString &setting)
{
    const std::optional<int> stored = mdlLoad::StrToWholeNumber(setting);
    if (stored && *stored >= 0 && *stored + 1 < combo.ListCount())
        combo.setListIndex(*stored + 1);
    else
        setting = QStringLiteral("0");
}

} // namespace

// ---- The menu and its journals ---------------------------------------------

void frmMain::mnuFile_Click()
{
    mdlFile::UpdateCommandState();
    FillMagazineFileMenu();
    FillMagazineProjectMenu();
}

void frmMain::FillMagazineFileMenu()
{
    FillJournalMenu(*mnuFile_Magazine_File, recentJournals().RecentFiles);
}

void frmMain::FillMagazineProjectMenu()
{
    FillJournalMenu(*mnuFile_MagazinePr_Project, recentJournals().RecentProjects);
}

void frmMain::mnuFile_Magazine_File_Click(int Index)
{
    const int previous = document_active;
    const QString path = JournalPath(*mnuFile_Magazine_File, Index);
    const int n = mdlFile::FindDocumentByPath(path);
    if (n >= 1) {
        mdlFile::AddRecentFile(path);
        if (frmContent *window = mdlFile::OpenDocumentWindow(n))
            window->SetFocusForm();
    } else if (mdlLibrary::FileCanOpen(path)) {
        mdlFile::OpenFileWindow(path, mdlLibrary::GetFileName(path), 0, 0);
    } else {
        // The entry stays in the journal: the file may come back.
        MessageBox::show(this, {mdlLoad::ShowOpenError(path), QStringLiteral("Ошибка чтения"),
                                MessageBox::Buttons::Ok, MessageBox::Icon::Critical,
                                MessageBox::Answer::Ok});
    }
    if (!RefocusDocument(document_active))
        RefocusDocument(previous);
}

void frmMain::mnuFile_MagazinePr_Project_Click(int Index)
{
    const int previous = document_active;
    const QString path = JournalPath(*mnuFile_MagazinePr_Project, Index);
    mdlProject::ProjectOpen(path);
    if (!RefocusDocument(document_active))
        RefocusDocument(previous);
}

// ---- New and Open ------------------------------------------------------------

void frmMain::mnuFile_New_Click()
{
    const int previous = document_active;
    // The New dialog creates the document itself.
    frmFileNew::ShowNewDialog(this);
    if (!RefocusDocument(document_active))
        RefocusDocument(previous);
}

void frmMain::mnuFile_Open_Click()
{
    QStringList opened{QString()};
    const mdlFile::FileDialogResults &d = mdlFile::fileDialogResults();
    if (mdlFile::ShowOpenDialog(1, programSettings().path_open)) {
        // Copies: opening a file must not read the results it may change.
        const QStringList files = d.open_files;
        const QStringList names = d.open_names;
        const int code_file = d.open_code_file;
        const int code_view = d.open_code_view;
        for (qsizetype i = 1; i < files.size(); ++i) {
            const int n = mdlFile::FindDocumentByPath(files.at(i));
            if (n >= 1) {
                mdlFile::AddRecentFile(files.at(i));
                if (frmContent *window = mdlFile::OpenDocumentWindow(n))
                    window->SetFocusForm();
            } else if (mdlFile::OpenFileWindow(files.at(i), names.value(i), code_file,
                                               code_view)) {
                opened.append(files.at(i));
            }
        }
    }
    mdlFile::ShowOpenedFilesReport(opened, false);
    RestoreFilePanelCombos();
}

void frmMain::RestoreFilePanelCombos()
{
    ProgramSettings &s = programSettings();
    // Restoring the filter refreshes the file list, whose event would move
    // path_open back to the panel's old folder: keep the dialog's folder.
    const QString chosenFolder = s.path_open;
    restoreFilePanelCombo(*cmbCode, s.code1_main);
    restoreFilePanelCombo(*cmbCode2, s.code2_main);
    restoreFilePanelCombo(*cmbFilter, s.filter_main);
    s.path_open = chosenFolder;
    SyncFilePanelPath();
}

// ---- Saving --------------------------------------------------------------------

void frmMain::mnuFile_Save_Click()
{
    SaveDocument(document_active);
}

void frmMain::SaveDocument(int n)
{
    frmContent *window = mdlFile::OpenDocumentWindow(n);
    if (window == nullptr)
        return;
    const DocumentRecord &r = Record(n);
    if (r.state == 0 || r.state == 1) {
        SaveDocumentAs(n);
        return;
    }
    if (r.state == 2 || r.state == 3) {
        const QString path = r.file_path;
        if (WriteDocument(window, r.code_view, SaveCodePage(r), path)) {
            // The record is looked up again: the table may have grown while
            // the conversion's window let events run.
            Record(n).state = 2;
            ShowReport(2, SaveReport(path));
        } else {
            ShowWriteError(this, QStringLiteral("Файл нельзя записать,") + kCrLf
                                     + QStringLiteral("так как он недоступен для записи."));
            ShowReport(2, QString());
        }
    }
    mdlFile::UpdateDocumentTab(n);
}

void frmMain::mnuFile_SaveAll_Click()
{
    const int previous = document_active;
    for (int i = 1; i <= mdlFile::LastDocumentNumber(); ++i) {
        if (!mdlFile::IsOpenDocument(i))
            continue;
        document_active = i;
        if (Record(i).state == 2)
            continue;
        mnuFile_Save_Click();
        if (Record(i).state != 2)
            break;
    }
    if (mdlFile::IsOpenDocument(previous)) {
        document_active = previous;
        RefocusDocument(previous);
    }
}

void frmMain::mnuFile_SaveAs_Click()
{
    SaveDocumentAs(document_active);
}

void frmMain::SaveDocumentAs(int n)
{
    frmContent *window = mdlFile::OpenDocumentWindow(n);
    if (window == nullptr)
        return;
    window->SetFocusForm();
    mdlFile::FileDialogResults &d = mdlFile::fileDialogResults();
    d.save_code_file = SaveCodePage(Record(n));
    std::optional<QString> shownName;
    std::optional<QString> report;
    if (mdlFile::ShowSaveDialog(1, Record(n).file_path, Record(n).file_name)) {
        const int code =
            IsCodePage(d.save_code_file) ? d.save_code_file : SaveCodePage(Record(n));
        // The document takes its new path and name only once the file is
        // written: a failed write leaves it as it was.
        if (WriteDocument(window, Record(n).code_view, code, d.save_path)) {
            DocumentRecord &r = Record(n);
            r.state = 2;
            r.file_path = d.save_path;
            r.file_name = d.save_name;
            r.code_file = code;
            window->SetCaption(r.file_name);
            shownName = r.file_name;
            report = SaveReportWithSeconds(r.file_path);
        } else {
            ShowWriteError(this, QStringLiteral("Файл ") + d.save_name
                                     + QStringLiteral(" не удалось записать"));
            report = QString();
        }
    }
    mdlFile::UpdateDocumentTab(n);
    SyncFilePanelPath();
    Refocus();
    // The document's activation rewrites the status panels (the name with
    // its full path when status_fullpath is set): the new name and the
    // report last.
    if (shownName)
        ShowReport(1, *shownName);
    if (report)
        ShowReport(2, *report);
}

void frmMain::mnuFile_SaveCopy_Click()
{
    const int n = document_active;
    frmContent *window = mdlFile::OpenDocumentWindow(n);
    if (window == nullptr)
        return;
    window->SetFocusForm();
    mdlFile::FileDialogResults &d = mdlFile::fileDialogResults();
    d.save_code_file = SaveCodePage(Record(n));
    std::optional<QString> report;
    if (mdlFile::ShowSaveDialog(2, Record(n).file_path, Record(n).file_name)) {
        const DocumentRecord &r = Record(n);
        const int code = IsCodePage(d.save_code_file) ? d.save_code_file : SaveCodePage(r);
        if (WriteDocument(window, r.code_view, code, d.save_path)) {
            report = SaveReportWithSeconds(d.save_path);
        } else {
            ShowWriteError(this, QStringLiteral("Файл ") + d.save_name
                                     + QStringLiteral(" не удалось записать"));
            report = QString();
        }
    }
    SyncFilePanelPath();
    Refocus();
    if (report)
        ShowReport(2, *report);
}

void frmMain::ShowReport(int panel, const QString &text)
{
    sttMain->SetPanelText(panel, text);
    if (!isActiveWindow())
        m_heldReports.insert(panel, text);
    // The keys that ran the command (Ctrl+S, F2) are still held in the
    // document's editor: their releases must not write over the report.
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->txtContent->disownKeysDown();
}

void frmMain::ShowHeldReports()
{
    for (auto held = m_heldReports.cbegin(); held != m_heldReports.cend(); ++held)
        sttMain->SetPanelText(held.key(), held.value());
    m_heldReports.clear();
}

// ---- Closing, printing, exit ------------------------------------------------------

void frmMain::mnuFile_Close_Click()
{
    if (frmContent *window = mdlFile::OpenDocumentWindow(document_active))
        window->close();
}

void frmMain::mnuFile_CloseAll_Click()
{
    const int previous = document_active;
    // Every open document is closed, whether one is active or not: the exit
    // sequence relies on it also while no document is the active one.
    for (int i = 1; i <= mdlFile::LastDocumentNumber(); ++i) {
        frmContent *window = mdlFile::OpenDocumentWindow(i);
        if (window == nullptr)
            continue;
        document_active = i;
        window->SetFocusForm();
        mnuFile_Close_Click();
        if (mdlFile::IsOpenDocument(i)) {
            document_active = i;
            break;
        }
        document_active = 0;
    }
    mdlFile::UpdateCommandState();
    // The document the user worked in comes back to the front when it is still open.
    RefocusDocument(previous);
}

void frmMain::mnuFile_Print_Click()
{
    frmContent *window = mdlFile::OpenDocumentWindow(document_active);
    if (window == nullptr)
        return;
    window->SetFocusForm();
    window->PrintText();
    Refocus();
}

void frmMain::mnuFile_Exit_Click()
{
    const int previous = document_active;
    mdlExit::ExitProgram();
    // A completed exit has unloaded the frame: touch nothing of it then.
    if (ProgramLoaded())
        RefocusDocument(previous);
}
