#include "filebrowse/QuLibFSO.h"
#include "controls/FileListBox.h"

#include "RawNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

class TestQuLibFSOListings : public QObject
{
    Q_OBJECT

private:
    QuLibFSO fso;

    static void touch(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void missingFolderGivesEmptyListings()
    {
        QTemporaryDir dir;
        const QString missing = dir.path() + "/nothing/";
        QStringList files{"old", "entries"};
        fso.GetFiles(missing, files);
        QCOMPARE(files, QStringList{QString()});
        QStringList folders{"old"};
        fso.GetFolders(missing, folders);
        QCOMPARE(folders, QStringList{QString()});
        QStringList untouched{"", "keep"};
        FileListBox box;
        fso.GetFilesVB(missing, untouched, box);
        QCOMPARE(untouched, (QStringList{"", "keep"}));
    }

    void emptyFolderGivesIndexZeroOnly()
    {
        QTemporaryDir dir;
        QStringList files{"x"}, folders{"x"}, boxed{"x"};
        fso.GetFiles(dir.path() + "/", files);
        fso.GetFolders(dir.path() + "/", folders);
        FileListBox box;
        fso.GetFilesVB(dir.path() + "/", boxed, box);
        QCOMPARE(files, QStringList{QString()});
        QCOMPARE(folders, QStringList{QString()});
        QCOMPARE(boxed, QStringList{QString()});
    }

    void filesListHiddenButNotSystemEntriesOrFolders()
    {
        QTemporaryDir dir;
        touch(dir.path() + "/b.html");
        touch(dir.path() + "/A.txt");
        touch(dir.path() + "/.hidden");
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QCOMPARE(mkfifo(QFile::encodeName(dir.path() + "/pipe").constData(), 0600), 0);
        QVERIFY(QFile::link(dir.path() + "/gone", dir.path() + "/broken"));
        QStringList files;
        fso.GetFiles(dir.path() + "/", files);
        QCOMPARE(files, (QStringList{"", ".hidden", "A.txt", "b.html"}));
    }

    void foldersCarryHasSubfoldersFlag()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath("deep/inner"));
        QVERIFY(root.mkpath("flat"));
        QVERIFY(root.mkpath(".hid/.inner"));
        QVERIFY(root.mkpath("Zed"));
        touch(dir.path() + "/Zed/file.txt");
        touch(dir.path() + "/plain.txt");
        QVERIFY(QFile::link(dir.path() + "/deep", dir.path() + "/link"));
        QStringList folders;
        fso.GetFolders(dir.path(), folders);
        QCOMPARE(folders, (QStringList{"", "1.hid", "1deep", "0flat", "1link", "0Zed"}));
    }

    // Pipes, sockets and broken links are no folders: they are not listed,
    // give no expand mark and are not counted as subfolders.
    void onlyFoldersAndLinksToFoldersAreSubfolders()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath("odd"));
        QVERIFY(root.mkpath("real/inner"));
        const QString odd = dir.path() + "/odd/";
        QCOMPARE(mkfifo(QFile::encodeName(odd + "pipe").constData(), 0600), 0);
        QCOMPARE(mkfifo(QFile::encodeName(dir.path() + "/pipe").constData(), 0600), 0);
        for (const QString &place : {odd, dir.path() + "/"}) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(place + "socket");
            QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
            std::copy(path.begin(), path.end(), address.sun_path);
            QCOMPARE(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
            close(fd);
            QVERIFY(QFile::link(place + "gone", place + "broken"));
        }
        touch(odd + "file.txt");
        QVERIFY(QFile::link(odd + "file.txt", odd + "filelink"));
        QVERIFY(QFile::link(dir.path() + "/real", dir.path() + "/linked"));

        QStringList folders;
        fso.GetFolders(dir.path(), folders);
        QCOMPARE(folders, (QStringList{"", "1linked", "0odd", "1real"}));
        QCOMPARE(fso.GetFolderInfoLng(odd, 2), 0);
        QCOMPARE(fso.FolderObjInfoShort(odd, false).FolderInfoCountSubFolders, 0);
        QCOMPARE(fso.FolderObjInfo(dir.path() + "/").FolderInfoCountSubFolders, 3);
    }

    // A name in Windows-1251 bytes cannot be carried as a path: no listing,
    // subfolder flag or count has it, while a Cyrillic name in UTF-8 stays.
    void namesThatAreNotUtf8AreLeftOut()
    {
        QTemporaryDir dir;
        RawNames raw;
        const QString root = dir.path() + "/";
        touch(root + "a.txt");
        QVERIFY(raw.makeFile(dir.path(), kCp1251FileName));
        touch(root + "c.txt");
        touch(root + QString::fromUtf8("Жук.txt"));
        QVERIFY(raw.makeFolder(dir.path(), kCp1251FolderName));
        QVERIFY(QDir(root).mkpath(QString::fromUtf8("Папка")));
        QVERIFY(QDir(root).mkpath("e"));
        QVERIFY(raw.makeFolder(root + "e", kCp1251FolderName));

        const QStringList expectedFiles{"", "a.txt", "c.txt", QString::fromUtf8("Жук.txt")};
        QStringList files, boxed, folders;
        fso.GetFiles(root, files);
        QCOMPARE(files, expectedFiles);
        FileListBox box;
        fso.GetFilesVB(root, boxed, box);
        QCOMPARE(boxed, expectedFiles);
        fso.GetFolders(root, folders);
        QCOMPARE(folders, (QStringList{"", "0e", QString::fromUtf8("0Папка")}));
        QCOMPARE(fso.GetFolderInfoLng(root, 2), 2);
        QCOMPARE(fso.GetFolderInfoLng(root + "e/", 2), 0);
    }

    // A name that begins with U+FEFF is listed with it, as it names the entry.
    void nameBeginningWithU_FEFFIsListed()
    {
        QTemporaryDir dir;
        const QString mark(QChar(0xFEFF));
        touch(dir.path() + "/" + mark + "a.txt");
        QVERIFY(QDir(dir.path()).mkpath(mark + "d/" + mark + "e"));
        QStringList files, boxed, folders;
        fso.GetFiles(dir.path(), files);
        QCOMPARE(files, (QStringList{"", mark + "a.txt"}));
        FileListBox box;
        fso.GetFilesVB(dir.path(), boxed, box);
        QCOMPARE(boxed, files);
        fso.GetFolders(dir.path(), folders);
        QCOMPARE(folders, (QStringList{"", "1" + mark + "d"}));
        QCOMPARE(fso.GetFolderInfoLng(dir.path() + "/" + mark + "d/", 2), 1);
    }

    void filesThroughListBoxFollowItsPattern()
    {
        QTemporaryDir dir;
        touch(dir.path() + "/page.HTML");
        touch(dir.path() + "/note.txt");
        FileListBox box;
        box.setPattern("*.htm;*.html");
        QStringList files{"stale", "stale"};
        fso.GetFilesVB(dir.path() + "/", files, box);
        QCOMPARE(files, (QStringList{"", "page.HTML"}));
    }

    void drivesStartWithTheSystemRoot()
    {
        QStringList drives;
        fso.GetDrives(drives);
        QVERIFY(drives.size() >= 2);
        QCOMPARE(drives[0], QString());
        QCOMPARE(drives[1], QString("/"));
        QCOMPARE(drives.size() - 1, fso.GetDriveCount());
        for (int i = 1; i < drives.size(); ++i) {
            QVERIFY2(drives[i].startsWith('/') && drives[i].endsWith('/'), qPrintable(drives[i]));
            QVERIFY(QFileInfo(drives[i]).isDir());
            QCOMPARE(drives.count(drives[i]), 1);
        }
    }
};

QTEST_MAIN(TestQuLibFSOListings)
#include "tst_qulibfso_listings.moc"
