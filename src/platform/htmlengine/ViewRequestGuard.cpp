#include "ViewRequestGuard.h"

#include "LocalPages.h"
#include "LocalScheme.h"

#include <QWebEngineView>
#include <QWebEngineUrlRequestInfo>

ViewRequestGuard::ViewRequestGuard(QString view, const QWebEngineView *webView, LocalPages &pages)
    : m_view(std::move(view))
    , m_webView(webView)
    , m_pages(pages)
{
}

void ViewRequestGuard::interceptRequest(QWebEngineUrlRequestInfo &request)
{
    const QUrl url = request.requestUrl();
    if (url.scheme() == QLatin1String("file"))
        guardFileAddress(request);
    else if (url.scheme() == QLatin1String(kLocalScheme))
        guardLocalAddress(request);
    else if (comesFromLocalPage(request) && !isNavigationByTheProgram(request))
        request.block(true);
}

// A file address with a host names no local file ("file://127.0.0.1/sys/…"). Every other
// file address is served under the scheme, where the file is judged; a document's at a host
// of its own unless it is the view's page. The file address the scheme handed out for the
// request it was made for is the engine's to serve, asked for as the same kind.
void ViewRequestGuard::guardFileAddress(QWebEngineUrlRequestInfo &request)
{
    const QUrl url = request.requestUrl();
    if (m_pages.takeHandedOut(m_view, url, kindAskedFor(request)))
        return;
    if (!url.host().isEmpty() || !kindAskedFor(request)) {
        request.block(true);
        return;
    }
    QUrl local = url;
    local.setScheme(QString::fromLatin1(kLocalScheme));
    local.setHost(isDocument(request) && !isTopDocument(request) ? freshHost() : m_view);
    request.redirect(local);
}

// Only the view's own hosts serve it; a frame's document moves to a host of its own, which
// serves the one request it was made for. What passes is told to the scheme's handler.
void ViewRequestGuard::guardLocalAddress(QWebEngineUrlRequestInfo &request)
{
    const QString host = request.requestUrl().host();
    const std::optional<FileKind> kind = kindAskedFor(request);
    if (viewOfHost(host) != m_view || !kind) {
        request.block(true);
        return;
    }
    if (isDocument(request) && !isTopDocument(request) && !m_freshHosts.remove(host)) {
        QUrl local = request.requestUrl();
        local.setHost(freshHost());
        request.redirect(local);
        return;
    }
    m_pages.allow(request.requestUrl(), *kind);
}

// What a request asks a local file for, when it is something a page shows, applies or runs.
// What a script asks for itself and then reads (XMLHttpRequest, fetch, EventSource) is
// nothing of these, nor is a shared or service worker, which belongs to no view and whose
// requests no guard would see.
std::optional<FileKind> ViewRequestGuard::kindAskedFor(const QWebEngineUrlRequestInfo &request)
{
    switch (request.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
        return FileKind::Document;
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
        return FileKind::Script;
    case QWebEngineUrlRequestInfo::ResourceTypeWorker:
        return FileKind::Worker;
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        return FileKind::StyleSheet;
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        return FileKind::Picture;
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
        return FileKind::Font;
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        return FileKind::Media;
    default:
        return std::nullopt;
    }
}

bool ViewRequestGuard::isTopDocument(const QWebEngineUrlRequestInfo &request)
{
    return request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
}

bool ViewRequestGuard::isDocument(const QWebEngineUrlRequestInfo &request)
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
bool ViewRequestGuard::comesFromLocalPage(const QWebEngineUrlRequestInfo &request) const
{
    return isLocalAddress(m_webView->url()) || isLocalAddress(request.firstPartyUrl())
           || isLocalAddress(request.initiator());
}

// The program shows an address in the view, or the view goes back to one it showed.
bool ViewRequestGuard::isNavigationByTheProgram(const QWebEngineUrlRequestInfo &request)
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

QString ViewRequestGuard::freshHost()
{
    const QString host = QStringLiteral("f%1.").arg(++m_hostsMade) + m_view;
    m_freshHosts.insert(host);
    return host;
}
