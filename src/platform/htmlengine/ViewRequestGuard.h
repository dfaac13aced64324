#pragma once

#include "LocalFiles.h"

#include <QSet>
#include <QString>
#include <QWebEngineUrlRequestInterceptor>

#include <optional>

class LocalPages;
class QWebEngineView;

// Keeps the requests of one view's pages within the rules of local pages. A page shown from a
// local file is not trusted: it shows other files (pictures, style sheets, fonts, media,
// frames) and runs files of a script type as part of it, but its script reads no byte, pixel,
// rule or text of any other file, and none of its requests reaches the network.
class ViewRequestGuard : public QWebEngineUrlRequestInterceptor
{
public:
    ViewRequestGuard(QString view, const QWebEngineView *webView, LocalPages &pages);

    void interceptRequest(QWebEngineUrlRequestInfo &request) override;

private:
    void guardFileAddress(QWebEngineUrlRequestInfo &request);
    void guardLocalAddress(QWebEngineUrlRequestInfo &request);
    static std::optional<FileKind> kindAskedFor(const QWebEngineUrlRequestInfo &request);
    static bool isTopDocument(const QWebEngineUrlRequestInfo &request);
    static bool isDocument(const QWebEngineUrlRequestInfo &request);
    bool comesFromLocalPage(const QWebEngineUrlRequestInfo &request) const;
    static bool isNavigationByTheProgram(const QWebEngineUrlRequestInfo &request);
    QString freshHost();

    const QString m_view;
    const QWebEngineView *const m_webView;
    LocalPages &m_pages;
    QSet<QString> m_freshHosts; // made for a request that has not come yet
    quint64 m_hostsMade = 0;
};
