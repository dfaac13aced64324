#include "filebrowse/QuFSOList.h"

#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuLibFSO.h"
#include "controls/FileListBox.h"
#include "platform/ControlKeys.h"
#include "platform/VirtualKeys.h"
#include "platform/Volumes.h"

#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTreeView>
#include <QUrl>

#include <cmath>

using namespace QuFSOBrowse;
using QuFSOFolders::GetPathType;

namespace {

// Enter alone opens the selected item, as a double click does.
bool isOpenKey(int code, int shift)
{
    return code == VirtualKeys::Return && shift == 0;
}

// The list's items; a file item dragged out carries its full path as a file
// list, for copying only. Folders and drives are not dragged.
class FileItemModel : public QStandardItemModel
{
public:
    explicit FileItemModel(QuFSOList *list)
        : QStandardItemModel(list)
        , m_list(list)
    {
        // Nothing watches single items of the list, and the model would turn
        // every change of a range (a column of thousands of rows) into one
        // itemChanged signal per cell.
        disconnect(this, SIGNAL(dataChanged(QModelIndex, QModelIndex)), this,
                   SLOT(_q_emitItemChanged(QModelIndex, QModelIndex)));
    }

    QStringList mimeTypes() const override { return {QStringLiteral("text/uri-list")}; }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        for (const QModelIndex &index : indexes) {
            const QString path = m_list->Path() + data(index.siblingAtColumn(0), KeyRole).toString();
            if (index.column() != 0 || GetPathType(path) != 4)
                continue;
            auto *data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(path)});
            return data;
        }
        return nullptr;
    }

private:
    const QuFSOList *m_list;
};

// The details view. When the icons or report columns of every row change,
// it is laid out anew once the event loop is idle: telling it of the change
// cell by cell would work out the place of each of thousands of cells.
class DetailsView : public QTreeView
{
public:
    using QTreeView::QTreeView;
    void relayoutLater() { scheduleDelayedItemsLayout(); }
};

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

// A key or path without its trailing "/", except the root "/".
QString reduced(const QString &key)
{
    return key.size() > 1 && key.endsWith(QLatin1Char('/')) ? key.chopped(1) : key;
}

} // namespace

QuFSOList::QuFSOList(QWidget *parent)
    : QWidget(parent)
    , m_model(new FileItemModel(this))
    , lstVBFile(new FileListBox(this))
    , lstFiles(new QListView(this))
    , lstDetails(new DetailsView(this))
    , m_views(new QStackedLayout(this))
{
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstDetails->setObjectName(QStringLiteral("lstDetails"));
    QuFSOFiles::ResetList(*m_model);
    lstFiles->setModel(m_model);
    lstDetails->setModel(m_model);
    lstDetails->setSelectionModel(lstFiles->selectionModel());
    lstDetails->setRootIsDecorated(false);
    lstDetails->setItemsExpandable(false);
    lstDetails->setUniformRowHeights(true);
    // A folder of thousands of items is laid out a batch at a time, the
    // first at once and the rest while the event loop is idle.
    lstFiles->setLayoutMode(QListView::Batched);
    lstDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(lstFiles),
                                    static_cast<QAbstractItemView *>(lstDetails)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragOnly);
        view->setDefaultDropAction(Qt::CopyAction);
        view->installEventFilter(this);
        ControlKeys::claim(view, [](int code, int shift) {
            return QuFSOBrowse::IsClaimedKey(code, shift) || isOpenKey(code, shift);
        });
        view->viewport()->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { dblClicked(); });
        m_views->addWidget(view);
    }
    connect(lstFiles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_selecting == 0 && current.isValid())
                    itemClicked(current.row());
            });
    setFocusProxy(lstFiles);
    setTypeView(QuFSOFiles::ListTypeView());
    // The empty Path a new list starts with stands for the drive list.
    goTo(QString(), true);
}

bool QuFSOList::Enabled() const
{
    return lstFiles->isEnabled();
}

void QuFSOList::setEnabled(bool enabled)
{
    lstFiles->setEnabled(enabled);
    lstDetails->setEnabled(enabled);
}

QString QuFSOList::Pattern() const
{
    return QuFSOFiles::ListPattern();
}

void QuFSOList::setPattern(const QString &pattern)
{
    QuFSOFiles::ListPattern() = pattern;
    lstVBFile->setPattern(pattern);
    Refresh();
}

int QuFSOList::TypeView() const
{
    return QuFSOFiles::ListTypeView();
}

void QuFSOList::setPath(const QString &path)
{
    goTo(path, false);
}

int QuFSOList::selectedRow() const
{
    const QModelIndexList selected = lstFiles->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void QuFSOList::selectRow(int row)
{
    const SelectionGuard quiet(m_selecting);
    const QModelIndex index = m_model->index(row, 0);
    lstFiles->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The view shown scrolls to it; a hidden one is laid out anew when shown.
    static_cast<QAbstractItemView *>(m_views->currentWidget())->scrollTo(index);
}

QString QuFSOList::keyAt(int row) const
{
    const QStandardItem *item = m_model->item(row, 0);
    return item == nullptr ? QString() : item->data(KeyRole).toString();
}

bool QuFSOList::goTo(const QString &newPath, bool force)
{
    const Hourglass hourglass(this, m_views->currentWidget());
    QString path = newPath;
    QuFSOFolders::NormalizeFolderPath(path);
    if (!force && path == m_path)
        return false;
    try {
        const QuLibFSO &lib = QuFSOFiles::LibFSO();
        if (!path.isEmpty()) {
            if (!lib.FolderExists(path)) {
                recover();
                return false;
            }
            path = lib.GetFolderInfoStr(path, 1);
        }
        bool filled = false;
        {
            const SelectionGuard quiet(m_selecting);
            const RedrawLock lock(this);
            filled = QuFSOFiles::FillList(path, *m_model, *lstVBFile);
            if (filled && m_model->rowCount() > 0)
                selectRow(0);
        }
        if (!filled) {
            // The list must show what Path says: the drive list when the
            // folder could not be read.
            if (!path.isEmpty())
                goTo(QString(), true);
            return false;
        }
        m_path = path;
        m_iconsLargeLoaded = m_iconsSmallLoaded = m_detailsLoaded = false;
        emit ItemGoto(path, GetPathType(path));
        if (m_path != path)
            return true; // the host moved the list on meanwhile
        const int row = selectedRow();
        if (row >= 0) {
            m_lastItemPath = path + keyAt(row);
            emit ItemClick(m_lastItemPath, GetPathType(m_lastItemPath));
        }
        if (m_path == path)
            setTypeView(QuFSOFiles::ListTypeView());
        return true;
    } catch (const QuLibFSOError &) {
        recover();
        return false;
    }
}

void QuFSOList::recover()
{
    try {
        if (!m_path.isEmpty() && !QuFSOFiles::LibFSO().FolderExists(m_path)) {
            m_rightPressed = false;
            goTo(QString(), false);
        }
    } catch (const QuLibFSOError &) {
    }
}

void QuFSOList::loadIcons(bool large, QuFSOFiles::ListEntries &entries)
{
    bool &loaded = large ? m_iconsLargeLoaded : m_iconsSmallLoaded;
    if (!loaded)
        loaded = QuFSOFiles::LoadListIcons(m_path, *m_model, large, entries);
}

// Every column of the report as wide as its texts (of the rows the header
// measures, at most its precision), the last one also filling what is left.
void QuFSOList::fitDetailsColumns()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        lstDetails->resizeColumnToContents(column);
}

void QuFSOList::setTypeView(int typeView)
{
    const Hourglass hourglass(this, m_views->currentWidget());
    QuFSOFiles::ListTypeView() = typeView;
    if (typeView < 1 || typeView > 4)
        return;
    const RedrawLock lock(this);
    if (typeView == 4 && !(m_iconsSmallLoaded && m_detailsLoaded))
        static_cast<DetailsView *>(lstDetails)->relayoutLater();
    // The icons and the report columns of a row come from one look at its
    // entry, and the icon and the "Тип" column from one lookup of its type.
    QuFSOFiles::ListEntries entries(m_model->rowCount());
    loadIcons(typeView == 1, entries);
    if (typeView == 4) {
        lstDetails->setIconSize(QSize(16, 16));
        if (!m_detailsLoaded) {
            m_detailsLoaded = QuFSOFiles::LoadListDetails(m_path, *m_model, entries);
            fitDetailsColumns();
        }
        m_views->setCurrentWidget(lstDetails);
        return;
    }
    // Large icons stand in a regular grid with their names wrapped below them;
    // small icons flow in rows and the list in columns, names beside the icons.
    const bool large = typeView == 1;
    lstFiles->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    lstFiles->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    lstFiles->setGridSize(large ? QSize(88, 68) : QSize());
    lstFiles->setFlow(typeView == 3 ? QListView::TopToBottom : QListView::LeftToRight);
    lstFiles->setWrapping(true);
    lstFiles->setWordWrap(large);
    lstFiles->setTextElideMode(Qt::ElideMiddle);
    lstFiles->setResizeMode(QListView::Adjust);
    lstFiles->setMovement(QListView::Static);
    lstFiles->setDragEnabled(true);
    m_views->setCurrentWidget(lstFiles);
}

bool QuFSOList::GotoUp()
{
    QString target;
    try {
        if (GetPathType(m_path) == 3 && QuFSOFiles::LibFSO().FolderExistParent(m_path))
            target = QuFSOFiles::LibFSO().GetFolderParent(m_path);
    } catch (const QuLibFSOError &) {
    }
    if (target == m_path)
        return false;
    goTo(target, false);
    return true;
}

void QuFSOList::Refresh()
{
    if (m_path.isEmpty()) {
        goTo(QString(), true); // the drive list reads the drives itself
        return;
    }
    // The drives as mounted now tell a drive mounted in the folder from its
    // subfolders.
    Volumes::refresh();
    goTo(QuFSOFiles::GetExistPath(m_path), true);
}

QString QuFSOList::Selected(int *type) const
{
    int kind = 0;
    QString result;
    const int row = selectedRow();
    if (row >= 0) {
        const QString key = keyAt(row);
        if (key.isEmpty()) {
            kind = 1;
        } else if (key.endsWith(QLatin1Char('/'))) {
            kind = GetPathType(m_path + key) == 2 ? 2 : 3;
            result = reduced(key);
        } else {
            kind = 4;
            result = key;
        }
    }
    if (type != nullptr)
        *type = kind;
    return result;
}

// What an item key holds for a path: a drive root keeps its whole path (the
// keys of the drive list are the roots), anything else its last component.
QString QuFSOList::itemNameOf(const QString &path) const
{
    QString folder = path;
    QuFSOFolders::NormalizeFolderPath(folder);
    if (GetPathType(folder) == 2)
        return reduced(folder);
    return QuFSOFiles::LibFSO().FileObjInfoShort(reduced(path), true).FileInfoName;
}

bool QuFSOList::Selecting(const QString &key, bool isPath)
{
    if (m_model->rowCount() == 0)
        return false;
    const QString wanted = reduced(isPath ? itemNameOf(key) : key);
    if (wanted.isEmpty())
        return false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString itemKey = keyAt(row);
        if (itemKey.isEmpty() || reduced(itemKey) != wanted)
            continue;
        selectRow(row);
        itemClicked(row);
        return true;
    }
    return false;
}

void QuFSOList::itemClicked(int row)
{
    const QString path = row >= 0 ? m_path + keyAt(row) : QString();
    const int type = row >= 0 ? GetPathType(path) : 0;
    if (path != m_lastItemPath) {
        m_lastItemPath = path;
        emit ItemClick(path, type);
    }
    if (m_rightPressed) {
        m_rightPressed = false;
        emit ItemRightClick(path, type, m_rightX, m_rightY);
    }
}

void QuFSOList::dblClicked()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_rightPressed = false;
    const QString path = m_path + keyAt(row);
    emit ItemDblClick(path, GetPathType(path));
}

void QuFSOList::mouseDown(QAbstractItemView *view, QMouseEvent *event)
{
    m_rightPressed = false;
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex pressed = view->indexAt(event->position().toPoint());
    if (pressed.isValid())
        selectRow(pressed.row());
    const int row = selectedRow();
    if (m_model->rowCount() > 0 && row < 0)
        return;
    m_rightPressed = true;
    m_rightX = static_cast<int>(std::lround(event->position().x()));
    m_rightY = static_cast<int>(std::lround(event->position().y()));
    itemClicked(row);
}

bool QuFSOList::keyDown(QAbstractItemView *, QKeyEvent *event)
{
    const int code = VirtualKeys::keyCode(*event);
    const int shift = VirtualKeys::shiftState(event->modifiers());
    if (QuFSOBrowse::IsRefreshKey(code, shift))
        Refresh();
    emit KeyDown(code, shift);
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    if (isOpenKey(code, shift)) {
        dblClicked();
        return true;
    }
    return false;
}

bool QuFSOList::eventFilter(QObject *watched, QEvent *event)
{
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(lstFiles),
                                    static_cast<QAbstractItemView *>(lstDetails)}) {
        if (watched == view->viewport() && event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            mouseDown(view, mouse);
            return mouse->button() == Qt::RightButton;
        }
        if (watched != view)
            continue;
        if (event->type() == QEvent::KeyPress)
            return keyDown(view, static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            emit KeyUp(VirtualKeys::keyCode(*key), VirtualKeys::shiftState(key->modifiers()));
        }
    }
    return QWidget::eventFilter(watched, event);
}
