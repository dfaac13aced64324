// The enabled state of the main window's commands with no document, with a
// document in edit view and in preview view, with and without a selection,
// and the check marks of the code-page menus; on real documents.

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/CommandState.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include "TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

// Runs the real main window on files written to a temporary folder and checks which menu items and
// toolbar buttons UpdateCommandState() turns on or off. The commands are grouped in lists by what
// they depend on: a document, edit view or a selection. A test brings the window into a state,
// often sets some commands to the opposite of the expected result, calls the update and compares
// whole groups. State is shared through the global document, code-page and language tables and
// through document_active, where 0 means no document; init() rebuilds it before each test and
// cleanup() takes it down.
class TestCommandState : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_main;

    frmMain &f() { return *m_main; }
    // `n` is a document number as openFile() returns it; 0 stands for failure and must be ruled
    // out before the call.
    static frmContent &window(int n) { return *documentTable().documents[n]; }

    // Commands on with a document in either view, off without one.
    QList<QAction *> documentCommands()
    {
        return {f().mnuFile_Save, f().mnuFile_SaveAll, f().mnuFile_SaveAs, f().mnuFile_SaveCopy,
                f().mnuFile_Close, f().mnuFile_CloseAll, f().mnuFile_Print, f().mnuEdit_SelectAll,
                f().mnuEdit_SelectLine, f().mnuEdit_DelLine, f().mnuSearch_Find, f().mnuSearch_FindNext,
                f().mnuSearch_GotoLine, f().mnuSearch_Replace, f().mnuView_OuterBrowser,
                f().mnuView_EditBrowser, f().mnuView_WorkPanel, f().mnuWindows_Cascade,
                f().mnuWindows_Horizontal, f().mnuWindows_Vertical, f().mnuWindows_Min,
                f().mnuWindows_Max, f().mnuWindows_Arrange};
    }

    // Commands on in edit view only.
    QList<QAction *> editCommands()
    {
        return {f().mnuView_Syntax, f().mnuView_CodeView, f().mnuView_Registr, f().mnuView_Space,
                f().mnuView_Lines, f().mnuView_ViewSpace, f().mnuServis_Code, f().mnuServis_FileInset};
    }

    // Commands that follow the selection, and those that are on with any
    // document.
    QList<QAction *> selectionCommands()
    {
        return {f().mnuEdit_Cut, f().mnuEdit_Copy, f().mnuEdit_Del,
                f().mnuPopupText_Cut, f().mnuPopupText_Copy, f().mnuPopupText_Del};
    }
    QList<QAction *> undoAndPaste()
    {
        return {f().mnuEdit_Paste, f().mnuPopupText_Paste, f().mnuEdit_Undo, f().mnuEdit_Redo,
                f().mnuPopupText_Undo};
    }

    // Toolbar buttons are addressed by key and not by position, so the tests don't depend on the
    // order of the buttons.
    bool button(ToolBar *toolbar, const char *key)
    {
        return toolbar->ButtonEnabled(toolbar->IndexOf(QLatin1String(key)));
    }

    // A failing QVERIFY2 returns from this helper alone: the test is marked as failed, but its
    // remaining checks still run. The message carries the menu text, as the line number is the
    // same for every item.
    static void verifyAll(const QList<QAction *> &items, bool enabled)
    {
        for (QAction *item : items)
            QVERIFY2(item->isEnabled() == enabled, qPrintable(item->text()));
    }

    // Works like verifyAll(), with the button's key as the failure message.
    void verifyButtons(ToolBar *toolbar, std::initializer_list<const char *> keys, bool enabled)
    {
        for (const char *key : keys)
            QVERIFY2(button(toolbar, key) == enabled, key);
    }

    // Opens a new file of the program folder as a document; its number.
    int openFile(const QString &name)
    {
        const QString path = m_folder->filePath(QStringLiteral("files/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("<p>text</p>\r\n") < 0)
            return 0;
        // Closing flushes the buffered text to disk; before that OpenFileWindow() could read an
        // empty file.
        file.close();
        return mdlFile::OpenFileWindow(path, name, 0, 0) ? mdlFile::LastDocumentNumber() : 0;
    }

    // The checked items of a code-page menu.
    static QList<int> checkedItems(const MenuArray &list)
    {
        QList<int> checked;
        for (int i = 1; i <= list.UBound(); ++i) {
            // Item numbers can have gaps, so an item's existence is checked before its check mark
            // is read.
            if (list.exists(i) && list.checked(i))
                checked.append(i);
        }
        return checked;
    }

    // Every command on, as a previous document would have left them.
    void enableEverything()
    {
        for (const auto &items : {documentCommands(), editCommands(), selectionCommands(), undoAndPaste()}) {
            for (QAction *item : items)
                item->setEnabled(true);
        }
        for (ToolBar *toolbar : {f().tlbMenuFile, f().tlbMenuAction}) {
            for (int position = 1; position <= toolbar->Count(); ++position)
                toolbar->SetButtonEnabled(position, true);
        }
    }

private slots:
    // Order matters here: the tables are reset and loaded before the main window is built, and the
    // window must exist before the code-page and language menus are filled from them. The message
    // box hook answers OK at once, so no modal box can halt the run. ProgramLoaded() becomes true
    // last, when the window is complete.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
        m_main = std::make_unique<frmMain>();
        mdlLoad::FillCodePageMenus();
        mdlLanguage::BuildLanguageMenu();
        m_main->resize(900, 700);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        ProgramLoaded() = false;
        m_main.reset();
        // Sends the deletions still waiting after the main window has gone, so that they are done
        // before the document table is emptied and the folder removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    // No document: the document commands are off; New, Open, Exit, the Edit
    // and Search menus themselves and the tag toolbar keep their state.
    void noDocument()
    {
        enableEverything();
        // A mix of on and off for the commands the update must leave alone. If it touched one of
        // them, the state checked at the end would differ from the one set here.
        f().mnuFile_New->setEnabled(false);
        f().mnuEdit->setEnabled(true);
        f().mnuSearch->setEnabled(false);
        f().tlbTegs->setEnabled(false);
        f().mnuPopupText_Paste->setEnabled(true);
        f().document_active = 0;
        mdlFile::UpdateCommandState();

        verifyAll(documentCommands(), false);
        verifyAll(editCommands(), false);
        // Paste in the text popup is left out on purpose: it keeps its state, while the Paste of
        // the Edit menu goes off.
        verifyAll({f().mnuEdit_Cut, f().mnuEdit_Copy, f().mnuEdit_Del, f().mnuEdit_Paste, f().mnuEdit_Undo,
                   f().mnuEdit_Redo, f().mnuPopupText_Undo},
                  false);
        verifyButtons(f().tlbMenuFile, {"save", "saveall", "print"}, false);
        verifyButtons(f().tlbMenuAction, {"cut", "copy", "paste", "undo", "redo", "find", "findnext", "replace"},
                      false);
        // These buttons don't need a document, so they are still on from enableEverything().
        verifyButtons(f().tlbMenuFile, {"new", "open", "servise", "tegs"}, true);
        QVERIFY(!f().mnuFile_New->isEnabled());
        QVERIFY(f().mnuFile_Open->isEnabled());
        QVERIFY(f().mnuFile_Exit->isEnabled());
        QVERIFY(f().mnuEdit->isEnabled());
        QVERIFY(!f().mnuSearch->isEnabled());
        QVERIFY(!f().tlbTegs->isEnabled());
        QVERIFY(f().mnuPopupText_Paste->isEnabled());
    }

    // Edit view: everything on but what needs a selection; selecting one
    // character turns those on.
    void editView()
    {
        const int n = openFile(QStringLiteral("page.html"));
        QVERIFY(n > 0);
        QCOMPARE(f().document_active, n);
        // Opening the file may already have set the commands, so two of them are turned off again
        // to prove that this update turns them on.
        f().mnuEdit->setEnabled(false);
        f().tlbTegs->setEnabled(false);
        mdlFile::UpdateCommandState();

        verifyAll(documentCommands(), true);
        verifyAll(editCommands(), true);
        QVERIFY(f().mnuEdit->isEnabled());
        QVERIFY(f().mnuSearch->isEnabled());
        QVERIFY(f().tlbTegs->isEnabled());
        verifyButtons(f().tlbMenuFile, {"save", "saveall", "print"}, true);
        verifyButtons(f().tlbMenuAction, {"paste", "undo", "redo", "find", "findnext", "replace"}, true);
        verifyAll(selectionCommands(), false);
        verifyButtons(f().tlbMenuAction, {"cut", "copy"}, false);
        // Undo, Redo and Paste are on although nothing has been edited or copied yet: they follow
        // the view, not the undo history or the clipboard.
        verifyAll(undoAndPaste(), true);
        ToolBar &panel = *window(n).tlbPanel;
        for (int position = 1; position <= panel.Count(); ++position)
            QVERIFY(panel.Key(position).isEmpty() || panel.ButtonEnabled(position));

        // The range is start line, start column, end line, end column, counted from 0, so this
        // selects the "p" of "<p>". UpdateClipboardCommands() alone is enough to turn the
        // selection commands on; no full update is needed.
        window(n).txtContent->setSelectionRange({0, 1, 0, 2});
        mdlFile::UpdateClipboardCommands();
        verifyAll(selectionCommands(), true);
        verifyButtons(f().tlbMenuAction, {"cut", "copy"}, true);
    }

    // Preview view: the editing commands and the panel buttons are off, the
    // file, window and browser commands on; "cut" and "copy" still follow
    // the selection of the hidden editor.
    void previewView()
    {
        const int n = openFile(QStringLiteral("page.html"));
        QVERIFY(n > 0);
        frmContent &w = window(n);
        // The selection is made while the editor is in use and outlasts the change of view, which
        // is why cut and copy are expected on further down.
        w.txtContent->setSelectionRange({0, 0, 0, 3});
        ToolBar &panel = *w.tlbPanel;
        const int viewmode = panel.IndexOf(QStringLiteral("viewmode"));
        const int browser = panel.IndexOf(QStringLiteral("browser"));
        // Turned off beforehand to show that the update doesn't touch this button: had it stayed
        // on, a button left alone and one turned on would look the same.
        panel.SetButtonEnabled(browser, false);
        // Sets the mode flag directly, without clicking the button, so the result comes from
        // UpdateCommandState() and not from a switch of view.
        w.browse_mode = true;
        mdlFile::UpdateCommandState();

        verifyAll(documentCommands(), true);
        verifyAll(editCommands(), false);
        QVERIFY(!f().mnuEdit->isEnabled());
        QVERIFY(!f().mnuSearch->isEnabled());
        QVERIFY(!f().tlbTegs->isEnabled());
        verifyButtons(f().tlbMenuFile, {"save", "saveall", "print"}, true);
        verifyButtons(f().tlbMenuAction, {"paste", "undo", "redo", "find", "findnext", "replace"}, false);
        verifyButtons(f().tlbMenuAction, {"cut", "copy"}, true);
        QVERIFY(panel.ButtonEnabled(viewmode));
        QVERIFY(!panel.ButtonEnabled(browser)); // left as it was
        for (int position = 1; position <= panel.Count(); ++position) {
            if (position != viewmode && position != browser && !panel.Key(position).isEmpty())
                QVERIFY2(!panel.ButtonEnabled(position), qPrintable(panel.Key(position)));
        }

        // Going back to edit view must turn the panel buttons on again; "number" stands for the
        // ones just found off.
        w.browse_mode = false;
        mdlFile::UpdateCommandState();
        QVERIFY(panel.ButtonEnabled(panel.IndexOf(QStringLiteral("number"))));
    }

    void emptyTablesDisableTheirMenus()
    {
        const int n = openFile(QStringLiteral("page.html"));
        QVERIFY(n > 0);
        // A table with nothing but the placeholder at index 0 counts as empty. The document stays
        // in edit view, so mnuView_Registr remains on, which shows that the empty tables and not
        // the view turned the others off.
        programTables().CodePages = {CodePageEntry{}};
        languageTables() = LanguageTables{};
        mdlFile::UpdateCommandState();
        QVERIFY(!f().mnuServis_Code->isEnabled());
        QVERIFY(!f().mnuView_CodeView->isEnabled());
        QVERIFY(!f().mnuView_Syntax->isEnabled());
        QVERIFY(f().mnuView_Registr->isEnabled());
    }

    // An active number whose document has closed leaves the commands alone.
    void closedActiveDocumentTouchesNothing()
    {
        const int n = openFile(QStringLiteral("page.html"));
        QVERIFY(n > 0);
        documentTable().document_records[n].closed = true;
        // In edit view both would be turned on, so finding them still off afterwards proves that
        // the update did nothing.
        f().mnuFile_Save->setEnabled(false);
        f().mnuView_Syntax->setEnabled(false);
        mdlFile::UpdateCommandState();
        QVERIFY(!f().mnuFile_Save->isEnabled());
        QVERIFY(!f().mnuView_Syntax->isEnabled());
        // The window itself is still there, so its record is put back before cleanup() takes it
        // down.
        documentTable().document_records[n].closed = false;
    }

    // "Свернуть все" leaves the active document active as an icon, so the
    // Windows menu still offers the commands that bring the windows back.
    void minimisingEveryWindowKeepsTheActiveDocument()
    {
        QVERIFY(openFile(QStringLiteral("a.html")) > 0);
        const int n = openFile(QStringLiteral("b.html"));
        QVERIFY(n > 0);
        QCOMPARE(f().document_active, n);
        f().mnuWindows_Min_Click();
        // Lets the window state changes and the activations they cause arrive before the checks;
        // the same is done after each change below.
        QApplication::processEvents();
        QVERIFY(window(n).isMinimized());
        QCOMPARE(f().document_active, n);
        // Runs the handler of the Windows menu, which brings its items and check marks up to date.
        // The item to be checked is found by the record's menu_number, not by the document number.
        f().mnuWindows_Click();
        verifyAll({f().mnuWindows_Cascade, f().mnuWindows_Arrange, f().mnuFile_Save}, true);
        QCOMPARE(checkedItems(*f().mnuWindows_File), QList<int>{documentTable().document_records[n].menu_number});

        // Restoring one window makes it the active document again.
        const int first = n - 1;
        window(first).SetWindowState(0);
        QApplication::processEvents();
        QCOMPARE(f().document_active, first);
        // Minimised by its own button, the last window also stays active.
        window(first).SetWindowState(1);
        QApplication::processEvents();
        QCOMPARE(f().document_active, first);
        QCOMPARE(checkedItems(*f().mnuWindows_File), QList<int>{documentTable().document_records[first].menu_number});
    }

    // Exactly one item of each code-page list is checked: the active
    // document's file and view code pages; none without a document.
    void codePageChecks()
    {
        // Entry 0 is a placeholder, so a size above 3 means that pages 1 to 3 exist, the ones used
        // below.
        QVERIFY(programTables().CodePages.size() > 3);
        const int first = openFile(QStringLiteral("a.html"));
        const int second = openFile(QStringLiteral("b.html"));
        QVERIFY(first > 0 && second > 0);
        // The two documents differ in both lists, so a check mark left over from the first would
        // show up as a second or wrong item.
        documentTable().document_records[first].code_file = 2;
        documentTable().document_records[first].code_view = 3;
        documentTable().document_records[second].code_file = 3;
        documentTable().document_records[second].code_view = 1;

        f().document_active = first;
        mdlFile::CheckCodeMenus();
        QCOMPARE(checkedItems(*f().mnuView_CodeView_File_List), QList<int>({2}));
        QCOMPARE(checkedItems(*f().mnuView_CodeView_View_List), QList<int>({3}));
        f().document_active = second;
        // The full update refreshes the check marks as well, so no separate call to
        // CheckCodeMenus() is made here.
        mdlFile::UpdateCommandState();
        QCOMPARE(checkedItems(*f().mnuView_CodeView_File_List), QList<int>({3}));
        QCOMPARE(checkedItems(*f().mnuView_CodeView_View_List), QList<int>({1}));

        documentTable().document_records[second].code_view = 99; // no such item
        mdlFile::CheckCodeMenus();
        QCOMPARE(checkedItems(*f().mnuView_CodeView_View_List), QList<int>());
        // The file list still has item 3 checked from the second document, so an empty result
        // proves that the mark was cleared.
        f().document_active = 0;
        mdlFile::CheckCodeMenus();
        QCOMPARE(checkedItems(*f().mnuView_CodeView_File_List), QList<int>());
    }
};

// The main() made here creates the application object that frmMain and the document windows need;
// the .moc include must follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCommandState)
#include "tst_commandstate.moc"
