#include "platform/HtmlViewer.h"

#include "platform/Shell.h"
#include "platform/VirtualKeys.h"

#include <QChildEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A page given as content travels to the renderer as a data address of at
// most 2 MB, its bytes percent-encoded; a longer one is loaded by its file
// address instead.
constexpr qsizetype kContentLimit = 2 * 1024 * 1024 - 1024;

qsizetype percentEncodedSize(const QByteArray &bytes)
{
    qsizetype size = 0;
    for (const char c : bytes) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                                || c == '-' || c == '.' || c == '_' || c == '~';
        size += unreserved ? 1 : 3;
    }
    return size;
}

} // namespace

HtmlViewer::HtmlViewer(QWidget *parent)
    : QWidget(parent)
    , m_view(new QWebEngineView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    // A file dropped on the page would replace it.
    m_view->setAcceptDrops(false);
    m_view->settings()->setDefaultTextEncoding(m_encoding);
    // The page is drawn by a child widget of the view, which gets the keys;
    // it may be created later and replaced, so every child is watched.
    m_view->installEventFilter(this);
    for (QObject *child : m_view->children())
        child->installEventFilter(this);
    connect(m_view, &QWebEngineView::loadFinished, this, &HtmlViewer::loadFinished);
    connect(m_view->page(), &QWebEnginePage::newWindowRequested, this, &HtmlViewer::openNewWindow);
}

HtmlViewer::~HtmlViewer() = default;

void HtmlViewer::setEncoding(const QString &charset, CharsetRule rule)
{
    m_encoding = charset;
    m_charsetRule = rule;
    m_view->settings()->setDefaultTextEncoding(charset);
}

void HtmlViewer::loadFile(const QString &path, const QString &baseAddress)
{
    m_source = Source::File;
    m_path = path;
    m_baseAddress = baseAddress;
    showFile();
}

void HtmlViewer::loadAddress(const QString &address)
{
    m_source = Source::Address;
    m_view->setUrl(QUrl::fromUserInput(address));
}

void HtmlViewer::showEmptyPage()
{
    m_source = Source::Empty;
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
}

void HtmlViewer::reload()
{
    switch (m_source) {
    case Source::File:
        showFile();
        break;
    case Source::Address:
        m_view->reload();
        break;
    case Source::Empty:
        showEmptyPage();
        break;
    }
}

// The file's bytes go to the page as they are, labelled with the encoding
// unless the page's own declaration wins, so the base address can differ
// from the file's place. Unlabelled, the page falls back on the encoding.
void HtmlViewer::showFile()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_view->setUrl(QUrl(QStringLiteral("about:blank")));
        return;
    }
    const QByteArray bytes = file.readAll();
    const bool labelled = !m_encoding.isEmpty() && m_charsetRule == CharsetRule::ViewerDecides;
    const QString mimeType =
        labelled ? QStringLiteral("text/html;charset=") + m_encoding : QStringLiteral("text/html");
    if (percentEncodedSize(bytes) + mimeType.size() <= kContentLimit)
        m_view->page()->setContent(bytes, mimeType, baseUrl(m_baseAddress, m_path));
    else
        m_view->setUrl(QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()));
}

QUrl HtmlViewer::baseUrl(const QString &baseAddress, const QString &path)
{
    if (baseAddress.isEmpty())
        return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // A one-letter scheme would be a drive letter.
    const QUrl address(baseAddress);
    if (address.isValid() && address.scheme().size() > 1)
        return address;
    return QUrl::fromLocalFile(baseAddress);
}

// Links that ask for a new window (target="_blank") open in the outer browser.
void HtmlViewer::openNewWindow(QWebEngineNewWindowRequest &request)
{
    Shell::open(request.requestedUrl().toString());
}

bool HtmlViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = VirtualKeys::keyCode(*key);
        if (code != 0)
            emit keyPressed(code, VirtualKeys::shiftState(key->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}
