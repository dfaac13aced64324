#include "core/StopResize.h"

#include "controls/ControlGeometry.h"
#include "controls/FrameWatcher.h"

#include <QHash>
#include <QMargins>
#include <QSize>
#include <QWidget>

#include <optional>

namespace {

// Holds a window to its limits, which are those of its whole outer area,
// frame and title bar included. The toolkit limits the inner area, so the
// frame's margins come off the limits once the window manager has framed the
// window, and again whenever the frame changes.
class OuterLimits : public Ctl::FrameWatcher
{
public:
    OuterLimits(QWidget *window, const QSize &least, const QSize &greatest)
        : FrameWatcher(window), m_least(least), m_greatest(greatest)
    {
        FrameMayHaveChanged();
        if (window->isVisible())
            StartLooking();
    }

protected:
    // Answers whether the window is framed. Sets the window's limits only
    // when its frame is new, so that they stay as they are set otherwise.
    bool FrameMayHaveChanged() override
    {
        QWidget *window = watched();
        const QMargins margins = Ctl::FrameMargins(window);
        if (m_applied && *m_applied == margins)
            return !margins.isNull();
        m_applied = margins;
        const int across = margins.left() + margins.right();
        const int down = margins.top() + margins.bottom();
        if (m_least.width() != 0)
            window->setMinimumWidth(qMax(0, m_least.width() - across));
        if (m_least.height() != 0)
            window->setMinimumHeight(qMax(0, m_least.height() - down));
        if (m_greatest.width() != 0)
            window->setMaximumWidth(qMax(1, m_greatest.width() - across));
        if (m_greatest.height() != 0)
            window->setMaximumHeight(qMax(1, m_greatest.height() - down));
        return !margins.isNull();
    }

private:
    const QSize m_least;
    const QSize m_greatest;
    std::optional<QMargins> m_applied;
};

// The limits a hooked window had of its own, to be given back when it
// unhooks, and what holds it to the hooked limits.
struct Hook
{
    QSize minimum;
    QSize maximum;
    OuterLimits *limits = nullptr;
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
    hook.limits = new OuterLimits(window, QSize(qRound(min_width), qRound(min_height)),
                                  QSize(qRound(max_width), qRound(max_height)));
}

void StopResizeOff(QWidget *window)
{
    auto &windows = hookedWindows();
    const auto found = windows.constFind(window);
    if (found == windows.constEnd())
        return;
    const Hook hook = *found;
    windows.erase(found);
    QObject::disconnect(hook.destroyed);
    delete hook.limits;
    window->setMinimumSize(hook.minimum);
    window->setMaximumSize(hook.maximum);
}

} // namespace mdlStopResize
