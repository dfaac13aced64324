#include "core/StopResize.h"

#include <QHash>
#include <QMetaObject>
#include <QSize>
#include <QWidget>

namespace {

// The limits a hooked window had of its own, to be given back when it unhooks.
struct OwnLimits
{
    QSize minimum;
    QSize maximum;
    QMetaObject::Connection destroyed;
};

QHash<QWidget *, OwnLimits> &hookedWindows()
{
    static QHash<QWidget *, OwnLimits> windows;
    return windows;
}

void rememberOwnLimits(QWidget *window)
{
    auto &windows = hookedWindows();
    if (windows.contains(window))
        return;
    OwnLimits own{window->minimumSize(), window->maximumSize(), {}};
    own.destroyed = QObject::connect(window, &QObject::destroyed,
                                     [window] { hookedWindows().remove(window); });
    windows.insert(window, own);
}

} // namespace

namespace mdlStopResize {

void StopResize(QWidget *window, float min_width, float min_height, float max_width,
                float max_height)
{
    if (!window)
        return;
    rememberOwnLimits(window);
    if (min_width != 0)
        window->setMinimumWidth(qRound(min_width));
    if (min_height != 0)
        window->setMinimumHeight(qRound(min_height));
    if (max_width != 0)
        window->setMaximumWidth(qRound(max_width));
    if (max_height != 0)
        window->setMaximumHeight(qRound(max_height));
}

void StopResizeOff(QWidget *window)
{
    auto &windows = hookedWindows();
    const auto found = windows.constFind(window);
    if (found == windows.constEnd())
        return;
    const OwnLimits own = *found;
    windows.erase(found);
    QObject::disconnect(own.destroyed);
    window->setMinimumSize(own.minimum);
    window->setMaximumSize(own.maximum);
}

} // namespace mdlStopResize
