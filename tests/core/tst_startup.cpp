/*
 * Checks the decision at program start: become the program, or hand the file to an instance
 * already running. The test binary plays both sides. The test process listens on an InstanceLink
 * as the running instance, while a child copy, told apart in main by its first argument, calls
 * StartAsProgram and reports the decision as its exit code. The path itself travels in send.txt in
 * the tmp folder, which the receiver reads when the link's message arrives. Both processes must
 * use the same program folder, because link and hand-over file are derived from it.
 */
#include "core/ProgramPaths.h"
#include "core/StartUp.h"
#include "core/TextFiles.h"
#include "platform/InstanceLink.h"

#include "SelfRun.h"
#include "TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace {

// The second start runs in a child process: this test program started with
// the argument below, the program folder, the time-out and the command line.
const char kSecondStart[] = "--second-start";
// Its exit codes.
constexpr int kBecameProgram = 10;
// Neither code is 0, so a child that merely ends without an error matches neither outcome.
constexpr int kHandedOver = 20;

int runSecondStart(const QString &folder, int timeoutMs, const QString &commandLine)
{
    // Comes first, since the link below is built from programPaths().
    mdlLoad::SetProgramPaths(folder);
    const InstanceLink link(programPaths().folder_program, mdlProgram::kProgramTitle);
    return mdlProgram::StartAsProgram(link, commandLine, timeoutMs) ? kBecameProgram
                                                                      : kHandedOver;
}

// A failed QVERIFY in here marks the test as failed but returns from this helper only.
void writeFile(const QString &path, const QByteArray &content = "text")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Worked out anew on each call, because each test has its own program folder.
QString handOverFile()
{
    return programPaths().folder_tmp + QStringLiteral("send.txt");
}

} // namespace

// The start decision and the hand-over to a running instance.
class TestStartUp : public QObject
{
    Q_OBJECT

private:
    // The running instance in this process: a real link and a receiver that
    // notes what the hand-over brings.
    struct RunningInstance
    {
        // Built from programPaths() on construction, so a RunningInstance must be created after
        // the test's TempProgramFolder.
        InstanceLink link{programPaths().folder_program, mdlProgram::kProgramTitle};
        QStringList received;
        int restored = 0;

        // Connects before listening, so that no early message is missed. The lambdas keep a
        // pointer to this object, which therefore must not be moved or copied; the connections end
        // with the link it owns. Answers false if the link cannot listen.
        bool listen(QObject *context)
        {
            // The text is read while the message is being handled; afterwards the file is emptied
            // and would give nothing.
            QObject::connect(&link, &InstanceLink::message515Received, context,
                             [this] { received << mdlLibrary::FileOpenText(handOverFile()); });
            QObject::connect(&link, &InstanceLink::restoreRequested, context,
                             [this] { ++restored; });
            return link.listen();
        }
    };

    // Starts the second start and lets this process answer until it ends.
    static int secondStart(const QString &commandLine, int timeoutMs = 5000)
    {
        // The order must match main: folder in argv[2], time-out in argv[3], command line in
        // argv[4].
        return runSelfUntilItEnds({kSecondStart, programPaths().folder_program,
                                   QString::number(timeoutMs), commandLine});
    }

private slots:
    void commandFile_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("file"); // relative to the program folder; "" for none
        // {dir} stands for the program folder, known only at run time. A name follows it directly,
        // so the folder's path has to end in a slash.
        QTest::newRow("quoted path with blanks")
            << "\"{dir}My Pages/index.htm\"" << "My Pages/index.htm";
        QTest::newRow("bare name") << "a.htm" << "a.htm";
        // A file " b.htm" does exist, but no blank is added to find it.
        QTest::newRow("bare name of a missing file") << "b.htm" << "";
        QTest::newRow("relative path with blanks") << "My Pages/index.htm"
                                                    << "My Pages/index.htm";
        // The text as given names no file, so the blanks go from both ends at once. The existing
        // "a.htm " with a single blank is not chosen.
        QTest::newRow("blanks around") << "   {dir}a.htm  " << "a.htm";
        // Here the text names a file exactly as it stands, which wins over the trimmed "a.htm".
        QTest::newRow("name ending in a blank") << "{dir}a.htm " << "a.htm ";
        QTest::newRow("bare name beginning with a blank") << " b.htm" << " b.htm";
        QTest::newRow("quoted name ending in a blank") << "\"{dir}a.htm \"" << "a.htm ";
        QTest::newRow("blank after a name that is there only without it")
            << "{dir}My Pages/index.htm " << "My Pages/index.htm";
        // The closing quote need not be of the same kind as the opening one, nor be there at all,
        // as the next row shows.
        QTest::newRow("double quote, then single quote") << "\"{dir}a.htm'" << "a.htm";
        QTest::newRow("only the leading quote") << "'{dir}a.htm" << "a.htm";
        QTest::newRow("two characters") << " ab " << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a folder") << "{dir}My Pages" << "";
        QTest::newRow("21 folders deep") << "{dir}{deep}/x.htm" << "{deep}/x.htm";
    }
    void commandFile()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, file);
        TempProgramFolder folder(false);
        const QString deep = QStringLiteral("d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d/d");
        writeFile(folder.filePath(QStringLiteral("My Pages/index.htm")));
        writeFile(folder.filePath(QStringLiteral("a.htm")));
        // Stands beside "a.htm", so that taking the wrong one of the two shows in the path.
        writeFile(folder.filePath(QStringLiteral("a.htm ")));
        writeFile(folder.filePath(QStringLiteral(" b.htm")));
        writeFile(folder.filePath(deep + QStringLiteral("/x.htm")));
        commandLine.replace(QStringLiteral("{dir}"), folder.path());
        commandLine.replace(QStringLiteral("{deep}"), deep);
        file.replace(QStringLiteral("{deep}"), deep);

        // A value left from before shows that a failed search empties the path instead of leaving
        // it alone.
        QString path = QStringLiteral("old");
        QCOMPARE(mdlProgram::GetCommandFile(path, commandLine), !file.isEmpty());
        QCOMPARE(path, file.isEmpty() ? QString() : folder.filePath(file));
    }

    void longAndParentPaths()
    {
        TempProgramFolder folder(false);
        writeFile(folder.filePath(QStringLiteral("a b/c.htm")));
        const QString file = folder.filePath(QStringLiteral("a b/c.htm"));
        QCOMPARE(mdlProgram::GetLongPath(file), file);
        QCOMPARE(mdlProgram::GetLongPath(folder.filePath(QStringLiteral("a b/none.htm"))),
                 QString());
        // The file exists below the program folder, yet a relative path gives an empty answer:
        // GetLongPath does not complete it.
        QCOMPARE(mdlProgram::GetLongPath(QStringLiteral("a b/c.htm")), QString());
        QCOMPARE(mdlProgram::GetParentPath(file), folder.filePath(QStringLiteral("a b")));
        // An entry directly below the root has an empty parent, just like a bare name; elsewhere
        // the parent comes without its closing slash.
        QCOMPARE(mdlProgram::GetParentPath(QStringLiteral("/x")), QString());
        QCOMPARE(mdlProgram::GetParentPath(QStringLiteral("name")), QString());
    }

    void ownWindowsAreNoRunningInstance()
    {
        TempProgramFolder folder(false);
        QWidget window;
        // The window belongs to this process and nobody listens on the link, so such a title alone
        // must not pass for a running instance.
        window.setWindowTitle(QStringLiteral("quillet tarnwick - [a.htm]"));
        window.show();
        const InstanceLink link(programPaths().folder_program, mdlProgram::kProgramTitle);
        QVERIFY(!mdlProgram::FindPrevInstance(link, mdlProgram::kProgramTitle, 1000));
        QVERIFY(mdlProgram::StartAsProgram(link, folder.filePath(QStringLiteral("a.htm")), 1000));
    }

    // The path is handed over as the file system knows it, blanks included.
    void fileIsHandedOverToTheRunningInstance_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("quoted path with blanks") << "My Pages/index.htm" << "\"{file}\"";
        QTest::newRow("name ending in a blank") << "a.htm " << "{file}";
    }
    void fileIsHandedOverToTheRunningInstance()
    {
        QFETCH(QString, name);
        QFETCH(QString, commandLine);
        TempProgramFolder folder(false);
        const QString file = folder.filePath(name);
        writeFile(file);
        // For "a.htm " this makes a second file "a.htm". A hand-over that lost the blank would
        // then name a real file, and only the comparison of the received path would notice.
        writeFile(file.trimmed());
        RunningInstance running;
        QVERIFY(running.listen(this));

        // Returns once the child has ended; by then the message and the restore request have been
        // handled here.
        QCOMPARE(secondStart(commandLine.replace(QStringLiteral("{file}"), file)), kHandedOver);
        QCOMPARE(running.restored, 1);
        QCOMPARE(running.received, QStringList{file});
        // Emptied once the running instance has handled the message.
        QVERIFY(QFile::exists(handOverFile()));
        // The size of a missing file is 0 as well, which is why its existence is checked
        // separately.
        QCOMPARE(QFileInfo(handOverFile()).size(), 0);
    }

    void noFileStillBringsTheInstanceForward()
    {
        TempProgramFolder folder(false);
        RunningInstance running;
        QVERIFY(running.listen(this));
        QCOMPARE(secondStart(folder.filePath(QStringLiteral("missing.htm"))), kHandedOver);
        QCOMPARE(running.restored, 1);
        QCOMPARE(running.received, QStringList());
        // Without a file to open the instance is only brought forward, and send.txt is never
        // created.
        QVERIFY(!QFile::exists(handOverFile()));
    }

    void noRunningInstanceMeansAnOrdinaryStart()
    {
        TempProgramFolder folder(false);
        writeFile(folder.filePath(QStringLiteral("a.htm")));
        QCOMPARE(secondStart(folder.filePath(QStringLiteral("a.htm"))), kBecameProgram);
        QVERIFY(!QFile::exists(handOverFile()));
    }

    // This process does not answer while it waits for the child: the running
    // instance is as good as hung. The second start gives up and starts.
    void unansweringInstanceMeansAnOrdinaryStart()
    {
        TempProgramFolder folder(false);
        writeFile(folder.filePath(QStringLiteral("a.htm")));
        RunningInstance running;
        QVERIFY(running.listen(this));
        // Started directly and not through secondStart, which would let this process answer.
        // waitForFinished blocks without running the event loop, so the link stays silent.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The child waits 300 ms for an answer, far less than the two minutes this process allows
        // it to end.
        child.start(QCoreApplication::applicationFilePath(),
                    {kSecondStart, programPaths().folder_program, QStringLiteral("300"),
                     folder.filePath(QStringLiteral("a.htm"))});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), kBecameProgram);
    }

    // A hand-over that cannot carry the path is no hand-over: the start goes
    // on as an ordinary one, which opens the file itself.
    void pathTheHandOverCannotCarry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tmpFolder");
        // The hand-over file is ANSI text, so these characters would be lost in it and the running
        // instance would look for another name.
        QTest::newRow("character outside the ANSI code page") << "文書.htm" << true;
        QTest::newRow("hand-over file cannot be written") << "a.htm" << false;
    }
    void pathTheHandOverCannotCarry()
    {
        QFETCH(QString, name);
        QFETCH(bool, tmpFolder);
        TempProgramFolder folder(false);
        writeFile(folder.filePath(name));
        // Without the tmp folder send.txt cannot be created.
        if (!tmpFolder)
            QVERIFY(QDir(folder.filePath(QStringLiteral("tmp"))).removeRecursively());
        RunningInstance running;
        QVERIFY(running.listen(this));
        QCOMPARE(secondStart(folder.filePath(name)), kBecameProgram);
        QCOMPARE(running.received, QStringList());
    }

    // Under any process locale Qt's own names and formats are Russian: the
    // file types of the MIME database, dates, the texts of Qt's dialogs.
    void interfaceIsRussianUnderAnyLocale()
    {
        QLocale::setDefault(QLocale::c()); // as under LANG=C
        // The default locale was set to C just before, so the call has to replace a locale already
        // in place.
        mdlProgram::UseRussianInterface();
        QCOMPARE(QLocale().language(), QLocale::Russian);
        // Qt picks this text from its MIME database by the default locale.
        QCOMPARE(QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment(),
                 QStringLiteral("Папка"));
        QCOMPARE(QLocale().toString(QDate(2026, 12, 12), QLocale::ShortFormat),
                 QStringLiteral("12.12.2026"));
        // This text comes from a Qt translation and not from the locale, so setting the locale
        // alone would leave it in English.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }
};

// Takes the place of QTEST_MAIN because the child must branch off before any test runs. The
// application object comes first, as the second start needs it too.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // With fewer arguments, or another first one, this is an ordinary test run and Qt Test gets
    // the arguments unchanged.
    if (argc >= 5 && qstrcmp(argv[1], kSecondStart) == 0)
        return runSecondStart(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                              QString::fromLocal8Bit(argv[4]));
    TestStartUp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
