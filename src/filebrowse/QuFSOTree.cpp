#include "filebrowse/QuFSOTree.h"

#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuLibFSO.h"
#include "platform/ControlKeys.h"
#include "platform/VirtualKeys.h"
#include "platform/Volumes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include <cmath>

using namespace QuFSOBrowse;
using QuFSOFolders::GetPathType;

namespace {

// Counts the control's own moves of the selection, which are no user clicks.
class SelectionGuard
{
public:
    explicit SelectionGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~SelectionGuard() { --m_depth; }
    SelectionGuard(const SelectionGuard &) = delete;
    SelectionGuard &operator=(const SelectionGuard &) = delete;

private:
    int &m_depth;
};

// The folder holds subfolders. One whose subfolders cannot be counted (the
// user may not read it) holds none, as the fill of its parent found.
bool hasSubfolders(const QuLibFSO &lib, const QString &folder)
{
    try {
        return lib.GetFolderInfoLng(folder, 2) > 0;
    } catch (const QuLibFSOError &) {
        return false;
    }
}

} // namespace

QuFSOTree::QuFSOTree(QWidget *parent)
    : QWidget(parent)
    , trvFolders(new QTreeWidget(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(trvFolders);
    trvFolders->setObjectName(QStringLiteral("trvFolders"));
    trvFolders->setHeaderHidden(true);
    trvFolders->setColumnCount(1);
    trvFolders->setIconSize(QSize(16, 16));
    trvFolders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvFolders->installEventFilter(this);
    ControlKeys::claim(trvFolders, QuFSOBrowse::IsClaimedKey);
    trvFolders->viewport()->installEventFilter(this);
    setFocusProxy(trvFolders);

    connect(trvFolders, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (m_selecting == 0 && node != nullptr)
            trvFolders_NodeClick(node);
    });
    connect(trvFolders, &QTreeWidget::itemExpanded, this, &QuFSOTree::trvFolders_Expand);
    connect(trvFolders, &QTreeWidget::itemCollapsed, this, &QuFSOTree::trvFolders_Collapse);

    const SelectionGuard quiet(m_selecting);
    QuFSOFolders::FillTreeRoot(*trvFolders);
}

bool QuFSOTree::Enabled() const
{
    return trvFolders->isEnabled();
}

void QuFSOTree::setEnabled(bool enabled)
{
    trvFolders->setEnabled(enabled);
}

QString QuFSOTree::keyOf(const QTreeWidgetItem *node)
{
    return node == nullptr ? QString() : node->data(0, KeyRole).toString();
}

void QuFSOTree::selectNode(QTreeWidgetItem *node)
{
    const SelectionGuard quiet(m_selecting);
    trvFolders->setCurrentItem(node);
}

QTreeWidgetItem *QuFSOTree::findNode(const QString &key) const
{
    QList<QTreeWidgetItem *> pending{trvFolders->topLevelItem(0)};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *node = pending.takeFirst();
        if (node == nullptr)
            continue;
        if (keyOf(node) == key)
            return node;
        for (int i = 0; i < node->childCount(); ++i)
            pending.append(node->child(i));
    }
    return nullptr;
}

// A folder made after its parent's node was read is missing from the tree.
bool QuFSOTree::treeIsStale(const QString &path) const
{
    const QString parentKey = QuFSOFolders::LibFSO().GetFolderParent(path);
    QTreeWidgetItem *parent = parentKey == path ? nullptr : findNode(parentKey);
    if (parent == nullptr || parent->childCount() == 0 || QuFSOFolders::IsPlaceholder(parent->child(0)))
        return false;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (keyOf(parent->child(i)) == path)
            return false;
    }
    return true;
}

void QuFSOTree::setPath(const QString &newPath)
{
    const Hourglass hourglass(this, trvFolders);
    // The path as passed: a folder given without its trailing separator is
    // walked to and reported again even while it is shown.
    if (newPath == m_path)
        return;
    QString path = newPath;
    try {
        const QuLibFSO &lib = QuFSOFolders::LibFSO();
        if (!QuFSOFolders::ResolveFolderPath(lib, path, m_path))
            return;
        if (path.isEmpty()) {
            selectNode(trvFolders->topLevelItem(0));
        } else {
            if (treeIsStale(path))
                rebuildAndGoTo(m_path);
            const SelectionGuard quiet(m_selecting);
            QuFSOFolders::SelectTreePath(path, *trvFolders);
        }
        m_path = keyOf(trvFolders->currentItem());
        if (m_path != path)
            return;
        if (m_raisePathEvents) {
            emit ItemGoto(m_path, GetPathType(m_path));
            emit ItemClick(m_path, GetPathType(m_path));
        }
        raisePendingRightClick();
    } catch (const QuLibFSOError &) {
    }
}

void QuFSOTree::Refresh()
{
    if (m_path.isEmpty())
        return;
    m_raisePathEvents = false;
    rebuildAndGoTo(QuFSOFolders::GetExistPathTree(m_path));
    m_raisePathEvents = true;
    emit ItemGoto(m_path, GetPathType(m_path));
    emit ItemClick(m_path, GetPathType(m_path));
}

// Goes to the computer, reads the drives again and goes to `target`, each
// move through the Path setter with the events it raises.
void QuFSOTree::rebuildAndGoTo(QString target)
{
    setPath(QString());
    {
        const SelectionGuard quiet(m_selecting);
        QuFSOFolders::FillTreeRoot(*trvFolders);
    }
    m_path.clear();
    setPath(target);
}

// The drive that holds the node in the tree is still mounted at its root and
// ready. The library alone cannot tell: the folder a drive was unmounted from
// belongs to the drive above it, which is ready.
bool QuFSOTree::driveIsReady(const QString &key) const
{
    const QString root = keyOf(QuFSOFolders::DriveNodeOf(key, *trvFolders));
    return !root.isEmpty() && QuFSOFolders::LibFSO().DriveIsReady(root) && Volumes::isRoot(root);
}

// A press that the tree answers by moving to another node (the computer, for
// a drive not ready) leaves the view's selection on the row pressed, which
// the reset of the drive node may have given to another node: the selection
// shows the current node again.
void QuFSOTree::selectCurrentNode()
{
    QTreeWidgetItem *current = trvFolders->currentItem();
    if (current != nullptr && !current->isSelected())
        selectNode(current);
}

void QuFSOTree::raisePendingRightClick()
{
    if (!m_rightClickPending)
        return;
    m_rightClickPending = false;
    emit ItemRightClick(m_path, GetPathType(m_path), m_rightClickX, m_rightClickY);
}

void QuFSOTree::trvFolders_NodeClick(QTreeWidgetItem *node)
{
    const QString key = keyOf(node);
    if (key == m_path && trvFolders->currentItem() == node) {
        raisePendingRightClick();
        return;
    }
    try {
        const QuLibFSO &lib = QuFSOFolders::LibFSO();
        if (!key.isEmpty() && driveIsReady(key)) {
            QTreeWidgetItem *selected = node;
            if (!lib.FolderExists(key)) {
                const SelectionGuard quiet(m_selecting);
                QuFSOFolders::ResetDriveNode(key, *trvFolders, false);
                QuFSOFolders::SelectTreePath(key, *trvFolders);
                selected = trvFolders->currentItem();
            }
            const QString selectedKey = keyOf(selected);
            if (selected->childCount() == 0 && hasSubfolders(lib, selectedKey)) {
                const QSignalBlocker still(trvFolders);
                selected->addChild(new QTreeWidgetItem());
                selected->setExpanded(false);
            }
            m_path = selectedKey;
            emit ItemClick(m_path, GetPathType(m_path));
        } else {
            if (!key.isEmpty())
                QuFSOFolders::ResetDriveNode(key, *trvFolders, false);
            m_path.clear();
            selectNode(trvFolders->topLevelItem(0));
            emit ItemClick(QString(), 1);
        }
    } catch (const QuLibFSOError &) {
    }
    raisePendingRightClick();
}

void QuFSOTree::trvFolders_Expand(QTreeWidgetItem *node)
{
    const Hourglass hourglass(this, trvFolders);
    const QString key = keyOf(node);
    if (key.isEmpty())
        return;
    try {
        if (node->childCount() > 0 && QuFSOFolders::IsPlaceholder(node->child(0))) {
            // Gone before the folder is read: a folder that cannot be read
            // shows no subfolders rather than a blank one.
            delete node->takeChild(0);
            if (!driveIsReady(key)) {
                QuFSOFolders::ResetDriveNode(key, *trvFolders, false);
                return;
            }
            QuFSOFolders::FillTreeNode(*trvFolders, *node);
        }
    } catch (const QuLibFSOError &) {
        return;
    }
    emit ItemExpand(key, GetPathType(key));
}

void QuFSOTree::trvFolders_Collapse(QTreeWidgetItem *node)
{
    const QString key = keyOf(node);
    if (key.isEmpty()) {
        const QSignalBlocker still(trvFolders);
        node->setExpanded(true);
        return;
    }
    // The node holds the current path (or is it): the path moves up to it.
    if (m_path.startsWith(key)) {
        m_path = key;
        selectNode(node);
        emit ItemClick(m_path, GetPathType(m_path));
    }
    emit ItemCollapse(key, GetPathType(key));
}

void QuFSOTree::trvFolders_MouseDown(QMouseEvent *event)
{
    m_rightClickPending = false;
    if (event->button() != Qt::RightButton)
        return;
    QTreeWidgetItem *node = trvFolders->itemAt(event->position().toPoint());
    if (node == nullptr)
        return;
    m_rightClickPending = true;
    m_rightClickX = static_cast<int>(std::lround(event->position().x()));
    m_rightClickY = static_cast<int>(std::lround(event->position().y()));
    // The pressed node becomes the selection, as a left click would make it.
    trvFolders->setCurrentItem(node);
    if (m_rightClickPending)
        trvFolders_NodeClick(node);
}

bool QuFSOTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == trvFolders->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        trvFolders_MouseDown(mouse);
        return mouse->button() == Qt::RightButton;
    }
    if (watched == trvFolders->viewport() && event->type() == QEvent::MouseButtonRelease)
        selectCurrentNode();
    if (watched != trvFolders)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = VirtualKeys::keyCode(*key);
        const int shift = VirtualKeys::shiftState(key->modifiers());
        if (QuFSOBrowse::IsRefreshKey(code, shift))
            Refresh();
        emit KeyDown(code, shift);
        if (!key->text().isEmpty())
            emit KeyPress(key->text().at(0).unicode());
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        emit KeyUp(VirtualKeys::keyCode(*key), VirtualKeys::shiftState(key->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}
