#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers a modal window that a command is about to show: polls the top-level
// windows and runs the answer once on the first visible window of type T.
// A new call replaces the pending one; reset() drops it.
class ModalAnswer
{
public:
    template <typename T>
    void answer(std::function<void(T *)> handler)
    {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(10);
        QTimer *timer = m_timer.get();
        QObject::connect(timer, &QTimer::timeout, timer, [timer, handler] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *window = qobject_cast<T *>(w);
                if (window && window->isVisible()) {
                    timer->stop();
                    handler(window);
                    return;
                }
            }
        });
        m_timer->start();
    }

    void reset() { m_timer.reset(); }

private:
    std::unique_ptr<QTimer> m_timer;
};
