// The document window's editing operations on its real editor.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/TextFiles.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/Recoding.h"
#include "documents/frmContent.h"
#include "controls/StatusBar.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include <memory>

// Drives a real frmContent inside a real main window: a test sets text and selection in the
// editor, calls one editing method of the window, then compares text, selection, status bar panels
// or the document record. init() builds one document by hand as number 1 with six known lines, and
// the expected positions are worked out from them. Ranges are start line, start column, end line
// and end column, counted from 0, with the end column just after the last character. Declaring
// EditorRange as a metatype lets the data tables carry such ranges in their columns.
Q_DECLARE_METATYPE(EditorRange)

namespace {

// Reads the file in binary, so line ends and code-page bytes come back as stored. An unreadable
// file gives an empty array, which fails the comparison with a text that isn't empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestContentEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    // A plain pointer that this class doesn't delete; init() replaces it before each test.
    frmContent *m_window = nullptr;

    EditorControl &editor() const { return *m_window->txtContent; }
    EditorRange selection() const { return editor().selectionRange(); }
    void select(int l1, int c1, int l2, int c2) const
    {
        editor().setSelectionRange({l1, c1, l2, c2});
    }

private slots:
    // Opens no file but repeats the steps that make a document: a record, its window, the table
    // slot, the tag with the number, then Load(), which gets no number as an argument. The table
    // is cleared first, so the document gets number 1, which later tests use directly. Both hooks
    // must be in place before the window exists, or a modal box could stop the run.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        programSettings() = ProgramSettings{};
        // Nothing modal: boxes answer Cancel, dialogs are cancelled.
        MessageBox::installTestHook(
            [](const MessageBox::Request &) { return MessageBox::Answer::Cancel; });
        SystemDialogs::installTestHook(
            [](const SystemDialogs::Request &) { return SystemDialogs::Answer{}; });
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlFile::ClearDocumentTable();
        m_frame = std::make_unique<frmMain>();
        m_frame->show();
        ProgramLoaded() = true;
        const int n = mdlFile::AppendDocument();
        DocumentRecord &record = documentTable().document_records[n];
        record.file_name = QStringLiteral("page.html");
        record.code_file = 1;
        record.code_view = 1;
        m_window = new frmContent;
        documentTable().documents[n] = m_window;
        m_window->SetTag(QString::number(n));
        m_window->Load();
        mdlFile::AddWindowMenuItem();
        m_window->show();
        m_window->SetFocusForm();
        // Set last, after loading. The lines are 4, 8, 8, 10, 4 and 4 characters long, and the
        // expected columns below rest on these lengths.
        editor().setText(QStringLiteral("zero\nline one\nline two\nline three\nfour\nfive"));
    }

    void cleanup()
    {
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        ProgramLoaded() = false;
        m_frame.reset();
        mdlFile::ClearDocumentTable();
        m_folder.reset();
    }

    void selectLineText_data()
    {
        QTest::addColumn<EditorRange>("given");
        QTest::addColumn<EditorRange>("expected");
        QTest::newRow("ends at a line start") << EditorRange{2, 3, 5, 0} << EditorRange{2, 0, 4, 4};
        QTest::newRow("ends inside a line") << EditorRange{2, 3, 5, 1} << EditorRange{2, 0, 5, 4};
        // With a bare caret the whole line it stands on is selected, here the 8 characters of
        // "line one".
        QTest::newRow("no selection") << EditorRange{1, 2, 1, 2} << EditorRange{1, 0, 1, 8};
        QTest::newRow("one line") << EditorRange{3, 1, 3, 4} << EditorRange{3, 0, 3, 10};
    }
    void selectLineText()
    {
        QFETCH(EditorRange, given);
        QFETCH(EditorRange, expected);
        editor().setSelectionRange(given);
        m_window->SelectLineText();
        QCOMPARE(selection(), expected);
    }

    void selectAllText()
    {
        m_window->SelectAllText();
        // The last line has number 5 and 4 characters, so the end is 5, 4.
        QCOMPARE(selection(), (EditorRange{0, 0, 5, 4}));
        QCOMPARE(editor().selectedText(), editor().text());
    }

    void pasteText2_data()
    {
        QTest::addColumn<EditorRange>("range");
        QTest::addColumn<QString>("center");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("caret");
        // A centre text wins over the pair: "four" becomes "<br>", and the given "<b>" and "</b>"
        // aren't used.
        QTest::newRow("centre replaces the selection")
            << EditorRange{4, 0, 4, 4} << "<br>" << "<b>" << "</b>" << "<br>" << 4;
        // The caret ends after the closing tag: 1 character before the selection, 3 for "<b>", 1
        // selected and 4 for "</b>" make 9.
        QTest::newRow("wraps the selection")
            << EditorRange{4, 1, 4, 2} << "" << "<b>" << "</b>" << "f<b>o</b>ur" << 9;
        // The caret isn't placed between the tags but after both: 2 + 3 + 4 = 9.
        QTest::newRow("pair without selection")
            << EditorRange{4, 2, 4, 2} << "" << "<b>" << "</b>" << "fo<b></b>ur" << 9;
        QTest::newRow("nothing given") << EditorRange{4, 1, 4, 3} << "" << "" << "" << "four" << 1;
    }
    void pasteText2()
    {
        QFETCH(EditorRange, range);
        QFETCH(QString, center);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, line);
        QFETCH(int, caret);
        editor().setSelectionRange(range);
        m_window->PasteText2(center, before, after);
        QCOMPARE(editor().lineText(4), line);
        QCOMPARE(selection().startColumn, caret);
        // When nothing is given the selection from 1 to 3 needn't collapse, so just its start
        // column is compared in that case. Otherwise the result must be a bare caret.
        if (!(center.isEmpty() && before.isEmpty() && after.isEmpty()))
            QCOMPARE(selection(), (EditorRange{4, caret, 4, caret}));
    }

    // Inserted text takes the document's line end, whatever it was written
    // with; a wrapped selection keeps its own line ends.
    void insertedTextTakesTheDocumentsLineEnd_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<EditorRange>("range");
        QTest::addColumn<QString>("center");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("result");
        QTest::newRow("CR LF lines into an LF document")
            << "ab\ncd" << EditorRange{1, 0, 1, 0} << "<table>\r\n<tr></tr>\r\n</table>\r\n" << "" << ""
            << "ab\n<table>\n<tr></tr>\n</table>\ncd";
        QTest::newRow("a pair around the selection")
            << "ab\ncd" << EditorRange{0, 0, 1, 2} << "" << "<ul>\r\n<li>" << "</li>\r\n</ul>"
            << "<ul>\n<li>ab\ncd</li>\n</ul>";
        // A lone LF and a lone CR both count as line ends, so each becomes CR LF here.
        QTest::newRow("LF lines into a CR LF document")
            << "ab\r\ncd" << EditorRange{0, 2, 0, 2} << "\nx\ry" << "" << ""
            << "ab\r\nx\r\ny\r\ncd";
        // The document has both kinds of line end and CR LF is the one used for inserted text. The
        // LF between "b" and "c" is part of the wrapped selection and stays.
        QTest::newRow("a wrapped selection keeps its mixed line ends")
            << "a\r\nb\nc" << EditorRange{0, 0, 2, 1} << "" << "<p>\n" << "\n</p>"
            << "<p>\r\na\r\nb\nc\r\n</p>";
    }
    void insertedTextTakesTheDocumentsLineEnd()
    {
        QFETCH(QString, document);
        QFETCH(EditorRange, range);
        QFETCH(QString, center);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, result);
        editor().setText(document);
        editor().setSelectionRange(range);
        m_window->PasteText2(center, before, after);
        QCOMPARE(editor().text(), result);
    }

    void pasteTextOfSeveralLines()
    {
        select(0, 4, 0, 4);
        m_window->PasteText(QStringLiteral("\nab\ncd"));
        QCOMPARE(selection(), (EditorRange{2, 2, 2, 2}));
        QCOMPARE(editor().lineText(2), QStringLiteral("cd"));
    }

    void clipboardDelLeavesCaretAtStart_data()
    {
        QTest::addColumn<EditorRange>("range");
        QTest::addColumn<QString>("line");
        // Columns 1 to 4 hold "ine " with its space, so "l" and "one" are left and join to "lone".
        QTest::newRow("selection") << EditorRange{1, 1, 1, 5} << "lone";
        // A bare caret deletes nothing, unlike the Delete key, which would take the next
        // character.
        QTest::newRow("no selection") << EditorRange{1, 3, 1, 3} << "line one";
    }
    void clipboardDelLeavesCaretAtStart()
    {
        QFETCH(EditorRange, range);
        QFETCH(QString, line);
        editor().setSelectionRange(range);
        m_window->ClipboardDel();
        QCOMPARE(editor().lineText(1), line);
        QCOMPARE(selection(), (EditorRange{1, range.startColumn, 1, range.startColumn}));
    }

    void clipboardAndUndo()
    {
        select(1, 0, 1, 4);
        m_window->ClipboardCopy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line"));
        m_window->ClipboardCut();
        QCOMPARE(editor().lineText(1), QStringLiteral(" one"));
        select(5, 4, 5, 4);
        m_window->ClipboardPaste();
        QCOMPARE(editor().lineText(5), QStringLiteral("fiveline"));
        m_window->Undo();
        QCOMPARE(editor().lineText(5), QStringLiteral("five"));
        m_window->Redo();
        QCOMPARE(editor().lineText(5), QStringLiteral("fiveline"));
        // Without a selection cut and copy leave text and clipboard alone.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        select(0, 1, 0, 1);
        m_window->ClipboardCut();
        m_window->ClipboardCopy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(editor().lineText(0), QStringLiteral("zero"));
    }

    void registrText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<EditorRange>("range");
        QTest::addColumn<QString>("line");
        // Mode 0 must leave the text alone even with a selection, and the next row shows that a
        // real mode does nothing without one.
        QTest::newRow("mode 0 does nothing") << 0 << EditorRange{1, 0, 1, 4} << "line one";
        QTest::newRow("empty selection") << 3 << EditorRange{1, 2, 1, 2} << "line one";
        QTest::newRow("upper case") << 3 << EditorRange{1, 0, 1, 4} << "LINE one";
        QTest::newRow("title case") << 5 << EditorRange{1, 0, 1, 8} << "Line One";
    }
    void registrText()
    {
        QFETCH(int, mode);
        QFETCH(EditorRange, range);
        QFETCH(QString, line);
        editor().setSelectionRange(range);
        m_window->RegistrText(mode);
        QCOMPARE(editor().lineText(1), line);
        QCOMPARE(selection(), range); // the converted text stays selected
    }

    // Runs of 3 and 4 spaces shrink to one each, so 10 characters become 5, and the selection
    // shrinks with the text to keep covering all of it.
    void spaceDelText()
    {
        editor().setText(QStringLiteral("a   b    c"));
        select(0, 0, 0, 10);
        m_window->SpaceDelText(1);
        QCOMPARE(editor().text(), QStringLiteral("a b c"));
        QCOMPARE(selection(), (EditorRange{0, 0, 0, 5}));
        select(0, 1, 0, 1);
        m_window->SpaceDelText(1);
        QCOMPARE(editor().text(), QStringLiteral("a b c"));
    }

    void positionCursor_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("toLine");
        QTest::addColumn<int>("toColumn");
        QTest::newRow("current line, column 0") << -1 << 0 << 2 << 0;
        QTest::newRow("current column") << 1 << -1 << 1 << 3;
        QTest::newRow("far past the end") << 1000 << 0 << 5 << 0;
        // Lines count from 0, so in a text of six lines the number 6 is one too high and is
        // brought back to 5, as is 1000 in the row above. The column is kept.
        QTest::newRow("line count lands on the last line") << 6 << 2 << 5 << 2;
    }
    void positionCursor()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, toLine);
        QFETCH(int, toColumn);
        select(2, 3, 2, 3);
        m_window->PositionCursor(line, column);
        QCOMPARE(m_window->PositionLine(), toLine);
        QCOMPARE(m_window->PositionCol(), toColumn);
    }

    void sizePanel_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("panel");
        QTest::newRow("empty") << 0 << "0,00 Kb ";
        QTest::newRow("1536") << 1536 << "1,50 Kb ";
        QTest::newRow("2048") << 2048 << "2,00 Kb ";
        // The panel shows characters divided by 1024 with two decimals, and exact halves go to the
        // even digit: 128 gives 0.125 and so 0,12, while 384 gives 0.375 and so 0,38.
        QTest::newRow("half rounds down to even") << 128 << "0,12 Kb ";
        QTest::newRow("half rounds up to even") << 384 << "0,38 Kb ";
        // The minus sign is just a mark for this test to use a Cyrillic letter; the count is its
        // absolute value. The result matches the 1536 Latin letters above, whereas two bytes a
        // letter would give 3,00.
        QTest::newRow("Cyrillic counts characters") << -1536 << "1,50 Kb ";
    }
    void sizePanel()
    {
        QFETCH(int, characters);
        QFETCH(QString, panel);
        const QChar letter = characters < 0 ? QChar(0x0416) : QLatin1Char('x');
        editor().setText(QString(std::abs(characters), letter));
        m_window->Size_Exchange();
        QCOMPARE(m_frame->sttMain->PanelText(2), panel);
    }

    void positionPanel()
    {
        select(0, 0, 0, 0);
        m_window->Change_Position();
        QCOMPARE(m_frame->sttMain->PanelText(3), QStringLiteral(" 1 : 1 "));
        select(3, 2, 3, 6);
        m_window->Change_Position();
        QCOMPARE(m_frame->sttMain->PanelText(3), QStringLiteral(" 4 : 3 "));
    }

    void pasteReCodeReplacesAllAndNamesCodePages()
    {
        DocumentRecord &record = documentTable().document_records[1];
        // The file and view pages differ, so the panel text below also proves the order: the
        // file's code page first, then the one on view.
        record.code_file = 2;
        record.code_view = 1;
        m_window->PasteReCode(QStringLiteral("new\ntext"), 1);
        QCOMPARE(editor().text(), QStringLiteral("new\ntext"));
        const QVector<CodePageEntry> &pages = programTables().CodePages;
        QCOMPARE(m_frame->sttMain->PanelText(4),
                 pages[2].short_name + QStringLiteral(" / ") + pages[1].short_name
                     + QLatin1Char(' '));
        // One undo brings the old text back.
        m_window->Undo();
        QCOMPARE(editor().lineText(0), QStringLiteral("zero"));
    }

    // Undoing a conversion brings back its code page with the text, redoing
    // it the new one: a save never writes bytes of another code page than
    // the document names.
    void undoingARecodingRestoresTheCodePage()
    {
        const QByteArray original("\xc6\xe0\xf0\n"); // "Жар" in Windows-1251
        const QString path = m_folder->filePath(QStringLiteral("page.html"));
        QVERIFY(mdlLibrary::FileSaveText(path, AnsiCodec::decode(original)));
        // Looks the record up at each use, so no reference into the table is held across the calls
        // that change it.
        auto record = [] () -> DocumentRecord & { return documentTable().document_records[1]; };
        record().file_path = path;
        record().state = 2;
        programSettings().save_code = 1; // back into the file's code page
        editor().setText(AnsiCodec::decode(original));
        // Read back from the editor, so the conversion and the comparison after Undo start from
        // the text as the editor holds it.
        const QString shown = editor().text();
        const QString converted = mdlFile::RecodeText(shown, 1, 2, QStringLiteral("?"));
        // If the conversion changed nothing, the later comparisons couldn't tell the two states
        // apart.
        QVERIFY(converted != shown);
        const QVector<CodePageEntry> &pages = programTables().CodePages;

        m_window->PasteReCode(converted, 2);
        QCOMPARE(record().code_view, 2);
        m_window->Undo();
        QCOMPARE(editor().text(), shown);
        QCOMPARE(record().code_view, 1);
        QCOMPARE(m_frame->sttMain->PanelText(4),
                 pages[1].short_name + QStringLiteral(" / ") + pages[1].short_name + QLatin1Char(' '));
        // View and file are both on page 1 again, so the bytes must be those first written. Had
        // Undo left code_view at 2, the save would convert text that is already in page 1 and
        // change them.
        m_frame->mnuFile_Save_Click();
        QCOMPARE(bytesOf(path), original);

        m_window->Redo();
        QCOMPARE(editor().text(), converted);
        QCOMPARE(record().code_view, 2);
        QCOMPARE(m_frame->sttMain->PanelText(4),
                 pages[1].short_name + QStringLiteral(" / ") + pages[2].short_name + QLatin1Char(' '));
        // Now the text is in page 2 and the file in page 1, so saving converts back and must give
        // the same bytes as before.
        m_frame->mnuFile_Save_Click();
        QCOMPARE(bytesOf(path), original);
    }

    void viewSpaceChange_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void viewSpaceChange()
    {
        QFETCH(bool, on);
        // Setting and menu item start out opposite to the wanted value, so both rows prove a real
        // change.
        programSettings().view_space = !on;
        m_frame->mnuView_ViewSpace->setChecked(!on);
        m_window->ViewSpaceChange(on);
        QCOMPARE(documentTable().document_records[1].view_space, on);
        QCOMPARE(programSettings().view_space, on);
        QCOMPARE(m_frame->mnuView_ViewSpace->isChecked(), on);
        ToolBar *panel = m_window->tlbPanel;
        QCOMPARE(panel->Pressed(panel->IndexOf(QStringLiteral("space"))), on);
        // Several visible modes exist, so anything but WsInvisible counts as on. Record, setting,
        // menu item, panel button and editor must all agree after the one call.
        QCOMPARE(editor().whitespaceVisibility() != QsciScintilla::WsInvisible, on);
    }
};

// Creates main() and the application object that the editor, the clipboard and the windows need;
// the .moc include follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestContentEditing)
#include "tst_contentediting.moc"
