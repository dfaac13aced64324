/*
 * Keeps windows within size limits by giving each a Ctl::OuterLimits object, and remembers the
 * window's own limits in one process-wide table. The first hook creates the table entry, later
 * hooks swap only the limits object, and unhooking or the window's destruction removes the entry.
 */
#include "core/StopResize.h"

#include "controls/OuterLimits.h"

#include <QHash>
#include <QSize>
#include <QWidget>

namespace {

// The limits a hooked window had of its own, to be given back when it
// unhooks, and what holds it to the hooked limits.
struct Hook
{
    QSize minimum;
    QSize maximum;
    Ctl::OuterLimits *limits = nullptr;
    QMetaObject::Connection destroyed;
};

QHash<QWidget *, Hook> &hookedWindows()
{
    static QHash<QWidget *, Hook> windows;
    return windows;
}

Hook &hookOf(QWidget *window)
{
    auto &windows = hookedWindows();
    auto found = windows.find(window);
    if (found != windows.end())
        return *found;
    Hook hook{window->minimumSize(), window->maximumSize(), nullptr, {}};
    // The table is keyed by address, so an entry that outlived its window could be taken for that
    // of a new window at the same address.
    hook.destroyed = QObject::connect(window, &QObject::destroyed,
                                      [window] { hookedWindows().remove(window); });
    return *windows.insert(window, hook);
}

} // namespace

namespace mdlStopResize {

void StopResize(QWidget *window, float min_width, float min_height, float max_width,
                float max_height)
{
    if (!window)
        return;
    Hook &hook = hookOf(window);
    delete hook.limits;
    hook.limits = new Ctl::OuterLimits(window, QSize(qRound(min_width), qRound(min_height)),
                                       QSize(qRound(max_width), qRound(max_height)));
}

void StopResizeOff(QWidget *window)
{
    auto &windows = hookedWindows();
    const auto found = windows.constFind(window);
    if (found == windows.constEnd())
        return;
    // Copied because erase ends the entry while its connection and limits object are still needed
    // below.
    const Hook hook = *found;
    windows.erase(found);
    QObject::disconnect(hook.destroyed);
    delete hook.limits;
    window->setMinimumSize(hook.minimum);
    window->setMaximumSize(hook.maximum);
}

} // namespace mdlStopResize
