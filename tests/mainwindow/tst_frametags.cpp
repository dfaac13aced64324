// The tag strip and the tag toolbar: the keys of the buttons, a
// click on each kind of button, and the program buttons' start through the
// shell (recorded, nothing is launched).

#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "mainwindow/frmMain.h"
#include "platform/Shell.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <QTest>

// Settings, tables, the document table and the loaded flag are globals that the frame reads, so
// init resets them and fills in a small fixed set of tabs and buttons before each test. A test
// then clicks a button through the toolbar or hands its key straight to tlbTegs_ButtonClick. The
// outcome is read from the requests the shell hook has put in recorded, from the toolbar's content
// and from panel_buttons. Table entries have to be changed before the click that reads them, and
// the program must count as loaded before a tab click fills the toolbar.
class TestFrameTags : public QObject
{
    Q_OBJECT

private:
    // Filled by the hook that init installs. A size of 0 after a click shows that nothing was
    // started or opened.
    QList<Shell::Request> recorded;

    // For an inserting button the three texts go around or at the caret. For a program button the
    // first is "%e", the second names the program or address, and the third says whether the
    // document's path is passed ("1") or not ("0").
    static TagButton button(int id, const char *before, const char *center, const char *after)
    {
        TagButton b;
        b.id = id;
        b.image_index = 1;
        b.text_before = QString::fromUtf8(before);
        b.text_center = QString::fromUtf8(center);
        b.text_after = QString::fromUtf8(after);
        return b;
    }

    // Entry 0 of each list is an empty filler, because tabs, buttons and records are counted from
    // 1.
    static void fillTables()
    {
        ProgramTables &t = programTables();
        TagTabEntry p1;
        p1.key = QStringLiteral("p1");
        p1.caption = QStringLiteral("Стандартная");
        // After the filler, the 0 at place 2 gives the key p1s2, 7 gives p1m7, and the numbers
        // from 150 up give "u" keys. Number 200 has no record in TagButtons on purpose, so that a
        // button without a record is covered too.
        p1.buttons = {0, 150, 0, 7, 160, 170, 180, 190, 200};
        TagTabEntry p2;
        p2.key = QStringLiteral("p2");
        p2.caption = QStringLiteral("Программы");
        p2.buttons = {0, 170, 160};
        t.TagTabs = {TagTabEntry{}, p1, p2};
        // Id 150 stands in records 1 and 6, which lets findButtonIndexTakesTheLastRecord tell the
        // first match from the last.
        t.TagButtons = {TagButton{},
                        button(150, "<b>", "", "</b>"),
                        button(160, "%e", "sh", "0"),
                        button(170, "%e", "sh", "1"),
                        button(180, "%e", "http://example.org/a b.html", "0"),
                        button(190, "%e", "sh", "2"),
                        button(150, "", "<br>", "")};
    }

    // A frame whose tag strip shows group p1 (the program counts as loaded).
    std::unique_ptr<frmMain> loadedFrame()
    {
        auto frame = std::make_unique<frmMain>();
        frame->tbsTegs->Add(0, QStringLiteral("p1"), QStringLiteral("Стандартная"));
        frame->tbsTegs->Add(0, QStringLiteral("p2"), QStringLiteral("Программы"));
        // Has to come before Select: selecting a tab fills the toolbar only while the program
        // counts as loaded.
        ProgramLoaded() = true;
        frame->tbsTegs->Select(1);
        return frame;
    }

private slots:
    void init()
    {
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
        recorded.clear();
        // Returning true reports a successful start to the caller, so a program that does not
        // exist can be used as well.
        Shell::installTestHook([this](const Shell::Request &request) {
            recorded << request;
            return true;
        });
        fillTables();
    }
    void cleanup()
    {
        Shell::removeTestHook();
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
        programTables() = ProgramTables{};
    }

    void tabClickBeforeLoadingDoesNothing()
    {
        frmMain frame;
        frame.tbsTegs->Add(0, QStringLiteral("p1"), QStringLiteral("Стандартная"));
        frame.tbsTegs->Select(1);
        frame.tbsTegs_Click();
        QCOMPARE(frame.tlbTegs->Count(), 0);
    }

    void tabClickWithoutTabsDoesNothing()
    {
        frmMain frame;
        ProgramLoaded() = true;
        // The value 7 matches no tab, so a click that stored a tab number would show.
        programSettings().panel_buttons = 7;
        frame.tbsTegs_Click();
        QCOMPARE(frame.tlbTegs->Count(), 0);
        QCOMPARE(programSettings().panel_buttons, 7);
    }

    void buttonKeysOfAGroup()
    {
        auto frame = loadedFrame();
        QStringList keys;
        for (int i = 1; i <= frame->tlbTegs->Count(); ++i)
            keys << frame->tlbTegs->Key(i);
        // A key is the group's key, a letter and a number: the id after "u", the place in the list
        // after "s". The button for 200 is there although no record describes it.
        QCOMPARE(keys, (QStringList{"p1u150", "p1s2", "p1m7", "p1u160", "p1u170", "p1u180", "p1u190",
                                    "p1u200"}));
        QCOMPARE(frame->tlbTegs->Style(2), 3);
        QCOMPARE(programSettings().panel_buttons, 1);

        // Selecting a tab is enough here: it replaces the buttons and stores the tab's number
        // without an explicit tbsTegs_Click.
        frame->tbsTegs->Select(2);
        keys.clear();
        for (int i = 1; i <= frame->tlbTegs->Count(); ++i)
            keys << frame->tlbTegs->Key(i);
        QCOMPARE(keys, (QStringList{"p2u170", "p2u160"}));
        QCOMPARE(programSettings().panel_buttons, 2);
    }

    void findButtonIndexTakesTheLastRecord()
    {
        // Records 1 and 6 both hold id 150 and the later one wins. An unknown id gives 0, the
        // index of the filler, so 0 means "not found".
        QCOMPARE(frmMain::FindButtonIndex(150), 6);
        QCOMPARE(frmMain::FindButtonIndex(160), 2);
        QCOMPARE(frmMain::FindButtonIndex(999), 0);
        QCOMPARE(frmMain::FindButtonIndex(0), 0);
    }

    void builtInAndOddKeysDoNothing()
    {
        auto frame = loadedFrame();
        // The first two keys belong to real buttons that start nothing. The others lack the group,
        // the number or a record: p1u50 and p1u200 are well formed, but no TagButtons record has
        // those ids.
        for (const char *key : {"p1m7", "p1s2", "u160", "p1u", "p1u50", "p1u200", "", "m"})
            frame->tlbTegs_ButtonClick(QString::fromLatin1(key));
        QCOMPARE(recorded.size(), 0);
        QCOMPARE(frame->document_active, 0);
    }

    void aToolbarWithoutButtonsDoesNothing()
    {
        frmMain frame;
        // The same key starts sh in programButtonWithZeroStartsTheProgram. Here the record exists
        // too, but no tab was added and the toolbar is empty.
        frame.tlbTegs_ButtonClick(QStringLiteral("p1u160"));
        QCOMPARE(recorded.size(), 0);
    }

    void programButtonWithZeroStartsTheProgram()
    {
        auto frame = loadedFrame();
        frame->tlbTegs->ClickButton(frame->tlbTegs->IndexOf(QStringLiteral("p1u160")));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].kind, Shell::Request::Kind::Start);
        // The record says just "sh"; the request carries the full path found through the search
        // path.
        QCOMPARE(recorded[0].program, QStandardPaths::findExecutable(QStringLiteral("sh")));
        QVERIFY(recorded[0].arguments.isEmpty());
    }

    void programButtonWithZeroOpensAnAddress()
    {
        auto frame = loadedFrame();
        frame->tlbTegs_ButtonClick(QStringLiteral("p1u180"));
        QCOMPARE(recorded.size(), 1);
        // The third text is "0" as for sh, so it is the address in the second text that turns the
        // start into an open. Comparing as QUrl leaves the writing of the blank, plain or encoded,
        // out of the test.
        QCOMPARE(recorded[0].kind, Shell::Request::Kind::Open);
        QCOMPARE(recorded[0].url, QUrl(QStringLiteral("http://example.org/a b.html")));
    }

    void programButtonWithOneNeedsASavedActiveDocument()
    {
        auto frame = loadedFrame();
        // No active document.
        frame->tlbTegs_ButtonClick(QStringLiteral("p1u170"));
        QCOMPARE(recorded.size(), 0);
        // An active document that was never saved.
        const int n = mdlFile::AppendDocument();
        // The new record has a number but no file path yet, so there is nothing to pass to the
        // program.
        frame->document_active = n;
        frame->tlbTegs_ButtonClick(QStringLiteral("p1u170"));
        QCOMPARE(recorded.size(), 0);
        // Any other insert_after starts nothing either.
        documentTable().document_records[n].file_path = QStringLiteral("/tmp/a.htm");
        frame->tlbTegs_ButtonClick(QStringLiteral("p1u190"));
        QCOMPARE(recorded.size(), 0);
    }

    void programButtonPassesThePathAsOneArgument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/tmp/a.htm";
        QTest::newRow("one blank") << "/tmp/My Pages/index.htm";
        QTest::newRow("many blanks") << "/tmp/a  b   c/d e f.htm";
        QTest::newRow("leading blank in a name") << "/tmp/x/ y.htm";
        // Quotes, a semicolon and blanks would be taken apart by a command line. The file need not
        // exist, since the request is only recorded.
        QTest::newRow("quotes and semicolons") << "/tmp/\"q\"; rm -rf x.htm";
    }
    void programButtonPassesThePathAsOneArgument()
    {
        QFETCH(QString, path);
        auto frame = loadedFrame();
        const int n = mdlFile::AppendDocument();
        documentTable().document_records[n].file_path = path;
        documentTable().document_records[n].state = 2; // saved
        frame->document_active = n;
        frame->tlbTegs->ClickButton(frame->tlbTegs->IndexOf(QStringLiteral("p1u170")));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].kind, Shell::Request::Kind::Start);
        QCOMPARE(recorded[0].program, QStandardPaths::findExecutable(QStringLiteral("sh")));
        // The path must arrive as one list element. Split at its blanks, "/tmp/a  b   c/d e f.htm"
        // would give five arguments.
        QCOMPARE(recorded[0].arguments, QStringList{path});
    }

    // A program button that names an executable page opens the page, with
    // or without the document's path; its "#!" line is never run.
    void programButtonOpensADocumentItNames_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("no parameter") << "0";
        QTest::newRow("document's path") << "1";
    }
    void programButtonOpensADocumentItNames()
    {
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("page.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // With the execute permission the page could be started as a program, so the expected Open
        // cannot come from a missing permission.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Record 2 is the one with id 160, which p1u160 looks up. The change lasts for this row
        // only, as init fills the tables anew.
        TagButton &pageButton = programTables().TagButtons[2];
        pageButton.text_center = page;
        pageButton.text_after = after;
        auto frame = loadedFrame();
        const int n = mdlFile::AppendDocument();
        documentTable().document_records[n].file_path = QStringLiteral("/tmp/a.htm");
        documentTable().document_records[n].state = 2;
        frame->document_active = n;

        frame->tlbTegs_ButtonClick(QStringLiteral("p1u160"));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].kind, Shell::Request::Kind::Open);
        // The request is for the page itself in both rows, also when "1" asks for the document's
        // path.
        QCOMPARE(recorded[0].url, QUrl::fromLocalFile(page));
    }

    void tagProgramStartKeepsTheFileWhole()
    {
        // Called without a frame or a button. The program's existence is not checked beforehand:
        // the request goes out as given and the hook's true comes back.
        QVERIFY(frmMain::TagProgramStart(QStringLiteral("/no/such/editor"), QStringLiteral("/tmp/a b.htm")));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].program, QStringLiteral("/no/such/editor"));
        QCOMPARE(recorded[0].arguments, QStringList{QStringLiteral("/tmp/a b.htm")});
    }

    void insertingButtonWithoutDocumentDoesNothing()
    {
        auto frame = loadedFrame();
        frame->tlbTegs_ButtonClick(QStringLiteral("p1u150"));
        QCOMPARE(recorded.size(), 0);
        QCOMPARE(frame->document_active, 0);
    }

    // The stored tab is selected; a stored tab past the last selects none,
    // so the strip stays at its first tab, whose buttons show, and the
    // setting follows it.
    void theCoreFillsTheTabsThroughTheFrame_data()
    {
        QTest::addColumn<int>("panelButtons");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("firstButton");
        QTest::addColumn<int>("buttons");
        QTest::newRow("second tab") << 2 << 2 << "p2u170" << 2;
        // There are two tabs, so 3 is one too many. The strip stays at tab 1, whose list has nine
        // entries, the filler and eight buttons.
        QTest::newRow("more than there are tabs") << 3 << 1 << "p1u150" << 8;
    }
    void theCoreFillsTheTabsThroughTheFrame()
    {
        QFETCH(int, panelButtons);
        QFETCH(int, selected);
        QFETCH(QString, firstButton);
        QFETCH(int, buttons);
        // FillTegsTabs is given no frame, so the frame has to exist before the call.
        frmMain frame;
        programSettings().panel_buttons = panelButtons;
        mdlLoad::FillTegsTabs();
        QCOMPARE(frame.tbsTegs->Count(), 2);
        QCOMPARE(frame.tbsTegs->Key(2), QStringLiteral("p2"));
        QCOMPARE(frame.tbsTegs->SelectedIndex(), selected);
        // Start-up's own tbsTegs_Click then loads the buttons.
        ProgramLoaded() = true;
        frame.tbsTegs_Click();
        QCOMPARE(frame.tlbTegs->Count(), buttons);
        QCOMPARE(frame.tlbTegs->Key(1), firstButton);
        // In the second row the stored 3 has become 1, the tab really shown.
        QCOMPARE(programSettings().panel_buttons, selected);
    }
};

// Creates the application object that the frame's widgets need, then runs init and cleanup around
// every test and every data row.
QTEST_MAIN(TestFrameTags)
#include "tst_frametags.moc"
