// The Edit and Search menus and the editor's text popup, on real documents
// opened from files.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "controls/StatusBar.h"
#include "controls/TabStrip.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/EditorFindDialog.h"
#include "platform/EditorGotoLineDialog.h"
#include "platform/EditorReplaceDialog.h"
#include "platform/MessageBox.h"
#include "platform/WindowTitle.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

// Drives the Edit and Search handlers of a real frmMain, and some popup items, against documents
// that are written to a temporary folder and opened through mdlFile. A test usually opens one
// document, places a selection, calls a handler and compares the editor's text, selection,
// clipboard or focus. The handlers find their target through document_active, so the refusal tests
// set that number by hand. Ranges are {line, column, line, column}, counted from 0 with the end
// column exclusive. The document table, settings, last search and clipboard are shared by the
// whole process: init() resets the first two, while a test that depends on the others fills them
// itself.
Q_DECLARE_METATYPE(EditorRange)

using Handler = void (frmMain::*)();
// QTest::addColumn and QFETCH need a registered type, and the alias gives the member pointer a
// name the macro can take.
Q_DECLARE_METATYPE(Handler)

class TestEditMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    // Declared after m_folder, so the window is also destroyed before the folder if the object
    // goes away without cleanup().
    std::unique_ptr<frmMain> m_frame;

    // Opens `text`, written as a file, as a document; its number (0 on failure).
    int open(const QString &name, const QString &text)
    {
        m_folder->writeAnsi(QStringLiteral("files/") + name, text);
        if (!mdlFile::OpenFileWindow(m_folder->filePath(QStringLiteral("files/") + name), name, 1, 1))
            return 0;
        // Read straight after the open: init() has emptied the table and each test opens one
        // document, so the last number is the one just given.
        return mdlFile::LastDocumentNumber();
    }

    // Indexes the table without a check, so `n` must be the number of an open document; the 0 that
    // open() returns on failure is not one.
    static frmContent &window(int n) { return *documentTable().documents[n]; }
    static EditorControl &editor(int n) { return *window(n).txtContent; }

    // The frame active with the focus in a box of the service panel, away
    // from every document.
    void focusAwayFromDocuments()
    {
        // Keyboard focus is reported only for an active window, so the frame is activated and
        // waited for before the box takes the focus.
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        m_frame->mnuView_ToolBar_Servise_Click();
        m_frame->sstServise->Select(3);
        m_frame->txtServiseScript->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_frame->txtServiseScript);
    }

private slots:
    // Runs before each test and each data row. The folder comes first because the loads read
    // through programPaths(), and every table is emptied before it is filled. The message box hook
    // is in place before the frame exists, so a question gets Ok at once and does not wait for a
    // user.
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
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(900, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        ProgramLoaded() = true;
    }

    // Undoes init() roughly backwards. The popup hook goes first, since it holds a reference to a
    // local variable of the test that set it. Deleted-later objects are flushed once the frame is
    // gone and while the document table still stands, because no event loop runs here to do it.
    // The folder goes last, after everything that may use its files.
    void cleanup()
    {
        frmMain::popupMenuHook = nullptr;
        ProgramLoaded() = false;
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        programTables() = ProgramTables{};
        m_folder.reset();
    }

    // ---- No active document --------------------------------------------------------

    void noActiveDocumentRefuses_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::newRow("undo") << &frmMain::mnuEdit_Undo_Click;
        QTest::newRow("redo") << &frmMain::mnuEdit_Redo_Click;
        QTest::newRow("cut") << &frmMain::mnuEdit_Cut_Click;
        QTest::newRow("copy") << &frmMain::mnuEdit_Copy_Click;
        QTest::newRow("paste") << &frmMain::mnuEdit_Paste_Click;
        QTest::newRow("delete") << &frmMain::mnuEdit_Del_Click;
        QTest::newRow("delete line") << &frmMain::mnuEdit_DelLine_Click;
        QTest::newRow("select line") << &frmMain::mnuEdit_SelectLine_Click;
        QTest::newRow("select all") << &frmMain::mnuEdit_SelectAll_Click;
        QTest::newRow("find") << &frmMain::mnuSearch_Find_Click;
        QTest::newRow("find next") << &frmMain::mnuSearch_FindNext_Click;
        QTest::newRow("replace") << &frmMain::mnuSearch_Replace_Click;
        QTest::newRow("go to line") << &frmMain::mnuSearch_GotoLine_Click;
    }
    // A document that is not the active one is not touched, no dialog opens
    // and the focus stays where it was.
    void noActiveDocumentRefuses()
    {
        QFETCH(Handler, handler);
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("один\nдва\nтри"));
        QVERIFY(n > 0);
        // Selects from the second letter of "два" to after the first of "три"; the replacement
        // below turns the text into "один\nдxри", which gives Undo a step it could take back.
        editor(n).setSelectionRange({1, 1, 2, 1});
        QApplication::clipboard()->setText(QStringLiteral("из буфера"));
        editor(n).replaceSelectedText(QStringLiteral("x")); // something to undo
        const QString before = editor(n).text();
        const EditorRange selection = editor(n).selectionRange();
        focusAwayFromDocuments();
        // 0 means no active document, although document n is still open and could be changed by
        // mistake.
        m_frame->document_active = 0;
        // The document contains this word, so a Find Next that ran would have something to select.
        EditorControl::lastSearch() = EditorSearch{QStringLiteral("один")};

        (m_frame.get()->*handler)();

        QCOMPARE(editor(n).text(), before);
        QCOMPARE(editor(n).selectionRange(), selection);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("из буфера"));
        QCOMPARE(QApplication::focusWidget(), m_frame->txtServiseScript);
        // Catches a modal dialog such as Go To Line. Find and Replace are not modal and live as
        // children of the editor, so the two checks below look for them there.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(editor(n).findChild<EditorFindDialog *>() == nullptr);
        QVERIFY(editor(n).findChild<EditorReplaceDialog *>() == nullptr);
    }

    // A closed document's slot is not acted on either.
    void closedActiveDocumentRefuses()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("один"));
        QVERIFY(window(n).close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Puts back the number of the closed document, whose window has been destroyed by the
        // flush above. The handlers therefore have to check that the slot holds a document; a test
        // for a number other than 0 would let them through.
        m_frame->document_active = n;
        m_frame->mnuEdit_SelectAll_Click();
        m_frame->mnuEdit_DelLine_Click();
        m_frame->mnuEdit_Paste_Click();
        QCOMPARE(m_frame->document_active, n);
    }

    // ---- Commands on the active document ---------------------------------------------

    void undoAndRedo()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("первая строка"));
        editor(n).setSelectionRange({0, 0, 0, 6});
        editor(n).replaceSelectedText(QStringLiteral("вторая"));
        m_frame->mnuEdit_Undo_Click();
        QCOMPARE(editor(n).text(), QStringLiteral("первая строка"));
        m_frame->mnuEdit_Redo_Click();
        QCOMPARE(editor(n).text(), QStringLiteral("вторая строка"));
        // The popup item works on the same undo history: it takes back what Redo has just
        // restored.
        m_frame->mnuPopupText_Undo->trigger();
        QCOMPARE(editor(n).text(), QStringLiteral("первая строка"));
    }

    void clipboardCommands()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("красный зелёный синий"));
        QClipboard *clipboard = QApplication::clipboard();

        // "красный " fills columns 0 to 7, so "зелёный" runs from 8 to 15, the end not included.
        editor(n).setSelectionRange({0, 8, 0, 15});
        m_frame->mnuEdit_Copy_Click();
        QCOMPARE(clipboard->text(), QStringLiteral("зелёный"));
        QCOMPARE(editor(n).text(), QStringLiteral("красный зелёный синий"));

        editor(n).setSelectionRange({0, 0, 0, 8});
        m_frame->mnuEdit_Cut_Click();
        QCOMPARE(clipboard->text(), QStringLiteral("красный "));
        QCOMPARE(editor(n).text(), QStringLiteral("зелёный синий"));

        // An empty range is a caret. The text left by the cut is 13 characters long, so this one
        // stands at its end and the paste appends.
        editor(n).setSelectionRange({0, 13, 0, 13});
        clipboard->setText(QStringLiteral(" и белый"));
        m_frame->mnuEdit_Paste_Click();
        QCOMPARE(editor(n).text(), QStringLiteral("зелёный синий и белый"));

        // Delete leaves the clipboard alone.
        editor(n).setSelectionRange({0, 0, 0, 8});
        m_frame->mnuEdit_Del_Click();
        QCOMPARE(editor(n).text(), QStringLiteral("синий и белый"));
        QCOMPARE(clipboard->text(), QStringLiteral(" и белый"));
    }

    void deleteLine_data()
    {
        QTest::addColumn<QString>("eol");
        QTest::addColumn<EditorRange>("selection");
        QTest::addColumn<QStringList>("lines");
        const QList<std::pair<const char *, QString>> eols = {
            {"LF", QStringLiteral("\n")}, {"CR LF", QStringLiteral("\r\n")}, {"CR", QStringLiteral("\r")}};
        for (const auto &[name, eol] : eols) {
            QTest::addRow("middle line, %s", name)
                << eol << EditorRange{1, 2, 1, 2} << QStringList{"один", "три", "четыре"};
            QTest::addRow("first line, %s", name)
                << eol << EditorRange{0, 0, 0, 0} << QStringList{"два", "три", "четыре"};
            QTest::addRow("two selected lines, %s", name)
                << eol << EditorRange{1, 1, 2, 1} << QStringList{"один", "четыре"};
            // The last line: only its text goes, the break before it stays.
            QTest::addRow("last line, %s", name)
                << eol << EditorRange{3, 3, 3, 3} << QStringList{"один", "два", "три", ""};
        }
    }
    void deleteLine()
    {
        QFETCH(QString, eol);
        QFETCH(EditorRange, selection);
        QFETCH(QStringList, lines);
        const int n = open(QStringLiteral("a.txt"), QStringList{"один", "два", "три", "четыре"}.join(eol));
        editor(n).setSelectionRange(selection);
        m_frame->mnuEdit_DelLine_Click();
        // Joining with the file's own break also proves that the remaining breaks are not
        // converted and that CR LF goes as one unit. For the last line the empty final entry
        // leaves the text ending in a break: "один\nдва\nтри\n".
        QCOMPARE(editor(n).text(), lines.join(eol));
        QVERIFY(!editor(n).hasSelectedText());
    }

    void selectLineAndSelectAll()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("один\r\nдва\r\nтри"));
        editor(n).setSelectionRange({1, 1, 1, 1});
        m_frame->mnuEdit_SelectLine_Click();
        // The selection stops at column 3, after "два", and leaves out the line break; Select All
        // below does include the breaks, as CR LF.
        QCOMPARE(editor(n).selectionRange(), (EditorRange{1, 0, 1, 3}));
        editor(n).setSelectionRange({0, 2, 0, 2});
        m_frame->mnuPopupText_SelLine->trigger();
        QCOMPARE(editor(n).selectedText(), QStringLiteral("один"));
        m_frame->mnuEdit_SelectAll_Click();
        QCOMPARE(editor(n).selectedText(), QStringLiteral("один\r\nдва\r\nтри"));
    }

    // F3 and the popup's Find Next repeat the last search from the selection.
    void findNext()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("кот и кот и КОТ"));
        // The last search is static, not kept per editor, so it can be set here without opening
        // the dialog.
        EditorControl::lastSearch() = EditorSearch{QStringLiteral("кот")};
        editor(n).setSelectionRange({0, 0, 0, 3});
        m_frame->mnuSearch_FindNext_Click();
        QCOMPARE(editor(n).selectionRange(), (EditorRange{0, 6, 0, 9}));
        m_frame->mnuPopupText_FindNext->trigger();
        // The third match is "КОТ" at columns 12 to 15: a search built from the text alone ignores
        // case.
        QCOMPARE(editor(n).selectionRange(), (EditorRange{0, 12, 0, 15}));
    }

    void findAndReplaceShowTheirDialogs()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("текст"));
        m_frame->mnuSearch_Find_Click();
        auto *find = editor(n).findChild<EditorFindDialog *>();
        QVERIFY(find != nullptr);
        QVERIFY(find->isVisible());
        m_frame->mnuSearch_Replace_Click();
        auto *replace = editor(n).findChild<EditorReplaceDialog *>();
        QVERIFY(replace != nullptr);
        QVERIFY(replace->isVisible());
        // Opening Replace hides Find but does not delete it, so the pointer is still good here.
        QVERIFY(!find->isVisible());
        replace->hide();
    }

    // The find dialog stays open while it finds: the caret's panel and the
    // clipboard commands follow each match it selects.
    void findDialogMatchUpdatesStatusAndCommands()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("один\nдва кот"));
        editor(n).setSelectionRange({0, 0, 0, 0});
        m_frame->mnuSearch_Find_Click();
        // With only a caret Cut is off, so finding it enabled later proves that the match switched
        // it on.
        QVERIFY(!m_frame->mnuEdit_Cut->isEnabled());
        auto *find = editor(n).findChild<EditorFindDialog *>();
        QVERIFY(find != nullptr);
        find->findChild<QLineEdit *>(QStringLiteral("txtFind"))->setText(QStringLiteral("кот"));
        QTest::mouseClick(find->findChild<QPushButton *>(QStringLiteral("cmmFind")), Qt::LeftButton);
        QCOMPARE(editor(n).selectionRange(), (EditorRange{1, 4, 1, 7}));
        QCOMPARE(m_frame->sttMain->PanelText(3), QStringLiteral(" 2 : 5 "));
        QVERIFY(m_frame->mnuEdit_Cut->isEnabled());
        QVERIFY(m_frame->mnuEdit_Copy->isEnabled());
        find->hide();
    }

    void gotoLine()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("1\n2\n3\n4\n5"));
        editor(n).setSelectionRange({0, 0, 0, 0});
        bool answered = false;
        // The dialog is modal, so the handler called below returns only once it is closed. The
        // timer is queued beforehand and fires inside the dialog's own event loop; `answered`
        // tells the test that this code really ran to the accept.
        QTimer::singleShot(0, this, [&answered]() {
            auto *dialog = qobject_cast<EditorGotoLineDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // The window is wide enough for its whole title beside the
            // title bar's icon and buttons.
            QVERIFY(dialog->width() >= WindowTitle::NeededWidth(dialog));
            dialog->findChild<QSpinBox *>()->setValue(4);
            answered = true;
            dialog->accept();
        });
        m_frame->mnuSearch_GotoLine_Click();
        QVERIFY(answered);
        QCOMPARE(editor(n).selectionRange(), (EditorRange{3, 0, 3, 0}));
    }

    // Every command gives the focus back to the active document's editor.
    void commandsRefocusTheDocument()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("один\nдва"));
        focusAwayFromDocuments();
        // document_active still names the document while the focus is in the panel, so the command
        // finds its target. One command that only selects and one that edits are tried.
        m_frame->mnuEdit_SelectAll_Click();
        QCOMPARE(QApplication::focusWidget(), &editor(n));
        focusAwayFromDocuments();
        m_frame->mnuEdit_DelLine_Click();
        QCOMPARE(QApplication::focusWidget(), &editor(n));
    }

    // The popup's items, shown by a right click in the editor, reach the same
    // commands as the Edit menu.
    void popupItemsEditTheDocument()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("альфа бета"));
        int shown = 0;
        frmMain::popupMenuHook = [&shown, this](QAction *menu) {
            shown += menu == m_frame->mnuPopupText;
        };
        // Repeats the order of a real right click: selection, mouse release, context menu, item.
        // QAction::trigger() does nothing on a disabled action, so each item must be enabled by
        // the time it is chosen.
        auto choose = [&](int l1, int c1, int l2, int c2, QAction *item) {
            editor(n).setSelectionRange({l1, c1, l2, c2});
            window(n).txtContent_MouseUp();
            window(n).txtContent_ContextMenu(QPoint());
            item->trigger();
        };
        choose(0, 0, 0, 6, m_frame->mnuPopupText_Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("альфа "));
        choose(0, 0, 0, 6, m_frame->mnuPopupText_Del);
        QCOMPARE(editor(n).text(), QStringLiteral("бета"));
        // Delete left the clipboard alone, so this pastes the "альфа " copied in the first step.
        choose(0, 4, 0, 4, m_frame->mnuPopupText_Paste);
        QCOMPARE(editor(n).text(), QStringLiteral("бетаальфа "));
        choose(0, 0, 0, 4, m_frame->mnuPopupText_Cut);
        QCOMPARE(editor(n).text(), QStringLiteral("альфа "));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("бета"));
        // One for each choose() call; the hook counts a menu only when it is mnuPopupText.
        QCOMPARE(shown, 4);
    }

    // While the preview hides the editor, the commands that would change the
    // text leave it alone.
    void previewKeepsTheTextUnchanged()
    {
        const int n = open(QStringLiteral("a.html"), QStringLiteral("<p>один</p>\n<p>два</p>"));
        editor(n).setSelectionRange({0, 0, 0, 3});
        // Gives Paste something to insert, as the selected "<p>" gives Cut and Delete something to
        // remove.
        QApplication::clipboard()->setText(QStringLiteral("вставка"));
        m_frame->mnuView_EditBrowser_Click();
        QVERIFY(window(n).browse_mode);
        const QString before = editor(n).text();
        // Calling the handlers directly bypasses the enabled state of the menu items, so the text
        // has to be protected in the handlers or below them.
        for (Handler handler : {&frmMain::mnuEdit_Cut_Click, &frmMain::mnuEdit_Paste_Click,
                                &frmMain::mnuEdit_Del_Click, &frmMain::mnuEdit_DelLine_Click,
                                &frmMain::mnuEdit_Undo_Click})
            (m_frame.get()->*handler)();
        QCOMPARE(editor(n).text(), before);
        // The same command switches back to the editor.
        m_frame->mnuView_EditBrowser_Click();
        QVERIFY(!window(n).browse_mode);
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestEditMenu)
#include "tst_editmenu.moc"
