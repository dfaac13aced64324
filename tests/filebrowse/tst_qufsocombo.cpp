// The drive-and-folder combo: its entries, the chain of folders of Path with
// their indentation, one ItemGoto per change, the refusals that raise nothing,
// the user's pick reported without a change, and refreshing a vanished folder.

#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuFSOCombo.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using QuFSOBrowse::IndentRole;
using QuFSOBrowse::KeyRole;

// Qt Test runs the private slots in the order declared, with init before each. They share one
// temporary folder, but each builds its own combo, so no path carries over.
class TestQuFSOCombo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_root;

private slots:
    // The refresh test deletes site, so the folders are made anew each time; mkpath also succeeds
    // when they are already there.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path() + QLatin1Char('/');
        QDir().mkpath(m_root + QStringLiteral("site/img"));
    }

    void startsAtTheComputer()
    {
        QuFSOCombo combo;
        QCOMPARE(combo.combo()->itemText(0), QStringLiteral("Мой компьютер"));
        QCOMPARE(combo.combo()->itemData(0, KeyRole).toString(), QString());
        QCOMPARE(combo.combo()->itemData(1, KeyRole).toString(), QStringLiteral("/"));
        QCOMPARE(combo.combo()->itemData(1, IndentRole).toInt(), 1);
        QCOMPARE(combo.combo()->currentIndex(), 0);
        QCOMPARE(combo.Path(), QString());
    }

    void pathShowsItsChainAndReportsGotoOnce()
    {
        QuFSOCombo combo;
        QSignalSpy gotos(&combo, &QuFSOCombo::ItemGoto);
        QSignalSpy clicks(&combo, &QuFSOCombo::ItemClick);
        const QString target = m_root + QStringLiteral("site/img");
        combo.setPath(target);
        QCOMPARE(combo.Path(), target + QLatin1Char('/'));
        QCOMPARE(gotos.size(), 1);
        // The type sent with a path is 3 for a folder, 2 for a drive and 1 for the computer's
        // empty path. Path is read back here, so the event must carry the ending separator that
        // target lacks.
        QCOMPARE(gotos.first(), (QVariantList{combo.Path(), 3}));
        QCOMPARE(clicks.size(), 0);

        // The chain under its drive, one level deeper each, the deepest selected.
        QComboBox *inner = combo.combo();
        const QString drive = QuFSOFolders::DriveOf(target);
        const int driveIndex = inner->findData(drive, KeyRole);
        // Cutting off the drive leaves one name per level. With drive "/" and target
        // "/tmp/t/site/img" the levels are tmp, t, site and img, so the current row must be four
        // below the drive.
        const QStringList levels = target.mid(drive.size()).split(QLatin1Char('/'));
        QCOMPARE(inner->currentIndex(), driveIndex + levels.size());
        for (int i = 1; i <= levels.size(); ++i) {
            QCOMPARE(inner->itemText(driveIndex + i), levels.at(i - 1));
            // The drive has indent 1, so level i has i + 1: tmp would have 2 and img 5.
            QCOMPARE(inner->itemData(driveIndex + i, IndentRole).toInt(), i + 1);
        }
        QCOMPARE(inner->itemText(inner->currentIndex()), QStringLiteral("img"));

        // The shown path as it is held raises nothing, nor does a missing
        // folder; the shown folder without its separator is gone to again.
        combo.setPath(target + QLatin1Char('/'));
        combo.setPath(m_root + QStringLiteral("missing/"));
        QCOMPARE(gotos.size(), 1);
        combo.setPath(target);
        QCOMPARE(gotos.size(), 2);
        QCOMPARE(gotos.last(), (QVariantList{target + QLatin1Char('/'), 3}));
        QCOMPARE(combo.Path(), target + QLatin1Char('/'));
        QCOMPARE(inner->itemText(inner->currentIndex()), QStringLiteral("img"));

        combo.setPath(QString());
        QCOMPARE(gotos.last(), (QVariantList{QString(), 1}));
        QCOMPARE(inner->currentIndex(), 0);
        QCOMPARE(inner->findData(target + QLatin1Char('/'), KeyRole), -1);
    }

    void thePickIsReportedAndChangesNothing()
    {
        QuFSOCombo combo;
        combo.setPath(m_root + QStringLiteral("site/img/"));
        // The spies come after setPath, so the ItemGoto of the preparation is not counted and
        // gotos must stay at 0.
        QSignalSpy clicks(&combo, &QuFSOCombo::ItemClick);
        QSignalSpy gotos(&combo, &QuFSOCombo::ItemGoto);
        const int site = combo.combo()->findData(m_root + QStringLiteral("site/"), KeyRole);
        // QComboBox emits activated for a user's choice, not for an index changed in code, so the
        // test emits it itself. Row 0 is the computer and row 1 the drive "/".
        emit combo.combo()->activated(site);
        emit combo.combo()->activated(0);
        emit combo.combo()->activated(1);
        QCOMPARE(clicks.size(), 3);
        QCOMPARE(clicks.at(0), (QVariantList{m_root + QStringLiteral("site/"), 3}));
        QCOMPARE(clicks.at(1), (QVariantList{QString(), 1}));
        QCOMPARE(clicks.at(2), (QVariantList{QStringLiteral("/"), 2}));
        QCOMPARE(gotos.size(), 0);
        QCOMPARE(combo.Path(), m_root + QStringLiteral("site/img/"));
    }

    void refreshGoesToTheNearestExistingFolder()
    {
        QuFSOCombo combo;
        combo.setPath(m_root + QStringLiteral("site/img/"));
        // Removing site takes img with it, so the nearest folder left is two levels up, m_root.
        QVERIFY(QDir(m_root + QStringLiteral("site")).removeRecursively());
        QSignalSpy gotos(&combo, &QuFSOCombo::ItemGoto);
        QSignalSpy keys(&combo, &QuFSOCombo::KeyDown);
        // The key goes to the inner QComboBox; F5 must both refresh and be reported by KeyDown.
        QTest::keyClick(combo.combo(), Qt::Key_F5);
        QCOMPARE(combo.Path(), m_root);
        QCOMPARE(gotos.size(), 1);
        QCOMPARE(gotos.first(), (QVariantList{m_root, 3}));
        QCOMPARE(keys.size(), 1);

        // At the computer, a refresh rebuilds the list and reports nothing.
        combo.setPath(QString());
        // The setPath above raised an ItemGoto of its own, which must not count against the
        // refresh.
        gotos.clear();
        combo.Refresh();
        QCOMPARE(gotos.size(), 0);
        QCOMPARE(combo.combo()->currentIndex(), 0);
    }
};

QTEST_MAIN(TestQuFSOCombo)
#include "tst_qufsocombo.moc"
