#pragma once

#include <QComboBox>

// A list combo with the VB ListIndex semantics: adding items selects nothing
// and raises nothing; setting ListIndex (also to the index it already has)
// raises Click, and so does the user's choice. -1 is no selection.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    int ListIndex() const { return currentIndex(); }
    // Out of range (< -1 or >= ListCount) is ignored, as VB's failed
    // assignment is; answers whether it was taken.
    bool setListIndex(int index);
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    // Adds at the end, or inserts at `index`, without selecting or raising Click.
    void AddItem(const QString &text, int index = -1);
    void Clear();

signals:
    void Click();
};
