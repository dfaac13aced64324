// The folder tree: its root and drives, the events of a change of Path and
// their order, the refusals that raise nothing, a folder made after its parent
// was read, collapsing, refreshing a vanished folder, and expanding or
// clicking a folder whose subfolders cannot be read.

#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuFSOTree.h"

#include "OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

using QuFSOBrowse::KeyRole;

namespace {

class Recorder
{
public:
    explicit Recorder(QuFSOTree &tree)
    {
        auto record = [this](const char *what) {
            return [this, what](const QString &p, int t) {
                events << QStringLiteral("%1 %2 %3").arg(QLatin1String(what), p).arg(t);
            };
        };
        QObject::connect(&tree, &QuFSOTree::ItemClick, record("Click"));
        QObject::connect(&tree, &QuFSOTree::ItemGoto, record("Goto"));
        QObject::connect(&tree, &QuFSOTree::ItemExpand, record("Expand"));
        QObject::connect(&tree, &QuFSOTree::ItemCollapse, record("Collapse"));
    }
    // The events other than the expansions of a walk.
    QStringList moves() const
    {
        QStringList out;
        for (const QString &e : events) {
            if (!e.startsWith(QLatin1String("Expand")))
                out << e;
        }
        return out;
    }
    QStringList events;
};

QString key(const QTreeWidgetItem *node)
{
    return node->data(0, KeyRole).toString();
}

// What a test of a locked folder answers when the user it runs as passes by
// the permission bits (a process with the right to override them), so that
// the bits cannot lock the folder.
constexpr int kStillOpen = 100;

bool canRead(const QString &folder)
{
    return access(QFile::encodeName(folder).constData(), R_OK) == 0;
}

bool canEnter(const QString &folder)
{
    return access(QFile::encodeName(folder).constData(), X_OK) == 0;
}

} // namespace

class TestQuFSOTree : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_root;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path() + QLatin1Char('/');
        QDir().mkpath(m_root + QStringLiteral("site/img"));
        QDir().mkpath(m_root + QStringLiteral("docs"));
    }

    void startsWithTheComputerAndItsDrives()
    {
        QuFSOTree tree;
        QTreeWidgetItem *root = tree.tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Мой компьютер"));
        QCOMPARE(key(root), QString());
        QVERIFY(root->isExpanded());
        QVERIFY(root->childCount() >= 1);
        QCOMPARE(key(root->child(0)), QStringLiteral("/"));
        for (int i = 0; i < root->childCount(); ++i) {
            QCOMPARE(root->child(i)->childCount(), 1);
            QVERIFY(QuFSOFolders::IsPlaceholder(root->child(i)->child(0)));
        }
        QCOMPARE(tree.Path(), QString());
    }

    void settingPathWalksThereAndReportsGotoThenClick()
    {
        QuFSOTree tree;
        Recorder rec(tree);
        const QString target = m_root + QStringLiteral("site/img");
        tree.setPath(target);
        QCOMPARE(tree.Path(), target + QLatin1Char('/'));
        QCOMPARE(key(tree.tree()->currentItem()), tree.Path());
        QCOMPARE(rec.moves(), (QStringList{"Goto " + tree.Path() + " 3", "Click " + tree.Path() + " 3"}));
        QVERIFY(rec.events.contains("Expand " + m_root + "site/ 3"));

        // The shown path as it is held raises nothing, nor does a missing
        // folder; the shown folder without its separator is gone to again.
        rec.events.clear();
        tree.setPath(target + QLatin1Char('/'));
        tree.setPath(m_root + QStringLiteral("missing"));
        QCOMPARE(rec.events, QStringList());
        tree.setPath(target);
        QCOMPARE(rec.moves(), (QStringList{"Goto " + tree.Path() + " 3", "Click " + tree.Path() + " 3"}));
        QCOMPARE(tree.Path(), target + QLatin1Char('/'));
        rec.events.clear();

        tree.setPath(QString());
        QCOMPARE(rec.events, (QStringList{"Goto  1", "Click  1"}));
        QCOMPARE(key(tree.tree()->currentItem()), QString());
    }

    void aFolderMadeAfterItsParentWasReadIsFound()
    {
        QuFSOTree tree;
        tree.setPath(m_root + QStringLiteral("site/"));
        QDir().mkpath(m_root + QStringLiteral("later"));
        Recorder rec(tree);
        tree.setPath(m_root + QStringLiteral("later/"));
        QCOMPARE(tree.Path(), m_root + QStringLiteral("later/"));
        // The stale tree is rebuilt by going to the computer and back to the
        // shown folder before the walk to the new one.
        const QString site = m_root + QStringLiteral("site/");
        QCOMPARE(rec.moves(), (QStringList{"Goto  1", "Click  1", "Goto " + site + " 3",
                                           "Click " + site + " 3", "Goto " + tree.Path() + " 3",
                                           "Click " + tree.Path() + " 3"}));
    }

    void collapsing()
    {
        QuFSOTree tree;
        tree.setPath(m_root + QStringLiteral("site/img/"));
        Recorder rec(tree);
        QTreeWidgetItem *root = tree.tree()->topLevelItem(0);
        root->setExpanded(false);
        QVERIFY(root->isExpanded());
        QCOMPARE(rec.events, QStringList());

        QTreeWidgetItem *site = tree.tree()->currentItem()->parent();
        site->setExpanded(false);
        QCOMPARE(tree.Path(), m_root + QStringLiteral("site/"));
        QCOMPARE(rec.events, (QStringList{"Click " + m_root + "site/ 3", "Collapse " + m_root + "site/ 3"}));
        QCOMPARE(site->childCount(), 1); // the children stay

        // The node that is the current path is reported clicked as well.
        site->setExpanded(true);
        rec.events.clear();
        site->setExpanded(false);
        QCOMPARE(tree.Path(), m_root + QStringLiteral("site/"));
        QCOMPARE(rec.events, (QStringList{"Click " + m_root + "site/ 3", "Collapse " + m_root + "site/ 3"}));
    }

    void userClickAndRightClick()
    {
        QuFSOTree tree;
        tree.resize(300, 600);
        tree.show();
        tree.setPath(m_root + QStringLiteral("site/"));
        QTreeWidgetItem *site = tree.tree()->currentItem();
        QList<QStringList> right;
        connect(&tree, &QuFSOTree::ItemRightClick, this, [&](const QString &p, int t, int x, int y) {
            right << QStringList{p, QString::number(t), QString::number(x), QString::number(y)};
        });
        Recorder rec(tree);
        // A right press on the current node reports only the right click.
        const QPoint at = tree.tree()->visualItemRect(site).center();
        QTest::mousePress(tree.tree()->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(rec.events, QStringList());
        QCOMPARE(right, (QList<QStringList>{{m_root + "site/", "3", QString::number(at.x()), QString::number(at.y())}}));
        // Choosing another node reports it.
        tree.tree()->setCurrentItem(site->parent());
        QCOMPARE(tree.Path(), key(site->parent()));
        QCOMPARE(rec.events.last(), QStringLiteral("Click %1 %2").arg(tree.Path()).arg(QuFSOFolders::GetPathType(tree.Path())));
    }

    void refreshOfAVanishedFolderReportsItsAncestorOnce()
    {
        QuFSOTree tree;
        tree.setPath(m_root + QStringLiteral("site/img/"));
        QVERIFY(QDir(m_root + QStringLiteral("site")).removeRecursively());
        Recorder rec(tree);
        tree.Refresh();
        QCOMPARE(tree.Path(), m_root);
        QCOMPARE(rec.moves(), (QStringList{"Goto " + m_root + " 3", "Click " + m_root + " 3"}));
    }

    void keysWithAnEmptyPathChangeNothing()
    {
        QuFSOTree tree;
        QList<int> codes;
        connect(&tree, &QuFSOTree::KeyDown, this, [&](int code, int) { codes << code; });
        Recorder rec(tree);
        QTest::keyClick(tree.tree(), Qt::Key_F5);
        QCOMPARE(codes, QList<int>{116});
        QCOMPARE(rec.events, QStringList());
    }

    // A click on a node whose folder was deleted meanwhile reads the drive
    // afresh and lands on the deepest folder of its path that still exists.
    void clickOnAVanishedFolder()
    {
        QuFSOTree tree;
        tree.resize(300, 600);
        tree.show();
        tree.setPath(m_root + QStringLiteral("site/img/"));
        tree.setPath(m_root + QStringLiteral("docs/"));
        QTreeWidgetItem *img = nullptr;
        for (QTreeWidgetItem *node : tree.tree()->findItems(QStringLiteral("img"), Qt::MatchExactly | Qt::MatchRecursive)) {
            if (key(node) == m_root + QStringLiteral("site/img/"))
                img = node;
        }
        QVERIFY(img != nullptr);
        QVERIFY(QDir(m_root + QStringLiteral("site")).removeRecursively());
        Recorder rec(tree);
        const QPoint at = tree.tree()->visualItemRect(img).center();
        QTest::mouseClick(tree.tree()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(tree.Path(), m_root);
        QCOMPARE(key(tree.tree()->currentItem()), m_root);
        QCOMPARE(rec.moves(), QStringList{"Click " + m_root + " 3"});
    }

    // A folder that can be read but not entered (444): its subfolders cannot
    // be read, and expanding it leaves no blank row.
    void expandingAFolderThatCannotBeEntered()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        const QString locked = dir.path() + QStringLiteral("/locked/");
        QVERIFY(QDir().mkpath(locked + QStringLiteral("inner")));
        QuFSOTree tree;
        tree.setPath(dir.path());
        tree.tree()->currentItem()->setExpanded(true);
        QTreeWidgetItem *node = tree.tree()->currentItem()->child(0);
        QCOMPARE(key(node), locked);
        QCOMPARE(node->childCount(), 1);
        QVERIFY(QFile::setPermissions(locked, QFile::Permissions(0x4444)));
        // Opened again so that the temporary folder can be removed.
        const auto reopen = qScopeGuard([&] { QFile::setPermissions(locked, QFile::Permissions(0x7777)); });

        const std::optional<int> rows = runAsOrdinaryUser([&] {
            if (canEnter(locked))
                return kStillOpen;
            node->setExpanded(true);
            return node->childCount();
        });
        if (!rows)
            QSKIP("no ordinary user to run as");
        if (*rows == kStillOpen)
            QSKIP("this user enters every folder, whatever its permissions");
        QCOMPARE(*rows, 0);
    }

    // A click on a folder that can be entered but not read (333): its
    // subfolders count none and the click goes there as to any folder.
    void clickOnAFolderThatCannotBeRead()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        const QString locked = dir.path() + QStringLiteral("/locked/");
        QVERIFY(QDir().mkpath(locked));
        QVERIFY(QFile::setPermissions(locked, QFile::Permissions(0x3333)));
        QuFSOTree tree;
        tree.setPath(dir.path());
        tree.tree()->currentItem()->setExpanded(true);
        QTreeWidgetItem *node = tree.tree()->currentItem()->child(0);
        QCOMPARE(key(node), locked);
        QCOMPARE(node->childCount(), 0);

        // 1: Path moved to the folder; 2: ItemClick came, and nothing else.
        const std::optional<int> moved = runAsOrdinaryUser([&] {
            if (canRead(locked))
                return kStillOpen;
            Recorder rec(tree);
            tree.tree()->setCurrentItem(node);
            return int(tree.Path() == locked) | (int(rec.events == QStringList{"Click " + locked + " 3"}) << 1);
        });
        if (!moved)
            QSKIP("no ordinary user to run as");
        if (*moved == kStillOpen)
            QSKIP("this user reads every folder, whatever its permissions");
        QCOMPARE(*moved, 3);
    }
};

QTEST_MAIN(TestQuFSOTree)
#include "tst_qufsotree.moc"
