/*
 * Keeps a sparse, sorted map from index to menu action and mirrors its order in the menu. Load,
 * Unload and the caption methods work through that map, and a click on an action comes back as a
 * signal carrying its index. The menu may hold other entries around the array, so a hidden anchor
 * action marks where the array ends.
 */
#include "controls/MenuArray.h"

#include <QAction>
#include <QMenu>

namespace {

const QString kSeparatorCaption = QStringLiteral("-");

} // namespace

MenuArray::MenuArray(QMenu *menu, const QString &caption0, bool checkable, QObject *parent)
    : QObject(parent), m_menu(menu), m_checkable(checkable)
{
    m_anchor = new QAction(this);
    m_anchor->setVisible(false);
    m_menu->addAction(m_anchor);
    Load(0, caption0);
}

QAction *MenuArray::item(int index) const
{
    return m_items.value(index, nullptr);
}

int MenuArray::UBound() const
{
    return m_items.isEmpty() ? -1 : m_items.lastKey();
}

int MenuArray::LBound() const
{
    return m_items.isEmpty() ? -1 : m_items.firstKey();
}

QAction *MenuArray::Load(int index, const QString &caption)
{
    if (index < 0)
        return nullptr;
    if (QAction *existing = item(index))
        return existing;
    auto *action = new QAction(m_menu);
    // Insert before the next higher index, or before the anchor.
    auto next = m_items.upperBound(index);
    // With items 0, 2 and 5 loaded, index 3 goes before 5, and index 7 goes before the anchor.
    QAction *before = next != m_items.end() ? next.value() : m_anchor;
    m_menu->insertAction(before, action);
    m_items.insert(index, action);
    // Items carry check marks that only the program sets: a click leaves the
    // mark as it was, as the VB menu did.
    action->setCheckable(m_checkable);
    // Qt flips a checkable action before it emits triggered, so flipping it again restores the
    // mark. setChecked does not emit triggered, so this cannot loop.
    connect(action, &QAction::triggered, this, [this, action, index]() {
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        emit Click(index);
    });
    // Only a null caption copies item 0; an empty but non-null one is kept. A separator at 0 reads
    // back as "-", so the copy becomes a separator too.
    const QString text = caption.isNull() && index != 0 && m_items.contains(0)
                             ? this->caption(0)
                             : caption;
    setCaption(index, text);
    return action;
}

void MenuArray::Unload(int index)
{
    if (index == 0)
        return;
    QAction *action = m_items.take(index);
    if (!action)
        return;
    m_menu->removeAction(action);
    // Deferred, because Unload may be called from a Click handler while this action is still
    // emitting.
    action->deleteLater();
}

void MenuArray::UnloadAbove0()
{
    // A copy of the keys, since Unload changes the map during the loop.
    const QList<int> keys = m_items.keys();
    for (int key : keys) {
        if (key > 0)
            Unload(key);
    }
}

void MenuArray::setCaption(int index, const QString &caption)
{
    QAction *action = item(index);
    if (!action)
        return;
    // A separator line carries no text: styles draw a separator's text
    // beside the line.
    const bool separator = caption == kSeparatorCaption;
    action->setSeparator(separator);
    action->setText(separator ? QString() : caption);
}

QString MenuArray::caption(int index) const
{
    QAction *action = item(index);
    if (!action)
        return QString();
    return action->isSeparator() ? kSeparatorCaption : action->text();
}

void MenuArray::setChecked(int index, bool checked)
{
    QAction *action = item(index);
    if (!action)
        return;
    if (!action->isCheckable())
        action->setCheckable(true);
    action->setChecked(checked);
}

bool MenuArray::checked(int index) const
{
    QAction *action = item(index);
    return action && action->isChecked();
}
