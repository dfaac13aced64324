/*
 * Wraps a combo box that shows a folder as a chain of entries under its drive, and reports picks,
 * moves and keys as signals. Moves go through setPath, which resolves the path, rebuilds the
 * entries and takes m_path from the entry selected. A pick by the user does not move the control
 * itself: it emits ItemClick with the entry's key. Refresh runs setPath twice, with m_raise
 * lowered for the first pass.
 */
#include "filebrowse/QuFSOCombo.h"

#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuLibFSO.h"
#include "platform/ControlKeys.h"
#include "platform/VirtualKeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyledItemDelegate>

using namespace QuFSOBrowse;
using QuFSOFolders::GetPathType;

namespace {

// Draws each entry of the drop-down list indented by its level.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int step = 12;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented(option);
        // Level 2 moves the left edge by 2 * 12 = 24 pixels; the right edge stays.
        indented.rect.adjust(index.data(IndentRole).toInt() * step, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Widened by the same shift as in paint, so that the indent does not eat into the room for
        // the text.
        size.rwidth() += index.data(IndentRole).toInt() * step;
        return size;
    }
};

} // namespace

QuFSOCombo::QuFSOCombo(QWidget *parent)
    : QWidget(parent)
    , cmbFolders(new QComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cmbFolders);
    cmbFolders->setObjectName(QStringLiteral("cmbFolders"));
    cmbFolders->setItemDelegate(new IndentDelegate(cmbFolders));
    cmbFolders->setIconSize(QSize(16, 16));
    cmbFolders->setMaxVisibleItems(20);
    cmbFolders->installEventFilter(this);
    ControlKeys::claim(cmbFolders, QuFSOBrowse::IsClaimedKey);
    setFocusProxy(cmbFolders);
    // Qt emits activated only for a choice by the user, so filling and selecting entries from code
    // raises no ItemClick.
    connect(cmbFolders, &QComboBox::activated, this, &QuFSOCombo::cmbFolders_Click);
    QuFSOFolders::FillComboRoot(*cmbFolders);
}

QSize QuFSOCombo::sizeHint() const
{
    return cmbFolders->sizeHint();
}

bool QuFSOCombo::Enabled() const
{
    return cmbFolders->isEnabled();
}

void QuFSOCombo::setEnabled(bool enabled)
{
    cmbFolders->setEnabled(enabled);
}

void QuFSOCombo::setPath(const QString &newPath)
{
    const Hourglass hourglass(this, cmbFolders);
    // The path as passed: a folder given without its trailing separator is
    // rebuilt and reported again even while it is shown.
    if (newPath == m_path)
        return;
    // A copy, since ResolveFolderPath rewrites it in place.
    QString path = newPath;
    try {
        const QuLibFSO &lib = QuFSOFolders::ComboLibFSO();
        if (!QuFSOFolders::ResolveFolderPath(lib, path, m_path))
            return;
        // This leaves entry 0 selected, which is already right for an empty path.
        QuFSOFolders::FillComboRoot(*cmbFolders);
        if (!path.isEmpty())
            QuFSOFolders::SelectComboPath(path, *cmbFolders);
        // Read back from the selected entry, so m_path names what the combo shows even if the
        // selection stopped elsewhere.
        m_path = cmbFolders->currentData(KeyRole).toString();
    } catch (const QuLibFSOError &) {
    }
    if (m_path == path && m_raise)
        emit ItemGoto(m_path, GetPathType(m_path));
}

void QuFSOCombo::Refresh()
{
    // Worked out before the path is cleared below, which would lose the folder to return to.
    const QString target = QuFSOFolders::GetExistPathCombo(m_path);
    m_raise = false;
    // Clearing m_path makes the second setPath do its work when the target is unchanged; m_raise
    // hides this detour from listeners.
    setPath(QString());
    m_raise = true;
    // With m_path and target both empty, each setPath call returns early, and this fill alone
    // rereads the drives.
    QuFSOFolders::FillComboRoot(*cmbFolders);
    setPath(target);
}

void QuFSOCombo::cmbFolders_Click(int index)
{
    if (!m_raise || index < 0)
        return;
    const QString key = cmbFolders->itemData(index, KeyRole).toString();
    emit ItemClick(key, GetPathType(key));
}

bool QuFSOCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbFolders && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = VirtualKeys::keyCode(*key);
        const int shift = VirtualKeys::shiftState(key->modifiers());
        // Done before KeyDown goes out, so its listeners already find the refreshed path.
        if (QuFSOBrowse::IsRefreshKey(code, shift))
            Refresh();
        emit KeyDown(code, shift);
        // Keys that produce no text, such as the arrows, raise KeyDown without KeyPress.
        if (!key->text().isEmpty())
            emit KeyPress(key->text().at(0).unicode());
    } else if (watched == cmbFolders && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        emit KeyUp(VirtualKeys::keyCode(*key), VirtualKeys::shiftState(key->modifiers()));
    }
    // The base filter returns false, so the combo box still handles the key itself.
    return QWidget::eventFilter(watched, event);
}
