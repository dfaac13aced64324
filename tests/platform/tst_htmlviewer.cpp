#include "platform/HtmlViewer.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>

#include <signal.h>

namespace {

constexpr int kTimeout = 30000;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// "Привет, мир" in KOI8-R.
const QByteArray kKoi8Greeting = QByteArray::fromHex("f0d2c9d7c5d4") + ", " + QByteArray::fromHex("cdc9d2");
const QString kGreeting = QStringLiteral("Привет, мир");

} // namespace

class TestHtmlViewer : public QObject
{
    Q_OBJECT

private:
    QWebEngineView *view() { return m_viewer->findChild<QWebEngineView *>(); }

    // Runs `action` and waits until the viewer has shown the page it loads.
    bool loaded(const std::function<void()> &action)
    {
        QSignalSpy finished(m_viewer.get(), &HtmlViewer::loadFinished);
        action();
        return finished.wait(kTimeout) && finished.last().at(0).toBool();
    }

    QVariant evaluate(const QString &script)
    {
        QVariant result;
        bool done = false;
        view()->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, kTimeout))
            qWarning("the page did not answer the script: %s", qPrintable(script));
        return result;
    }

    QString bodyText() { return evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString(); }

    QTemporaryDir m_dir;
    std::unique_ptr<HtmlViewer> m_viewer;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_viewer = std::make_unique<HtmlViewer>();
        m_viewer->resize(400, 300);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    }

    void cleanup() { m_viewer.reset(); }

    // The encoding given to the viewer decides, whatever the page declares;
    // relative references resolve against the base address.
    void koi8FileWithBaseAddress()
    {
        const QString baseFolder = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(baseFolder));
        QVERIFY(writeFile(baseFolder + "look.css", "body { color: rgb(1, 2, 3); }"));
        const QString page = m_dir.filePath("~1~index.html.html");
        QVERIFY(writeFile(page, "<html><head><meta charset=\"windows-1251\">"
                                "<link rel=\"stylesheet\" href=\"look.css\"></head><body>"
                                    + kKoi8Greeting + "</body></html>"));

        m_viewer->setEncoding(QStringLiteral("koi8-r"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, baseFolder + "index.html"); }));
        QCOMPARE(bodyText(), kGreeting);
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.body).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
    }

    // When the page's declaration wins, the viewer's encoding serves only a
    // page that declares none where the engine looks for it. Mac Cyrillic is a
    // charset the engine does not fall back on by itself.
    void pageDeclarationWins_data()
    {
        QTest::addColumn<QByteArray>("page");
        const QByteArray utf8 = "<p>" + kGreeting.toUtf8() + "</p>";
        const QByteArray mac = "<p>" + QStringEncoder("x-mac-cyrillic").encode(kGreeting) + "</p>";
        const QByteArray kilobyte(1024, 'x');
        QTest::newRow("meta charset") << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>" + utf8);
        QTest::newRow("http-equiv")
            << QByteArray("<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">" + utf8);
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" + utf8);
        QTest::newRow("meta charset after 1 KB of head")
            << QByteArray("<html><head><title>t</title><style>/* " + kilobyte + " */</style>"
                          "<meta charset=\"utf-8\"></head><body>" + utf8);
        QTest::newRow("no declaration") << mac;
        QTest::newRow("meta charset after 1 KB of body")
            << QByteArray(mac + "<p>" + kilobyte + "</p><meta charset=\"utf-8\">");
        QTest::newRow("meta charset in a comment") << QByteArray("<!-- <meta charset=\"utf-8\"> -->" + mac);
        QTest::newRow("meta charset in a script")
            << QByteArray("<script>var meta = '<meta charset=\"utf-8\">';</script>" + mac);
        QTest::newRow("unknown charset") << QByteArray("<meta charset=\"no-such-charset\">" + mac);
    }
    void pageDeclarationWins()
    {
        QFETCH(QByteArray, page);
        const QString path = m_dir.filePath("page.html");
        QVERIFY(writeFile(path, page));
        m_viewer->setEncoding(QStringLiteral("x-mac-cyrillic"), HtmlViewer::CharsetRule::PageDeclarationWins);
        QVERIFY(loaded([&] { m_viewer->loadFile(path); }));
        QCOMPARE(evaluate(QStringLiteral("document.querySelector('p').innerText")).toString(), kGreeting);
    }

    // A page too long to hand over as content is loaded by its address; the
    // encoding still applies when the page declares none.
    void longFileInKoi8()
    {
        const QString page = m_dir.filePath("long.html");
        const QByteArray padding(3 * 1024 * 1024, 'x');
        QVERIFY(writeFile(page, "<html><body>" + kKoi8Greeting + "<!-- " + padding + " --></body></html>"));
        m_viewer->setEncoding(QStringLiteral("koi8-r"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        QCOMPARE(bodyText(), kGreeting);
    }

    void reloadReadsTheFileAgainAndEmptyPageShowsNothing()
    {
        const QString page = m_dir.filePath("page.html");
        QVERIFY(writeFile(page, "<p>first</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        QCOMPARE(bodyText(), QStringLiteral("first"));

        QVERIFY(writeFile(page, "<p>second</p>"));
        QVERIFY(loaded([&] { m_viewer->reload(); }));
        QCOMPARE(bodyText(), QStringLiteral("second"));

        QVERIFY(loaded([&] { m_viewer->showEmptyPage(); }));
        QCOMPARE(bodyText(), QString());

        QVERIFY(loaded([&] { m_viewer->loadFile(m_dir.filePath("missing.html")); }));
        QCOMPARE(bodyText(), QString());
    }

    // When the process that draws the pages ends, the viewer says it cannot
    // draw the page; the message takes the page's focus and reports its keys.
    // The next page is drawn again, and takes the focus back.
    void endedDrawingProcessIsShown()
    {
        const QString page = m_dir.filePath("page.html");
        QVERIFY(writeFile(page, "<p>first</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        auto *failure = m_viewer->findChild<QLabel *>(QStringLiteral("failure"));
        QVERIFY(failure);
        QVERIFY(!failure->isVisible());
        m_viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_viewer.get()));
        m_viewer->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(view()->focusProxy()->hasFocus(), kTimeout);

        const qint64 pid = view()->page()->renderProcessPid();
        QVERIFY(pid > 0);
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), kTimeout);
        QVERIFY(!view()->isVisible());
        QVERIFY(!failure->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), failure);
        QSignalSpy keys(m_viewer.get(), &HtmlViewer::keyPressed);
        QTest::keyClick(failure, Qt::Key_F5);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.first(), (QVariantList{116, 0}));

        QVERIFY(writeFile(page, "<p>second</p>"));
        QVERIFY(loaded([&] { m_viewer->reload(); }));
        QVERIFY(!failure->isVisible());
        QVERIFY(view()->isVisible());
        QCOMPARE(bodyText(), QStringLiteral("second"));
        QTRY_VERIFY_WITH_TIMEOUT(view()->focusProxy()->hasFocus(), kTimeout);
    }

    // Tab past the page's last focusable element gives the focus away and
    // says so; Tab inside the page and hiding the viewer do not.
    void tabPastTheLastElementReturnsTheFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        m_viewer->setParent(&window);
        const auto release = qScopeGuard([&] { m_viewer->setParent(nullptr); });
        layout->addWidget(m_viewer.get());
        auto *next = new QLineEdit(&window);
        layout->addWidget(next);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString links = m_dir.filePath("links.html");
        QVERIFY(writeFile(links, "<a href=\"a.html\">a</a> <a href=\"b.html\">b</a>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(links); }));
        m_viewer->setFocus();
        QWidget *page = view()->focusProxy();
        QTRY_VERIFY_WITH_TIMEOUT(page->hasFocus(), kTimeout);

        QSignalSpy returned(m_viewer.get(), &HtmlViewer::returnFocus);
        QTest::keyClick(page, Qt::Key_Tab);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.activeElement.innerText")).toString(),
                                  QStringLiteral("a"), kTimeout);
        QTest::keyClick(page, Qt::Key_Tab);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.activeElement.innerText")).toString(),
                                  QStringLiteral("b"), kTimeout);
        QVERIFY(returned.isEmpty());
        QTest::keyClick(page, Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(next->hasFocus(), kTimeout);
        QCOMPARE(returned.size(), 1);

        m_viewer->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(page->hasFocus(), kTimeout);
        m_viewer->hide();
        QVERIFY(!page->hasFocus());
        QCOMPARE(returned.size(), 1);
    }

    // A link that asks for a new window opens its file in the outer browser,
    // by the file's own address.
    void newWindowLinkOpensTheFile()
    {
        const QString baseFolder = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(baseFolder));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<a href=\"other.html\" target=\"_blank\" style=\"position: absolute; left: 0; "
                                "top: 0; width: 200px; height: 100px; display: block\">other</a>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, baseFolder + "index.html"); }));
        QList<QUrl> opened;
        Shell::installTestHook([&](const Shell::Request &request) {
            opened.append(request.url);
            return true;
        });
        const auto removeHook = qScopeGuard([] { Shell::removeTestHook(); });
        QWidget *area = view()->focusProxy();
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_COMPARE_WITH_TIMEOUT(opened, QList<QUrl>{QUrl::fromLocalFile(baseFolder + "other.html")}, kTimeout);
    }

    // What a page refers to loads from every folder: a style sheet in another folder, a
    // picture by absolute path, a script beside it, a frame, a style sheet by file address.
    void pageReferencesLoadFromEveryFolder()
    {
        const QString site = m_dir.filePath("site/");
        for (const char *folder : {"site/lib", "css", "frames", "pictures"})
            QVERIFY(QDir().mkpath(m_dir.filePath(folder)));
        QVERIFY(writeFile(m_dir.filePath("css/site.css"), "h1 { color: rgb(1, 2, 3); }"));
        QVERIFY(writeFile(m_dir.filePath("css/file.css"), "p { color: rgb(4, 5, 6); }"));
        QVERIFY(writeFile(site + "lib/set.js", "var fromScript = 'script';"));
        QVERIFY(writeFile(m_dir.filePath("frames/frame.html"), "<p>frame</p>"));
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_dir.filePath("pictures/dot.png")));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<link rel=\"stylesheet\" href=\"../css/site.css\">"
                                "<link rel=\"stylesheet\" href=\""
                                    + QUrl::fromLocalFile(m_dir.filePath("css/file.css")).toEncoded()
                                    + "\"><script src=\"lib/set.js\"></script><h1>page</h1><p>text</p>"
                                      "<img src=\""
                                    + m_dir.filePath("pictures/dot.png").toUtf8()
                                    + "\"><iframe src=\"../frames/frame.html\"></iframe>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.querySelector('h1')).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(4, 5, 6)"));
        QCOMPARE(evaluate(QStringLiteral("fromScript")).toString(), QStringLiteral("script"));
        QCOMPARE(evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(QStringLiteral("frames[0].document.body ? frames[0].document.body.innerText : ''")).toString(),
            QStringLiteral("frame"), kTimeout);
    }

    // A script of the page reads the files of real file systems only: the pseudo-files of
    // /proc and /sys, links into them and devices are refused, by any address.
    void pageReadsOnlyRealFiles_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("readable");
        QTest::newRow("beside the page") << "look.css" << true;
        QTest::newRow("by absolute path") << m_dir.filePath("css/site.css") << true;
        QTest::newRow("/proc") << "/proc/self/environ" << false;
        QTest::newRow("link into /proc") << "environ.txt" << false;
        QTest::newRow("/sys") << "/sys/devices/system/cpu/online" << false;
        QTest::newRow("device") << "/dev/null" << false;
        QTest::newRow("/proc by file address") << "file:///proc/self/environ" << false;
    }
    void pageReadsOnlyRealFiles()
    {
        QFETCH(QString, address);
        QFETCH(bool, readable);
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site));
        QVERIFY(QDir().mkpath(m_dir.filePath("css")));
        QVERIFY(writeFile(site + "look.css", "p {}"));
        QVERIFY(writeFile(m_dir.filePath("css/site.css"), "p {}"));
        QFile::remove(site + "environ.txt");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/environ"), site + "environ.txt"));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<p>page</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        const QString read = evaluate(QStringLiteral(
            "(function () { var request = new XMLHttpRequest(); try { request.open('GET', '%1', false); "
            "request.send(); return request.status == 200 ? 'read' : 'refused'; } catch (e) { return 'refused'; } })()")
                                          .arg(address))
                                 .toString();
        QCOMPARE(read, readable ? QStringLiteral("read") : QStringLiteral("refused"));
    }

    // Only the pages of live views are served: the address of the shown page under another
    // host is refused.
    void otherHostsAreRefused()
    {
        const QString page = m_dir.filePath("page.html");
        QVERIFY(writeFile(page, "<p>served</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        QUrl elsewhere = view()->url();
        elsewhere.setHost(QStringLiteral("elsewhere"));
        QVERIFY(!loaded([&] { m_viewer->loadAddress(elsewhere.toString()); }));
        QVERIFY(!bodyText().contains(QStringLiteral("served")));
    }

    // A script of the page cannot read the program's environment, nor open a window by
    // itself to send what it read out; a button the user clicks still opens its page in the
    // outer browser.
    void scriptAloneOpensNoWindow()
    {
        QList<QUrl> opened;
        Shell::installTestHook([&](const Shell::Request &request) {
            opened.append(request.url);
            return true;
        });
        const auto removeHook = qScopeGuard([] { Shell::removeTestHook(); });
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<script>var read = 'refused'; try { var request = new XMLHttpRequest(); "
                                "request.open('GET', '/proc/self/environ', false); request.send(); "
                                "if (request.status == 200) read = request.responseText; } catch (e) {} "
                                "window.open('https://example.invalid/?' + encodeURIComponent(read));</script>"
                                "<button onclick=\"window.open('clicked.html')\" style=\"position: absolute; "
                                "left: 0; top: 0; width: 200px; height: 100px\">open</button>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        QCOMPARE(evaluate(QStringLiteral("read")).toString(), QStringLiteral("refused"));
        // The click's window is asked for after the script's, which would come first.
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), kTimeout);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(site + "clicked.html")});
    }

    void keyPressesAreReported()
    {
        QVERIFY(loaded([&] { m_viewer->loadAddress(QStringLiteral("data:text/html,<p>keys</p>")); }));
        m_viewer->setFocus();
        QWidget *page = view()->focusProxy();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasFocus(), kTimeout);

        QList<QVariantList> keys;
        connect(m_viewer.get(), &HtmlViewer::keyPressed, this, [&](int code, int shift) {
            // The modifier keys go down on their own first, and are reported too.
            if (code < 16 || code > 18)
                keys.append({code, shift});
        });
        QTest::keyClick(page, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(page, Qt::Key_Escape);
        QTest::keyClick(page, Qt::Key_F2, Qt::AltModifier);
        const QList<QVariantList> expected = {{66, 3}, {27, 0}, {113, 4}};
        QCOMPARE(keys, expected);
    }
};

QTEST_MAIN(TestHtmlViewer)
#include "tst_htmlviewer.moc"
