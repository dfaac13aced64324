/*
 * Checks how the file list of a script entry becomes documents, in three stages: splitting the
 * list into items, turning items into steps, and running the steps in a real main window. The
 * first two stages need no window, as ScriptNodeSteps is told by a flag whether a document is
 * active. The running tests call showFrame() first, then setScripts(), then RunScriptNodeFiles(),
 * and read the result from the document table and the recorded message boxes. Tables, settings and
 * documents are global, so init() and cleanup() reset them around each test.
 */
#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/ScriptRunner.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include <QTest>

#include <memory>

// A step as text: "name|text", or "|text" for pasting into the active document.
static QStringList described(const QVector<mdlFile::ScriptStep> &steps)
{
    QStringList result;
    // A new document's step reads "a.htm|SUB"; a step with an empty name reads "|SUB" and means
    // pasting.
    for (const mdlFile::ScriptStep &step : steps)
        result << step.document_name + QLatin1Char('|') + step.text;
    return result;
}

class TestScriptRunner : public QObject
{
    Q_OBJECT

private:
    // Holds the script files the tests read, so it has to outlive the window; cleanup() releases
    // it last.
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<frmMain> frame;
    // Requests caught by the hook of showFrame(), in the order they were made.
    QList<MessageBox::Request> boxes;

    // A shown main window with the code pages, file types and languages of the
    // program folder, for running scripts into real documents.
    bool showFrame()
    {
        // init() has emptied the program tables, so they are filled again here before the window
        // is made.
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        // init() does not touch the language tables; without this reset, languages of an earlier
        // test would still be there when InitLanguages runs.
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        // Answers at once, so no box waits for a user and stops the test. The hook holds this
        // object, and cleanup() takes it out again.
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            boxes << request;
            return MessageBox::Answer::Ok;
        });
        frame = std::make_unique<frmMain>();
        frame->show();
        ProgramLoaded() = true;
        // False when the window does not appear in time, which the callers turn into a failure
        // with QVERIFY.
        return QTest::qWaitForWindowExposed(frame.get());
    }

    // n must be the number of an existing document, since the window is used without a check; the
    // tests compare LastDocumentNumber() first.
    static QString documentText(int n)
    {
        return documentTable().documents.value(n)->txtContent->text();
    }
    static QString documentName(int n) { return documentTable().document_records[n].file_name; }

    // ScriptItems: record 1 a group with the sub-folder "sub/", record 2 a
    // top-level entry and record 3 an entry of the group, both with `files`.
    static void setScripts(const QString &files)
    {
        QVector<ScriptItem> &items = programTables().ScriptItems;
        // Record 0 remains after the reset, so the three entries below get the numbers 1, 2 and 3
        // that the tests pass as node and group.
        ResetTable(items);
        items.append(ScriptItem{QStringLiteral("Группа"), QString(), QStringLiteral("sub/"), 1, true});
        items.append(ScriptItem{QStringLiteral("Сценарий"), QString(), files, 1, false});
        items.append(ScriptItem{QStringLiteral("В группе"), QString(), files, 2, false});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempProgramFolder>();
        // A failure here makes QTest skip the test function, so no test runs on a folder that
        // could not be made.
        QVERIFY(folder->isValid());
        folder->writeAnsi(QStringLiteral("scripts/a.htm"), QStringLiteral("<p>Привет</p>"));
        folder->writeAnsi(QStringLiteral("scripts/part.txt"), QStringLiteral("P"));
        folder->writeAnsi(QStringLiteral("scripts/head.txt"), QStringLiteral("H"));
        folder->writeAnsi(QStringLiteral("scripts/y.txt"), QStringLiteral("Y"));
        folder->writeAnsi(QStringLiteral("scripts/dir/c.js"), QStringLiteral("C"));
        // Same name as scripts/a.htm but another text, so the result tells which of the two
        // folders was read.
        folder->writeAnsi(QStringLiteral("scripts/sub/a.htm"), QStringLiteral("SUB"));
        programTables() = ProgramTables{};
        programSettings() = ProgramSettings{};
        mdlFile::ClearDocumentTable();
        boxes.clear();
    }
    void cleanup()
    {
        ProgramLoaded() = false;
        // Does nothing for the tests that showed no window.
        frame.reset();
        // Objects given to deleteLater() would otherwise wait for an event loop; they are
        // destroyed here, while the hook and the folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        folder.reset();
    }

    void splitScriptFileItems_data()
    {
        QTest::addColumn<QString>("files");
        // Items as "name=file".
        QTest::addColumn<QStringList>("items");
        QTest::newRow("empty field") << "" << QStringList();
        QTest::newRow("one file") << "a.htm" << QStringList{"=a.htm"};
        // Blanks around names and file names are dropped, but the parentheses stay in the name,
        // because the steps depend on them.
        QTest::newRow("three kinds, blanks around")
            << " a.htm ; (b.htm) = part.txt ;page.html= head.txt "
            << QStringList{"=a.htm", "(b.htm)=part.txt", "page.html=head.txt"};
        QTest::newRow("only the first = splits") << "x = y=z" << QStringList{"x=y=z"};
        // An empty field gives no item at all, while a trailing separator gives one with neither
        // name nor file; the steps then have to pass over it.
        QTest::newRow("trailing ; gives an empty item") << "a.htm;" << QStringList{"=a.htm", "="};
    }
    void splitScriptFileItems()
    {
        QFETCH(QString, files);
        QFETCH(QStringList, items);
        QStringList got;
        for (const mdlFile::ScriptFileItem &item : mdlFile::SplitScriptFileItems(files))
            got << item.name + QLatin1Char('=') + item.file;
        QCOMPARE(got, items);
    }

    void steps_data()
    {
        QTest::addColumn<QString>("files");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("steps");

        QTest::newRow("file alone, no document: a new one")
            << "a.htm" << false << QStringList{"a.htm|<p>Привет</p>"};
        QTest::newRow("file alone, a document: pasted")
            << "a.htm" << true << QStringList{"|<p>Привет</p>"};
        // Parentheses make the name a fallback: it is used when a new document is needed and
        // ignored when the text can be pasted.
        QTest::newRow("name in parentheses, no document: a new one without them")
            << "(x.htm) = y.txt" << false << QStringList{"x.htm|Y"};
        QTest::newRow("name in parentheses, a document: pasted")
            << "(x.htm) = y.txt" << true << QStringList{"|Y"};
        QTest::newRow("plain name, a document: still a new one")
            << "page.html = head.txt" << true << QStringList{"page.html|H"};
        QTest::newRow("mixed list, no document")
            << "a.htm; (b.htm) = part.txt; page.html = head.txt" << false
            << QStringList{"a.htm|<p>Привет</p>", "b.htm|P", "page.html|H"};
        // With a document active, the first two items are pasted and just the plainly named one
        // makes a document; the row above has the same list making three.
        QTest::newRow("mixed list, a document")
            << "a.htm; (b.htm) = part.txt; page.html = head.txt" << true
            << QStringList{"|<p>Привет</p>", "|P", "page.html|H"};
        QTest::newRow("two named files") << "one.html = head.txt; two.html = part.txt" << false
                                         << QStringList{"one.html|H", "two.html|P"};
        QTest::newRow("file in a sub-folder is named after its last part")
            << "dir/c.js" << false << QStringList{"c.js|C"};
        // A file that cannot be found does not cancel its step; the document is still made, with
        // no text.
        QTest::newRow("missing file gives an empty text")
            << "missing.txt" << false << QStringList{"missing.txt|"};
        // With no document to paste into and no name between the parentheses, there is nothing to
        // call a new document, so the step is dropped.
        QTest::newRow("empty parentheses make nothing") << "() = a.htm" << false << QStringList();
        QTest::newRow("empty item makes nothing") << "a.htm;" << false
                                                  << QStringList{"a.htm|<p>Привет</p>"};
        QTest::newRow("empty field") << "" << false << QStringList();
    }
    void steps()
    {
        QFETCH(QString, files);
        QFETCH(bool, active);
        QFETCH(QStringList, steps);
        setScripts(files);
        // Node 2 is the top-level entry and group 0 adds no sub-folder, so the files come from
        // scripts/ itself.
        QCOMPARE(described(mdlFile::ScriptNodeSteps(2, 0, active)), steps);
    }

    void groupFolderComesBeforeTheFile()
    {
        setScripts(QStringLiteral("a.htm"));
        // Group 1 puts its "sub/" before "a.htm", which reads "SUB" and not "<p>Привет</p>". The
        // document's name still comes without the folder.
        QCOMPARE(described(mdlFile::ScriptNodeSteps(3, 1, false)), QStringList{"a.htm|SUB"});
        QCOMPARE(described(mdlFile::ScriptNodeSteps(3, 1, true)), QStringList{"|SUB"});
    }

    void groupEntryRunsNothing()
    {
        setScripts(QStringLiteral("a.htm"));
        // The group's own field holds the folder "sub/", which must not be taken for a file to
        // open.
        QVERIFY(mdlFile::ScriptNodeSteps(1, 0, false).isEmpty());
    }

    void numbersOutsideTheTableRunNothing_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("group");
        // The table has records 0 to 3, so 4 is the first number past its end.
        QTest::newRow("node past the table") << 4 << 0;
        QTest::newRow("negative node") << -1 << 0;
        // Node 2 is valid here; a bad group number alone is enough to stop the run.
        QTest::newRow("group past the table") << 2 << 9;
        QTest::newRow("negative group") << 2 << -3;
    }
    void numbersOutsideTheTableRunNothing()
    {
        QFETCH(int, node);
        QFETCH(int, group);
        setScripts(QStringLiteral("a.htm"));
        QVERIFY(mdlFile::ScriptNodeSteps(node, group, false).isEmpty());
        // No window is shown in this test, so the call has to return without needing a document.
        mdlFile::RunScriptNodeFiles(node, group);
    }

    // ---- Running into documents ------------------------------------------------

    void unnamedFileWithoutDocumentMakesOne()
    {
        QVERIFY(showFrame());
        setScripts(QStringLiteral("a.htm"));
        mdlFile::RunScriptNodeFiles(2, 0);
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QCOMPARE(documentName(1), QStringLiteral("a.htm"));
        QCOMPARE(documentText(1), QStringLiteral("<p>Привет</p>"));
        // The script names no language, yet the new document must get the record of HTML.
        QCOMPARE(documentTable().document_records[1].syntax,
                 mdlLanguage::FindLanguage(QStringLiteral("HTML")));
        QVERIFY(boxes.isEmpty());
    }

    void pastingGoesToTheDocumentActiveAtTheStart()
    {
        QVERIFY(showFrame());
        mdlFile::CreateDocumentWindow(QStringLiteral("open.html"), QStringLiteral("html"),
                                      QStringLiteral("HTML"), QString(), false, false);
        // Makes sure that there is an active document to paste into before the script runs.
        QCOMPARE(frame->document_active, 1);
        // The named document is made first and becomes active; the unnamed
        // file still goes into document 1.
        setScripts(QStringLiteral("page.html = head.txt; a.htm"));
        // The steps are "page.html|H" and then "|<p>Привет</p>". If the target were looked up at
        // each step, the second text would land in document 2.
        mdlFile::RunScriptNodeFiles(2, 0);
        QCOMPARE(mdlFile::LastDocumentNumber(), 2);
        QCOMPARE(documentText(1), QStringLiteral("<p>Привет</p>"));
        QCOMPARE(documentName(2), QStringLiteral("page.html"));
        QCOMPARE(documentText(2), QStringLiteral("H"));
        // One new document is not reported; the box is for several, as the next test shows.
        QVERIFY(boxes.isEmpty());
    }

    void severalDocumentsAreReported()
    {
        QVERIFY(showFrame());
        setScripts(QStringLiteral("one.html = head.txt; two.html = part.txt"));
        mdlFile::RunScriptNodeFiles(2, 0);
        QCOMPARE(mdlFile::LastDocumentNumber(), 2);
        QCOMPARE(documentName(1), QStringLiteral("one.html"));
        QCOMPARE(documentName(2), QStringLiteral("two.html"));
        // One box lists both documents in the order they were made, not one box for each.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text,
                 QStringLiteral("Были созданы следующие документы:\r\none.html\r\ntwo.html"));
    }
};

// The main window is a widget, so these tests need the full GUI application.
QTEST_MAIN(TestScriptRunner)
#include "tst_scriptrunner.moc"
