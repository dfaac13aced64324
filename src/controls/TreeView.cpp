/*
 * Builds a tree whose nodes can be found by key through m_keys or by number through m_order.
 * AddNode registers a node in these at once, even while a fill holds top-level nodes back in
 * m_pendingTopLevel, so children can be added to a parent that is not in the tree yet. EndFill
 * then hands the waiting nodes over in one batch. Mouse input is passed on as signals with
 * VB-style button and shift values and twips.
 */
#include "controls/TreeView.h"

#include "controls/ControlGeometry.h"
#include "platform/ImageList.h"

#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>

namespace {
// Key and picture index are stored on the item itself, so NodeKey and NodeImage need nothing but
// the item.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
} // namespace

TreeView::TreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // Spares the view from measuring each row, which requires that all rows have the same height.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(16, 16));
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int) { emit NodeClick(item); });
}

void TreeView::SetImageList(const ImageList *list)
{
    m_images = list;
    // The icons are cached by picture index, and the same index may mean another picture in the
    // new list. Nodes already added keep the icon they have.
    m_icons.clear();
}

QTreeWidgetItem *TreeView::AddNode(const QString &relativeKey, const QString &key,
                                   const QString &text, int image, int selectedImage)
{
    Q_UNUSED(selectedImage);
    // Both refusals, a key in use and an unknown relative, come before the item is created, so a
    // failed call leaves nothing behind.
    if (!key.isEmpty() && m_keys.contains(key))
        return nullptr;
    QTreeWidgetItem *parent = nullptr;
    if (!relativeKey.isEmpty()) {
        parent = m_keys.value(relativeKey, nullptr);
        if (!parent)
            return nullptr;
    }
    // The node gets its data before it joins the tree, so that the view hears
    // of it once rather than once per value.
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setData(0, kImageRole, image);
    if (image > 0) {
        const QIcon icon = pictureIcon(image);
        if (!icon.isNull())
            item->setIcon(0, icon);
    }
    // A child goes straight to its parent even during a fill; if that parent is still waiting, the
    // child enters the tree along with it.
    if (parent)
        parent->addChild(item);
    else if (m_filling)
        m_pendingTopLevel.append(item);
    else
        addTopLevelItem(item);
    if (!key.isEmpty())
        m_keys.insert(key, item);
    // Nodes without a key are counted too, so Node(n) gives the nth node added, wherever it stands
    // in the tree.
    m_order.append(item);
    return item;
}

void TreeView::BeginFill()
{
    m_filling = true;
}

void TreeView::EndFill()
{
    m_filling = false;
    addTopLevelItems(m_pendingTopLevel);
    // The tree owns these items now; left in the list, they would be deleted a second time by
    // ClearNodes.
    m_pendingTopLevel.clear();
}

QIcon TreeView::pictureIcon(int image)
{
    if (!m_images)
        return QIcon();
    const QImage picture = m_images->picture(image);
    if (picture.isNull())
        return QIcon();
    // One icon per picture: the nodes of a tree mostly share a few pictures.
    const auto cached = m_icons.constFind(image);
    // The cache key changes when the picture at this index is replaced, so a stale icon is rebuilt
    // instead of reused.
    if (cached != m_icons.cend() && cached->first == picture.cacheKey())
        return cached->second;
    const QIcon icon(QPixmap::fromImage(picture));
    m_icons.insert(image, {picture.cacheKey(), icon});
    return icon;
}

void TreeView::ClearNodes()
{
    m_keys.clear();
    m_order.clear();
    // Nodes still waiting for EndFill do not belong to the tree, so clear() would miss them. Their
    // children are deleted with them.
    qDeleteAll(m_pendingTopLevel);
    m_pendingTopLevel.clear();
    clear();
}

QTreeWidgetItem *TreeView::Node(int n) const
{
    if (n < 1 || n > m_order.size())
        return nullptr;
    return m_order.at(n - 1);
}

QTreeWidgetItem *TreeView::NodeByKey(const QString &key) const
{
    return m_keys.value(key, nullptr);
}

QString TreeView::NodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

int TreeView::NodeImage(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kImageRole).toInt() : 0;
}

QTreeWidgetItem *TreeView::SelectedNode() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// Raises no NodeClick, which is tied to the user's click on an item; nullptr leaves neither a
// selected nor a current node.
void TreeView::SetSelectedNode(QTreeWidgetItem *node)
{
    clearSelection();
    if (node) {
        setCurrentItem(node);
        node->setSelected(true);
    } else {
        setCurrentItem(nullptr);
    }
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    // A right press does not move the selection (the popup acts on the node
    // selected before); the left one selects as usual.
    if (event->button() != Qt::RightButton)
        QTreeWidget::mousePressEvent(event);
    // Button is a single value and shift a sum of bits: a right press with Shift and Ctrl held
    // gives 2 and 3. On a left press the selection has already moved when MouseDown is raised.
    int button = 0;
    if (event->button() == Qt::LeftButton)
        button = 1;
    else if (event->button() == Qt::RightButton)
        button = 2;
    else if (event->button() == Qt::MiddleButton)
        button = 4;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    const QPointF p = event->position();
    emit MouseDown(button, shift, p.x() * Ctl::FromPixels(1), p.y() * Ctl::FromPixels(1));
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // Raised for a double click on empty space as well, so a handler has to check for a selected
    // node itself.
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}
