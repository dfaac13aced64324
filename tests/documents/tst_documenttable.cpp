#include "documents/DocumentTable.h"

#include <QTest>

class TestDocumentTable : public QObject
{
    Q_OBJECT

private:
    // Appends a document holding `path` (a new one for "") and answers its number.
    static int addDocument(const QString &path = QString())
    {
        const int n = mdlFile::AppendDocument();
        documentTable().document_records[n].file_path = path;
        return n;
    }

    static void closeDocument(int n) { documentTable().document_records[n].closed = true; }

private slots:
    void init() { documentTable() = DocumentTable{}; }

    void numbersAreNeverReused()
    {
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
        QCOMPARE(mdlFile::CountOpenDocuments(), 0);
        QCOMPARE(addDocument(), 1);
        QCOMPARE(addDocument(), 2);
        QCOMPARE(addDocument(), 3);
        closeDocument(2);
        QCOMPARE(mdlFile::CountOpenDocuments(), 2);
        QCOMPARE(addDocument(), 4);
        QCOMPARE(mdlFile::CountOpenDocuments(), 3);

        const DocumentTable &table = documentTable();
        QCOMPARE(table.documents.size(), table.document_records.size());
        QCOMPARE(table.documents.size(), 5);
        QVERIFY(table.documents.at(4) == nullptr);
        QVERIFY(table.document_records.at(2).closed);
    }

    void openDocumentsByNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("open");
        QTest::newRow("entry 0") << 0 << false;
        QTest::newRow("open") << 1 << true;
        QTest::newRow("closed") << 2 << false;
        QTest::newRow("past the last") << 3 << false;
        QTest::newRow("negative") << -1 << false;
    }

    void openDocumentsByNumber()
    {
        QFETCH(int, number);
        QFETCH(bool, open);
        addDocument();
        closeDocument(addDocument());
        QCOMPARE(mdlFile::IsOpenDocument(number), open);
    }

    void findsTheLowestOpenDocumentWithThePath()
    {
        const QString path = QStringLiteral("/home/user/Site/Index.html");
        addDocument();
        const int first = addDocument(path);
        addDocument(QStringLiteral("/home/user/Site/other.html"));
        QCOMPARE(mdlFile::FindDocumentByPath(path), first);

        closeDocument(first);
        QCOMPARE(mdlFile::FindDocumentByPath(path), 0);
        const int reopened = addDocument(path);
        QCOMPARE(reopened, 4);
        QCOMPARE(mdlFile::FindDocumentByPath(path), reopened);
    }

    // Paths are compared as the file system does: another letter case names
    // another file, and the empty path of a never-saved document is no file.
    void findsNoOtherFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("other case") << QStringLiteral("/home/user/site/index.html");
        QTest::newRow("empty") << QString();
        QTest::newRow("prefix") << QStringLiteral("/home/user/Site/");
    }

    void findsNoOtherFile()
    {
        QFETCH(QString, path);
        addDocument();
        addDocument(QStringLiteral("/home/user/Site/Index.html"));
        QCOMPARE(mdlFile::FindDocumentByPath(path), 0);
    }

    void clearingLeavesEntryZeroAlone()
    {
        addDocument(QStringLiteral("/tmp/a.txt"));
        addDocument();
        mdlFile::ClearDocumentTable();
        QCOMPARE(documentTable().documents.size(), 1);
        QCOMPARE(documentTable().document_records.size(), 1);
        QCOMPARE(mdlFile::CountOpenDocuments(), 0);
        QCOMPARE(mdlFile::FindDocumentByPath(QStringLiteral("/tmp/a.txt")), 0);
        QCOMPARE(mdlFile::AppendDocument(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDocumentTable)
#include "tst_documenttable.moc"
