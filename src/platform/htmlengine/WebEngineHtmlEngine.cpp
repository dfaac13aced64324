// The module that shows the pages of an HtmlViewer with Qt WebEngine.
#include "platform/HtmlEngine.h"

#include "LocalPages.h"
#include "LocalScheme.h"
#include "ViewRequestGuard.h"

#include <QFile>
#include <QMap>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include <unistd.h>

#include <algorithm>
#include <type_traits>

namespace {

// A local page may not open connections to other peers: the engine's interface for them is
// taken from every document of the page before its scripts run. Pages of the network keep it.
constexpr char kWithoutPeerConnections[] = R"(
(function () {
    var ancestors = location.ancestorOrigins;
    var top = ancestors && ancestors.length ? ancestors[ancestors.length - 1] : location.origin;
    if (/^https?:/.test(top))
        return;
    delete window.RTCPeerConnection;
    delete window.webkitRTCPeerConnection;
})();
)";

QWebEngineScript withoutPeerConnections()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("without peer connections"));
    script.setSourceCode(QString::fromLatin1(kWithoutPeerConnections));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

// A link to an address of the network that the user clicks in a local page opens in a new
// window, which the engine reports as the user's and the viewer opens in the outer browser: the
// page itself may not go there. The link's own target is given back once the click is handled.
// The script runs in a world of its own, where the page's script neither sees nor changes it.
constexpr char kWebLinksOpenWindows[] = R"(
(function () {
    var ancestors = location.ancestorOrigins;
    var top = ancestors && ancestors.length ? ancestors[ancestors.length - 1] : location.origin;
    if (!/^(%1|file):/.test(top))
        return;
    addEventListener('click', function (event) {
        var link = event.isTrusted && event.target.closest ? event.target.closest('a[href], area[href]') : null;
        if (!link || typeof link.href != 'string' || !/^(https?|mailto):/i.test(link.href))
            return;
        var target = link.getAttribute('target');
        link.setAttribute('target', '_blank');
        setTimeout(function () {
            if (target === null)
                link.removeAttribute('target');
            else
                link.setAttribute('target', target);
        });
    }, true);
})();
)";

QWebEngineScript webLinksOpenWindows()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("web links open windows"));
    script.setSourceCode(QString::fromLatin1(kWebLinksOpenWindows).arg(QLatin1String(kLocalScheme)));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

// The engine's sandbox cannot run for the superuser, and the engine ends the whole program
// when it is asked to run one there. The pages shown are the user's own files: the engine
// goes without it then.
void allowRunningAsRoot()
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Interfaces whose connections and requests no guard of a view sees: a shared worker belongs
// to no view, and WebTransport opens its connections below the engine's requests. The engine
// goes without them, for every page it shows. The switch joins one given to the engine from
// outside, which it would otherwise replace.
void withoutUnguardedInterfaces()
{
    const QByteArray features = "SharedWorker,WebTransport";
    const QByteArray name = "--disable-blink-features=";
    QList<QByteArray> flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
    flags.removeAll(QByteArray());
    const auto given = std::find_if(flags.begin(), flags.end(), [&](const QByteArray &flag) { return flag.startsWith(name); });
    if (given == flags.end())
        flags.append(name + features);
    else
        given->append(',' + features);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
}

// The process environment as it was when this was made, put back when it goes. The engine
// reads its switches from the environment once, as it starts; the programs the editor starts
// later get the environment the editor was started with.
class EnvironmentKept
{
public:
    EnvironmentKept()
        : m_kept(entries())
    {
    }

    ~EnvironmentKept()
    {
        for (const QByteArray &name : entries().keys()) {
            if (!m_kept.contains(name))
                qunsetenv(name.constData());
        }
        for (auto kept = m_kept.cbegin(); kept != m_kept.cend(); ++kept) {
            const char *name = kept.key().constData();
            if (!qEnvironmentVariableIsSet(name) || qgetenv(name) != kept.value())
                qputenv(name, kept.value());
        }
    }

    EnvironmentKept(const EnvironmentKept &) = delete;
    EnvironmentKept &operator=(const EnvironmentKept &) = delete;

private:
    // The variables by name, their values as bytes.
    static QMap<QByteArray, QByteArray> entries()
    {
        QMap<QByteArray, QByteArray> variables;
        for (char **entry = environ; *entry != nullptr; ++entry) {
            const QByteArray variable(*entry);
            const qsizetype equals = variable.indexOf('=');
            if (equals > 0)
                variables.insert(variable.first(equals), variable.sliced(equals + 1));
        }
        return variables;
    }

    const QMap<QByteArray, QByteArray> m_kept;
};

// Prepares the engine before its first view and starts it.
LocalPages &startEngine()
{
    static LocalPages *const pages = [] {
        const EnvironmentKept environment;
        allowRunningAsRoot();
        withoutUnguardedInterfaces();
        QWebEngineUrlScheme scheme(kLocalScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
        auto *handler = new LocalPages;
        // The default profile is the first thing of the engine asked for: it starts the engine.
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(kLocalScheme, handler);
        return handler;
    }();
    return *pages;
}

// The file address an address of the local scheme stands for.
QUrl outsideAddress(QUrl url)
{
    if (url.scheme() != QLatin1String(kLocalScheme))
        return url;
    url.setScheme(QStringLiteral("file"));
    url.setHost({});
    return url;
}

class WebEngineHtmlEngine : public HtmlEngine
{
public:
    WebEngineHtmlEngine(QWidget *parent, Events events)
        : m_pages(startEngine())
        , m_host(QStringLiteral("view%1").arg(++s_views))
        , m_view(new QWebEngineView(parent))
        , m_guard(m_host, m_view->page(), m_pages)
    {
        m_pages.open(m_host);
        m_view->page()->setUrlRequestInterceptor(&m_guard);
        m_view->page()->scripts().insert(withoutPeerConnections());
        m_view->page()->scripts().insert(webLinksOpenWindows());
        QObject::connect(m_view->page(), &QWebEnginePage::navigationRequested, m_view,
                         [this](QWebEngineNavigationRequest &request) {
                             if (leavesLocalPage(request))
                                 request.reject();
                         });
        // A file dropped on the page would replace it.
        m_view->setAcceptDrops(false);
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, std::move(events.loadFinished));
        // A script of the page alone may not open a window: it could send out what it read.
        QObject::connect(m_view->page(), &QWebEnginePage::newWindowRequested, m_view,
                         [open = std::move(events.newWindowRequested)](QWebEngineNewWindowRequest &request) {
                             if (request.isUserInitiated())
                                 open(outsideAddress(request.requestedUrl()));
                         });
        QObject::connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, m_view,
                         [ended = std::move(events.renderProcessEnded)] { ended(); });
    }

    // The view goes with the engine, so that it reports nothing to a viewer
    // that is being destroyed.
    ~WebEngineHtmlEngine() override
    {
        delete m_view;
        m_pages.forget(m_host);
    }

    QWidget *widget() const override { return m_view; }

    void setDefaultTextEncoding(const QString &charset) override
    {
        m_view->settings()->setDefaultTextEncoding(charset);
    }

    void setUrl(const QUrl &url) override
    {
        m_fileAddress.clear();
        m_view->setUrl(url);
    }

    void showFile(const QString &path, const QString &mimeType, const QUrl &baseUrl) override
    {
        if (baseUrl.isLocalFile())
            showUnderLocalScheme(path, mimeType, baseUrl);
        else
            showAsContent(path, mimeType, baseUrl);
    }

    bool showsTheFile() const override
    {
        return !m_fileAddress.isEmpty() && m_view->url().adjusted(QUrl::RemoveFragment) == m_fileAddress;
    }

    void reload() override { m_view->reload(); }

private:
    // A local page goes to no other address than a local one, whatever asks: a link, a form, a
    // script or a reload. The guard would refuse the address with the engine's error page, which
    // then stands at that address, so that reloading it would load it. The program's own
    // addresses go their way.
    bool leavesLocalPage(const QWebEngineNavigationRequest &request) const
    {
        return request.isMainFrame() && request.navigationType() != QWebEngineNavigationRequest::TypedNavigation
               && isLocalAddress(m_view->url()) && !isLocalAddress(request.url());
    }

    void showUnderLocalScheme(const QString &path, const QString &mimeType, const QUrl &baseUrl)
    {
        QUrl address;
        address.setScheme(QString::fromLatin1(kLocalScheme));
        address.setHost(m_host);
        address.setPath(baseUrl.path(QUrl::FullyDecoded), QUrl::DecodedMode);
        m_pages.show(m_host, {address.path(QUrl::FullyDecoded), path, mimeType.toUtf8()});
        m_fileAddress = address;
        m_view->setUrl(address);
    }

    // A base elsewhere than in the file system; the engine takes such content up to 2 MB.
    void showAsContent(const QString &path, const QString &mimeType, const QUrl &baseUrl)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_fileAddress = baseUrl.adjusted(QUrl::RemoveFragment);
        m_view->page()->setContent(file.readAll(), mimeType, baseUrl);
    }

    static inline int s_views = 0;
    LocalPages &m_pages;
    const QString m_host;
    QWebEngineView *m_view;
    QUrl m_fileAddress; // where the file last given is shown
    ViewRequestGuard m_guard; // outlives the view's page, which is deleted with the view
};

} // namespace

extern "C" Q_DECL_EXPORT HtmlEngine *quillet_create_html_engine(QWidget *parent, HtmlEngine::Events events)
{
    return new WebEngineHtmlEngine(parent, std::move(events));
}

static_assert(std::is_same_v<decltype(quillet_create_html_engine), HtmlEngineFactory>);
