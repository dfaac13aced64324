#include "mainwindow/ControlGeometry.h"

#include "platform/Twips.h"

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

} // namespace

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
