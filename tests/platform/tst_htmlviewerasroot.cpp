// Viewers in a process of their own, started without the switches of the test
// environment that turn the engine's sandbox off, as the program is started.
#include "platform/HtmlViewer.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

constexpr int kTimeout = 60000;
constexpr char kShowSwitch[] = "--show-page";
constexpr char kStartBetweenViewersSwitch[] = "--start-between-viewers";
constexpr char kWriteEnvironmentSwitch[] = "--write-environment";

// Writes the process's environment to `path`, one variable after another in
// the order of their names, whole or not at all.
int writeEnvironment(const QString &path)
{
    QStringList variables = QProcessEnvironment::systemEnvironment().toStringList();
    variables.sort();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(variables.join(QChar(u'\0')).toUtf8());
    return file.commit() ? 0 : 2;
}

// Shows the page at `path` in `viewer`; whether it is shown.
bool shown(HtmlViewer &viewer, const QString &path)
{
    QSignalSpy finished(&viewer, &HtmlViewer::loadFinished);
    viewer.resize(400, 300);
    viewer.show();
    viewer.loadFile(path);
    return finished.wait(kTimeout) && finished.last().at(0).toBool();
}

// What a script evaluates to in the page the viewer shows; nothing when the
// page does not answer.
QVariant evaluate(HtmlViewer &viewer, const QString &script)
{
    QVariant result;
    bool done = false;
    viewer.findChild<QWebEngineView *>()->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, kTimeout) ? result : QVariant();
}

// The process of its own: writes its environment to "before" in `folder`,
// shows page.html there in a viewer, starts this program to write the
// environment it is given to "started", and shows the page in a second
// viewer. Ends with 0 when the second page has no shared workers either.
int startBetweenViewers(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    if (writeEnvironment(folder + QStringLiteral("/before")) != 0)
        return 2;
    const QString page = folder + QStringLiteral("/page.html");
    HtmlViewer first;
    if (!shown(first, page))
        return 3;
    if (!Shell::start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(kWriteEnvironmentSwitch), folder + QStringLiteral("/started")}))
        return 4;
    HtmlViewer second;
    if (!shown(second, page))
        return 5;
    return evaluate(second, QStringLiteral("typeof SharedWorker")).toString() == QLatin1String("undefined") ? 0 : 6;
}

// The process of its own: shows the page at `path` and ends with 0 once it is
// shown, 2 when it could not be.
int showPage(int argc, char **argv, const QString &path)
{
    QApplication app(argc, argv);
    HtmlViewer viewer;
    viewer.resize(400, 300);
    viewer.show();
    QObject::connect(&viewer, &HtmlViewer::loadFinished, &app, [](bool ok) { QCoreApplication::exit(ok ? 0 : 2); });
    QTimer::singleShot(kTimeout, &app, [] { QCoreApplication::exit(3); });
    viewer.loadFile(path);
    return app.exec();
}

// The test environment without its switches that turn the sandbox off; the
// drawing still goes without a graphics processor, which the display lacks.
QProcessEnvironment withoutSandboxSwitches()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    return environment;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The variables that one of two environments, as writeEnvironment writes
// them, holds and the other does not, or not with that value.
QByteArray differences(const QByteArray &environment, const QByteArray &other)
{
    const QByteArrayList variables = environment.split('\0');
    const QByteArrayList others = other.split('\0');
    QByteArrayList differing;
    for (const QByteArray &variable : variables) {
        if (!others.contains(variable))
            differing.append("+ " + variable);
    }
    for (const QByteArray &variable : others) {
        if (!variables.contains(variable))
            differing.append("- " + variable);
    }
    return differing.join('\n');
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestHtmlViewerAsRoot : public QObject
{
    Q_OBJECT

private slots:
    void showsAPageAsRoot()
    {
        if (::geteuid() != 0)
            QSKIP("the engine refuses its sandbox only to the superuser");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile page(dir.filePath(QStringLiteral("page.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<p>page</p>");
        page.close();

        QProcess viewer;
        viewer.setProcessEnvironment(withoutSandboxSwitches());
        viewer.setProcessChannelMode(QProcess::ForwardedChannels);
        viewer.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kShowSwitch), page.fileName()});
        QVERIFY(viewer.waitForFinished(kTimeout + 30000));
        QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viewer.exitCode(), 0);
    }

    // The engine's switches stay the engine's: a program started after a
    // viewer was made gets the environment the process was started with, a
    // user's own switches for the engine as they were, and a later viewer
    // still goes without the interfaces the switches take away. For the
    // superuser the process starts without the switch that turns the sandbox
    // off, which the engine needs.
    void startedProgramGetsTheEnvironmentOfTheStart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath(QStringLiteral("page.html")), "<p>page</p>"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (::geteuid() == 0)
            environment = withoutSandboxSwitches();
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                           QStringLiteral("--disable-gpu --disable-blink-features=Notifications"));

        QProcess viewers;
        viewers.setProcessEnvironment(environment);
        viewers.setProcessChannelMode(QProcess::ForwardedChannels);
        viewers.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(kStartBetweenViewersSwitch), dir.path()});
        QVERIFY(viewers.waitForFinished(3 * kTimeout));
        QCOMPARE(viewers.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viewers.exitCode(), 0);
        const QString started = dir.filePath(QStringLiteral("started"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), kTimeout);
        const QByteArray before = readFile(dir.filePath(QStringLiteral("before")));
        QVERIFY(before.contains("QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-blink-features=Notifications"));
        const QByteArray given = readFile(started);
        QVERIFY2(given == before, differences(given, before).constData());
    }
};

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kShowSwitch) == 0)
        return showPage(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && qstrcmp(argv[1], kStartBetweenViewersSwitch) == 0)
        return startBetweenViewers(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && qstrcmp(argv[1], kWriteEnvironmentSwitch) == 0)
        return writeEnvironment(QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TestHtmlViewerAsRoot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_htmlviewerasroot.moc"
