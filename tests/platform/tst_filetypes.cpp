#include "platform/FileTypes.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kHtml = "<html><body>page</body></html>\n";
const QByteArray kXhtml = "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>\n";
const QByteArray kScript = "#!/bin/sh\necho hi\n";

// The entry of a new file `name` in `dir` that holds `bytes`.
QFileInfo writtenEntry(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return QFileInfo(file.fileName());
}

} // namespace

// The type of a file looked up without its content where its name decides
// must never differ from what the database says of the file itself by its
// content and name, whichever file of the same extension came first.
class TestFileTypes : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheDatabase_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QByteArray>("firstBytes");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QByteArray>("secondBytes");
        QTest::newRow("double extension after single") << "a.gz" << QByteArray() << "b.tar.gz" << QByteArray();
        QTest::newRow("single extension after double") << "b.tar.gz" << QByteArray() << "a.gz" << QByteArray();
        QTest::newRow("whole name with an extension") << "notes.am" << QByteArray() << "Makefile.am" << QByteArray();
        QTest::newRow("name beginning") << "x.txt" << QByteArray() << "README.txt" << QByteArray();
        QTest::newRow("letter case of the extension") << "a.c" << QByteArray() << "b.C" << QByteArray();
        QTest::newRow("whole name without extension") << "plain" << QByteArray() << "Makefile" << QByteArray();
        QTest::newRow("leading dot") << "a.html" << QByteArray() << ".html" << QByteArray();
        QTest::newRow("trailing dot") << "a." << QByteArray() << "b" << QByteArray();
        QTest::newRow("backup") << "page.htm" << QByteArray() << "page.htm~" << QByteArray();
        QTest::newRow("piece inside the name") << "a.1x" << QByteArray() << "libx.so.1x" << QByteArray();
        QTest::newRow("ending after brackets") << "a.vdr" << QByteArray() << "001.vdr" << QByteArray();
        QTest::newRow("whole name in other letter case") << "a.txt" << QByteArray() << "CMakeLists.TXT" << QByteArray();
        // Two types have "*.html": the content tells them apart.
        QTest::newRow("xhtml after html") << "a.html" << kHtml << "b.html" << kXhtml;
        QTest::newRow("html after xhtml") << "c.htm" << kXhtml << "d.htm" << kHtml;
        QTest::newRow("script after text, no extension") << "notes" << QByteArray("hello\n") << "run" << kScript;
        QTest::newRow("empty after text, no extension") << "text" << QByteArray("hello\n") << "empty" << QByteArray();
        // One type has "*.sh": its name decides whatever it holds.
        QTest::newRow("text in a script's name") << "a.sh" << kScript << "b.sh" << QByteArray("plain words\n");
    }
    void sameAsTheDatabase()
    {
        QFETCH(QString, first);
        QFETCH(QByteArray, firstBytes);
        QFETCH(QString, second);
        QFETCH(QByteArray, secondBytes);
        QTemporaryDir dir;
        const std::pair<QString, QByteArray> files[] = {{first, firstBytes}, {second, secondBytes}};
        for (const auto &[name, bytes] : files) {
            const QFileInfo entry = writtenEntry(dir, name, bytes);
            QVERIFY(entry.isFile());
            QCOMPARE(FileTypes::ofEntry(entry).name(), QMimeDatabase().mimeTypeForFile(entry).name());
        }
    }

    // By the name where the database knows a type for it, the weightiest
    // one, without a look at the content; by content and name elsewhere.
    void byNameTakesTheKindTheNameGives_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::newRow("XHTML in an .htm page") << "a.htm" << kXhtml << "text/html";
        QTest::newRow("HTML in an .html page") << "b.html" << kHtml << "text/html";
        QTest::newRow("text in a script's name") << "c.sh" << QByteArray("plain words\n")
                                                 << "application/x-shellscript";
        QTest::newRow("no extension: by content")
            << "run" << kScript << "application/x-shellscript";
        QTest::newRow("unknown extension: by content") << "d.qqq" << kHtml << "text/html";
    }
    void byNameTakesTheKindTheNameGives()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QTemporaryDir dir;
        const QFileInfo entry = writtenEntry(dir, name, bytes);
        QVERIFY(entry.isFile());
        QCOMPARE(FileTypes::byName(entry).name(), type);
        QVERIFY(QDir(dir.path()).mkpath("sub.html"));
        QCOMPARE(FileTypes::byName(QFileInfo(dir.filePath("sub.html"))).name(),
                 QString("inode/directory"));
    }

    void foldersHaveATypeOfTheirOwn()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub.html"));
        QCOMPARE(FileTypes::ofEntry(QFileInfo(dir.filePath("sub.html"))).name(), QString("inode/directory"));
    }
};

QTEST_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
