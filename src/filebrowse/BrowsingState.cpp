#include "filebrowse/BrowsingState.h"

#include "filebrowse/QuLibFSO.h"
#include "controls/FileListBox.h"
#include "platform/ShortDateTimeText.h"
#include "platform/VirtualKeys.h"
#include "platform/Volumes.h"

#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QStandardItemModel>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QuFSOBrowse {

Hourglass::Hourglass(QWidget *outer, QWidget *inner)
    : m_outer(outer)
    , m_inner(inner)
{
    m_outer->setCursor(Qt::WaitCursor);
    m_inner->setCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass()
{
    m_inner->unsetCursor();
    m_outer->unsetCursor();
}

RedrawLock::RedrawLock(QWidget *widget)
    : m_widget(widget)
    , m_wasEnabled(widget->updatesEnabled())
{
    m_widget->setUpdatesEnabled(false);
}

RedrawLock::~RedrawLock()
{
    m_widget->setUpdatesEnabled(m_wasEnabled);
}

bool IsRefreshKey(int keyCode, int shift)
{
    return keyCode == VirtualKeys::function(5)
           || (keyCode == VirtualKeys::letter('R') && shift == VirtualKeys::CtrlBit);
}

bool IsClaimedKey(int keyCode, int shift)
{
    return IsRefreshKey(keyCode, shift) || (keyCode == VirtualKeys::Delete && shift == 0);
}

} // namespace QuFSOBrowse

using namespace QuFSOBrowse;

namespace {

const QString computerText = QStringLiteral("Мой компьютер");

QIcon nodeIcon(const QuLibFSO &lib, const QString &path)
{
    QIcon icon(lib.GetElementIcon(path, QuLibFSO::IconSmall, QuLibFSO::IconPlain));
    icon.addPixmap(lib.GetElementIcon(path, QuLibFSO::IconSmall, QuLibFSO::IconOpen), QIcon::Selected);
    return icon;
}

QString existPath(const QuLibFSO &lib, const QString &path)
{
    if (path.isEmpty() || !lib.DriveExists(path) || !lib.DriveIsReady(path))
        return QString();
    if (lib.FolderExists(path))
        return path;
    const QString root = QuFSOFolders::DriveOf(path);
    QString current = path;
    for (;;) {
        const QString parent = lib.GetFolderParent(current);
        if (lib.FolderExists(parent) || parent.size() <= root.size() || parent == current)
            return parent;
        current = parent;
    }
}

// An item's key and text; only a file is dragged out.
void describe(QStandardItem &item, const QString &key, const QString &text)
{
    item.setText(text);
    item.setData(key, KeyRole);
    const bool dragged = !key.endsWith(QLatin1Char('/'));
    if (item.isDragEnabled() != dragged)
        item.setDragEnabled(dragged);
}

QStandardItem *listItem(const QString &key, const QString &text)
{
    auto *item = new QStandardItem;
    item->setEditable(false);
    describe(*item, key, text);
    return item;
}

// A model tells its views of every single change (a new cell even as a
// change of layout), which costs more than the change itself when a folder
// has thousands of items. Rows are therefore added in one step, and the items
// of whole rows are changed with the model's signals held back and the views
// told once, of the columns changed in every row.
void appendRows(QStandardItemModel &list, const QList<QStandardItem *> &rows)
{
    if (!rows.isEmpty())
        list.invisibleRootItem()->appendRows(rows);
}

template <typename Change>
bool changeRows(QStandardItemModel &list, int firstColumn, int lastColumn, Change change)
{
    bool done = false;
    {
        const QSignalBlocker quiet(list);
        done = change();
    }
    if (list.rowCount() > 0)
        emit list.dataChanged(list.index(0, firstColumn), list.index(list.rowCount() - 1, lastColumn));
    return done;
}

// A name as QString::compare with Qt::CaseInsensitive sees it: every UTF-16
// unit folded, and a low surrogate as the folded character of its pair.
std::u32string foldedName(const QString &name)
{
    std::u32string folded;
    folded.reserve(name.size());
    char32_t last = 0;
    for (const QChar unit : name) {
        char32_t ch = unit.unicode();
        if (QChar::isLowSurrogate(ch) && QChar::isHighSurrogate(last))
            ch = QChar::surrogateToUcs4(char16_t(last), char16_t(ch));
        last = unit.unicode();
        folded.push_back(QChar::toCaseFolded(ch));
    }
    return folded;
}

// Sorts names in the order of QString::compare without regard to letter
// case, folding each name once rather than at every comparison.
void sortWithoutCase(QStringList &names)
{
    std::vector<std::pair<std::u32string, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(foldedName(names.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &key : keys)
        sorted.append(names.at(key.second));
    names = std::move(sorted);
}

// The read-only cells of the report columns. A folder's rows repeat the same
// few types, extensions and often dates: the cells of one text are copies of
// one cell and share its stored text, which is set once.
class ReportCells
{
public:
    ReportCells() { m_blank.setEditable(false); }
    ReportCells(const ReportCells &) = delete;
    ReportCells &operator=(const ReportCells &) = delete;
    ~ReportCells() { qDeleteAll(m_byText); }

    // A cell of a report column; neighbouring rows mostly repeat the text.
    QStandardItem *make(int column, const QString &text)
    {
        const QStandardItem *&last = m_last.at(column);
        if (last == nullptr || last->text() != text) {
            QStandardItem *&model = m_byText[text];
            if (model == nullptr) {
                model = m_blank.clone();
                model->setText(text);
            }
            last = model;
        }
        return last->clone();
    }

private:
    QStandardItem m_blank;
    QHash<QString, QStandardItem *> m_byText;
    std::array<const QStandardItem *, 4> m_last{}; // by report column
};

} // namespace

// ---- The file list's fillers ----------------------------------------------------

namespace QuFSOFiles {

QuLibFSO &LibFSO()
{
    static QuLibFSO lib;
    return lib;
}

int &ListTypeView()
{
    static int value = 1;
    return value;
}

QString &ListPattern()
{
    static QString value = QStringLiteral("*.*");
    return value;
}

bool &ShowFileNames()
{
    static bool value = true;
    return value;
}

void ResetState()
{
    ListTypeView() = 1;
    ListPattern() = QStringLiteral("*.*");
    ShowFileNames() = true;
}

QString GetExistPath(const QString &path)
{
    try {
        return existPath(LibFSO(), path);
    } catch (const QuLibFSOError &) {
        return QString();
    }
}

bool FillList(const QString &path, QStandardItemModel &list, FileListBox &fileBox)
{
    ResetList(list);
    if (path.isEmpty())
        return FillListDrives(list);
    QStringList folders;
    return FillListFolders(path, folders)
        && FillListFiles(path, list, static_cast<int>(folders.size()), fileBox)
        && UpdateListFolders(path, list, folders);
}

void ResetList(QStandardItemModel &list)
{
    list.clear();
    list.setColumnCount(ColumnCount);
    list.setHorizontalHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Расширение"),
                                    QStringLiteral("Размер"), QStringLiteral("Тип"),
                                    QStringLiteral("Изменён")});
}

bool FillListDrives(QStandardItemModel &list)
{
    ResetList(list);
    QList<QStandardItem *> rows;
    bool filled = true;
    try {
        const QuLibFSO &lib = LibFSO();
        QStringList drives;
        lib.GetDrives(drives);
        for (int i = 1; i < drives.size(); ++i)
            rows.append(listItem(drives.at(i), QuFSOFolders::DriveText(lib, drives.at(i))));
    } catch (const QuLibFSOError &) {
        filled = false;
    }
    appendRows(list, rows);
    return filled;
}

bool FillListFolders(const QString &path, QStringList &folders)
{
    folders.clear();
    try {
        QStringList entries;
        LibFSO().GetFolderNames(path, entries);
        folders = entries.mid(1);
        sortWithoutCase(folders);
        return true;
    } catch (const QuLibFSOError &) {
        return false;
    }
}

bool FillListFiles(const QString &path, QStandardItemModel &list, int folderCount, FileListBox &fileBox)
{
    QList<QStandardItem *> rows;
    bool filled = true;
    try {
        const QuLibFSO &lib = LibFSO();
        QStringList names{QString()};
        // The file box matches by its own pattern, the one its list was given.
        lib.GetFilesVB(path, names, fileBox);
        rows.reserve(folderCount + names.size() - 1);
        // The placeholders are copies of one, and each file's item a copy of
        // it given the file's name: copying an item costs far less than
        // building one.
        const std::unique_ptr<QStandardItem> placeholder(listItem(QString(), QString()));
        for (int i = 0; i < folderCount; ++i)
            rows.append(placeholder->clone());
        for (int i = 1; i < names.size(); ++i) {
            const QString &name = names.at(i);
            const QString text = ShowFileNames() ? name : lib.GetFileInfoStr(path + name, 3);
            QStandardItem *item = placeholder->clone();
            rows.append(item);
            describe(*item, name, text);
        }
    } catch (const QuLibFSOError &) {
        filled = false;
    }
    appendRows(list, rows);
    return filled;
}

bool UpdateListFolders(const QString &, QStandardItemModel &list, const QStringList &folders)
{
    return changeRows(list, 0, 0, [&] {
        for (int i = 0; i < folders.size() && i < list.rowCount(); ++i)
            describe(*list.item(i, 0), folders.at(i) + QLatin1Char('/'), folders.at(i));
        return true;
    });
}

const FileTypes::TypedEntry &ListEntries::at(int row, const QString &fullPath)
{
    std::optional<FileTypes::TypedEntry> &entry = m_entries.at(row);
    if (!entry)
        entry.emplace(LibFSO().GetElementInfo(fullPath));
    return *entry;
}

bool LoadListIcons(const QString &path, QStandardItemModel &list, bool large, ListEntries &entries)
{
    return changeRows(list, 0, 0, [&] {
        try {
            const QuLibFSO &lib = LibFSO();
            const int base = large ? QuLibFSO::IconLarge : QuLibFSO::IconSmall;
            // The rows of one kind show the same pictures: they share one
            // icon rather than each building its own.
            QHash<std::pair<qint64, qint64>, QIcon> shared;
            for (int row = 0; row < list.rowCount(); ++row) {
                QStandardItem *item = list.item(row, 0);
                const FileTypes::TypedEntry &entry = entries.at(row, path + item->data(KeyRole).toString());
                const QPixmap picture = lib.GetElementIcon(entry, base, QuLibFSO::IconPlain);
                const QIcon current = item->icon();
                const std::pair<qint64, qint64> key{current.cacheKey(), picture.cacheKey()};
                auto icon = shared.constFind(key);
                if (icon == shared.constEnd()) {
                    QIcon added = current;
                    added.addPixmap(picture);
                    icon = shared.insert(key, added);
                }
                item->setIcon(*icon);
            }
            return true;
        } catch (const QuLibFSOError &) {
            return false;
        }
    });
}

// The four report texts of one row: extension, size, type, date modified.
static std::array<QString, 4> reportTexts(const QString &full, int row, ListEntries &entries,
                                          const ShortDateTimeText &dateText)
{
    const QuLibFSO &lib = LibFSO();
    const int kind = QuFSOFolders::GetPathType(full);
    if (kind == 2)
        return {QString(), QString(), lib.GetDriveInfoTypeStr(full), QString()};
    // Every column of the row, and its icon, from one look at the entry and
    // its type.
    const FileTypes::TypedEntry &entry = entries.at(row, full);
    const QFileInfo &info = entry.info();
    if (kind == 3)
        return {QString(), QString(), lib.GetFolderInfoStr(info, 7), dateText(lib.GetFolderInfoDate(info, 2))};
    return {lib.GetFileInfoStr(entry, 4), QString::number(lib.GetFileInfoSize(info)),
            lib.GetFileInfoStr(entry, 9), dateText(lib.GetFileInfoDate(info, 2))};
}

bool LoadListDetails(const QString &path, QStandardItemModel &list, ListEntries &entries)
{
    return changeRows(list, 1, ColumnCount - 1, [&] {
        const ShortDateTimeText dateText;
        ReportCells cells;
        bool allRead = true;
        for (int row = 0; row < list.rowCount(); ++row) {
            const QString full = path + list.item(row, 0)->data(KeyRole).toString();
            std::array<QString, 4> texts;
            try {
                texts = reportTexts(full, row, entries, dateText);
            } catch (const QuLibFSOError &) {
                // An entry gone or unreadable since the fill: its own cells
                // stay empty, the rows after it are filled all the same.
                allRead = false;
            }
            for (int c = 0; c < 4; ++c)
                list.setItem(row, c + 1, cells.make(c, texts[c]));
        }
        return allRead;
    });
}

} // namespace QuFSOFiles

// ---- The folder tree's and the combo's fillers ---------------------------------------

namespace QuFSOFolders {

QuLibFSO &LibFSO()
{
    static QuLibFSO lib;
    return lib;
}

QuLibFSO &ComboLibFSO()
{
    static QuLibFSO lib;
    return lib;
}

int GetPathType(const QString &path)
{
    if (path.isEmpty())
        return 1;
    if (!path.endsWith(QLatin1Char('/')))
        return 4;
    return Volumes::isListedRoot(path) ? 2 : 3;
}

void NormalizeFolderPath(QString &path)
{
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
}

QString DriveOf(const QString &path)
{
    const std::optional<Volumes::Volume> volume = Volumes::ofPath(path);
    return volume ? volume->root : QString();
}

bool DriveLostUnder(const QuLibFSO &lib, const QString &path, const QString &current)
{
    return !path.isEmpty() && !current.isEmpty() && DriveOf(path) == DriveOf(current)
           && (!lib.DriveExists(path) || !lib.DriveIsReady(path));
}

bool ResolveFolderPath(const QuLibFSO &lib, QString &path, const QString &current)
{
    NormalizeFolderPath(path);
    if (DriveLostUnder(lib, path, current))
        path.clear();
    if (path.isEmpty())
        return true;
    if (!lib.FolderExists(path))
        return false;
    path = lib.GetFolderInfoStr(path, 1);
    return true;
}

QString DriveText(const QuLibFSO &lib, const QString &root)
{
    const int kind = lib.GetDriveInfoType(root);
    if (kind != QuLibFSO::DriveFixed && kind != QuLibFSO::DriveNetwork && kind != QuLibFSO::DriveCDRom)
        return root;
    const QString label = lib.GetDriveInfoStr(root, 4);
    return label.isEmpty() ? root : label + QStringLiteral(" (") + root + QLatin1Char(')');
}

QString GetExistPathTree(const QString &path)
{
    try {
        return existPath(LibFSO(), path);
    } catch (const QuLibFSOError &) {
        return QString();
    }
}

QString GetExistPathCombo(const QString &path)
{
    try {
        return existPath(ComboLibFSO(), path);
    } catch (const QuLibFSOError &) {
        return QString();
    }
}

bool IsPlaceholder(const QTreeWidgetItem *node)
{
    return node != nullptr && node->data(0, KeyRole).toString().isEmpty() && node->text(0).isEmpty();
}

static void addPlaceholder(QTreeWidgetItem &node)
{
    node.addChild(new QTreeWidgetItem());
}

static QTreeWidgetItem *newNode(const QuLibFSO &lib, const QString &key, const QString &text)
{
    auto *node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, KeyRole, key);
    try {
        node->setIcon(0, nodeIcon(lib, key.isEmpty() ? lib.ElementVirtualPath(1) : key));
    } catch (const QuLibFSOError &) {
    }
    return node;
}

void FillTreeRoot(QTreeWidget &tree)
{
    const QSignalBlocker quiet(tree);
    tree.clear();
    const QuLibFSO &lib = LibFSO();
    QTreeWidgetItem *root = newNode(lib, QString(), computerText);
    tree.addTopLevelItem(root);
    try {
        QStringList drives;
        lib.GetDrives(drives);
        for (int i = 1; i < drives.size(); ++i) {
            QTreeWidgetItem *drive = newNode(lib, drives.at(i), DriveText(lib, drives.at(i)));
            root->addChild(drive);
            addPlaceholder(*drive);
        }
    } catch (const QuLibFSOError &) {
    }
    tree.setCurrentItem(root);
    root->setExpanded(true);
}

void FillTreeNode(QTreeWidget &tree, QTreeWidgetItem &node)
{
    const QString key = node.data(0, KeyRole).toString();
    const QuLibFSO &lib = LibFSO();
    QStringList entries;
    lib.GetFolders(key, entries);
    if (node.childCount() == 1 && IsPlaceholder(node.child(0)))
        delete node.takeChild(0);
    const RedrawLock lock(&tree);
    for (int i = 1; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        if (entry.isEmpty())
            continue;
        const QString name = entry.mid(1);
        QTreeWidgetItem *child = newNode(lib, key + name + QLatin1Char('/'), name);
        node.addChild(child);
        if (entry.at(0) == QLatin1Char('1'))
            addPlaceholder(*child);
    }
}

// The child whose key begins the path and is the longest such: a mount inside
// a folder of another drive is reached through its own drive node.
static QTreeWidgetItem *childOnPath(QTreeWidgetItem *node, const QString &path)
{
    QTreeWidgetItem *best = nullptr;
    qsizetype bestLength = 0;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        const QString key = child->data(0, KeyRole).toString();
        if (!key.isEmpty() && path.startsWith(key) && key.size() > bestLength) {
            best = child;
            bestLength = key.size();
        }
    }
    return best;
}

bool SelectTreePath(const QString &path, QTreeWidget &tree)
{
    QTreeWidgetItem *node = tree.currentItem();
    if (node == nullptr)
        node = tree.topLevelItem(0);
    if (node == nullptr)
        return false;
    while (node->parent() != nullptr && !path.startsWith(node->data(0, KeyRole).toString()))
        node = node->parent();
    tree.setCurrentItem(node);
    for (;;) {
        if (node->data(0, KeyRole).toString() == path)
            return true;
        if (!node->isExpanded())
            node->setExpanded(true);
        QTreeWidgetItem *next = childOnPath(node, path);
        if (next == nullptr)
            return true;
        node = next;
        tree.setCurrentItem(node);
    }
}

QTreeWidgetItem *DriveNodeOf(const QString &path, QTreeWidget &tree)
{
    QTreeWidgetItem *root = tree.topLevelItem(0);
    return root == nullptr || path.isEmpty() ? nullptr : childOnPath(root, path);
}

// The drive node is found among the tree's own: a drive unmounted since the
// tree showed it is no drive of the system any more, and the path would
// otherwise lead to the node of the drive that now holds its folder.
bool ResetDriveNode(const QString &path, QTreeWidget &tree, bool keepIfPlaceholder)
{
    QTreeWidgetItem *node = DriveNodeOf(path, tree);
    if (node == nullptr)
        return false;
    if (keepIfPlaceholder && node->childCount() == 1 && IsPlaceholder(node->child(0)))
        return true;
    const QSignalBlocker quiet(tree);
    qDeleteAll(node->takeChildren());
    node->setExpanded(false);
    addPlaceholder(*node);
    return true;
}

static void addComboEntry(QComboBox &combo, int index, const QIcon &icon, const QString &text,
                          const QString &key, int indent)
{
    combo.insertItem(index, icon, text, key);
    combo.setItemData(index, indent, IndentRole);
}

void FillComboRoot(QComboBox &combo)
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    const QuLibFSO &lib = ComboLibFSO();
    QIcon computer;
    try {
        computer = QIcon(lib.GetElementIcon(lib.ElementVirtualPath(1), QuLibFSO::IconSmall, QuLibFSO::IconPlain));
    } catch (const QuLibFSOError &) {
    }
    addComboEntry(combo, 0, computer, computerText, QString(), 0);
    try {
        QStringList drives;
        lib.GetDrives(drives);
        for (int i = 1; i < drives.size(); ++i)
            addComboEntry(combo, i, nodeIcon(lib, drives.at(i)), DriveText(lib, drives.at(i)), drives.at(i), 1);
    } catch (const QuLibFSOError &) {
    }
    combo.setCurrentIndex(0);
}

bool SelectComboPath(const QString &path, QComboBox &combo)
{
    const QSignalBlocker quiet(combo);
    if (path.isEmpty()) {
        combo.setCurrentIndex(0);
        return true;
    }
    const QString drive = DriveOf(path);
    int index = drive.isEmpty() ? -1 : combo.findData(drive, KeyRole, Qt::MatchExactly);
    if (index < 0)
        return false;
    const QuLibFSO &lib = ComboLibFSO();
    int indent = 1;
    qsizetype from = drive.size();
    try {
        for (qsizetype slash = path.indexOf(QLatin1Char('/'), from); slash >= 0;
             slash = path.indexOf(QLatin1Char('/'), from)) {
            const QString key = path.left(slash + 1);
            const QString name = path.mid(from, slash - from);
            from = slash + 1;
            const QIcon open(lib.GetElementIcon(key, QuLibFSO::IconSmall, QuLibFSO::IconOpen));
            addComboEntry(combo, ++index, open, name, key, ++indent);
        }
    } catch (const QuLibFSOError &) {
        combo.setCurrentIndex(index);
        return false;
    }
    combo.setCurrentIndex(index);
    return true;
}

} // namespace QuFSOFolders
