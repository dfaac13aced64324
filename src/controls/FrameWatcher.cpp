/*
 * Filters a window's events and, after each showing, also polls on a timer, handing every sign of
 * a possible frame to the subclass. Polling ends when the subclass reports a frame or when the
 * time limit passes.
 */
#include "controls/FrameWatcher.h"

#include <QEvent>
#include <QWidget>

namespace Ctl {

FrameWatcher::FrameWatcher(QWidget *window)
    : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    m_poll.setInterval(kPollInterval);
    connect(&m_poll, &QTimer::timeout, this, &FrameWatcher::Poll);
}

void FrameWatcher::StartLooking()
{
    // Restarts the clock, so each showing gets the full ten seconds.
    m_shown.start();
    m_poll.start();
}

void FrameWatcher::StopWatching()
{
    m_window->removeEventFilter(this);
    m_poll.stop();
}

bool FrameWatcher::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        StartLooking();
        FrameMayHaveChanged();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        FrameMayHaveChanged();
        break;
    case QEvent::Hide:
        Hidden();
        break;
    case QEvent::WindowStateChange:
        StateChanged();
        break;
    default:
        break;
    }
    // The window still handles the event itself.
    return false;
}

void FrameWatcher::Poll()
{
    if (FrameMayHaveChanged()) {
        m_poll.stop();
    } else if (m_shown.hasExpired(kPollFor)) {
        m_poll.stop();
        LookingEnded();
    }
}

} // namespace Ctl
