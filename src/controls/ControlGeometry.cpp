#include "controls/ControlGeometry.h"

#include "controls/FrameWatcher.h"
#include "controls/OuterLimits.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLayout>
#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace Ctl {

namespace {

// A window manager frames a shown window within a few milliseconds; a window
// still unframed after this is left to be placed once the event loop runs.
constexpr int kLongestFrameWaitMs = 500;

bool laidOut(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent || w->isWindow())
        return false;
    const QLayout *layout = parent->layout();
    return layout && layout->indexOf(const_cast<QWidget *>(w)) >= 0;
}

bool Framed(const QWidget *window)
{
    return !FrameMargins(window).isNull();
}

// Puts the window's frame at `outer` with the frame known now. Without a
// frame yet the inner area gets the whole outer size; a window not created
// yet is then placed by its frame's corner, a created one by its inner
// corner. The window's outer limits follow the frame first: held to those of
// an older frame, its inner area would come out larger than placed.
void PlaceOuter(QWidget *window, const QRect &outer)
{
    if (OuterLimits *limits = OuterLimits::Of(window))
        limits->FrameMayHaveChanged();
    const QMargins margins = FrameMargins(window);
    const QSize inner(qMax(1, outer.width() - margins.left() - margins.right()),
                      qMax(1, outer.height() - margins.top() - margins.bottom()));
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->resize(inner);
        // The position of a window not created yet is that of its frame.
        window->move(outer.topLeft());
        return;
    }
    // By the inner area: moving a created window by its frame would go by
    // the frame the widget last saw, which can lag behind.
    window->setGeometry(QRect(outer.topLeft() + QPoint(margins.left(), margins.top()), inner));
}

// Places a window by its outer place again once the window manager has
// framed it. When the while of looking for the frame is over, a window framed
// by then is placed all the same: a start that handles no events for longer
// would otherwise leave the frame where the window manager put it. Done after
// that one placing, or when the window is hidden, maximised or minimised
// first, so that it never undoes what the user does with the window.
class OuterPlaceWhenFramed : public FrameWatcher
{
public:
    OuterPlaceWhenFramed(QWidget *window, const QRect &outer)
        : FrameWatcher(window), m_outer(outer)
    {
        setObjectName(kName);
        if (window->isVisible())
            StartLooking();
    }

    // The one that waits on `window`, if any.
    static QObject *Of(const QWidget *window)
    {
        return window->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly);
    }

protected:
    bool FrameMayHaveChanged() override
    {
        QWidget *window = watched();
        if (!window->isVisible() || !Framed(window))
            return false;
        Finish();
        PlaceOuter(window, m_outer);
        return true;
    }

    void StateChanged() override
    {
        if (watched()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            Finish();
    }

    void Hidden() override { Finish(); }
    void LookingEnded() override { Finish(); }

private:
    void Finish()
    {
        StopWatching();
        setObjectName(QString());
        deleteLater();
    }

    static constexpr QLatin1String kName{"OuterPlaceWhenFramed"};
    QRect m_outer;
};

} // namespace

// Read from the native window: the widget keeps the frame it last saw until
// its inner area moves, and the window manager may change the frame without
// moving it. None also while the window manager is still building the frame:
// it puts the window into a frame of 1 by 1 pixels first and sizes the frame
// only then, and that first frame does not enclose the inner area.
QMargins FrameMargins(const QWidget *window)
{
    const QWindow *native = window->windowHandle();
    if (!native)
        return {};
    const QMargins margins = native->frameMargins();
    const bool enclosing = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0
                           && margins.bottom() >= 0;
    return enclosing ? margins : QMargins();
}

OuterPlace Outer(const QWidget *window)
{
    if (!window)
        return {};
    const QRect frame = window->geometry().marginsAdded(FrameMargins(window));
    return {FromPixels(frame.x()), FromPixels(frame.y()), FromPixels(frame.width()),
            FromPixels(frame.height())};
}

void StoreOuter(const QWidget *window, int &left, int &top, int &width, int &height)
{
    const OuterPlace place = Outer(window);
    left = place.left;
    top = place.top;
    width = place.width;
    height = place.height;
}

void MoveOuter(QWidget *window, int left, int top, int width, int height)
{
    if (!window)
        return;
    const QRect outer(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
    delete OuterPlaceWhenFramed::Of(window);
    PlaceOuter(window, outer);
    if (!window->isVisible() || !Framed(window))
        new OuterPlaceWhenFramed(window, outer);
}

bool CompleteOuterPlace(QWidget *window)
{
    if (!window || !OuterPlaceWhenFramed::Of(window))
        return true;
    const QDeadlineTimer deadline(kLongestFrameWaitMs);
    // Wakes the wait for events below when nothing else comes by the deadline.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kLongestFrameWaitMs);
    while (OuterPlaceWhenFramed::Of(window) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    return !OuterPlaceWhenFramed::Of(window);
}

int ToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / Twips::kPerPixel));
}

int FromPixels(int pixels)
{
    return Twips::fromPixels(pixels);
}

int Left(const QWidget *w)
{
    return w ? FromPixels(w->x()) : 0;
}

int Top(const QWidget *w)
{
    return w ? FromPixels(w->y()) : 0;
}

int Width(const QWidget *w)
{
    return w ? FromPixels(w->width()) : 0;
}

int Height(const QWidget *w)
{
    return w ? FromPixels(w->height()) : 0;
}

int ScaleWidth(const QWidget *w)
{
    return w ? FromPixels(w->contentsRect().width()) : 0;
}

int ScaleHeight(const QWidget *w)
{
    return w ? FromPixels(w->contentsRect().height()) : 0;
}

void SetLeft(QWidget *w, double twips)
{
    if (w && !laidOut(w))
        w->move(ToPixels(twips), w->y());
}

void SetTop(QWidget *w, double twips)
{
    if (w && !laidOut(w))
        w->move(w->x(), ToPixels(twips));
}

void SetWidth(QWidget *w, double twips)
{
    if (!w)
        return;
    const int px = qMax(0, ToPixels(twips));
    if (laidOut(w))
        w->setFixedWidth(px);
    else
        w->resize(px, w->height());
}

void SetHeight(QWidget *w, double twips)
{
    if (!w)
        return;
    const int px = qMax(0, ToPixels(twips));
    if (laidOut(w))
        w->setFixedHeight(px);
    else
        w->resize(w->width(), px);
}

void Move(QWidget *w, double left, double top, double width, double height)
{
    if (!w)
        return;
    if (laidOut(w)) {
        if (width >= 0)
            SetWidth(w, width);
        if (height >= 0)
            SetHeight(w, height);
        return;
    }
    const int wd = width >= 0 ? ToPixels(width) : w->width();
    const int ht = height >= 0 ? ToPixels(height) : w->height();
    w->setGeometry(ToPixels(left), ToPixels(top), qMax(0, wd), qMax(0, ht));
}

} // namespace Ctl
