// The document window's keys, tag insertion, commenting out, panel toolbar
// and editor events, driven by real key events on the real editor.

#include "TempProgramFolder.h"

#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "platform/VirtualKeys.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Each test builds a main window over an emptied document table, opens one or more documents in
// it, sends keys or panel clicks, and compares text, selection, record state or status panels with
// the expected values. Documents and languages live in global tables, so init and cleanup reset
// these around every test and every data row. Tests rely on that reset when they read record 1 as
// the first document opened. The metatype declarations let the custom and Qt key types travel
// through the columns that addColumn and QFETCH use.
Q_DECLARE_METATYPE(EditorRange)
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestContentKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    // Created in init after the global tables are emptied and released in cleanup while the
    // temporary folder still exists, because documents with a path point into that folder.
    std::unique_ptr<frmMain> m_frame;

    // Registers a record, hangs a window on it and gives the window focus, in the order the tests
    // need. The returned window is also held in the document table under the number n. States 2
    // and 3 stand for a document with a file, 0 and 1 for a new one, the odd value of each pair
    // being the modified one. The syntax argument is an index into the language lists, as returned
    // by addLanguage.
    frmContent *openDocument(const QString &text, int state, int syntax = 0)
    {
        const int n = mdlFile::AppendDocument();
        DocumentRecord &record = documentTable().document_records[n];
        record.file_name = QStringLiteral("doc%1.html").arg(n);
        // Only the path is set here and no file is written, so a file found at this path later can
        // only come from a save.
        record.file_path = state >= 2 ? m_folder->filePath(record.file_name) : QString();
        record.code_file = 1;
        record.code_view = 1;
        record.syntax = syntax;
        auto *window = new frmContent;
        documentTable().documents[n] = window;
        // The tag carries the record number and is set before Load, so the window can be matched
        // with its record from then on.
        window->SetTag(QString::number(n));
        window->Load();
        mdlFile::AddWindowMenuItem();
        window->show();
        window->SetFocusForm();
        window->txtContent->setText(text);
        // Written last, after the text is in place, so that each test starts from exactly the
        // requested state whatever loading and setText did to it.
        documentTable().document_records[n].state = state;
        return window;
    }

    // A language with the given comment markers (list fields: one word a line).
    int addLanguage(const QString &open, const QString &close, const QString &line)
    {
        // The language lists are parallel: one index addresses the same language in all six, so
        // every list must grow by one entry here. Leaving one out would shift later languages
        // against each other.
        LanguageTables &tables = languageTables();
        LanguageDefinition definition;
        definition.MultiLineComments1 = open;
        definition.MultiLineComments2 = close;
        definition.SingleLineComments = line;
        tables.language_common.append(LanguageCommon{});
        tables.language_definition.append(definition);
        tables.language_lines.append(LanguageLines{});
        LanguageFont font;
        // panelButtonsIndent depends on this width: one step to the left takes off two leading
        // spaces.
        font.TabSize = 2;
        tables.language_font.append(font);
        tables.language_style.append(LanguageStyle{});
        tables.language_colors.append(LanguageColors{});
        return static_cast<int>(tables.language_definition.size()) - 1;
    }

    // Finds the button by its key instead of its position, so the tests don't depend on the order
    // of the buttons in the toolbar.
    static void click(frmContent *window, const QString &key)
    {
        window->tlbPanel->ClickButton(window->tlbPanel->IndexOf(key));
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so nothing a row
    // changes reaches the next one.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        // Drops settings changed by an earlier row, such as save_f2, which decides whether F2 is
        // suppressed.
        programSettings() = ProgramSettings{};
        // Nothing modal: boxes answer Cancel, dialogs are cancelled.
        MessageBox::installTestHook(
            [](const MessageBox::Request &) { return MessageBox::Answer::Cancel; });
        SystemDialogs::installTestHook(
            [](const SystemDialogs::Request &) { return SystemDialogs::Answer{}; });
        // Both tables are emptied before the main window is built, so the first document opened
        // gets number 1.
        languageTables() = LanguageTables{};
        mdlFile::ClearDocumentTable();
        m_frame = std::make_unique<frmMain>();
        m_frame->show();
        // Raised only when the main window is built and shown; cleanup lowers it before that
        // window is destroyed.
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        // The hook set by contextMenuShowsTextPopup captures a local variable by reference, so it
        // must not outlive that test.
        frmMain::popupMenuHook = nullptr;
        ProgramLoaded() = false;
        m_frame.reset();
        mdlFile::ClearDocumentTable();
        languageTables() = LanguageTables{};
        m_folder.reset();
    }

    // All rows start from "abxcd". The caret column is the one expected after the key, with
    // nothing left selected. With x selected, Ctrl+B gives 2 for "ab" plus 8 for "<b>x</b>", which
    // is 10; without a selection the empty pair of tags adds 7, which is 9.
    void tagKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<EditorRange>("range");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("caret");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // A range is start line, start column, end line, end column, all counted from zero. This
        // one is a bare caret after "ab"; the next one selects the single letter x.
        const EditorRange none{0, 2, 0, 2};
        const EditorRange x{0, 2, 0, 3};
        QTest::newRow("Ctrl+B, no selection") << Qt::Key_B << ctrl << none << "ab<b></b>xcd" << 9;
        QTest::newRow("Ctrl+B") << Qt::Key_B << ctrl << x << "ab<b>x</b>cd" << 10;
        // The comma and period keys turn the selected word itself into an opening or closing tag,
        // while the rows with fixed tags wrap it. Ctrl+Enter differs again: its tag replaces the
        // selection.
        QTest::newRow("Ctrl+,") << Qt::Key_Comma << ctrl << x << "ab<x>cd" << 5;
        QTest::newRow("Ctrl+.") << Qt::Key_Period << ctrl << x << "ab</x>cd" << 6;
        QTest::newRow("Ctrl+Shift+M") << Qt::Key_M << ctrlShift << x << "ab<!--x-->cd" << 10;
        QTest::newRow("Ctrl+Shift+C")
            << Qt::Key_C << ctrlShift << x << "ab<center>x</center>cd" << 20;
        QTest::newRow("Ctrl+Shift+A")
            << Qt::Key_A << ctrlShift << x << "ab<a href=\"\">x</a>cd" << 18;
        QTest::newRow("Ctrl+Shift+D") << Qt::Key_D << ctrlShift << x << "ab<div>x</div>cd" << 14;
        QTest::newRow("Ctrl+Enter") << Qt::Key_Return << ctrl << x << "ab<br>cd" << 6;
        QTest::newRow("Ctrl+Space") << Qt::Key_Space << ctrl << none << "ab&nbsp;xcd" << 8;
        QTest::newRow("Ctrl+Z suppressed") << Qt::Key_Z << ctrl << none << "abxcd" << 2;
        QTest::newRow("Ctrl+S suppressed") << Qt::Key_S << ctrl << none << "abxcd" << 2;
        QTest::newRow("Alt+X suppressed") << Qt::Key_X << Qt::KeyboardModifiers(Qt::AltModifier)
                                          << none << "abxcd" << 2;
        // The counterpart to the suppressed rows: the editor's own word deletion still runs and,
        // from the end of the line, removes all five letters.
        QTest::newRow("Ctrl+Backspace reaches the editor")
            << Qt::Key_Backspace << ctrl << EditorRange{0, 5, 0, 5} << "" << 0;
        QTest::newRow("plain letter typed")
            << Qt::Key_Q << Qt::KeyboardModifiers() << none << "abqxcd" << 3;
    }
    void tagKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(EditorRange, range);
        QFETCH(QString, line);
        QFETCH(int, caret);
        frmContent *window = openDocument(QStringLiteral("abxcd"), 2);
        EditorControl *editor = window->txtContent;
        editor->setSelectionRange(range);
        QTest::keyClick(editor, key, modifiers);
        QCOMPARE(editor->text(), line);
        // The selection must be collapsed as well as placed, so both ends are compared with the
        // same caret column.
        QCOMPARE(editor->selectionRange(), (EditorRange{0, caret, 0, caret}));
    }

    // The editor's own undo binding never acts: what was typed stays.
    void ctrlZLeavesTheTypingAlone()
    {
        // The suppressed Ctrl+Z row in tagKeys has no typing to take back, so here a letter is
        // typed first to give undo something it could remove.
        frmContent *window = openDocument(QStringLiteral("abc"), 2);
        window->txtContent->setSelectionRange({0, 3, 0, 3});
        QTest::keyClick(window->txtContent, Qt::Key_Q);
        QTest::keyClick(window->txtContent, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->txtContent->text(), QStringLiteral("abcq"));
    }

    // With Shift the move extends from the old caret, so the selection runs from column 1 of the
    // second line to the end of the text. Ctrl+Home without Shift then drops that selection and
    // leaves a bare caret at the start.
    void ctrlEndAndHomeMoveAndExtend()
    {
        frmContent *window = openDocument(QStringLiteral("one\ntwo\nthree"), 0);
        EditorControl *editor = window->txtContent;
        editor->setSelectionRange({1, 1, 1, 1});
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor->selectedText(), QStringLiteral("wo\nthree"));
        QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 0, 0, 0}));
    }

    // The suppress answer of the editor's key handler.
    void suppressRule_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("saveF2");
        QTest::addColumn<bool>("suppressed");
        // The shift column is a bit mask: 1 for Shift, 2 for Ctrl, 4 for Alt. So 6 is Ctrl+Alt and
        // 3 is Ctrl+Shift. F2 is suppressed only with save_f2 on and no modifier, which the first
        // three rows separate.
        QTest::newRow("F2, save_f2 off") << VirtualKeys::function(2) << 0 << false << false;
        QTest::newRow("F2, save_f2 on") << VirtualKeys::function(2) << 0 << true << true;
        QTest::newRow("Shift+F2") << VirtualKeys::function(2) << 1 << true << false;
        QTest::newRow("Ctrl alone") << VirtualKeys::Control << 2 << false << false;
        QTest::newRow("Alt alone") << VirtualKeys::Menu << 4 << false << false;
        QTest::newRow("Ctrl+Alt+E") << VirtualKeys::letter('E') << 6 << false << true;
        QTest::newRow("Shift+Insert") << VirtualKeys::Insert << 1 << false << true;
        QTest::newRow("Shift+Delete") << VirtualKeys::Delete << 1 << false << true;
        QTest::newRow("Ctrl+Insert") << VirtualKeys::Insert << 2 << false << true;
        // Adding Shift changes the answer: Ctrl+Backspace alone reaches the editor, as a row of
        // tagKeys shows.
        QTest::newRow("Ctrl+Shift+Backspace") << VirtualKeys::Back << 3 << false << true;
        QTest::newRow("Shift+A") << VirtualKeys::letter('A') << 1 << false << false;
    }
    void suppressRule()
    {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(bool, saveF2);
        QFETCH(bool, suppressed);
        programSettings().save_f2 = saveF2;
        frmContent *window = openDocument(QString(), 0);
        // Starts at the opposite of the expected answer, so the row passes only if the handler
        // really writes its result, including an explicit false.
        bool suppress = !suppressed;
        window->txtContent_KeyDown(key, shift, suppress);
        QCOMPARE(suppress, suppressed);
    }

    // The report of a save by key stays over the releases of the keys that
    // ran it, which still show the caret's place; the next key in the editor
    // shows the size again.
    void saveKeysLeaveTheReport_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("saveF2");
        QTest::newRow("Ctrl+S") << Qt::Key_S << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("F2, save_f2 on") << Qt::Key_F2 << Qt::KeyboardModifiers() << true;
    }
    void saveKeysLeaveTheReport()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, saveF2);
        programSettings().save_f2 = saveF2;
        // The key sequence below relies on the editor having real focus, so the test waits until
        // the window is active before opening the document.
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        // 1024 one-byte letters make the size panel read exactly 1,00 Kb later. State 3 gives the
        // document a path and marks it modified, so a save has something to do and must bring the
        // state down to 2.
        frmContent *window = openDocument(QString(1024, QLatin1Char('a')), 3);
        EditorControl *editor = window->txtContent;
        const QString path = documentTable().document_records[1].file_path;
        // The path is escaped because its dots, and on some platforms its separators, have a
        // meaning in a regular expression. Only the time is left open, as two digits on each side
        // of the colon.
        const QString report = QStringLiteral("^\\d\\d:\\d\\d - Файл ")
                               + QRegularExpression::escape(path) + QStringLiteral(" сохранен$");

        // Ctrl is pressed and released as a key of its own, as on a keyboard, because its separate
        // release is one of the events that must not wipe the report.
        if (modifiers & Qt::ControlModifier)
            QTest::keyPress(editor, Qt::Key_Control);
        QTest::keyPress(editor, key, modifiers);
        QVERIFY(QFile::exists(path));
        QCOMPARE(documentTable().document_records[1].state, 2);
        // Emptied between press and release, so the caret position checked below can only have
        // been written by the releases.
        m_frame->sttMain->SetPanelText(3, QString());
        QTest::keyRelease(editor, key, modifiers);
        if (modifiers & Qt::ControlModifier)
            QTest::keyRelease(editor, Qt::Key_Control);
        QVERIFY2(QRegularExpression(report).match(m_frame->sttMain->PanelText(2)).hasMatch(),
                 qPrintable(m_frame->sttMain->PanelText(2)));
        QCOMPARE(m_frame->sttMain->PanelText(3), QStringLiteral(" 1 : 1 "));

        // Moving right changes no text, yet it replaces the report with the size. The panel counts
        // from one, so caret column 1 shows as 2.
        QTest::keyClick(editor, Qt::Key_Right);
        QCOMPARE(m_frame->sttMain->PanelText(2), QStringLiteral("1,00 Kb "));
        QCOMPARE(m_frame->sttMain->PanelText(3), QStringLiteral(" 1 : 2 "));
    }

    // All rows start from the four lines aa, bb, cc and dd. Line markers go to the start of each
    // line touched, while block markers go to the exact ends of the selection.
    void commentSelection_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("line");
        QTest::addColumn<EditorRange>("range");
        QTest::addColumn<QString>("result");
        // The marker field holds two words on separate lines and only the first, "//", is
        // inserted. The selection ends inside the third line, so that line counts too.
        QTest::newRow("line marker on three lines")
            << "" << "" << "//\n#" << EditorRange{0, 1, 2, 1} << "//aa\n//bb\n//cc\ndd";
        // Ending at column 0 of the last line selects none of its characters, so dd stays as it
        // is.
        QTest::newRow("line marker, selection ends at a line start")
            << "" << "" << "//" << EditorRange{1, 0, 3, 0} << "aa\n//bb\n//cc\ndd";
        // With both kinds of marker available, the number of lines decides: several lines get the
        // block pair, a single line gets the line marker, even with nothing selected.
        QTest::newRow("block preferred on several lines")
            << "/*" << "*/" << "//" << EditorRange{0, 1, 1, 1} << "a/*a\nb*/b\ncc\ndd";
        QTest::newRow("line preferred on one line")
            << "/*" << "*/" << "//" << EditorRange{1, 1, 1, 1} << "aa\n//bb\ncc\ndd";
        QTest::newRow("block only on one line")
            << "<!--" << "-->" << "" << EditorRange{2, 0, 2, 1} << "aa\nbb\n<!--c-->c\ndd";
        QTest::newRow("no markers")
            << "" << "" << "" << EditorRange{0, 0, 1, 1} << "aa\nbb\ncc\ndd";
    }
    void commentSelection()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(QString, line);
        QFETCH(EditorRange, range);
        QFETCH(QString, result);
        const int language = addLanguage(open, close, line);
        frmContent *window = openDocument(QStringLiteral("aa\nbb\ncc\ndd"), 2, language);
        window->txtContent->setSelectionRange(range);
        QTest::keyClick(window->txtContent, Qt::Key_Slash, Qt::ControlModifier);
        QCOMPARE(window->txtContent->text(), result);
    }

    // No language is added for index 7, so the comment key must neither change the text nor fail
    // on the lookup.
    void commentWithUnknownLanguageChangesNothing()
    {
        frmContent *window = openDocument(QStringLiteral("aa"), 2, 7);
        window->txtContent->setSelectionRange({0, 0, 0, 2});
        QTest::keyClick(window->txtContent, Qt::Key_Slash, Qt::ControlModifier);
        QCOMPARE(window->txtContent->text(), QStringLiteral("aa"));
    }

    void ctrlDigitActivatesTab()
    {
        openDocument(QString(), 0);
        openDocument(QString(), 0);
        frmContent *third = openDocument(QString(), 0);
        // The document opened last is the active one, so Ctrl+2 below has to make a real switch.
        QCOMPARE(m_frame->document_active, 3);
        QTest::keyClick(third->txtContent, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(m_frame->document_active, 2);
        // A tab position without a document does nothing.
        QTest::keyClick(documentTable().documents[2]->txtContent, Qt::Key_7, Qt::ControlModifier);
        QCOMPARE(m_frame->document_active, 2);
        // Checks that the digit keys did not also type into the document the switch started from.
        QCOMPARE(third->txtContent->text(), QString());
    }

    // A modified document keeps its origin: 2 becomes 3 for one with a file and 0 becomes 1 for a
    // new one. The second key shows that further typing doesn't push the state on.
    void typingMarksTheDocumentModified_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("modified");
        QTest::newRow("file") << 2 << 3;
        QTest::newRow("new") << 0 << 1;
        QTest::newRow("already modified") << 3 << 3;
    }
    void typingMarksTheDocumentModified()
    {
        QFETCH(int, state);
        QFETCH(int, modified);
        frmContent *window = openDocument(QStringLiteral("text"), state);
        QTest::keyClick(window->txtContent, Qt::Key_A);
        QCOMPARE(documentTable().document_records[1].state, modified);
        QTest::keyClick(window->txtContent, Qt::Key_B);
        QCOMPARE(documentTable().document_records[1].state, modified);
        // After setText the caret is at the start, so the typed letters stand before the old text.
        QCOMPARE(window->txtContent->text(), QStringLiteral("abtext"));
    }

    void panelButtonsMoveTheCaret()
    {
        frmContent *window = openDocument(QStringLiteral("one\ntwo\nthree"), 0);
        EditorControl *editor = window->txtContent;
        editor->setSelectionRange({1, 1, 1, 1});
        click(window, QStringLiteral("last"));
        // The button goes to the start of the last line, not to the end of the text as Ctrl+End
        // does.
        QCOMPARE(editor->selectionRange(), (EditorRange{2, 0, 2, 0}));
        click(window, QStringLiteral("first"));
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 0, 0, 0}));
        // In preview view they do nothing.
        window->browse_mode = true;
        click(window, QStringLiteral("last"));
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 0, 0, 0}));
    }

    // Lines count from zero here, so the bookmarks sit on the second and fourth lines. Each step
    // depends on where the one before left the caret.
    void panelButtonsBookmarks()
    {
        frmContent *window = openDocument(QStringLiteral("one\ntwo\nthree\nfour"), 0);
        EditorControl *editor = window->txtContent;
        editor->setSelectionRange({1, 0, 1, 0});
        click(window, QStringLiteral("create"));
        editor->setSelectionRange({3, 0, 3, 0});
        click(window, QStringLiteral("create"));
        QCOMPARE(editor->bookmarks(), (QList<int>{1, 3}));
        click(window, QStringLiteral("previous"));
        QCOMPARE(window->PositionLine(), 1);
        click(window, QStringLiteral("next"));
        QCOMPARE(window->PositionLine(), 3);
        click(window, QStringLiteral("delete"));
        QCOMPARE(editor->bookmarks(), (QList<int>{1}));
        QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window->PositionLine(), 1);
    }

    void panelButtonsIndent()
    {
        const int language = addLanguage(QString(), QString(), QString());
        frmContent *window = openDocument(QStringLiteral("one\n  two\nthree"), 2, language);
        EditorControl *editor = window->txtContent;
        // The range touches two lines without covering either fully, and both are shifted whole.
        // It isn't set again between the clicks, so the selection must still span both lines after
        // each shift.
        editor->setSelectionRange({0, 1, 1, 1});
        click(window, QStringLiteral("right"));
        QCOMPARE(editor->text(), QStringLiteral("\tone\n\t  two\nthree"));
        click(window, QStringLiteral("left"));
        // The first click takes off the added tab, the second the two original spaces before
        // "two". By then "one" has no indent left and must keep its letters.
        click(window, QStringLiteral("left"));
        QCOMPARE(editor->text(), QStringLiteral("one\ntwo\nthree"));
    }

    void panelButtonsDisplay()
    {
        frmContent *window = openDocument(QString(), 0);
        // The starting value is read rather than assumed, so the check holds for either default.
        const bool numbers = window->txtContent->lineNumbersVisible();
        click(window, QStringLiteral("number"));
        QCOMPARE(window->txtContent->lineNumbersVisible(), !numbers);
        click(window, QStringLiteral("space"));
        QVERIFY(documentTable().document_records[1].view_space);
        click(window, QStringLiteral("space"));
        QVERIFY(!documentTable().document_records[1].view_space);
        // The work-panel command of the main window does the hiding.
        QVERIFY(m_frame->mnuView_WorkPanel->isChecked());
        click(window, QStringLiteral("visible"));
        QVERIFY(!m_frame->mnuView_WorkPanel->isChecked());
        QVERIFY(!window->panel_visible);
        QVERIFY(!window->tlbPanel->isVisible());
    }

    void contextMenuShowsTextPopup()
    {
        frmContent *window = openDocument(QString(), 0);
        QAction *shown = nullptr;
        // Records which menu was asked for instead of opening it, since an open popup would wait
        // for the user and stall the test.
        frmMain::popupMenuHook = [&shown](QAction *menu) { shown = menu; };
        window->txtContent_ContextMenu(QPoint());
        QCOMPARE(shown, m_frame->mnuPopupText);
    }
};

// Creates the application object that widgets need and runs the private slots. A slot whose name
// ends in _data isn't a test of its own but supplies the rows for the slot of the same name.
QTEST_MAIN(TestContentKeys)
#include "tst_contentkeys.moc"
