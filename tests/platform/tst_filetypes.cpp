#include "platform/FileTypes.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

// The types kept per extension must never differ from what the database
// says of the name itself, whichever name of that extension came first.
class TestFileTypes : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheDatabase_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("double extension after single") << "a.gz" << "b.tar.gz";
        QTest::newRow("single extension after double") << "b.tar.gz" << "a.gz";
        QTest::newRow("whole name with an extension") << "notes.am" << "Makefile.am";
        QTest::newRow("name beginning") << "x.txt" << "README.txt";
        QTest::newRow("letter case of the extension") << "a.c" << "b.C";
        QTest::newRow("whole name without extension") << "plain" << "Makefile";
        QTest::newRow("leading dot") << "a.html" << ".html";
        QTest::newRow("trailing dot") << "a." << "b";
        QTest::newRow("backup") << "page.htm" << "page.htm~";
        QTest::newRow("piece inside the name") << "a.1x" << "libx.so.1x";
        QTest::newRow("ending after brackets") << "a.vdr" << "001.vdr";
        QTest::newRow("whole name in other letter case") << "a.txt" << "CMakeLists.TXT";
    }
    void sameAsTheDatabase()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QMimeDatabase database;
        QCOMPARE(FileTypes::ofName(first).name(),
                 database.mimeTypeForFile(first, QMimeDatabase::MatchExtension).name());
        QCOMPARE(FileTypes::ofName(second).name(),
                 database.mimeTypeForFile(second, QMimeDatabase::MatchExtension).name());

        QTemporaryDir dir;
        for (const QString &name : {first, second}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            const QFileInfo entry(file.fileName());
            QCOMPARE(FileTypes::ofEntry(entry).name(),
                     database.mimeTypeForFile(entry, QMimeDatabase::MatchExtension).name());
        }
    }

    void foldersHaveATypeOfTheirOwn()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub.html"));
        QCOMPARE(FileTypes::ofEntry(QFileInfo(dir.filePath("sub.html"))).name(), QString("inode/directory"));
        QVERIFY(FileTypes::ofName("sub.html").name() != QString("inode/directory"));
    }
};

QTEST_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
