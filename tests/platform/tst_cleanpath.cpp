#include "platform/CleanPath.h"

#include <QDir>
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
};

QTEST_MAIN(TestCleanPath)
#include "tst_cleanpath.moc"
