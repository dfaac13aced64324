#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

// Serves the addresses of the local scheme: the page each view shows, and the local files
// its page names.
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

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    static void serve(QWebEngineUrlRequestJob *job, const QString &path, const QByteArray &mimeType);

    QHash<QString, Page> m_pages; // by the host of the view
};
