// The View menu's commands on real documents opened from files: code pages,
// syntax, letter case and transliteration, blank removal, the two line
// operations, preview, outer browser and non-printing characters.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "controls/MenuArray.h"
#include "controls/TabStrip.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/EditorLanguage.h"
#include "platform/EditorLexer.h"
#include "platform/HtmlViewer.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

// Runs the View menu's commands on a frmMain built anew for each test over a temporary program
// folder. A test writes a file and opens it through open(), and the number it gets back leads to
// the window, the editor and the document record. Commands run either by a direct call of the
// handler or by triggering the menu item, and the outcome is read from the text, the record, the
// check marks and the keyboard focus. Settings, tables, languages and documents are global, so
// init() resets them before the frame exists and cleanup() takes the frame down before it clears
// the documents.
Q_DECLARE_METATYPE(EditorRange)

using Handler = void (frmMain::*)();
// A test column can only hold a type known to Qt's meta-type system. With the handler registered,
// one test body can serve many commands, each row naming its own.
Q_DECLARE_METATYPE(Handler)

namespace {

// The name goes into the row name through %s, so it is a plain C string. The break itself joins
// both the given and the expected lines, which makes a command that rewrites the remaining breaks
// in another style fail.
const QList<std::pair<const char *, QString>> kLineEnds = {
    {"LF", QStringLiteral("\n")}, {"CR LF", QStringLiteral("\r\n")}, {"CR", QStringLiteral("\r")}};

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data fills the rows for the slot of
// the same name. The helpers above "private slots" are therefore not run as tests.
class TestViewMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    // Declared after the folder, so it is also destroyed before it if cleanup() did not get that
    // far.
    std::unique_ptr<frmMain> m_frame;
    // Filled by the Shell hook set in init(), in place of a browser being started.
    QList<QUrl> m_shellOpened;

    // Opens `text`, written as a file, as a document; its number (0 on failure).
    int open(const QString &name, const QString &text)
    {
        m_folder->writeAnsi(QStringLiteral("files/") + name, text);
        if (!mdlFile::OpenFileWindow(m_folder->filePath(QStringLiteral("files/") + name), name, 1, 1))
            return 0;
        // Read straight after opening, so that it is the number of this document and not of a
        // later one.
        return mdlFile::LastDocumentNumber();
    }

    // These helpers check nothing: n must be the number of a document that is open now.
    static frmContent &window(int n) { return *documentTable().documents[n]; }
    static EditorControl &editor(int n) { return *window(n).txtContent; }
    // Returns a reference, so a later read shows what a command changed. A test that needs the
    // earlier state has to copy the record first, as the "kept" variables do.
    static DocumentRecord &record(int n) { return documentTable().document_records[n]; }

    // Gives the indexes in ascending order. Comparing the whole list, not just one item, also
    // proves that the old mark is gone: {2} after a choice of item 2 means item 1 is no longer
    // checked.
    static QList<int> checkedItems(const MenuArray &items)
    {
        QList<int> checked;
        for (int i = 0; i <= items.UBound(); ++i) {
            // The array may have gaps, so an index is tested for existence before its item is
            // asked for its mark.
            if (items.exists(i) && items.checked(i))
                checked.append(i);
        }
        return checked;
    }

    // Puts the focus into a field outside the documents, so that a later check can tell a command
    // that returns the focus to the editor from one that leaves it alone.
    void focusAwayFromDocuments()
    {
        m_frame->activateWindow();
        // QApplication reports a focus widget only while one of its windows is active, so the
        // checks on focus depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        m_frame->mnuView_ToolBar_Servise_Click();
        // The field has to be visible to take the focus, so the tool bar and its tab come before
        // setFocus().
        m_frame->sstServise->Select(3);
        m_frame->txtServiseScript->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_frame->txtServiseScript);
    }

private slots:
    // QTest calls this before every row as well as every plain test, so no row sees the documents
    // or settings of the one before it.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        // The tests choose code pages 2 and 3, so the table must reach at least index 3.
        QVERIFY(programTables().CodePages.size() > 3);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        mdlFile::ClearDocumentTable();
        // Answers at once, so a command that asks something does not stop the run at a modal box.
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
        m_shellOpened.clear();
        Shell::installTestHook([this](const Shell::Request &request) {
            m_shellOpened.append(request.url);
            return true;
        });
        m_frame = std::make_unique<frmMain>();
        // Neither menu builder is given the frame or the tables, so both run after the tables are
        // loaded and the frame is created.
        mdlLanguage::BuildLanguageMenu();
        mdlLoad::FillCodePageMenus();
        m_frame->resize(900, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        // Set last, when the tables, menus and window are ready; cleanup() clears it first for the
        // same reason.
        ProgramLoaded() = true;
    }

    // The order matters: the frame goes while the hooks, the tables and the files still exist, so
    // whatever its destruction calls still finds them.
    void cleanup()
    {
        ProgramLoaded() = false;
        m_frame.reset();
        // Objects given to deleteLater() wait for an event loop. Sending their events here
        // destroys them before the document table is cleared and before the next test builds its
        // frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        // The hook holds a pointer to this object, so it must not outlast the test.
        Shell::removeTestHook();
        MessageBox::removeTestHook();
        programTables() = ProgramTables{};
        m_folder.reset();
    }

    // ---- No active document --------------------------------------------------------

    void noActiveDocumentRefuses_data()
    {
        // The rows differ only in the command; document and expectations are shared. The code page
        // and syntax lists are driven by item and have a test of their own.
        QTest::addColumn<Handler>("handler");
        QTest::newRow("alphabet") << &frmMain::mnuView_Registr_Alphabet_Click;
        QTest::newRow("translit") << &frmMain::mnuView_Registr_Translit_Click;
        QTest::newRow("upper") << &frmMain::mnuView_Registr_Big_Click;
        QTest::newRow("lower") << &frmMain::mnuView_Registr_Small_Click;
        QTest::newRow("title") << &frmMain::mnuView_Registr_First_Click;
        QTest::newRow("toggle") << &frmMain::mnuView_Registr_Switch_Click;
        QTest::newRow("sentence") << &frmMain::mnuView_Registr_Text_Click;
        QTest::newRow("double blanks") << &frmMain::mnuView_Space_Double_Click;
        QTest::newRow("line starts") << &frmMain::mnuView_Space_LineStart_Click;
        QTest::newRow("line ends") << &frmMain::mnuView_Space_LineEnd_Click;
        QTest::newRow("join") << &frmMain::mnuView_Line_Join_Click;
        QTest::newRow("empty lines") << &frmMain::mnuView_Line_DelEmpty_Click;
        QTest::newRow("outer browser") << &frmMain::mnuView_OuterBrowser_Click;
        QTest::newRow("preview") << &frmMain::mnuView_EditBrowser_Click;
        QTest::newRow("non-printing") << &frmMain::mnuView_ViewSpace_Click;
    }
    // A document that is not the active one is not touched and the focus
    // stays where it was.
    void noActiveDocumentRefuses()
    {
        QFETCH(Handler, handler);
        // The text has something for the editing commands to change: letters in both cases, a
        // double blank, a blank at a line end, an empty line and blanks at a line start. A command
        // that ran after all would show.
        const int n = open(QStringLiteral("a.html"), QStringLiteral("Первая  строка \n\n  вторая"));
        QVERIFY(n > 0);
        // The case commands do nothing without a selection, so without this their rows would pass
        // for the wrong reason.
        m_frame->mnuEdit_SelectAll_Click();
        const QString before = editor(n).text();
        const DocumentRecord kept = record(n);
        focusAwayFromDocuments();
        // The document stays open and only the active number becomes 0, so a command that falls
        // back on some other document is caught.
        m_frame->document_active = 0;

        (m_frame.get()->*handler)();

        QCOMPARE(editor(n).text(), before);
        QVERIFY(!window(n).browse_mode);
        QCOMPARE(record(n).view_space, kept.view_space);
        QVERIFY(m_shellOpened.isEmpty());
        QCOMPARE(QApplication::focusWidget(), m_frame->txtServiseScript);
    }

    void noActiveDocumentListsRefuse()
    {
        const int n = open(QStringLiteral("a.html"), QStringLiteral("<p>"));
        const DocumentRecord kept = record(n);
        focusAwayFromDocuments();
        m_frame->document_active = 0;
        // Triggering the item, not calling the handler, also covers the connection between the
        // two.
        m_frame->mnuView_CodeView_File_List->item(3)->trigger();
        m_frame->mnuView_CodeView_View_List->item(3)->trigger();
        m_frame->mnuView_Syntax_Lang->item(2)->trigger();
        QCOMPARE(record(n).code_file, kept.code_file);
        QCOMPARE(record(n).code_view, kept.code_view);
        QCOMPARE(record(n).syntax, kept.syntax);
        QCOMPARE(QApplication::focusWidget(), m_frame->txtServiseScript);
    }

    // ---- Letter case, transliteration, blanks ------------------------------------------

    void textTransformations_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        // The literals are UTF-8, so they are decoded explicitly; the lambda keeps that out of the
        // rows.
        auto row = [](const char *name, Handler handler, const char *given, const char *expected) {
            QTest::newRow(name) << handler << QString::fromUtf8(given) << QString::fromUtf8(expected);
        };
        row("upper case", &frmMain::mnuView_Registr_Big_Click, "Съешь же ещё этих булок, ok",
            "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ БУЛОК, OK");
        row("lower case", &frmMain::mnuView_Registr_Small_Click, "ЁЛКА Москва OK", "ёлка москва ok");
        row("title case", &frmMain::mnuView_Registr_First_Click, "как в ЗАГОЛОВКАХ",
            "Как В Заголовках");
        row("case toggle", &frmMain::mnuView_Registr_Switch_Click, "Привет World", "пРИВЕТ wORLD");
        // A capital follows a full stop with or without a blank after it. The first word stays
        // small, even in the run where the line above the selection ends in a full stop: only the
        // selected text counts.
        row("sentence case", &frmMain::mnuView_Registr_Text_Click, "ПЕРВОЕ. ВТОРОЕ.ТРЕТЬЕ",
            "первое. Второе.Третье");
        // Characters are mapped by key, punctuation included: the key that gives "?" in the Latin
        // layout gives "," in the Russian one.
        row("layout Latin to Russian", &frmMain::mnuView_Registr_Alphabet_Click, "Ghbdtn? vbh",
            "Привет, мир");
        // Same handler as the row above, so the direction has to come from the text itself.
        row("layout Russian to Latin", &frmMain::mnuView_Registr_Alphabet_Click, "Привет мир",
            "Ghbdtn vbh");
        // One capital may become several: "Щ" gives "SCH", all in capitals, while "Э" gives "E'"
        // with an apostrophe.
        row("transliteration Cyrillic", &frmMain::mnuView_Registr_Translit_Click,
            "Щука и ёж, Эхо", "SCHuka i yozh, E'xo");
        // The way back takes the longest group, "sch" as one letter, and a capital first letter is
        // enough: "Yozh" gives "Ёж".
        row("transliteration Latin", &frmMain::mnuView_Registr_Translit_Click,
            "privet, schuka i Yozh", "привет, щука и Ёж");
        row("double blanks", &frmMain::mnuView_Space_Double_Click, "а  б   в", "а б в");
    }
    // Each conversion on one selected line leaves the lines around it alone,
    // and on the whole text converts all of it.
    void textTransformations()
    {
        QFETCH(Handler, handler);
        QFETCH(QString, given);
        QFETCH(QString, expected);

        // The outer lines hold capital and small letters and a full stop, so a conversion that
        // spills over the selection changes them.
        const QString around = QStringLiteral("Начало.\r\n%1\r\nКонец.");
        const int part = open(QStringLiteral("part.txt"), around.arg(given));
        // A range is start line, start column, end line, end column, counted from 0. This one
        // covers the middle line without its break.
        editor(part).setSelectionRange({1, 0, 1, editor(part).lineTextLength(1)});
        (m_frame.get()->*handler)();
        QCOMPARE(editor(part).text(), around.arg(expected));

        // The newly opened document becomes the active one, so the same handler now works on it.
        const int whole = open(QStringLiteral("whole.txt"), given);
        m_frame->mnuEdit_SelectAll_Click();
        (m_frame.get()->*handler)();
        QCOMPARE(editor(whole).text(), expected);
    }

    // On the whole text, and on a selection whose lines outside it stay as
    // they are.
    void blanksAtLineStartsAndEnds_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QString>("eol");
        QTest::addColumn<EditorRange>("selection");
        QTest::addColumn<QStringList>("expected");
        const EditorRange all{0, 0, 2, 4};
        for (const auto &[name, eol] : kLineEnds) {
            // Blanks go only after a break that lies inside the selection. The first line has none
            // before it and keeps its blanks, even when the whole text is selected.
            QTest::addRow("line starts, %s", name) << &frmMain::mnuView_Space_LineStart_Click << eol
                                                   << all << QStringList{"  а ", "б  ", "в "};
            QTest::addRow("line starts, last two lines, %s", name)
                << &frmMain::mnuView_Space_LineStart_Click << eol << EditorRange{1, 0, 2, 4}
                << QStringList{"  а ", "  б  ", "в "};
            // The mirror case: blanks go only before a selected break, so the last line keeps its
            // own.
            QTest::addRow("line ends, %s", name) << &frmMain::mnuView_Space_LineEnd_Click << eol
                                                 << all << QStringList{"  а", "  б", "  в "};
            QTest::addRow("line ends, first two lines, %s", name)
                << &frmMain::mnuView_Space_LineEnd_Click << eol << EditorRange{0, 0, 1, 5}
                << QStringList{"  а", "  б  ", "  в "};
        }
    }
    void blanksAtLineStartsAndEnds()
    {
        QFETCH(Handler, handler);
        QFETCH(QString, eol);
        QFETCH(EditorRange, selection);
        QFETCH(QStringList, expected);
        const int n = open(QStringLiteral("a.txt"), QStringList{"  а ", "  б  ", "  в "}.join(eol));
        editor(n).setSelectionRange(selection);
        (m_frame.get()->*handler)();
        QCOMPARE(editor(n).text(), expected.join(eol));
    }

    void caseCommandsNeedASelection()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("строка"));
        // Start and end are equal, a bare caret inside the word. The commands must not widen it to
        // the word or the line.
        editor(n).setSelectionRange({0, 2, 0, 2});
        m_frame->mnuView_Registr_Big_Click();
        m_frame->mnuView_Registr_Translit_Click();
        QCOMPARE(editor(n).text(), QStringLiteral("строка"));
    }

    // ---- Joining lines and removing empty lines -----------------------------------------

    void joinLines_data()
    {
        QTest::addColumn<QString>("eol");
        QTest::addColumn<EditorRange>("selection");
        QTest::addColumn<QStringList>("lines");
        for (const auto &[name, eol] : kLineEnds) {
            // The selection grows to whole lines; the break after the last stays.
            QTest::addRow("three lines, %s", name)
                << eol << EditorRange{0, 2, 2, 1} << QStringList{"альфа бета гамма", "дельта"};
            // One line has no break inside it, so nothing is joined, and the undo that follows in
            // the test must leave the text as it was too.
            QTest::addRow("caret only, %s", name)
                << eol << EditorRange{1, 2, 1, 2} << QStringList{"альфа", "бета", "гамма", "дельта"};
            // "дельта" has six letters, so the range ends at the end of the text, where no break
            // follows.
            QTest::addRow("whole text, %s", name)
                << eol << EditorRange{0, 0, 3, 6} << QStringList{"альфа бета гамма дельта"};
        }
    }
    void joinLines()
    {
        QFETCH(QString, eol);
        QFETCH(EditorRange, selection);
        QFETCH(QStringList, lines);
        const int n = open(QStringLiteral("a.txt"), QStringList{"альфа", "бета", "гамма", "дельта"}.join(eol));
        editor(n).setSelectionRange(selection);
        m_frame->mnuView_Line_Join_Click();
        // Joined lines are separated by one blank, and the breaks that remain keep their kind.
        QCOMPARE(editor(n).text(), lines.join(eol));
        // One step of undo brings the lines back.
        m_frame->mnuEdit_Undo_Click();
        QCOMPARE(editor(n).text(), QStringList({"альфа", "бета", "гамма", "дельта"}).join(eol));
    }

    void deleteEmptyLines_data()
    {
        QTest::addColumn<QString>("eol");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<EditorRange>("selection");
        QTest::addColumn<QStringList>("expected");
        for (const auto &[name, eol] : kLineEnds) {
            // A run of any length closes up: the two empty lines after "а" and the one after "б"
            // both go, and six lines become three.
            QTest::addRow("runs of empty lines, %s", name)
                << eol << QStringList{"а", "", "", "б", "", "в"} << EditorRange{0, 0, 5, 1}
                << QStringList{"а", "б", "в"};
            // Empty means no characters at all; a line of blanks or a tab counts as text.
            QTest::addRow("a line of blanks stays, %s", name)
                << eol << QStringList{"а", "  ", "\t", "б"} << EditorRange{0, 0, 3, 1}
                << QStringList{"а", "  ", "\t", "б"};
            QTest::addRow("empty first selected line stays, %s", name)
                << eol << QStringList{"х", "", "б", "", "", "в"} << EditorRange{1, 0, 2, 1}
                << QStringList{"х", "", "б", "", "", "в"};
            // The selection runs from the end of "а" to the start of "б" and holds three breaks.
            // One of the two empty lines goes and one remains; the pair after "б" is not touched.
            QTest::addRow("outside the selection stays, %s", name)
                << eol << QStringList{"а", "", "", "б", "", "", "в"} << EditorRange{0, 1, 3, 0}
                << QStringList{"а", "", "б", "", "", "в"};
        }
    }
    void deleteEmptyLines()
    {
        QFETCH(QString, eol);
        QFETCH(QStringList, given);
        QFETCH(EditorRange, selection);
        QFETCH(QStringList, expected);
        const int n = open(QStringLiteral("a.txt"), given.join(eol));
        editor(n).setSelectionRange(selection);
        m_frame->mnuView_Line_DelEmpty_Click();
        QCOMPARE(editor(n).text(), expected.join(eol));
    }

    // ---- Code pages and syntax ------------------------------------------------------------

    // A choice in either list sets only its own code page of the document and
    // moves only its own check mark; the text is not converted.
    void codePageLists()
    {
        const int n = open(QStringLiteral("a.txt"), QStringLiteral("Текст"));
        // Both code pages start at 1. The test then picks 2 for one and 3 for the other, so a
        // mix-up of the two lists shows in the numbers.
        QCOMPARE(record(n).code_file, 1);
        QCOMPARE(record(n).code_view, 1);
        focusAwayFromDocuments();

        m_frame->mnuView_CodeView_File_List->item(2)->trigger();
        QCOMPARE(record(n).code_file, 2);
        QCOMPARE(record(n).code_view, 1);
        QCOMPARE(checkedItems(*m_frame->mnuView_CodeView_File_List), QList<int>{2});
        QCOMPARE(checkedItems(*m_frame->mnuView_CodeView_View_List), QList<int>{1});
        // A choice that takes effect hands the focus back to the editor, unlike one refused for
        // lack of an active document.
        QCOMPARE(QApplication::focusWidget(), &editor(n));

        m_frame->mnuView_CodeView_View_List->item(3)->trigger();
        QCOMPARE(record(n).code_file, 2);
        QCOMPARE(record(n).code_view, 3);
        QCOMPARE(checkedItems(*m_frame->mnuView_CodeView_File_List), QList<int>{2});
        QCOMPARE(checkedItems(*m_frame->mnuView_CodeView_View_List), QList<int>{3});
        QCOMPARE(editor(n).text(), QStringLiteral("Текст"));

        // An index past the table changes nothing.
        m_frame->mnuView_CodeView_File_List_Click(99);
        QCOMPARE(record(n).code_file, 2);
    }

    void syntaxList()
    {
        const int n = open(QStringLiteral("a.html"), QStringLiteral("<p>x</p>"));
        // Looked up by name, because the index depends on the syntax list that was loaded.
        const int html = mdlLanguage::FindLanguage(QStringLiteral("HTML"));
        const int css = mdlLanguage::FindLanguage(QStringLiteral("CSS"));
        QVERIFY(html > 0 && css > 0);
        // The .html extension alone has already chosen the language on opening.
        QCOMPARE(checkedItems(*m_frame->mnuView_Syntax_Lang), QList<int>{html});
        focusAwayFromDocuments();

        m_frame->mnuView_Syntax_Lang->item(css)->trigger();
        QCOMPARE(record(n).syntax, css);
        QCOMPARE(checkedItems(*m_frame->mnuView_Syntax_Lang), QList<int>{css});
        // The cast gives null when the editor has no lexer or one of another class, so it is
        // checked before use.
        auto *lexer = qobject_cast<EditorLexer *>(editor(n).lexer());
        QVERIFY(lexer != nullptr);
        // The record could change without the editor following; the keywords show that the lexer
        // really works with CSS.
        QCOMPARE(lexer->language().keywords, EditorLanguages::Find(QStringLiteral("CSS"))->keywords);
        QCOMPARE(QApplication::focusWidget(), &editor(n));
        QCOMPARE(editor(n).text(), QStringLiteral("<p>x</p>"));

        m_frame->mnuView_Syntax_Lang_Click(mdlLanguage::LanguageCount() + 1);
        QCOMPARE(record(n).syntax, css);
    }

    // ---- Display ---------------------------------------------------------------------------

    void nonPrintingCharacters()
    {
        // Two documents are needed to show that the setting belongs to each one. The second,
        // opened last, is the active one.
        const int first = open(QStringLiteral("a.txt"), QStringLiteral("a b"));
        const int second = open(QStringLiteral("b.txt"), QStringLiteral("c d"));
        QVERIFY(!record(second).view_space);

        // trigger() flips the mark of a checkable action before its handler runs, while the direct
        // call further down does not. Both ways must end with the mark equal to the record.
        m_frame->mnuView_ViewSpace->trigger();
        QVERIFY(record(second).view_space);
        QVERIFY(m_frame->mnuView_ViewSpace->isChecked());
        QVERIFY(programSettings().view_space);
        QCOMPARE(editor(second).whitespaceVisibility(), QsciScintilla::WsVisible);

        // Moving between documents must bring the menu's mark in line with the record of the one
        // entered: off for the first, on for the second.
        window(first).SetFocusForm();
        QVERIFY(!m_frame->mnuView_ViewSpace->isChecked());
        window(second).SetFocusForm();
        QVERIFY(m_frame->mnuView_ViewSpace->isChecked());

        m_frame->mnuView_ViewSpace_Click();
        QVERIFY(!record(second).view_space);
        QVERIFY(!m_frame->mnuView_ViewSpace->isChecked());
        QVERIFY(!programSettings().view_space);
        QCOMPARE(editor(second).whitespaceVisibility(), QsciScintilla::WsInvisible);
    }

    // F12 and the popup's item switch between editor and preview and give
    // the focus back to the document; in the preview the text commands leave
    // the text alone.
    void editorAndPreview()
    {
        const int n = open(QStringLiteral("a.html"), QStringLiteral("<p>текст</p>"));
        focusAwayFromDocuments();
        m_frame->mnuView_EditBrowser_Click();
        QVERIFY(window(n).browse_mode);
        QVERIFY(window(n).brwIE != nullptr);
        QVERIFY(window(n).brwIE->isVisible());

        // Gives the commands a selection to work on, so that the unchanged text is due to the
        // preview.
        m_frame->mnuEdit_SelectAll_Click();
        m_frame->mnuView_Registr_Big_Click();
        m_frame->mnuView_Line_Join_Click();
        QCOMPARE(editor(n).text(), QStringLiteral("<p>текст</p>"));

        // The items are enabled or disabled when the menu opens, so this handler is called before
        // each look at them.
        m_frame->mnuView_Click();
        QVERIFY(!m_frame->mnuView_Registr->isEnabled());
        // This item must stay usable in the preview, as it is the way back to the editor.
        QVERIFY(m_frame->mnuView_EditBrowser->isEnabled());

        m_frame->mnuPopupText_Browser->trigger();
        QVERIFY(!window(n).browse_mode);
        QCOMPARE(QApplication::focusWidget(), &editor(n));
        m_frame->mnuView_Click();
        QVERIFY(m_frame->mnuView_Registr->isEnabled());
    }

    // F11 opens the document in the outer browser and leaves the focus alone.
    void outerBrowser()
    {
        const int n = open(QStringLiteral("a.html"), QStringLiteral("<p>текст</p>"));
        QVERIFY(n > 0);
        focusAwayFromDocuments();
        m_frame->mnuView_OuterBrowser_Click();
        QCOMPARE(m_shellOpened.size(), 1);
        // The browser gets the window's filetmp_path. The request carries a URL, so it is turned
        // back into a file path to compare.
        QCOMPARE(m_shellOpened.first().toLocalFile(), window(n).filetmp_path);
        QCOMPARE(QApplication::focusWidget(), m_frame->txtServiseScript);
    }

    void viewMenuOpeningWithoutDocument()
    {
        // Enabled by hand first, so the check proves that opening the menu turns it off and not
        // that it began that way.
        m_frame->mnuView_Registr->setEnabled(true);
        m_frame->mnuView_Click();
        QVERIFY(!m_frame->mnuView_Registr->isEnabled());
        QVERIFY(!m_frame->mnuView_EditBrowser->isEnabled());
    }
};

// Creates the application object the widgets need and runs the tests. The class is declared in a
// .cpp file, so its moc output has to be included at the end.
QTEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
