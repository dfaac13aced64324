#include "ViewRequestGuard.h"

#include "LocalFiles.h"
#include "LocalScheme.h"

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>

ViewRequestGuard::ViewRequestGuard(QString view, const QWebEnginePage *page)
    : m_view(std::move(view))
    , m_page(page)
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

// A file address with a host names no local file ("file://127.0.0.1/sys/…"). A document
// at a file address is shown under the scheme, as every local document is.
void ViewRequestGuard::guardFileAddress(QWebEngineUrlRequestInfo &request)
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
void ViewRequestGuard::guardLocalAddress(QWebEngineUrlRequestInfo &request)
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
bool ViewRequestGuard::isReadByScript(const QWebEngineUrlRequestInfo &request)
{
    return request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeXhr
           || request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubResource;
}

// A file is given to the page only as what its type says it is, and a document only as a
// document: named as a script, a style sheet or a picture, any file would be read through
// the messages of its errors, the rules of the sheet or a canvas.
bool ViewRequestGuard::isOfItsKind(const QWebEngineUrlRequestInfo &request)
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
    return isLocalAddress(m_page->url()) || isLocalAddress(request.firstPartyUrl())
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
