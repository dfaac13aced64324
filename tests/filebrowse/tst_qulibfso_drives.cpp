#include "filebrowse/QuLibFSO.h"
#include "platform/Volumes.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const QuLibFSOError &error) {
        return error.number();
    }
    return 0;
}

} // namespace

class TestQuLibFSODrives : public QObject
{
    Q_OBJECT

private:
    QuLibFSO fso;

private slots:
    void anyAbsolutePathNamesItsDrive()
    {
        QVERIFY(fso.DriveExists("/"));
        QVERIFY(fso.DriveExists("/no/such/place/index.html"));
        QVERIFY(fso.DriveIsReady("/"));
        QCOMPARE(fso.GetDriveInfoStr("/no/such/place/", 1), QString("/"));
    }

    void drivePathWithoutADrive()
    {
        for (const QString &path : {QString(), QString("relative/path"), QString("c:")}) {
            QVERIFY(!fso.DriveExists(path));
            QVERIFY(!fso.DriveIsReady(path));
            QCOMPARE(fso.GetDriveInfoType(path), int(QuLibFSO::DriveNone));
            QCOMPARE(fso.GetDriveInfoTypeStr(path), QString());
            const DriveInfo info = fso.DriveObjInfoShort(path);
            QVERIFY(!info.DriveInfoExist);
            QVERIFY(info.DriveInfoPath.isEmpty());
            QCOMPARE(fso.GetDriveInfoStr(path, 0), QString());
            QCOMPARE(fso.GetDriveInfoStr(path, 5), QString());
            QCOMPARE(fso.GetDriveInfoLng(path, 0), 0);
            QCOMPARE(fso.GetDriveInfoLng(path, 4), 0);
            QCOMPARE(errorOf([&] { fso.GetDriveInfoStr(path, 1); }), 68);
            QCOMPARE(errorOf([&] { fso.GetDriveInfoLng(path, 1); }), 68);
        }
    }

    void theLongestRootThatBeginsThePathIsItsDrive()
    {
        QTemporaryDir dir;
        QStringList drives;
        fso.GetDrives(drives);
        QString own = QStorageInfo(dir.path()).rootPath();
        if (!own.endsWith('/'))
            own += '/';
        const QString expected = drives.contains(own) ? own : QString("/");
        QCOMPARE(fso.GetDriveInfoStr(dir.path() + "/x.txt", 1), expected);
        QCOMPARE(fso.DriveObjInfoShort(dir.path()).DriveInfoPath, expected);
    }

    void recordOfTheSystemRoot()
    {
        const DriveInfo info = fso.DriveObjInfo("/");
        QVERIFY(info.DriveInfoExist);
        QVERIFY(info.DriveInfoIsReady);
        QCOMPARE(info.DriveInfoPath, QString("/"));
        QCOMPARE(info.DriveInfoDriveLetter, QString("/"));
        QVERIFY(!info.DriveInfoFileSystem.isEmpty());
        QVERIFY(info.DriveInfoTotalSize > 0);
        QVERIFY(info.DriveInfoFreeSpace <= info.DriveInfoTotalSize);
        QCOMPARE(fso.GetDriveInfoLng("/", 1), info.DriveInfoTotalSize);
        QCOMPARE(fso.GetDriveInfoStr("/", 3), info.DriveInfoFileSystem);
        QCOMPARE(fso.GetDriveInfoType("/"), info.DriveInfoDriveType);
        QVERIFY(!fso.GetDriveInfoTypeStr("/").isEmpty() || info.DriveInfoDriveType == 0);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("word");
        QTest::newRow("fixed") << "ext4" << "/" << 2 << "Локальный диск";
        QTest::newRow("stick") << "vfat" << "/media/user/STICK/" << 1 << "Гибкий диск";
        QTest::newRow("run media") << "exfat" << "/run/media/user/CARD/" << 1 << "Гибкий диск";
        QTest::newRow("nfs") << "nfs4" << "/mnt/share/" << 3 << "Сетевой диск";
        QTest::newRow("sshfs") << "fuse.sshfs" << "/mnt/ssh/" << 3 << "Сетевой диск";
        QTest::newRow("cd") << "iso9660" << "/media/cdrom/" << 4 << "Компакт-диск";
        QTest::newRow("ram") << "tmpfs" << "/tmp/" << 5 << "RAM диск";
    }
    void kinds()
    {
        QFETCH(QString, fileSystem);
        QFETCH(QString, root);
        QFETCH(int, kind);
        QFETCH(QString, word);
        QCOMPARE(int(Volumes::kindOf(fileSystem, root, QString())), kind);
        // The words are those of the drive whose kind this is.
        QStringList drives;
        fso.GetDrives(drives);
        for (int i = 1; i < drives.size(); ++i)
            if (fso.GetDriveInfoType(drives[i]) == kind)
                QCOMPARE(fso.GetDriveInfoTypeStr(drives[i]), word);
    }
};

QTEST_MAIN(TestQuLibFSODrives)
#include "tst_qulibfso_drives.moc"
