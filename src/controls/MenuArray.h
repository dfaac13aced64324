#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

// A menu control array: items with indexes from 0, standing in a menu in the
// order of their indexes, at the place of the array. Item 0 exists from the
// start (the design-time item); Load creates more, Unload removes them.
// A click on item i raises Click(i).
class MenuArray : public QObject
{
    Q_OBJECT

public:
    // Creates item 0 with `caption0` ("-" makes it a separator) in `menu`, at
    // the end of what the menu holds now. With `checkable` every item can
    // carry a check mark (item(i)->setChecked works); otherwise only items
    // given one through setChecked. A click never changes a mark: the program
    // sets them.
    MenuArray(QMenu *menu, const QString &caption0, bool checkable = false,
              QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    // The item at index, or nullptr when it is not loaded.
    QAction *item(int index) const;
    QAction *operator[](int index) const { return item(index); }
    bool exists(int index) const { return m_items.contains(index); }
    // Highest and lowest index in use (UBound, LBound); -1 when none.
    int UBound() const;
    int LBound() const;
    int Count() const { return static_cast<int>(m_items.size()); }

    // Creates the item at `index` (an existing one is returned as it is),
    // enabled, visible, unchecked, with the caption of item 0 unless given.
    QAction *Load(int index, const QString &caption = QString());
    // Removes the item (not item 0, which stays as the design-time item).
    void Unload(int index);
    // Removes every item from 1 on.
    void UnloadAbove0();

    // Caption and flags by index; "-" as caption makes the item a separator.
    void setCaption(int index, const QString &caption);
    QString caption(int index) const;
    void setChecked(int index, bool checked);
    bool checked(int index) const;

signals:
    void Click(int index);

private:
    QMenu *m_menu;
    QAction *m_anchor; // invisible marker after the array's items
    QMap<int, QAction *> m_items;
    bool m_checkable = false;
};
