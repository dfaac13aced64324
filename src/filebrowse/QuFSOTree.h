#pragma once

#include <QString>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QMouseEvent;

// The folder tree: "Мой компьютер", the drives below it and their folders,
// each folder read from the disk when its node is first expanded. The host
// sets Path to show a folder and hears which folder the user chose through
// the item events, each with the path and its PathType (1 the computer,
// 2 a drive root, 3 a folder).
class QuFSOTree : public QWidget
{
    Q_OBJECT

public:
    explicit QuFSOTree(QWidget *parent = nullptr);

    bool Enabled() const;
    void setEnabled(bool enabled);

    // The folder shown: empty for the computer, a drive root or a folder
    // ending in "/". Setting the path it holds already, exactly as it holds
    // it, does nothing.
    QString Path() const { return m_path; }
    void setPath(const QString &path);

    // Reads the drives again and goes back to Path, or to its nearest
    // existing folder.
    void Refresh();

    // The inner tree view (for tests and layout).
    QTreeWidget *tree() const { return trvFolders; }

signals:
    void ItemClick(const QString &path, int type);
    void ItemGoto(const QString &path, int type);
    void ItemExpand(const QString &path, int type);
    void ItemCollapse(const QString &path, int type);
    void ItemRightClick(const QString &path, int type, int x, int y);
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void trvFolders_NodeClick(QTreeWidgetItem *node);
    void trvFolders_Expand(QTreeWidgetItem *node);
    void trvFolders_Collapse(QTreeWidgetItem *node);
    void trvFolders_MouseDown(QMouseEvent *event);
    bool driveIsReady(const QString &key) const;
    void selectCurrentNode();
    void raisePendingRightClick();
    bool treeIsStale(const QString &path) const;
    // Takes `target` by value: it may be the Path that the rebuild changes.
    void rebuildAndGoTo(QString target);
    void selectNode(QTreeWidgetItem *node);
    QTreeWidgetItem *findNode(const QString &key) const;
    static QString keyOf(const QTreeWidgetItem *node);

    QTreeWidget *trvFolders;
    QString m_path;
    bool m_rightClickPending = false;
    int m_rightClickX = 0;
    int m_rightClickY = 0;
    bool m_raisePathEvents = true;
    int m_selecting = 0; // > 0 while the control moves the selection itself
};
