#include "platform/HtmlViewer.h"

#include "platform/FileTypes.h"
#include "platform/HtmlCharsetDeclaration.h"
#include "platform/HtmlEngine.h"
#include "platform/Shell.h"
#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeType>
#include <QVBoxLayout>

namespace {

// Qt WebEngine, loaded with its module after the application is made, wants
// the application to share its OpenGL contexts, which must be asked for
// before the application is made: before main.
void shareOpenGLContexts()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareOpenGLContexts)

// What a page may hand the desktop to open: an address of the network or a mail, or a local
// page. Whatever else the desktop would run or open with a program of its choice.
bool isBrowsable(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return true;
    if (scheme != QLatin1String("file") || !url.host().isEmpty())
        return false;
    const QMimeType type = FileTypes::ofEntry(QFileInfo(url.toLocalFile()));
    return type.inherits(QStringLiteral("text/html")) || type.inherits(QStringLiteral("application/xhtml+xml"));
}

} // namespace

HtmlViewer::HtmlViewer(QWidget *parent)
    : QWidget(parent)
{
    HtmlEngine::Events events;
    events.loadFinished = [this](bool ok) { emit loadFinished(ok); };
    // What the user asks to open in a new window opens in the outer browser, when it is
    // something to browse.
    events.newWindowRequested = [](const QUrl &url) {
        if (isBrowsable(url))
            Shell::open(url.toString());
    };
    events.renderProcessEnded = [this] {
        showFailure(QStringLiteral("Страница не может быть показана: процесс, рисующий страницы, завершился."));
    };
    m_engine = HtmlEngine::create(this, std::move(events));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The message shown in place of a page takes the focus as the page does; the keys it
    // leaves reach the viewer, which reports them.
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("failure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_failure);
    if (!m_engine) {
        showFailure(QStringLiteral("Страницы не могут быть показаны: модуль просмотра не загружается."));
        return;
    }
    m_failure->hide();
    m_view = m_engine->widget();
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    m_engine->setDefaultTextEncoding(m_encoding);
    // The page is drawn by a child widget of the view, which gets the keys;
    // it may be created later and replaced, so every child is watched.
    m_view->installEventFilter(this);
    for (QObject *child : m_view->children())
        child->installEventFilter(this);
}

HtmlViewer::~HtmlViewer() = default;

void HtmlViewer::setEncoding(const QString &charset, CharsetRule rule)
{
    m_encoding = charset;
    m_charsetRule = rule;
    if (m_engine)
        m_engine->setDefaultTextEncoding(charset);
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
    showUrl(QUrl::fromUserInput(address));
}

void HtmlViewer::showEmptyPage()
{
    m_source = Source::Empty;
    showUrl(QUrl(QStringLiteral("about:blank")));
}

// The file given is read anew while it is shown (its charset may have been changed since); a
// page that a link led to, or an address, is loaded again by the engine.
void HtmlViewer::reload()
{
    if (m_source == Source::Empty) {
        showEmptyPage();
    } else if (m_source == Source::File && (!m_engine || m_engine->showsTheFile())) {
        showFile();
    } else if (m_engine) {
        showView();
        m_engine->reload();
    } else {
        showUrl({});
    }
}

// Without the engine only the empty page can be shown; the outcome is
// reported later, as the engine would.
void HtmlViewer::showUrl(const QUrl &url)
{
    if (m_engine) {
        showView();
        m_engine->setUrl(url);
        return;
    }
    const bool ok = m_source == Source::Empty;
    QMetaObject::invokeMethod(this, [this, ok] { emit loadFinished(ok); }, Qt::QueuedConnection);
}

// The file goes to the page as it is, so the base address can differ from the
// file's place. It is labelled with the encoding unless the page's own
// declaration wins and the page declares a charset. An unlabelled page that
// declares none would be left to the engine, which falls back on the encoding
// for some charsets only and guesses over others: it keeps Windows-1251 in
// place of Mac Cyrillic, and reads KOI8-U text of mostly Russian words as
// KOI8-R.
void HtmlViewer::showFile()
{
    QFile file(m_path);
    if (!m_engine || !file.open(QIODevice::ReadOnly)) {
        showUrl(QUrl(QStringLiteral("about:blank")));
        return;
    }
    const bool labelled = !m_encoding.isEmpty()
                          && (m_charsetRule == CharsetRule::ViewerDecides || !declaresCharset(file));
    const QString mimeType =
        labelled ? QStringLiteral("text/html;charset=") + m_encoding : QStringLiteral("text/html");
    showView();
    m_engine->showFile(QFileInfo(m_path).absoluteFilePath(), mimeType, baseUrl(m_baseAddress, m_path));
}

// The file is mapped rather than read, as only its head is looked at.
bool HtmlViewer::declaresCharset(QFile &file)
{
    const qint64 size = file.size();
    if (size == 0)
        return false;
    if (uchar *bytes = file.map(0, size)) {
        const bool declared = HtmlDeclaresCharset(QByteArrayView(bytes, size));
        file.unmap(bytes);
        return declared;
    }
    return HtmlDeclaresCharset(file.readAll());
}

// The page and the message take each other's place, and the focus with it.
void HtmlViewer::showView()
{
    const bool focused = m_failure->hasFocus();
    setFocusProxy(m_view);
    m_view->show();
    if (focused)
        m_view->setFocus();
    m_failure->hide();
}

void HtmlViewer::showFailure(const QString &reason)
{
    const bool focused = m_view != nullptr && m_view->isAncestorOf(QApplication::focusWidget());
    m_failure->setText(reason);
    setFocusProxy(m_failure);
    m_failure->show();
    if (focused)
        m_failure->setFocus();
    if (m_view != nullptr)
        m_view->hide();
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

bool HtmlViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // The keys the owner handles do not reach the page, whose script would take them for
        // the user's leave to open a window.
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyPress)
            reportKey(key);
        if (isOwnersKey(key))
            return true;
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // The page passes the focus on when Tab leaves its last focusable element (Shift+Tab
        // its first); a viewer being hidden loses it the same way, but is no longer visible.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            emit returnFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// The keys of the page reach the viewer through its filter; the viewer itself
// gets those of the message shown in place of the page.
void HtmlViewer::keyPressEvent(QKeyEvent *event)
{
    if (!m_failure->isHidden())
        reportKey(*event);
    QWidget::keyPressEvent(event);
}

void HtmlViewer::setOwnersKeys(std::function<bool(int keyCode, int shift)> isOwnersKey)
{
    m_isOwnersKey = std::move(isOwnersKey);
}

bool HtmlViewer::isOwnersKey(const QKeyEvent &key) const
{
    const int code = VirtualKeys::keyCode(key);
    return code != 0 && m_isOwnersKey && m_isOwnersKey(code, VirtualKeys::shiftState(key.modifiers()));
}

void HtmlViewer::reportKey(const QKeyEvent &key)
{
    const int code = VirtualKeys::keyCode(key);
    if (code != 0)
        emit keyPressed(code, VirtualKeys::shiftState(key.modifiers()));
}
