/*
 * Runs the dialog, shell, tree and file list helpers of mdlLibrary without showing a system
 * dialog. Hooks installed before each test take the place of the desktop: they record what is
 * asked, and the dialog hook hands back the answer a test has prepared. A test therefore sets
 * m_answer first, calls the helper, and then compares its results and the recorded request. The
 * tree and file list tests work on the controls directly and need no hook.
 */
#include "core/SystemDialogsAndShell.h"
#include "controls/FileListBox.h"
#include "controls/TreeView.h"
#include "platform/Shell.h"
#include "platform/SystemDialogs.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// Text and patterns alternate, each ended by a null character, so these four pieces make two
// filters.
const QString kFilter = QStringLiteral("Страницы HTML") + QChar(u'\0') + QStringLiteral("*.htm;*.html")
                        + QChar(u'\0') + QStringLiteral("Все файлы") + QChar(u'\0')
                        + QStringLiteral("*.*") + QChar(u'\0');

} // namespace

// The system dialogs, the folder picker, the shell and the two control helpers.
class TestSystemDialogsAndShell : public QObject
{
    Q_OBJECT

private:
    QList<SystemDialogs::Request> m_requests;
    // Returned by the dialog hook on each call, so it must be set before the helper runs. Left at
    // its default it acts as a cancelled dialog.
    SystemDialogs::Answer m_answer;
    QList<Shell::Request> m_shell;

private slots:
    // One test object serves all tests and data rows, so requests and answers of the previous run
    // are cleared here.
    void init()
    {
        m_requests.clear();
        m_answer = SystemDialogs::Answer{};
        m_shell.clear();
        SystemDialogs::installTestHook([this](const SystemDialogs::Request &request) {
            m_requests << request;
            return m_answer;
        });
        Shell::installTestHook([this](const Shell::Request &request) {
            m_shell << request;
            return true;
        });
    }
    // The hooks hold a pointer to this object and must not outlive it. Qt Test calls this after a
    // failed test too.
    void cleanup()
    {
        SystemDialogs::removeTestHook();
        Shell::removeTestHook();
    }

    void openSeveralFilesDropsTheMissingOnes()
    {
        TempProgramFolder folder(false);
        folder.writeAnsi(QStringLiteral("a.htm"), QStringLiteral("a"));
        folder.writeAnsi(QStringLiteral("c.htm"), QStringLiteral("c"));
        // b.htm was never written, so it is the one to be dropped. The 2 is the filter the user is
        // taken to have chosen.
        m_answer = {true,
                    {folder.filePath("a.htm"), folder.filePath("b.htm"), folder.filePath("c.htm")},
                    2};
        int filterIndex = 1;
        QStringList paths{QStringLiteral("old")};
        QVERIFY(mdlLibrary::DialogOpenFiles(folder.path(), QStringLiteral("Открытие файла"),
                                            kFilter, filterIndex, paths));
        // Entry 0 is an empty filler and the files count from 1. The previous content, "old", is
        // gone.
        QCOMPARE(paths, QStringList({QString(), folder.filePath("a.htm"), folder.filePath("c.htm")}));
        // The filter index goes both ways: 1 went in as the preselected filter, 2 comes out as the
        // chosen one.
        QCOMPARE(filterIndex, 2);
        const SystemDialogs::Request &asked = m_requests.value(0);
        QCOMPARE(asked.kind, SystemDialogs::Request::Kind::Open);
        QCOMPARE(asked.folder, folder.path());
        QCOMPARE(asked.filters.size(), 2);
        QCOMPARE(asked.filters.at(0).text, QStringLiteral("Страницы HTML"));
        QCOMPARE(asked.filters.at(0).patterns, QStringLiteral("*.htm;*.html"));
    }

    void singleFileIsTakenWithoutTest()
    {
        // This path does not exist. With one file chosen it is returned all the same, unlike the
        // missing file among several above.
        m_answer = {true, {QStringLiteral("/nowhere/x.htm")}, 1};
        int filterIndex = 2;
        QStringList paths;
        QVERIFY(mdlLibrary::DialogOpenFiles(QString(), QString(), kFilter, filterIndex, paths));
        QCOMPARE(paths, QStringList({QString(), QStringLiteral("/nowhere/x.htm")}));
    }

    void cancelledDialogs()
    {
        int filterIndex = 2;
        QStringList paths{QStringLiteral("old")};
        // m_answer is still the default one, so the dialog counts as cancelled. The list is
        // nevertheless cut down to its empty entry 0, while the filter index keeps its 2.
        QVERIFY(!mdlLibrary::DialogOpenFiles(QString(), QString(), kFilter, filterIndex, paths));
        QCOMPARE(paths, QStringList{QString()});
        QString path = QStringLiteral("old");
        QVERIFY(!mdlLibrary::DialogSaveFile(QString(), QStringLiteral("a.htm"), QString(), kFilter,
                                            filterIndex, path));
        QCOMPARE(path, QString());
        QCOMPARE(filterIndex, 2);
        QCOMPARE(mdlLibrary::BrowseFolder(nullptr, QStringLiteral("Выбор каталога")), QString());
    }

    void saveDialog()
    {
        // The answer has no extension although the suggested name has one; it must come back
        // exactly as chosen, with nothing appended.
        m_answer = {true, {QStringLiteral("/web/page")}, 1};
        int filterIndex = 2;
        QString path;
        QVERIFY(mdlLibrary::DialogSaveFile(QStringLiteral("/web/"), QStringLiteral("new1.htm"),
                                           QStringLiteral("Сохранение файла"), kFilter,
                                           filterIndex, path));
        QCOMPARE(path, QStringLiteral("/web/page"));
        QCOMPARE(filterIndex, 1);
        QCOMPARE(m_requests.value(0).kind, SystemDialogs::Request::Kind::Save);
        QCOMPARE(m_requests.value(0).name, QStringLiteral("new1.htm"));
    }

    // The picked folder comes back with a closing slash, so that a file name can be appended. The
    // root already ends in one and must not become "//".
    void folderPicker_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("folder") << "/home/data" << "/home/data/";
    }
    void folderPicker()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        m_answer = {true, {chosen}, 1};
        QCOMPARE(mdlLibrary::BrowseFolder(nullptr, QStringLiteral("Выбор каталога")), result);
    }

    void shellOpensDocumentsAndStartsPrograms()
    {
        TempProgramFolder folder(false);
        folder.writeAnsi(QStringLiteral("tool"), QStringLiteral("#!/bin/sh\n"));
        // With the execute bit and its "#!" line the file counts as a program; this is what makes
        // the second call a start and not an opening.
        QFile::setPermissions(folder.filePath("tool"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        mdlLibrary::ShellOpen(QStringLiteral("https://example.org/"), QString(), true);
        // The blank in the argument matters: the path must reach the program as one argument, not
        // as two.
        mdlLibrary::ShellOpen(folder.filePath("tool"), QStringLiteral("/web/my page.htm"),
                              false);
        QCOMPARE(m_shell.size(), 2);
        QCOMPARE(m_shell.at(0).kind, Shell::Request::Kind::Open);
        QCOMPARE(m_shell.at(0).url, QUrl(QStringLiteral("https://example.org/")));
        QCOMPARE(m_shell.at(1).kind, Shell::Request::Kind::Start);
        QCOMPARE(m_shell.at(1).program, folder.filePath("tool"));
        QCOMPARE(m_shell.at(1).arguments, QStringList{QStringLiteral("/web/my page.htm")});
    }

    // The file's type decides, never its permission bit: an executable
    // document goes to the desktop's handler and its "#!" line never runs.
    void shellNeverRunsADocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("program");
        // When run, the script creates the file "marker" in its own folder, so a missing marker
        // shows that it did not run.
        const QByteArray script = "#!/bin/sh\ntouch \"$(dirname \"$0\")/marker\"\n";
        // A native executable is copied from the system, so the rows can only be built where
        // /bin/true exists and is readable.
        QFile nativeProgram(QStringLiteral("/bin/true"));
        QVERIFY(nativeProgram.open(QIODevice::ReadOnly));
        QTest::newRow("page with a #! line") << "page.html" << script << false;
        QTest::newRow("style sheet") << "site.css" << script << false;
        QTest::newRow("web script") << "menu.js" << script << false;
        QTest::newRow("shell script source") << "build.sh" << script << false;
        QTest::newRow("text") << "notes.txt" << QByteArray("words\n") << false;
        QTest::newRow("picture") << "logo.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR") << false;
        // Neither this name nor "tool" and "runner" below has a suffix, so here the content has to
        // tell a page from a program.
        QTest::newRow("page without a typed name") << "index" << QByteArray("<html><body>") << false;
        QTest::newRow("script program") << "tool" << script << true;
        QTest::newRow("native program") << "runner" << nativeProgram.readAll() << true;
    }
    void shellNeverRunsADocument()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, program);
        TempProgramFolder folder(false);
        const QString path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The content must be flushed and the file closed before it may be started: Linux refuses
        // to execute a file that is still open for writing.
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // What the hook is asked to start, it runs, as the desktop would.
        Shell::installTestHook([this](const Shell::Request &request) {
            m_shell << request;
            // The call waits for the program to end, so a marker would already exist when the test
            // looks for it.
            if (request.kind == Shell::Request::Kind::Start)
                QProcess::execute(request.program, request.arguments);
            return true;
        });

        mdlLibrary::ShellOpen(path, QString(), true);

        // One request means that this hook has replaced the one from init instead of running
        // beside it.
        QCOMPARE(m_shell.size(), 1);
        if (program) {
            QCOMPARE(m_shell.at(0).kind, Shell::Request::Kind::Start);
            QCOMPARE(m_shell.at(0).program, path);
        } else {
            QCOMPARE(m_shell.at(0).kind, Shell::Request::Kind::Open);
            QCOMPARE(m_shell.at(0).url, QUrl::fromLocalFile(path));
            QVERIFY(!QFile::exists(folder.filePath("marker")));
        }
    }

    // Nodes count from 1 in the order they were added: "K12" is the second and is found as "k12".
    // The result 0 means that no node has the key.
    void treeNodeByKeyIgnoresLetterCase()
    {
        TreeView tree;
        tree.AddNode(QString(), QStringLiteral("k1"), QStringLiteral("один"));
        tree.AddNode(QStringLiteral("k1"), QStringLiteral("K12"), QStringLiteral("два"));
        QCOMPARE(mdlLibrary::TreeNodeKeyIndex(QStringLiteral("k12"), tree), 2);
        QCOMPARE(mdlLibrary::TreeNodeKeyIndex(QStringLiteral("k2"), tree), 0);
    }

    // The suffix is compared without regard to letter case, so a.HTM passes, and c.txt is left
    // out. The extension list is changed in place, "htm" becoming "*.htm", and the same patterns
    // joined by semicolons are set on the box.
    void filesByExtension()
    {
        TempProgramFolder folder(false);
        for (const char *name : {"b.html", "a.HTM", "c.txt", "d.htm"})
            folder.writeAnsi(QString::fromLatin1(name), QStringLiteral("x"));
        FileListBox box;
        QStringList names;
        QStringList extensions{QStringLiteral("htm"), QStringLiteral("html")};
        mdlLibrary::FileListByPattern(folder.path(), names, extensions, box);
        QCOMPARE(names, QStringList({QString(), "a.HTM", "b.html", "d.htm"}));
        QCOMPARE(extensions, QStringList({"*.htm", "*.html"}));
        QCOMPARE(box.Pattern(), QStringLiteral("*.htm;*.html"));
    }
};

QTEST_MAIN(TestSystemDialogsAndShell)
#include "tst_systemdialogsandshell.moc"
