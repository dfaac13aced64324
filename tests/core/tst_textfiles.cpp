#include "core/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void savesExactBytesAndReadsThemBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no line end added") << QStringLiteral("abc") << QByteArray("abc");
        QTest::newRow("CR LF kept") << QStringLiteral("abc\r\n") << QByteArray("abc\r\n");
        QTest::newRow("mixed line ends") << QStringLiteral("a\nb\rc") << QByteArray("a\nb\rc");
        QTest::newRow("cyrillic in 1251") << QStringLiteral("Ёж") << QByteArray("\xA8\xE6");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void savesExactBytesAndReadsThemBack()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QString path = pathOf("out.txt");
        QVERIFY(mdlLibrary::FileSaveText(path, text));
        QCOMPARE(bytesOf(path), bytes);
        QCOMPARE(mdlLibrary::FileOpenText(path), text);
    }

    void missingFileReadsEmpty()
    {
        QVERIFY(!mdlLibrary::FileCanOpen(pathOf("missing.txt")));
        QCOMPARE(mdlLibrary::FileOpenText(pathOf("missing.txt")), QString());
        QVERIFY(!mdlLibrary::FileCanOpen(m_dir.path()));
    }

    void failedSaveLeavesOldFile()
    {
        const QString folder = pathOf("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/keep.txt");
        QVERIFY(mdlLibrary::FileSaveText(path, QStringLiteral("old content")));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool saved = mdlLibrary::FileSaveText(path, QStringLiteral("new"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
        if (saved)
            QSKIP("the folder stays writable for this user (running as root)");
        QCOMPARE(bytesOf(path), QByteArray("old content"));
    }

    void saveIntoMissingFolderFails()
    {
        QVERIFY(!mdlLibrary::FileSaveText(pathOf("no/such/folder/x.txt"), QStringLiteral("x")));
        QVERIFY(!mdlLibrary::FileSaveText(m_dir.path(), QStringLiteral("x")));
    }
};

QTEST_APPLESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
