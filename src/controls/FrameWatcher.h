#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace Ctl {

// Looks out for the frame that the window manager gives a window. It frames a
// window some time after the window is shown, often later, and the toolkit
// tells of the frame only when the inner area moves with it: a window whose
// native window was made before it was placed keeps its inner corner. So the
// frame is looked for at each showing, move, resize and change of state of
// the window, and every few milliseconds for a while after each showing.
class FrameWatcher : public QObject
{
public:
    explicit FrameWatcher(QWidget *window);

protected:
    QWidget *watched() const { return m_window; }

    // The frame may have come or changed. Answers whether the frame is there,
    // which ends the looking until the next showing.
    virtual bool FrameMayHaveChanged() = 0;
    // The window's state changed: by default the frame may have changed.
    virtual void StateChanged() { FrameMayHaveChanged(); }
    virtual void Hidden() {}
    // The while after a showing is over and no frame came.
    virtual void LookingEnded() {}

    void StartLooking();
    // Stops watching the window for good.
    void StopWatching();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Poll();

    static constexpr int kPollInterval = 20; // ms
    static constexpr int kPollFor = 10000;   // ms
    QWidget *m_window;
    QTimer m_poll;
    QElapsedTimer m_shown;
};

} // namespace Ctl
