#include "mainwindow/DocumentArea.h"

#include <QKeyEvent>

namespace {

// The keys with which QMdiArea switches its windows: Tab and Shift+Tab with
// Ctrl held, and Ctrl itself, whose release ends the switch.
bool isWindowSwitchKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() == Qt::Key_Control)
        return true;
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
           && key->modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

DocumentArea::DocumentArea(QWidget *parent)
    : QMdiArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool DocumentArea::eventFilter(QObject *watched, QEvent *event)
{
    // QMdiArea watches key events to switch its windows; these go on to the
    // widget they are meant for, the document window's key handler.
    if (isWindowSwitchKey(event))
        return false;
    return QMdiArea::eventFilter(watched, event);
}
