#include "LocalPages.h"

#include "LocalScheme.h"

#include <QFile>
#include <QMap>
#include <QUuid>
#include <QWebEngineUrlRequestJob>

namespace {

// The handler is given the address the guard saw, without its fragment.
QUrl allowanceKey(const QUrl &address)
{
    return address.adjusted(QUrl::RemoveFragment);
}

// What a page shows but must not read.
bool isShownOnly(FileKind kind)
{
    return kind == FileKind::Picture || kind == FileKind::StyleSheet || kind == FileKind::Media;
}

// A request in CORS mode (`crossorigin`, a module) carries the page's origin; its answer is
// the page's to read.
bool isAskedToBeRead(const QWebEngineUrlRequestJob &job)
{
    const QMap<QByteArray, QByteArray> headers = job.requestHeaders();
    for (auto header = headers.cbegin(); header != headers.cend(); ++header) {
        if (header.key().compare("Origin", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// What the engine's loader of local files loads as another origin's: what a page shows but
// must not read, and a classic script, which is asked for without the page's origin. The
// engine's requests do not tell a worker's `importScripts` from a document's classic script:
// both go there.
bool isLoadedAsAnotherOrigin(FileKind kind, const QWebEngineUrlRequestJob &job)
{
    return isShownOnly(kind) || (kind == FileKind::Script && !isAskedToBeRead(job));
}

} // namespace

void LocalPages::allow(const QUrl &address, FileKind kind)
{
    const auto view = m_views.find(viewOfHost(address.host()));
    if (view == m_views.end())
        return;
    const QUrl key = allowanceKey(address);
    const auto allowed = view->allowed.find(key);
    if (allowed == view->allowed.end()) {
        view->allowed.insert(key, Allowed{kind, 1});
        return;
    }
    allowed->ofSeveralKinds = allowed->ofSeveralKinds || allowed->kind != kind;
    ++allowed->count;
}

std::optional<FileKind> LocalPages::takeAllowed(View &view, const QUrl &address)
{
    const auto allowed = view.allowed.find(allowanceKey(address));
    if (allowed == view.allowed.end())
        return std::nullopt;
    const std::optional<FileKind> kind =
        allowed->ofSeveralKinds ? std::nullopt : std::optional<FileKind>(allowed->kind);
    if (--allowed->count == 0)
        view.allowed.erase(allowed);
    return kind;
}

void LocalPages::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const auto view = m_views.find(viewOfHost(url.host()));
    const std::optional<FileKind> kind = view == m_views.end() ? std::nullopt : takeAllowed(*view, url);
    if (!kind) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = url.path(QUrl::FullyDecoded);
    if (*kind == FileKind::Document && url.host() == view.key() && view->page.path == path)
        serve(job, view->page);
    else if (isLoadedAsAnotherOrigin(*kind, *job))
        handToTheEngine(job, path, *kind, *view);
    else
        serve(job, path, *kind);
}

// The engine asks for the address handed out in its own spelling: the path is compared decoded.
LocalPages::HandedOut LocalPages::handedOutOf(const QUrl &address)
{
    return {address.path(QUrl::FullyDecoded), address.query(QUrl::FullyDecoded)};
}

bool LocalPages::takeHandedOut(const QString &view, const QUrl &address, std::optional<FileKind> kind)
{
    const auto found = m_views.find(view);
    if (found == m_views.end() || !address.host().isEmpty() || !address.hasQuery())
        return false;
    const auto handedOut = found->handedOut.find(handedOutOf(address));
    if (handedOut == found->handedOut.end() || handedOut.value() != kind)
        return false;
    // A media file is read in ranges, each a request for the address handed out; the engine's
    // loader serves it as it served the first range.
    if (*kind != FileKind::Media)
        found->handedOut.erase(handedOut);
    return true;
}

// The file is judged here, where it is opened; the engine's loader opens it again by the path
// it was found at, after every link.
void LocalPages::handToTheEngine(QWebEngineUrlRequestJob *job, const QString &path, FileKind kind, View &view)
{
    std::unique_ptr<QFile> file = isAskedToBeRead(*job) ? nullptr : openServableFile(path);
    const QString opened = file ? pathOfOpenedFile(*file) : QString();
    if (opened.isEmpty() || typeOfFileAs(kind, *file).isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QUrl address = QUrl::fromLocalFile(opened);
    address.setQuery(QUuid::createUuid().toString(QUuid::WithoutBraces));
    view.handedOut.insert(handedOutOf(address), kind);
    job->redirect(address);
}

void LocalPages::serve(QWebEngineUrlRequestJob *job, const Page &page)
{
    std::unique_ptr<QFile> file = openServableFile(page.file);
    if (!file) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    reply(job, std::move(file), page.mimeType);
}

void LocalPages::serve(QWebEngineUrlRequestJob *job, const QString &path, FileKind kind)
{
    std::unique_ptr<QFile> file = openServableFile(path);
    const QByteArray mimeType = file ? typeOfFileAs(kind, *file) : QByteArray();
    if (mimeType.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    reply(job, std::move(file), mimeType);
}

// The engine reads the file on a thread of its own until the job ends.
void LocalPages::reply(QWebEngineUrlRequestJob *job, std::unique_ptr<QFile> file, const QByteArray &mimeType)
{
    QFile *served = file.release();
    QObject::connect(job, &QObject::destroyed, served, &QObject::deleteLater);
    job->reply(mimeType, served);
}
