#pragma once

#include "projects/ProjectNodes.h"

#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeWidget>
#include <QVector>

#include <vector>

class QMimeData;

// One tree of the project panel (trvPr, trvRec): keyed nodes numbered from 1
// in the order they were added, pictures from its own list, label editing on
// request, and drag and drop of file paths. Keys are compared exactly, letter
// case included, as the host's file system compares paths.
class quPanelTree : public QTreeWidget, public quProjectPictures
{
    Q_OBJECT

public:
    explicit quPanelTree(QWidget *parent = nullptr);

    int AddPicture(const QString &key, const QPixmap &picture) override;

    // Adds a node at the top level ("" parent) or as the last child of the
    // node with `parentKey`; answers its number, 0 when nothing was added.
    int AddNode(const QString &parentKey, const QString &key, const QString &text, int image,
                int selectedImage, bool expanded);
    // `selectedImage` is shown while the node is selected; 0 keeps `image`.
    void SetNodeLook(const QString &key, const QString &text, int image, int selectedImage);
    void RemoveNode(const QString &key);
    // The number of the last node with the key, 0 when none.
    int NodeIndex(const QString &key) const;
    int NodeCount() const { return static_cast<int>(m_order.size()); }
    QTreeWidgetItem *Node(int index) const;
    QTreeWidgetItem *NodeByKey(const QString &key) const;
    // The number of the node, 0 when it is no node of this tree.
    int NodeIndex(const QTreeWidgetItem *node) const;
    static QString NodeKey(const QTreeWidgetItem *node);
    QStringList ChildKeys(int index) const;

    QTreeWidgetItem *SelectedNode() const;
    QString SelectedKey() const { return NodeKey(SelectedNode()); }
    void SetSelectedNode(QTreeWidgetItem *node);

    // Starts label editing of the node; LabelEdited follows when the typed
    // text is taken, changed or not, and not when Escape drops the edit.
    void StartLabelEdit(QTreeWidgetItem *node);

    // Draws the node as the drop target of a drag; nullptr for none.
    void SetDropHighlight(QTreeWidgetItem *node);

    // The file paths a drop carries.
    static QStringList DroppedPaths(const QMimeData *data);

signals:
    void KeyDown(int keyCode, int shift);
    void MouseDown(int button, int shift, QTreeWidgetItem *node);
    void NodeDblClick();
    // A drag starts from the selected node: the handler answers the path it
    // carries ("" for none) and whether the drag may go on.
    void StartDrag(QString &path, bool &allowed);
    void DragFinished();
    // A drag moves over the node (nullptr: over no node, or out of the tree).
    void DragOver(QTreeWidgetItem *node);
    void DragDrop(const QStringList &paths, int shift, QTreeWidgetItem *target);
    // The edit ended: the typed text and whether the old text was kept.
    void LabelEdited(const QString &newString, bool &cancel);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void dropEvent(QDropEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // A node in the order of adding: `added` counts every node ever added,
    // so the entries stay sorted by it when nodes go.
    struct OrderEntry
    {
        qint64 added;
        QTreeWidgetItem *node;
    };

    QIcon picture(int index) const;
    void remember(QTreeWidgetItem *node);
    void forget(QTreeWidgetItem *node);
    int orderNumber(qint64 added) const;
    void endEditing(QTreeWidgetItem *node);
    void editEnded(QTreeWidgetItem *node);

    QVector<QIcon> m_pictures;
    std::vector<OrderEntry> m_order;
    qint64 m_addedCount = 0;
    QHash<const QTreeWidgetItem *, qint64> m_added;
    // Nodes by their key; nodes with an empty key are found by no key and are
    // not here.
    QHash<QString, QTreeWidgetItem *> m_byKey;
    QTreeWidgetItem *m_editing = nullptr;
    QPersistentModelIndex m_dropHighlight;
    QString m_editOldText;
};
