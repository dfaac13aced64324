#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QTreeWidget>

#include <utility>

class ImageList;

// A tree with keyed nodes and pictures from an image list (trvColor,
// trvPhrase, trvScript). Nodes are numbered from 1 in the order they were
// added (Node(n) is the n-th node added that still exists). Raises NodeClick
// for a click on a node, DblClick for a double click, MouseDown with Button
// (1 left, 2 right, 4 middle), Shift and X, Y in twips for a press.
class TreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TreeView(QWidget *parent = nullptr);

    // The image list the pictures come from (not owned).
    void SetImageList(const ImageList *list);

    // The width in pixels that the expanded nodes take whole, indentation,
    // pictures and frame included.
    int ContentWidth() const { return sizeHintForColumn(0) + 2 * frameWidth(); }

    // Adds a node: with an empty `relativeKey` at the end of the top level,
    // otherwise as the last child of the node with that key. Answers the new
    // node, or nullptr (nothing added) when the relative key names no node or
    // `key` is not empty and taken already.
    QTreeWidgetItem *AddNode(const QString &relativeKey, const QString &key,
                             const QString &text, int image = 0, int selectedImage = 0);
    // Between BeginFill and EndFill new top-level nodes (with the nodes added
    // under them) are held back and join the tree together at EndFill, so a
    // tree filled from a table is laid out once. Keys, NodeByKey and Node see
    // them from the start.
    void BeginFill();
    void EndFill();
    // Removes every node.
    void ClearNodes();
    int NodeCount() const { return static_cast<int>(m_order.size()); }
    // The n-th node (1-based, in the order of adding); nullptr outside.
    QTreeWidgetItem *Node(int n) const;
    QTreeWidgetItem *NodeByKey(const QString &key) const;
    static QString NodeKey(const QTreeWidgetItem *node);
    static int NodeImage(const QTreeWidgetItem *node);

    // The selected node, nullptr when none; SetSelectedNode(nullptr) clears it.
    QTreeWidgetItem *SelectedNode() const;
    void SetSelectedNode(QTreeWidgetItem *node);

signals:
    void NodeClick(QTreeWidgetItem *Node);
    void DblClick();
    void MouseDown(int Button, int Shift, double X, double Y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The icon of picture `image` of the image list; a null icon for none.
    QIcon pictureIcon(int image);

    const ImageList *m_images = nullptr;
    // Icons made so far, by picture number, with the cache key of the picture
    // each was made from.
    QHash<int, std::pair<qint64, QIcon>> m_icons;
    bool m_filling = false;
    QList<QTreeWidgetItem *> m_pendingTopLevel;
    QHash<QString, QTreeWidgetItem *> m_keys;
    QVector<QTreeWidgetItem *> m_order;
};
