#include "settings/frmAbout.h"

#include "core/UnloadForm.h"
#include "controls/ControlGeometry.h"
#include "platform/FocusedButton.h"
#include "platform/Twips.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowExposure.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include <cmath>
#include <future>

// The logo lives in the library's resources, which a static library has to
// register itself.
static void initAboutResources()
{
    Q_INIT_RESOURCE(frmAbout);
}

namespace {

// The logo drawn at a pixel ratio; its size in logical pixels is the
// picture's own (348 x 248). An image, not a pixmap, so that a worker can draw
// it.
QImage drawLogo(qreal pixelRatio)
{
    QSvgRenderer renderer(QStringLiteral(":/settings/images/logo.svg"));
    QImage picture(renderer.defaultSize() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}

// The logo that a worker draws while the program starts, for the splash.
struct LogoAhead
{
    qreal pixelRatio = 0;
    std::future<QImage> picture;
};

LogoAhead &logoAhead()
{
    static LogoAhead ahead;
    return ahead;
}

// The logo for a window of the given pixel ratio: the one drawn ahead when it
// fits, else drawn now.
QPixmap logoPicture(qreal pixelRatio)
{
    initAboutResources();
    LogoAhead &ahead = logoAhead();
    if (ahead.picture.valid() && ahead.pixelRatio == pixelRatio)
        return QPixmap::fromImage(ahead.picture.get());
    return QPixmap::fromImage(drawLogo(pixelRatio));
}

int rounded(double twips)
{
    return static_cast<int>(std::lround(twips));
}

bool releasedInside(const QWidget *widget, const QEvent *event)
{
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    return widget->rect().contains(mouse->position().toPoint());
}

} // namespace

std::function<void(QWidget *owner)> frmAbout::showAuthorPage;

frmAbout::Layout frmAbout::LayoutFor(QSize logo)
{
    Layout layout;
    layout.window = logo;
    const int width = logo.width();
    const int height = logo.height();
    layout.bar = QRect(rounded(width * 0.32), rounded(height * 0.62), rounded(width * 0.46),
                       rounded(height * 0.05));
    layout.button = QRect(layout.bar.left() + layout.bar.width() - ButtonWidth, layout.bar.top(),
                          ButtonWidth, ButtonHeight);
    return layout;
}

namespace {

// The splash stays above the main window, which is shown while the splash
// still counts: the window manager would stack the newly shown main window
// over it, and the last steps would never reach the screen. The splash comes
// before the main window is on the screen, so the window manager does not
// take it for a window that belongs above the main window.
Qt::WindowFlags flagsFor(frmAbout::Role role)
{
    const Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint;
    return role == frmAbout::Role::Splash ? flags | Qt::WindowStaysOnTopHint : flags;
}

} // namespace

frmAbout::frmAbout(Role role, QWidget *owner)
    : QDialog(owner, flagsFor(role))
    , imgLogo(new QLabel(this))
    , prgLoading(new QProgressBar(this))
    , cmbUser(new QPushButton(QStringLiteral("Автор ждет..."), this))
    , m_role(role)
{
    setWindowTitle(QStringLiteral("О программе"));
    prgLoading->setRange(0, 100);
    prgLoading->setValue(0);
    prgLoading->setTextVisible(false);
    prgLoading->hide();
    FocusedButton::TakesEnter(cmbUser);
    imgLogo->installEventFilter(this);
    cmbUser->installEventFilter(this);
    connect(cmbUser, &QPushButton::clicked, this, &frmAbout::cmbUser_Click);
    Form_Load();
}

void frmAbout::Form_Load()
{
    imgLogo->setPixmap(logoPicture(devicePixelRatioF()));
    const QSize logo = imgLogo->pixmap().deviceIndependentSize().toSize();
    const Layout layout = LayoutFor({Twips::fromPixels(logo.width()), Twips::fromPixels(logo.height())});

    Ctl::Move(imgLogo, 0, 0, layout.window.width(), layout.window.height());
    const QScreen *shown = screen();
    const QRect area = shown ? shown->geometry() : QRect();
    Ctl::Move(this,
              Twips::fromPixels(area.left()) + (Twips::fromPixels(area.width()) - layout.window.width()) / 2,
              Twips::fromPixels(area.top()) + (Twips::fromPixels(area.height()) - layout.window.height()) / 2,
              layout.window.width(), layout.window.height());
    Ctl::Move(prgLoading, layout.bar.left(), layout.bar.top(), layout.bar.width(), layout.bar.height());
    Ctl::Move(cmbUser, layout.button.left(), layout.button.top(), layout.button.width(),
              layout.button.height());

    prgLoading->setVisible(!isAboutWindow());
    cmbUser->setVisible(isAboutWindow());
}

void frmAbout::DrawLogoAhead()
{
    initAboutResources();
    const qreal pixelRatio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio()
                                                               : qGuiApp->devicePixelRatio();
    logoAhead() = {pixelRatio, std::async(std::launch::async, drawLogo, pixelRatio)};
}

frmAbout *frmAbout::ShowSplash(QWidget *owner)
{
    auto *splash = new frmAbout(Role::Splash, owner);
    splash->show();
    // Drawn before the loading begins, which gives the window system no other
    // chance to expose it; from then on each step draws the bar.
    WindowExposure::DrawWhenExposed(splash);
    return splash;
}

void frmAbout::ShowAbout(QWidget *owner)
{
    QPointer<frmAbout> about = new frmAbout(Role::About, owner);
    about->exec();
    delete about;
}

// Only the bar is drawn again: handling every pending event here would draw
// the main window, which is still being filled, once for each step. The bar
// draws itself at once whenever its new value changes what it shows.
void frmAbout::setProgress(int value)
{
    prgLoading->setValue(value);
}

void frmAbout::CloseAbout()
{
    frmAbout *self = this;
    mdlLibrary::UnloadForm(self);
}

void frmAbout::Form_Click()
{
    if (isAboutWindow())
        CloseAbout();
}

void frmAbout::Form_DblClick()
{
    if (isAboutWindow())
        CloseAbout();
}

void frmAbout::imgLogo_Click()
{
    if (isAboutWindow())
        CloseAbout();
}

void frmAbout::imgLogo_DblClick()
{
    if (isAboutWindow())
        CloseAbout();
}

void frmAbout::Form_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode == VirtualKeys::Escape && isAboutWindow())
        CloseAbout();
}

void frmAbout::cmbUser_Click()
{
    if (showAuthorPage)
        showAuthorPage(this);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgLogo) {
        if (event->type() == QEvent::MouseButtonRelease) {
            if (releasedInside(imgLogo, event))
                imgLogo_Click();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            imgLogo_DblClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        Form_KeyDown(VirtualKeys::keyCode(*key), VirtualKeys::shiftState(key->modifiers()));
        // A key that closed the window goes no further.
        return !isVisible();
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // Not passed on: the dialog's own Esc and Enter handling would close the
    // splash. A key the button let through arrives here a second time after
    // the preview; that is harmless, as the only key acted on (Esc) closes the
    // window and is stopped in the preview.
    Form_KeyDown(VirtualKeys::keyCode(*event), VirtualKeys::shiftState(event->modifiers()));
}

void frmAbout::mouseReleaseEvent(QMouseEvent *event)
{
    if (releasedInside(this, event))
        Form_Click();
}

void frmAbout::mouseDoubleClickEvent(QMouseEvent * /*event*/)
{
    Form_DblClick();
}
