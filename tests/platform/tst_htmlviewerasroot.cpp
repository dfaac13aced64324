// A viewer in a process of its own, started without the switches of the test
// environment that turn the engine's sandbox off, as the program is started.
#include "platform/HtmlViewer.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

constexpr int kTimeout = 60000;
constexpr char kShowSwitch[] = "--show-page";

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
};

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kShowSwitch) == 0)
        return showPage(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TestHtmlViewerAsRoot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_htmlviewerasroot.moc"
