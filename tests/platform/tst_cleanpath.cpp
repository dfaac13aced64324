#include "platform/CleanPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Whatever the path, the quick look must give what QDir::cleanPath gives.
class TestCleanPath : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQDir_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"", "/", "//", "///", "/a/b", "/a/b/", "a", "a/", "./a", "../a", "a/./b", "a/../b",
                                 "/a//b", "a//", "/.hidden/x", "/a/..b/", "/a/b../", "/a/.", "/a/..", ".", "..",
                                 "/..", "~/x", "a\\b", "/Папка 0001/"})
            QTest::newRow(path) << QString::fromUtf8(path);
    }
    void sameAsQDir()
    {
        QFETCH(QString, path);
        QCOMPARE(CleanPath::of(path), QDir::cleanPath(path));
    }

    // As the file system reads the path: a ".." after a link goes up from
    // the link's target, and stays after a link to nothing. "@" stands for
    // the temporary folder, which holds a/deep/, link -> a/deep and gone ->
    // a missing folder.
    void onDisk_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("clean") << "@/a/b" << "@/a/b";
        QTest::newRow("folder//name") << "@/a//b" << "@/a/b";
        QTest::newRow("./") << "@/a/./b" << "@/a/b";
        QTest::newRow("folder/..") << "@/a/deep/../b" << "@/a/b";
        QTest::newRow("missing/..") << "@/a/none/../b" << "@/a/b";
        QTest::newRow("trailing separator kept") << "@/a/./deep//" << "@/a/deep/";
        QTest::newRow("folder/.. to a folder") << "@/a/deep/.." << "@/a";
        QTest::newRow(".. after a link") << "@/link/../b" << "@/a/b";
        QTest::newRow(".. after a link, twice") << "@/link/x/../../b" << "@/a/b";
        QTest::newRow(".. after a link to nothing") << "@/gone/../b" << "@/gone/../b";
        QTest::newRow("above the root") << "/../a" << "/a";
        QTest::newRow("relative keeps ..") << "./a//../b/" << "a/../b/";
        QTest::newRow("empty") << "" << "";
    }
    void onDisk()
    {
        QFETCH(QString, path);
        QFETCH(QString, cleaned);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString base = dir.path();
        QVERIFY(QDir().mkpath(base + "/a/deep"));
        QVERIFY(QFile::link(base + "/a/deep", base + "/link"));
        QVERIFY(QFile::link(base + "/missing", base + "/gone"));
        QCOMPARE(CleanPath::onDisk(path.replace(u'@', base)), cleaned.replace(u'@', base));
    }
};

QTEST_MAIN(TestCleanPath)
#include "tst_cleanpath.moc"
