// The module that shows the pages of an HtmlViewer with Qt WebEngine.
#include "platform/HtmlEngine.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <type_traits>

namespace {

class WebEngineHtmlEngine : public HtmlEngine
{
public:
    WebEngineHtmlEngine(QWidget *parent, Events events)
        : m_view(new QWebEngineView(parent))
    {
        // A file dropped on the page would replace it.
        m_view->setAcceptDrops(false);
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, std::move(events.loadFinished));
        QObject::connect(m_view->page(), &QWebEnginePage::newWindowRequested, m_view,
                         [open = std::move(events.newWindowRequested)](QWebEngineNewWindowRequest &request) {
                             open(request.requestedUrl());
                         });
    }

    // The view goes with the engine, so that it reports nothing to a viewer
    // that is being destroyed.
    ~WebEngineHtmlEngine() override { delete m_view; }

    QWidget *widget() const override { return m_view; }

    void setDefaultTextEncoding(const QString &charset) override
    {
        m_view->settings()->setDefaultTextEncoding(charset);
    }

    void setUrl(const QUrl &url) override { m_view->setUrl(url); }

    void setContent(const QByteArray &bytes, const QString &mimeType, const QUrl &baseUrl) override
    {
        m_view->page()->setContent(bytes, mimeType, baseUrl);
    }

    void reload() override { m_view->reload(); }

private:
    QWebEngineView *m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT HtmlEngine *quillet_create_html_engine(QWidget *parent, HtmlEngine::Events events)
{
    return new WebEngineHtmlEngine(parent, std::move(events));
}

static_assert(std::is_same_v<decltype(quillet_create_html_engine), HtmlEngineFactory>);
