#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestShell : public QObject
{
    Q_OBJECT

private:
    QList<Shell::Request> recorded;

    void record(bool answer)
    {
        Shell::installTestHook([this, answer](const Shell::Request &request) {
            recorded << request;
            return answer;
        });
    }

private slots:
    void init() { recorded.clear(); }
    void cleanup() { Shell::removeTestHook(); }

    void openHandsTheDesktopAUrl_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QUrl>("expected");
        QTest::newRow("web address") << "http://example.org/a b.html" << QUrl("http://example.org/a%20b.html");
        QTest::newRow("mail address") << "mailto:author@example.org" << QUrl("mailto:author@example.org");
        QTest::newRow("file address") << "file:///tmp/x.htm" << QUrl("file:///tmp/x.htm");
        QTest::newRow("path with blanks") << "/tmp/My Pages/index.htm" << QUrl::fromLocalFile("/tmp/My Pages/index.htm");
        QTest::newRow("hash and percent stay in the name")
            << "/tmp/a#1 100%.htm" << QUrl::fromLocalFile("/tmp/a#1 100%.htm");
        QTest::newRow("folder") << "/tmp/" << QUrl::fromLocalFile("/tmp/");
        QTest::newRow("relative path") << "help/index.htm"
                                       << QUrl::fromLocalFile(QDir::currentPath() + "/help/index.htm");
    }
    void openHandsTheDesktopAUrl()
    {
        QFETCH(QString, target);
        QFETCH(QUrl, expected);
        record(true);
        QVERIFY(Shell::open(target));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].kind, Shell::Request::Kind::Open);
        QCOMPARE(recorded[0].url, expected);
    }

    void hookAnswerIsTheResult()
    {
        record(false);
        QVERIFY(!Shell::open("http://example.org"));
        QVERIFY(!Shell::start("/usr/bin/editor", {}));
        QCOMPARE(recorded.size(), 2);
    }

    void emptyTargetsLaunchNothing()
    {
        record(true);
        QVERIFY(!Shell::open(""));
        QVERIFY(!Shell::open("  "));
        QVERIFY(!Shell::start("", {"a.htm"}));
        QVERIFY(recorded.isEmpty());
    }

    void startRecordsProgramAndArguments()
    {
        record(true);
        const QStringList arguments = {"/home/u/My Pages/index.htm", "--x=\"y z\""};
        QVERIFY(Shell::start("/opt/My Editor/editor", arguments));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].kind, Shell::Request::Kind::Start);
        QCOMPARE(recorded[0].program, QStringLiteral("/opt/My Editor/editor"));
        QCOMPARE(recorded[0].arguments, arguments);
    }

    // A real start: every argument arrives whole, blanks and quotes included.
    void startedProgramGetsEachArgumentWhole()
    {
        const QString sh = QStandardPaths::findExecutable("sh");
        if (sh.isEmpty())
            QSKIP("no sh to start");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath("args.txt");
        const QString script = QStringLiteral("for a; do printf '[%s]\\n' \"$a\"; done > \"$0\" && : > \"$0.done\"");
        QVERIFY(Shell::start(sh, {"-c", script, out, "C:/My Pages/index.htm", "it's \"quoted\"", "; rm -rf x"}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out + ".done"), 10000);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("[C:/My Pages/index.htm]\n[it's \"quoted\"]\n[; rm -rf x]\n"));
    }

    void missingProgramFailsToStart()
    {
        QVERIFY(!Shell::start("/nonexistent/quillet-no-such-program", {"a"}));
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
