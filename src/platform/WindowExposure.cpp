#include "platform/WindowExposure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace WindowExposure {

namespace {

// Far longer than any window manager takes to map a window, short enough that
// a window that is never exposed delays the start only a little.
constexpr int kLongestWaitMs = 2000;

bool isExposed(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->isExposed();
}

// Handles events, user input excluded, until the window is exposed or the
// wait is over. The window is not drawn meanwhile: the toolkit would draw it
// on every pending update, before the window manager has placed it (a
// maximised window at its normal size, say), and draw it whole again once
// it has; nothing of that first drawing reaches the screen.
void WaitForExposure(QWidget *window)
{
    const QDeadlineTimer deadline(kLongestWaitMs);
    // Wakes the wait for events below when nothing else comes by the deadline.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kLongestWaitMs);
    const bool updates = window->updatesEnabled();
    window->setUpdatesEnabled(false);
    while (!isExposed(window) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    window->setUpdatesEnabled(updates);
}

} // namespace

bool DrawWhenExposed(QWidget *widget)
{
    QWidget *window = widget->window();
    if (!window->isVisible())
        return false;
    if (!isExposed(window))
        WaitForExposure(window);
    if (!isExposed(window))
        return false;
    // Drawn once, as it stands now: what changed since it was last drawn, or
    // all of it after the wait, would otherwise wait for the event loop.
    window->repaint();
    return true;
}

} // namespace WindowExposure
