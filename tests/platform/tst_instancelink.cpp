#include "platform/InstanceLink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <cstdio>

namespace {

const QString kTitle = QStringLiteral("Quillet Tarnwick");
const char kInstanceArgument[] = "--running-instance";
// How long the running instance's handler of message 515 takes.
constexpr int kHandlerMs = 1000;

void writeMarker(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QByteArray readMarker(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The child process: a running instance of the program folder `folder` whose
// handlers leave marker files there.
int runInstance(const QString &folder)
{
    InstanceLink link(folder, kTitle);
    if (!link.listen())
        return 2;
    QWidget window;
    window.setWindowTitle(kTitle + QStringLiteral(" - [index.htm]"));
    window.show();
    QWidget untitled;
    untitled.show();
    int handled = 0;
    QObject::connect(&link, &InstanceLink::message515Received, [&] {
        QThread::msleep(kHandlerMs);
        writeMarker(folder + "/handled.txt", QByteArray::number(++handled));
    });
    QObject::connect(&link, &InstanceLink::restoreRequested,
                     [&] { writeMarker(folder + "/restored.txt", "restored"); });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

QStringList titlesOf(const QList<InstanceLink::Window> &windows, bool own)
{
    QStringList titles;
    for (const InstanceLink::Window &window : windows) {
        if (window.own == own)
            titles << window.title;
    }
    return titles;
}

} // namespace

class TestInstanceLink : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folderA;
    QTemporaryDir folderB;
    QProcess instance;

    bool startInstance()
    {
        instance.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        instance.start(QCoreApplication::applicationFilePath(), {kInstanceArgument, folderA.path()});
        while (instance.waitForReadyRead(60000)) {
            if (instance.readAll().contains("ready"))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folderA.isValid());
        QVERIFY(folderB.isValid());
    }

    void noInstanceNoOtherWindows()
    {
        const InstanceLink link(folderA.path(), kTitle);
        QVERIFY(!link.otherInstanceRunning());
        const QList<InstanceLink::Window> windows = link.windows();
        QCOMPARE(titlesOf(windows, false), QStringList());
        QCOMPARE(titlesOf(windows, true).value(0), kTitle);
        QVERIFY(!link.restoreRunningInstance());
        QVERIFY(!link.sendMessage515());
    }

    void runningInstanceIsFoundWithItsTitledWindows()
    {
        QVERIFY(startInstance());
        const InstanceLink link(folderA.path() + "/", kTitle); // the same folder, written otherwise
        QVERIFY(link.otherInstanceRunning());
        const QList<InstanceLink::Window> windows = link.windows();
        QCOMPARE(windows.value(0).title, kTitle);
        QVERIFY(windows.value(0).own);
        QStringList others = titlesOf(windows, false);
        others.sort();
        QCOMPARE(others, QStringList({kTitle, kTitle + " - [index.htm]"}));
    }

    void handOverWaitsUntilHandled()
    {
        const InstanceLink link(folderA.path(), kTitle);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(link.sendMessage515());
        QVERIFY(timer.elapsed() >= kHandlerMs - 50);
        QCOMPARE(readMarker(folderA.filePath("handled.txt")), QByteArray("1"));
    }

    void restoreReachesTheInstance()
    {
        const InstanceLink link(folderA.path(), kTitle);
        QVERIFY(link.restoreRunningInstance());
        QCOMPARE(readMarker(folderA.filePath("restored.txt")), QByteArray("restored"));
    }

    void slowHandlerTimesOut()
    {
        const InstanceLink link(folderA.path(), kTitle);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!link.sendMessage515(100));
        QVERIFY(timer.elapsed() < kHandlerMs);
        // The instance still handles it, and answers the next one.
        QTRY_COMPARE(readMarker(folderA.filePath("handled.txt")), QByteArray("2"));
        QVERIFY(link.sendMessage515());
        QCOMPARE(readMarker(folderA.filePath("handled.txt")), QByteArray("3"));
    }

    void otherProgramFolderSeesNothing()
    {
        InstanceLink link(folderB.path(), kTitle);
        QVERIFY(!link.otherInstanceRunning());
        QCOMPARE(titlesOf(link.windows(), false), QStringList());
        QVERIFY(!link.sendMessage515());
        QVERIFY(link.listen());
    }

    void secondServerIsRefusedWhileTheFirstLives()
    {
        InstanceLink link(folderA.path(), kTitle);
        QVERIFY(!link.listen());
        QVERIFY(!link.isListening());
        QVERIFY(link.otherInstanceRunning());
    }

    void serverOfAKilledInstanceIsTakenOver()
    {
        instance.kill();
        QVERIFY(instance.waitForFinished(10000));
        InstanceLink link(folderA.path(), kTitle);
        QVERIFY(!link.otherInstanceRunning());
        QVERIFY(!link.sendMessage515(1000));
        QVERIFY(link.listen());

        // The running instance does not see itself as another one.
        QVERIFY(!link.otherInstanceRunning());
        QCOMPARE(titlesOf(link.windows(), false), QStringList());
    }

    // The running instance here cannot answer while this thread waits: it is
    // as good as hung.
    void hungInstanceTimesOut()
    {
        InstanceLink running(folderB.path(), kTitle);
        QVERIFY(running.listen());
        int received = 0;
        connect(&running, &InstanceLink::message515Received, this, [&] { ++received; });

        const InstanceLink starting(folderB.path(), kTitle);
        QVERIFY(starting.otherInstanceRunning());
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(titlesOf(starting.windows(300), false), QStringList());
        QVERIFY(!starting.sendMessage515(300));
        QVERIFY(timer.elapsed() < 3000);

        // Answering a sender that has given up does no harm.
        QTRY_COMPARE(received, 1);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], kInstanceArgument) == 0)
        return runInstance(QString::fromLocal8Bit(argv[2]));
    TestInstanceLink test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelink.moc"
