// The module that shows the pages of an HtmlViewer with Qt WebEngine.
#include "platform/HtmlEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QMimeDatabase>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <unistd.h>

#include <type_traits>

namespace {

// A page shown from a local file is not trusted: its script reads no file but the page
// itself, and none of its requests reaches the network. What it names still loads for it to
// show: pictures, style sheets, scripts, frames and fonts from every folder.
//
// Every local page is shown under this scheme. The host names the view: the page is shown at
// the address of its base under the view's host, so that its relative references resolve from
// that place at any size of the file (content handed over directly is limited to 2 MB) and its
// bytes are labelled with the viewer's charset. Every other address of the scheme is the local
// file at its path. The documents of frames are each shown under a host of their own, made for
// that one request, so that no script of another document reaches into them.
constexpr char kLocalScheme[] = "quillet-local";

bool liesUnder(const QString &path, QLatin1String root)
{
    return path.startsWith(root) && (path.size() == root.size() || path.at(root.size()) == u'/');
}

// The pseudo-files of /proc and /sys and the devices of /dev pass for regular files and hold
// what a page must never read: the program's environment, the engine's shared memory.
bool liesUnderPseudoFileSystem(const QString &path)
{
    for (const QLatin1String root : {QLatin1String("/proc"), QLatin1String("/sys"), QLatin1String("/dev")}) {
        if (liesUnder(path, root))
            return true;
    }
    return false;
}

// A page is served the regular files of real file systems only: neither the path as written
// nor where it leads may lie under a pseudo-file system, and a path that leads nowhere that
// can be told (a link to a deleted file) is refused.
bool isServableFile(const QString &path)
{
    const QFileInfo file(path);
    const QString resolved = file.canonicalFilePath();
    return !resolved.isEmpty() && !liesUnderPseudoFileSystem(QDir::cleanPath(file.absoluteFilePath()))
           && !liesUnderPseudoFileSystem(resolved) && file.isFile();
}

bool isLocalAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String(kLocalScheme) || url.scheme() == QLatin1String("file");
}

// The type a local file is served as, by its name.
QMimeType typeOfFile(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
}

// The view a host of the scheme belongs to: "view1" for "view1" and "f7.view1".
QString viewOfHost(const QString &host)
{
    return host.section(u'.', -1);
}

class LocalPages : public QWebEngineUrlSchemeHandler
{
public:
    struct Page
    {
        QString path;        // the address's path
        QString file;        // what is served at it
        QByteArray mimeType; // with its charset, if any
    };

    void open(const QString &view) { m_pages.insert(view, {}); }
    void show(const QString &view, Page page) { m_pages.insert(view, std::move(page)); }
    void forget(const QString &view) { m_pages.remove(view); }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const auto page = m_pages.constFind(viewOfHost(url.host()));
        if (page == m_pages.cend()) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QString path = url.path(QUrl::FullyDecoded);
        if (url.host() == page.key() && page->path == path)
            serve(job, page->file, page->mimeType);
        else
            serve(job, path, typeOfFile(path).name().toUtf8());
    }

private:
    // The engine reads the file on a thread of its own until the job ends.
    static void serve(QWebEngineUrlRequestJob *job, const QString &path, const QByteArray &mimeType)
    {
        if (!isServableFile(path)) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        auto *file = new QFile(path);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        QObject::connect(job, &QObject::destroyed, file, &QObject::deleteLater);
        job->reply(mimeType, file);
    }

    QHash<QString, Page> m_pages; // by the host of the view
};

// Keeps the requests of one view's pages within the rules above.
class ViewRequestGuard : public QWebEngineUrlRequestInterceptor
{
public:
    ViewRequestGuard(QString view, const QWebEnginePage *page)
        : m_view(std::move(view))
        , m_page(page)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &request) override
    {
        const QUrl url = request.requestUrl();
        if (url.scheme() == QLatin1String("file"))
            guardFileAddress(request);
        else if (url.scheme() == QLatin1String(kLocalScheme))
            guardLocalAddress(request);
        else if (comesFromLocalPage(request) && !isNavigationByTheProgram(request))
            request.block(true);
    }

private:
    // A file address with a host names no local file ("file://127.0.0.1/sys/…"). A document
    // at a file address is shown under the scheme, as every local document is.
    void guardFileAddress(QWebEngineUrlRequestInfo &request)
    {
        const QUrl url = request.requestUrl();
        if (!url.host().isEmpty() || !isServableFile(url.path(QUrl::FullyDecoded)) || isReadByScript(request)
            || !isOfItsKind(request)) {
            request.block(true);
            return;
        }
        if (!isDocument(request))
            return;
        QUrl local = url;
        local.setScheme(QString::fromLatin1(kLocalScheme));
        local.setHost(isTopDocument(request) ? m_view : freshHost());
        request.redirect(local);
    }

    // Only the view's own hosts serve it; a frame's document moves to a host of its own,
    // which serves the one request it was made for.
    void guardLocalAddress(QWebEngineUrlRequestInfo &request)
    {
        const QString host = request.requestUrl().host();
        if (viewOfHost(host) != m_view || isReadByScript(request) || !isOfItsKind(request)) {
            request.block(true);
            return;
        }
        if (!isDocument(request) || isTopDocument(request) || m_freshHosts.remove(host))
            return;
        QUrl local = request.requestUrl();
        local.setHost(freshHost());
        request.redirect(local);
    }

    // What a script asks for itself and then reads: XMLHttpRequest, fetch, EventSource.
    static bool isReadByScript(const QWebEngineUrlRequestInfo &request)
    {
        return request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeXhr
               || request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubResource;
    }

    // A file is given to the page only as what its type says it is, and a document only as a
    // document: named as a script, a style sheet or a picture, any file would be read through
    // the messages of its errors, the rules of the sheet or a canvas.
    static bool isOfItsKind(const QWebEngineUrlRequestInfo &request)
    {
        if (isDocument(request))
            return true;
        const QMimeType fileType = typeOfFile(request.requestUrl().path(QUrl::FullyDecoded));
        const QString type = fileType.name();
        switch (request.resourceType()) {
        case QWebEngineUrlRequestInfo::ResourceTypeScript:
        case QWebEngineUrlRequestInfo::ResourceTypeWorker:
        case QWebEngineUrlRequestInfo::ResourceTypeSharedWorker:
        case QWebEngineUrlRequestInfo::ResourceTypeServiceWorker:
            return fileType.inherits(QStringLiteral("text/javascript"));
        case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
            return type == QLatin1String("text/css");
        case QWebEngineUrlRequestInfo::ResourceTypeImage:
        case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
            return type.startsWith(QLatin1String("image/"));
        case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
            return type.startsWith(QLatin1String("font/"));
        case QWebEngineUrlRequestInfo::ResourceTypeMedia:
            return type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/"))
                   || type == QLatin1String("text/vtt");
        case QWebEngineUrlRequestInfo::ResourceTypeUnknown:
            return false;
        default: // what hands the page no content: prefetches, pings, reports, a plugin's own requests
            return true;
        }
    }

    static bool isTopDocument(const QWebEngineUrlRequestInfo &request)
    {
        return request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    }

    static bool isDocument(const QWebEngineUrlRequestInfo &request)
    {
        switch (request.resourceType()) {
        case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeObject:
            return true;
        default:
            return false;
        }
    }

    // The view is showing a local page, or the request names one as its page or its sender.
    bool comesFromLocalPage(const QWebEngineUrlRequestInfo &request) const
    {
        return isLocalAddress(m_page->url()) || isLocalAddress(request.firstPartyUrl())
               || isLocalAddress(request.initiator());
    }

    // The program shows an address in the view, or the view goes back to one it showed.
    static bool isNavigationByTheProgram(const QWebEngineUrlRequestInfo &request)
    {
        if (!isTopDocument(request))
            return false;
        switch (request.navigationType()) {
        case QWebEngineUrlRequestInfo::NavigationTypeTyped:
        case QWebEngineUrlRequestInfo::NavigationTypeBackForward:
        case QWebEngineUrlRequestInfo::NavigationTypeReload:
            return true;
        default:
            return false;
        }
    }

    QString freshHost()
    {
        const QString host = QStringLiteral("f%1.").arg(++m_hostsMade) + m_view;
        m_freshHosts.insert(host);
        return host;
    }

    const QString m_view;
    const QWebEnginePage *const m_page;
    QSet<QString> m_freshHosts; // made for a request that has not come yet
    quint64 m_hostsMade = 0;
};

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

// Prepares the engine before its first view, which starts it.
LocalPages &startEngine()
{
    static LocalPages *const pages = [] {
        allowRunningAsRoot();
        QWebEngineUrlScheme scheme(kLocalScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
        auto *handler = new LocalPages;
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
        , m_guard(m_host, m_view->page())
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
