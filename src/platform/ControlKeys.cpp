#include "platform/ControlKeys.h"

#include "platform/VirtualKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {

// Answers the shortcut question of the control it watches.
class KeyClaimFilter : public QObject
{
public:
    KeyClaimFilter(QWidget *control, ControlKeys::Keys keys)
        : QObject(control), m_keys(std::move(keys))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!m_keys(VirtualKeys::keyCode(*key), VirtualKeys::shiftState(key->modifiers())))
            return false;
        // Accepted, the key goes to the control as a key press instead of
        // running the shortcut.
        event->accept();
        return true;
    }

private:
    ControlKeys::Keys m_keys;
};

} // namespace

namespace ControlKeys {

void claim(QWidget *control, Keys keys)
{
    if (control != nullptr && keys)
        new KeyClaimFilter(control, std::move(keys));
}

} // namespace ControlKeys
