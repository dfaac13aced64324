#include "platform/FocusedButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterPresses : public QObject
{
public:
    explicit EnterPresses(QPushButton *button)
        : QObject(button), m_button(button)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (m_button->isEnabled())
            m_button->click();
        return true;
    }

private:
    QPushButton *m_button;
};

} // namespace

namespace FocusedButton {

void TakesEnter(QPushButton *button)
{
    // Not an auto-default button: see the header.
    button->setAutoDefault(false);
    button->installEventFilter(new EnterPresses(button));
}

} // namespace FocusedButton
