#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QTreeWidget>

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
    QIcon iconOf(int image);

    const ImageList *m_images = nullptr;
    QHash<int, QIcon> m_icons;
    QHash<QString, QTreeWidgetItem *> m_keys;
    QVector<QTreeWidgetItem *> m_order;
};
