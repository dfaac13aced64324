#include "filebrowse/QuLibFSO.h"
#include "platform/Volumes.h"

#include "OrdinaryUser.h"
#include "RawNames.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// A name that is valid UTF-8 and begins with U+FEFF, which QDir lists without it.
const QByteArray kMarkedFileName("\xEF\xBB\xBF" "marked.txt");

std::filesystem::path rawPath(const QString &folder, const QByteArray &name)
{
    return std::filesystem::path((QFile::encodeName(folder) + '/' + name).toStdString());
}

QByteArray readRaw(const QString &folder, const QByteArray &name)
{
    std::ifstream file(rawPath(folder, name), std::ios::binary);
    if (!file)
        return "<missing>";
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return QByteArray::fromStdString(bytes);
}

// In `folder`: a Windows-1251 file, a Windows-1251 folder holding one, and a
// file whose name begins with U+FEFF, each holding "x".
void makeRawEntries(RawNames &raw, const QString &folder)
{
    QVERIFY(raw.makeFile(folder, kCp1251FileName));
    QVERIFY(raw.makeFolder(folder, kCp1251FolderName));
    QVERIFY(raw.makeFile(folder, kMarkedFileName));
    const QByteArray inner = QFile::encodeName(folder) + '/' + kCp1251FolderName + '/' + kCp1251FileName;
    std::ofstream(inner.toStdString()) << 'x';
}

void verifyRawEntries(const QString &folder)
{
    QCOMPARE(readRaw(folder, kCp1251FileName), QByteArray("x"));
    QCOMPARE(readRaw(folder, kCp1251FolderName + '/' + kCp1251FileName), QByteArray("x"));
    QCOMPARE(readRaw(folder, kMarkedFileName), QByteArray("x"));
}

// Names as long as a file system takes them, 249 to 255 bytes: a name with
// a few characters more does not fit.
const QByteArray kLongName = QByteArray(245, 'n') + ".txt";
const QByteArray kLongestName = QByteArray(251, 'n') + ".txt";

// The link's own target, as it stands in the link.
QByteArray linkTarget(const QString &link)
{
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(QFile::encodeName(link).toStdString(), error);
    return error ? QByteArray("<no link>") : QByteArray::fromStdString(target.native());
}

// A pipe or a socket at `path`, which no copy can copy.
void makeUncopyable(const QByteArray &kind, const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (kind == "pipe") {
        QCOMPARE(::mkfifo(bytes.constData(), 0644), 0);
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(bytes.size()) < sizeof(address.sun_path));
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
}

// Removes a folder with all it holds, names that are not UTF-8 too, when it goes.
struct RemovedWhole
{
    QString path;
    ~RemovedWhole()
    {
        std::error_code ignored;
        std::filesystem::remove_all(rawPath(path, {}), ignored);
    }
};

} // namespace

class TestQuLibFSOFolders : public QObject
{
    Q_OBJECT

private:
    QuLibFSO fso;
    QTemporaryDir dir;
    QString at(const QString &name) const { return dir.path() + "/" + name; }

    // site/ holding index.html (5 bytes), .hidden (2 bytes), img/logo.gif
    // (3 bytes) and an empty css/.
    void makeSite()
    {
        QVERIFY(QDir(dir.path()).mkpath("site/img"));
        QVERIFY(QDir(dir.path()).mkpath("site/css"));
        write(at("site/index.html"), "12345");
        write(at("site/.hidden"), "12");
        write(at("site/img/logo.gif"), "abc");
    }

    // Adds to site/ what a copy's row names: links to a file beside them, to
    // a folder and to nothing, or files with the longest names.
    void addToSite(const QByteArray &added)
    {
        if (added == "links") {
            namespace fs = std::filesystem;
            fs::create_symlink("logo.gif", rawPath(at("site/img"), "logo link"));
            fs::create_directory_symlink("img", rawPath(at("site"), "img link"));
            fs::create_symlink("gone.html", rawPath(at("site"), "broken link"));
        } else if (added == "long names") {
            write(at("site/" + kLongName), "long");
            write(at("site/img/" + kLongestName), "longest");
        }
    }

    // `copy` holds the site with what the row added: each link copied as a link.
    void verifySite(const QString &copy, const QByteArray &added)
    {
        QCOMPARE(read(copy + "/index.html"), QByteArray("12345"));
        QCOMPARE(read(copy + "/.hidden"), QByteArray("12"));
        QCOMPARE(read(copy + "/img/logo.gif"), QByteArray("abc"));
        QVERIFY(QFileInfo(copy + "/css").isDir());
        verifyRawEntries(copy);
        if (added == "links") {
            QCOMPARE(linkTarget(copy + "/img/logo link"), QByteArray("logo.gif"));
            QCOMPARE(read(copy + "/img/logo link"), QByteArray("abc"));
            QCOMPARE(linkTarget(copy + "/img link"), QByteArray("img"));
            QCOMPARE(linkTarget(copy + "/broken link"), QByteArray("gone.html"));
        } else if (added == "long names") {
            QCOMPARE(read(copy + "/" + kLongName), QByteArray("long"));
            QCOMPARE(read(copy + "/img/" + kLongestName), QByteArray("longest"));
        }
    }

    // Everything below the test folder open to every user, so that an
    // ordinary user meets only the permissions that a test takes away.
    void openToEveryone()
    {
        namespace fs = std::filesystem;
        const fs::path root = rawPath(dir.path(), {});
        QCOMPARE(::chmod(root.c_str(), 0777), 0);
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
            QCOMPARE(::chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666), 0);
    }

private slots:
    // Names that are not UTF-8 are removed too.
    void init()
    {
        std::filesystem::remove_all(rawPath(dir.path(), {}));
        QDir().mkpath(dir.path());
    }

    void folderExists()
    {
        write(at("f.txt"), "");
        QVERIFY(fso.FolderExists(dir.path()));
        QVERIFY(fso.FolderExists(dir.path() + "/"));
        QVERIFY(!fso.FolderExists(at("f.txt")));
        QVERIFY(!fso.FolderExists(QString()));
    }

    void folderCreate()
    {
        QVERIFY(fso.FolderCreate(at("new/"), false));
        QVERIFY(QFileInfo(at("new")).isDir());
        QCOMPARE(errorOf([&] { fso.FolderCreate(at("new/"), false); }), 58);
        QVERIFY(fso.FolderCreate(at("new"), true));
        QCOMPARE(errorOf([&] { fso.FolderCreate(at("no/deeper/"), true); }), 76);
    }

    void folderCopyCopiesEverything_data()
    {
        QTest::addColumn<QByteArray>("added");
        QTest::newRow("files and folders") << QByteArray();
        QTest::newRow("links, a broken one too") << QByteArray("links");
        QTest::newRow("names of 249 and 255 bytes") << QByteArray("long names");
    }
    void folderCopyCopiesEverything()
    {
        QFETCH(QByteArray, added);
        RawNames raw;
        makeSite();
        makeRawEntries(raw, at("site"));
        addToSite(added);
        bool copied = false;
        QCOMPARE(errorOf([&] { copied = fso.FolderCopy(at("site/"), at("copy/"), false); }), 0);
        QVERIFY(copied);
        verifySite(at("copy"), added);
        verifySite(at("site"), added);
        QVERIFY(!fso.FolderCopy(at("none/"), at("x/"), true));
        QVERIFY(!fso.FolderCopy(at("site/"), at("no/x/"), true));
    }

    // A copy that leaves out an entry it cannot copy fails, as a move between
    // drives does; it holds the rest, and the source stays.
    void folderCopyReportsWhatItCannotCopy_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("pipe") << QByteArray("pipe");
        QTest::newRow("socket") << QByteArray("socket");
    }
    void folderCopyReportsWhatItCannotCopy()
    {
        QFETCH(QByteArray, kind);
        makeSite();
        makeUncopyable(kind, at("site/img/odd"));
        QCOMPARE(errorOf([&] { fso.FolderCopy(at("site/"), at("copy/"), false); }), 70);
        QCOMPARE(read(at("copy/img/logo.gif")), QByteArray("abc"));
        QCOMPARE(read(at("copy/index.html")), QByteArray("12345"));
        QVERIFY(!QFileInfo::exists(at("copy/img/odd")));
        QVERIFY(QFileInfo(at("site/img/odd")).exists());
    }

    void folderCopyOntoExistingFolder()
    {
        makeSite();
        QVERIFY(QDir(dir.path()).mkdir("target"));
        write(at("target/index.html"), "mine");
        write(at("target/own.txt"), "own");
        QCOMPARE(errorOf([&] { fso.FolderCopy(at("site"), at("target"), false); }), 58);
        QCOMPARE(read(at("target/index.html")), QByteArray("mine"));
        QVERIFY(!QFile::exists(at("target/img")));

        QVERIFY(fso.FolderCopy(at("site"), at("target"), true));
        QCOMPARE(read(at("target/index.html")), QByteArray("12345"));
        QCOMPARE(read(at("target/own.txt")), QByteArray("own"));
        QCOMPARE(read(at("target/img/logo.gif")), QByteArray("abc"));
    }

    void folderCopyIntoItselfIsRefused()
    {
        makeSite();
        QCOMPARE(errorOf([&] { fso.FolderCopy(at("site/"), at("site/img/site/"), true); }), 70);
        QCOMPARE(errorOf([&] { fso.FolderCopy(at("site"), at("site"), true); }), 70);
        QVERIFY(!QFile::exists(at("site/img/site")));
        QCOMPARE(read(at("site/index.html")), QByteArray("12345"));
    }

    void folderMove()
    {
        makeSite();
        QVERIFY(QDir(dir.path()).mkpath("other/x"));
        QVERIFY(!fso.FolderMove(at("site/"), at("other/"), false));
        QCOMPARE(read(at("site/index.html")), QByteArray("12345"));
        QVERIFY(QFileInfo(at("other/x")).isDir());
        QVERIFY(!fso.FolderMove(at("none/"), at("new/"), true));
        QVERIFY(!fso.FolderMove(at("site/"), at("no/new/"), true));

        QVERIFY(fso.FolderMove(at("site/"), at("moved/"), false));
        QVERIFY(!QFile::exists(at("site")));
        QCOMPARE(read(at("moved/img/logo.gif")), QByteArray("abc"));
    }

    void folderMoveBetweenDrivesCopiesThenRemoves_data() { folderCopyCopiesEverything_data(); }
    void folderMoveBetweenDrivesCopiesThenRemoves()
    {
        QFETCH(QByteArray, added);
        QTemporaryDir other("/dev/shm/qulibfso-XXXXXX");
        if (!other.isValid() || QStorageInfo(other.path()).rootPath() == QStorageInfo(dir.path()).rootPath())
            QSKIP("no second file system to move to");
        const RemovedWhole removed{other.path()};
        RawNames raw;
        makeSite();
        makeRawEntries(raw, at("site"));
        addToSite(added);
        bool moved = false;
        QCOMPARE(errorOf([&] { moved = fso.FolderMove(at("site/"), other.path() + "/site/", false); }), 0);
        QVERIFY(moved);
        QVERIFY(!QFileInfo::exists(at("site")));
        verifySite(other.path() + "/site", added);
    }

    // A pipe or a socket cannot be copied to another file system, so the
    // folder that holds it stays whole where it was, and the move fails.
    void folderMoveBetweenDrivesKeepsWhatItCannotCopy_data() { folderCopyReportsWhatItCannotCopy_data(); }
    void folderMoveBetweenDrivesKeepsWhatItCannotCopy()
    {
        QFETCH(QByteArray, kind);
        QTemporaryDir other("/dev/shm/qulibfso-XXXXXX");
        if (!other.isValid() || QStorageInfo(other.path()).rootPath() == QStorageInfo(dir.path()).rootPath())
            QSKIP("no second file system to move to");
        makeSite();
        makeUncopyable(kind, at("site/img/odd"));
        QCOMPARE(errorOf([&] { fso.FolderMove(at("site/"), other.path() + "/site/", false); }), 70);
        QVERIFY(QFileInfo(at("site/img/odd")).exists());
        QCOMPARE(read(at("site/img/logo.gif")), QByteArray("abc"));
        QCOMPARE(read(at("site/index.html")), QByteArray("12345"));
    }

    // A file in the target's place is an existing target, told or not to overwrite.
    void folderMoveOntoFileFailsAndKeepsBoth_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("overwrite") << true;
        QTest::newRow("keep") << false;
    }
    void folderMoveOntoFileFailsAndKeepsBoth()
    {
        QFETCH(bool, overwrite);
        makeSite();
        write(at("file"), "f");
        QCOMPARE(errorOf([&] { fso.FolderMove(at("site/"), at("file"), overwrite); }), 58);
        QCOMPARE(read(at("site/index.html")), QByteArray("12345"));
        QCOMPARE(read(at("file")), QByteArray("f"));
    }

    void folderMoveIntoItselfFailsAndKeepsIt()
    {
        makeSite();
        QCOMPARE(errorOf([&] { fso.FolderMove(at("site/"), at("site/img/inner/"), true); }), 70);
        QCOMPARE(read(at("site/img/logo.gif")), QByteArray("abc"));
    }

    void folderDelete()
    {
        makeSite();
        QVERIFY(QFile::link(at("site"), at("link")));
        QVERIFY(fso.FolderDelete(at("link/")));
        QVERIFY(!QFileInfo(at("link")).isSymLink());
        QCOMPARE(read(at("site/index.html")), QByteArray("12345"));
        QVERIFY(fso.FolderDelete(at("site/")));
        QVERIFY(!QFile::exists(at("site")));
        QCOMPARE(errorOf([&] { fso.FolderDelete(at("site/")); }), 76);
        QVERIFY(Volumes::isRoot("/"));
    }

    // Deleting a folder forces nothing: a read-only file or folder inside,
    // or one that cannot be looked into, refuses the deletion before anything
    // is deleted. Root writes and reads everything, so the deletion runs as an
    // ordinary user.
    void folderDeleteDoesNotForceReadOnlyContents_data()
    {
        QTest::addColumn<QByteArray>("locked");
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only file deep inside") << QByteArray("site/img/logo.gif") << 0444;
        QTest::newRow("read-only folder inside") << QByteArray("site/css") << 0555;
        QTest::newRow("folder inside that cannot be read") << QByteArray("site/img") << 0333;
        QTest::newRow("read-only folder itself") << QByteArray("site") << 0555;
        QTest::newRow("read-only file with a Windows-1251 name") << "site/img/" + kCp1251FileName << 0444;
        QTest::newRow("read-only file in a Windows-1251 folder")
            << "site/img/" + kCp1251FolderName + '/' + kCp1251FileName << 0444;
    }
    void folderDeleteDoesNotForceReadOnlyContents()
    {
        QFETCH(QByteArray, locked);
        QFETCH(int, mode);
        RawNames raw;
        makeSite();
        makeRawEntries(raw, at("site/img"));
        openToEveryone();
        const std::filesystem::path lockedPath = rawPath(dir.path(), locked);
        const bool lockedFolder = std::filesystem::is_directory(lockedPath);
        QCOMPARE(::chmod(lockedPath.c_str(), mode), 0);
        const auto deleteSite = [&] { return errorOf([&] { fso.FolderDelete(at("site/")); }); };
        const auto refused = runAsOrdinaryUser(deleteSite);
        if (!refused)
            QSKIP("no ordinary user to run as, and root writes every file");
        QCOMPARE(*refused, 70);
        QCOMPARE(read(at("site/index.html")), QByteArray("12345"));
        QCOMPARE(read(at("site/.hidden")), QByteArray("12"));
        QVERIFY(QFileInfo(at("site/css")).isDir());
        QVERIFY(QFileInfo::exists(at("site/img/logo.gif")));
        QCOMPARE(::chmod(rawPath(dir.path(), "site/img").c_str(), 0777), 0);
        verifyRawEntries(at("site/img"));

        QCOMPARE(::chmod(lockedPath.c_str(), lockedFolder ? 0777 : 0666), 0);
        QCOMPARE(runAsOrdinaryUser(deleteSite), std::optional<int>(0));
        QVERIFY(!QFileInfo::exists(at("site")));
    }

    // The size of a folder that cannot be read is unknown, not 0.
    void sizeOfAFolderThatCannotBeReadFails()
    {
        makeSite();
        openToEveryone();
        QVERIFY(QFile::setPermissions(at("site"), QFileDevice::Permissions(0x3333)));
        const auto size = runAsOrdinaryUser([&] {
            return errorOf([&] { fso.GetFolderInfoLng(at("site/"), 1); });
        });
        if (!size)
            QSKIP("no ordinary user to run as, and root reads every folder");
        QCOMPARE(*size, 70);
    }

    void folderExistParent()
    {
        QVERIFY(QDir(dir.path()).mkpath("a"));
        QVERIFY(!fso.FolderExistParent("/"));
        QVERIFY(!fso.FolderExistParent(""));
        QVERIFY(fso.FolderExistParent("/anything"));
        QVERIFY(fso.FolderExistParent(at("a/b/")));
        QVERIFY(fso.FolderExistParent(at("a/b")));
        QVERIFY(!fso.FolderExistParent(at("x/b/")));
    }

    void folderParent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");
        QTest::newRow("folder") << "/site/img/" << "/site/";
        QTest::newRow("no trailing") << "/site/img" << "/site/";
        QTest::newRow("below root") << "/site" << "/";
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("bare name") << "abcd/" << "abcd";
        QTest::newRow("empty") << "" << "";
    }
    void folderParent()
    {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QCOMPARE(fso.GetFolderParent(path), parent);
    }

    void folderRoot_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("root");
        QTest::newRow("files") << "/site/img/a.gif" << "/site/css/main.css" << "/site/";
        QTest::newRow("same") << "/site/" << "/site/" << "/site/";
        QTest::newRow("inside a name") << "/site/imgs/" << "/site/img/" << "/site/";
        QTest::newRow("letter case counts") << "/Site/a/" << "/site/a/" << "/";
        QTest::newRow("relative apart") << "a/x" << "b/x" << "";
    }
    void folderRoot()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, root);
        QCOMPARE(fso.GetFolderRoot(a, b), root);
    }

    void folderObjInfoShortFromPathAlone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields"); // path, name, parent, drive
        QTest::newRow("folder") << "/site/img/" << QStringList{"/site/img/", "img", "/site/", "/"};
        QTest::newRow("no trailing") << "/site/img" << QStringList{"/site/img", "img", "/site", "/"};
        QTest::newRow("root") << "/" << QStringList{"/", "", "", "/"};
        QTest::newRow("relative") << "img/" << QStringList{"img/", "img", "", ""};
    }
    void folderObjInfoShortFromPathAlone()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        const FolderInfo info = fso.FolderObjInfoShort(path, true);
        QCOMPARE((QStringList{info.FolderInfoPath, info.FolderInfoName, info.FolderInfoParentFolder,
                              info.FolderInfoParentDrive}),
                 fields);
        QCOMPARE(info.FolderInfoCountSubFolders, -1);
    }

    void folderRecords()
    {
        makeSite();
        const FolderInfo info = fso.FolderObjInfoFull(at("site"));
        QVERIFY(info.FolderInfoExist);
        QCOMPARE(info.FolderInfoPath, at("site/"));
        QCOMPARE(info.FolderInfoName, QString("site"));
        QCOMPARE(info.FolderInfoParentFolder, dir.path() + "/");
        QCOMPARE(info.FolderInfoAttributes, 16);
        QCOMPARE(info.FolderInfoCountSubFolders, 2);
        QCOMPARE(info.FolderInfoCountFiles, 2);
        QCOMPARE(info.FolderInfoSize, 10);
        QVERIFY(info.FolderInfoDateModified.isValid());

        const FolderInfo missing = fso.FolderObjInfo(at("none"));
        QVERIFY(!missing.FolderInfoExist);
        QVERIFY(missing.FolderInfoPath.isEmpty());
        QVERIFY(fso.FolderObjInfo("/").FolderInfoParentFolder.isEmpty());
        QCOMPARE(errorOf([&] { fso.GetFolderInfoStr("/", 6); }), 76);
    }

    // A hidden folder (attributes 18) still counts what it holds.
    void hiddenFolderCountsItsContent()
    {
        QVERIFY(QDir(dir.path()).mkpath(".cfg/sub"));
        write(at(".cfg/a.txt"), "a");
        QCOMPARE(fso.GetFolderInfoAttribute(at(".cfg/")), 18);
        QCOMPARE(fso.GetFolderInfoLng(at(".cfg/"), 2), 1);
        QCOMPARE(fso.GetFolderInfoLng(at(".cfg/"), 3), 1);
        QCOMPARE(fso.FolderObjInfoShort(at(".cfg/"), false).FolderInfoCountSubFolders, 1);
    }

    void singleValues()
    {
        makeSite();
        QCOMPARE(fso.GetFolderInfoStr(at("site"), 1), at("site/"));
        QCOMPARE(fso.GetFolderInfoStr(at("site/img/"), 2), QString("img"));
        QCOMPARE(fso.GetFolderInfoStr(at("site/img/"), 6), at("site/"));
        QVERIFY(!fso.GetFolderInfoStr(at("site"), 7).isEmpty());
        QVERIFY(fso.GetFolderInfoDate(at("site"), 2).isValid());
        QCOMPARE(fso.GetFolderInfoLng(at("site"), 1), 10);

        QCOMPARE(fso.GetFolderInfoStr(at("none"), 0), QString());
        QCOMPARE(fso.GetFolderInfoStr(at("none"), 8), QString());
        QVERIFY(!fso.GetFolderInfoDate(at("none"), 0).isValid());
        QCOMPARE(fso.GetFolderInfoLng(at("none"), 4), 0);
        QCOMPARE(errorOf([&] { fso.GetFolderInfoStr(at("none"), 1); }), 76);
        QCOMPARE(errorOf([&] { fso.GetFolderInfoLng(at("none"), 2); }), 76);
        QCOMPARE(errorOf([&] { fso.GetFolderInfoAttribute(at("none")); }), 76);
    }
};

QTEST_MAIN(TestQuLibFSOFolders)
#include "tst_qulibfso_folders.moc"
