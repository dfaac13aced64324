#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

// The web engine that draws the pages of an HtmlViewer. It lives in a module
// of its own beside the executable, so that the program starts without
// loading the engine's libraries; the module is loaded when the first viewer
// is made and stays loaded.
class HtmlEngine
{
public:
    // What the engine reports to its viewer.
    struct Events
    {
        std::function<void(bool ok)> loadFinished;
        // The user asked for a new window: a click on a link with a target, or on a button
        // whose script opens one. A script's request without the user is not reported.
        std::function<void(const QUrl &url)> newWindowRequested;
        // The process that draws the pages ended; the next page starts a new one.
        std::function<void()> renderProcessEnded;
    };

    // A new engine view, a child widget of `parent`; none when the module
    // cannot be loaded (the reason is written to the log once).
    static std::unique_ptr<HtmlEngine> create(QWidget *parent, Events events);
    // Loads the module from `path` instead of the executable's folder; for
    // tests, before the first viewer is made.
    static void setModulePath(const QString &path);

    virtual ~HtmlEngine() = default;

    // The widget that shows the page; it takes the focus and the keys.
    virtual QWidget *widget() const = 0;
    // The charset of pages that declare none and are not labelled.
    virtual void setDefaultTextEncoding(const QString &charset) = 0;
    virtual void setUrl(const QUrl &url) = 0;
    // Shows the local file at `path`, of `mimeType` (which may name its
    // charset), as the page at `baseUrl`, against which its relative
    // references resolve.
    virtual void showFile(const QString &path, const QString &mimeType, const QUrl &baseUrl) = 0;
    // Whether the page shown is the file showFile last showed, rather than a page that a link
    // led to or an address given since.
    virtual bool showsTheFile() const = 0;
    // Loads the page shown again.
    virtual void reload() = 0;
};

// The one function the module exports, under the name kHtmlEngineFactory: a
// new engine view, owned by the caller.
using HtmlEngineFactory = HtmlEngine *(QWidget *parent, HtmlEngine::Events events);
inline constexpr char kHtmlEngineFactory[] = "quillet_create_html_engine";
