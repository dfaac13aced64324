#include "LocalPages.h"

#include "LocalFiles.h"
#include "LocalScheme.h"

#include <QFile>
#include <QWebEngineUrlRequestJob>

void LocalPages::requestStarted(QWebEngineUrlRequestJob *job)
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

// The engine reads the file on a thread of its own until the job ends.
void LocalPages::serve(QWebEngineUrlRequestJob *job, const QString &path, const QByteArray &mimeType)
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
