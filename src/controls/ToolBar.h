#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class FlowLayout;
class ImageList;
class QToolButton;

// A toolbar with key-addressed buttons at 1-based positions (
// tlbMenuFile, tlbMenuAction, tlbTegs, tlbPathUp). Its buttons flow in rows:
// when the bar is narrower than its buttons, they wrap onto further rows and
// the bar's height grows to hold them (Refresh lays them out again for the
// current width and answers the height the rows need).
//
// Styles as in VB: 0 an ordinary button, 1 a check button (pressed state kept),
// 3 a separator. Pictures are indexes into the bar's image list.
class ToolBar : public QWidget
{
    Q_OBJECT

public:
    explicit ToolBar(QWidget *parent = nullptr);

    // The image list the pictures come from (not owned).
    void SetImageList(const ImageList *list);
    // Size of a button's picture in pixels (default 16 x 16).
    void SetIconPixels(int pixels);

    // ---- The button collection (positions 1 to Count()) ----
    int Count() const { return static_cast<int>(m_buttons.size()); }
    // Inserts a button at `position` (1 to Count() + 1; 0 or out of range:
    // at the end) and answers its position; 0 when the key is not empty and
    // another button has it already.
    int Add(int position, const QString &key, const QString &caption = QString(),
            int style = 0, int image = 0);
    void Remove(int position);
    void Clear();
    // Position of the button with `key`, 0 when none.
    int IndexOf(const QString &key) const;

    // ---- One button by position ----
    QString Key(int position) const;
    int Style(int position) const;
    int Image(int position) const;
    void SetImage(int position, int image);
    QString ToolTipText(int position) const;
    void SetToolTipText(int position, const QString &text);
    QString Description(int position) const;
    void SetDescription(int position, const QString &text);
    bool ButtonEnabled(int position) const;
    void SetButtonEnabled(int position, bool enabled);
    bool ButtonVisible(int position) const;
    void SetButtonVisible(int position, bool visible);
    // Pressed state (VB Value 1 = tbrPressed) of a check button.
    bool Pressed(int position) const;
    void SetPressed(int position, bool pressed);
    // Width of the button at `position` in twips (a separator's too), the
    // gap after it included: 60 twips plus the widths of all buttons hold them
    // in one row.
    int ButtonWidth(int position) const;
    // Height of a button in twips.
    int ButtonHeight() const;
    // The button widget at position (nullptr for none).
    QToolButton *Button(int position) const;

    // Lays the buttons out for the bar's current width and answers the height
    // in twips that their rows need.
    int Refresh();
    // Height in twips that the rows need at a given width in twips.
    int HeightForWidth(int widthTwips) const;

    // Simulates the user's click of the button at position (as a click with
    // the mouse does: nothing for a disabled or separator button).
    void ClickButton(int position);

signals:
    // A button was clicked: its key and its position.
    void ButtonClick(const QString &Key, int position);

private:
    struct Entry
    {
        QString key;
        int style = 0;
        int image = 0;
        QString description;
        QWidget *widget = nullptr; // QToolButton, or the separator line
    };
    void refreshIcon(int position);

    FlowLayout *m_flow;
    const ImageList *m_images = nullptr;
    int m_iconPixels = 16;
    QVector<Entry> m_buttons;
};
