/*
 * Keeps the tab strip and the window-list items in step with the document table. The link is held
 * in the records: tab_number and menu_number are stored when the entries are added, later calls
 * reach the tab and item through them, and the Find functions search them backwards from a
 * position to a document. Tab positions shift when a tab is removed, while menu indexes stay put.
 * Activation releases the previous document first, then moves the focus and marks the new entries;
 * frmMain::document_active is the state that both directions test.
 */
#include "documents/DocumentTabs.h"

#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "documents/DocumentTabImages.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QMdiArea>

#include <algorithm>

namespace {

// Marks the placeholder tab, so that RemoveEmptyTab can tell it from a document's tab.
const QString kEmptyTabKey = QStringLiteral("nothing");

// The record of document n, or nullptr when n is outside the table.
DocumentRecord *Record(int n)
{
    QVector<DocumentRecord> &records = documentTable().document_records;
    if (n < 1 || n >= records.size())
        return nullptr;
    // The pointer goes into the vector's storage, so it holds only until a document is appended or
    // the table is reset.
    return &records[n];
}

// The window of open document n, or nullptr.
frmContent *OpenWindow(int n)
{
    if (!mdlFile::IsOpenDocument(n))
        return nullptr;
    const QVector<frmContent *> &windows = documentTable().documents;
    return n < windows.size() ? windows.at(n) : nullptr;
}

// Tab strips and menus take "&" as the mark of a shortcut letter; a file name
// is shown as it is.
QString DisplayCaption(const QString &file_name)
{
    QString caption = mdlFile::ShortFileName(file_name);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

// The caption of a window-list item. Set on the item itself: the item
// array would turn a caption "-" into a separator.
void SetItemCaption(MenuArray &items, int m, const QString &file_name)
{
    // Item 0 is the placeholder entry, so a record whose menu_number is 0 must not rename it.
    if (QAction *item = items.item(m); item && m >= 1)
        item->setText(DisplayCaption(file_name));
}

// filename_max as a number; a text that is none counts as the default 30.
int FileNameMax()
{
    bool ok = false;
    const int value = programSettings().filename_max.trimmed().toInt(&ok);
    return ok ? value : 30;
}

int StateImage(int state)
{
    const DocumentTabImages &images = documentTabImages();
    switch (state) {
    case 0:
        return images.tabimage_new;
    case 1:
        return images.tabimage_newchange;
    case 2:
        return images.tabimage_open;
    case 3:
        return images.tabimage_openchange;
    default:
        // -1 means no picture is known for the state; 0 cannot serve here, because it is a valid
        // value that clears the picture.
        return -1;
    }
}

} // namespace

namespace mdlFile {

QString ShortFileName(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString ext = mdlLibrary::GetFileExtension(name);
    QString base = ext.isEmpty() ? name : name.left(name.size() - ext.size() - 1);
    // The three characters taken off make room for the dots, and the extension is not counted.
    // With filename_max 30, keep is 27: a base of 27 characters stays whole, one of 28 becomes 27
    // characters plus "...". A limit below 3 gives keep 0, which leaves just the dots and the
    // extension.
    const int keep = std::max(FileNameMax() - 3, 0);
    if (base.size() > keep)
        base = base.left(keep) + QStringLiteral("...");
    return ext.isEmpty() ? base : base + QLatin1Char('.') + ext;
}

void AddWindowMenuItem()
{
    frmMain *frame = mainWindow();
    // Works on the last number handed out, so it has to run after AppendDocument and before
    // another document is appended, with file_name and file_path already filled in.
    const int d = LastDocumentNumber();
    DocumentRecord *record = Record(d);
    if (!frame || !record)
        return;
    MenuArray &items = *frame->mnuWindows_File;
    // Items of closed documents stay loaded but hidden, so the new index is past them too and the
    // stored menu numbers remain valid.
    const int k = items.UBound() + 1;
    QAction *item = items.Load(k);
    record->menu_number = k;
    SetItemCaption(items, k, record->file_name);
    item->setChecked(false);
    item->setEnabled(true);
    item->setVisible(true);
    AddDocumentTab(d);
}

void AddDocumentTab(int n)
{
    frmMain *frame = mainWindow();
    DocumentRecord *record = Record(n);
    if (!frame || !record)
        return;
    // The placeholder has to go before the new tab is added. It would otherwise take position 1,
    // and removing it later would shift the tabs without correcting the stored tab numbers.
    RemoveEmptyTab();
    TabStrip &tabs = *frame->tbsFiles;
    const int t = tabs.Add(0, QString(), DisplayCaption(record->file_name));
    // Stored before SetDocumentTabImage, which looks the position up in the record.
    record->tab_number = t;
    tabs.SetToolTipText(t, record->file_path);
    SetDocumentTabImage(n);
    ShowEmptyTab();
}

void UpdateDocumentTab(int n)
{
    frmMain *frame = mainWindow();
    const DocumentRecord *record = Record(n);
    if (!frame || !record)
        return;
    const int t = GetDocumentTabIndex(n);
    TabStrip &tabs = *frame->tbsFiles;
    // A document whose tab is gone has position 0 and skips this block.
    if (t >= 1 && t <= tabs.Count()) {
        tabs.SetCaption(t, DisplayCaption(record->file_name));
        tabs.SetToolTipText(t, record->file_path);
        tabs.SetKey(t, QStringLiteral("f") + QString::number(n));
    }
    SetItemCaption(*frame->mnuWindows_File, record->menu_number, record->file_name);
    SetDocumentTabImage(n);
}

void SetDocumentTabImage(int n)
{
    frmMain *frame = mainWindow();
    const DocumentRecord *record = Record(n);
    if (!frame || !record)
        return;
    const int t = GetDocumentTabIndex(n);
    if (!programSettings().filetab_picture) {
        frame->tbsFiles->SetImage(t, 0);
        return;
    }
    const int image = StateImage(record->state);
    // A state outside 0 to 3 leaves the present picture as it is.
    if (image >= 0)
        frame->tbsFiles->SetImage(t, image);
}

void RemoveDocumentTab(int n)
{
    frmMain *frame = mainWindow();
    DocumentRecord *record = Record(n);
    if (!frame || !record)
        return;
    // Both positions are copied before the record is cleared, as the steps below still need them.
    // Clearing them first means that a lookup by position no longer finds this document while its
    // tab is being removed.
    const int t = record->tab_number;
    const int m = record->menu_number;
    record->menu_number = 0;
    record->tab_number = 0;
    if (t > 0) {
        frame->tbsFiles->Remove(t);
        // The tabs to its right have moved one place to the left.
        QVector<DocumentRecord> &records = documentTable().document_records;
        for (int j = 1; j < records.size(); ++j) {
            // With tabs 1, 2 and 3, removing 2 turns the stored 3 into 2 and leaves 1 alone.
            // Without this step, clicks and captions would go to the wrong document.
            if (!records[j].closed && records[j].tab_number > t)
                --records[j].tab_number;
        }
    }
    if (QAction *item = frame->mnuWindows_File->item(m); item && m >= 1) {
        item->setChecked(false);
        item->setEnabled(false);
        item->setVisible(false);
    }
    // Has an effect only when the tab just removed was the last one.
    ShowEmptyTab();
}

void ShowEmptyTab()
{
    frmMain *frame = mainWindow();
    // Any tab counts here, the placeholder included, so repeated calls do not add a second one.
    if (!frame || frame->tbsFiles->Count() > 0)
        return;
    frame->mnuWindows_File->item(0)->setVisible(true);
    frame->tbsFiles->Add(1, kEmptyTabKey, QStringLiteral("файлов нет"));
    frame->tbsFiles->Select(1);
}

void RemoveEmptyTab()
{
    frmMain *frame = mainWindow();
    // The placeholder is added only to an empty strip, so looking at position 1 is enough.
    if (!frame || frame->tbsFiles->Key(1) != kEmptyTabKey)
        return;
    frame->mnuWindows_File->item(0)->setVisible(false);
    frame->tbsFiles->Remove(1);
}

int GetDocumentTabIndex(int n)
{
    const DocumentRecord *record = Record(n);
    return record ? record->tab_number : 0;
}

int FindDocumentByTabIndex(int t)
{
    // Records without a tab hold 0, so a search for 0 would wrongly match the first of them.
    if (t < 1)
        return 0;
    const QVector<DocumentRecord> &records = documentTable().document_records;
    for (int n = 1; n < records.size(); ++n) {
        if (records[n].tab_number == t)
            return n;
    }
    return 0;
}

int FindDocumentByMenuIndex(int m)
{
    // Removed documents have menu_number 0, which must not count as a match.
    if (m < 1)
        return 0;
    const QVector<DocumentRecord> &records = documentTable().document_records;
    for (int n = 1; n < records.size(); ++n) {
        if (records[n].menu_number == m)
            return n;
    }
    return 0;
}

void SelectDocumentEntries(int n)
{
    frmMain *frame = mainWindow();
    const DocumentRecord *record = Record(n);
    if (!frame || !record)
        return;
    MenuArray &items = *frame->mnuWindows_File;
    // Clears the marks from item 1 up, so a mark left by an earlier document cannot remain beside
    // the new one.
    for (int i = 1; i <= items.UBound(); ++i)
        items.setChecked(i, false);
    const int m = record->menu_number;
    if (m >= 1 && m <= items.UBound())
        items.setChecked(m, true);
    TabStrip &tabs = *frame->tbsFiles;
    const int t = GetDocumentTabIndex(n);
    // A strip that already stands on this tab is not selected again.
    if (t >= 1 && t <= tabs.Count() && tabs.SelectedIndex() != t)
        tabs.Select(t);
}

void ActivateDocument(int n)
{
    frmMain *frame = mainWindow();
    frmContent *window = OpenWindow(n);
    if (!frame || !window || n == frame->document_active)
        return;
    // Sets document_active to 0 and gives the main window the focus, so it must come before the
    // new number is stored and the new window is focused.
    if (frame->document_active > 0)
        DeactivateDocument(frame->document_active);
    // A minimised window (state 1) gets its entries marked but not the focus, and document_active
    // stays 0.
    if (window->WindowState() != 1) {
        // The number is set before the focus moves, so that the window's own
        // activation, which comes back here, finds the document active.
        frame->document_active = n;
        if (QMdiArea *area = window->mdiArea())
            area->setActiveSubWindow(window);
        else
            window->setFocus();
        window->SetFocusForm2();
    }
    SelectDocumentEntries(n);
}

void DeactivateDocument(int n)
{
    frmMain *frame = mainWindow();
    if (!frame || n < 1)
        return;
    // The item is unchecked before the test below, so even a late report for a document that is no
    // longer active clears its mark.
    if (const DocumentRecord *record = Record(n); record && record->menu_number >= 1)
        frame->mnuWindows_File->setChecked(record->menu_number, false);
    // The window system may report a window's deactivation after another
    // document has become active; that late report must not undo it.
    if (frame->document_active != n && frame->document_active != 0)
        return;
    frame->document_active = 0;
    frame->setFocus();
}

} // namespace mdlFile
