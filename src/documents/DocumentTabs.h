#pragma once

#include <QString>

// The document tabs (the main window's tbsFiles) and the window list (the
// item array mnuWindows_File of its Windows menu), kept in step with the
// document table: one tab and one item per document, the placeholder tab
// "файлов нет" while no document has a tab, and the active document.
//
// A document's item keeps its index until the program ends (the item of a
// closed document is hidden); its tab is removed when it closes and the tabs
// to its right move one place left. DocumentRecord::menu_number and
// tab_number hold the two positions, 0 once they are gone.
//
// Every routine leaves the main window alone when there is none.
namespace mdlFile {

// The name shown on the tab and the window-list item: `name` with its base
// (the name without extension) cut to filename_max - 3 characters followed
// by "...". "" for an empty name.
QString ShortFileName(const QString &name);

// Adds the window-list item and the tab of the newest document.
void AddWindowMenuItem();
// Appends the tab of document n and records its position.
void AddDocumentTab(int n);
// Gives the tab and the item of document n its current name, path and
// picture; the tab gets the key "f" and the number.
void UpdateDocumentTab(int n);
// The picture of document n's tab: that of its state while filetab_picture
// is on, none otherwise.
void SetDocumentTabImage(int n);
// Removes the tab of document n, hides and disables its item.
void RemoveDocumentTab(int n);
// Puts the placeholder tab (key "nothing") and item 0 "(пусто)" in place
// when the strip has no tab, and removes them again.
void ShowEmptyTab();
void RemoveEmptyTab();

// The tab position of document n; 0 when n is no document.
int GetDocumentTabIndex(int n);
// The lowest document number whose tab position (item index) is the one
// given; 0 when none is, and for positions below 1.
int FindDocumentByTabIndex(int t);
int FindDocumentByMenuIndex(int m);

// Checks document n's item in the Windows menu's list, and only that item,
// and selects its tab.
void SelectDocumentEntries(int n);
// Makes open document n the active one: its window gets the focus and
// becomes frmMain::document_active (unless it is minimised), its item is
// checked and its tab selected. 0, the active document itself and a number
// that is no open document change nothing.
void ActivateDocument(int n);
// Releases document n: its item is unchecked, no document is active and the
// main window takes the focus. Nothing for n below 1; while another document
// is the active one, only n's item is unchecked.
void DeactivateDocument(int n);

} // namespace mdlFile
