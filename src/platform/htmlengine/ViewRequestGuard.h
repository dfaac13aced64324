#pragma once

#include <QSet>
#include <QString>
#include <QWebEngineUrlRequestInterceptor>

class QWebEnginePage;

// Keeps the requests of one view's pages within the rules of local pages: a page shown from a
// local file is not trusted: its script reads no file but the page itself, and none of its
// requests reaches the network. What it names still loads for it to show: pictures, style
// sheets, scripts, frames and fonts from every folder.
class ViewRequestGuard : public QWebEngineUrlRequestInterceptor
{
public:
    ViewRequestGuard(QString view, const QWebEnginePage *page);

    void interceptRequest(QWebEngineUrlRequestInfo &request) override;

private:
    void guardFileAddress(QWebEngineUrlRequestInfo &request);
    void guardLocalAddress(QWebEngineUrlRequestInfo &request);
    static bool isReadByScript(const QWebEngineUrlRequestInfo &request);
    static bool isOfItsKind(const QWebEngineUrlRequestInfo &request);
    static bool isTopDocument(const QWebEngineUrlRequestInfo &request);
    static bool isDocument(const QWebEngineUrlRequestInfo &request);
    bool comesFromLocalPage(const QWebEngineUrlRequestInfo &request) const;
    static bool isNavigationByTheProgram(const QWebEngineUrlRequestInfo &request);
    QString freshHost();

    const QString m_view;
    const QWebEnginePage *const m_page;
    QSet<QString> m_freshHosts; // made for a request that has not come yet
    quint64 m_hostsMade = 0;
};
