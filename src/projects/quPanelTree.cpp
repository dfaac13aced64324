#include "projects/quPanelTree.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

quPanelTree::quPanelTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int quPanelTree::AddPicture(const QString &, const QPixmap &picture)
{
    m_pictures.append(QIcon(picture));
    return static_cast<int>(m_pictures.size());
}

int quPanelTree::AddNode(const QString &parentKey, const QString &key, const QString &text,
                         int image, int selectedImage, bool expanded)
{
    QTreeWidgetItem *parentNode = nullptr;
    if (!parentKey.isEmpty()) {
        parentNode = NodeByKey(parentKey);
        if (!parentNode)
            return 0;
    }
    if (NodeIndex(key) > 0)
        return 0;
    auto *node = new QTreeWidgetItem;
    node->setData(0, kKeyRole, key);
    node->setFlags(node->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    remember(node);
    if (parentNode)
        parentNode->addChild(node);
    else
        addTopLevelItem(node);
    SetNodeLook(key, text, image, selectedImage);
    const QSignalBlocker block(this);
    node->setExpanded(expanded);
    return static_cast<int>(m_order.size());
}

QIcon quPanelTree::picture(int index) const
{
    return index > 0 && index <= m_pictures.size() ? m_pictures[index - 1] : QIcon();
}

void quPanelTree::SetNodeLook(const QString &key, const QString &text, int image,
                              int selectedImage)
{
    QTreeWidgetItem *node = NodeByKey(key);
    if (!node)
        return;
    const QSignalBlocker block(this);
    node->setText(0, text);
    // A selected node shows its selected picture (a folder's open form); a
    // node without one keeps its picture.
    QIcon icon = picture(image);
    const QIcon selected = picture(selectedImage);
    if (!icon.isNull() && !selected.isNull())
        icon.addPixmap(selected.pixmap(iconSize()), QIcon::Selected);
    node->setIcon(0, icon);
}

void quPanelTree::RemoveNode(const QString &key)
{
    QTreeWidgetItem *node = NodeByKey(key);
    if (!node)
        return;
    forget(node);
    // The nodes that went are those forget() took out of m_added; the
    // others keep their order and are numbered anew.
    std::erase_if(m_order, [this](const OrderEntry &entry) { return !m_added.contains(entry.node); });
    if (m_editing && !m_added.contains(m_editing))
        m_editing = nullptr;
    delete node;
}

void quPanelTree::remember(QTreeWidgetItem *node)
{
    m_order.push_back({++m_addedCount, node});
    m_added.insert(node, m_addedCount);
    const QString key = NodeKey(node);
    if (!key.isEmpty())
        m_byKey.insert(key, node);
}

// Forgets the node and those below it, all but their places in m_order.
void quPanelTree::forget(QTreeWidgetItem *node)
{
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
    m_added.remove(node);
    const auto keyed = m_byKey.find(NodeKey(node));
    if (keyed != m_byKey.end() && keyed.value() == node)
        m_byKey.erase(keyed);
}

// The number of the node that was added as `added`th: its place in m_order.
int quPanelTree::orderNumber(qint64 added) const
{
    const auto place = std::lower_bound(
        m_order.begin(), m_order.end(), added,
        [](const OrderEntry &entry, qint64 wanted) { return entry.added < wanted; });
    return static_cast<int>(place - m_order.begin() + 1);
}

int quPanelTree::NodeIndex(const QString &key) const
{
    return NodeIndex(NodeByKey(key));
}

QTreeWidgetItem *quPanelTree::NodeByKey(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    return m_byKey.value(key, nullptr);
}

QTreeWidgetItem *quPanelTree::Node(int index) const
{
    return index >= 1 && index <= NodeCount() ? m_order[static_cast<size_t>(index - 1)].node : nullptr;
}

int quPanelTree::NodeIndex(const QTreeWidgetItem *node) const
{
    const auto added = m_added.constFind(node);
    return added == m_added.constEnd() ? 0 : orderNumber(*added);
}

QString quPanelTree::NodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QStringList quPanelTree::ChildKeys(int index) const
{
    QStringList keys;
    if (const QTreeWidgetItem *node = Node(index)) {
        for (int i = 0; i < node->childCount(); ++i)
            keys << NodeKey(node->child(i));
    }
    return keys;
}

QTreeWidgetItem *quPanelTree::SelectedNode() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void quPanelTree::SetSelectedNode(QTreeWidgetItem *node)
{
    clearSelection();
    if (node) {
        setCurrentItem(node);
        node->setSelected(true);
    }
}

void quPanelTree::StartLabelEdit(QTreeWidgetItem *node)
{
    if (!node)
        return;
    m_editing = node;
    m_editOldText = node->text(0);
    {
        const QSignalBlocker block(this);
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
    editItem(node);
}

// The editor hands its text over (Enter or a click elsewhere): the edit has
// ended, also when the text is the old one.
void quPanelTree::commitData(QWidget *editor)
{
    QTreeWidget::commitData(editor);
    if (m_editing)
        editEnded(m_editing);
}

// Escape drops the edit: the node keeps its text and nothing follows.
void quPanelTree::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    if (m_editing && hint == QAbstractItemDelegate::RevertModelCache)
        endEditing(m_editing);
}

void quPanelTree::endEditing(QTreeWidgetItem *node)
{
    m_editing = nullptr;
    const QSignalBlocker block(this);
    node->setFlags(node->flags() & ~Qt::ItemIsEditable);
}

void quPanelTree::editEnded(QTreeWidgetItem *node)
{
    endEditing(node);
    const QString typed = node->text(0);
    bool cancel = false;
    emit LabelEdited(typed, cancel);
    if (cancel) {
        const QSignalBlocker block(this);
        node->setText(0, m_editOldText);
    }
}

QStringList quPanelTree::DroppedPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

void quPanelTree::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_F6) {
        emit KeyDown(event->key() == Qt::Key_Delete ? 46 : 117,
                     shiftState(event->modifiers()));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void quPanelTree::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    emit MouseDown(buttonNumber(event->button()), shiftState(event->modifiers()),
                   itemAt(event->position().toPoint()));
}

void quPanelTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit NodeDblClick();
}

void quPanelTree::startDrag(Qt::DropActions)
{
    QString path;
    bool allowed = false;
    emit StartDrag(path, allowed);
    if (!allowed)
        return;
    auto *data = new QMimeData;
    if (!path.isEmpty())
        data->setUrls({QUrl::fromLocalFile(path)});
    data->setData(QStringLiteral("application/x-quillet-panel"), QByteArray("1"));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    emit DragFinished();
}

void quPanelTree::dragEnterEvent(QDragEnterEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void quPanelTree::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidget::dragMoveEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit DragOver(itemAt(event->position().toPoint()));
}

void quPanelTree::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeWidget::dragLeaveEvent(event);
    emit DragOver(nullptr);
}

void quPanelTree::SetDropHighlight(QTreeWidgetItem *node)
{
    const QModelIndex index = node ? indexFromItem(node) : QModelIndex();
    if (index == m_dropHighlight)
        return;
    m_dropHighlight = index;
    viewport()->update();
}

// The drop highlight is drawn as a selected row.
void quPanelTree::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    if (!m_dropHighlight.isValid() || index.siblingAtColumn(0) != m_dropHighlight) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    QStyleOptionViewItem highlighted = option;
    highlighted.state |= QStyle::State_Selected;
    QTreeWidget::drawRow(painter, highlighted, index);
}

void quPanelTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    const int shift = shiftState(QApplication::keyboardModifiers());
    emit DragDrop(DroppedPaths(event->mimeData()), shift, target);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
