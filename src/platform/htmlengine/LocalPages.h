#pragma once

#include "LocalFiles.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <optional>
#include <utility>

// Serves the addresses of the local scheme: the page each view shows, and the local files its
// page names. A file is served only to a request that the view's guard has seen and allowed,
// as the kind of thing the request asks for: a request of no view (a shared worker's, say)
// reaches this handler without the guard and is refused.
//
// What the handler serves, the engine gives whole to the script of the page that asked,
// whatever its origin. So what a page shows or runs but must not read is handed to the
// engine's own loader of local files under a file address made for the one request, which
// loads it as a desktop browser loads another file for a page opened from a file: it keeps the
// pixels, rules and samples of pictures, style sheets and media from the page's script, and
// runs a classic script so that its errors reach the page only as "Script error.". A picture,
// style sheet or media file asked in the mode in which a page could read it (`crossorigin`) is
// refused, as such a browser refuses it. Scripts asked so (modules) and the scripts of workers
// the engine runs only as the page's own: they are served here, like a font.
class LocalPages : public QWebEngineUrlSchemeHandler
{
public:
    struct Page
    {
        QString path;        // the address's path
        QString file;        // what is served at it
        QByteArray mimeType; // with its charset, if any
    };

    void open(const QString &view) { m_views.insert(view, {}); }
    void show(const QString &view, Page page) { m_views[view].page = std::move(page); }
    void forget(const QString &view) { m_views.remove(view); }

    // The guard of the address's view lets one request for it through, as `kind`.
    void allow(const QUrl &address, FileKind kind);

    // Whether `address` is, path and query, a file address handed out for one of the view's
    // requests, asked for as the same kind; it serves that one request, or every range of
    // that one media file.
    bool takeHandedOut(const QString &view, const QUrl &address, std::optional<FileKind> kind);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    // A file address handed to the engine: the path of the file and the query made for it.
    using HandedOut = std::pair<QString, QString>;
    static HandedOut handedOutOf(const QUrl &address);

    // Requests the guard let through that have not reached the handler yet, by address.
    struct Allowed
    {
        FileKind kind;
        int count = 0;
        bool ofSeveralKinds = false; // asked for as two kinds at once: which is which is unknown
    };
    struct View
    {
        Page page;
        QHash<QUrl, Allowed> allowed;
        QHash<HandedOut, FileKind> handedOut; // the file addresses made for one request
    };

    static std::optional<FileKind> takeAllowed(View &view, const QUrl &address);
    static void serve(QWebEngineUrlRequestJob *job, const QString &path, FileKind kind);
    static void handToTheEngine(QWebEngineUrlRequestJob *job, const QString &path, FileKind kind, View &view);
    static void serve(QWebEngineUrlRequestJob *job, const Page &page);
    static void reply(QWebEngineUrlRequestJob *job, std::unique_ptr<QFile> file, const QByteArray &mimeType);

    QHash<QString, View> m_views; // by the host of the view
};
