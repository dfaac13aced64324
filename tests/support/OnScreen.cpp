#include "OnScreen.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

double ShareShownAsDrawn(QWidget *window, QRect area)
{
    if (area.isEmpty())
        area = window->rect();
    // What the display holds is read from the display server, so it is what
    // reached it, not what the toolkit keeps for the window.
    const QImage shown = window->screen()
                             ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size() || drawn.isNull())
        return 0;
    qsizetype same = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            same += shown.pixel(x, y) == drawn.pixel(x, y);
    }
    return double(same) / (double(drawn.width()) * drawn.height());
}
