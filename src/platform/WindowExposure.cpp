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

} // namespace

bool DrawWhenExposed(QWidget *widget)
{
    QWidget *window = widget->window();
    if (!window->isVisible())
        return false;
    if (isExposed(window)) {
        // What changed since it was last drawn would wait for the event loop.
        window->repaint();
        return true;
    }
    const QDeadlineTimer deadline(kLongestWaitMs);
    // Wakes the wait for events below when nothing else comes by the deadline.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kLongestWaitMs);
    // isExposed() turns true while the expose event is handled, and handling
    // it draws the window.
    while (!isExposed(window) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    return isExposed(window);
}

} // namespace WindowExposure
