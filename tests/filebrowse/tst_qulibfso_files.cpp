#include "filebrowse/QuLibFSO.h"

#include "OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The error number a call throws, 0 when it throws nothing.
int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const QuLibFSOError &error) {
        return error.number();
    }
    return 0;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestQuLibFSOFiles : public QObject
{
    Q_OBJECT

private:
    QuLibFSO fso;
    QTemporaryDir dir;
    QString at(const QString &name) const { return dir.path() + "/" + name; }

private slots:
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void fileExistsOnlyForFiles()
    {
        write(at("a.txt"), "x");
        QVERIFY(fso.FileExists(at("a.txt")));
        QVERIFY(!fso.FileExists(dir.path()));
        QVERIFY(!fso.FileExists(at("none.txt")));
        QVERIFY(!fso.FileExists(QString()));
    }

    void fileNameRight_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("right");
        QTest::newRow("plain") << "/site/index.html" << true;
        QTest::newRow("spaces dots hyphens") << "/a/my new-file_v1.2.txt" << true;
        QTest::newRow("cyrillic") << "/a/Страница.htm" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("folder only") << "/site/" << true;
        QTest::newRow("apostrophe") << "/a/it's.txt" << false;
        QTest::newRow("comma") << "a,b.txt" << false;
        QTest::newRow("semicolon") << "a;b" << false;
        QTest::newRow("bracket") << "/a/[1].txt" << false;
        QTest::newRow("backslash") << "/a/b\\c" << false;
        QTest::newRow("line feed") << "a\nb" << false;
    }
    void fileNameRight()
    {
        QFETCH(QString, path);
        QFETCH(bool, right);
        QCOMPARE(fso.FileNameRight(path), right);
    }

    void fileCreateWritesAnsiTextAndRefusesExistingFile()
    {
        QVERIFY(fso.FileCreate(at("new.txt"), false, QString()));
        QCOMPARE(read(at("new.txt")), QByteArray());
        QVERIFY(fso.FileCreate(at("ru.txt"), false, "Да\r\n"));
        QCOMPARE(read(at("ru.txt")), QByteArray("\xc4\xe0\r\n"));

        QCOMPARE(errorOf([&] { fso.FileCreate(at("ru.txt"), false, "other"); }), 58);
        QCOMPARE(read(at("ru.txt")), QByteArray("\xc4\xe0\r\n"));
        QVERIFY(fso.FileCreate(at("ru.txt"), true, "new"));
        QCOMPARE(read(at("ru.txt")), QByteArray("new"));

        QCOMPARE(errorOf([&] { fso.FileCreate(at("no/such.txt"), true, "x"); }), 76);
        QCOMPARE(errorOf([&] { fso.FileCreate(dir.path(), true, "x"); }), 70);
    }

    void fileCopy()
    {
        write(at("src.txt"), "source");
        QVERIFY(fso.FileCopy(at("src.txt"), at("copy.txt"), false));
        QCOMPARE(read(at("copy.txt")), QByteArray("source"));
        QVERIFY(!fso.FileCopy(at("none.txt"), at("x.txt"), true));
        QVERIFY(!fso.FileCopy(at("src.txt"), at("no/x.txt"), true));
        QVERIFY(!QFile::exists(at("x.txt")));

        write(at("target.txt"), "target");
        QCOMPARE(errorOf([&] { fso.FileCopy(at("src.txt"), at("target.txt"), false); }), 58);
        QCOMPARE(read(at("target.txt")), QByteArray("target"));
        QVERIFY(fso.FileCopy(at("src.txt"), at("target.txt"), true));
        QCOMPARE(read(at("target.txt")), QByteArray("source"));
    }

    void fileCopyOntoItselfKeepsContent()
    {
        write(at("self.txt"), "keep me");
        QVERIFY(fso.FileCopy(at("self.txt"), at("self.txt"), true));
        QCOMPARE(read(at("self.txt")), QByteArray("keep me"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void fileMove()
    {
        write(at("a.txt"), "a");
        write(at("b.txt"), "b");
        QVERIFY(!fso.FileMove(at("a.txt"), at("b.txt"), false));
        QCOMPARE(read(at("a.txt")), QByteArray("a"));
        QCOMPARE(read(at("b.txt")), QByteArray("b"));

        QVERIFY(!fso.FileMove(at("none.txt"), at("c.txt"), true));
        QVERIFY(!fso.FileMove(at("a.txt"), at("no/c.txt"), true));
        QVERIFY(QFile::exists(at("a.txt")));

        QVERIFY(fso.FileMove(at("a.txt"), at("c.txt"), false));
        QVERIFY(!QFile::exists(at("a.txt")));
        QCOMPARE(read(at("c.txt")), QByteArray("a"));
        QVERIFY(fso.FileMove(at("c.txt"), at("b.txt"), true));
        QCOMPARE(read(at("b.txt")), QByteArray("a"));
    }

    // A folder in the target's place is an existing target, told or not to overwrite.
    void fileMoveOntoFolderFailsAndKeepsSource_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("overwrite") << true;
        QTest::newRow("keep") << false;
    }
    void fileMoveOntoFolderFailsAndKeepsSource()
    {
        QFETCH(bool, overwrite);
        write(at("a.txt"), "a");
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QCOMPARE(errorOf([&] { fso.FileMove(at("a.txt"), at("folder"), overwrite); }), 58);
        QCOMPARE(read(at("a.txt")), QByteArray("a"));
        QVERIFY(QFileInfo(at("folder")).isDir());
    }

    void fileMoveBetweenDrivesCopiesThenRemoves()
    {
        QTemporaryDir other("/dev/shm/qulibfso-XXXXXX");
        if (!other.isValid() || QStorageInfo(other.path()).rootPath() == QStorageInfo(dir.path()).rootPath())
            QSKIP("no second file system to move to");
        write(at("a.txt"), "travel");
        write(other.path() + "/a.txt", "old");
        QVERIFY(!fso.FileMove(at("a.txt"), other.path() + "/a.txt", false));
        QVERIFY(fso.FileMove(at("a.txt"), other.path() + "/a.txt", true));
        QVERIFY(!QFile::exists(at("a.txt")));
        QCOMPARE(read(other.path() + "/a.txt"), QByteArray("travel"));
    }

    void fileDelete()
    {
        write(at("a.txt"), "a");
        QVERIFY(fso.FileDelete(at("a.txt")));
        QVERIFY(!QFile::exists(at("a.txt")));
        QCOMPARE(errorOf([&] { fso.FileDelete(at("a.txt")); }), 53);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QCOMPARE(errorOf([&] { fso.FileDelete(at("folder")); }), 53);
        QVERIFY(QFileInfo(at("folder")).isDir());
    }

    // Read-only is a file the user cannot write, and deleting one is not
    // forced. Root writes every file, so the deletion runs as an ordinary user.
    void fileDeleteDoesNotForceAReadOnlyFile()
    {
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        write(at("locked.txt"), "keep");
        write(at("open.txt"), "go");
        QVERIFY(QFile::setPermissions(at("locked.txt"), QFileDevice::Permissions(0x4444)));
        QVERIFY(QFile::setPermissions(at("open.txt"), QFileDevice::Permissions(0x6666)));
        const auto locked = runAsOrdinaryUser([&] {
            return errorOf([&] { fso.FileDelete(at("locked.txt")); });
        });
        if (!locked)
            QSKIP("no ordinary user to run as, and root writes every file");
        QCOMPARE(*locked, 70);
        QCOMPARE(read(at("locked.txt")), QByteArray("keep"));
        QCOMPARE(runAsOrdinaryUser([&] { return errorOf([&] { fso.FileDelete(at("open.txt")); }); }),
                 std::optional<int>(0));
        QVERIFY(!QFile::exists(at("open.txt")));
    }

    void fileOpenText()
    {
        write(at("ru.txt"), "\xc4\xe0\r\nline");
        QCOMPARE(fso.FileOpenText(at("ru.txt"), false, false), QString("Да\r\nline"));
        write(at("empty.txt"), "");
        QCOMPARE(fso.FileOpenText(at("empty.txt"), false, false), QString());

        QCOMPARE(fso.FileOpenText(at("none.txt"), true, true), QString());
        QVERIFY(!QFile::exists(at("none.txt")));
        QCOMPARE(errorOf([&] { fso.FileOpenText(at("none.txt"), false, false); }), 53);
        QCOMPARE(fso.FileOpenText(at("none.txt"), true, false), QString());
        QVERIFY(QFileInfo(at("none.txt")).isFile());
    }

    void fileSaveTextReplacesButNeverCreates()
    {
        QCOMPARE(errorOf([&] { fso.FileSaveText(at("none.txt"), "x"); }), 53);
        QVERIFY(!QFile::exists(at("none.txt")));
        write(at("a.txt"), "a long old content");
        QVERIFY(fso.FileSaveText(at("a.txt"), "Ё"));
        QCOMPARE(read(at("a.txt")), QByteArray("\xa8"));
    }

    // A write cut short (here by a file-size limit, as a full disk would)
    // throws and leaves the file on disk as it was, with no leftovers.
    void cutShortWriteKeepsTheOldFile()
    {
        write(at("a.txt"), "old");
        write(at("big.txt"), QByteArray(200, 'b'));
        rlimit usual{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &usual), 0);
        rlimit tight = usual;
        tight.rlim_cur = 64;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const int saveError = errorOf([&] { fso.FileSaveText(at("a.txt"), QString(200, u'x')); });
        const int copyError = errorOf([&] { fso.FileCopy(at("big.txt"), at("a.txt"), true); });
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(saveError != 0);
        QVERIFY(copyError != 0);
        QCOMPARE(read(at("a.txt")), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"a.txt", "big.txt"}));
    }

    // A copy whose temporary file cannot be made fails with the system's
    // cause (here the process may open no further file: error 75, not
    // "permission denied"), and the target stays as it was.
    void copyWithoutItsTemporaryFileNamesTheCause()
    {
        write(at("a.txt"), "new");
        write(at("b.txt"), "old");
        rlimit usual{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &usual), 0);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        QVERIFY(lowestFree >= 0);
        ::close(lowestFree);
        rlimit tight = usual;
        tight.rlim_cur = rlim_t(lowestFree);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
        const int copyError = errorOf([&] { fso.FileCopy(at("a.txt"), at("b.txt"), true); });
        setrlimit(RLIMIT_NOFILE, &usual);

        QCOMPARE(copyError, 75);
        QCOMPARE(read(at("b.txt")), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.txt", "b.txt"}));
    }

    void fileObjInfoShortFromPathAlone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields"); // path, name, base, ext, drive, folder
        QTest::newRow("absolute") << "/site/index.html"
                                  << QStringList{"/site/index.html", "index.html", "index", "html", "/", "/site/"};
        QTest::newRow("relative") << "site/page.tar.gz"
                                  << QStringList{"site/page.tar.gz", "page.tar.gz", "page.tar", "gz", "", "site/"};
        QTest::newRow("dot file") << "/home/.profile"
                                  << QStringList{"/home/.profile", ".profile", ".profile", "", "/", "/home/"};
    }
    void fileObjInfoShortFromPathAlone()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        const FileInfo info = fso.FileObjInfoShort(path, true);
        QVERIFY(!info.FileInfoExist);
        QCOMPARE((QStringList{info.FileInfoPath, info.FileInfoName, info.FileInfoBaseName, info.FileInfoExt,
                              info.FileInfoParentDrive, info.FileInfoParentFolder}),
                 fields);
    }

    void fileRecordsOfARealFile()
    {
        write(at(".notes.txt"), "12345");
        const FileInfo shortInfo = fso.FileObjInfoShort(at(".notes.txt"), false);
        QVERIFY(shortInfo.FileInfoExist);
        QCOMPARE(shortInfo.FileInfoParentFolder, dir.path() + "/");
        QCOMPARE(shortInfo.FileInfoSize, 0);

        const FileInfo info = fso.FileObjInfoFull(at(".notes.txt"));
        QCOMPARE(info.FileInfoPath, at(".notes.txt"));
        QCOMPARE(info.FileInfoShortPath, at(".notes.txt"));
        QCOMPARE(info.FileInfoExt, QString("txt"));
        QCOMPARE(info.FileInfoSize, 5);
        QCOMPARE(info.FileInfoAttributes, 2);
        QVERIFY(!info.FileInfoType.isEmpty());
        QVERIFY(info.FileInfoDateModified.isValid());
        QVERIFY(info.FileInfoDateCreated.isValid());
        QVERIFY(!info.FileInfoParentDrive.isEmpty());

        const FileInfo missing = fso.FileObjInfoFull(at("none.txt"));
        QVERIFY(!missing.FileInfoExist);
        QVERIFY(missing.FileInfoPath.isEmpty());
    }

    // The type is the system's by content and name: its content tells it
    // where the name does not.
    void typeDescriptionByContentAndName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::newRow("text without extension") << "notes" << QByteArray("hello\n") << "text/plain";
        QTest::newRow("script without extension") << "run" << QByteArray("#!/bin/sh\necho hi\n")
                                                  << "application/x-shellscript";
        QTest::newRow("empty without extension") << "empty" << QByteArray() << "application/x-zerosize";
        QTest::newRow("XHTML named as HTML")
            << "page.html" << QByteArray("<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"/>\n")
            << "application/xhtml+xml";
        QTest::newRow("the name decides") << "notes.txt" << QByteArray("#!/bin/sh\n") << "text/plain";
    }
    void typeDescriptionByContentAndName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        write(at(name), bytes);
        const QString description = QMimeDatabase().mimeTypeForName(type).comment();
        QVERIFY(!description.isEmpty());
        QCOMPARE(fso.GetFileInfoStr(at(name), 9), description);
        QCOMPARE(fso.FileObjInfo(at(name)).FileInfoType, description);
    }

    void singleValues()
    {
        write(at("page.html"), "<p>");
        QCOMPARE(fso.GetFileInfoStr(at("page.html"), 3), QString("page"));
        QCOMPARE(fso.GetFileInfoStr(at("page.html"), 4), QString("html"));
        QCOMPARE(fso.GetFileInfoStr(at("page.html"), 8), dir.path() + "/");
        QVERIFY(fso.GetFileInfoDate(at("page.html"), 2).isValid());
        QCOMPARE(fso.GetFileInfoSize(at("page.html")), 3);
        QCOMPARE(fso.GetFileInfoAttributes(at("page.html")), 0);

        QCOMPARE(fso.GetFileInfoStr(at("none"), 0), QString());
        QCOMPARE(fso.GetFileInfoStr(at("none"), 10), QString());
        QVERIFY(!fso.GetFileInfoDate(at("none"), 4).isValid());
        QCOMPARE(errorOf([&] { fso.GetFileInfoStr(at("none"), 4); }), 53);
        QCOMPARE(errorOf([&] { fso.GetFileInfoDate(at("none"), 1); }), 53);
        QCOMPARE(errorOf([&] { fso.GetFileInfoSize(at("none")); }), 53);
        QCOMPARE(errorOf([&] { fso.GetFileInfoAttributes(at("none")); }), 53);
    }

    void sizesBeyondTwoGigabytes()
    {
        QFile big(at("big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        const qint64 size = Q_INT64_C(3) * 1024 * 1024 * 1024;
        if (!big.resize(size))
            QSKIP("the file system here cannot hold a sparse file of 3 GB");
        big.close();
        QCOMPARE(fso.GetFileInfoSize(at("big.bin")), size);
        QCOMPARE(fso.FileObjInfo(at("big.bin")).FileInfoSize, size);
    }
};

QTEST_MAIN(TestQuLibFSOFiles)
#include "tst_qulibfso_files.moc"
