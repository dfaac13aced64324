// The module that shows the pages of an HtmlViewer with Qt WebEngine.
#include "platform/HtmlEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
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

// The pages are not trusted: they are given the files of real file systems only. The
// pseudo-files of /proc and /sys pass for regular files, and hold what a page must never read
// (the program's environment); they are told by their real path, so that a link into them is
// refused too.
bool isPseudoFile(const QFileInfo &file)
{
    const QString path = file.canonicalFilePath();
    for (const QLatin1String root : {QLatin1String("/proc"), QLatin1String("/sys")}) {
        if (path.startsWith(root) && (path.size() == root.size() || path.at(root.size()) == u'/'))
            return true;
    }
    return false;
}

// A file is shown at the address of its base under this scheme, so that its relative
// references resolve from that place at any size of the file (content handed over directly
// is limited to 2 MB) and its bytes are labelled with the viewer's charset. Every other
// address of the scheme is the local file at its path, as under a file address, when it is a
// regular file and no pseudo-file. The host names the view, so that two views can show
// different files under one base; addresses under a host that no live view has are refused.
constexpr char kLocalScheme[] = "quillet-local";

class LocalPages : public QWebEngineUrlSchemeHandler
{
public:
    struct Page
    {
        QString path;        // the address's path
        QString file;        // what is served at it
        QByteArray mimeType; // with its charset, if any
    };

    void show(const QString &host, Page page) { m_pages.insert(host, std::move(page)); }
    void forget(const QString &host) { m_pages.remove(host); }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const auto page = m_pages.constFind(url.host());
        if (page == m_pages.cend()) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QString path = url.path(QUrl::FullyDecoded);
        if (page->path == path)
            serve(job, page->file, page->mimeType);
        else
            serve(job, path, QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8());
    }

private:
    // The engine reads the file on a thread of its own until the job ends.
    static void serve(QWebEngineUrlRequestJob *job, const QString &path, const QByteArray &mimeType)
    {
        const QFileInfo info(path);
        if (!info.isFile() || isPseudoFile(info)) {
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

// A page may name files by their file addresses as well: those of pseudo-files, devices and
// the like are refused too.
class FileAddressGuard : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &request) override
    {
        const QUrl url = request.requestUrl();
        if (!url.isLocalFile())
            return;
        const QFileInfo file(url.toLocalFile());
        if (file.exists() && (isPseudoFile(file) || !(file.isFile() || file.isDir())))
            request.block(true);
    }
};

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
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(new FileAddressGuard);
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
    {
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

    void setUrl(const QUrl &url) override { m_view->setUrl(url); }

    void showFile(const QString &path, const QString &mimeType, const QUrl &baseUrl) override
    {
        if (baseUrl.isLocalFile())
            showUnderLocalScheme(path, mimeType, baseUrl);
        else
            showAsContent(path, mimeType, baseUrl);
    }

    void reload() override { m_view->reload(); }

private:
    void showUnderLocalScheme(const QString &path, const QString &mimeType, const QUrl &baseUrl)
    {
        QUrl address;
        address.setScheme(QString::fromLatin1(kLocalScheme));
        address.setHost(m_host);
        address.setPath(baseUrl.path(QUrl::FullyDecoded), QUrl::DecodedMode);
        m_pages.show(m_host, {address.path(QUrl::FullyDecoded), path, mimeType.toUtf8()});
        m_view->setUrl(address);
    }

    // A base elsewhere than in the file system; the engine takes such content up to 2 MB.
    void showAsContent(const QString &path, const QString &mimeType, const QUrl &baseUrl)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_view->page()->setContent(file.readAll(), mimeType, baseUrl);
    }

    static inline int s_views = 0;
    LocalPages &m_pages;
    const QString m_host;
    QWebEngineView *m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT HtmlEngine *quillet_create_html_engine(QWidget *parent, HtmlEngine::Events events)
{
    return new WebEngineHtmlEngine(parent, std::move(events));
}

static_assert(std::is_same_v<decltype(quillet_create_html_engine), HtmlEngineFactory>);
