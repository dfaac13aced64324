#include "mainwindow/ControlGeometry.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <cmath>

namespace Ctl {

namespace {

bool laidOut(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent || w->isWindow())
        return false;
    const QLayout *layout = parent->layout();
    return layout && layout->indexOf(const_cast<QWidget *>(w)) >= 0;
}

// What the frame and title bar add to a window's inner size: its own frame
// once the window manager has framed it, else that of the nearest framed
// owner, which the window manager decorates alike; nothing without either.
QSize FrameExtra(const QWidget *window)
{
    for (const QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QSize extra = w->frameGeometry().size() - w->geometry().size();
        if (!extra.isEmpty())
            return extra;
    }
    return QSize(0, 0);
}

void ResizeOuter(QWidget *window, QSize outer)
{
    const QSize extra = FrameExtra(window);
    window->resize(qMax(1, outer.width() - extra.width()), qMax(1, outer.height() - extra.height()));
}

// Sets a window's outer size again when it is first shown, its own frame
// known then.
class OuterSizeOnShow : public QObject
{
public:
    OuterSizeOnShow(QWidget *window, QSize outer)
        : QObject(window), m_outer(outer)
    {
        setObjectName(kName);
        window->installEventFilter(this);
    }

    // The one that waits on `window`, if any.
    static QObject *Of(const QWidget *window)
    {
        return window->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ResizeOuter(static_cast<QWidget *>(watched), m_outer);
            deleteLater();
        }
        return false;
    }

private:
    static constexpr QLatin1String kName{"OuterSizeOnShow"};
    QSize m_outer;
};

} // namespace

OuterPlace Outer(const QWidget *window)
{
    if (!window)
        return {};
    const QRect frame = window->frameGeometry();
    return {FromPixels(frame.x()), FromPixels(frame.y()), FromPixels(frame.width()),
            FromPixels(frame.height())};
}

void MoveOuter(QWidget *window, int left, int top, int width, int height)
{
    if (!window)
        return;
    const QSize outer(ToPixels(width), ToPixels(height));
    // A window's position is that of its frame.
    window->move(ToPixels(left), ToPixels(top));
    ResizeOuter(window, outer);
    delete OuterSizeOnShow::Of(window);
    if (!window->isVisible())
        new OuterSizeOnShow(window, outer);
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
