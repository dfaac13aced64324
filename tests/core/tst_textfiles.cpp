#include "core/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // An empty file is read as an empty text; a file that cannot be read
    // says so and leaves the text alone.
    void readTellsEmptyFromUnreadable()
    {
        QVERIFY(mdlLibrary::FileSaveText(pathOf("empty.txt"), QString()));
        QString text = QStringLiteral("before");
        QVERIFY(mdlLibrary::FileReadText(pathOf("empty.txt"), text));
        QCOMPARE(text, QString());
        text = QStringLiteral("before");
        QVERIFY(!mdlLibrary::FileReadText(pathOf("missing.txt"), text));
        QVERIFY(!mdlLibrary::FileReadText(m_dir.path(), text));
        QCOMPARE(text, QStringLiteral("before"));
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

    // A write that fails part-way (here the file-size limit, which holds for
    // root too) must leave the old file whole and be reported.
    void writeFailureLeavesOldFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("buffered write") << QStringLiteral("new content, longer");
        QTest::newRow("direct write") << QString(100000, u'x');
    }
    void writeFailureLeavesOldFile()
    {
        QFETCH(QString, text);
        const QString path = pathOf("limited.txt");
        QVERIFY(mdlLibrary::FileSaveText(path, QStringLiteral("old content")));
        rlimit usual{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &usual), 0);
        rlimit tight = usual;
        tight.rlim_cur = 4;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const bool savedOk = mdlLibrary::FileSaveText(path, text);
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!savedOk);
        QCOMPARE(bytesOf(path), QByteArray("old content"));
        const QStringList left = QDir(m_dir.path()).entryList({QStringLiteral("limited*")},
                                                              QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{QStringLiteral("limited.txt")});
    }

    void everyByteSurvivesReadAndSave()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString source = pathOf("bytes.bin");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(all);
        file.close();
        const QString text = mdlLibrary::FileOpenText(source);
        QCOMPARE(text.size(), 256);
        QVERIFY(mdlLibrary::FileSaveText(pathOf("copy.bin"), text));
        QCOMPARE(bytesOf(pathOf("copy.bin")), all);
    }

    // Opening a pipe for reading would wait for a writer forever.
    void pipeIsNotRead()
    {
        const QString path = pathOf("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QVERIFY(!mdlLibrary::FileCanOpen(path));
        QCOMPARE(mdlLibrary::FileOpenText(path), QString());
    }

    void saveIntoMissingFolderFails()
    {
        QVERIFY(!mdlLibrary::FileSaveText(pathOf("no/such/folder/x.txt"), QStringLiteral("x")));
        QVERIFY(!mdlLibrary::FileSaveText(m_dir.path(), QStringLiteral("x")));
    }

    // A scratch copy is a file of its own: whatever link stands at its name is
    // replaced, and the file it led to keeps its bytes.
    void scratchCopyReplacesWhatStandsAtItsName_data()
    {
        QTest::addColumn<QString>("standing"); // what is at the name before the write
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("an older copy") << "file";
        QTest::newRow("a symbolic link to a file") << "symlink";
        QTest::newRow("a hard link to a file") << "hardlink";
        QTest::newRow("a broken symbolic link") << "broken";
        QTest::newRow("a symbolic link to a folder") << "folderlink";
    }
    void scratchCopyReplacesWhatStandsAtItsName()
    {
        QFETCH(QString, standing);
        const QString target = pathOf("users-file.txt");
        QVERIFY(mdlLibrary::FileSaveText(target, QStringLiteral("user's own")));
        const QString copy = pathOf("~1~page.html.html");
        QFile::remove(copy);
        const QByteArray copyName = QFile::encodeName(copy);
        if (standing == QLatin1String("file"))
            QVERIFY(mdlLibrary::FileSaveText(copy, QStringLiteral("older copy, longer than the new one")));
        else if (standing == QLatin1String("symlink"))
            QCOMPARE(symlink(QFile::encodeName(target).constData(), copyName.constData()), 0);
        else if (standing == QLatin1String("hardlink"))
            QCOMPARE(link(QFile::encodeName(target).constData(), copyName.constData()), 0);
        else if (standing == QLatin1String("broken"))
            QCOMPARE(symlink(QFile::encodeName(pathOf("gone")).constData(), copyName.constData()), 0);
        else if (standing == QLatin1String("folderlink"))
            QCOMPARE(symlink(QFile::encodeName(m_dir.path()).constData(), copyName.constData()), 0);

        QVERIFY(mdlLibrary::FileWriteScratch(copy, "<p>page</p>"));
        QCOMPARE(bytesOf(copy), QByteArray("<p>page</p>"));
        QVERIFY(!QFileInfo(copy).isSymLink());
        QCOMPARE(bytesOf(target), QByteArray("user's own"));
        QVERIFY(!QFileInfo::exists(pathOf("gone")));
    }

    void scratchCopyIsNotWrittenOverAFolder()
    {
        const QString folder = pathOf("folder.html");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!mdlLibrary::FileWriteScratch(folder, "x"));
        QVERIFY(QFileInfo(folder).isDir());
    }
};

QTEST_APPLESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
