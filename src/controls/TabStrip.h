#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class ImageList;
class QIcon;
class QTabBar;

// A tab strip with key-addressed tabs at 1-based positions (
// tbsTegs, tbsFiles, sstServise). The strip is a widget whose row of tabs
// stands at its top (Placement 0) or bottom (Placement 1); the rest is its
// client area, over which the owner lays other controls (ClientLeft, ...).
// Whenever the selected tab changes, by the user or by Select, Click is
// raised, as the VB tab strip did; Select of the tab already selected raises
// Click as well.
class TabStrip : public QWidget
{
    Q_OBJECT

public:
    explicit TabStrip(QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_bar; }

    // ---- The tab collection (positions 1 to Count()) ----
    int Count() const;
    // Adds a tab at `position` (1 to Count() + 1; 0 or out of range: at the
    // end) and answers its position; 0 when the key is not empty and another
    // tab has it already (VB refused such a key).
    int Add(int position, const QString &key, const QString &caption, int image = 0);
    void Remove(int position);
    void Clear();
    // Position of the tab with `key` (1-based), 0 when none.
    int IndexOf(const QString &key) const;

    // ---- One tab by position ----
    QString Key(int position) const;
    void SetKey(int position, const QString &key);
    QString Caption(int position) const;
    void SetCaption(int position, const QString &caption);
    QString ToolTipText(int position) const;
    void SetToolTipText(int position, const QString &text);
    // Picture index in the strip's image list, 0 for none.
    int Image(int position) const;
    void SetImage(int position, int image);

    // ---- Selection ----
    // Position of the selected tab, 0 when the strip has none.
    int SelectedIndex() const;
    QString SelectedKey() const;
    void Select(int position);

    // The image list the pictures come from (not owned).
    void SetImageList(const ImageList *list);

    // Tabs in as many rows as they need instead of one scrolling row, for a
    // narrow strip: every tab stays in view, each row as wide as the strip.
    // A caption is shortened only when its tab alone is wider than the
    // strip, or when the strip's height allows fewer rows than the tabs need
    // (SetLeastClientHeight); the whole caption is the tool tip when no other
    // is set.
    void SetMultiRow(bool multiRow);
    // In rows, the height in twips that the client area keeps for what the
    // owner lays over it: the tabs take no more rows than leave it, sharing
    // fewer rows with shortened captions, down to one row of pictures. 0, the
    // default, lets the rows fill the strip.
    void SetLeastClientHeight(int twips);
    // Where the tab at `position` stands in the strip, pixels.
    QRect TabRect(int position) const;

    // 0 tabs at the top, 1 tabs at the bottom.
    int Placement() const { return m_placement; }
    void SetPlacement(int placement);

    // Client area below (or above) the row of tabs, in twips in the strip's
    // container, as the VB ClientLeft/Top/Width/Height.
    double ClientLeft() const;
    double ClientTop() const;
    double ClientWidth() const;
    double ClientHeight() const;
    // Height of the row (or rows) of tabs alone at the strip's size, twips,
    // also when the strip is shorter than that: the client area starts below
    // the tabs, and ClientHeight is negative then.
    int TabRowHeight() const;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int rowPixels() const;
    int rowLimit() const;
    void layoutBar() const;
    void layoutBarWhenShown();
    QIcon iconOf(int image) const;
    void refreshIcon(int position);
    void refreshText(int position);
    void refreshTip(int position);

    QTabBar *m_bar;
    const ImageList *m_images = nullptr;
    QStringList m_keys;
    QStringList m_captions;
    QStringList m_tips;
    bool m_multiRow = false;
    int m_leastClientHeight = 0;
    QVector<int> m_pictures;
    int m_placement = 0;
    bool m_silent = false;
    mutable bool m_layoutPending = false;
};
