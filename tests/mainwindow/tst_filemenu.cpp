// The File menu: the journals of recent files and projects, Open, the saves
// with their code pages, status reports and write failures, Close All, Save
// All and Exit, over real documents in a temporary program folder.

#include "TempProgramFolder.h"

#include "core/CombosAndFilters.h"
#include "core/ExitSequence.h"
#include "core/DataTables.h"
#include "core/ProgramLoader.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/frmFileNew.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "projects/ProjectOperations.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"
#include "projects/quProjectElement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// The message boxes separate their lines with CR LF, so expected texts of several lines are joined
// with this and not with a bare "\n".
const QString kCrLf = QStringLiteral("\r\n");

// Hours and minutes with two digits each (Save), or hours, minutes and seconds
// without leading zeros (Save As, Save Copy), then the path.
QRegularExpression ShortReport(const QString &path)
{
    // The path is escaped because its dots would otherwise match any character. The anchors make
    // the whole panel text count, so anything before the time or after the last word fails the
    // match.
    return QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d - Файл ")
                              + QRegularExpression::escape(path) + QStringLiteral(" сохранен$"));
}

QRegularExpression LongReport(const QString &path)
{
    // One number without a leading zero: "0", "7" and "59" match, "07" does not. Only the form is
    // checked, not the range, so "99" would match as well.
    const QString part = QStringLiteral("(0|[1-9]\\d?)");
    return QRegularExpression(QStringLiteral("^") + part + ':' + part + ':' + part
                              + QStringLiteral(" - Файл ") + QRegularExpression::escape(path)
                              + QStringLiteral(" сохранен$"));
}

// Splits a full path at its last slash into the name and the folder, and the folder keeps the
// slash: "/w/a.htm" gives "a.htm" and "/w/". A path without a slash gives index -1, so the whole
// string becomes the name and the folder is empty.
RecentEntry Entry(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return RecentEntry{path.mid(slash + 1), path.left(slash + 1)};
}

// Limits the size of the files the process may write while it lives; a write
// past it fails (SIGXFSZ ignored) as on a full disk.
class FileSizeLimit
{
public:
    // Keeps the old limit and the old signal handler for the destructor, then lowers the limit for
    // the whole process. It covers every file written in the scope, so the object should live only
    // around the save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write past
        // the limit returns an error that the save code can handle.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary
        // process cannot raise that again and the destructor could not restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first and the handler second. In the other order, a write between
        // the two steps could meet the low limit with the default handler in place.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// QtTest runs each private slot as a test, with init() before it and cleanup() after it. A slot
// named with "_data" fills a table, and its test runs once per row, again with init() and
// cleanup() around each row. The tests call the menu handlers of a real frame and then compare the
// document table, the files on disk, the status panel and the requests caught by the two hooks.
// The program's state is global, so a test is independent of the others only because init() resets
// it.
class TestFileMenu : public QObject
{
    Q_OBJECT

private:
    // Declared before the frame, so that even without cleanup() the frame would be destroyed
    // first, while its folder still exists.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    // Each message box the program asks for, in order. Tests check the count as well as the text,
    // so a box that nobody expected also fails them.
    QList<MessageBox::Request> m_boxes;
    // One answer for every box until a test changes it, unlike the dialog answers, which are used
    // up one by one.
    MessageBox::Answer m_boxAnswer = MessageBox::Answer::Ok;
    QList<SystemDialogs::Request> m_dialogs;
    QList<SystemDialogs::Answer> m_dialogAnswers; // taken in order; cancel when none is left

    frmMain &f() { return *m_frame; }
    // Returns a reference into the shared table, so it shows later changes. A test that needs the
    // values from before a command has to copy the record.
    static DocumentRecord &record(int n) { return documentTable().document_records[n]; }
    static frmContent *window(int n) { return documentTable().documents.value(n); }

    QString docPath(const QString &name) const
    {
        return m_folder->filePath(QStringLiteral("docs/") + name);
    }
    // Creates the missing folders on the way, so a name such as "R&D/a&b.htm" works. It returns
    // the full path, or an empty string when the file cannot be opened or takes fewer bytes than
    // given. The file is closed on return, so the program can read it at once.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = docPath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }
    // A missing file and an empty file both give an empty array. Only a comparison with non-empty
    // bytes shows that the file exists.
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A document opened from a file in Windows-1251, number returned.
    int openDocument(const QString &name, const QByteArray &bytes, int code_file = 1)
    {
        const QString path = writeFile(name, bytes);
        // A result of 0 means failure and cannot be mistaken for a document, as the numbers start
        // at 1. The last argument of writeFile's counterpart here, code_file, is 1 for
        // Windows-1251 and 2 for KOI8-R in these tests.
        if (path.isEmpty() || !mdlFile::OpenFileWindow(path, name, code_file, 1))
            return 0;
        // Numbers are handed out upwards, so the last one belongs to the document that was just
        // opened.
        return mdlFile::LastDocumentNumber();
    }
    // A new document holding `text` (state 1).
    int newDocument(const QString &text)
    {
        mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"),
                             false);
        const int n = mdlFile::LastDocumentNumber();
        // Setting the text counts as an edit. A new document starts in state 0 and goes to 1 here;
        // a document with a file goes to 3 when edited and to 2 when saved.
        window(n)->txtContent->setText(text);
        return n;
    }
    // Queues one accepted answer for the next system dialog. It has to be called before the
    // command that shows the dialog, and it does not create the folder of the path.
    void answerSave(const QString &path)
    {
        SystemDialogs::Answer answer;
        answer.accepted = true;
        answer.paths = {path};
        m_dialogAnswers.append(answer);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        // Settings, tables, journals and documents are global and outlive a test. Each is reset
        // here, before the frame is built and the program loaded, so that nothing from the test
        // before shows up in this one.
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        recentJournals() = RecentJournals{};
        mdlFile::ClearDocumentTable();
        m_boxes.clear();
        m_boxAnswer = MessageBox::Answer::Ok;
        m_dialogs.clear();
        m_dialogAnswers.clear();
        // The hooks are in place before the frame exists, so a box or dialog asked for during
        // loading is recorded too and does not wait for a user.
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_boxes.append(request);
            return m_boxAnswer;
        });
        SystemDialogs::installTestHook([this](const SystemDialogs::Request &request) {
            m_dialogs.append(request);
            return m_dialogAnswers.isEmpty() ? SystemDialogs::Answer{} : m_dialogAnswers.takeFirst();
        });
        // The start of the program without its splash and start actions.
        m_frame = std::make_unique<frmMain>();
        mdlLoad::LoadProgram();
        m_frame->resize(1000, 720);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        mdlLoad::LoadTabImages();
        // Set last, once the frame is shown and the tables are loaded. The exit tests read this
        // flag to see that a cancelled exit left the program running.
        ProgramLoaded() = true;
        // Six pages are named but the size is 7, because the page numbers start at 1: number 1 is
        // Windows-1251 and number 2 is KOI8-R.
        QCOMPARE(programTables().CodePages.size(), 7); // WIN, KOI8-R, DOS, ISO, MAC, KOI8-U
        // Many tests expect fixed numbers, such as 1 for the first document, so the count has to
        // start from 0.
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
    }

    void cleanup()
    {
        // The teardown goes backwards through init(): the frame goes first, then the documents,
        // the hooks and the folder. The hooks outlast the frame, so a box raised while it is being
        // destroyed still reaches the recorder.
        ProgramLoaded() = false;
        m_frame.reset();
        // Objects released with deleteLater() are deleted only when their event is delivered.
        // Sending those events now destroys them before the table is cleared and the folder
        // removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        m_folder.reset();
    }

    // ---- Journal submenus ---------------------------------------------------------

    void journalSubmenusListNewestFirst_data()
    {
        QTest::addColumn<bool>("projects");
        QTest::addColumn<QStringList>("paths"); // oldest first
        QTest::newRow("files, empty") << false << QStringList{};
        QTest::newRow("files A B C") << false << QStringList{"/w/a.htm", "/w/b.htm", "/w/c.htm"};
        QTest::newRow("projects, empty") << true << QStringList{};
        QTest::newRow("projects with &") << true << QStringList{"/w/x.xml", "/w/R&D/p.xml"};
    }
    void journalSubmenusListNewestFirst()
    {
        QFETCH(bool, projects);
        QFETCH(QStringList, paths);
        QVector<RecentEntry> &journal =
            projects ? recentJournals().RecentProjects : recentJournals().RecentFiles;
        // The menu is chosen by the same flag as the journal above; the two have to match, as the
        // File menu fills each submenu from its own journal.
        MenuArray &items = projects ? *f().mnuFile_MagazinePr_Project : *f().mnuFile_Magazine_File;
        // A fuller journal before: its items must all go.
        for (const char *p : {"/old/1.htm", "/old/2.htm", "/old/3.htm", "/old/4.htm"})
            journal.append(Entry(QString::fromLatin1(p)));
        // Opening the File menu is what rebuilds the submenus. A change in the journal does not
        // count for the items until this call.
        f().mnuFile_Click();
        QCOMPARE(items.UBound(), 4);

        // Going from four entries to fewer shows whether old items are removed: with three paths,
        // an item left over would make UBound 4 where 3 is expected.
        ClearRecentJournal(journal);
        for (const QString &path : paths)
            journal.append(Entry(path));
        f().mnuFile_Click();

        // Item 0 is the placeholder for an empty journal, so the entries take the items from 1 on
        // and UBound equals their count.
        QCOMPARE(items.UBound(), int(paths.size()));
        QCOMPARE(items.item(0)->isVisible(), paths.isEmpty());
        QCOMPARE(items.caption(0), QStringLiteral("(пусто)"));
        for (int i = 1; i <= paths.size(); ++i) {
            QAction *item = items.item(i);
            // The journal keeps the newest entry last and the menu shows it first. With a, b and
            // c, item 1 is compared with paths.at(2), which is c, and item 3 with paths.at(0),
            // which is a.
            QVERIFY(item->isVisible() && item->isEnabled());
            // The caption shows the path itself, "&" included.
            QCOMPARE(item->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
                     paths.at(paths.size() - i));
        }
    }

    void reopenFromTheJournal()
    {
        const QString plain = writeFile(QStringLiteral("plain.htm"), "<p>plain</p>");
        const QString amp = writeFile(QStringLiteral("R&D/a&b.htm"), "<p>amp</p>");
        const QString missing = docPath(QStringLiteral("gone.htm"));
        const int open = openDocument(QStringLiteral("open.htm"), "<p>on disk</p>");
        QCOMPARE(open, 1);
        // The text now differs from the file, so reading the file again would be noticed: "on
        // disk" would replace "edited".
        window(open)->txtContent->setText(QStringLiteral("<p>edited</p>"));
        QVector<RecentEntry> &journal = recentJournals().RecentFiles;
        // Cleared after the open above, so that the journal holds exactly the four entries
        // appended next, in a known order.
        ClearRecentJournal(journal);
        for (const QString &path : {plain, amp, missing, record(open).file_path})
            journal.append(Entry(path));
        f().mnuFile_Click(); // items: open, missing, amp, plain
        // Finds an item by its path, since each reopening moves an entry and shifts the numbers.
        // The captions double "&" to keep it from marking a shortcut letter, so that is undone
        // before comparing. The result is -1 when no item has the path.
        auto itemOf = [this](const QString &path) {
            for (int i = 1; i <= f().mnuFile_Magazine_File->UBound(); ++i) {
                if (f().mnuFile_Magazine_File->caption(i).replace(QStringLiteral("&&"), QStringLiteral("&")) == path)
                    return i;
            }
            return -1;
        };

        // A file that is open already: activated, moved to the newest place, not read again.
        newDocument(QStringLiteral("other"));
        // Triggers the action itself, so its connection to the handler is tested too. The later
        // steps call the handler directly with the item's number.
        f().mnuFile_Magazine_File->item(itemOf(record(open).file_path))->trigger();
        QCOMPARE(f().document_active, open);
        // Still 2, for the open file and "other": the click gave out no new number.
        QCOMPARE(mdlFile::LastDocumentNumber(), 2);
        QCOMPARE(window(open)->txtContent->text(), QStringLiteral("<p>edited</p>"));
        QCOMPARE(journal.last().path(), record(open).file_path);

        // A file that is not open is opened; "&" in its path is no mnemonic.
        for (const QString &path : {plain, amp}) {
            // The step before changed the order of the journal, so the submenu has to be rebuilt
            // before an item is looked up.
            f().mnuFile_Click();
            f().mnuFile_Magazine_File_Click(itemOf(path));
            const int n = mdlFile::LastDocumentNumber();
            QCOMPARE(record(n).file_path, path);
            QCOMPARE(f().document_active, n);
            QCOMPARE(journal.last().path(), path);
        }
        QVERIFY(m_boxes.isEmpty());

        // A missing file: the read error, and the entry stays.
        f().mnuFile_Click();
        const int active = f().document_active;
        f().mnuFile_Magazine_File_Click(itemOf(missing));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("Не удается открыть файл:") + kCrLf + missing + kCrLf
                                         + QStringLiteral("Возможно файл не существует") + kCrLf
                                         + QStringLiteral("или не является текстовым."));
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Ошибка чтения"));
        QCOMPARE(m_boxes.at(0).icon, MessageBox::Icon::Critical);
        QCOMPARE(m_boxes.at(0).buttons, MessageBox::Buttons::Ok);
        // Four documents came from this test: the open one, "other", the plain one and the one
        // with "&". The missing file took no number.
        QCOMPARE(mdlFile::LastDocumentNumber(), 4);
        QCOMPARE(f().document_active, active);
        QCOMPARE(RecentJournalCount(journal), 4);
    }

    void recentProjectOpensInThePanelAndItsFileInADocument()
    {
        const QString page = writeFile(QStringLiteral("site/index.htm"), "<p>i</p>");
        const QString site = writeFile(QStringLiteral("site/site.xml"),
                                       "<project version=\"1.9\" title=\"Site\">"
                                       "<file path=\"index.htm\"/></project>");
        const QString other = writeFile(QStringLiteral("other.xml"), "<project version=\"1.9\"/>");
        QVector<RecentEntry> &journal = recentJournals().RecentProjects;
        journal.append(Entry(site));
        journal.append(Entry(other));
        f().mnuFile_Click(); // items: other, site
        // Item 2 is the older entry, site. Opening it makes it the newest, so after the next
        // rebuild the same project is item 1.
        f().mnuFile_MagazinePr_Project_Click(2);
        QCOMPARE(journal.last().path(), site);
        f().mnuFile_Click(); // items: site, other
        f().mnuFile_MagazinePr_Project_Click(1);
        // The project was opened twice, yet the journal still has two entries and the tree below
        // one root: a repeated open moves the entry and adds no second project.
        QCOMPARE(RecentJournalCount(journal), 2);

        quPanelTree &tree = *f().trvProject()->trvPr;
        QCOMPARE(tree.topLevelItemCount(), 1);
        QTreeWidgetItem *project = tree.topLevelItem(0);
        QCOMPARE(project->text(0), QStringLiteral("Site"));
        QCOMPARE(project->childCount(), 1);
        QCOMPARE(project->child(0)->text(0), QStringLiteral("index.htm"));

        // Opening the file element twice gives one document.
        for (int i = 0; i < 2; ++i) {
            tree.SetSelectedNode(project->child(0));
            f().trvProject()->mnuElementPr_Open_Click();
        }
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        // The project names its file only as "index.htm", and the document gets the full path, so
        // the name is resolved against the folder of the project file.
        QCOMPARE(record(1).file_path, page);
        QCOMPARE(f().document_active, 1);
        QVERIFY(m_boxes.isEmpty());
    }

    void exitAsksAboutAModifiedProject()
    {
        const QString site = writeFile(QStringLiteral("site.xml"), "<project version=\"1.9\"/>");
        f().trvProject(); // the project model lives with its panel
        quProjectElement *project = quProjectFun::ProjectOpenFile(site, nullptr);
        QVERIFY(project);
        project->Title = QStringLiteral("Renamed");
        // The title is changed directly in the model, so the flag has to be set by hand; it is
        // what makes the project count as modified.
        project->Changed = true;

        m_boxAnswer = MessageBox::Answer::Cancel;
        f().mnuFile_Exit_Click();
        QVERIFY(ProgramLoaded());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Предупреждение"));
        // After Cancel the file must lack the new title and the flag must still be set, so the
        // change can be saved later.
        QVERIFY(!bytesOf(site).contains("Renamed"));
        QVERIFY(project->Changed);

        m_boxAnswer = MessageBox::Answer::Yes;
        QVERIFY(mdlExit::ConfirmSaveProjects());
        QVERIFY(bytesOf(site).contains("title=\"Renamed\""));
        QVERIFY(!project->Changed);
    }

    // ---- New ----------------------------------------------------------------------

    void newShowsTheNewDialog()
    {
        const int n = openDocument(QStringLiteral("one.htm"), "1");
        // Answers the New dialog once it is shown: Create with the first kind, or Cancel.
        auto answerNewDialog = [](bool create) {
            // The timer is started before the menu command, because the command does not return
            // while the modal dialog is open. The dialog's own event loop runs the timer and so
            // gets its answer.
            QTimer::singleShot(0, [create]() {
                auto *dialog = qobject_cast<frmFileNew *>(QApplication::activeModalWidget());
                if (dialog == nullptr)
                    return;
                if (create && dialog->lstStandart->count() > 0) {
                    dialog->lstStandart->setCurrentRow(0);
                    dialog->cmmCreat_Click();
                } else {
                    // An empty list of kinds ends here too, even when a document was wanted. The
                    // dialog is closed and the test fails at the document count instead of
                    // hanging.
                    dialog->cmmCancel_Click();
                }
            });
        };
        answerNewDialog(false);
        f().mnuFile_New_Click();
        QCOMPARE(mdlFile::LastDocumentNumber(), n);
        QCOMPARE(f().document_active, n);

        answerNewDialog(true);
        f().mnuFile_New_Click();
        QCOMPARE(mdlFile::LastDocumentNumber(), n + 1);
        QCOMPARE(f().document_active, n + 1);
        // A document made by the dialog has not been edited yet, so its state is 0 and not the 1
        // that newDocument() leaves.
        QCOMPARE(record(n + 1).state, 0);
        QCOMPARE(fileNewDialog(), nullptr);
    }

    // ---- Open ---------------------------------------------------------------------

    void openOpensTheChosenFilesAndReportsThem()
    {
        const QString a = writeFile(QStringLiteral("a.htm"), "<p>a</p>");
        const QString b = writeFile(QStringLiteral("b.css"), "p {}");
        const int open = openDocument(QStringLiteral("open.htm"), "<p>o</p>");
        const QString openPath = record(open).file_path;
        writeFile(QStringLiteral("z.htm"), "<p>z</p>"); // the newest entry before
        recentJournals().RecentFiles.append(Entry(docPath(QStringLiteral("z.htm"))));
        programSettings().code1_main = QStringLiteral("1"); // KOI8-R
        // A number outside the table is replaced during the open: the last check expects the
        // setting to be "0".
        programSettings().code2_main = QStringLiteral("99"); // names no entry

        SystemDialogs::Answer answer;
        answer.accepted = true;
        // The file that is already open stands between two new ones, so the test also shows that
        // it does not end the loop: b still gets number 3.
        answer.paths = {a, openPath, b};
        m_dialogAnswers.append(answer);
        f().mnuFile_Open_Click();

        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs.at(0).title, QStringLiteral("Открытие файла"));
        QCOMPARE(mdlFile::LastDocumentNumber(), 3);
        QCOMPARE(record(2).file_path, a);
        QCOMPARE(record(3).file_path, b);
        // The open one was only moved to the newest place before b entered.
        QCOMPARE(recentJournals().RecentFiles.at(RecentJournalCount(recentJournals().RecentFiles) - 1).path(),
                 openPath);
        QCOMPARE(m_boxes.size(), 1);
        // The report names only the files opened now. The one that was open before is left out,
        // although it was chosen too.
        QCOMPARE(m_boxes.at(0).text,
                 QStringLiteral("Были открыты следующие файлы:") + kCrLf + a + kCrLf + b);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Открытие файлов"));
        // The file panel follows the folder of the opened files.
        QCOMPARE(programSettings().path_open, docPath(QString()));
        QCOMPARE(f().lstDirFiles->Path(), docPath(QString()));
        // The setting "1" ends up as list index 2, so the list runs one ahead of the setting.
        QCOMPARE(f().cmbCode->ListIndex(), 2);
        QCOMPARE(programSettings().code2_main, QStringLiteral("0"));
    }

    void cancelledOpenOpensNothing()
    {
        QVERIFY(QDir().mkpath(docPath(QString())));
        programSettings().path_open = docPath(QString());
        f().SyncFilePanelPath(); // the panel shows path_open, as after start-up
        // No answer is queued, so the hook returns a default answer, which counts as Cancel.
        f().mnuFile_Open_Click();
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs.at(0).folder, docPath(QString()));
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(f().lstDirFiles->Path(), docPath(QString()));
    }

    // ---- Save -------------------------------------------------------------------

    void saveWritesInTheCodePageThatSaveCodeChooses_data()
    {
        QTest::addColumn<int>("saveCode");
        QTest::addColumn<QByteArray>("expected");
        // "Привет, мир №": KOI8-R has no "№", which keeps its byte.
        const QByteArray koi8 = QByteArray::fromHex("f0d2c9d7c5d42c20cdc9d220b9");
        const QByteArray win = QByteArray::fromHex("cff0e8e2e5f22c20ece8f020b9");
        QTest::newRow("1: the file's (KOI8-R)") << 1 << koi8;
        QTest::newRow("2: the editor's") << 2 << win;
        QTest::newRow("3: the first of the table") << 3 << win;
        QTest::newRow("other: the first of the table") << 7 << win;
    }
    void saveWritesInTheCodePageThatSaveCodeChooses()
    {
        QFETCH(int, saveCode);
        QFETCH(QByteArray, expected);
        // A single byte f0 shows that the file was decoded as KOI8-R: it gives "П", while
        // Windows-1251 would give "р".
        const int n = openDocument(QStringLiteral("koi.htm"), QByteArray::fromHex("f0"), 2);
        QCOMPARE(window(n)->txtContent->text(), QStringLiteral("П"));
        window(n)->txtContent->setText(QStringLiteral("Привет, мир №"));
        QCOMPARE(record(n).state, 3);
        programSettings().save_code = saveCode;

        f().mnuFile_Save_Click();

        QCOMPARE(bytesOf(record(n).file_path), expected);
        QCOMPARE(record(n).state, 2);
        // The number of the file's code page stays 2 in all four rows, including those whose bytes
        // are written in Windows-1251.
        QCOMPARE(record(n).code_file, 2);
        QVERIFY(m_dialogs.isEmpty());
        QVERIFY(m_boxes.isEmpty());
        QVERIFY2(ShortReport(record(n).file_path).match(f().sttMain->PanelText(2)).hasMatch(),
                 qPrintable(f().sttMain->PanelText(2)));
    }

    // KOI8-R "А─Б" shown in Windows-1251, which has no "─": edited elsewhere
    // and saved in the file's code page, the line keeps its byte.
    void byteTheViewLacksSurvivesTheRoundTrip()
    {
        const int n = openDocument(QStringLiteral("koi.htm"), QByteArray::fromHex("e180e2"), 2);
        // The caret goes behind the three characters, so "!" is added at the end: e1 80 e2 becomes
        // e1 80 e2 21. The byte 80 has to come through although the view cannot show it.
        window(n)->txtContent->moveCaret(0, 3);
        window(n)->txtContent->insert(QStringLiteral("!"));
        programSettings().save_code = 1;

        f().mnuFile_Save_Click();

        QCOMPARE(bytesOf(record(n).file_path), QByteArray::fromHex("e180e221"));
        QVERIFY(m_boxes.isEmpty());
    }

    // A write that fails half-way (the file-size limit stands for a full
    // disk): the file on disk keeps its old content.
    void failedSaveKeepsTheFileOnDisk()
    {
        const QByteArray old = "<p>old content</p>";
        const int n = openDocument(QStringLiteral("keep.htm"), old);
        // At one byte per character this is 8192 bytes, eight times the limit set below, so the
        // write is certain to fail part of the way.
        window(n)->txtContent->setText(QString(8192, QLatin1Char('x')));
        // A known text is put in the panel first, so the empty panel at the end proves that the
        // failed save cleared it.
        f().sttMain->SetPanelText(2, QStringLiteral("before"));
        {
            // The inner block ends the limit right after the save, so the checks and the teardown
            // run with the old limit again.
            FileSizeLimit limit(1024);
            f().mnuFile_Save_Click();
        }
        QCOMPARE(bytesOf(record(n).file_path), old);
        // The file is alone in its folder, so the failed write left no partial or temporary file
        // beside it.
        QCOMPARE(QDir(docPath(QString())).entryList(QDir::Files), QStringList{"keep.htm"});
        QCOMPARE(record(n).state, 3);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("Файл нельзя записать,") + kCrLf
                                         + QStringLiteral("так как он недоступен для записи."));
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Ошибка записи"));
        QCOMPARE(m_boxes.at(0).icon, MessageBox::Icon::Critical);
        QCOMPARE(m_boxes.at(0).buttons, MessageBox::Buttons::Ok);
        QCOMPARE(f().sttMain->PanelText(2), QString());
    }

    void saveOfANewDocumentGoesThroughSaveAs()
    {
        const int n = newDocument(QStringLiteral("<p>Новый</p>"));
        QCOMPARE(record(n).state, 1);

        // Cancelled: nothing written, the document stays new and modified.
        f().mnuFile_Save_Click();
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs.at(0).kind, SystemDialogs::Request::Kind::Save);
        QCOMPARE(m_dialogs.at(0).title, QStringLiteral("Сохранение файла"));
        QCOMPARE(m_dialogs.at(0).name, record(n).file_name);
        QCOMPARE(record(n).state, 1);
        QCOMPARE(record(n).file_path, QString());
        QVERIFY(m_boxes.isEmpty());

        const QString target = docPath(QStringLiteral("page.htm"));
        // The folder must exist before the save, as neither answerSave() nor the save itself
        // creates it.
        QDir().mkpath(docPath(QString()));
        programSettings().path_os_equal = true; // the file panel follows the save folder
        answerSave(target);
        f().mnuFile_Save_Click();
        // The bytes are "Новый" in Windows-1251, one byte per letter, which is also the code page
        // the record names afterwards.
        QCOMPARE(bytesOf(target), QByteArray("<p>\xcd\xee\xe2\xfb\xe9</p>"));
        const DocumentRecord &r = record(n);
        QCOMPARE(r.state, 2);
        QCOMPARE(r.file_path, target);
        QCOMPARE(r.file_name, QStringLiteral("page.htm"));
        QCOMPARE(r.code_file, 1);
        QCOMPARE(window(n)->Caption().contains(QStringLiteral("page.htm")), true);
        // The name alone, though status_fullpath is set.
        QVERIFY(programSettings().status_fullpath);
        QCOMPARE(f().sttMain->PanelText(1), QStringLiteral("page.htm"));
        // Save went through the Save As path here, so the report has the long form of the time
        // with seconds.
        QVERIFY2(LongReport(target).match(f().sttMain->PanelText(2)).hasMatch(),
                 qPrintable(f().sttMain->PanelText(2)));
        QCOMPARE(f().tbsFiles->Caption(r.tab_number), QStringLiteral("page.htm"));
        QCOMPARE(f().lstDirFiles->Path(), docPath(QString()));
        QVERIFY(m_boxes.isEmpty());
    }

    // ---- Save As and Save Copy --------------------------------------------------

    void saveCopyLeavesTheDocumentAlone()
    {
        const int n = openDocument(QStringLiteral("orig.htm"), "<p>orig</p>", 2);
        window(n)->txtContent->setText(QStringLiteral("<p>Копия</p>"));
        // This is a copy and not a reference. A reference would change along with the record, and
        // the comparisons below would compare it with itself.
        const DocumentRecord before = record(n);
        programSettings().save_code = 1;
        const QString copy = docPath(QStringLiteral("copy.htm"));
        answerSave(copy);

        f().mnuFile_SaveCopy_Click();

        QCOMPARE(m_dialogs.at(0).title, QStringLiteral("Сохранение копии файла"));
        // The document has code page 2 and save_code 1 picks the file's own page, so "Копия"
        // becomes eb cf d0 c9 d1.
        QCOMPARE(bytesOf(copy), QByteArray::fromHex("3c703eebcfd0c9d13c2f703e")); // in KOI8-R
        QCOMPARE(bytesOf(before.file_path), QByteArray("<p>orig</p>"));
        QCOMPARE(record(n).file_path, before.file_path);
        QCOMPARE(record(n).file_name, before.file_name);
        // Still modified: the text went into the copy only, and the original file holds the old
        // text.
        QCOMPARE(record(n).state, 3);
        QCOMPARE(record(n).code_file, 2);
        QVERIFY(window(n)->Caption().contains(QStringLiteral("orig.htm")));
        QVERIFY2(LongReport(copy).match(f().sttMain->PanelText(2)).hasMatch(),
                 qPrintable(f().sttMain->PanelText(2)));
        QVERIFY(m_boxes.isEmpty());
    }

    void failedSaveAsLeavesDocumentAndFileIntact_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("target"); // relative to docs/
        QTest::newRow("save as, missing folder") << false << "none/x.htm";
        QTest::newRow("save as, a folder") << false << "dir.htm";
        QTest::newRow("save copy, missing folder") << true << "none/x.htm";
        QTest::newRow("save copy, a folder") << true << "dir.htm";
    }
    void failedSaveAsLeavesDocumentAndFileIntact()
    {
        QFETCH(bool, copy);
        QFETCH(QString, target);
        const int n = openDocument(QStringLiteral("keep.htm"), "<p>old</p>");
        // A folder with a file's name: the chosen path exists, but it cannot be written as a file.
        QDir().mkpath(docPath(QStringLiteral("dir.htm")));
        window(n)->txtContent->setText(QStringLiteral("<p>new</p>"));
        const DocumentRecord before = record(n);
        const QString caption = window(n)->Caption();
        answerSave(docPath(target));

        if (copy)
            f().mnuFile_SaveCopy_Click();
        else
            f().mnuFile_SaveAs_Click();

        QCOMPARE(m_boxes.size(), 1);
        // The message has the bare name and not the path, so "none/x.htm" is reported as "x.htm".
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("Файл ") + QFileInfo(target).fileName()
                                         + QStringLiteral(" не удалось записать"));
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Ошибка записи"));
        QCOMPARE(m_boxes.at(0).icon, MessageBox::Icon::Critical);
        QCOMPARE(m_boxes.at(0).buttons, MessageBox::Buttons::Ok);
        QCOMPARE(f().sttMain->PanelText(2), QString());
        QCOMPARE(record(n).file_path, before.file_path);
        QCOMPARE(record(n).file_name, before.file_name);
        QCOMPARE(record(n).code_file, before.code_file);
        QCOMPARE(record(n).state, 3);
        QCOMPARE(window(n)->Caption(), caption);
        QCOMPARE(bytesOf(before.file_path), QByteArray("<p>old</p>"));
        QVERIFY(QFileInfo(docPath(QStringLiteral("dir.htm"))).isDir());
        // A save into a missing folder must fail without creating that folder.
        QVERIFY(!QFileInfo::exists(docPath(QStringLiteral("none"))));
    }

    // ---- Save All ---------------------------------------------------------------

    void saveAllStopsAtACancelledSaveAs()
    {
        const int one = openDocument(QStringLiteral("one.htm"), "1");
        const int two = newDocument(QStringLiteral("2"));
        const int three = openDocument(QStringLiteral("three.htm"), "3");
        window(one)->txtContent->setText(QStringLiteral("1+"));
        window(three)->txtContent->setText(QStringLiteral("3+"));
        window(three)->SetFocusForm();
        QCOMPARE(f().document_active, three);

        f().mnuFile_SaveAll_Click(); // the Save As of the new one is cancelled
        // Save All goes through the documents by number. One is saved, the cancelled dialog of two
        // stops the run, and three keeps its old bytes on disk.
        QCOMPARE(bytesOf(record(one).file_path), QByteArray("1+"));
        QCOMPARE(record(one).state, 2);
        QCOMPARE(record(two).state, 1);
        QCOMPARE(record(three).state, 3);
        QCOMPARE(bytesOf(record(three).file_path), QByteArray("3"));
        QCOMPARE(m_dialogs.size(), 1);
        // Saving the others must not change which document is in front, whether the run stops
        // early or ends normally.
        QCOMPARE(f().document_active, three);

        answerSave(docPath(QStringLiteral("two.htm")));
        // The second run starts over: one is already saved, two now gets its path, and three is
        // reached at last.
        f().mnuFile_SaveAll_Click();
        QCOMPARE(bytesOf(docPath(QStringLiteral("two.htm"))), QByteArray("2"));
        QCOMPARE(bytesOf(record(three).file_path), QByteArray("3+"));
        for (int n : {one, two, three})
            QCOMPARE(record(n).state, 2);
        QCOMPARE(f().document_active, three);
    }

    // ---- Close, Close All, Exit ----------------------------------------------------

    void closeAllStopsWhereTheQuestionIsCancelled()
    {
        const int one = openDocument(QStringLiteral("one.htm"), "1");
        const int two = newDocument(QStringLiteral("changed"));
        const int three = openDocument(QStringLiteral("three.htm"), "3");
        QCOMPARE(f().document_active, three);
        m_boxAnswer = MessageBox::Answer::Cancel;

        f().mnuFile_CloseAll_Click();
        // One is unchanged and closes without a question. Two is changed, so its question is
        // cancelled and the loop ends there; three is unchanged but stays open because it was not
        // reached.
        QVERIFY(record(one).closed);
        QVERIFY(!record(two).closed);
        QVERIFY(!record(three).closed);
        // The document that was active before comes back to the front.
        QCOMPARE(f().document_active, three);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Предупреждение"));

        // No drops the changes, so the second run closes the two remaining documents. The active
        // number then becomes 0, which means none.
        m_boxAnswer = MessageBox::Answer::No;
        f().mnuFile_CloseAll_Click();
        QVERIFY(record(two).closed && record(three).closed);
        QCOMPARE(f().document_active, 0);
        QCOMPARE(mdlFile::CountOpenDocuments(), 0);
    }

    // The exit sequence closes through Close All: it must close the documents
    // also while none of them is the active one.
    void closeAllClosesWithoutAnActiveDocument()
    {
        openDocument(QStringLiteral("one.htm"), "1");
        openDocument(QStringLiteral("two.htm"), "2");
        f().document_active = 0;
        f().mnuFile_CloseAll_Click();
        QCOMPARE(mdlFile::CountOpenDocuments(), 0);
        QCOMPARE(f().document_active, 0);
    }

    void closeClosesTheActiveDocument()
    {
        const int one = openDocument(QStringLiteral("one.htm"), "1");
        const int two = openDocument(QStringLiteral("two.htm"), "2");
        // The document opened last is the active one, so two has to close and one has to stay.
        f().mnuFile_Close_Click();
        QVERIFY(record(two).closed);
        QVERIFY(!record(one).closed);
    }

    // Ctrl+W typed in a document reaches the File menu's Close, whatever
    // number of document windows is open.
    void ctrlWClosesTheActiveDocument()
    {
        const int one = openDocument(QStringLiteral("one.htm"), "1");
        const int two = openDocument(QStringLiteral("two.htm"), "2");
        f().activateWindow();
        // Qt handles a shortcut only in the active window, so the key must wait until the frame is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        QTest::keyClick(window(two)->txtContent, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(record(two).closed);
        // The second key press is made with a single document left, the case in which the number
        // of windows could matter.
        QTest::keyClick(window(one)->txtContent, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(record(one).closed);
    }

    // The exit asks about every changed document, also one that is not the
    // active one at that moment (minimised or deactivated).
    void cancelledExitKeepsTheProgramAndTheDocument_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("active") << true;
        QTest::newRow("minimised, none active") << false;
    }
    void cancelledExitKeepsTheProgramAndTheDocument()
    {
        QFETCH(bool, active);
        const int n = newDocument(QStringLiteral("changed"));
        if (!active) {
            // Puts the changed document in the minimised state and removes it as the active one,
            // so the exit has to find it in the table and not through document_active.
            window(n)->SetWindowState(1);
            f().document_active = 0;
        }
        m_boxAnswer = MessageBox::Answer::Cancel;
        f().mnuFile_Exit_Click();
        QCOMPARE(m_boxes.size(), 1);
        // The settings file must not exist, which shows that the cancelled exit stopped before
        // saving the settings.
        QVERIFY(!QFile::exists(programPaths().file_settings));
        QVERIFY(ProgramLoaded());
        QVERIFY(!record(n).closed);
        // Holds for both rows: the document in question is the active one afterwards, even when
        // none was active before.
        QCOMPARE(f().document_active, n);
        QVERIFY(f().isVisible());
    }

    void printPrintsTheActiveDocument()
    {
        const int one = openDocument(QStringLiteral("one.htm"), "1");
        const int two = openDocument(QStringLiteral("two.htm"), "2");
        window(one)->SetFocusForm();
        // This setting brings up the printer dialog, which the timer below needs in order to see
        // that printing was reached.
        programSettings().print_setup = true;
        bool asked = false;
        // The printer dialog of the active document; cancelled.
        QTimer::singleShot(0, [&asked]() {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->reject();
            }
        });
        f().mnuFile_Print_Click();
        QVERIFY(asked);
        // One was brought to the front although two was opened later. Printing must leave it
        // active and leave two open.
        QCOMPARE(f().document_active, one);
        QVERIFY(!record(two).closed);
    }

    // ---- Without an active document -------------------------------------------------

    void commandsDoNothingWithoutAnActiveDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("closedActive"); // the active number names a closed document
        // Five commands with two rows each make ten runs: once with no active number and once with
        // the number of a closed document.
        for (const char *command : {"Save", "SaveAs", "SaveCopy", "Close", "Print"}) {
            QTest::addRow("%s, none", command) << QString::fromLatin1(command) << false;
            QTest::addRow("%s, closed", command) << QString::fromLatin1(command) << true;
        }
    }
    void commandsDoNothingWithoutAnActiveDocument()
    {
        QFETCH(QString, command);
        QFETCH(bool, closedActive);
        // An open, changed document that is not active. It must come through each command open and
        // still in state 1, so a command that picks just any open document is noticed.
        const int other = newDocument(QStringLiteral("other"));
        if (closedActive) {
            const int gone = newDocument(QStringLiteral("gone"));
            m_boxAnswer = MessageBox::Answer::No;
            f().mnuFile_Close_Click();
            QVERIFY(record(gone).closed);
            // Closing "gone" asked its question and left a request in the list; without this the
            // check for no boxes would fail.
            m_boxes.clear();
            // Closing moved the active number elsewhere, so it is set back to the closed document
            // by hand.
            f().document_active = gone;
        } else {
            f().document_active = 0;
        }
        const int active = f().document_active;
        // If a command did show a save dialog, this answer would let it write the file, and the
        // checks below would find both the request and the file.
        answerSave(docPath(QStringLiteral("never.htm")));

        // The names must match those in the data rows exactly. A name without an entry would give
        // a null method pointer, and calling that is undefined.
        const QMap<QString, void (frmMain::*)()> commands{
            {"Save", &frmMain::mnuFile_Save_Click},   {"SaveAs", &frmMain::mnuFile_SaveAs_Click},
            {"SaveCopy", &frmMain::mnuFile_SaveCopy_Click}, {"Close", &frmMain::mnuFile_Close_Click},
            {"Print", &frmMain::mnuFile_Print_Click}};
        (f().*commands.value(command))();

        QVERIFY(m_dialogs.isEmpty());
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!QFileInfo::exists(docPath(QStringLiteral("never.htm"))));
        QVERIFY(!record(other).closed);
        QCOMPARE(record(other).state, 1);
        QCOMPARE(f().document_active, active);
    }
};

// Makes a main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
