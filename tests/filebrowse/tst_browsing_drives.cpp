// The drives behind the browsing controls: the mounted volumes are read anew
// once for each display of the drives (the drive list, the tree's drive
// nodes, the combo's drive entries) and kept in between. Browsing a folder
// never reads them, whatever the view; a drive gone from its root is dropped
// at the next question about it. A click on a node of a drive unmounted
// since the tree showed it goes back to the computer.

#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "filebrowse/QuLibFSO.h"
#include "platform/Volumes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using QuFSOBrowse::KeyRole;

namespace {

// Mounted volumes served in place of the system's while it lives; counts how
// often they are read.
class FakeMounts
{
public:
    FakeMounts()
    {
        add(QStringLiteral("/"), Volumes::Kind::Fixed);
        Volumes::setMountReader([this] {
            ++reads;
            return volumes;
        });
    }
    ~FakeMounts() { Volumes::setMountReader({}); }
    FakeMounts(const FakeMounts &) = delete;
    FakeMounts &operator=(const FakeMounts &) = delete;

    void add(const QString &root, Volumes::Kind kind)
    {
        Volumes::Volume volume;
        volume.root = root;
        volume.kind = kind;
        volumes.append(volume);
    }

    QList<Volumes::Volume> volumes;
    int reads = 0;
};

QStringList drivesOf(const QuLibFSO &lib)
{
    QStringList drives;
    lib.GetDrives(drives);
    return drives.mid(1);
}

QStringList listKeys(const QuFSOList &list)
{
    QStringList out;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        out << list.model()->item(row, 0)->data(KeyRole).toString();
    return out;
}

QStringList treeDrives(const QuFSOTree &tree)
{
    QStringList out;
    const QTreeWidgetItem *computer = tree.tree()->topLevelItem(0);
    for (int i = 0; i < computer->childCount(); ++i)
        out << computer->child(i)->data(0, KeyRole).toString();
    return out;
}

// The first node of the tree with the key.
QTreeWidgetItem *treeNode(const QuFSOTree &tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(tree.tree()); *it != nullptr; ++it) {
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

// The combo's drive entries, one level below "Мой компьютер".
QStringList comboDrives(const QuFSOCombo &combo)
{
    QStringList out;
    for (int i = 0; i < combo.combo()->count(); ++i) {
        if (combo.combo()->itemData(i, QuFSOBrowse::IndentRole).toInt() == 1)
            out << combo.combo()->itemData(i, KeyRole).toString();
    }
    return out;
}

} // namespace

class TestBrowsingDrives : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_root; // ends in "/"
    QString m_stick;

private slots:
    void init()
    {
        QuFSOFiles::ResetState();
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path() + QLatin1Char('/');
        m_stick = m_root + QStringLiteral("stick/");
        QVERIFY(QDir().mkpath(m_stick));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(QDir().mkpath(m_root + QStringLiteral("folder%1/inner").arg(i)));
            QFile file(m_root + QStringLiteral("page%1.html").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void browsingAFolderReadsNoDrives()
    {
        FakeMounts mounts;
        mounts.add(m_stick, Volumes::Kind::Removable);
        QuFSOList list;
        QuFSOTree tree;
        QCOMPARE(mounts.reads, 2); // each has shown the drives
        for (int view = 1; view <= 4; ++view) {
            // The drive list with its icons and report columns: one read.
            const int reads = mounts.reads;
            list.setPath(m_root);
            list.setPath(QString());
            list.setTypeView(view);
            QCOMPARE(list.model()->rowCount(), 2);
            QCOMPARE(mounts.reads, reads + 1);
            list.setPath(m_root);
            QCOMPARE(list.model()->rowCount(), 41);
            QCOMPARE(mounts.reads, reads + 1);
        }
        const int reads = mounts.reads;
        tree.setPath(m_root + QStringLiteral("folder7/inner/"));
        QCOMPARE(tree.Path(), m_root + QStringLiteral("folder7/inner/"));
        QCOMPARE(mounts.reads, reads);
        // The kept drives still tell a drive root among the folders.
        const int stickRow = static_cast<int>(listKeys(list).indexOf(QStringLiteral("stick/")));
        QVERIFY(stickRow >= 0);
        QCOMPARE(list.model()->item(stickRow, 3)->text(), QStringLiteral("Гибкий диск"));
        QCOMPARE(QuFSOFolders::GetPathType(m_stick), 2);
        QCOMPARE(QuFSOFolders::GetPathType(m_root + QStringLiteral("folder7/")), 3);
    }

    void eachDisplayOfTheDrivesShowsThemAsMountedNow()
    {
        FakeMounts mounts;
        QuFSOList list;
        list.setPath(m_root);
        QuFSOTree tree;
        tree.setPath(m_root);
        QuFSOCombo combo;
        combo.setPath(m_root);
        mounts.add(m_stick, Volumes::Kind::Removable);

        int reads = mounts.reads;
        list.setPath(QString());
        QVERIFY(listKeys(list).contains(m_stick));
        combo.setPath(m_root + QStringLiteral("folder1/"));
        QCOMPARE(comboDrives(combo), QStringList({QStringLiteral("/"), m_stick}));
        QCOMPARE(mounts.reads, reads + 2);
        // The tree shows its drive nodes when it is built and at a refresh.
        QVERIFY(!treeDrives(tree).contains(m_stick));
        tree.Refresh();
        QVERIFY(treeDrives(tree).contains(m_stick));

        // Unmounted: gone at the next display, a refresh of the list too.
        mounts.volumes.removeLast();
        reads = mounts.reads;
        list.Refresh();
        QVERIFY(!listKeys(list).contains(m_stick));
        combo.setPath(m_root + QStringLiteral("folder2/"));
        QCOMPARE(comboDrives(combo), QStringList({QStringLiteral("/")}));
        QCOMPARE(mounts.reads, reads + 2);
    }

    void aVanishedDriveIsDroppedAtTheNextQuestion()
    {
        FakeMounts mounts;
        mounts.add(m_stick, Volumes::Kind::Removable);
        const QuLibFSO lib;
        QCOMPARE(drivesOf(lib), QStringList({QStringLiteral("/"), m_stick}));
        QCOMPARE(lib.GetDriveInfoStr(m_stick + QStringLiteral("page.html"), 1), m_stick);

        // The stick is pulled: its root goes and so does its mount. A question
        // about a path on it reads the drives anew.
        mounts.volumes.removeLast();
        QVERIFY(QDir(m_stick).removeRecursively());
        QCOMPARE(mounts.reads, 1);
        QCOMPARE(lib.GetDriveInfoStr(m_stick + QStringLiteral("page.html"), 1), QStringLiteral("/"));
        QCOMPARE(mounts.reads, 2);
        QCOMPARE(QuFSOFolders::GetPathType(m_stick), 3);
        QCOMPARE(drivesOf(lib), QStringList({QStringLiteral("/")}));
    }

    // The drive is unmounted after the tree showed it. Its mount folder may
    // stay behind, now a folder of the drive above it; a click on its node,
    // or on a folder node on it, goes back to the computer and resets that
    // drive's node alone.
    void clickOnANodeOfAnUnmountedDrive_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("mountFolderStays");
        QTest::newRow("drive node, its folder stays") << QString() << true;
        QTest::newRow("drive node, its folder gone") << QString() << false;
        QTest::newRow("folder on the drive") << QStringLiteral("inner/") << true;
    }

    void clickOnANodeOfAnUnmountedDrive()
    {
        QFETCH(QString, clicked);
        QFETCH(bool, mountFolderStays);
        QVERIFY(QDir().mkpath(m_stick + QStringLiteral("inner/deep")));
        FakeMounts mounts;
        mounts.add(m_stick, Volumes::Kind::Removable);
        QuFSOTree tree;
        tree.resize(300, 600);
        tree.show();
        tree.setPath(m_stick + QStringLiteral("inner/"));
        tree.setPath(m_root);
        QTreeWidgetItem *node = treeNode(tree, m_stick + clicked);
        QVERIFY(node != nullptr);
        tree.tree()->scrollToItem(node);
        const QPoint at = tree.tree()->visualItemRect(node).center();

        mounts.volumes.removeLast();
        QVERIFY(QDir(m_stick + QStringLiteral("inner")).removeRecursively());
        if (mountFolderStays) {
            // A real unmount changes the device of the folder, which makes
            // the next question read the drives anew; here the next display
            // of the drives does.
            Volumes::refresh();
        } else {
            QVERIFY(QDir(m_stick).removeRecursively());
        }
        QStringList clicks;
        connect(&tree, &QuFSOTree::ItemClick, this,
                [&](const QString &path, int type) { clicks << QStringLiteral("%1 %2").arg(path).arg(type); });
        QTest::mouseClick(tree.tree()->viewport(), Qt::LeftButton, {}, at);

        QCOMPARE(clicks, QStringList{QStringLiteral(" 1")});
        QCOMPARE(tree.Path(), QString());
        QCOMPARE(tree.tree()->currentItem(), tree.tree()->topLevelItem(0));
        QCOMPARE(tree.tree()->selectedItems(), QList<QTreeWidgetItem *>{tree.tree()->topLevelItem(0)});
        QTreeWidgetItem *drive = treeNode(tree, m_stick);
        QVERIFY(drive != nullptr);
        QCOMPARE(drive->childCount(), 1);
        QVERIFY(QuFSOFolders::IsPlaceholder(drive->child(0)));
        QVERIFY(!drive->isExpanded());
        // The branch of "/" is as it was.
        QVERIFY(treeNode(tree, QStringLiteral("/"))->isExpanded());
        QVERIFY(treeNode(tree, m_root) != nullptr);
    }
};

QTEST_MAIN(TestBrowsingDrives)
#include "tst_browsing_drives.moc"
