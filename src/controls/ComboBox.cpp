/*
 * Mutes the combo's signals while code changes it; Click follows a user's choice or an accepted
 * setListIndex.
 */
#include "controls/ComboBox.h"

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int) { emit Click(); });
}

bool ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return false;
    {
        // The inner scope ends the blocking before the emit below, which would otherwise be
        // swallowed.
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit Click();
    return true;
}

void ComboBox::AddItem(const QString &text, int index)
{
    const QSignalBlocker blocker(this);
    // Read first, as adding to an empty combo can select item 0.
    const int before = currentIndex();
    if (index < 0 || index > count())
        addItem(text);
    else
        insertItem(index, text);
    // QComboBox selects the first item added; VB selects nothing.
    if (before < 0)
        setCurrentIndex(-1);
}

void ComboBox::Clear()
{
    // The drop to -1 raises no signal.
    const QSignalBlocker blocker(this);
    clear();
}
