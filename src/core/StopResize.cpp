#include "core/StopResize.h"

#include "controls/ControlGeometry.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QMargins>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace {

// Holds a window to its limits, which are those of its whole outer area,
// frame and title bar included. The toolkit limits the inner area, so the
// frame's margins come off the limits once the window manager has framed the
// window. It frames a window some time after the window is shown, and the
// toolkit tells of the frame only when the inner area moves with it, so the
// frame is also looked for every few milliseconds for a while after each
// showing.
class OuterLimits : public QObject
{
public:
    OuterLimits(QWidget *window, const QSize &least, const QSize &greatest)
        : QObject(window), m_window(window), m_least(least), m_greatest(greatest)
    {
        window->installEventFilter(this);
        m_poll.setInterval(kPollInterval);
        connect(&m_poll, &QTimer::timeout, this, &OuterLimits::Poll);
        Apply();
        if (window->isVisible())
            StartPolling();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            StartPolling();
            Apply();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            Apply();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void StartPolling()
    {
        m_shown.start();
        m_poll.start();
    }

    void Poll()
    {
        if (Apply() || m_shown.hasExpired(kPollFor))
            m_poll.stop();
    }

    // Answers whether the window is framed. Sets the window's limits only
    // when its frame is new, so that they stay as they are set otherwise.
    bool Apply()
    {
        const QMargins margins = Ctl::FrameMargins(m_window);
        if (m_applied && *m_applied == margins)
            return !margins.isNull();
        m_applied = margins;
        const int across = margins.left() + margins.right();
        const int down = margins.top() + margins.bottom();
        if (m_least.width() != 0)
            m_window->setMinimumWidth(qMax(0, m_least.width() - across));
        if (m_least.height() != 0)
            m_window->setMinimumHeight(qMax(0, m_least.height() - down));
        if (m_greatest.width() != 0)
            m_window->setMaximumWidth(qMax(1, m_greatest.width() - across));
        if (m_greatest.height() != 0)
            m_window->setMaximumHeight(qMax(1, m_greatest.height() - down));
        return !margins.isNull();
    }

    static constexpr int kPollInterval = 20; // ms
    static constexpr int kPollFor = 10000;   // ms
    QWidget *m_window;
    const QSize m_least;
    const QSize m_greatest;
    std::optional<QMargins> m_applied;
    QTimer m_poll;
    QElapsedTimer m_shown;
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
