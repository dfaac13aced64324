/*
 * Reports mouse movement and release over a thin bar as signals with numeric button and modifier
 * flags and positions in twips. The bar never moves itself; whoever receives the signals has to do
 * that. Painting adds only a small grip.
 */
#include "controls/SplitterBar.h"

#include "controls/ControlGeometry.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

int buttonsOf(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

int shiftOf(Qt::KeyboardModifiers mods)
{
    int s = 0;
    if (mods & Qt::ShiftModifier)
        s |= 1;
    if (mods & Qt::ControlModifier)
        s |= 2;
    if (mods & Qt::AltModifier)
        s |= 4;
    return s;
}

} // namespace

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    // A vertical bar is dragged sideways, so it gets the horizontal split cursor.
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseMove(buttonsOf(event->buttons()), shiftOf(event->modifiers()),
                   p.x() * Ctl::FromPixels(1), p.y() * Ctl::FromPixels(1));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    // button() names the one just released; buttons() no longer contains it.
    emit MouseUp(buttonsOf(event->button()), shiftOf(event->modifiers()),
                 p.x() * Ctl::FromPixels(1), p.y() * Ctl::FromPixels(1));
}

void SplitterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor line = palette().color(QPalette::Mid);
    painter.setPen(Qt::NoPen);
    painter.setBrush(line.lighter(125));
    // A short grip in the middle of the bar.
    const QRect r = rect();
    // The longer side decides the grip's direction: a bar of 200 by 6 gets a grip 40 wide and 3
    // high.
    if (r.width() > r.height()) {
        const int w = qMin(40, r.width());
        painter.drawRoundedRect(QRect(r.center().x() - w / 2, r.center().y() - 1, w, 3), 1.5, 1.5);
    } else {
        const int h = qMin(40, r.height());
        painter.drawRoundedRect(QRect(r.center().x() - 1, r.center().y() - h / 2, 3, h), 1.5, 1.5);
    }
}
